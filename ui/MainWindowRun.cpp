// Start, Preview, Undo and manual renaming in the main window, through the run controller.
// The run walks a snapshot of the file list's selection taken at Start on a thread of its
// own: the window keeps painting and answers Escape at once, even while a hook program runs
// for minutes. Only this file changes the window's run flags.
#include "ui/MainWindow.h"

#include "base/CommandLine.h"
#include "base/RawName.h"
#include "run/History.h"
#include "run/RunController.h"
#include "shell/Prompt.h"
#include "ui/BrowserPane.h"
#include "ui/FileListModel.h"
#include "ui/PreviewDialog.h"
#include "ui/RuleEditor.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

// The controller is made on first use, and its signals are connected once, here.
RunController& MainWindow::Controller()
{
    if (controller_)
        return *controller_;
    controller_ = new RunController(this);
    connect(controller_, &RunController::progress, this, [this](const RunProgress& p) {
        // Panel 2 counts files, e.g. "3/10" for the third of ten.
        SetPanel(2, QStringLiteral("%1/%2").arg(p.k).arg(p.n));
        // Once a stop is asked for, panel 1 keeps the stopping message instead of each file's
        // line.
        if (run_.stopRequested)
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
                // Outcomes that arrive with no preview dialog are dropped.
                if (!preview_)
                    return;
                preview_->AddOutcomes(outcomes);
                preview_->Flush();
            });
    connect(controller_, &RunController::hookRunning, this, [this](const QString&, bool) {
        // When a hook starts or ends during a stop, the panel says which program the run waits
        // for.
        if (run_.stopRequested)
            ShowStopping();
    });
    connect(controller_, &RunController::finished, this, &MainWindow::RunFinished);
    connect(controller_, &RunController::undoFinished, this, &MainWindow::UndoFinished);
    return *controller_;
}

QStringList MainWindow::UndoOldNames() const
{
    // Before any run there is no record, so both lists are empty.
    return controller_ ? controller_->Undoable().oldNames : QStringList();
}

QStringList MainWindow::UndoNewNames() const
{
    return controller_ ? controller_->Undoable().newNames : QStringList();
}

void MainWindow::ClearUndoRecord()
{
    if (controller_)
        controller_->ForgetUndo();
}

void MainWindow::SetRunning(bool running)
{
    run_.on = running;
    // Escape stops a run from any control of the window or the preview, whatever the control
    // does with the key itself (a line edit keeps its key releases): only an application's
    // filter sees them all, and it is there only while a run is on.
    if (running)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{startButton_, previewButton_, renameButton_})
        w->setEnabled(!running);
    browser_->SetBusy(running);
    favouritesMenu_->setEnabled(!running);
    presetsMenu_->setEnabled(!running);
    // Undo is only disabled here; RunFinished and UndoFinished decide whether it comes back.
    if (running)
        undoAction_->setEnabled(false);
}

void MainWindow::Start()
{
    StartRun(false);
}

void MainWindow::Preview()
{
    StartRun(true);
}

void MainWindow::StartRun(bool preview)
{
    if (run_.on)
        return;
    // RequestRunStop sets the flag even when nothing runs, so an earlier Escape must not stop this
    // run.
    run_.stopRequested = false;

    RunChoices choices = ChoicesFrom(settings_, currentDir_);
    choices.times = fileTimes_;
    choices.attributes = attributes_;
    choices.preview = preview;
    const QList<DirEntry>& entries = model_->Entries();
    const std::vector<char> selected = browser_->SelectedRows();
    // Stops at the shorter of the list and the selection; names are taken in list order, as raw
    // names.
    for (qsizetype i = 0; i < entries.size() && size_t(i) < selected.size(); ++i) {
        if (selected[size_t(i)])
            choices.names << entries.at(i).raw;
    }
    choices.editedNames = model_->EditedNames();
    // The rules are read by the controller through this callback, not captured here.
    choices.readRules = [this]() { return capture_ ? capture_() : ruleEditor_->Capture(); };

    // A Preview shows its window, emptied, before the rules and the expression are checked:
    // a refused expression leaves no list of an earlier preview behind.
    if (preview && !choices.names.isEmpty()) {
        if (!preview_)
            preview_ = new PreviewDialog(this);
        preview_->Start();
    }
    RunController& controller = Controller();
    const bool started = controller.Start(choices);
    // The expression read is written back to the editor even when the start is refused.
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

    run_.preview = preview;
    // Remembered so a run that moves no file gives the Undo entry its earlier state back.
    run_.undoBefore = undoAction_->isEnabled();
    SetRunning(true);
    // Restored in RunFinished or UndoFinished.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

bool MainWindow::StartHistoryUndo(const HistoryEntry& entry, const UndoPlan& plan)
{
    RunController& controller = Controller();
    run_.stopRequested = false;
    if (!controller.StartHistoryUndo(entry, plan, ChoicesFrom(settings_, currentDir_).settings,
                                     currentDir_)) {
        for (const QString& message : controller.Result().messages)
            prompt_.Message(message);
        return false;
    }
    run_.preview = false;
    run_.undoBefore = undoAction_->isEnabled();
    SetRunning(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return true;
}

void MainWindow::UndoLastRun()
{
    // Nothing to undo before the first run or after ForgetUndo.
    if (run_.on || !controller_ || !controller_->CanUndo())
        return;
    SetRunning(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!controller_->StartUndo())
        UndoFinished(); // nothing could move: said at once
}

void MainWindow::RequestRunStop()
{
    // Set before the check, so panel 1 stops showing per-file lines at once.
    run_.stopRequested = true;
    if (!controller_ || !controller_->IsRunning())
        return;
    controller_->RequestStop();
    ShowStopping();
}

bool MainWindow::StopRunThenClose(bool quit)
{
    // False when no run is on: the caller may close at once; otherwise AfterRun closes or quits
    // once the run has ended.
    if (!run_.on)
        return false;
    if (quit)
        run_.quitAfter = true;
    else
        run_.closeAfter = true;
    RequestRunStop();
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease && run_.on) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Only a first release of Escape counts, and only in this window or the preview; keys in
        // other windows go by.
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat() && widget &&
            (widget->window() == this || (preview_ && widget->window() == preview_)))
            RequestRunStop();
    }
    // The event is never swallowed: the control still gets its key.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ShowStopping()
{
    // A run that has already ended gets no stopping message.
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
    // Read before run_.preview is reset below.
    const bool preview = run_.preview;
    const bool completed = result.outcome == RunOutcome::Completed;

    QApplication::restoreOverrideCursor();
    run_.stopRequested = false;
    run_.preview = false;
    if (completed)
        SetPanel(1, tr("Ok"));
    else if (result.outcome == RunOutcome::Stopped)
        SetPanel(1, tr("Stopped"));
    // The files typed names were for have moved.
    if (result.touched)
        model_->ClearEditedNames();
    // A preview moves no file, so the list is kept as it is.
    if (!preview)
        RefreshFileList();
    if (result.statistics)
        StoreStatistics(*result.statistics, settings_);
    if (preview && preview_)
        preview_->SetVolume(result.volume);
    if (preview && completed && preview_)
        preview_->Done();
    SetRunning(false);
    // A run that moved files offers its own undo; one that moved none gives back the state saved
    // at start.
    undoAction_->setEnabled(result.touched ? controller_->CanUndo() : run_.undoBefore);
    for (const QString& message : result.messages)
        prompt_.Message(message);
    AfterRun();
}

void MainWindow::UndoFinished()
{
    SetPanel(1, tr("(UNDO) Ok !"));
    // The undo moved files, so names typed for the old ones no longer apply.
    model_->ClearEditedNames();
    RefreshFileList();
    QApplication::restoreOverrideCursor();
    run_.stopRequested = false;
    SetRunning(false);
    // After an undo there is nothing left to undo.
    undoAction_->setEnabled(false);
    if (!controller_->LastUndo().message.isEmpty())
        prompt_.Message(controller_->LastUndo().message);
    AfterRun();
}

// What waited for the run to end: the history window, closing, leaving.
void MainWindow::AfterRun()
{
    // The history dialog, if open, reloads on this signal.
    emit runFinished();
    if (run_.quitAfter)
        Quit();
    else if (run_.closeAfter)
        close();
}

void MainWindow::RenameManually()
{
    if (run_.on)
        return;
    // n counts the selected files, for the "File k/n" captions.
    const int n = browser_->CountSelected();
    if (n == 0) {
        prompt_.Message(tr("You must select files before renaming them !"));
        return;
    }
    RunController& controller = Controller();
    const std::vector<char> rows = browser_->SelectedRows();
    const QList<DirEntry> entries = model_->Entries();
    int k = 0;
    // k numbers only selected rows, e.g. the second selected of five reads "File 2/5".
    for (size_t i = 0; i < rows.size() && i < size_t(entries.size()); ++i) {
        if (!rows[i])
            continue;
        ++k;
        const QString name = entries.at(qsizetype(i)).name;
        const Prompt::WalkAnswer reply = prompt_.InputInWalk(tr("Rename ") + ShownName(name),
                                                             tr("File %1/%2").arg(k).arg(n), name);
        // Stop ends the walk: later files are not asked.
        if (reply.kind == Prompt::WalkAnswer::Stop)
            break;
        // Cancel, or a blank answer, skips this file.
        const std::optional<QString> answer = reply.text;
        // Keeping the same name is skipped like a cancel.
        if (reply.kind == Prompt::WalkAnswer::Cancel || answer->trimmed().isEmpty() ||
            *answer == name)
            continue;
        controller.RenameManually(currentDir_, name, *answer, prompt_);
    }
    // The list is reloaded once, after the walk, even when nothing was renamed.
    RefreshFileList();
    status_->SetPanel(1, tr("Ok"));
    // EndManualRenaming is given the selected count, even when the walk stopped early.
    controller.EndManualRenaming(currentDir_, n);
    StoreStatistics(*controller.Statistics(), settings_);
}
