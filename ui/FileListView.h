#pragma once
// The file list File1: a table view of the directory's files (name, new name, size, date)
// that stays fast for 100,000 rows: rows of one height, no tree decoration, data from memory.
// A selected file's new name can be typed over (F2 on its row, or a double click on the cell).
// Files dropped on it from a file manager and its context menu are its own business.
#include <QByteArray>
#include <QList>
#include <QPersistentModelIndex>
#include <QTreeView>
#include <vector>

class QMenu;
class QTimer;
class QMimeData;

// Paths of dropped local files, byte for byte; what is not a local file is left out.
QList<QByteArray> DroppedPaths(const QMimeData* data);

class FileListView : public QTreeView
{
    Q_OBJECT
public:
    explicit FileListView(QWidget* parent = nullptr);

    // Off while a run walks the list.
    void SetNamesEditable(bool editable);
    // The "Date taken" column shown or not.
    void SetTakenColumnShown(bool shown);
    // While busy (a run walks the list) no name can be typed over and no menu pops up.
    void SetBusy(bool busy);
    // As F2 does on the current row; false when its file is not selected.
    bool EditNewName() { return edit(currentIndex(), EditKeyPressed, nullptr); }
    // The menu a right click pops up; the list takes it as a child.
    void SetContextMenu(QMenu* menu);

    // The selection as one flag a row, and back (cleared first: replacing a fragmented
    // selection in one step is quadratic).
    std::vector<char> SelectedRows() const;
    void ApplySelection(const std::vector<char>& rows);
    int CountSelected() const;
    void SelectAll();
    // Makes `row` the current entry, without selecting it, at the top of the view.
    void ShowRowAtTop(int row);

signals:
    // Local files dropped from a file manager: full paths as bytes. Emitted once the drag's own
    // handling is over, so that a message box may follow.
    void filesDropped(const QList<QByteArray>& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The right button changes neither the selection nor the current entry: it opens the menu.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The names take half the width until the user sizes the column.
    void resizeEvent(QResizeEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    int RowCount() const;

    QMenu* menu_ = nullptr;
    bool busy_ = false;
    bool sizedByUser_ = false;
    bool sizing_ = false;
    bool takenShown_ = false;
    // A click on a selected new name waits out a double click before it selects that file
    // alone.
    QTimer* collapse_ = nullptr;
    mutable QPersistentModelIndex pendingCollapse_;
    bool afterDoubleClick_ = false;
};
