#pragma once
// Files > History…: the runs of the history, newest first, the files of the chosen one (its
// name now, followed through later runs, and its old name) and "Undo this run", which the main
// window carries out as a run.
#include "run/History.h"
#include <QDialog>
#include <QList>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

class HistoryDialog : public QDialog
{
    Q_OBJECT
public:
    // `undo` starts the undo of an entry (the history's entries given to follow later runs);
    // false when nothing was started.
    using Undo = std::function<bool(const HistoryEntry&, const QList<HistoryEntry>&)>;
    HistoryDialog(Undo undo, QWidget* parent = nullptr);

    // The list again from disk (after a run), the same entry chosen where it still is.
    void Reload();
    // Undo is possible only while no run is under way.
    void SetRunning(bool running);

private:
    QString RunText(const HistoryEntry& entry) const;
    void ShowEntry(int row);
    void UndoClicked();

    Undo undo_;
    QList<HistoryEntry> entries_;
    bool running_ = false;
    QListWidget* runs_ = nullptr;
    QTreeWidget* files_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* undoButton_ = nullptr;
};
