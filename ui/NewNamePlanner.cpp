#include "ui/NewNamePlanner.h"

#include "run/RunJob.h"
#include <QTimer>

NewNamePlanner::NewNamePlanner(std::function<Input()> input, QObject* parent)
    : QObject(parent), input_(std::move(input)), pause_(new QTimer(this))
{
    pause_->setSingleShot(true);
    pause_->setInterval(100);
    connect(pause_, &QTimer::timeout, this, &NewNamePlanner::StartJob);
}

NewNamePlanner::~NewNamePlanner()
{
    if (job_)
        job_->RequestStop(); // its destructor waits for the file under way
}

void NewNamePlanner::SetPause(int ms)
{
    pause_->setInterval(ms);
}

void NewNamePlanner::Request()
{
    // A plan under way is of rules that are no longer the user's.
    if (job_)
        job_->RequestStop();
    pause_->start();
}

void NewNamePlanner::PlanNow()
{
    pause_->stop();
    StartJob();
}

bool NewNamePlanner::Busy() const
{
    return pause_->isActive() || job_;
}

void NewNamePlanner::StartJob()
{
    if (job_) {
        // The older plan ends on its own thread; its signals are no longer heard.
        job_->RequestStop();
        disconnect(job_, nullptr, this, nullptr);
        connect(job_, &RunJob::finished, job_, &QObject::deleteLater);
        job_ = nullptr;
    }
    const int generation = ++generation_;
    Input in = input_();
    emit planStarted(generation);
    if (!in.ok) {
        emit planFinished(generation, !in.keep, in.refusal);
        return;
    }
    RunResult refusal;
    in.request.bPreviewMode = true;
    in.request.keepUndoRecord = false;
    std::optional<PreparedRun> prepared = CheckRun(in.request, refusal);
    if (!prepared) {
        emit planFinished(generation, true, refusal.messages.join(QLatin1Char('\n')));
        return;
    }
    rows_ = std::move(in.rows);
    delivered_ = 0;
    job_ = new RunJob(std::move(*prepared), this);
    connect(job_, &RunJob::previewOutcomes, this,
            [this, generation](const QList<FileOutcome>& batch) {
                std::vector<int> rows;
                rows.reserve(size_t(batch.size()));
                for (qsizetype i = 0; i < batch.size(); ++i) {
                    const size_t k = size_t(delivered_ + i);
                    rows.push_back(k < rows_.size() ? rows_[k] : -1);
                }
                delivered_ += batch.size();
                emit outcomes(generation, rows, batch);
            });
    connect(job_, &RunJob::finished, this, [this, generation]() {
        RunJob* job = job_;
        job_ = nullptr;
        const RunOutcome outcome = job->Result().outcome;
        QString why;
        if (outcome != RunOutcome::Completed && outcome != RunOutcome::Stopped)
            why = job->Result().messages.join(QLatin1Char('\n'));
        job->deleteLater();
        emit planFinished(generation, outcome != RunOutcome::Stopped, why);
    });
    job_->Start();
}
