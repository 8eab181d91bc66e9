/*
 * Builds the fixed-size about box from positions given in twips and converted by Px, with the text
 * from AboutText in a boxed label. When the desktop font needs more room, the label grows, and the
 * dialog, the home-page link, the separator and OK all move down by the same amount. Three link
 * labels open the town page or the home page through OpenUrl, and OK accepts the dialog.
 */
#include "ui/AboutDialog.h"

#include "settings/AppSettings.h"
#include "ui/DialogFrame.h"
#include "ui/Help.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include <functional>

namespace {

// Converts twips to pixels by integer division, so fractions are dropped: Px(270) is 18 and
// Px(6808) is 453.
constexpr int Px(int twips)
{
    return twips / 15;
}

// A label that acts on a left click, with the hand pointer of a link.
class LinkLabel : public QLabel
{
public:
    // onClick_ is stored by value and called on each release that qualifies.
    LinkLabel(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), onClick_(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The callback fires only if the left button is released while the pointer is still inside
        // the label, so dragging off the label cancels the click. The base handler runs in every
        // case.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> onClick_;
};

// A small greyscale picture of a castle on its hill at dusk (86 x 66 pixels).
QPixmap TownPicture()
{
    // fillRect covers the whole pixmap first, because a new QPixmap's pixels are undefined.
    QPixmap pixmap(86, 66);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 66);
    sky.setColorAt(0, QColor(90, 90, 90));
    sky.setColorAt(1, QColor(200, 200, 200));
    p.fillRect(pixmap.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 120));
    QPainterPath hill;
    hill.moveTo(0, 66);
    hill.cubicTo(20, 40, 60, 38, 86, 52);
    hill.lineTo(86, 66);
    p.drawPath(hill);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(22, 28, 44, 20); // curtain wall
    p.drawRect(18, 16, 12, 32); // left tower
    p.drawRect(58, 16, 12, 32); // right tower
    p.drawRect(37, 8, 14, 40);  // keep
    // The four x values from 37 to 49 put battlements on the keep at y 5, above its top at 8. The
    // other values put them on the two towers at y 13, above their top at 16.
    for (int x : {18, 22, 26, 37, 41, 45, 49, 58, 62, 66})
        p.drawRect(x, x >= 37 && x <= 49 ? 5 : 13, 3, 3); // battlements
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(41, 38, 6, 10); // gate
    p.drawRect(42, 14, 3, 5);  // window
    return pixmap;
}

} // namespace

QString TownPageAddress()
{
    return QStringLiteral("https://velmora.example.org/town.html");
}

QString AboutText(const QString& version)
{
    // The first part is empty, so the joined text starts with a line break. An empty version gives
    // the bare program name as the title line.
    const QStringList parts = {
        QString(),
        version.isEmpty() ? QStringLiteral("Velmora")
                          : QCoreApplication::translate("about", "Velmora version %1").arg(version),
        QCoreApplication::translate("about", "Velmora is freeware: use it, copy it and give it "
                                             "away freely. It comes without any warranty."),
        QCoreApplication::translate("about", "Written by the Velmora developers"),
        QCoreApplication::translate("about",
                                    "Send me your comments, suggestions or bug report at %1")
            .arg(VelmoraMaintainerMail()),
        QCoreApplication::translate("about", "You can subsribe to my mailing list to be informed "
                                             "of new release. Simply mail me"),
        QCoreApplication::translate("about",
                                    "Many thanks to the Velmora users for correcting my english "
                                    "mistakes"),
    };
    // The parts are joined with CR LF, and the constructor turns these into plain line breaks
    // before showing them.
    return parts.join(QStringLiteral("\r\n"));
}

AboutDialog::AboutDialog(QWidget* parent, const QString& version)
    : QDialog(parent, FixedDialogFlags())
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(tr("About ..."));

    auto* Picture1 = new LinkLabel(this, [this] { Picture1_Click(); });
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(TownPicture());
    Picture1->setGeometry(Px(270), Px(270), 86, 66);
    Picture1->setToolTip(TownPageAddress());

    auto* Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::Box);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    QFont small = Label1->font();
    small.setPointSizeF(8.25);
    Label1->setFont(small);
    Label1->setGeometry(Px(1950), Px(105), Px(4815), Px(2130));
    // An empty version falls back to the application's version.
    QString text = AboutText(version.isEmpty() ? QCoreApplication::applicationVersion() : version);
    Label1->setText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The box grows downwards where the desktop's font needs more room than the design gave.
    const int extra = qMax(0, Label1->heightForWidth(Label1->width()) + 4 - Label1->height());
    Label1->resize(Label1->width(), Label1->height() + extra);
    setFixedSize(Px(6855), Px(3300) + extra);

    QFont link = small;
    link.setUnderline(true);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));

    auto* Label3 = new LinkLabel(this, [this] { Label3_Click(); });
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setText(tr("Visit my town in France with it's medieval castle"));
    Label3->setFont(link);
    Label3->setPalette(blue);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    Label3->setGeometry(Px(45), Px(1350), Px(1785), Px(465));
    // This link only grows to its wrapped height. Nothing below it moves down.
    Label3->resize(Label3->width(),
                   qMax(Label3->height(), Label3->heightForWidth(Label3->width())));
    Label3->setToolTip(TownPageAddress());

    auto* lblTitle = new LinkLabel(this, [this] { lblTitle_Click(); });
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setText(tr("Clic here to see Velmora's home page"));
    lblTitle->setFont(link);
    lblTitle->setPalette(blue);
    lblTitle->move(Px(2610), Px(2385) + extra);
    // adjustSize fits the link to its one-line text, starting from the position it was just moved
    // to.
    lblTitle->adjustSize();
    lblTitle->setToolTip(VelmoraHomePage());

    // An etched separator above the button: a grey line over a white one.
    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1(1)"));
    // Both strips span Px(6808) - Px(60) = 449 pixels, and the white strip starts one pixel below
    // the grey one.
    line1->setGeometry(Px(60), Px(2805) + extra, Px(6808) - Px(60), 1);
    // autoFillBackground makes the frame paint its Window colour, and that fill is what draws the
    // line.
    line1->setAutoFillBackground(true);
    QPalette grey = line1->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    line1->setPalette(grey);
    auto* line0 = new QFrame(this);
    line0->setObjectName(QStringLiteral("Line1(0)"));
    line0->setGeometry(Px(60), Px(2805) + extra + 1, Px(6808) - Px(60), 2);
    line0->setAutoFillBackground(true);
    QPalette white = line0->palette();
    white.setColor(QPalette::Window, Qt::white);
    line0->setPalette(white);

    auto* cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Px(5445), Px(2880) + extra, Px(1260), Px(345));
    // The button is the default and has focus, so Enter closes the box at once.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &AboutDialog::cmdOK_Click);
    cmdOK->setFocus();

    // This is called last, once the fixed size includes extra, so the whole box is centred.
    CenterOnScreen(this);
}

void AboutDialog::Picture1_Click()
{
    OpenUrl(QUrl(TownPageAddress()));
}

void AboutDialog::Label3_Click()
{
    OpenUrl(QUrl(TownPageAddress()));
}

void AboutDialog::lblTitle_Click()
{
    OpenUrl(QUrl(VelmoraHomePage()));
}

void AboutDialog::cmdOK_Click()
{
    accept();
}
