/*
 * Builds a dialog that lists the history entries read from disk, shows the chosen entry's file
 * moves under their current names, and passes undo requests to a function the caller supplies.
 * Reload refreshes entries_ and the list. ShowEntry rebuilds the file tree and the summary
 * whenever the current row changes. SetRunning enables or disables undo so that a second undo
 * cannot start while a run is under way. Rows of the list and indexes into entries_ are kept
 * equal.
 */
#include "ui/HistoryDialog.h"

#include "base/FileSystem.h"
#include "base/RawName.h"
#include "ui/DialogFrame.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <climits>
#include <sys/stat.h>

HistoryDialog::HistoryDialog(Undo undo, QWidget* parent) : QDialog(parent), undo_(std::move(undo))
{
    setObjectName(QStringLiteral("fhistory"));
    setWindowTitle(tr("History of runs"));

    runs_ = new QListWidget(this);
    runs_->setObjectName(QStringLiteral("HistoryRuns"));
    runs_->setSelectionMode(QAbstractItemView::SingleSelection);
    runs_->setUniformItemSizes(true);
    runs_->setMinimumSize(560, 160);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("HistorySummary"));
    summary_->setWordWrap(true);

    files_ = new QTreeWidget(this);
    files_->setObjectName(QStringLiteral("HistoryFiles"));
    files_->setHeaderLabels({tr("Name now"), tr("Old name")});
    files_->setRootIsDecorated(false);
    files_->setUniformRowHeights(true);
    files_->setSelectionMode(QAbstractItemView::NoSelection);
    files_->header()->setSectionResizeMode(QHeaderView::Stretch);
    files_->setMinimumHeight(200);

    undoButton_ = new QPushButton(tr("&Undo this run"), this);
    undoButton_->setObjectName(QStringLiteral("HistoryUndo"));
    undoButton_->setToolTip(tr("Give every file of this run that still bears its new name its old "
                               "name back"));
    // Not auto-default, so Enter goes to Close, the default button, rather than starting an undo.
    undoButton_->setAutoDefault(false);
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("HistoryClose"));
    close->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(undoButton_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(runs_, 1);
    layout->addWidget(summary_);
    layout->addWidget(files_, 2);
    layout->addLayout(buttons);

    connect(runs_, &QListWidget::currentRowChanged, this, &HistoryDialog::ShowEntry);
    connect(undoButton_, &QPushButton::clicked, this, &HistoryDialog::UndoClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Fills the list before the first show; setCurrentRow moves off -1 and fires
    // currentRowChanged, so ShowEntry runs for the chosen row.
    Reload();
    resize(720, 520);
}

QString HistoryDialog::RunText(const HistoryEntry& entry) const
{
    // The entry's own number: the one velmora-cli --history shows and --undo-run takes.
    const QString number =
        entry.sequence > 0 ? QString::number(entry.sequence) : QStringLiteral("-");
    return QStringLiteral("%1  %2").arg(number, HistoryLine(entry));
}

void HistoryDialog::Reload()
{
    // Remembers the chosen entry by path, since new runs shift the rows; value() gives an empty
    // entry for an out-of-range row.
    const QString current =
        runs_->currentRow() >= 0 ? entries_.value(runs_->currentRow()).path : QString();
    QString error;
    entries_ = ReadHistory(HistoryDirectory(), &error);
    runs_->clear();
    // Falls back to the first row when the old entry is gone; -1 only when there are no entries.
    int row = entries_.isEmpty() ? -1 : 0;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        runs_->addItem(RunText(entries_.at(i)));
        if (entries_.at(i).path == current)
            row = int(i);
    }
    runs_->setCurrentRow(row);
    // After clear() the current row is already -1, so setCurrentRow(-1) emits nothing and the
    // empty state has to be shown by hand.
    if (row < 0)
        ShowEntry(-1);
}

void HistoryDialog::SetRunning(bool running)
{
    running_ = running;
    ShowEntry(runs_->currentRow());
}

void HistoryDialog::ShowEntry(int row)
{
    files_->clear();
    if (row < 0 || row >= entries_.size()) {
        // The "no run" message appears only when there are no entries at all; an out-of-range row
        // with entries leaves the summary blank.
        summary_->setText(entries_.isEmpty() ? tr("No run has renamed a file yet.") : QString());
        undoButton_->setEnabled(false);
        return;
    }
    const HistoryEntry& entry = entries_.at(row);
    // Later runs may have renamed these files again: each is shown under the name it bears now.
    const QList<QPair<QByteArray, QByteArray>> moves = NetMovesNow(entry, entries_);
    QList<QTreeWidgetItem*> items;
    items.reserve(moves.size());
    const QColor missing = palette().color(QPalette::Disabled, QPalette::Text);
    for (const auto& [now, old] : moves) {
        auto* item = new QTreeWidgetItem(
            QStringList{ShownName(NameFromBytes(now)), ShownName(NameFromBytes(old))});
        struct stat st;
        if (Fs().Stat(JoinPath(entry.directory, now), &st) != 0) {
            item->setText(0, tr("%1 (missing)").arg(item->text(0)));
            item->setForeground(0, missing);
            item->setToolTip(0, tr("No file bears this name now"));
        }
        items << item;
    }
    files_->addTopLevelItems(items);
    QString text = tr("%1, in %2").arg(entry.summary, ShownName(NameFromBytes(entry.directory)));
    // Zero means not undone, and only then is the interrupted note given; LLONG_MAX is shown
    // without a run number, and any other positive value is shown with one.
    if (entry.undoneBy > 0 && entry.undoneBy != LLONG_MAX)
        text += tr(" (undone by run %1)").arg(entry.undoneBy);
    else if (entry.undoneBy > 0)
        text += tr(" (undone)");
    else if (!entry.complete)
        text += tr(" (the run was interrupted: these are the files it had moved)");
    summary_->setText(text);
    // Undo needs no run under way, at least one move and an entry not already undone.
    undoButton_->setEnabled(!running_ && !moves.isEmpty() && entry.undoneBy == 0);
}

void HistoryDialog::UndoClicked()
{
    const int row = runs_->currentRow();
    // Repeats the button's run and row checks, so a click that arrives while a run is on does
    // nothing.
    if (running_ || row < 0 || row >= entries_.size())
        return;
    // Only an undo that actually started marks the dialog as running; all entries are passed so
    // that later renames can be followed.
    if (undo_(entries_.at(row), entries_))
        SetRunning(true);
}
