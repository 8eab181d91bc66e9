#pragma once
// The one way to preview, run, stop and undo a run and to rename a file by hand, for the window,
// velmora-cli and the tests alike. It turns what the user chose (RunChoices) into the engine's
// request, checks it (a refusal comes back as data: which outcome, which field, which message),
// and walks it either on the caller's thread (Run) or as a job on a thread of its own (Start),
// which reports progress, hook programs and its outcome through queued signals, as data: those
// who show it make the texts. It keeps what a run leaves: the undo record and the statistics.
#include "run/RunEngine.h"
#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

struct AppSettings;
struct HistoryEntry;
struct UndoPlan;
class Prompt;
class RunJob;

// The rule editor's controls read into a rule set.
struct CapturedRules
{
    bool ok = true;
    RenameRules rules;
    QString message; // when !ok: a numeric box out of range
    QString focus;   // objectName of that box
};

// The pairs a run leaves for "Undo last rename", and the directory they lie in.
struct UndoRecord
{
    QByteArray directory;
    QStringList oldNames; // in run order
    QStringList newNames;
    // Where the undo's own entry goes: the history of the run it undoes.
    QString historyDirectory;
    int historyLimit = 0;
};

// What became of "Undo last rename".
struct UndoResult
{
    int restored = 0;
    QStringList notRestored; // "new => old: reason", in run order
    QString message;         // to show once it has ended, when something was not restored
};

// What the user chose for a run, as the window and velmora-cli hold it.
struct RunChoices
{
    QByteArray directory;
    RunSettings settings; // the journals, hooks and history
    PortableModes portable;
    // The selection in list order, as on disk.
    QList<QByteArray> names;
    // Read only when something is selected; empty: `rules` as they stand.
    std::function<CapturedRules()> readRules;
    RenameRules rules;
    QList<Substitution> substitutions;
    // Each folder of a tree counts from the counters' begin values.
    bool counterPerFolder = false;
    // Names typed by hand, by the old name's bytes.
    QHash<QByteArray, QString> editedNames;
    // When not empty, one a name: the very names the files get.
    QStringList givenNames;
    FileTimeChoice times;
    AttributeChoice attributes;
    bool preview = false;
    // False: no undo record is kept (velmora-cli, the New name column).
    bool keepUndoRecord = true;
    // The undo of a history entry: the entry, held for the whole run, and whether every file
    // of it gets its old name back (then it is marked undone).
    QString undoesEntry;
    bool undoesAll = false;
    // Companion files follow the file the rules name (RunRequest::companions).
    bool companions = false;
    // Empty: the system clock and the real file system.
    std::function<QDateTime()> now;
    FileSystem* fileSystem = nullptr;
};

// The window's choices from its settings: the journals, hooks, history and portable names.
RunChoices ChoicesFrom(const AppSettings& settings, const QByteArray& directory);
// The statistics a run or a walk of manual renames leaves, into the settings.
void StoreStatistics(const RunStatistics& statistics, AppSettings& settings);

class RunController : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Idle,
        Running,
        Stopping, // asked to stop: the file being handled, or a hook program, ends first
    };
    enum class Kind
    {
        Run,
        Preview,
        UndoLast,    // "Undo last rename"
        UndoHistory, // the undo of an entry of the history
    };

    explicit RunController(QObject* parent = nullptr);
    ~RunController() override; // waits for a job under way (never cut half-way through a file)

    // Checks and walks `choices` on the caller's thread; `stop` is read before each file.
    RunResult Run(const RunChoices& choices, RunObserver& observer, const std::atomic<bool>& stop);

    // The same as a job. False when the choices are refused or a job runs: nothing was started
    // and Result() says why (and Focus() names a refused box). Else finished() follows.
    bool Start(const RunChoices& choices);
    // Asks the job to stop before its next file; a hook program that runs is not killed.
    // "Undo last rename" goes on to its end.
    void RequestStop();
    State CurrentState() const { return state_; }
    bool IsRunning() const { return state_ != State::Idle; }
    // What the job under way (or the last one) is.
    Kind CurrentKind() const { return kind_; }
    // The hook program the job waits for now, or an empty text.
    QString RunningHook() const;
    // The last run's (or refusal's) result; a job's once finished() came.
    const RunResult& Result() const { return result_; }
    // The objectName of a box whose number was refused by the last Start, or empty.
    const QString& Focus() const { return focus_; }
    // The free-form expression as the last Start read it, without its blanks, for its box;
    // empty when it is not to be written back.
    const std::optional<QString>& ExpressionRead() const { return expressionRead_; }

    // What the last run that touched a file left to undo; empty when nothing is left.
    const UndoRecord& Undoable() const { return undo_; }
    bool CanUndo() const { return !undo_.oldNames.isEmpty(); }
    void ForgetUndo() { undo_ = {}; }
    // Gives every file of the undo record its old name back through the engine, on the
    // caller's thread, and forgets the record. Its progress goes to `observer`.
    UndoResult UndoLast(RunObserver& observer);
    // The same as a job: progress() while it walks, then undoFinished(). False when a job runs.
    // With nothing to move it ends at once: LastUndo() is then set and no signal comes.
    bool StartUndo();
    const UndoResult& LastUndo() const { return undone_; }

    // Gives the files of a history entry their old names back (the plan of PlanUndo), with the
    // journals of `settings`. "Undo last rename" keeps only a run made in `shownDirectory`.
    bool StartHistoryUndo(const HistoryEntry& entry, const UndoPlan& plan,
                          const RunSettings& settings, const QByteArray& shownDirectory);

    // Renames one file by hand: no journal, hook, undo pair, times or attributes; a new name
    // that is taken gives a free one. What goes wrong is told through `messages`. True when the
    // file was renamed.
    bool RenameManually(const QByteArray& directory, const QString& oldName, const QString& newName,
                        Prompt& messages);
    // Ends a walk of manual renames of `count` files: its statistics.
    void EndManualRenaming(const QByteArray& directory, int count);

    // The statistics of the last completed run or walk of manual renames.
    const std::optional<RunStatistics>& Statistics() const { return statistics_; }

signals:
    // The entry handled last; at most every 50 ms.
    void progress(const RunProgress& progress);
    // A Preview's outcomes in list order, in batches.
    void previewOutcomes(const QList<FileOutcome>& outcomes);
    // A hook program started or ended (the run waits for it meanwhile).
    void hookRunning(const QString& commandLine, bool running);
    void stateChanged(RunController::State state);
    void finished();
    void undoFinished();

private:
    // The request of `choices`, or nothing when the rules were refused (result_ says why).
    std::optional<RunRequest> Request(const RunChoices& choices);
    std::optional<PreparedRun> Prepare(const RunChoices& choices);
    bool StartJob(PreparedRun prepared, Kind kind);
    // The engine's run that undoes the record, and what cannot be undone.
    RunRequest UndoRequest(const UndoRecord& record, QStringList* refused) const;
    // A pass of an undo over `record`; nothing when there is nothing to move.
    std::optional<PreparedRun> PrepareUndo(const UndoRecord& record);
    // Counts a pass. True when another one may move what it could not: `next` is its record.
    // Else the undo is over and LastUndo() says what became of it.
    bool UndoPassEnded(const RunResult& pass, UndoRecord* next);
    void JobFinished();
    void Keep(const RunResult& result, const QByteArray& directory);
    void SetState(State state);

    RunResult result_;
    QString focus_;
    std::optional<QString> expressionRead_;
    UndoRecord undo_;
    UndoResult undone_;
    UndoRecord undoPass_;                // what the undo's pass under way gives back
    QHash<QByteArray, QString> undoing_; // its files: current name -> old name
    QString historyDirectory_;           // of the last run started
    int historyLimit_ = 0;
    std::optional<RunStatistics> statistics_;
    RunJob* job_ = nullptr; // a child while it runs
    QByteArray jobDirectory_;
    State state_ = State::Idle;
    Kind kind_ = Kind::Run;
};
