#pragma once
// The left-hand side of the main window: the volumes, the directories of the one shown, the
// file filter and the file list, with room beside the list for a pane of details. The pane
// makes and places these controls; the window fills them and acts on what the user does.
#include <QWidget>

class FileListView;
class QBoxLayout;
class QComboBox;
class QLabel;
class QTreeWidget;

class BrowserPane : public QWidget
{
    Q_OBJECT
public:
    explicit BrowserPane(QWidget* parent);

    QComboBox* Volumes() const { return drive1_; }
    QTreeWidget* Directories() const { return dir1_; }
    QLabel* FilterLabel() const { return label1_; }
    QComboBox* Filter() const { return combo5_; }
    FileListView* Files() const { return file1_; }
    // The file list's row: what is added there stands beside the list.
    QBoxLayout* FileRow() const { return fileRow_; }

private:
    void LayOut();

    QComboBox* drive1_ = nullptr;
    QTreeWidget* dir1_ = nullptr;
    QLabel* label1_ = nullptr;
    QComboBox* combo5_ = nullptr;
    FileListView* file1_ = nullptr;
    QBoxLayout* fileRow_ = nullptr;
};
