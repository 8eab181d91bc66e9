#pragma once
// A run the window can start, watch and stop. It walks a snapshot taken at Start on a thread
// of its own, so that neither a long run nor a hook program that runs for a minute holds the
// window's event loop; it reports through queued signals at the pace a person can read.
#include "run/RunEngine.h"
#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <memory>

class RunJob : public QObject
{
    Q_OBJECT
public:
    // `run` passed CheckRun. A run without its own file system takes the one in place on the
    // calling thread.
    explicit RunJob(PreparedRun run, QObject* parent = nullptr);
    ~RunJob() override; // waits for the walk to end (it is never cut half-way through a file)

    void Start();
    // Asks the run to stop before its next file. Safe at any time; the file being handled is
    // finished first, and a hook program that runs is not killed.
    void RequestStop();
    bool IsRunning() const;
    bool StopRequested() const { return stop_.load(); }
    // The hook program the run waits for now, or an empty text.
    QString RunningHook() const;
    const RunResult& Result() const { return result_; }
    const PreparedRun& Run() const { return run_; }

signals:
    // The entry handled last; at most every 50 ms.
    void progress(const RunProgress& progress);
    // Preview lines in run order, in batches.
    void previewLines(const QStringList& lines);
    // A Preview's outcomes in run order, in the same batches as its lines.
    void previewOutcomes(const QList<FileOutcome>& outcomes);
    // A hook program started or ended (the run waits for it meanwhile).
    void hookRunning(const QString& commandLine, bool running);
    void finished();

private:
    class Observer;
    void Walk();

    PreparedRun run_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::unique_ptr<QThread> thread_;
    RunResult result_;
    mutable QMutex mutex_;
    QString hook_;
};
