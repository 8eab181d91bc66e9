// The about box: its texts, its links and the keys that close it.
#include "ui/AboutDialog.h"
#include "ui/Help.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Each test runs with the URL opener replaced by a recorder, so a click on a link lands in opened_
// instead of a browser; init and cleanup bracket every test function so the recorder never
// outlives one.
class TestAbout : public QObject
{
    Q_OBJECT

    QList<QUrl> opened_;

private slots:
    void init()
    {
        // Cleared before each test so that a test sees only the links its own clicks opened; the
        // recorder returns true as if every link opened.
        opened_.clear();
        SetUrlOpener([this](const QUrl& url) {
            opened_ << url;
            return true;
        });
    }
    // Unhooks the recorder, which captures this, after each test.
    void cleanup() { SetUrlOpener(nullptr); }

    void texts()
    {
        AboutDialog box(nullptr, QStringLiteral("1.2.3"));
        QCOMPARE(box.windowTitle(), QStringLiteral("About ..."));
        // AboutText keeps CR LF line ends, while Label1 shows the same text with each "\r\n"
        // turned into "\n", so one expected string serves both compares.
        const QString expected = QStringLiteral(
            "\r\nVelmora version 1.2.3\r\n"
            "Velmora is freeware: use it, copy it and give it away freely. It comes without any "
            "warranty.\r\n"
            "Written by the Velmora developers\r\n"
            "Send me your comments, suggestions or bug report at velmora@example.org\r\n"
            "You can subsribe to my mailing list to be informed of new release. Simply mail me\r\n"
            "Many thanks to the Velmora users for correcting my english mistakes");
        QCOMPARE(AboutText(QStringLiteral("1.2.3")), expected);
        QString shown = expected;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("Label1"))->text(), shown);
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
                 QStringLiteral("Visit my town in France with it's medieval castle"));
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                 QStringLiteral("Clic here to see Velmora's home page"));
        auto* ok = box.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
        // Only checks that Picture1 has an image at all, not which one.
        QVERIFY(!box.findChild<QLabel*>(QStringLiteral("Picture1"))->pixmap().isNull());
    }

    void links_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QUrl>("url");
        // The picture and the town label lead to the same page; the title label leads to the home
        // page.
        QTest::newRow("picture") << "Picture1" << QUrl("https://velmora.example.org/town.html");
        QTest::newRow("town") << "Label3" << QUrl("https://velmora.example.org/town.html");
        QTest::newRow("home page") << "lblTitle" << QUrl("https://velmora.example.org/");
    }
    void links()
    {
        QFETCH(QString, control);
        QFETCH(QUrl, url);
        AboutDialog box;
        box.show();
        auto* label = box.findChild<QLabel*>(control);
        // A left click must open exactly its one URL, and a right click must open nothing more;
        // the box stays open after a link is followed.
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(opened_, QList<QUrl>{url});
        QTest::mouseClick(label, Qt::RightButton);
        QCOMPARE(opened_.size(), 1);
        QVERIFY(box.isVisible());
    }

    void keysClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void keysClose()
    {
        QFETCH(int, key);
        AboutDialog box;
        box.show();
        // Waiting for exposure makes the key reach a shown dialog; Enter goes to the default OK
        // button and Escape to the dialog itself, and either one closes it without opening a link.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::keyClick(&box, Qt::Key(key));
        QVERIFY(!box.isVisible());
        QVERIFY(opened_.isEmpty());
    }
};

QTEST_MAIN(TestAbout)
#include "TestAbout.moc"
