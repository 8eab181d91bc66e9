/*
 * Turns the attributes dialog's check boxes into an AttributeChoice. The constructor copies the
 * program's current choice, builds the master box and a panel of four attribute boxes, and then
 * disarms the copy. Only cmdOK_Click arms it again, from the master box, and rebuilds the bit sum
 * from the four boxes; Cancel, Escape or closing the window leave the copy disarmed with the bits
 * it came with. On a volume that is not FAT, the archive, system and hidden boxes are disabled and
 * stay unchecked, so OK adds none of their bits.
 */
#include "ui/AttributesDialog.h"

#include "ui/DialogFrame.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <linux/magic.h>
#include <sys/vfs.h>

bool IsFatVolume(const QByteArray& directory)
{
    // statfs fills `fs` for the volume holding the path; an empty path never reaches the call.
    struct statfs fs;
    // A failing call, such as a missing directory or no permission, gives false, so an unknown
    // volume is treated as not FAT.
    return !directory.isEmpty() && ::statfs(directory.constData(), &fs) == 0 &&
           fs.f_type == MSDOS_SUPER_MAGIC;
}

AttributesDialog::AttributesDialog(const AttributeChoice& current, bool fatVolume, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()), choice_(current)
{
    setObjectName(QStringLiteral("attributs"));
    setWindowTitle(tr("Change file's attributes"));

    Check1_ = new QCheckBox(tr("Change file's attributes"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Check1_->setChecked(true);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto box = [panel](const char* name, const QString& caption) {
        auto* check = new QCheckBox(caption, panel);
        check->setObjectName(QString::fromLatin1(name));
        return check;
    };
    Archive_ = box("Archive", tr("Archive"));
    ReadOnly_ = box("ReadOnly", tr("Read-Only"));
    System_ = box("System", tr("System"));
    Hidden_ = box("Hidden", tr("Hidden"));
    ReadOnly_->setToolTip(tr("The renamed files lose every write permission; cleared, "
                             "their owner may write them again"));
    // The boxes are disabled, not hidden, so the grid keeps its four places; they remain unchecked
    // as made.
    if (!fatVolume) {
        const QString tip = tr(
            "Not available here: only FAT volumes keep this attribute (on Linux a hidden file is "
            "one whose name begins with a dot)");
        for (QCheckBox* check : {Archive_, System_, Hidden_}) {
            check->setEnabled(false);
            check->setToolTip(tip);
        }
    }
    auto* grid = new QGridLayout(panel);
    grid->addWidget(Archive_, 0, 0);
    grid->addWidget(ReadOnly_, 0, 1);
    grid->addWidget(System_, 1, 0);
    grid->addWidget(Hidden_, 1, 1);
    if (!fatVolume) {
        auto* note = new QLabel(
            tr("Archive, System and Hidden: not available, this volume is not FAT"), panel);
        note->setObjectName(QStringLiteral("lblNotAvailable"));
        note->setEnabled(false);
        grid->addWidget(note, 2, 0, 1, 2);
    }

    const auto [cmdOK, cmdCancel] = LayOutChoiceDialog(this, Check1_, panel);
    connect(cmdOK, &QPushButton::clicked, this, &AttributesDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &AttributesDialog::cmdCancel_Click);

    // Form_Load: the choice stays off unless OK arms it again.
    choice_.bChangeAttributes = false;
    adjustSize();
    CenterOnScreen(this);
}

void AttributesDialog::cmdOK_Click()
{
    // The sum starts from zero on each OK, so a box cleared since the last OK drops its constant.
    // For example, Read-Only and Hidden checked give AttrReadOnly + AttrHidden.
    choice_.nAttributes = 0;
    // With the master box cleared, the choice comes back disarmed even though the bits are still
    // computed from the boxes.
    choice_.bChangeAttributes = Check1_->isChecked();
    if (Archive_->isChecked())
        choice_.nAttributes += AttrArchive;
    if (ReadOnly_->isChecked())
        choice_.nAttributes += AttrReadOnly;
    if (Hidden_->isChecked())
        choice_.nAttributes += AttrHidden;
    if (System_->isChecked())
        choice_.nAttributes += AttrSystem;
    accept();
}

void AttributesDialog::cmdCancel_Click()
{
    // Only the arm changes here; the bits keep the value copied from `current`.
    choice_.bChangeAttributes = false;
    reject();
}
