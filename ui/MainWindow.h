#pragma once
// The main window: the file browser on the left, the rule editor on the right, the status bar
// and the menus. Controls carry their designer names as objectName.
#include "dates/Attributes.h"
#include "dates/FileTimes.h"
#include "naming/RenameRules.h"
#include "settings/AppSettings.h"
#include "ui/FormRows.h"
#include "ui/NewNamePlanner.h"
#include "ui/RuleEditor.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class ActionRegistry;
class BrowserPane;
class ContextMenu;
class DetailsPane;
class HistoryDialog;
struct HistoryEntry;
class FileDialogs;
class Launcher;
class Prompt;
class RuleEditor;
class FileListModel;
class PreviewDialog;
class RunController;
class QAction;
class QComboBox;
class QLabel;
class FileListView;
class QBoxLayout;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class ScreenPicture;
class StatusBar;
class WindowRunHost;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    struct Options
    {
        // The settings file; empty: SettingsFilePath().
        QString settingsPath;
        // The program registered in the file manager on the first run; empty: this program.
        QString programPath;
        // The directory shown at start-up; empty: the working directory.
        QByteArray startDirectory;
        // `velmora [PATH]...`: when one of them exists, it chooses the directory and the
        // selection in place of startDirectory (see OpenPaths).
        QList<QByteArray> paths;
    };

    // Form_Load: builds the window, loads the settings (the first run included) and shows the
    // working directory. `prompt` answers every message and input box and must outlive it.
    explicit MainWindow(Prompt& prompt, QWidget* parent = nullptr);
    MainWindow(Prompt& prompt, const Options& options, QWidget* parent = nullptr);
    ~MainWindow() override;

    AppSettings& Settings() { return settings_; }
    FileTimeChoice& FileTimes() { return fileTimes_; }
    AttributeChoice& Attributes() { return attributes_; }
    QByteArray CurrentDirectory() const { return currentDir_; }
    bool Running() const { return running_; }
    bool StopRequested() const { return bStopRequested_; }
    bool Selecting() const { return bSelecting_; }
    QStringList UndoOldNames() const;
    QStringList UndoNewNames() const;

    // Shows `directory` (Dir1_Change); false with a message (when `report`) when it cannot be
    // opened. Refused while a run is on.
    bool SetDirectory(const QByteArray& directory, bool report = true);
    // F5: volumes, directories and files again from disk.
    void RefreshAll();
    // The file list again from disk, selection cleared (panels 3 and 4 follow).
    void RefreshFileList();
    // The labels etat1..3 from the journal paths; the favourites menu from the slots.
    void UpdateJournalLabels();
    void UpdateFavouriteMenus();
    void ApplyFileFilters();
    void SetPanel(int panel, const QString& text);
    QString Panel(int panel) const;
    // Where other parts join the window: above the rule editor (presets), and beside the file
    // list (details).
    QBoxLayout* PresetsSlot() const { return presetsSlot_; }
    QBoxLayout* FileListRow() const { return fileRow_; }

    // Until the rule editor captures real rules, tests hand the run its rules here.
    void SetRuleCapture(std::function<CapturedRules()> capture) { capture_ = std::move(capture); }
    // The "New name" column's planner (tests wait for it).
    NewNamePlanner& Planner() const { return *planner_; }

    // Handlers, public so that menus of other windows can reach them.
    void Command1_Click(); // Select All
    void Command2_Click(); // Unselect
    void Command3_Click(); // Start
    void Command4_Click(); // Invert
    void Command5_Click(); // Rename manually
    void Command6_Click(); // Preview
    void Command9_Click(); // Step
    void mundo_Click();
    void madddirectory_Click();
    void menufav_Click(int index);
    void moptions_Click();
    void morganyze_Click();
    void minfos_Click();
    void mdatetime_Click();
    void mattrib_Click();
    void mindex_Click();
    void mapropos_Click();
    // The history of runs and the presets (MainWindowHistory.cpp).
    void mhistory_Click();
    void SavePresetClick();
    void LoadPresetClick(const QString& name);
    void DeletePresetClick(const QString& name);
    // Undoes an entry of the history as a run of its own; false when none was started.
    bool UndoHistoryEntry(const HistoryEntry& entry);
    // Shows a favourite's directory; false, with a message, when its volume is not mounted or
    // the directory is gone.
    bool GoToFavourite(const QString& path);

    // What the shell commands start and the file dialog the Options use; tests put recorders
    // here. By default: the programs themselves and QFileDialog.
    void SetShellServices(Launcher& launcher, FileDialogs& fileDialogs);
    Launcher& ShellLauncher() const;
    FileDialogs& FileDialogSeam();
    void mend_Click();
    // Paths handed to the program (relative ones from the working directory): files of one
    // directory open it with exactly those files selected, the first in view; a directory
    // opens itself. Paths elsewhere are named in status panel 1, paths that do not exist in a
    // message. False when no path named a directory that could be shown.
    bool OpenPaths(const QList<QByteArray>& paths);
    // Files dropped from a file manager: full paths as bytes.
    void DropFiles(const QList<QByteArray>& paths);
    // Escape: the run stops before its next file.
    void RequestRunStop();

signals:
    // A Start or Preview has ended, however it ended.
    void runFinished();
    // The "New name" column holds the plan of the rules as they were at its start.
    void newNamesPlanned();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void LayOut();
    void BuildMenus();
    void BuildStatusBar();
    void FormLoad(const Options& options);
    void FirstRun(const QString& programPath);
    void PlaceWindow();
    void Form_KeyUp(int key);
    void Drive1_Change(int index);
    void Dir1_Activated(QTreeWidgetItem* item);
    void Combo5_Change(const QString& text);
    void File1_Click();
    NewNamePlanner::Input PlanInput();
    void FillVolumes();
    void FillDirectoryTree();
    void LoadFileList();
    void SaveNow();
    void CenterWindow();
    void PlaceAtPicture(double xTwips, double yTwips);
    void SetRunning(bool running);
    void RunStart(bool previewMode);
    void BuildHistoryMenus(QMenu* mfile);
    void FillPresetsMenu();
    void RunFinished();
    void ShowStopping();
    void ClearUndoRecord();
    // The pane of details beside the file list: shown or hidden, and its file.
    void ShowDetails(bool shown);
    void UpdateDetails(bool reread);

    // The selection as one flag a row, and back (clear first: replacing a fragmented
    // selection in one step is quadratic).
    std::vector<char> SelectedRows() const;
    void ApplySelection(const std::vector<char>& rows);
    int CountSelected() const;
    void SetSelectedCountPanel();

    Prompt& prompt_;
    QString settingsPath_;
    AppSettings settings_;
    FileTimeChoice fileTimes_;
    AttributeChoice attributes_;
    bool bStopRequested_ = false;
    bool bPreviewMode_ = false;
    bool bSelecting_ = false;
    bool running_ = false;
    bool closePending_ = false;
    bool exitPending_ = false;
    bool exiting_ = false;
    bool saveFailureShown_ = false;
    QByteArray currentDir_;
    QHash<QByteArray, QByteArray> lastDirOnVolume_;
    QList<QByteArray> List1_; // paths of the last drop
    std::function<CapturedRules()> capture_;
    // Runs, previews, undo and manual renaming; it keeps the undo record. A child, made at the
    // first use.
    RunController* controller_ = nullptr;
    RunController& Controller();
    void UndoFinished();
    bool undoBeforeRun_ = false;

    QWidget* host_ = nullptr;
    RuleEditor* ruleEditor_ = nullptr;
    BrowserPane* browser_ = nullptr;
    QComboBox* Drive1_ = nullptr;
    QTreeWidget* Dir1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QComboBox* Combo5_ = nullptr;
    FileListView* File1_ = nullptr;
    QBoxLayout* presetsSlot_ = nullptr;
    QBoxLayout* fileRow_ = nullptr;
    DetailsPane* details_ = nullptr;
    QAction* mdetails_ = nullptr;
    FileListModel* model_ = nullptr;
    NewNamePlanner* planner_ = nullptr;
    QString refusalShown_; // why the rules give no names, as status panel 1 shows it
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QPushButton* Command4_ = nullptr;
    QPushButton* Command5_ = nullptr;
    QPushButton* Command6_ = nullptr;
    QPushButton* Command9_ = nullptr;
    QLabel* etat1_ = nullptr;
    QLabel* etat2_ = nullptr;
    QLabel* etat3_ = nullptr;
    ScreenPicture* picScreen_ = nullptr;
    StatusBar* status_ = nullptr;
    QAction* mundo_ = nullptr;
    QMenu* mfavorites_ = nullptr;
    ActionRegistry* actions_ = nullptr;
    ContextMenu* mcontextuel_ = nullptr;
    Launcher* launcher_ = nullptr;
    FileDialogs* fileDialogs_ = nullptr;
    std::unique_ptr<FileDialogs> ownFileDialogs_;
    QPointer<PreviewDialog> preview_;
    QMenu* mpresets_ = nullptr;
    QPointer<HistoryDialog> history_;
    QString lastPreset_; // the name Save offers
};
