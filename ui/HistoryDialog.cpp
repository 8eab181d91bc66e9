#include "ui/HistoryDialog.h"

#include "base/RawName.h"
#include "ui/DialogFrame.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

HistoryDialog::HistoryDialog(std::function<bool(const HistoryEntry&)> undo, QWidget* parent)
    : QDialog(parent), undo_(std::move(undo))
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
    Reload();
    resize(720, 520);
}

void HistoryDialog::Reload()
{
    const QString current =
        runs_->currentRow() >= 0 ? entries_.value(runs_->currentRow()).path : QString();
    QString error;
    entries_ = ReadHistory(HistoryDirectory(), &error);
    runs_->clear();
    int row = entries_.isEmpty() ? -1 : 0;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        runs_->addItem(QStringLiteral("%1  %2").arg(i + 1).arg(HistoryLine(entries_.at(i))));
        if (entries_.at(i).path == current)
            row = int(i);
    }
    runs_->setCurrentRow(row);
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
        summary_->setText(entries_.isEmpty() ? tr("No run has renamed a file yet.") : QString());
        undoButton_->setEnabled(false);
        return;
    }
    const HistoryEntry& entry = entries_.at(row);
    const QList<QPair<QByteArray, QByteArray>> moves = NetMoves(entry);
    QList<QTreeWidgetItem*> items;
    items.reserve(moves.size());
    for (const auto& [now, old] : moves)
        items << new QTreeWidgetItem(
            QStringList{ShownName(NameFromBytes(now)), ShownName(NameFromBytes(old))});
    files_->addTopLevelItems(items);
    QString text = tr("%1, in %2").arg(entry.summary, ShownName(NameFromBytes(entry.directory)));
    if (!entry.complete)
        text += tr(" (the run was interrupted: these are the files it had moved)");
    summary_->setText(text);
    undoButton_->setEnabled(!running_ && !moves.isEmpty());
}

void HistoryDialog::UndoClicked()
{
    const int row = runs_->currentRow();
    if (running_ || row < 0 || row >= entries_.size())
        return;
    if (undo_(entries_.at(row)))
        SetRunning(true);
}
