#pragma once
// The Start command without widgets. A run is checked on the caller's thread (CheckRun), then
// walks a snapshot of the selected names (ExecuteRun): it composes each new name, writes the
// journals, runs the hooks and renames or copies through FileOperation. It touches no widget and
// no process-wide state: what it shows goes to an observer, what it leaves comes back as data.
// RunController (RunController.h) is the way in for the window, velmora-cli and the tests.
#include "base/Volumes.h"
#include "dates/Attributes.h"
#include "dates/FileTimes.h"
#include "naming/PortableName.h"
#include "naming/RenameRules.h"
#include "naming/Substitution.h"
#include "run/Companions.h"
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class FileSystem;

// The statistics a completed run (or a manual rename) leaves.
struct RunStatistics
{
    QDateTime end;
    int NumberOFiles = 0;
    QString LastDirectory;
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
    // Where the run's entry in the history goes (History.h); empty: none. The oldest entries
    // beyond HistoryLimit are removed. HistoryNote says what the run was (an edited list, ...).
    QString HistoryDirectory;
    int HistoryLimit = 100;
    QString HistoryNote;
};

// Everything a run needs, taken when Start is pressed: nothing of it changes while it walks.
struct RunRequest
{
    QByteArray directory; // the file list's directory, also the hooks' working directory
    RunSettings settings;
    FileTimeChoice times;
    AttributeChoice attributes;
    bool bPreviewMode = false;
    // Empty: the system clock. Also read by the thread that composes names ahead: safe to call
    // from two threads at once.
    std::function<QDateTime()> now;
    FileSystem* fileSystem = nullptr; // empty: the real one (Fs() of the thread that starts it)
    // Filled by the caller before CheckRun: the selected names in list order, as on disk, and
    // the rules. In a tree a name is the path below `directory` ("2024/trip/IMG_0001.jpg"),
    // and a folder to rename ends in "/"; the rules act on the last part alone, and each
    // folder's names are resolved against that folder.
    QList<QByteArray> names;
    RenameRules rules;
    // Applied in order to each whole new name, after the rules.
    QList<Substitution> substitutions;
    // Each folder's files count from the counters' begin values.
    bool counterPerFolder = false;
    // The last step of each composed name (after the substitutions): none by default.
    PortableModes portable;
    // When not empty, one a name of `names`: the very name each file is to get, in place of
    // the rules and substitutions (a list edited by hand, the undo of an earlier run).
    QStringList givenNames;
    // Names typed by hand for some of `names`, by the old name's bytes: such a file gets its
    // name as typed in place of the rules' (whose counters still count it).
    QHash<QByteArray, QString> editedNames;
    // False: the result's undo record (undoOld, undoNew) stays empty, for a caller that keeps
    // none (velmora-cli); its memory is then spared.
    bool keepUndoRecord = true;
    // The history entry (its path) this run undoes: locked for the whole run, so that no other
    // undo of it runs at once, and refused if it was undone meanwhile. With `undoesAll` (every
    // file of the entry is in the run) a run that gives every name back marks it undone.
    QString undoesEntry;
    bool undoesAll = false;
    // Companion files follow (Companions.h): the files of a selected file's folder whose names
    // differ from its name only in their extension take its new prefix, selected or not.
    bool companions = false;
};

enum class RunOutcome
{
    Completed, // every selected entry handled (some may have kept their names)
    NoSelection,
    JournalRefused, // a journal file could not be opened: nothing touched
    JournalFailed,  // a journal line could not be written: the run stopped before that file
    RulesRefused,   // a numeric box, ValidateRules or a substitution
    ExpressionRefused,
    Stopped,    // Escape
    NameFailed, // a file's contents gave no name, a counter left its range
};

// A file that kept its name, and why.
struct KeptName
{
    QString name;
    QString reason;
    int error = 0; // errno value where a system call refused, else 0
};

// What became of one selected file (in a Preview: what would), as every display shows it.
struct FileOutcome
{
    QString oldName;
    QString newName; // the name the file gets: its free name after a collision, no added final
                     // dot; oldName when it keeps its name
    QString wanted;  // the name the rules gave, on disk (before a collision)
    QString kept;    // why the file keeps its name; empty when it does not
    bool unchanged = false; // the rules gave the name it has: nothing to rename
    bool collided = false;  // `wanted` was taken: newName is the next free name
    QString holder;         // the name of other letter case that holds `wanted`, when one does
    bool altered = false;   // the file system stored newName when asked for `wanted`
    bool hidden = false;    // newName begins with "." and oldName did not
    bool copy = false;      // a copy is made under newName
    bool cut = false;       // values taken from the file were cut to fit 255 bytes
    QString source;         // where a date of the new name came from: "date from the name"
    // A companion: the old name of the file whose new name it follows; empty for a file the
    // rules name. `brought`: it was not selected, its companion brought it along.
    QString follows;
    bool brought = false;
    // oldName and newName as bytes, where the run had them at hand (else empty).
    QByteArray oldBytes;
    QByteArray newBytes;
};

// "old  => new", then a mark for each thing the user should know: a free name taken for a
// name that was taken, a name that hides the file, a name cut to fit, a name that is kept
// and why.
QString PreviewLineText(const FileOutcome& outcome);
// The marks alone, each after two blanks; empty when there is nothing to know.
QString PreviewMarks(const FileOutcome& outcome);

// The entry a run handles now: which, of how many, and what becomes of its name.
struct RunProgress
{
    int k = 0;
    int n = 0;
    QString oldName;
    QString newName; // the name it is to get (its own when the rules give it); empty when kept
    QString kept;    // why it keeps its name; empty when it does not
};

struct RunResult
{
    RunOutcome outcome = RunOutcome::Completed;
    int renamed = 0;          // files renamed or copied (or written to the batch script)
    int unchanged = 0;        // files the rules gave the name they have: left alone
    QList<KeptName> kept;     // in run order
    QStringList messages;     // to show, in order, when the run has ended
    QStringList hookFailures; // a hook program that could not be started, once per hook
    // Files whose new times or attributes could not be set: "name: reason".
    QStringList choicesNotApplied;
    // True once a real run touched its first file: the journals were opened and the undo
    // record below replaces the last run's. Until then the last run's undo stays usable.
    bool touched = false;
    QStringList undoOld; // the undo record: pairs in run order
    QStringList undoNew;
    std::optional<RunStatistics> statistics; // a completed run's
    RuleField field = RuleField::None;       // a refused rule: the field it is about
    // The history could not be written whole: the run's entry lacks moves (or is missing).
    bool historyIncomplete = false;
    qint64 historySequence = 0; // the run's entry in the history (0: none)
    // What holds the directory: a file system of Windows makes its names portable.
    Volume volume = Volume::Other;
    // Files the file system named otherwise than asked: "asked => real", in run order.
    QStringList altered;

    // "name: reason" a line.
    QStringList Problems() const;
};

// A run that passed its checks: the request with its parsed expression.
struct PreparedRun
{
    RunRequest request;
    int n = 0; // the selected count
    QList<ExprToken> tokens;
    QList<CompiledSubstitution> substitutions;
    // With companions: one a name of request.names (which then holds each group's members
    // after its leader); empty when no file follows another.
    std::vector<CompanionRole> companions;
    // A tree: some name is a path. The names are then in the order they are renamed (the
    // files, then the folders, deeper ones first) without the folders' final "/"; `folders`
    // tells which are folders, and the batch is planned in runs (`segmentEnds`, each the end
    // of one) in which no name lies in a folder of another.
    bool tree = false;
    std::vector<bool> folders;
    std::vector<qsizetype> segmentEnds;
};

// The checks before anything is shown or touched, in this order: a selection, the rules
// (ValidateRules), the free-form expression, the substitutions. On refusal `result` holds the
// outcome, its message and the field it is about.
std::optional<PreparedRun> CheckRun(const RunRequest& request, RunResult& result);
// The refusal of a script that cannot run, from what is wrong with it (ScriptProblem).
QString ScriptRefusal(const QString& problem);

// What a run reports while it walks, on the run's own thread.
class RunObserver
{
public:
    virtual ~RunObserver() = default;
    // Before the k-th selected entry of n is handled.
    virtual void BeforeFile(int k, int n)
    {
        (void)k;
        (void)n;
    }
    // Whether Progress() is wanted for the k-th entry: its text is made only then. The last
    // entry gets its Progress() whatever this says.
    virtual bool ProgressDue(int k, int n)
    {
        (void)k;
        (void)n;
        return true;
    }
    // The entry being handled.
    virtual void Progress(const RunProgress& progress) = 0;
    virtual void PreviewLine(const QString& line) = 0;
    // What became of the entry just handled (a Preview's included), once its name is settled
    // (before its after-hook, times and attributes).
    virtual void FileDone(const FileOutcome& outcome) { (void)outcome; }
    // The directory lies on a file system of Windows (told once, before the first file): its
    // names are made portable for it and letter case is ignored.
    virtual void VolumeFound(Volume volume) { (void)volume; }
    // A hook program could not be started (told once per hook and run; the run goes on).
    virtual void HookFailed(const QString& message) { (void)message; }
    // A hook program is running (the run waits for it) or has ended.
    virtual void HookRunning(const QString& commandLine, bool running)
    {
        (void)commandLine;
        (void)running;
    }
};

// Walks the prepared run. `stop` is read before each entry; the entry being handled is
// finished first. A Preview and a batch run walk the same way over a PlannedFileSystem: the
// names they show are those a real run gives. Every way out goes through one end: the journals
// closed (a failure to close reported), what kept its name listed, the statistics of a completed
// run.
RunResult ExecuteRun(const PreparedRun& run, RunObserver& observer, const std::atomic<bool>& stop);

// `title` and the lines below it, at most 50 of them, then how many more there are.
QString ListMessage(const QString& title, const QStringList& lines);

// The name a composed name gets on disk: its final dots are dropped where the composition
// added them, that is unless the old name itself ended in a dot ("dot." stays "dot.").
QString DiskName(const QString& composed, const QString& oldName = QString());
// Why `name` cannot be a file name on Linux, or an empty text when it can.
QString InvalidNameReason(const QString& name);
// The same with the name's bytes at hand.
QString InvalidNameReason(const QString& name, const QByteArray& bytes);
