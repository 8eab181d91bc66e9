#pragma once
// The file dialog: a modal dialog with a title, an initial name, a list of filters (the first
// one chosen), an initial folder and a default extension. In open mode it accepts only an
// existing file; in save mode it asks before an existing file is replaced. The dialog itself
// lives behind FileDialogs so that tests script the answer.
#include <QList>
#include <QString>

struct FileFilter
{
    QString description; // "EXE"
    QString pattern;     // "*.exe"; several patterns separated by ';'
};

struct FileDialogRequest
{
    bool open = true; // false: the save dialog
    QString title;
    QString initialFile;
    QList<FileFilter> filters; // the first one is chosen
    QString initialDirectory;
    QString defaultExtension; // without the dot
};

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // The chosen path, or an empty text when the user cancels or the dialog fails.
    virtual QString GetFileName(const FileDialogRequest& request) = 0;
};

// The filters in the platform's list form: description and pattern, each followed by a NUL,
// the list ended by a second NUL. An unpaired last description is dropped.
QList<FileFilter> ParseFilterList(const QString& list);

// `mode` 1 shows the open dialog, any other value the save dialog. Returns the chosen path,
// or an empty text when the user cancels or the dialog fails.
QString ShowFileDialog(FileDialogs& owner, int mode, const QString& title,
                       const QString& initialFile, const QList<FileFilter>& filters,
                       const QString& initialDirectory, const QString& defaultExtension);
