// Start, Preview and Undo of the main window, bound to the run engine. The run walks a
// snapshot of the file list's selection taken at Start on a thread of its own: the window
// keeps painting and answers Escape at once, even while a hook program runs for minutes.
#include "ui/fmain.h"

#include "base/CommandLine.h"
#include "base/RawName.h"
#include "naming/Expression.h"
#include "run/History.h"
#include "run/Hooks.h"
#include "run/RunSession.h"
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

// Creates the RunSession on first use and connects its signals once; later calls return the same
// object. Progress puts "k/n" into panel 2 and the per-file text into panel 1.
RunSession& fmain::Session()
{
    if (session_)
        return *session_;
    session_ = new RunSession(this);
    connect(session_, &RunSession::progress, this, [this](int k, int n, const QString& panel1) {
        SetPanel(2, QStringLiteral("%1/%2").arg(k).arg(n));
        // While a stop is pending, panel 1 keeps the stopping text instead of the per-file one.
        if (!bStopRequested_)
            SetPanel(1, panel1);
    });
    connect(session_, &RunSession::previewOutcomes, this,
            [this](const QList<FileOutcome>& outcomes) {
                // Outcomes that arrive while no preview window exists are dropped.
                if (!preview_)
                    return;
                preview_->AddOutcomes(outcomes);
                preview_->Flush();
            });
    // When a hook starts or ends during a pending stop, the stopping text is rebuilt to match.
    connect(session_, &RunSession::hookRunning, this, [this](const QString&, bool) {
        if (bStopRequested_)
            ShowStopping();
    });
    connect(session_, &RunSession::finished, this, &fmain::RunFinished);
    connect(session_, &RunSession::undoProgress, this, [this](int k, int n, const QString& panel1) {
        SetPanel(1, panel1);
        SetPanel(2, QStringLiteral("%1/%2").arg(k).arg(n));
    });
    // After an undo the files carry their old names again, so typed names are cleared and the list
    // is reloaded. The wait cursor pushed in mundo_Click is popped and Undo is disabled.
    connect(session_, &RunSession::undoFinished, this, [this]() {
        SetPanel(1, tr("(UNDO) Ok !"));
        model_->ClearEditedNames();
        RefreshFileList();
        QApplication::restoreOverrideCursor();
        SetRunning(false);
        mundo_->setEnabled(false);
        if (!session_->LastUndo().message.isEmpty())
            prompt_.Message(session_->LastUndo().message);
        emit runFinished();
        // A pending exit takes precedence over a pending close; either one is carried out only now
        // that the undo has ended.
        if (exitPending_)
            mend_Click();
        else if (closePending_)
            close();
    });
    return *session_;
}

QStringList fmain::UndoOldNames() const
{
    // Both lists are empty until a session exists.
    return session_ ? session_->Undoable().oldNames : QStringList();
}

QStringList fmain::UndoNewNames() const
{
    return session_ ? session_->Undoable().newNames : QStringList();
}

// Disables the buttons, the Drive1_, Dir1_ and Combo5_ controls, the favorites and presets menus
// and the in-place editing of names while running, and enables them again afterwards.
void fmain::SetRunning(bool running)
{
    running_ = running;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Command3_, Command6_, Command5_, Drive1_, Dir1_, Combo5_})
        w->setEnabled(!running);
    mfavorites_->setEnabled(!running);
    File1_->SetNamesEditable(!running);
    mpresets_->setEnabled(!running);
    // Undo is only switched off here; its state after a run is set by the caller.
    if (running)
        mundo_->setEnabled(false);
}

// Builds a RunRequest from the settings, the current directory and the raw names of the selected
// rows, together with any names typed by hand, then captures the rules and starts the session.
// When the start is refused it shows the messages and focuses the field; when it succeeds it marks
// the window running and sets the wait cursor. A call while running does nothing.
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
    request.settings.HistoryDirectory = HistoryDirectory();
    request.settings.HistoryLimit = settings_.HistoryLimit;
    // A Portable setting that does not parse falls back to default modes.
    request.portable = ParsePortableModes(settings_.Portable).value_or(PortableModes());
    request.times = fileTimes_;
    request.attributes = attributes_;
    request.bPreviewMode = previewMode;
    const QList<DirEntry>& entries = model_->Entries();
    const QHash<QByteArray, QString>& edited = model_->EditedNames();
    // Holds one flag per entry, indexed like Entries().
    const std::vector<char> selected = SelectedRows();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!selected[size_t(i)])
            continue;
        request.names << entries.at(i).raw;
        // The hash lookup is skipped when no name was typed.
        const auto typed =
            edited.isEmpty() ? edited.constEnd() : edited.constFind(entries.at(i).raw);
        if (typed != edited.constEnd())
            request.editedNames.insert(typed.key(), typed.value());
    }
    // Two typed names give the note "2 name(s) typed by hand".
    if (!request.editedNames.isEmpty())
        request.settings.HistoryNote =
            QStringLiteral("%1 name(s) typed by hand").arg(request.editedNames.size());

    RunSession& session = Session();
    bool started = false;
    if (request.names.isEmpty()) {
        started = session.Start(request); // refused with the message of an empty selection
    } else {
        // A Preview shows its window, emptied, before the rules and the expression are
        // checked: a refused expression leaves no list of an earlier preview behind.
        if (previewMode) {
            if (!preview_)
                preview_ = new PreviewDialog(this);
            preview_->Start();
        }
        // The rule editor is read only once something is selected.
        const CapturedRules captured = capture_ ? capture_() : ruleEditor_->Capture();
        // Refused rules end the start here; running state and cursor stay untouched, and an opened
        // preview stays empty.
        if (!captured.ok) {
            prompt_.Message(captured.message);
            if (!captured.focus.isEmpty())
                ruleEditor_->FocusControl(captured.focus);
            return;
        }
        request.rules = captured.rules;
        started = session.Start(request);
        // The expression box shows what was read, without its blanks, once the rules passed.
        const RunOutcome outcome = session.Result().outcome;
        // Only for the free-form prefix action, and only when the run started or the expression
        // itself was refused.
        if (request.rules.Prefix.nAction == PrefixFreeForm &&
            (started || outcome == RunOutcome::ExpressionRefused)) {
            const ParseResult parsed = ParseExpression(request.rules.sExpression);
            // When the parse is not ok and nothing is left after trimming, the box is left as it
            // is.
            if (!parsed.trimmed.isEmpty() || parsed.ok)
                ruleEditor_->SetExpressionText(parsed.trimmed);
        }
    }
    if (!started) {
        for (const QString& message : session.Result().messages)
            prompt_.Message(message);
        ruleEditor_->FocusField(session.Result().field);
        return;
    }

    bPreviewMode_ = previewMode;
    // Remembered so that a run which touches no file can give Undo back its earlier state.
    undoBeforeRun_ = mundo_->isEnabled();
    SetRunning(true);
    // Popped again in RunFinished.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void fmain::RequestRunStop()
{
    // The flag is set even with no run, and it alone keeps progress from overwriting panel 1; the
    // session is asked to stop only while it runs.
    bStopRequested_ = true;
    if (!session_ || !session_->IsRunning())
        return;
    session_->RequestStop();
    ShowStopping();
}

void fmain::ShowStopping()
{
    if (!session_ || !session_->IsRunning())
        return;
    // An empty hook means none is running, so the run stops before the next file.
    const QString hook = session_->RunningHook();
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
    const RunResult& result = session_->Result();
    // Copied because bPreviewMode_ is reset just below.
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
    // A preview leaves the files in place, so the list is not reloaded.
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
    // A run that touched no file restores Undo's state from before Start; one that did enables
    // Undo only if the session can undo it.
    mundo_->setEnabled(result.touched ? session_->CanUndo() : undoBeforeRun_);
    for (const QString& message : result.messages)
        prompt_.Message(message);
    emit runFinished();

    // An exit or close requested during the run is carried out only now, exit first.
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
    // Does nothing while running or when there is nothing to undo; the undoFinished handler
    // restores the cursor and the controls.
    if (running_ || !session_ || !session_->CanUndo())
        return;
    SetRunning(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    session_->StartUndo();
}
