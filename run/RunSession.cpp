/*
 * Checks each request with CheckRun and walks it either at once on the caller's thread (Run) or as
 * a RunJob on a thread of its own (Start), whose signals are forwarded unchanged. Every ended run
 * passes through Keep, which replaces the undo record only when the run touched a file and the
 * statistics only when it has them. Undo and StartUndo copy the record and clear it before
 * UndoLastRename runs. IsRunning covers both the job and the undo thread, so neither Start nor
 * StartUndo begins while the other's work is under way.
 */
#include "run/RunSession.h"

#include "base/RawName.h"
#include "run/RunJob.h"
#include "shell/CSHFileOp.h"
#include "shell/Prompt.h"

#include <QCoreApplication>
#include <QThread>

RunSession::RunSession(QObject* parent) : QObject(parent) {}

RunSession::~RunSession()
{
    // A QThread must not be destroyed while it runs, so the unique_ptr may only drop it after this
    // wait.
    if (undoThread_)
        undoThread_->wait();
    delete job_; // waits for its walk
}

void RunSession::Keep(const RunResult& result, const QByteArray& directory)
{
    // A run that touched a file replaces the last run's record, which it may have overwritten.
    if (result.touched)
        undo_ = UndoRecord{directory, result.undoOld, result.undoNew};
    if (result.statistics)
        statistics_ = result.statistics;
}

RunResult RunSession::Run(const RunRequest& request, RunObserver& observer,
                          const std::atomic<bool>& stop)
{
    // A refusal replaces result_ but leaves the undo record and statistics as they were.
    RunResult refusal;
    const std::optional<PreparedRun> prepared = CheckRun(request, refusal);
    if (!prepared) {
        result_ = refusal;
        return result_;
    }
    result_ = ExecuteRun(*prepared, observer, stop);
    Keep(result_, request.directory);
    return result_;
}

bool RunSession::Start(const RunRequest& request)
{
    if (IsRunning())
        return false;
    RunResult refusal;
    std::optional<PreparedRun> prepared = CheckRun(request, refusal);
    if (!prepared) {
        result_ = refusal;
        return false;
    }
    delete job_;
    // The finished handler has no request at hand, so Keep gets the directory from here.
    jobDirectory_ = request.directory;
    job_ = new RunJob(std::move(*prepared), this);
    connect(job_, &RunJob::progress, this, &RunSession::progress);
    connect(job_, &RunJob::previewLines, this, &RunSession::previewLines);
    connect(job_, &RunJob::previewOutcomes, this, &RunSession::previewOutcomes);
    connect(job_, &RunJob::hookRunning, this, &RunSession::hookRunning);
    connect(job_, &RunJob::finished, this, [this]() {
        result_ = job_->Result();
        Keep(result_, jobDirectory_);
        // The handler runs inside the job's own finished() emission; deleteLater waits until that
        // emission has returned.
        job_->deleteLater();
        job_ = nullptr;
        emit finished();
    });
    job_->Start();
    return true;
}

void RunSession::RequestStop()
{
    if (job_)
        job_->RequestStop();
}

bool RunSession::IsRunning() const
{
    return (job_ && job_->IsRunning()) || (undoThread_ && undoThread_->isRunning());
}

QString RunSession::RunningHook() const
{
    return job_ ? job_->RunningHook() : QString();
}

UndoResult RunSession::Undo(UndoObserver* observer)
{
    // Cleared before the undo walks, so a second Undo never repeats it, even when some files
    // failed.
    const UndoRecord record = undo_;
    undo_ = {};
    undone_ = UndoLastRename(record.directory, record.oldNames, record.newNames, observer);
    return undone_;
}

namespace {

// Reports an undo that walks on another thread through the session's queued signal.
class QueuedUndoObserver : public UndoObserver
{
public:
    explicit QueuedUndoObserver(RunSession& session) : session_(session) {}
    void Progress(int k, int n, const QString& panel1) override
    {
        // Queued to the session's thread: undoProgress is emitted there, not on the walking
        // thread.
        QMetaObject::invokeMethod(
            &session_, [s = &session_, k, n, panel1]() { emit s->undoProgress(k, n, panel1); },
            Qt::QueuedConnection);
    }

private:
    RunSession& session_;
};

} // namespace

bool RunSession::StartUndo()
{
    if (IsRunning() || !CanUndo())
        return false;
    // An earlier, already ended undo thread is joined before reset drops it.
    if (undoThread_)
        undoThread_->wait();
    const UndoRecord record = undo_;
    undo_ = {};
    // The record is captured by value because undo_ is already empty; undone_ is written here and
    // read through LastUndo after undoFinished.
    undoThread_.reset(QThread::create([this, record]() {
        QueuedUndoObserver observer(*this);
        undone_ = UndoLastRename(record.directory, record.oldNames, record.newNames, &observer);
    }));
    connect(undoThread_.get(), &QThread::finished, this, [this]() {
        undoThread_->wait();
        emit undoFinished();
    });
    undoThread_->start();
    return true;
}

bool RunSession::RenameManually(const QByteArray& directory, const QString& oldName,
                                const QString& newName, Prompt& messages)
{
    // An invalid name is refused before anything on disk is touched.
    const QString invalid = InvalidNameReason(newName);
    if (!invalid.isEmpty()) {
        messages.Message(QCoreApplication::translate("RunEngine", "%1 keeps its name: %2.")
                             .arg(ShownName(oldName), invalid));
        return false;
    }
    const QString dir = NameFromBytes(directory);
    CSHFileOp op;
    op.SetParentWnd(&messages);
    op.AddSourceFile(JoinPath(dir, oldName));
    op.AddDestFile(JoinPath(dir, newName));
    return op.RenameFiles();
}

void RunSession::EndManualRenaming(const QByteArray& directory, int count)
{
    // Uses the system clock; a RunRequest's `now` plays no part here.
    statistics_ = RunStatistics{QDateTime::currentDateTime(), count, NameFromBytes(directory)};
}
