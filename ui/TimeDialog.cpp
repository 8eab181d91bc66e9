/*
 * Builds a fixed-size dialog of three editable number lists for hours, minutes and seconds. OK
 * reads each list's text through PartValue and checks the parts in the order hours, minutes,
 * seconds; the first one out of range is reported through the Prompt and the dialog stays open.
 * When all pass, the zero-padded "hh:mm:ss" is stored and the dialog accepts. Every reject,
 * whether from Cancel, Escape or the close button, resets the result to kNoTime.
 */
#include "ui/TimeDialog.h"

#include "shell/Prompt.h"
#include "ui/DialogFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

QComboBox* NumberList(QWidget* parent, const char* name, int count, const QString& tip)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // Entries run from 0 to count - 1, padded to two digits: "00" to "23" for hours.
    for (int i = 0; i < count; ++i)
        combo->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    // Typing a number is quicker than scrolling through sixty entries.
    combo->setEditable(true);
    // Typed text never becomes a new entry; it is only read back through currentText.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(4);
    combo->setToolTip(tip);
    combo->setCurrentIndex(0);
    return combo;
}

// The value of a typed or chosen part: one or two digits, blanks around them ignored; -1 for
// anything else, so that text never reaches the time.
int PartValue(const QString& text)
{
    // Anchored, so only one or two digits with optional blanks match: " 7 " gives 7, while "007"
    // and "7a" give -1.
    static const QRegularExpression digits(QStringLiteral("^\\s*([0-9]{1,2})\\s*$"));
    const QRegularExpressionMatch match = digits.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

TimeDialog::TimeDialog(Prompt& prompt, QWidget* parent)
    : QDialog(parent, FixedDialogFlags(true)), prompt_(prompt)
{
    setObjectName(QStringLiteral("flheure"));
    setWindowTitle(tr("Select time"));

    Combo1_ = NumberList(this, "Combo1", 24, tr("Select hour"));
    Combo2_ = NumberList(this, "Combo2", 60, tr("Select minutes"));
    Combo3_ = NumberList(this, "Combo3", 60, tr("Select seconds"));

    auto* Command1 = new QPushButton(tr("&Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(tr("Save settings"));
    Command1->setDefault(true);
    auto* Command2 = new QPushButton(tr("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(tr("Cancel your selection"));
    connect(Command1, &QPushButton::clicked, this, &TimeDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &TimeDialog::Command2_Click);

    auto* lists = new QHBoxLayout;
    lists->addWidget(Combo1_);
    lists->addWidget(new QLabel(QStringLiteral(":"), this));
    lists->addWidget(Combo2_);
    lists->addWidget(new QLabel(QStringLiteral(":"), this));
    lists->addWidget(Combo3_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    // The dialog keeps the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // Centering comes after adjustSize so it uses the final size.
    CenterOnScreen(this);
}

void TimeDialog::Command1_Click()
{
    // On the first failing part the method returns before accept, leaving sChosenTime_ as it was.
    const int hours = PartValue(Combo1_->currentText());
    // "24" fails here, and so does an empty or non-numeric text, which PartValue turns into -1.
    if (hours < 0 || hours > 23) {
        prompt_.Message(tr("Invalid hours"));
        return;
    }
    const int minutes = PartValue(Combo2_->currentText());
    if (minutes < 0 || minutes > 59) {
        prompt_.Message(tr("Invalid minutes"));
        return;
    }
    const int seconds = PartValue(Combo3_->currentText());
    if (seconds < 0 || seconds > 59) {
        prompt_.Message(tr("Invalid secondes"));
        return;
    }
    // Hours 7, minutes 5 and seconds 0 give "07:05:00".
    sChosenTime_ = QStringLiteral("%1:%2:%3")
                       .arg(hours, 2, 10, QLatin1Char('0'))
                       .arg(minutes, 2, 10, QLatin1Char('0'))
                       .arg(seconds, 2, 10, QLatin1Char('0'));
    accept();
}

void TimeDialog::Command2_Click()
{
    // Goes through the overridden reject, so the result is reset as well.
    reject();
}

void TimeDialog::reject()
{
    // Resetting here means a dialog that was accepted earlier and later dismissed no longer
    // reports the old time.
    sChosenTime_ = kNoTime;
    QDialog::reject();
}
