// The main window's browser: the directory shown, its file list and the selection, files
// dropped on the list and the paths the program was started with, the "New name" column and
// the pane of details.
#include "ui/MainWindow.h"

#include "base/Paths.h"
#include "base/RawName.h"
#include "naming/Numbers.h"
#include "run/RunController.h"
#include "run/RunEngine.h"
#include "settings/StartPaths.h"
#include "shell/DirectoryReader.h"
#include "shell/Prompt.h"
#include "ui/ActionRegistry.h"
#include "ui/BrowserPane.h"
#include "ui/DetailsPane.h"
#include "ui/FileListModel.h"
#include "ui/NewNamePlanner.h"
#include "ui/PreviewDialog.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An absolute path without ".", ".." or doubled slashes; the root stays "/".
QByteArray CleanPath(const QByteArray& path)
{
    // Relative paths are resolved against what CurrentDirectory gives for an empty argument.
    // Cleaning first means currentDir_ only ever holds the cleaned, absolute form, so comparisons
    // such as the one in DropFiles match byte for byte.
    return CleanAbsolutePath(path, CurrentDirectory(QByteArray()));
}

// stat follows symbolic links, so a link to a directory counts as a directory, and a dangling link
// does not.
bool IsDirectory(const QByteArray& path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// At most a few paths in one line of the status bar, then how many more.
QString FewPaths(const QList<QByteArray>& paths)
{
    // With five paths the text is "a, b, c and 2 more"; with three or fewer, just the names joined
    // by commas.
    constexpr qsizetype kShown = 3;
    QStringList shown;
    for (qsizetype i = 0; i < paths.size() && i < kShown; ++i)
        shown << ShownName(NameFromBytes(paths.at(i)));
    QString text = shown.join(QStringLiteral(", "));
    if (paths.size() > kShown)
        text +=
            QCoreApplication::translate("MainWindow", " and %1 more").arg(paths.size() - kShown);
    return text;
}

} // namespace

// ---- The directory and its files ----

void MainWindow::VolumeChosen(const QByteArray& root, const QByteArray& lastDirectory)
{
    // Changing volume during a run is ignored, like every other change of directory.
    if (run_.on)
        return;
    // Both tries are quiet: the last directory used on that volume first, then its root. Only when
    // both fail does a single message appear.
    if (SetDirectory(lastDirectory, false) || SetDirectory(root, false))
        return;
    prompt_.Message(tr("Error - This drive is unavailable !"));
    // Refills the volume list from the directory still shown, so the list no longer names the
    // volume that failed.
    browser_->FillVolumes(currentDir_);
}

bool MainWindow::SetDirectory(const QByteArray& directory, bool report)
{
    // An empty path is refused before CleanPath, which would otherwise turn it into the working
    // directory.
    if (run_.on || directory.isEmpty())
        return false;
    const QByteArray dir = CleanPath(directory);
    QString problem;
    if (!IsDirectory(dir))
        problem = tr("it does not exist");
    else if (::access(dir.constData(), R_OK | X_OK) != 0)
        problem = QString::fromLocal8Bit(std::strerror(errno));
    if (!problem.isEmpty()) {
        if (report)
            prompt_.Message(tr("The directory %1 cannot be opened: %2.")
                                .arg(ShownName(NameFromBytes(dir)), problem));
        return false;
    }
    // currentDir_ must be set before LoadFileList, which reads from it. Edited names belong to the
    // old list's rows, so they are dropped first.
    currentDir_ = dir;
    model_->ClearEditedNames();
    browser_->ShowDirectory(dir, settings_.hidden);
    LoadFileList();
    // A freshly read list has nothing selected.
    status_->SetPanel(4, QStringLiteral("0"));
    // The undo record is dropped and Undo disabled whenever the directory changes, even when it is
    // set to the same directory again.
    ClearUndoRecord();
    undoAction_->setEnabled(false);
    return true;
}

void MainWindow::LoadFileList()
{
    DirectoryFilter filter;
    filter.pattern = browser_->FilterPattern();
    filter.hidden = settings_.hidden;
    filter.system = settings_.system;
    filter.readonly = settings_.readonly;
    TreeOptions tree;
    tree.recursive = settings_.Subfolders;
    // A stored depth of 0 means "All levels" and is passed as -1. Depth 2 is passed as 2.
    tree.depth = settings_.SubfolderDepth > 0 ? int(settings_.SubfolderDepth) : -1;
    tree.folders = settings_.Folders;
    model_->SetEntries(ReadTree(currentDir_, filter, tree), currentDir_);
    status_->SetPanel(3, QString::number(model_->Count()));
    // The new list has new rows, so the "New name" column is planned again.
    planner_->Request();
}

void MainWindow::BuildTreeMenu(QMenu* view)
{
    // Each new control carries its designer name as objectName, like the rest of the window.
    view->addSeparator()->setObjectName(QStringLiteral("msepTree"));
    subfoldersAction_ = actions_->Get("msubfolders");
    subfoldersAction_->setCheckable(true);
    view->addAction(subfoldersAction_);
    depthMenu_ = view->addMenu(tr("Subfolder &depth"));
    depthMenu_->setObjectName(QStringLiteral("mdepth"));
    // A QActionGroup is exclusive by default, so only one depth is ticked at a time.
    auto* depths = new QActionGroup(depthMenu_);
    for (const int depth : {0, 1, 2, 3, 4, 5}) {
        QAction* choice =
            depthMenu_->addAction(depth == 0 ? tr("&All levels") : tr("&%1").arg(depth));
        choice->setObjectName(QStringLiteral("mdepth%1").arg(depth));
        choice->setCheckable(true);
        // ShowTreeChoices reads the depth back from this data to tick the stored choice.
        choice->setData(depth);
        depths->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, depth]() {
            settings_.SubfolderDepth = depth;
            // Without "Include subfolders" the depth does not change the list, so the setting is
            // saved without rereading.
            if (settings_.Subfolders)
                LoadFileList();
        });
    }
    foldersAction_ = actions_->Get("mfolders");
    foldersAction_->setCheckable(true);
    view->addAction(foldersAction_);
    connect(subfoldersAction_, &QAction::triggered, this, [this](bool on) {
        settings_.Subfolders = on;
        // The depth menu is enabled only while subfolders are included, here and in
        // ShowTreeChoices.
        depthMenu_->setEnabled(on);
        LoadFileList();
    });
    connect(foldersAction_, &QAction::triggered, this, [this](bool on) {
        settings_.Folders = on;
        LoadFileList();
    });
}

void MainWindow::ShowTreeChoices()
{
    // Brings the ticks back in line with the settings, for example after Options has applied new
    // ones.
    subfoldersAction_->setChecked(settings_.Subfolders);
    foldersAction_->setChecked(settings_.Folders);
    depthMenu_->setEnabled(settings_.Subfolders);
    for (QAction* choice : depthMenu_->actions())
        choice->setChecked(choice->data().toInt() == settings_.SubfolderDepth);
}

void MainWindow::ApplyFileFilters()
{
    LoadFileList();
}

void MainWindow::RefreshFileList()
{
    // Skipped during a run, because SetDirectory would refuse anyway. The do-while goes up at
    // least once: with /mnt/a/b gone and /mnt/a gone, up ends at /mnt. It never climbs past "/".
    if (!run_.on && !IsDirectory(currentDir_)) {
        // Removed or unmounted meanwhile: show what is left of its path.
        const QByteArray gone = currentDir_;
        QByteArray up = gone;
        do
            up = DirectoryOf(up);
        while (up != "/" && !IsDirectory(up));
        prompt_.Message(
            tr("The directory %1 no longer exists.").arg(ShownName(NameFromBytes(gone))));
        // On success SetDirectory has already loaded the list and reset panel 4, so there is
        // nothing left to do.
        if (SetDirectory(up, false))
            return;
    }
    LoadFileList();
    status_->SetPanel(4, QStringLiteral("0"));
}

void MainWindow::RefreshAll()
{
    // The order matters: RefreshFileList may move currentDir_ up, so the directories are filled
    // from the directory that is finally shown.
    browser_->FillVolumes(currentDir_);
    RefreshFileList();
    browser_->FillDirectories(currentDir_, settings_.hidden);
}

// ---- The selection ----

void MainWindow::SetSelectedCountPanel()
{
    status_->SetPanel(4, QString::number(browser_->CountSelected()));
}

void MainWindow::SelectionChanged()
{
    // While a command sets the selection in bulk, the count is not taken row by row. The command
    // sets panel 4 itself, but the plan is still requested.
    if (!selecting_)
        SetSelectedCountPanel();
    planner_->Request();
}

void MainWindow::SelectAll()
{
    // QScopedValueRollback restores selecting_ on every return path. Holding the list's updates
    // keeps a select-all over many rows to one repaint.
    const QScopedValueRollback<bool> selecting(selecting_, true);
    browser_->HoldFileListUpdates(true);
    browser_->SelectAll();
    // With every row selected, the count is the model's size, so CountSelected is not needed.
    status_->SetPanel(4, QString::number(model_->Count()));
    browser_->HoldFileListUpdates(false);
}

void MainWindow::Unselect()
{
    const QScopedValueRollback<bool> selecting(selecting_, true);
    browser_->ClearSelection();
    status_->SetPanel(4, QStringLiteral("0"));
}

void MainWindow::InvertSelection()
{
    const QScopedValueRollback<bool> selecting(selecting_, true);
    browser_->HoldFileListUpdates(true);
    // One char flag per row of the file list; each is flipped and the whole vector applied at
    // once.
    std::vector<char> rows = browser_->SelectedRows();
    for (char& r : rows)
        r = !r;
    browser_->ApplySelection(rows);
    browser_->HoldFileListUpdates(false);
}

void MainWindow::SelectByStep()
{
    const std::optional<QString> answer =
        prompt_.Input(tr("Enter step for selection"), tr("Step"), QStringLiteral("2"));
    if (!answer || answer->isEmpty())
        return;
    // An empty answer or Cancel returns quietly; only a number below 1 or an unreadable one gets
    // the message.
    const NumberReading step = ReadNumberBox(*answer, tr("Step"));
    if (!step.ok || step.value < 1) {
        prompt_.Message(tr("The step must be a whole number from 1 to 32767."));
        return;
    }
    const QScopedValueRollback<bool> selecting(selecting_, true);
    browser_->HoldFileListUpdates(true);
    std::vector<char> rows = browser_->SelectedRows();
    // Rows are added to the selection, never removed. Step 2 over five rows ticks rows 0, 2 and 4,
    // on top of what was already selected.
    for (size_t i = 0; i < rows.size(); i += size_t(step.value))
        rows[i] = 1;
    browser_->ApplySelection(rows);
    browser_->HoldFileListUpdates(false);
}

void MainWindow::DropFiles(const QList<QByteArray>& paths)
{
    if (paths.isEmpty())
        return;
    droppedPaths_ = paths;
    // The directory comes from the first path alone. The other paths are matched only by their
    // file name within it.
    const QByteArray dir = CleanPath(DirectoryOf(CleanPath(paths.first())));
    // Dropping into the directory already shown keeps its selection and adds to it. Another
    // directory is opened first, which clears the selection.
    if (dir != currentDir_ && !SetDirectory(dir))
        return;
    // When the drop holds as many paths as the list has rows, everything is selected without a
    // lookup for each name.
    if (model_->Count() == paths.size()) {
        SelectAll();
        return;
    }
    std::vector<char> rows = browser_->SelectedRows();
    for (const QByteArray& path : paths) {
        const int row = model_->FindName(FileNameOf(CleanPath(path)));
        // Names the list does not hold, because they were filtered out or are not there, are
        // skipped.
        if (row >= 0)
            rows[size_t(row)] = 1;
    }
    {
        const QScopedValueRollback<bool> selecting(selecting_, true);
        browser_->ApplySelection(rows);
    }
    // Set after the rollback, since selecting_ kept SelectionChanged from updating the count.
    SetSelectedCountPanel();
}

bool MainWindow::OpenPaths(const QList<QByteArray>& paths)
{
    const StartPaths sorted = SortStartPaths(paths, ::CurrentDirectory(QByteArray("/")));
    if (!sorted.missing.isEmpty()) {
        QStringList missing;
        for (const QByteArray& path : sorted.missing)
            missing << NameFromBytes(path);
        // Once the window is up, so that the message stands over it.
        const QString text =
            ListMessage(tr("Velmora was started with paths that do not exist:"), missing);
        // Deferring with a zero timer lets the message appear once the event loop runs.
        QTimer::singleShot(0, this, [this, text]() { prompt_.Message(text); });
    }
    // Paths that do not exist are reported even when no directory can be shown.
    if (sorted.directory.isEmpty() || !SetDirectory(sorted.directory))
        return false;

    // Starts from all zeros, so these paths replace whatever selection SetDirectory left.
    std::vector<char> rows(size_t(model_->Count()), 0);
    QList<QByteArray> notListed;
    int first = -1;
    for (const QByteArray& name : sorted.names) {
        // Exactly this name: another letter case may be another file.
        const int row = model_->FindName(name);
        // FindName may match a name in another letter case, so only an exact match of the raw
        // bytes counts.
        if (row < 0 || model_->Entries().at(row).raw != name) {
            notListed << name; // left out by the file filters
            continue;
        }
        rows[size_t(row)] = 1;
        // The lowest row among the given names is scrolled to the top.
        if (first < 0 || row < first)
            first = row;
    }
    {
        const QScopedValueRollback<bool> selecting(selecting_, true);
        browser_->ApplySelection(rows);
    }
    SetSelectedCountPanel();
    if (first >= 0)
        browser_->ShowRowAtTop(first);

    QStringList notes;
    if (!sorted.elsewhere.isEmpty())
        notes << tr("Left out, not in this directory: %1").arg(FewPaths(sorted.elsewhere));
    if (!notListed.isEmpty())
        notes << tr("Not in the file list (see Options, Files to include): %1")
                     .arg(FewPaths(notListed));
    if (!notes.isEmpty())
        SetPanel(1, notes.join(QStringLiteral("; ")));
    return true;
}

// ---- The "New name" column ----

NewNamePlanner::Input MainWindow::PlanInput()
{
    NewNamePlanner::Input in;
    // During a run, no rules are captured and no names are planned; only keep is set.
    if (run_.on) {
        in.keep = true;
        return in;
    }
    const std::vector<char> selected = browser_->SelectedRows();
    const QList<DirEntry>& entries = model_->Entries();
    // Bounded by both sizes, so a selection vector longer than the model cannot index past the
    // entries.
    for (size_t i = 0; i < selected.size() && i < size_t(entries.size()); ++i) {
        if (selected[i]) {
            in.choices.names << entries.at(qsizetype(i)).raw;
            in.rows.push_back(int(i));
        }
    }
    // Nothing selected: ok stays false and the rules are never captured.
    if (in.rows.empty())
        return in;
    // A capture set by tests takes precedence over the rule editor.
    const CapturedRules captured = capture_ ? capture_() : ruleEditor_->Capture();
    if (!captured.ok) {
        in.refusal = captured.message;
        return in;
    }
    in.ok = true;
    // What names the files get, and nothing else: no journals, no hooks.
    QList<QByteArray> names = std::move(in.choices.names);
    in.choices = ChoicesFrom(settings_, currentDir_);
    // Default run settings except CopyRename, so planning writes no journals and runs no hooks but
    // still follows copy or rename.
    in.choices.settings = RunSettings{};
    in.choices.settings.CopyRename = settings_.CopyRename;
    in.choices.names = std::move(names);
    in.choices.rules = captured.rules;
    in.choices.editedNames = model_->EditedNames();
    // Companions and a tree's folders are planned out of the list's order: their outcomes
    // find their rows by name.
    if (in.choices.companions ||
        std::any_of(in.choices.names.cbegin(), in.choices.names.cend(),
                    [](const QByteArray& name) { return name.endsWith('/'); }))
        in.rowOf = [model = model_](const QByteArray& raw) { return model->FindName(raw); };
    return in;
}

void MainWindow::NewNamesPlanned(int generation, bool settled, const QString& refusal)
{
    // A stopped plan leaves its successor to finish the column.
    if (settled)
        model_->ClearOlderThan(generation);
    // Why the rules give no names, where the names would be, as soon as it is known: not
    // first at Start.
    if (settled && !refusal.isEmpty()) {
        // The refusal goes on the rows selected now, tagged with the plan's generation.
        const std::vector<char> selected = browser_->SelectedRows();
        std::vector<int> rows;
        for (size_t i = 0; i < selected.size(); ++i)
            if (selected[i])
                rows.push_back(int(i));
        model_->SetRefusal(generation, rows, refusal);
        // The column is narrow: the status bar has room for all of the reason.
        refusalShown_ = refusal.section(QLatin1Char('\n'), 0, 0);
        status_->SetPanel(1, refusalShown_);
    } else if (settled && !refusalShown_.isEmpty()) {
        // Panel 1 is cleared only while it still shows this refusal, so a later message is not
        // wiped.
        if (status_->Panel(1) == refusalShown_)
            status_->SetPanel(1, QString());
        refusalShown_.clear();
    }
    // Set on every call: an empty refusal leaves the list without a tip.
    browser_->SetFileListTip(refusal);
    if (settled) {
        // A folder on a file system of Windows: said once for the column, not on every row.
        const QString notice = VolumeNoticeText(planner_->LastVolume());
        model_->SetNewNameNote(notice);
        const QString panel = status_->Panel(1);
        if (!notice.isEmpty() && (panel.isEmpty() || panel == volumeShown_))
            status_->SetPanel(1, notice);
        else if (notice.isEmpty() && !volumeShown_.isEmpty() && panel == volumeShown_)
            status_->SetPanel(1, QString());
        // The notice is remembered only when panel 1 really shows it. If the panel held a refusal,
        // the notice is not shown, volumeShown_ becomes empty, and later calls never clear text
        // that is not theirs.
        volumeShown_ = notice.isEmpty() || status_->Panel(1) == notice ? notice : QString();
    }
    // The current row's note may have changed with the plan.
    ShowCurrentNote();
    emit newNamesPlanned();
}

void MainWindow::ShowCurrentNote()
{
    const int row = browser_->CurrentRow();
    QString note = row >= 0 && row < model_->Count() ? model_->NewNameNote(row) : QString();
    // A note "a\nb" is shown as "a; b" on one line.
    note.replace(QLatin1Char('\n'), QStringLiteral("; "));
    // An unchanged note leaves panel 1 alone, so other messages there stay.
    if (note == noteShown_)
        return;
    if (!note.isEmpty())
        status_->SetPanel(1, note);
    else if (status_->Panel(1) == noteShown_)
        status_->SetPanel(1, QString());
    noteShown_ = note;
}

// ---- The pane of details ----

void MainWindow::ShowDetails(bool shown)
{
    // Stored right away, so the choice is saved with the settings.
    settings_.DetailsPane = shown;
    details_->setVisible(shown);
    // The pane takes its width from the rule editor's room beyond the form's size, not from
    // the file list.
    columns_->setStretchFactor(rules_, shown ? 0 : kRulesStretch);
    if (shown)
        PlaceDetails();
    if (detailsAction_->isChecked() != shown)
        detailsAction_->setChecked(shown);
    // Forces a reread even when the current file has not changed.
    UpdateDetails(true);
}

void MainWindow::PlaceDetails()
{
    if (details_->isHidden())
        return;
    // The height the rule column has beyond what it needs without the pane.
    constexpr int kLeastHeight = 260;
    // Measures the rule column without the pane: when the pane is already under it, its slot's
    // minimum height is taken off.
    int needed = rules_->minimumSize().height();
    if (detailsUnderRules_)
        needed -= detailsSlot_->minimumSize().height();
    // With a host 700 high and 400 needed, 300 is spare, which is at least 260, so the pane goes
    // under the rules.
    const bool under = host_->height() - needed >= kLeastHeight;
    if (under == detailsUnderRules_)
        return;
    detailsUnderRules_ = under;
    if (under) {
        // The pane is taken out of the browser before it is reparented into host_ and added to the
        // slot.
        browser_->TakeFromBesideFileList(details_);
        details_->setParent(host_);
        detailsSlot_->addWidget(details_);
    } else {
        detailsSlot_->removeWidget(details_);
        browser_->AddBesideFileList(details_);
    }
    // Under the rules the slot takes the column's spare height; beside the list it takes none.
    rules_->setStretchFactor(detailsSlot_, under ? 1 : 0);
    detailsSlot_->setContentsMargins(0, under ? 6 : 0, 0, under ? 6 : 0);
    // Reparenting a widget hides it in Qt, so the pane is shown again.
    details_->show();
}

void MainWindow::UpdateDetails(bool reread)
{
    // A hidden pane lets go of its file once, and then stays empty until it is shown.
    if (details_->isHidden()) {
        if (!details_->CurrentPath().isEmpty())
            details_->ShowFile(QByteArray(), QString());
        return;
    }
    const int row = browser_->CurrentRow();
    const QByteArray path =
        row >= 0 && row < model_->Count() ? JoinPath(currentDir_, model_->Raw(row)) : QByteArray();
    // Moving within the same file does nothing unless a reread is asked for.
    if (!reread && path == details_->CurrentPath())
        return;
    // The pane gets the name as the list's Name column displays it, not the raw bytes.
    const QString shown =
        path.isEmpty()
            ? QString()
            : model_->data(model_->index(row, FileListModel::NameColumn), Qt::DisplayRole)
                  .toString();
    details_->ShowFile(path, shown);
}
