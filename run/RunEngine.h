#pragma once
// The Start command without widgets: walks the file list, composes each new name, writes the
// journals, runs the hooks and renames or copies through CSHFileOp. Everything it shows goes
// through a host: the main window, velmora-cli or a test recorder.
#include "dates/Attributes.h"
#include "dates/FileTimes.h"
#include "naming/RenameRules.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

class Prompt;

// What both a run and an undo show: status panels, the pointer, the file list, messages.
class StatusHost
{
public:
    virtual ~StatusHost() = default;
    virtual void SetPanel1(const QString& text) = 0; // names are lossless, see RawName.h
    virtual void SetPanel2(const QString& text) = 0;
    virtual void SetBusy(bool busy) = 0; // hourglass over the main window
    virtual void RefreshFileList() = 0;
    virtual Prompt& Messages() = 0; // modal message boxes
};

struct RunStatistics
{
    QString LastUseDate;
    QString LastUseTime;
    int NumberOFiles = 0;
    QString LastDirectory;
};

class RunHost : public StatusHost
{
public:
    // The file list, read when the walk reaches each entry.
    virtual int EntryCount() const = 0;
    virtual QString EntryName(int index) const = 0;
    virtual bool EntrySelected(int index) const = 0;
    virtual int SelectedCount() const = 0;
    // The rule editor's controls, captured once the selection is known to be non-empty.
    virtual CapturedRules CaptureRules() = 0;
    virtual void SetExpressionText(const QString& trimmed) = 0;
    virtual void SetFocusTo(const QString& objectName) = 0;
    // A turn of the event loop, every tenth selected entry.
    virtual void Yield() = 0;
    virtual bool StopRequested() const = 0;
    virtual void ClearStopRequested() = 0;
    // The preview window.
    virtual void PreviewStart() = 0;
    virtual void PreviewLine(const QString& line) = 0;
    virtual void PreviewDone() = 0;
    // The undo record and "&Undo last rename".
    virtual void ClearUndoRecord() = 0;
    virtual void AppendUndoPair(const QString& oldName, const QString& newName) = 0;
    virtual void EnableUndo() = 0;
    virtual void StoreStatistics(const RunStatistics& statistics) = 0;
};

struct RunSettings
{
    QString UndoFile;
    QString batch;
    QString LogFile;
    bool CopyRename = true; // true: rename, false: copy
    QString Prog1;
    QString Prog2;
    QString Prog3;
};

struct RunRequest
{
    QByteArray directory; // the file list's directory, also the hooks' working directory
    RunSettings settings;
    FileTimeChoice times;
    AttributeChoice attributes;
    bool bPreviewMode = false;
    std::function<QDateTime()> now; // empty: the system clock
};

enum class RunOutcome
{
    Completed, // every selected entry handled (some may have kept their names)
    NoSelection,
    JournalRefused, // a journal file could not be opened: nothing touched
    JournalFailed,  // a journal line could not be written: the run stopped before that file
    RulesRefused,   // a numeric box or ValidateRules
    ExpressionRefused,
    Stopped,    // Escape
    NameFailed, // a file's contents gave no name, a counter left its range
};

struct RunResult
{
    RunOutcome outcome = RunOutcome::Completed;
    int renamed = 0;      // files renamed or copied (or written to the batch script)
    QStringList problems; // one line a file that kept its name, with the reason
};

RunResult StartRun(const RunRequest& request, RunHost& host);

// `title` and the lines below it, at most 50 of them, then how many more there are.
QString ListMessage(const QString& title, const QStringList& lines);

// The name a composed name gets on disk: a final dot is dropped, as the desktop does.
QString DiskName(const QString& composed);
// Why `name` cannot be a file name on Linux, or an empty text when it can.
QString InvalidNameReason(const QString& name);
