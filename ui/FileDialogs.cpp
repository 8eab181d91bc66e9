/*
 * Turns the program's file filter records into QFileDialog name filters and runs a modal
 * QFileDialog for one open or save request. GetFileName configures the dialog from the request,
 * shows it with a normal pointer, and returns the first chosen path, or an empty string on cancel.
 */
#include "ui/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>

QStringList NameFilters(const QList<FileFilter>& filters)
{
    QStringList out;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        // Patterns are split on semicolons, empty parts dropped and spaces trimmed. For example,
        // "Programs" with "*.exe; *.*" becomes "Programs (*.exe *)".
        for (const QString& p : filter.pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        }
        out << filter.description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
    }
    return out;
}

QString WidgetFileDialogs::GetFileName(const FileDialogRequest& request)
{
    // owner_ is a QPointer, so a destroyed owner becomes a null parent rather than a dangling one.
    QFileDialog dialog(owner_, request.title, request.initialDirectory);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Open: the file and its folder must exist. Save: the dialog asks before replacing.
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = NameFilters(request.filters);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The first filter is the one the dialog starts on.
        dialog.selectNameFilter(filters.first());
    }
    if (!request.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.initialFile.isEmpty())
        dialog.selectFile(request.initialFile);
    // A busy pointer of a run must not hide the pointer the dialog needs.
    const bool busy = QApplication::overrideCursor() != nullptr;
    // The arrow is only pushed when an override is active. It is popped afterwards, so the busy
    // pointer returns.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (busy)
        QApplication::restoreOverrideCursor();
    if (!accepted)
        return QString();
    // value(0) gives an empty string if the dialog returns no file.
    return dialog.selectedFiles().value(0);
}
