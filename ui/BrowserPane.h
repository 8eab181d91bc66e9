#pragma once
// The left-hand side of the main window: the volumes, the directories of the one shown, the
// file filter and the file list, with room beside the list for a pane of details. The pane
// makes, fills and places these controls and says what the user chose; the window decides
// what is shown. No control of the pane is handed out.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QWidget>
#include <vector>

class ActionRegistry;
class FileListModel;
class FileListView;
struct FileListAccess;
class QBoxLayout;
class QComboBox;
class QLabel;
class QTreeWidget;

class BrowserPane : public QWidget
{
    Q_OBJECT
public:
    explicit BrowserPane(QWidget* parent);

    // The file list shows `model`, sorted by name until the user sorts otherwise.
    void SetFileModel(FileListModel* model);
    // The menu a right click on the file list pops up: the registry's actions, and the file
    // commands on what `access` gives (the list itself is the pane's).
    void SetFileMenu(FileListAccess access, ActionRegistry& actions);
    // Places `widget` beside the file list; Take gives it back, hidden and without a parent's
    // layout, to be placed elsewhere.
    void AddBesideFileList(QWidget* widget);
    void TakeFromBesideFileList(QWidget* widget);

    // Volumes and directories for `directory`, remembered as the last one shown on its volume.
    void ShowDirectory(const QByteArray& directory, bool hidden);
    // The volumes again, the one holding `directory` chosen.
    void FillVolumes(const QByteArray& directory);
    // The path to `directory` and its subdirectories (hidden ones when `hidden`).
    void FillDirectories(const QByteArray& directory, bool hidden);
    // The file filter as typed.
    QString FilterPattern() const;
    // While busy (a run is on) no other directory, volume or filter can be chosen, and the
    // file list is not edited.
    void SetBusy(bool busy);

    // The file list's selection, one flag a row, and the ways the window changes it.
    std::vector<char> SelectedRows() const;
    void ApplySelection(const std::vector<char>& rows);
    int CountSelected() const;
    void SelectAll();
    void ClearSelection();
    // The row of the file that holds the focus; -1 when none.
    int CurrentRow() const;
    void ShowRowAtTop(int row);
    // Updates of the file list held off while a selection changes in many steps.
    void HoldFileListUpdates(bool hold);
    // The tip of the file list's header (why the rules give no names).
    void SetFileListTip(const QString& tip);
    // The file list's "Date taken" column shown or not.
    void ShowTakenColumn(bool shown);

signals:
    // A directory of the tree was activated.
    void directoryChosen(const QByteArray& directory);
    // A volume was chosen: `root`, and the directory last shown on it (`root` when none).
    void volumeChosen(const QByteArray& root, const QByteArray& lastDirectory);
    void filterChanged(const QString& pattern);
    // Files dropped on the list from a file manager.
    void filesChosen(const QList<QByteArray>& paths);
    void selectionChanged();
    void currentFileChanged();
    // The list's order changed (the counters follow it).
    void orderChanged();

private:
    void LayOut();

    QComboBox* drive1_ = nullptr;
    QTreeWidget* dir1_ = nullptr;
    QLabel* label1_ = nullptr;
    QComboBox* combo5_ = nullptr;
    FileListView* file1_ = nullptr;
    QBoxLayout* fileRow_ = nullptr;
    QHash<QByteArray, QByteArray> lastDirOnVolume_;
    int sortColumn_ = 0; // the list's order, as its model has it
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
