/*
 * Builds the browser pane from the form's twip positions and keeps its volume box and directory
 * list in step with the directory the window shows. ShowDirectory runs FillVolumes first, which
 * rebuilds the volumes and picks the deepest root holding the directory. It then records that
 * directory against the picked root in lastDirOnVolume_, and FillDirectories rebuilds the path
 * chain with its subdirectories. The rebuilds run under signal blockers, and what the user picks
 * leaves only as the pane's signals. Selection, focus, busy and column calls pass straight to the
 * FileListView.
 */
#include "ui/BrowserPane.h"

#include "base/Paths.h"
#include "base/RawName.h"
#include "shell/DirectoryReader.h"
#include "ui/ContextMenu.h"
#include "ui/FileListModel.h"
#include "ui/FileListView.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace {

// The form's geometry is in twips; a logical pixel is 15 of them.
constexpr int Px(int twips)
{
    // Adding 7 rounds to the nearest pixel: 405 twips give (405+7)/15 = 27, 20 give 1, and 1890
    // give 126.
    return (twips + 7) / 15;
}

bool IsUnder(const QByteArray& path, const QByteArray& root)
{
    // Without this case `root + '/'` would be "//" and match no path; the path "/" itself also
    // counts.
    if (root == "/")
        return path.startsWith('/');
    // The added '/' keeps /media/disk from claiming /media/disk2.
    return path == root || path.startsWith(QByteArray(root + '/'));
}

} // namespace

BrowserPane::BrowserPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("browser"));

    drive1_ = new QComboBox(this);
    drive1_->setObjectName(QStringLiteral("Drive1"));
    drive1_->setToolTip(tr("Select drive"));

    dir1_ = new QTreeWidget(this);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    dir1_->setToolTip(tr("Select directory"));
    dir1_->setHeaderHidden(true);
    dir1_->setRootIsDecorated(false);
    dir1_->setItemsExpandable(false);
    dir1_->setIndentation(12);
    // A list of the path and its subdirectories, not a tree to fold: no branch arrows.
    dir1_->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    dir1_->setUniformRowHeights(true);

    label1_ = new QLabel(tr("File filter :"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setToolTip(tr("Type a file's filter to adjust your selection"));

    combo5_ = new QComboBox(this);
    combo5_->setObjectName(QStringLiteral("Combo5"));
    combo5_->setToolTip(
        tr("Type a file's filter to adjust your selection or select a filter in the list"));
    combo5_->setEditable(true);
    // A typed pattern is used but never added to the list.
    combo5_->setInsertPolicy(QComboBox::NoInsert);
    combo5_->addItems({QStringLiteral("*.*"), QStringLiteral("*.bmp"), QStringLiteral("*.com"),
                       QStringLiteral("*.doc"), QStringLiteral("*.exe"), QStringLiteral("*.gif"),
                       QStringLiteral("*.htm"), QStringLiteral("*.html"), QStringLiteral("*.jpg"),
                       QStringLiteral("*.rar"), QStringLiteral("*.ttf"), QStringLiteral("*.txt"),
                       QStringLiteral("*.zip")});
    combo5_->setCurrentIndex(0);
    // Typing a pattern gives that pattern: no completion from the list ("*.t" is not "*.ttf").
    combo5_->setCompleter(nullptr);
    label1_->setBuddy(combo5_);

    file1_ = new FileListView(this);
    file1_->setObjectName(QStringLiteral("File1"));
    file1_->setToolTip(tr("Choose files to rename. Make a right click to have contextual menu"));

    LayOut();

    // `activated` comes only from the user. A first visit to a root gets the root itself as its
    // last directory.
    connect(drive1_, &QComboBox::activated, this, [this](int index) {
        if (index < 0)
            return;
        const QByteArray root = drive1_->itemData(index).toByteArray();
        emit volumeChosen(root, lastDirOnVolume_.value(root, root));
    });
    // The item's UserRole holds the raw full path that FillDirectories stored.
    connect(dir1_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (item)
            emit directoryChosen(item->data(0, Qt::UserRole).toByteArray());
    });
    connect(combo5_, &QComboBox::editTextChanged, this, &BrowserPane::filterChanged);
    connect(file1_, &FileListView::filesDropped, this, &BrowserPane::filesChosen);
}

void BrowserPane::SetFileModel(FileListModel* model)
{
    file1_->setModel(model);
    // The view's selection model comes with the model just set, so these connections can only be
    // made here.
    connect(file1_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BrowserPane::selectionChanged);
    connect(file1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &BrowserPane::currentFileChanged);
    // The initial sort runs before the header lambda is connected, so setting up the model emits
    // no orderChanged.
    file1_->setSortingEnabled(true);
    file1_->sortByColumn(FileListModel::NameColumn, Qt::AscendingOrder);
    file1_->header()->setSortIndicatorShown(true);
    sortColumn_ = FileListModel::NameColumn;
    sortOrder_ = Qt::AscendingOrder;
    connect(file1_->header(), &QHeaderView::sortIndicatorChanged, this,
            [this](int section, Qt::SortOrder order) {
                // The blocker stops the reset from re-entering this lambda and from reaching the
                // header's other receivers.
                if (section == FileListModel::NewNameColumn) {
                    // New names are no order: the arrow stays on the column the list follows.
                    const QSignalBlocker block(file1_->header());
                    file1_->header()->setSortIndicator(sortColumn_, sortOrder_);
                    return;
                }
                sortColumn_ = section;
                sortOrder_ = order;
                emit orderChanged();
            });
}

void BrowserPane::SetFileMenu(FileListAccess access, ActionRegistry& actions)
{
    // Whatever list the caller put in `access` is replaced by this pane's view.
    access.list = file1_;
    file1_->SetContextMenu(new ContextMenu(actions, std::move(access), file1_));
}

void BrowserPane::AddBesideFileList(QWidget* widget)
{
    widget->setParent(this);
    // Stretch 0 against the file list's 1: the widget keeps its hinted width and the list takes
    // the rest.
    fileRow_->addWidget(widget, 0);
}

void BrowserPane::TakeFromBesideFileList(QWidget* widget)
{
    // Only the layout lets go; the widget keeps the pane as parent until the caller gives it
    // another.
    fileRow_->removeWidget(widget);
}

void BrowserPane::ShowDirectory(const QByteArray& directory, bool hidden)
{
    // FillVolumes must run first: the current item's data is then the root that keys
    // lastDirOnVolume_.
    FillVolumes(directory);
    lastDirOnVolume_.insert(drive1_->currentData().toByteArray(), directory);
    FillDirectories(directory, hidden);
}

void BrowserPane::FillVolumes(const QByteArray& directory)
{
    QList<QByteArray> roots;
    QStringList labels;
    // A root already listed is skipped, so the first entry for it wins; the root volume is added
    // first.
    const auto add = [&](const QStorageInfo& info) {
        if (!info.isValid())
            return;
        const QByteArray root = QFile::encodeName(info.rootPath());
        if (root.isEmpty() || roots.contains(root))
            return;
        roots << root;
        labels << info.name();
    };
    add(QStorageInfo::root());
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    // Sorting by root path gives the same order on each call.
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        return a.rootPath() < b.rootPath();
    });
    for (const QStorageInfo& info : volumes)
        if (info.isReady())
            add(info);
    // The shown directory's own volume is added even when it was not listed or not ready.
    if (!directory.isEmpty())
        add(QStorageInfo(QFile::decodeName(directory)));

    const QSignalBlocker block(drive1_);
    drive1_->clear();
    // Falls back to the first entry when no root holds the directory, including an empty
    // directory.
    int current = 0;
    int best = -1;
    for (int i = 0; i < roots.size(); ++i) {
        QString text = ShownName(NameFromBytes(roots.at(i)));
        if (!labels.at(i).isEmpty())
            text += QStringLiteral("  [") + labels.at(i) + QLatin1Char(']');
        drive1_->addItem(text, roots.at(i));
        // The longest matching root wins. For /home/u/x with roots "/" and "/home", "/home" (5 >
        // 1) is chosen; with strict > the first of two equal lengths stays.
        if (IsUnder(directory, roots.at(i)) && int(roots.at(i).size()) > best) {
            best = int(roots.at(i).size());
            current = i;
        }
    }
    drive1_->setCurrentIndex(current);
}

void BrowserPane::FillDirectories(const QByteArray& directory, bool hidden)
{
    const QSignalBlocker block(dir1_);
    dir1_->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The root comes first and each path part nests under the previous one, making a single
    // descending chain.
    auto* item = new QTreeWidgetItem(dir1_, QStringList(QStringLiteral("/")));
    item->setData(0, Qt::UserRole, QByteArray("/"));
    item->setIcon(0, open);
    QByteArray path;
    // Empty parts from the leading slash or doubled slashes are skipped, so "//a/" builds the item
    // "/a".
    for (const QByteArray& part : directory.split('/')) {
        if (part.isEmpty())
            continue;
        path += '/' + part;
        item = new QTreeWidgetItem(item, QStringList(ShownName(NameFromBytes(part))));
        item->setData(0, Qt::UserRole, path);
        item->setIcon(0, open);
    }
    QTreeWidgetItem* current = item;
    // Subdirectories hang under the last item of the chain; their paths join onto `directory` as
    // given.
    for (const DirEntry& sub : ReadSubdirectories(directory, hidden)) {
        auto* child = new QTreeWidgetItem(current, QStringList(ShownName(sub.name)));
        child->setData(0, Qt::UserRole, JoinPath(directory, sub.raw));
        child->setIcon(0, closed);
    }
    // The user cannot fold items, so everything is opened here.
    dir1_->expandAll();
    dir1_->setCurrentItem(current);
    dir1_->scrollToItem(current, QAbstractItemView::EnsureVisible);
}

QString BrowserPane::FilterPattern() const
{
    return combo5_->currentText();
}

void BrowserPane::SetBusy(bool busy)
{
    // The file list stays enabled; its own SetBusy decides what it refuses.
    for (QWidget* w : std::initializer_list<QWidget*>{drive1_, dir1_, combo5_})
        w->setEnabled(!busy);
    file1_->SetBusy(busy);
}

std::vector<char> BrowserPane::SelectedRows() const
{
    return file1_->SelectedRows();
}

void BrowserPane::ApplySelection(const std::vector<char>& rows)
{
    file1_->ApplySelection(rows);
}

int BrowserPane::CountSelected() const
{
    return file1_->CountSelected();
}

void BrowserPane::SelectAll()
{
    file1_->SelectAll();
}

void BrowserPane::ClearSelection()
{
    file1_->selectionModel()->clearSelection();
}

int BrowserPane::CurrentRow() const
{
    const QModelIndex current = file1_->currentIndex();
    // -1 when the view has no current index.
    return current.isValid() ? current.row() : -1;
}

void BrowserPane::ShowRowAtTop(int row)
{
    file1_->ShowRowAtTop(row);
}

void BrowserPane::HoldFileListUpdates(bool hold)
{
    // Repainting stays off until a call with `false`.
    file1_->setUpdatesEnabled(!hold);
}

void BrowserPane::ShowTakenColumn(bool shown)
{
    file1_->SetTakenColumnShown(shown);
}

void BrowserPane::SetFileListTip(const QString& tip)
{
    file1_->header()->setToolTip(tip);
}

// The form's places at the default font: each control gets the larger of its design size and
// what its text needs, the gaps between them are the form's, and the directory tree and the
// file list take what the pane has beyond that.
void BrowserPane::LayOut()
{
    // The design is 70×21 px (Px(1050), Px(315)); the text's need wins when it is larger.
    combo5_->setFixedSize(std::max(Px(1050), combo5_->minimumSizeHint().width()),
                          std::max(Px(315), combo5_->minimumSizeHint().height()));
    drive1_->setMinimumSize(Px(3735), std::max(Px(315), drive1_->sizeHint().height()));
    drive1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    dir1_->setMinimumSize(Px(3735), Px(1890));
    file1_->setMinimumSize(Px(3735), Px(3405));
    for (QWidget* list : {static_cast<QWidget*>(dir1_), static_cast<QWidget*>(file1_)})
        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A gap of the form, less what a taller control took of it.
    const auto gap = [](int designTop, int designNextTop, int height) {
        // Example: gap(20, 405, 21) = 27 - 1 - 21 = 5; the gap never goes below 2.
        return std::max(2, Px(designNextTop) - Px(designTop) - height);
    };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(Px(20));
    column->addWidget(drive1_);
    column->addSpacing(gap(20, 405, drive1_->minimumHeight()));
    column->addWidget(dir1_, 1);
    // 159 - 27 - 126 = 6 px between the directory list and the filter row.
    column->addSpacing(Px(2385) - Px(405) - Px(1890));
    auto* filter = new QHBoxLayout;
    // The label's design x is 270 twips, the list's is 50: 18 - 3 = 15 px of indent.
    filter->setContentsMargins(Px(270) - Px(50), 0, 0, 0);
    filter->addWidget(label1_, 0, Qt::AlignVCenter);
    // The box stays beside its label however wide the list grows.
    filter->addSpacing(std::max(6, Px(2700) - Px(270) - label1_->sizeHint().width()));
    filter->addWidget(combo5_);
    filter->addStretch(1);
    column->addLayout(filter);
    // Px(2790) - Px(2385) = 186 - 159 = 27 px, less the filter box's fixed height.
    column->addSpacing(gap(2385, 2790, combo5_->height()));
    // The file list's row: room beside it for a pane of details.
    fileRow_ = new QHBoxLayout;
    fileRow_->setObjectName(QStringLiteral("fileRow"));
    fileRow_->setSpacing(Px(50));
    fileRow_->addWidget(file1_, 1);
    // Stretch 3 against the directory list's 1: extra height is shared 1 to 3.
    column->addLayout(fileRow_, 3);
}
