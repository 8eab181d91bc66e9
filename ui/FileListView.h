#pragma once
// The file list File1: a table view of the directory's files (name, new name, size, date)
// that stays fast for 100,000 rows: rows of one height, no tree decoration, data from memory.
#include <QTreeView>

class FileListView : public QTreeView
{
    Q_OBJECT
public:
    explicit FileListView(QWidget* parent = nullptr);

protected:
    // The names take half the width until the user sizes the column.
    void resizeEvent(QResizeEvent* event) override;

private:
    bool sizedByUser_ = false;
    bool sizing_ = false;
};
