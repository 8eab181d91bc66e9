/*
 * Turns the platform's NUL-separated filter list into pairs, and hands the dialog's arguments to
 * FileDialogs as one request.
 */
#include "shell/CommonDialogs.h"

QList<FileFilter> ParseFilterList(const QString& list)
{
    QList<FileFilter> out;
    // For "A\0*.a\0\0" the split gives "A", "*.a", "", "", and the loop below then removes the
    // trailing empty parts.
    QStringList parts = list.split(QChar(0));
    // The list ends with two NULs: drop what follows the last pair.
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // An empty pair before the end stops the list, so any filters after it are dropped.
        if (parts.at(i).isEmpty() && parts.at(i + 1).isEmpty())
            break;
        out.append(FileFilter{parts.at(i), parts.at(i + 1)});
    }
    return out;
}

QString ShowFileDialog(FileDialogs& owner, int mode, const QString& title,
                       const QString& initialFile, const QList<FileFilter>& filters,
                       const QString& initialDirectory, const QString& defaultExtension)
{
    FileDialogRequest request;
    request.open = mode == 1;
    request.title = title;
    request.initialFile = initialFile;
    request.filters = filters;
    request.initialDirectory = initialDirectory;
    QString extension = defaultExtension;
    // Only one leading dot is removed: ".exe" becomes "exe".
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    request.defaultExtension = extension;
    return owner.GetFileName(request);
}
