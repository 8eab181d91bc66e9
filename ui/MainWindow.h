#pragma once
// The main window: the file browser on the left, the rule editor on the right, the status bar
// and the menus. It puts together parts that keep their controls to themselves (BrowserPane,
// RuleEditor, DetailsPane, StatusBar) and hands runs to the RunController. Controls carry
// their designer names as objectName.
//
// Its code is split by what it does: MainWindow.cpp builds and lays out the window, loads and
// saves the settings and closes it; MainWindowFiles.cpp shows directories and files and keeps
// the selection; MainWindowRun.cpp starts, stops and ends runs, undo and manual renaming;
// MainWindowDialogs.cpp opens the other windows and the favourites; MainWindowHistory.cpp the
// history of runs and the presets.
#include "dates/Attributes.h"
#include "dates/FileTimes.h"
#include "naming/RenameRules.h"
#include "settings/AppSettings.h"
#include "ui/NewNamePlanner.h"
#include "ui/RuleEditor.h"
#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class ActionRegistry;
class BrowserPane;
class DetailsPane;
class HistoryDialog;
struct HistoryEntry;
struct UndoPlan;
class FileDialogs;
class FileListModel;
class Launcher;
class Prompt;
class PreviewDialog;
class RunController;
class QAction;
class QBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class ScreenPicture;
class StatusBar;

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

    // Builds the window, loads the settings (the first run included) and shows the working
    // directory. `prompt` answers every message and input box and must outlive it.
    explicit MainWindow(Prompt& prompt, QWidget* parent = nullptr);
    MainWindow(Prompt& prompt, const Options& options, QWidget* parent = nullptr);
    ~MainWindow() override;

    AppSettings& Settings() { return settings_; }
    FileTimeChoice& FileTimes() { return fileTimes_; }
    AttributeChoice& Attributes() { return attributes_; }
    QByteArray CurrentDirectory() const { return currentDir_; }
    bool Running() const { return run_.on; }
    bool StopRequested() const { return run_.stopRequested; }
    bool Selecting() const { return selecting_; }
    QStringList UndoOldNames() const;
    QStringList UndoNewNames() const;

    // Shows `directory`; false with a message (when `report`) when it cannot be opened.
    // Refused while a run is on.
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
    // Where other parts join the window: above the rule editor (presets).
    QBoxLayout* PresetsSlot() const { return presetsSlot_; }

    // Until the rule editor captures real rules, tests hand the run its rules here.
    void SetRuleCapture(std::function<CapturedRules()> capture) { capture_ = std::move(capture); }
    // The "New name" column's planner (tests wait for it).
    NewNamePlanner& Planner() const { return *planner_; }

    // Commands, public so that menus of other windows can reach them.
    void SelectAll();
    void Unselect();
    void InvertSelection();
    // Adds every n-th file to the selection, n asked for.
    void SelectByStep();
    void Start();
    void Preview();
    void RenameManually();
    void UndoLastRun();
    void AddDirectoryToFavourites();
    void OpenFavouriteSlot(int slot);
    void ShowOptions();
    void OrganiseFavourites();
    void ShowInformation();
    void ChooseFileTimes();
    void ChooseAttributes();
    void ShowHelp();
    void ShowAbout();
    // The history of runs and the presets (MainWindowHistory.cpp).
    void ShowHistory();
    void SaveRulesAsPreset();
    void ApplyPreset(const QString& name);
    void RemovePreset(const QString& name);
    // Undoes an entry of the history as a run of its own; false when none was started.
    bool UndoHistoryEntry(const HistoryEntry& entry, const QList<HistoryEntry>& entries);
    // Shows a favourite's directory; false, with a message, when its volume is not mounted or
    // the directory is gone.
    bool GoToFavourite(const QString& path);

    // What the shell commands start and the file dialog the Options use; tests put recorders
    // here. By default: the programs themselves and QFileDialog.
    void SetShellServices(Launcher& launcher, FileDialogs& fileDialogs);
    Launcher& ShellLauncher() const;
    FileDialogs& FileDialogSeam();
    // The script box's "Load...": a file chosen, read and put into the box.
    void LoadScript();
    // Saves the settings and leaves the program; during a run, once the run has stopped.
    void Quit();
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
    void resizeEvent(QResizeEvent* event) override;
    // While a run is on: Escape in this window or the preview stops it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building and start-up (MainWindow.cpp).
    void BuildControls();
    void BuildButtons();
    void LayOut();
    void BuildMenus();
    void Load(const Options& options);
    void FirstRun(const QString& programPath);
    void PlaceWindow();
    void CenterWindow();
    void PlaceAtPicture(double xTwips, double yTwips);
    void SaveNow();

    // The browser (MainWindowFiles.cpp).
    void VolumeChosen(const QByteArray& root, const QByteArray& lastDirectory);
    void LoadFileList();
    // "Include subfolders", its depth and "Folders" in the View menu, and their ticks.
    void BuildTreeMenu(QMenu* view);
    void ShowTreeChoices();
    void SelectionChanged();
    void NewNamesPlanned(int generation, bool settled, const QString& refusal);
    NewNamePlanner::Input PlanInput();
    void SetSelectedCountPanel();
    // Status panel 1 tells what the current file's new name carries (taken, kept and why).
    void ShowCurrentNote();
    // The pane of details beside the file list: shown or hidden, and its file.
    void ShowDetails(bool shown);
    // The pane goes where the window has room for it: under the rule editor when its column
    // has the height to spare, else beside the file list.
    void PlaceDetails();
    void UpdateDetails(bool reread);

    // Runs (MainWindowRun.cpp).
    RunController& Controller();
    void StartRun(bool preview);
    bool StartHistoryUndo(const HistoryEntry& entry, const UndoPlan& plan);
    void SetRunning(bool running);
    void RunFinished();
    void UndoFinished();
    void AfterRun();
    void ShowStopping();
    void ClearUndoRecord();
    // During a run: stops it and closes (or quits) once it has ended. False when no run is on.
    bool StopRunThenClose(bool quit);

    // The history and the presets (MainWindowHistory.cpp).
    void BuildHistoryMenus(QMenu* filesMenu);
    void FillPresetsMenu();

    Prompt& prompt_;
    QString settingsPath_;
    AppSettings settings_;
    FileTimeChoice fileTimes_;
    AttributeChoice attributes_;
    bool exiting_ = false;
    bool saveFailureShown_ = false;
    std::function<CapturedRules()> capture_;

    // The browser: the directory shown, its files and what of them is selected.
    QByteArray currentDir_;
    QList<QByteArray> droppedPaths_; // the last drop
    bool selecting_ = false;         // a command is changing the selection
    BrowserPane* browser_ = nullptr;
    FileListModel* model_ = nullptr;
    NewNamePlanner* planner_ = nullptr;
    QString refusalShown_; // why the rules give no names, as status panel 1 shows it
    QString volumeShown_;  // what holds the folder, as status panel 1 shows it
    DetailsPane* details_ = nullptr;
    QAction* detailsAction_ = nullptr;
    QAction* takenAction_ = nullptr;      // mtaken: the file list's "Date taken" column
    QString noteShown_;                   // the current file's note, as status panel 1 shows it
    QAction* subfoldersAction_ = nullptr; // msubfolders
    QAction* foldersAction_ = nullptr;    // mfolders
    QMenu* depthMenu_ = nullptr;          // mdepth

    // Runs, previews, undo and manual renaming go through the controller, which keeps the
    // undo record; a child, made at the first use. Only MainWindowRun.cpp changes run_.
    RunController* controller_ = nullptr;
    struct RunFlags
    {
        bool on = false;            // a run or an undo walks the files
        bool stopRequested = false; // Escape, or the window closing
        bool preview = false;       // the run is a preview
        bool undoBefore = false;    // "Undo last rename" was enabled when the run started
        bool closeAfter = false;    // the window closes once the run has ended
        bool quitAfter = false;     // the program ends once the run has ended
    } run_;
    QPointer<PreviewDialog> preview_;

    // Controls of the window itself.
    QWidget* host_ = nullptr;
    RuleEditor* ruleEditor_ = nullptr;
    QBoxLayout* presetsSlot_ = nullptr;
    // The browser's column and the rules', and how they share the width beyond the form's.
    QBoxLayout* columns_ = nullptr;
    static constexpr int kBrowserStretch = 1;
    static constexpr int kRulesStretch = 1;
    QBoxLayout* rules_ = nullptr;
    QBoxLayout* detailsSlot_ = nullptr; // under the rule editor
    bool detailsUnderRules_ = false;
    QPushButton* selectAllButton_ = nullptr; // Command1
    QPushButton* unselectButton_ = nullptr;  // Command2
    QPushButton* startButton_ = nullptr;     // Command3
    QPushButton* invertButton_ = nullptr;    // Command4
    QPushButton* renameButton_ = nullptr;    // Command5
    QPushButton* previewButton_ = nullptr;   // Command6
    QPushButton* stepButton_ = nullptr;      // Command9
    QLabel* undoFileLabel_ = nullptr;        // etat1
    QLabel* logFileLabel_ = nullptr;         // etat2
    QLabel* scriptFileLabel_ = nullptr;      // etat3
    ScreenPicture* placePicture_ = nullptr;  // picScreen
    StatusBar* status_ = nullptr;
    ActionRegistry* actions_ = nullptr;
    QAction* undoAction_ = nullptr;   // mundo
    QMenu* favouritesMenu_ = nullptr; // mfavorites
    QMenu* presetsMenu_ = nullptr;    // mpresets
    QPointer<HistoryDialog> history_;
    QString lastPreset_; // the name Save offers

    // Shell services: the launcher and file dialogs tests replace.
    Launcher* launcher_ = nullptr;
    FileDialogs* fileDialogs_ = nullptr;
    std::unique_ptr<FileDialogs> ownFileDialogs_;
};
