#pragma once
// The file list File1: a table view of the directory's files (name, new name, size, date)
// that stays fast for 100,000 rows: rows of one height, no tree decoration, data from memory.
// A selected file's new name can be typed over (F2 on its row, or a double click on the cell).
#include <QTreeView>

class FileListView : public QTreeView
{
    Q_OBJECT
public:
    explicit FileListView(QWidget* parent = nullptr);

    // Off while a run walks the list.
    void SetNamesEditable(bool editable);
    // As F2 does on the current row; false when its file is not selected.
    bool EditNewName() { return edit(currentIndex(), EditKeyPressed, nullptr); }

protected:
    // The names take half the width until the user sizes the column.
    void resizeEvent(QResizeEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    bool sizedByUser_ = false;
    bool sizing_ = false;
};
