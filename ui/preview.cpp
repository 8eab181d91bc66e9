/*
 * A fixed-size, non-modal tool window that lists preview lines through the PreviewLines model.
 * Lines held in pending_ reach the model only at Flush, in a single insert. Start empties both
 * lists and hides OK; Done flushes and shows OK. reject is ignored, so OK is the way to close the
 * window, and the window then deletes itself.
 */
#include "ui/preview.h"

#include "base/RawName.h"
#include <QGuiApplication>
#include <QListView>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int Px(int twips)
{
    // Same twips-to-pixels rounding: 6225 gives 6232 / 15 = 415.
    return (twips + 7) / 15;
}
} // namespace

void PreviewLines::Clear()
{
    beginResetModel();
    lines_.clear();
    endResetModel();
}

void PreviewLines::Append(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    // Inserts rows from the current count onward: 3 existing lines plus 2 new ones become rows 3
    // and 4.
    beginInsertRows(QModelIndex(), int(lines_.size()), int(lines_.size() + lines.size() - 1));
    lines_ += lines;
    endInsertRows();
}

int PreviewLines::rowCount(const QModelIndex& parent) const
{
    // A flat list, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant PreviewLines::data(const QModelIndex& index, int role) const
{
    // Out-of-range rows and other roles give an empty QVariant; a line is shown through ShownName.
    if (role == Qt::DisplayRole && index.isValid() && index.row() < lines_.size())
        return ShownName(lines_.at(index.row()));
    return QVariant();
}

preview::preview(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("preview"));
    setWindowTitle(QStringLiteral("Preview"));
    setModal(false);
    setFixedSize(Px(6225), Px(4545));

    model_ = new PreviewLines(this);
    listPreview_ = new QListView(this);
    listPreview_->setObjectName(QStringLiteral("listPreview"));
    listPreview_->setModel(model_);
    listPreview_->setUniformItemSizes(true);
    listPreview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listPreview_->setGeometry(Px(68), Px(90), Px(6045), Px(3960));

    Command1_ = new QPushButton(QStringLiteral("&Ok"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command1_->setGeometry(Px(1980), Px(4140), Px(2310), Px(330));
    Command1_->setDefault(true);
    Command1_->setAutoDefault(true);
    Command1_->hide();
    connect(Command1_, &QPushButton::clicked, this, &preview::Command1_Click);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // Centered on the primary screen, offset by its position among the screens.
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
}

void preview::Start()
{
    pending_.clear();
    model_->Clear();
    Command1_->hide();
    show();
    raise();
}

void preview::Flush()
{
    model_->Append(pending_);
    pending_.clear();
}

void preview::Done()
{
    Flush();
    Command1_->show();
    Command1_->setFocus();
}

QStringList preview::Lines() const
{
    QStringList lines;
    for (int row = 0; row < model_->rowCount(); ++row)
        lines << model_->Line(row);
    // Unflushed lines follow the model's rows, so the result keeps their order.
    return lines + pending_;
}

// Left empty so Escape and close requests do not close the window.
void preview::reject() {}

void preview::Command1_Click()
{
    // close() would ask reject(), which keeps the window: the button is the only way out.
    accept();
    // The window is destroyed once control returns to the event loop, so a later preview needs a
    // new one.
    deleteLater();
}
