/*
 * Holds the Preview window's table model and the dialog around it. A run calls Start to clear the
 * table and show the window, then queues outcomes with AddOutcomes. Flush moves the queue into the
 * model in one insert and widens the note column to the longest note seen so far. Done flushes
 * what is left and shows the Ok button, the one way to close the window, since reject does
 * nothing. The model keeps FileOutcome rows in arrival order and shows names, notes and the file
 * list's marks; Lines and CopyLines turn rows back into text.
 */
#include "ui/PreviewDialog.h"

#include "base/RawName.h"
#include "ui/NameMarks.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Converts twips to pixels at 15 twips a pixel, rounding to the nearest: Px(2400) = 2407 / 15 =
// 160, and Px(90) = 97 / 15 = 6.
constexpr int Px(int twips)
{
    return (twips + 7) / 15;
}
} // namespace

QString VolumeNoticeText(Volume volume)
{
    // No notice for Volume::Other; SetVolume also hides the label in that case.
    if (volume == Volume::Other)
        return QString();
    return QCoreApplication::translate(
               "PreviewDialog", "This folder is on a %1 file system: names are made valid for it")
        .arg(VolumeName(volume));
}

QString PreviewTableModel::NoteOf(const FileOutcome& o)
{
    // One line a row: the notes side by side.
    return MarkNote(o).replace(QLatin1Char('\n'), QStringLiteral("; "));
}

void PreviewTableModel::Clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void PreviewTableModel::Append(const QList<FileOutcome>& outcomes)
{
    // An empty list must return early, since beginInsertRows with last below first is not a valid
    // range.
    if (outcomes.isEmpty())
        return;
    // First and last new rows, both inclusive: with 3 rows held and 2 appended, rows 3 to 4 are
    // announced.
    beginInsertRows(QModelIndex(), int(rows_.size()), int(rows_.size() + outcomes.size() - 1));
    rows_ += outcomes;
    endInsertRows();
}

int PreviewTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, so the tree view finds no children to
    // expand.
    return parent.isValid() ? 0 : int(rows_.size());
}

int PreviewTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PreviewTableModel::data(const QModelIndex& index, int role) const
{
    // Guards against an index left over from before Clear.
    if (!index.isValid() || index.row() >= rows_.size())
        return QVariant();
    const FileOutcome& o = rows_.at(index.row());
    // The tooltip repeats the text, so a name cut in the middle by the view's eliding can still be
    // read whole.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case OldName:
            return ShownName(o.oldName);
        case NewName:
            return ShownName(o.newName);
        case Note:
            return NoteOf(o);
        default:
            return QVariant();
        }
    }
    // The old name gets neither icon nor colour.
    if (index.column() == OldName)
        return QVariant();
    // The file list's marks: the icon by the new name, the colour on both.
    if (role == Qt::DecorationRole && index.column() == NewName)
        return MarkIcon(MarkOf(o));
    if (role == Qt::ForegroundRole) {
        const NameMark mark = MarkOf(o);
        // Only marked rows get a colour, chosen to stand out against the palette's base colour;
        // the rest keep the view's default.
        if (mark != NameMark::None)
            return MarkTextColour(mark, QApplication::palette().color(QPalette::Base));
    }
    return QVariant();
}

QVariant PreviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case OldName:
        return tr("Old name");
    case NewName:
        return tr("New name");
    case Note:
        return tr("Note");
    default:
        return QVariant();
    }
}

// CustomizeWindowHint drops the default buttons, so only a title and a maximise button are asked
// for.
PreviewDialog::PreviewDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("preview"));
    setWindowTitle(tr("Preview"));
    setModal(false);
    setSizeGripEnabled(true);

    model_ = new PreviewTableModel(this);
    listPreview_ = new QTreeView(this);
    listPreview_->setObjectName(QStringLiteral("listPreview"));
    listPreview_->setModel(model_);
    listPreview_->setUniformRowHeights(true);
    listPreview_->setRootIsDecorated(false);
    listPreview_->setItemsExpandable(false);
    listPreview_->setAllColumnsShowFocus(true);
    listPreview_->setTextElideMode(Qt::ElideMiddle);
    listPreview_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listPreview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The note is never cut: its column is as wide as its longest text, or fills the rest.
    listPreview_->header()->setStretchLastSection(false);
    listPreview_->header()->setSectionResizeMode(QHeaderView::Interactive);
    listPreview_->setColumnWidth(PreviewTableModel::OldName, Px(2400));
    listPreview_->setColumnWidth(PreviewTableModel::NewName, Px(2400));
    listPreview_->setAccessibleName(tr("Preview"));
    listPreview_->setAccessibleDescription(
        tr("The name each selected file would get; Ctrl+C copies the selected lines"));

    auto* copy = new QAction(tr("&Copy"), listPreview_);
    copy->setObjectName(QStringLiteral("copyLines"));
    copy->setShortcut(QKeySequence::Copy);
    // Ctrl+C acts only while the table itself has focus.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &PreviewDialog::CopyLines);
    listPreview_->addAction(copy);
    listPreview_->setContextMenuPolicy(Qt::ActionsContextMenu);

    Command1_ = new QPushButton(tr("&Ok"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command1_->setMinimumSize(Px(2310), Px(330));
    Command1_->setDefault(true);
    Command1_->setAutoDefault(true);
    // A hidden button keeps its place: the table does not jump when it appears.
    QSizePolicy keep = Command1_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Command1_->setSizePolicy(keep);
    Command1_->hide();
    connect(Command1_, &QPushButton::clicked, this, &PreviewDialog::Command1_Click);

    labelVolume_ = new QLabel(this);
    labelVolume_->setObjectName(QStringLiteral("labelVolume"));
    labelVolume_->setWordWrap(true);
    labelVolume_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Px(68), Px(90), Px(68), Px(75));
    layout->setSpacing(Px(90));
    layout->addWidget(labelVolume_);
    layout->addWidget(listPreview_, 1);
    layout->addWidget(Command1_, 0, Qt::AlignHCenter);
    resize(Px(6225), Px(4545));

    // Centred on the primary screen; with no screen reported the window stays where Qt placed it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
}

void PreviewDialog::Start()
{
    // Resetting noteWidth_ fits the column to this run's notes, not a previous run's.
    pending_.clear();
    noteWidth_ = 0;
    model_->Clear();
    Command1_->hide();
    SetVolume(Volume::Other);
    show();
    raise();
}

void PreviewDialog::Flush()
{
    const QFontMetrics metrics(listPreview_->font());
    for (const FileOutcome& o : std::as_const(pending_)) {
        // Only rows with a mark or a non-empty source are measured; other rows leave the width
        // unchanged.
        if (MarkOf(o) != NameMark::None || !o.source.isEmpty())
            noteWidth_ =
                std::max(noteWidth_, metrics.horizontalAdvance(PreviewTableModel::NoteOf(o)));
    }
    model_->Append(pending_);
    pending_.clear();
    // Runs after Append, so the widened column matches the rows now shown.
    FitNoteColumn();
}

void PreviewDialog::FitNoteColumn()
{
    // Room for the focus frame on both sides plus 8 pixels, so the longest note is not clipped.
    const int margin = 2 * listPreview_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    const int rest = listPreview_->viewport()->width() -
                     listPreview_->columnWidth(PreviewTableModel::OldName) -
                     listPreview_->columnWidth(PreviewTableModel::NewName);
    // Example: viewport 400, name columns 160 each, so rest is 80. A note 120 wide plus a 14
    // margin gives 134, so the column is 134 and the table scrolls sideways.
    listPreview_->setColumnWidth(PreviewTableModel::Note, std::max(rest, noteWidth_ + margin));
}

void PreviewDialog::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, so the viewport already has its new width when the column is
    // fitted.
    QDialog::resizeEvent(event);
    FitNoteColumn();
}

void PreviewDialog::Done()
{
    // Flushing first shows the last queued outcomes before the button appears.
    Flush();
    Command1_->show();
    Command1_->setFocus();
}

void PreviewDialog::SetVolume(Volume volume)
{
    labelVolume_->setText(VolumeNoticeText(volume));
    labelVolume_->setVisible(volume != Volume::Other);
}

QStringList PreviewDialog::Lines() const
{
    QStringList lines;
    // Table rows first, then outcomes still queued, so a caller gets every line even before a
    // Flush.
    for (int row = 0; row < model_->rowCount(); ++row)
        lines << PreviewLineText(model_->Outcome(row));
    for (const FileOutcome& o : pending_)
        lines << PreviewLineText(o);
    return lines;
}

void PreviewDialog::CopyLines()
{
    QList<int> rows;
    for (const QModelIndex& index : listPreview_->selectionModel()->selectedRows())
        rows << index.row();
    // selectedRows comes in the order of selection; sorting copies lines in table order.
    std::sort(rows.begin(), rows.end());
    // With nothing selected, every row is copied.
    if (rows.isEmpty()) {
        for (int row = 0; row < model_->rowCount(); ++row)
            rows << row;
    }
    QStringList lines;
    for (int row : rows)
        lines << ShownName(PreviewLineText(model_->Outcome(row)));
    // Each line ends with a newline, the last one included.
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// Escape and close() both reach this empty reject, so neither closes the window.
void PreviewDialog::reject() {}

void PreviewDialog::Command1_Click()
{
    // close() would ask reject(), which keeps the window: the button is the only way out.
    accept();
    // The dialog frees itself once control returns to the event loop, so any pointer kept to it is
    // invalid after Ok.
    deleteLater();
}
