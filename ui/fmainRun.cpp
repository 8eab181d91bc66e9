// Start, Preview and Undo of the main window, bound to the run engine. The run walks a
// snapshot of the file list's selection taken at Start on a thread of its own: the window
// keeps painting and answers Escape at once, even while a hook program runs for minutes.
#include "ui/fmain.h"

#include "base/CommandLine.h"
#include "base/RawName.h"
#include "run/Hooks.h"
#include "run/RunJob.h"
#include "run/Undo.h"
#include "shell/Prompt.h"
#include "ui/FileListModel.h"
#include "ui/FileListView.h"
#include "ui/RuleEditor.h"
#include "ui/preview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

class WindowStatusHost : public StatusHost
{
public:
    explicit WindowStatusHost(fmain& window) : w_(window) {}
    ~WindowStatusHost() override { SetBusy(false); }

    void SetPanel1(const QString& text) override { w_.SetPanel(1, text); }
    void SetPanel2(const QString& text) override { w_.SetPanel(2, text); }
    void SetBusy(bool busy) override
    {
        if (busy == busy_)
            return;
        busy_ = busy;
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    void RefreshFileList() override { w_.RefreshFileList(); }
    Prompt& Messages() override { return w_.prompt_; }

private:
    fmain& w_;
    bool busy_ = false;
};

void fmain::SetRunning(bool running)
{
    running_ = running;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Command3_, Command6_, Command5_, Drive1_, Dir1_, Combo5_})
        w->setEnabled(!running);
    mfavorites_->setEnabled(!running);
    if (running)
        mundo_->setEnabled(false);
}

void fmain::RunStart(bool previewMode)
{
    if (running_)
        return;
    bStopRequested_ = false;

    RunRequest request;
    request.directory = currentDir_;
    request.settings.UndoFile = settings_.UndoFile;
    request.settings.batch = settings_.batch;
    request.settings.LogFile = settings_.LogFile;
    request.settings.CopyRename = settings_.CopyRename;
    request.settings.Prog1 = settings_.Prog1;
    request.settings.Prog2 = settings_.Prog2;
    request.settings.Prog3 = settings_.Prog3;
    request.times = fileTimes_;
    request.attributes = attributes_;
    request.bPreviewMode = previewMode;
    const QList<DirEntry>& entries = model_->Entries();
    const std::vector<char> selected = SelectedRows();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (selected[size_t(i)])
            request.names << entries.at(i).name;
    }

    RunResult refusal;
    std::optional<PreparedRun> prepared;
    if (request.names.isEmpty()) {
        prepared = CheckRun(request, refusal); // the message of an empty selection
    } else {
        // A Preview shows its window, emptied, before the rules and the expression are
        // checked: a refused expression leaves no list of an earlier preview behind.
        if (previewMode) {
            if (!preview_)
                preview_ = new preview(this);
            preview_->Start();
        }
        // The rule editor is read only once something is selected.
        const CapturedRules captured = capture_ ? capture_() : ruleEditor_->Capture();
        if (!captured.ok) {
            refusal.messages << captured.message;
            refusal.focus = captured.focus;
        } else {
            request.rules = captured.rules;
            prepared = CheckRun(request, refusal);
            if (refusal.setExpression)
                ruleEditor_->SetExpressionText(refusal.expressionText);
        }
    }
    if (!prepared) {
        for (const QString& message : refusal.messages)
            prompt_.Message(message);
        if (!refusal.focus.isEmpty())
            ruleEditor_->FocusControl(refusal.focus);
        return;
    }

    bPreviewMode_ = previewMode;
    undoBeforeRun_ = mundo_->isEnabled();
    SetRunning(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    job_ = new RunJob(std::move(*prepared), this);
    connect(job_, &RunJob::progress, this, [this](int k, int n, const QString& panel1) {
        SetPanel(2, QStringLiteral("%1/%2").arg(k).arg(n));
        if (!bStopRequested_)
            SetPanel(1, panel1);
    });
    connect(job_, &RunJob::previewOutcomes, this, [this](const QList<FileOutcome>& outcomes) {
        if (!preview_)
            return;
        preview_->AddOutcomes(outcomes);
        preview_->Flush();
    });
    connect(job_, &RunJob::hookRunning, this, [this](const QString&, bool) {
        if (bStopRequested_)
            ShowStopping();
    });
    connect(job_, &RunJob::finished, this, &fmain::RunFinished);
    job_->Start();
}

void fmain::RequestRunStop()
{
    bStopRequested_ = true;
    if (!job_)
        return;
    job_->RequestStop();
    ShowStopping();
}

void fmain::ShowStopping()
{
    if (!job_)
        return;
    const QString hook = job_->RunningHook();
    if (hook.isEmpty()) {
        SetPanel(1, tr("Stopping before the next file..."));
        return;
    }
    // The program is not killed: it may be moving the user's files.
    const QString program = SplitCommandLine(hook).value(0);
    SetPanel(1, tr("Stopping: the run stops when \"%1\" ends.").arg(ShownName(program)));
}

void fmain::RunFinished()
{
    RunJob* job = job_;
    job_ = nullptr;
    const RunResult& result = job->Result();
    const bool previewMode = bPreviewMode_;
    const bool completed = result.outcome == RunOutcome::Completed;

    QApplication::restoreOverrideCursor();
    bStopRequested_ = false;
    bPreviewMode_ = false;
    if (result.touched) {
        // This run's pairs replace the last run's, which it may have overwritten.
        List2_ = result.undoOld;
        List3_ = result.undoNew;
    }
    if (completed)
        SetPanel(1, tr("Ok"));
    else if (result.outcome == RunOutcome::Stopped)
        SetPanel(1, tr("Stopped"));
    if (!previewMode)
        RefreshFileList();
    if (result.statistics) {
        settings_.LastUseDate = result.statistics->LastUseDate();
        settings_.LastUseTime = result.statistics->LastUseTime();
        settings_.NumberOFiles = result.statistics->NumberOFiles;
        settings_.LastDirectory = result.statistics->LastDirectory;
    }
    if (previewMode && completed && preview_)
        preview_->Done();
    SetRunning(false);
    mundo_->setEnabled(result.touched ? !List2_.isEmpty() : undoBeforeRun_);
    for (const QString& message : result.messages)
        prompt_.Message(message);
    job->deleteLater();
    emit runFinished();

    if (exitPending_)
        mend_Click();
    else if (closePending_)
        close();
}

void fmain::Command3_Click()
{
    RunStart(false);
}

void fmain::Command6_Click()
{
    RunStart(true);
}

void fmain::mundo_Click()
{
    if (running_)
        return;
    {
        WindowStatusHost host(*this);
        UndoLastRename(currentDir_, List2_, List3_, host);
    }
    mundo_->setEnabled(false);
    ClearUndoRecord();
}
