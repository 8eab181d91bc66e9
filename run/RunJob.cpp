#include "run/RunJob.h"

#include "base/FileSystem.h"
#include <QMutexLocker>

namespace {

constexpr qint64 kReportEveryMs = 50;
constexpr qsizetype kMaxBatch = 5000;
// The first lines go out as soon as a screenful is known: the rows in view come first.
constexpr qsizetype kFirstBatch = 100;

} // namespace

// Runs on the walking thread: signals it emits are queued to the window's thread.
class RunJob::Observer : public RunObserver
{
public:
    explicit Observer(RunJob& job) : job_(job), preview_(job.run_.request.bPreviewMode)
    {
        clock_.start();
    }

    // The names are copied only for the entry a report will show.
    bool ProgressDue(int k, int n) override
    {
        progress_.k = k;
        progress_.n = n;
        return clock_.elapsed() >= kReportEveryMs;
    }
    void Progress(const RunProgress& progress) override
    {
        progress_ = progress;
        if (clock_.elapsed() >= kReportEveryMs)
            Flush();
    }
    void PreviewLine(const QString& line) override
    {
        lines_ << line;
        if (lines_.size() >= (told_ ? kMaxBatch : kFirstBatch))
            Flush();
    }
    void FileDone(const FileOutcome& outcome) override
    {
        if (!preview_)
            return;
        outcomes_ << outcome;
        if (!told_ && outcomes_.size() >= kFirstBatch)
            Flush();
    }
    void HookRunning(const QString& commandLine, bool running) override
    {
        Flush();
        {
            QMutexLocker lock(&job_.mutex_);
            job_.hook_ = running ? commandLine : QString();
        }
        emit job_.hookRunning(commandLine, running);
    }
    void Flush()
    {
        clock_.restart();
        told_ = told_ || !lines_.isEmpty() || !outcomes_.isEmpty();
        if (!lines_.isEmpty()) {
            emit job_.previewLines(lines_);
            lines_.clear();
        }
        if (!outcomes_.isEmpty()) {
            emit job_.previewOutcomes(outcomes_);
            outcomes_.clear();
        }
        if (progress_.k > 0)
            emit job_.progress(progress_);
    }

private:
    RunJob& job_;
    const bool preview_;
    QElapsedTimer clock_;
    QStringList lines_;
    QList<FileOutcome> outcomes_;
    bool told_ = false; // the first lines or outcomes went out
    RunProgress progress_;
};

RunJob::RunJob(PreparedRun run, QObject* parent) : QObject(parent), run_(std::move(run))
{
    if (!run_.request.fileSystem)
        run_.request.fileSystem = &Fs();
}

RunJob::~RunJob()
{
    if (thread_)
        thread_->wait();
}

void RunJob::Start()
{
    if (thread_)
        return;
    running_.store(true);
    thread_.reset(QThread::create([this]() { Walk(); }));
    // Emitted on the walking thread, delivered on this object's.
    connect(thread_.get(), &QThread::finished, this, [this]() {
        thread_->wait();
        running_.store(false);
        emit finished();
    });
    thread_->start();
}

void RunJob::Walk()
{
    Observer observer(*this);
    RunResult result = ExecuteRun(run_, observer, stop_);
    observer.Flush();
    result_ = std::move(result); // read by the window only after finished()
}

void RunJob::RequestStop()
{
    stop_.store(true);
}

bool RunJob::IsRunning() const
{
    return running_.load();
}

QString RunJob::RunningHook() const
{
    QMutexLocker lock(&mutex_);
    return hook_;
}
