#include "ui/FileListView.h"

#include "ui/FileListModel.h"
#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <algorithm>

FileListView::FileListView(QWidget* parent) : QTreeView(parent)
{
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    SetNamesEditable(true);
    setTextElideMode(Qt::ElideMiddle);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    connect(header(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section == 0 && !sizing_)
            sizedByUser_ = true;
    });
}

void FileListView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    if (sizedByUser_)
        return;
    sizing_ = true;
    // The size and the date as wide as their longest texts; the names share the rest.
    const QFontMetrics metrics(font());
    const int margin = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    const int sizeWidth = metrics.horizontalAdvance(QStringLiteral("1023.9 MiB")) + margin;
    const int dateWidth =
        metrics.horizontalAdvance(QLocale().toString(QDateTime(QDate(2026, 12, 31), QTime(23, 59)),
                                                     QLocale::ShortFormat)) +
        margin;
    // The names come first: the size and the date only where both names keep room.
    constexpr int kNameRoom = 160;
    const bool facts = viewport()->width() >= 2 * kNameRoom + sizeWidth + dateWidth;
    setColumnHidden(FileListModel::SizeColumn, !facts);
    setColumnHidden(FileListModel::DateColumn, !facts);
    const int names = std::max(0, viewport()->width() - (facts ? sizeWidth + dateWidth : 0));
    setColumnWidth(FileListModel::NameColumn, names / 2);
    setColumnWidth(FileListModel::NewNameColumn, names - names / 2);
    setColumnWidth(FileListModel::SizeColumn, sizeWidth);
    sizing_ = false;
}

void FileListView::SetNamesEditable(bool editable)
{
    setEditTriggers(editable ? EditTriggers(EditKeyPressed | DoubleClicked) : NoEditTriggers);
}

bool FileListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger != EditKeyPressed && trigger != DoubleClicked)
        return QTreeView::edit(index, trigger, event);
    if (!index.isValid() || !(editTriggers() & trigger))
        return false;
    // F2 anywhere on the row: the row is what the keyboard moves over.
    const QModelIndex cell =
        trigger == EditKeyPressed ? index.siblingAtColumn(FileListModel::NewNameColumn) : index;
    // Only a selected file has a new name.
    if (cell.column() != FileListModel::NewNameColumn ||
        !selectionModel()->isSelected(cell.siblingAtColumn(FileListModel::NameColumn)))
        return false;
    return QTreeView::edit(cell, trigger, event);
}
