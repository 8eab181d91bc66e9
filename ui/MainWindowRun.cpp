// Start, Preview and Undo of the main window, bound to the run engine. The run walks a
// snapshot of the file list's selection taken at Start on a thread of its own: the window
// keeps painting and answers Escape at once, even while a hook program runs for minutes.
#include "ui/MainWindow.h"

#include "base/CommandLine.h"
#include "base/RawName.h"
#include "naming/Expression.h"
#include "run/History.h"
#include "run/Hooks.h"
#include "run/RunController.h"
#include "shell/Prompt.h"
#include "ui/FileListModel.h"
#include "ui/FileListView.h"
#include "ui/PreviewDialog.h"
#include "ui/RuleEditor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

RunController& MainWindow::Controller()
{
    if (controller_)
        return *controller_;
    controller_ = new RunController(this);
    connect(controller_, &RunController::progress, this, [this](const RunProgress& p) {
        SetPanel(2, QStringLiteral("%1/%2").arg(p.k).arg(p.n));
        if (bStopRequested_)
            return;
        if (controller_->CurrentKind() == RunController::Kind::UndoLast)
            SetPanel(1, tr("(UNDO) Rename %1 => %2").arg(p.oldName, p.newName));
        else if (!p.kept.isEmpty())
            SetPanel(1, tr("%1 keeps its name: %2").arg(p.oldName, p.kept));
        else
            SetPanel(1, tr("Rename %1 to %2").arg(p.oldName, p.newName));
    });
    connect(controller_, &RunController::previewOutcomes, this,
            [this](const QList<FileOutcome>& outcomes) {
                if (!preview_)
                    return;
                preview_->AddOutcomes(outcomes);
                preview_->Flush();
            });
    connect(controller_, &RunController::hookRunning, this, [this](const QString&, bool) {
        if (bStopRequested_)
            ShowStopping();
    });
    connect(controller_, &RunController::finished, this, &MainWindow::RunFinished);
    connect(controller_, &RunController::undoFinished, this, &MainWindow::UndoFinished);
    return *controller_;
}

void MainWindow::UndoFinished()
{
    SetPanel(1, tr("(UNDO) Ok !"));
    model_->ClearEditedNames();
    RefreshFileList();
    QApplication::restoreOverrideCursor();
    bStopRequested_ = false;
    SetRunning(false);
    mundo_->setEnabled(false);
    if (!controller_->LastUndo().message.isEmpty())
        prompt_.Message(controller_->LastUndo().message);
    emit runFinished();
    if (exitPending_)
        mend_Click();
    else if (closePending_)
        close();
}

QStringList MainWindow::UndoOldNames() const
{
    return controller_ ? controller_->Undoable().oldNames : QStringList();
}

QStringList MainWindow::UndoNewNames() const
{
    return controller_ ? controller_->Undoable().newNames : QStringList();
}

void MainWindow::SetRunning(bool running)
{
    running_ = running;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Command3_, Command6_, Command5_, Drive1_, Dir1_, Combo5_})
        w->setEnabled(!running);
    mfavorites_->setEnabled(!running);
    File1_->SetNamesEditable(!running);
    mpresets_->setEnabled(!running);
    if (running)
        mundo_->setEnabled(false);
}

void MainWindow::RunStart(bool previewMode)
{
    if (running_)
        return;
    bStopRequested_ = false;

    RunChoices choices = ChoicesFrom(settings_, currentDir_);
    choices.times = fileTimes_;
    choices.attributes = attributes_;
    choices.preview = previewMode;
    const QList<DirEntry>& entries = model_->Entries();
    const std::vector<char> selected = SelectedRows();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (selected[size_t(i)])
            choices.names << entries.at(i).raw;
    }
    choices.editedNames = model_->EditedNames();
    choices.readRules = [this]() { return capture_ ? capture_() : ruleEditor_->Capture(); };

    // A Preview shows its window, emptied, before the rules and the expression are checked:
    // a refused expression leaves no list of an earlier preview behind.
    if (previewMode && !choices.names.isEmpty()) {
        if (!preview_)
            preview_ = new PreviewDialog(this);
        preview_->Start();
    }
    RunController& controller = Controller();
    const bool started = controller.Start(choices);
    if (controller.ExpressionRead())
        ruleEditor_->SetExpressionText(*controller.ExpressionRead());
    if (!started) {
        for (const QString& message : controller.Result().messages)
            prompt_.Message(message);
        if (!controller.Focus().isEmpty())
            ruleEditor_->FocusControl(controller.Focus());
        else
            ruleEditor_->FocusField(controller.Result().field);
        return;
    }

    bPreviewMode_ = previewMode;
    undoBeforeRun_ = mundo_->isEnabled();
    SetRunning(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void MainWindow::RequestRunStop()
{
    bStopRequested_ = true;
    if (!controller_ || !controller_->IsRunning())
        return;
    controller_->RequestStop();
    ShowStopping();
}

void MainWindow::ShowStopping()
{
    if (!controller_ || !controller_->IsRunning())
        return;
    const QString hook = controller_->RunningHook();
    if (hook.isEmpty()) {
        SetPanel(1, tr("Stopping before the next file..."));
        return;
    }
    // The program is not killed: it may be moving the user's files.
    const QString program = SplitCommandLine(hook).value(0);
    SetPanel(1, tr("Stopping: the run stops when \"%1\" ends.").arg(ShownName(program)));
}

void MainWindow::RunFinished()
{
    const RunResult& result = controller_->Result();
    const bool previewMode = bPreviewMode_;
    const bool completed = result.outcome == RunOutcome::Completed;

    QApplication::restoreOverrideCursor();
    bStopRequested_ = false;
    bPreviewMode_ = false;
    if (completed)
        SetPanel(1, tr("Ok"));
    else if (result.outcome == RunOutcome::Stopped)
        SetPanel(1, tr("Stopped"));
    // The files typed names were for have moved.
    if (result.touched)
        model_->ClearEditedNames();
    if (!previewMode)
        RefreshFileList();
    if (result.statistics)
        StoreStatistics(*result.statistics, settings_);
    if (previewMode && completed && preview_)
        preview_->Done();
    SetRunning(false);
    mundo_->setEnabled(result.touched ? controller_->CanUndo() : undoBeforeRun_);
    for (const QString& message : result.messages)
        prompt_.Message(message);
    emit runFinished();

    if (exitPending_)
        mend_Click();
    else if (closePending_)
        close();
}

void MainWindow::Command3_Click()
{
    RunStart(false);
}

void MainWindow::Command6_Click()
{
    RunStart(true);
}

void MainWindow::mundo_Click()
{
    if (running_ || !controller_ || !controller_->CanUndo())
        return;
    SetRunning(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!controller_->StartUndo())
        UndoFinished(); // nothing could move: said at once
}
