#include "ui/InformationDialog.h"

#include "ui/DialogFrame.h"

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
    return QStringLiteral("Program installation's date is ") + s.FirstDateUse + crlf +
           QStringLiteral("Last time you use Velmora was ") + s.LastUseDate +
           QStringLiteral(" at ") + s.LastUseTime + crlf + QStringLiteral("You run the program ") +
           SignedNumber(s.NumberOfRuns) + QStringLiteral(" times") + crlf +
           QStringLiteral("Last time, you rename ") + SignedNumber(s.NumberOFiles) +
           QStringLiteral(" files in ") + s.LastDirectory + crlf +
           QStringLiteral("Don' forget to see my home page (") + VelmoraHomePage() +
           QStringLiteral(") to have last version of Velmora or mail me at ") +
           VelmoraMaintainerMail() +
           QStringLiteral(" to send me your comment sugestions or bug report.") + crlf;
}

InformationDialog::InformationDialog(const AppSettings& statistics, QWidget* parent)
    : QDialog(parent, FixedDialogFlags(true))
{
    setObjectName(QStringLiteral("Infos"));
    setWindowTitle(QStringLiteral("Infos"));

    auto* Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFixedSize(Px(6765), Px(1680)); // it scrolls: its text needs no more room
    // The editor shows one line per line break; CR LF is the text's own form.
    QString shown = InfoText(statistics);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.chop(1);
    Text1->setPlainText(shown);

    auto* Command1 = new QPushButton(QStringLiteral("&Ok"), this);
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
