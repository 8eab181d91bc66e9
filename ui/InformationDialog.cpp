#include "ui/InformationDialog.h"

#include "ui/DialogFrame.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// 15 twips to a pixel.
constexpr int Px(int twips)
{
    return twips / 15;
}

// A number as the statistics lines write it: a leading space, or the minus sign in its place.
QString SignedNumber(qint32 n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

} // namespace

QString InfoText(const AppSettings& s)
{
    const QString crlf = QStringLiteral("\r\n");
    return QCoreApplication::translate("Infos", "Program installation's date is %1")
               .arg(s.FirstDateUse) +
           crlf +
           QCoreApplication::translate("Infos", "Last time you use Velmora was %1 at %2")
               .arg(s.LastUseDate, s.LastUseTime) +
           crlf +
           QCoreApplication::translate("Infos", "You run the program %1 times")
               .arg(SignedNumber(s.NumberOfRuns)) +
           crlf +
           QCoreApplication::translate("Infos", "Last time, you rename %1 files in %2")
               .arg(SignedNumber(s.NumberOFiles), s.LastDirectory) +
           crlf +
           QCoreApplication::translate(
               "Infos",
               "Don' forget to see my home page (%1) to have last version of Velmora or mail me "
               "at %2 to send me your comment sugestions or bug report.")
               .arg(VelmoraHomePage(), VelmoraMaintainerMail()) +
           crlf;
}

InformationDialog::InformationDialog(const AppSettings& statistics, QWidget* parent)
    : QDialog(parent, FixedDialogFlags(true))
{
    setObjectName(QStringLiteral("Infos"));
    setWindowTitle(tr("Infos"));

    auto* Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFixedSize(Px(6765), Px(1680)); // it scrolls: its text needs no more room
    // The editor shows one line per line break; CR LF is the text's own form.
    QString shown = InfoText(statistics);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.chop(1);
    Text1->setPlainText(shown);

    auto* Command1 = new QPushButton(tr("&Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setMinimumSize(Px(2310), Px(330));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &InformationDialog::Command1_Click);
    Command1->setFocus();

    // The form's places and size at its font; as large as the texts need at a larger one.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Px(135), Px(180), Px(7005) - Px(135) - Px(6765),
                               Px(2460) - Px(2025) - Px(330));
    layout->setSpacing(Px(2025) - Px(180) - Px(1680));
    layout->addWidget(Text1);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->activate();

    CenterOnScreen(this);
}

void InformationDialog::Command1_Click()
{
    accept();
}
