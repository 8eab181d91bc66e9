#include "ui/NewNamePlanner.h"

#include "base/RawName.h"
#include "run/RunController.h"
#include <QTimer>

NewNamePlanner::NewNamePlanner(std::function<Input()> input, QObject* parent)
    : QObject(parent), input_(std::move(input)), pause_(new QTimer(this))
{
    pause_->setSingleShot(true);
    // Short enough that the rows in view show their names within a tenth of a second of the
    // last keystroke; a plan started between two keystrokes is stopped by the next.
    pause_->setInterval(50);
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
        connect(job_, &RunController::finished, job_, &QObject::deleteLater);
        job_ = nullptr;
    }
    const int generation = ++generation_;
    Input in = input_();
    emit planStarted(generation);
    volume_ = Volume::Other;
    if (!in.ok) {
        emit planFinished(generation, !in.keep, in.refusal);
        return;
    }
    in.choices.preview = true;
    in.choices.keepUndoRecord = false;
    auto* session = new RunController(this);
    if (!session->Start(in.choices)) {
        const QString refusal = session->Result().messages.join(QLatin1Char('\n'));
        delete session;
        emit planFinished(generation, true, refusal);
        return;
    }
    job_ = session;
    rows_ = std::move(in.rows);
    rowOf_ = std::move(in.rowOf);
    delivered_ = 0;
    connect(session, &RunController::previewOutcomes, this,
            [this, generation](const QList<FileOutcome>& batch) {
                std::vector<int> rows;
                rows.reserve(size_t(batch.size()));
                for (qsizetype i = 0; i < batch.size(); ++i) {
                    const size_t k = size_t(delivered_ + i);
                    const FileOutcome& o = batch.at(i);
                    if (rowOf_) {
                        const QByteArray name =
                            o.oldBytes.isEmpty() ? NameToBytes(o.oldName) : o.oldBytes;
                        // A tree's folder is listed with its "/" (no file can share its name).
                        const int folder = rowOf_(name + '/');
                        rows.push_back(folder >= 0 ? folder : rowOf_(name));
                    } else
                        rows.push_back(k < rows_.size() ? rows_[k] : -1);
                }
                delivered_ += batch.size();
                emit outcomes(generation, rows, batch);
            });
    connect(session, &RunController::finished, this, [this, generation]() {
        RunController* done = job_;
        job_ = nullptr;
        const RunOutcome outcome = done->Result().outcome;
        volume_ = done->Result().volume;
        QString why;
        if (outcome != RunOutcome::Completed && outcome != RunOutcome::Stopped)
            why = done->Result().messages.join(QLatin1Char('\n'));
        done->deleteLater();
        emit planFinished(generation, outcome != RunOutcome::Stopped, why);
    });
}
