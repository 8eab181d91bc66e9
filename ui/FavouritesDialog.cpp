/*
 * Builds the favourites organiser: a single-selection list filled from the caller's favourites,
 * with Open, Delete, OK and Cancel buttons. Each list item shows a display form of its slot and
 * keeps the slot text itself under Qt::UserRole, so Lines() reads back what was loaded, minus any
 * deleted items. Open passes the selected line to the go callback and, when that succeeds, takes
 * the OK path, so deletions made so far are written back too. OK converts the lines back to slots
 * with SlotsFromLines, writes them through the favourites reference and emits FavouritesChanged
 * before accepting; Cancel writes nothing.
 */
#include "ui/FavouritesDialog.h"

#include "base/RawName.h"
#include "settings/AppSettings.h"
#include "settings/Favourites.h"
#include "shell/Prompt.h"
#include "ui/DialogFrame.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FavouritesDialog::FavouritesDialog(QStringList& favourites, Prompt& prompt,
                                   std::function<bool(const QString&)> go, QWidget* parent)
    : QDialog(parent), favourites_(favourites), prompt_(prompt), go_(std::move(go))
{
    setObjectName(QStringLiteral("ffavoris"));
    setWindowTitle(tr("Organize your favourites"));
    // A resizable tool window with no close box, so the buttons (or Escape) close it.
    setWindowFlags(ResizableDialogFlags(true));
    setSizeGripEnabled(true);

    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setSelectionMode(QAbstractItemView::SingleSelection);
    List1_->setMinimumSize(420, 300);
    List1_->setUniformItemSizes(true);

    // Auto-default is off, so a focused button never takes over Enter from the OK default.
    const auto button = [this](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
    };
    button(Command1_, "Command1", tr("O&pen"));
    button(Command2_, "Command2", tr("&Delete"));
    button(Command3_, "Command3", tr("&Ok"));
    button(Command4_, "Command4", tr("&Cancel"));
    Command3_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1_);
    buttons->addWidget(Command2_);
    buttons->addStretch(1);
    buttons->addWidget(Command3_);
    buttons->addWidget(Command4_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List1_, 1);
    layout->addLayout(buttons);

    connect(Command1_, &QPushButton::clicked, this, &FavouritesDialog::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &FavouritesDialog::Command2_Click);
    connect(Command3_, &QPushButton::clicked, this, &FavouritesDialog::Command3_Click);
    connect(Command4_, &QPushButton::clicked, this, &FavouritesDialog::Command4_Click);
    // A double click does the same as Open, with the same checks.
    connect(List1_, &QListWidget::itemDoubleClicked, this, &FavouritesDialog::Command1_Click);

    // Form_Load: the twenty favourites in order, empty ones as empty lines.
    for (int i = 0; i < kFavouriteSlots; ++i) {
        // value() gives an empty string past the end, so a short list still fills every one of the
        // kFavouriteSlots lines.
        const QString slot = favourites_.value(i);
        auto* item = new QListWidgetItem(ShownName(slot), List1_);
        // Lines and SelectedLine read this stored slot text, never the shown form.
        item->setData(Qt::UserRole, slot);
    }
    adjustSize();
    CenterOnScreen(this);
}

QStringList FavouritesDialog::Lines() const
{
    QStringList lines;
    for (int i = 0; i < List1_->count(); ++i)
        lines << List1_->item(i)->data(Qt::UserRole).toString();
    return lines;
}

bool FavouritesDialog::SelectedLine(QString& line)
{
    const QList<QListWidgetItem*> selected = List1_->selectedItems();
    // A slot that IsEmptySlot reports empty counts as no choice, so Open and Delete both refuse it
    // with the same message.
    if (selected.isEmpty() || IsEmptySlot(selected.first()->data(Qt::UserRole).toString())) {
        prompt_.Message(tr("Choose an element please !"));
        return false;
    }
    line = selected.first()->data(Qt::UserRole).toString();
    return true;
}

void FavouritesDialog::Command1_Click()
{
    QString line;
    if (!SelectedLine(line))
        return;
    // With no callback, Open acts like OK. When the callback fails, nothing is written.
    if (go_ && !go_(line))
        return; // the reason was shown; the organiser stays open
    Command3_Click();
}

void FavouritesDialog::Command2_Click()
{
    QString line;
    if (!SelectedLine(line))
        return;
    // Deleting the item takes it out of the list. The favourites change only when OK or a
    // successful Open runs.
    delete List1_->selectedItems().first();
}

void FavouritesDialog::Command3_Click()
{
    // favourites_ is a reference, so this replaces the caller's list in place.
    favourites_ = SlotsFromLines(Lines());
    emit FavouritesChanged();
    accept();
}

void FavouritesDialog::Command4_Click()
{
    reject();
}
