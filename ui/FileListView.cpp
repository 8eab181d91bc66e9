#include "ui/FileListView.h"

#include "ui/FileListModel.h"
#include <QApplication>
#include <QDateTime>
#include <QDropEvent>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QUrl>
#include <algorithm>

// A URL keeps bytes that are not UTF-8 as percent escapes, which QUrl::toLocalFile would not
// give back: the list is read as it came.
QList<QByteArray> DroppedPaths(const QMimeData* data)
{
    QList<QByteArray> paths;
    if (!data)
        return paths;
    QList<QByteArray> uris;
    if (data->hasFormat(QStringLiteral("text/uri-list"))) {
        for (QByteArray line : data->data(QStringLiteral("text/uri-list")).split('\n')) {
            line = line.trimmed();
            if (!line.isEmpty() && !line.startsWith('#'))
                uris << line;
        }
    } else {
        for (const QUrl& url : data->urls())
            uris << url.toEncoded();
    }
    for (const QByteArray& uri : uris) {
        if (!uri.startsWith("file:"))
            continue;
        QByteArray rest = uri.mid(5);
        if (rest.startsWith("//")) {
            const qsizetype slash = rest.indexOf('/', 2);
            if (slash < 0)
                continue;
            rest = rest.mid(slash); // the host part is this machine
        }
        const QByteArray path = QByteArray::fromPercentEncoding(rest);
        if (path.startsWith('/'))
            paths << path;
    }
    return paths;
}

namespace {

// A new name reads from its start: it is cut at its end (the tooltip holds it whole).
class NewNameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideRight;
    }
};

} // namespace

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
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setItemDelegateForColumn(FileListModel::NewNameColumn, new NewNameDelegate(this));
    collapse_ = new QTimer(this);
    collapse_->setSingleShot(true);
    connect(collapse_, &QTimer::timeout, this, [this]() {
        // A click on a selected file's new name, not followed by a second one: the click
        // selects that file alone, as a click elsewhere on the row does.
        if (state() != EditingState && pendingCollapse_.isValid())
            selectionModel()->select(pendingCollapse_, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
        pendingCollapse_ = QPersistentModelIndex();
    });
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
    // The names come first: the size and the date only where both names keep room; the date
    // taken, when asked for, before them.
    constexpr int kNameRoom = 160;
    const int takenWidth = takenShown_ ? dateWidth : 0;
    const bool facts = viewport()->width() >= 2 * kNameRoom + takenWidth + sizeWidth + dateWidth;
    setColumnHidden(FileListModel::SizeColumn, !facts);
    setColumnHidden(FileListModel::DateColumn, !facts);
    setColumnHidden(FileListModel::TakenColumn, !takenShown_);
    // The names keep their room beside the date taken; on a narrow list the date taken is
    // then reached by scrolling.
    const int names =
        std::max(takenShown_ ? 2 * kNameRoom : 0,
                 viewport()->width() - takenWidth - (facts ? sizeWidth + dateWidth : 0));
    setColumnWidth(FileListModel::NameColumn, names / 2);
    setColumnWidth(FileListModel::NewNameColumn, names - names / 2);
    setColumnWidth(FileListModel::SizeColumn, sizeWidth);
    setColumnWidth(FileListModel::DateColumn, dateWidth);
    sizing_ = false;
}

void FileListView::SetTakenColumnShown(bool shown)
{
    takenShown_ = shown;
    setColumnHidden(FileListModel::TakenColumn, !shown);
    // The widths again, as at a resize; a width the user chose stays.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
}

QItemSelectionModel::SelectionFlags FileListView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const
{
    // A press or a click on the new name of a file in a selection of several leaves the
    // selection as it is until it is known not to be the start of a double click, which
    // types the name and keeps the other new names in view.
    const auto* mouse = event && (event->type() == QEvent::MouseButtonPress ||
                                  event->type() == QEvent::MouseButtonRelease)
                            ? static_cast<const QMouseEvent*>(event)
                            : nullptr;
    if (mouse && mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier &&
        index.column() == FileListModel::NewNameColumn && (editTriggers() & DoubleClicked) &&
        selectionModel()->isRowSelected(index.row(), index.parent()) && CountSelected() > 1) {
        if (event->type() == QEvent::MouseButtonRelease && !afterDoubleClick_) {
            pendingCollapse_ = index;
            collapse_->start(QApplication::doubleClickInterval());
        }
        return QItemSelectionModel::NoUpdate;
    }
    return QTreeView::selectionCommand(index, event);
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

void FileListView::SetBusy(bool busy)
{
    busy_ = busy;
    SetNamesEditable(!busy);
}

void FileListView::SetContextMenu(QMenu* menu)
{
    menu_ = menu;
    if (menu_ && menu_->parent() != this)
        menu_->setParent(this, menu_->windowFlags());
}

void FileListView::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void FileListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (DroppedPaths(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void FileListView::dropEvent(QDropEvent* event)
{
    const QList<QByteArray> paths = DroppedPaths(event->mimeData());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QTimer::singleShot(0, this, [this, paths]() { emit filesDropped(paths); });
}

void FileListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return event->accept();
    afterDoubleClick_ = false;
    QTreeView::mousePressEvent(event);
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return event->accept();
    collapse_->stop();
    pendingCollapse_ = QPersistentModelIndex();
    afterDoubleClick_ = true;
    QTreeView::mouseDoubleClickEvent(event);
}

void FileListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QTreeView::mouseReleaseEvent(event);
        afterDoubleClick_ = false;
        return;
    }
    event->accept();
    if (menu_ && !busy_)
        menu_->popup(event->globalPosition().toPoint());
}

int FileListView::RowCount() const
{
    return model() ? model()->rowCount() : 0;
}

std::vector<char> FileListView::SelectedRows() const
{
    std::vector<char> rows(size_t(RowCount()), 0);
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (range.left() != 0)
            continue; // a row counts by its name's cell
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (r >= 0 && size_t(r) < rows.size())
                rows[size_t(r)] = 1;
    }
    return rows;
}

void FileListView::ApplySelection(const std::vector<char>& rows)
{
    QItemSelectionModel* sm = selectionModel();
    sm->clearSelection();
    QItemSelection selection;
    const int n = std::min(int(rows.size()), RowCount());
    const int last = model()->columnCount() - 1;
    for (int r = 0; r < n;) {
        if (!rows[size_t(r)]) {
            ++r;
            continue;
        }
        int end = r;
        while (end + 1 < n && rows[size_t(end + 1)])
            ++end;
        selection.append(QItemSelectionRange(model()->index(r, 0), model()->index(end, last)));
        r = end + 1;
    }
    if (!selection.isEmpty())
        sm->select(selection, QItemSelectionModel::Select);
}

int FileListView::CountSelected() const
{
    int count = 0;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (range.left() == 0) // a row counts by its name's cell
            count += range.height();
    }
    return count;
}

void FileListView::SelectAll()
{
    QItemSelectionModel* sm = selectionModel();
    sm->clearSelection();
    const int n = RowCount();
    if (n > 0)
        sm->select(
            QItemSelection(model()->index(0, 0), model()->index(n - 1, model()->columnCount() - 1)),
            QItemSelectionModel::Select);
}

void FileListView::ShowRowAtTop(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index, QAbstractItemView::PositionAtTop);
}
