#pragma once
// The one way to preview, run, undo the last run and rename a file by hand, for the window,
// velmora-cli and the tests alike. A run is a snapshot taken at Start (RunRequest): it is
// checked (a refusal comes back as data: which outcome, which field, which message), planned
// as a whole and walked, either on the caller's thread (Run) or as a job on a thread of its own
// (Start), which reports progress, hook programs and its outcome through queued signals. The
// session keeps what a run leaves: the undo record (pairs of names) and the statistics.
#include "run/RunEngine.h"
#include "run/Undo.h"
#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

class Prompt;
class RunJob;
class QThread;

// The pairs a run leaves for "Undo last rename", and the directory they lie in.
struct UndoRecord
{
    QByteArray directory;
    QStringList oldNames; // in run order
    QStringList newNames;
};

class RunSession : public QObject
{
    Q_OBJECT
public:
    explicit RunSession(QObject* parent = nullptr);
    ~RunSession() override; // waits for a job under way (never cut half-way through a file)

    // Checks and walks `request` on the caller's thread; `stop` is read before each file.
    RunResult Run(const RunRequest& request, RunObserver& observer, const std::atomic<bool>& stop);

    // The same as a job. False when the request is refused or a job runs: nothing was started
    // and Result() says why. Else finished() follows.
    bool Start(const RunRequest& request);
    // Asks the job to stop before its next file; a hook program that runs is not killed.
    void RequestStop();
    bool IsRunning() const;
    // The hook program the job waits for now, or an empty text.
    QString RunningHook() const;
    // The last run's (or refusal's) result; a job's once finished() came.
    const RunResult& Result() const { return result_; }

    // What the last run that touched a file left to undo; empty when nothing is left.
    const UndoRecord& Undoable() const { return undo_; }
    bool CanUndo() const { return !undo_.oldNames.isEmpty(); }
    void ForgetUndo() { undo_ = {}; }
    // Gives every file of the undo record its old name back, on the caller's thread, and
    // forgets the record.
    UndoResult Undo(UndoObserver* observer = nullptr);
    // The same as a job: undoProgress() while it walks, then undoFinished(). False when there
    // is nothing to undo or a job runs.
    bool StartUndo();
    const UndoResult& LastUndo() const { return undone_; }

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
    // Panel 2 ("k/n") and panel 1 of the file handled last; at most every 50 ms.
    void progress(int k, int n, const QString& panel1);
    // Preview lines in list order, in batches.
    void previewLines(const QStringList& lines);
    // A Preview's outcomes in list order, in the same batches.
    void previewOutcomes(const QList<FileOutcome>& outcomes);
    // A hook program started or ended (the run waits for it meanwhile).
    void hookRunning(const QString& commandLine, bool running);
    void finished();
    void undoProgress(int k, int n, const QString& panel1);
    void undoFinished();

private:
    void Keep(const RunResult& result, const QByteArray& directory);

    RunResult result_;
    UndoRecord undo_;
    UndoResult undone_;
    std::optional<RunStatistics> statistics_;
    RunJob* job_ = nullptr; // a child while it runs
    std::unique_ptr<QThread> undoThread_;
    QByteArray jobDirectory_;
};
