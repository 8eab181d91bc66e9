// Start, Preview and Undo of the main window, bound to the run engine. The run works on a
// snapshot of the file list and its selection taken at Start, so nothing the user does while
// it yields can change what it walks.
#include "ui/fmain.h"

#include "naming/RawName.h"
#include "run/RunEngine.h"
#include "run/Undo.h"
#include "shell/Prompt.h"
#include "ui/FileListModel.h"
#include "ui/RuleEditor.h"
#include "ui/preview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// A turn of the event loop costs more than a rename: take one at most this often.
constexpr qint64 kYieldMilliseconds = 40;
} // namespace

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

protected:
    fmain& w_;
    bool busy_ = false;
};

class WindowRunHost : public RunHost
{
public:
    WindowRunHost(fmain& window)
        : w_(window), status_(window), entries_(window.model_->Entries()),
          selected_(window.SelectedRows())
    {
        for (const char s : selected_)
            selectedCount_ += s ? 1 : 0;
    }

    bool undoEnabled = false;

    int EntryCount() const override { return int(entries_.size()); }
    QString EntryName(int index) const override { return entries_.at(index).name; }
    bool EntrySelected(int index) const override { return selected_[size_t(index)] != 0; }
    int SelectedCount() const override { return selectedCount_; }
    CapturedRules CaptureRules() override
    {
        return w_.capture_ ? w_.capture_() : w_.ruleEditor_->Capture();
    }
    void SetExpressionText(const QString& trimmed) override
    {
        w_.ruleEditor_->SetExpressionText(trimmed);
    }
    void SetFocusTo(const QString& objectName) override
    {
        w_.ruleEditor_->FocusControl(objectName);
    }
    void Yield() override
    {
        if (w_.lastYield_.isValid() && w_.lastYield_.elapsed() < kYieldMilliseconds)
            return;
        Flush();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        w_.lastYield_.start();
    }
    bool StopRequested() const override { return w_.bStopRequested_; }
    void ClearStopRequested() override { w_.bStopRequested_ = false; }
    void PreviewStart() override
    {
        if (!w_.preview_)
            w_.preview_ = new preview(&w_);
        w_.preview_->Start();
    }
    void PreviewLine(const QString& line) override
    {
        if (w_.preview_)
            w_.preview_->AddLine(line);
    }
    void PreviewDone() override
    {
        if (w_.preview_)
            w_.preview_->Done();
    }
    void ClearUndoRecord() override { w_.ClearUndoRecord(); }
    void AppendUndoPair(const QString& oldName, const QString& newName) override
    {
        w_.List2_ << oldName;
        w_.List3_ << newName;
    }
    void EnableUndo() override { undoEnabled = true; }
    void StoreStatistics(const RunStatistics& s) override
    {
        w_.settings_.LastUseDate = s.LastUseDate();
        w_.settings_.LastUseTime = s.LastUseTime();
        w_.settings_.NumberOFiles = s.NumberOFiles;
        w_.settings_.LastDirectory = s.LastDirectory;
    }
    // Panels are written when the window can show them: at a turn of the event loop.
    void SetPanel1(const QString& text) override { panel1_ = text; }
    void SetPanel2(const QString& text) override { panel2_ = text; }
    void SetBusy(bool busy) override { status_.SetBusy(busy); }
    void RefreshFileList() override { refresh_ = true; }
    Prompt& Messages() override
    {
        Flush();
        return w_.prompt_;
    }

    void Flush()
    {
        if (panel1_)
            w_.SetPanel(1, *std::exchange(panel1_, std::nullopt));
        if (panel2_)
            w_.SetPanel(2, *std::exchange(panel2_, std::nullopt));
        if (w_.preview_)
            w_.preview_->Flush();
    }
    // After the run, when the file list may change again.
    void Finish()
    {
        Flush();
        status_.SetBusy(false);
        if (refresh_)
            w_.RefreshFileList();
    }

private:
    fmain& w_;
    WindowStatusHost status_;
    const QList<DirEntry> entries_;
    const std::vector<char> selected_;
    int selectedCount_ = 0;
    std::optional<QString> panel1_;
    std::optional<QString> panel2_;
    bool refresh_ = false;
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
    const bool undoBefore = mundo_->isEnabled();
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

    bPreviewMode_ = previewMode;
    SetRunning(true);
    lastYield_.invalidate();
    {
        WindowRunHost host(*this);
        StartRun(request, host);
        SetRunning(false);
        host.Finish();
        mundo_->setEnabled(undoBefore || host.undoEnabled);
    }
    bPreviewMode_ = false;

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
