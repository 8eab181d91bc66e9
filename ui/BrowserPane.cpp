#include "ui/BrowserPane.h"

#include "ui/FileListView.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>

namespace {

// The form's geometry is in twips; a logical pixel is 15 of them.
constexpr int Px(int twips)
{
    return (twips + 7) / 15;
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
}

// The form's places at the default font: each control gets the larger of its design size and
// what its text needs, the gaps between them are the form's, and the directory tree and the
// file list take what the pane has beyond that.
void BrowserPane::LayOut()
{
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
        return std::max(2, Px(designNextTop) - Px(designTop) - height);
    };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(Px(20));
    column->addWidget(drive1_);
    column->addSpacing(gap(20, 405, drive1_->minimumHeight()));
    column->addWidget(dir1_, 1);
    column->addSpacing(Px(2385) - Px(405) - Px(1890));
    auto* filter = new QHBoxLayout;
    filter->setContentsMargins(Px(270) - Px(50), 0, 0, 0);
    filter->addWidget(label1_, 0, Qt::AlignVCenter);
    // The box stays beside its label however wide the list grows.
    filter->addSpacing(std::max(6, Px(2700) - Px(270) - label1_->sizeHint().width()));
    filter->addWidget(combo5_);
    filter->addStretch(1);
    column->addLayout(filter);
    column->addSpacing(gap(2385, 2790, combo5_->height()));
    // The file list's row: room beside it for a pane of details.
    fileRow_ = new QHBoxLayout;
    fileRow_->setObjectName(QStringLiteral("fileRow"));
    fileRow_->setSpacing(Px(50));
    fileRow_->addWidget(file1_, 1);
    column->addLayout(fileRow_, 3);
}
