// The information window: its five lines from a settings file with known statistics.
#include "ui/InformationDialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestInfos : public QObject
{
    Q_OBJECT

private slots:
    // Pins the default locale to US English so that the expected English strings below do not
    // depend on the machine running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Each row holds the raw texts stored as NumberOfRuns and NumberOFiles, and the third and
    // fourth lines the window must show. A number that is not negative gets two spaces before it:
    // "12" gives "program  12 times". A minus sign takes one of those spaces: "-3" gives "program
    // -3 times". Text that does not read as a number falls back to 1 run and 0 files.
    void lines_data()
    {
        QTest::addColumn<QString>("runs");
        QTest::addColumn<QString>("files");
        QTest::addColumn<QString>("line3");
        QTest::addColumn<QString>("line4");
        QTest::newRow("twelve starts, no file")
            << "12"
            << "0"
            << "You run the program  12 times"
            << "Last time, you rename  0 files in /home/ann/Photos";
        QTest::newRow("negative numbers take the space")
            << "-3"
            << "-40"
            << "You run the program -3 times"
            << "Last time, you rename -40 files in /home/ann/Photos";
        QTest::newRow("largest 32-bit number")
            << "2147483647"
            << "100000"
            << "You run the program  2147483647 times"
            << "Last time, you rename  100000 files in /home/ann/Photos";
        QTest::newRow("unreadable numbers: the defaults")
            << "many"
            << ""
            << "You run the program  1 times"
            << "Last time, you rename  0 files in /home/ann/Photos";
    }
    void lines()
    {
        QFETCH(QString, runs);
        QFETCH(QString, files);
        QFETCH(QString, line3);
        QFETCH(QString, line4);
        // The temporary folder and the settings file in it are removed when the test row ends, so
        // rows never read each other's values.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmora.ini"));
        {
            // The inner braces end this QSettings before LoadSettings runs, because QSettings
            // writes its changes to the file when it is destroyed.
            QSettings store(path, QSettings::IniFormat);
            store.beginGroup(QStringLiteral("Param"));
            store.setValue(QStringLiteral("FirstDateUse"), QStringLiteral("1/2/2024"));
            store.setValue(QStringLiteral("LastUseDate"), QStringLiteral("3/4/2024"));
            store.setValue(QStringLiteral("LastUseTime"), QStringLiteral("4:05 PM"));
            store.setValue(QStringLiteral("NumberOfRuns"), runs);
            store.setValue(QStringLiteral("NumberOFiles"), files);
            store.setValue(QStringLiteral("LastDirectory"), QStringLiteral("/home/ann/Photos"));
        }
        const AppSettings statistics = LoadSettings(path).settings;
        // Lines one, two and five are the same in every row. Every line, the last one included,
        // ends in "\r\n".
        const QString expected =
            QStringLiteral("Program installation's date is 1/2/2024\r\n"
                           "Last time you use Velmora was 3/4/2024 at 4:05 PM\r\n") +
            line3 + QStringLiteral("\r\n") + line4 +
            QStringLiteral("\r\n"
                           "Don' forget to see my home page (https://velmora.example.org/) to "
                           "have last version of Velmora or mail me at velmora@example.org to "
                           "send me your comment sugestions or bug report.\r\n");
        // InfoText is checked alone first, so a mismatch here points at the text rather than at
        // the dialog.
        QCOMPARE(InfoText(statistics), expected);

        InformationDialog window(statistics);
        QCOMPARE(window.windowTitle(), QStringLiteral("Infos"));
        QCOMPARE(window.size(), QSize(467, 164));
        const QString shown =
            window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
        // Splitting at '\n' must give exactly five pieces, with lines three and four equal to the
        // rows' values. So the widget holds the lines without their '\r' and without a final line
        // break.
        QCOMPARE(shown.split(QLatin1Char('\n')).at(2), line3);
        QCOMPARE(shown.split(QLatin1Char('\n')).at(3), line4);
        QCOMPARE(shown.split(QLatin1Char('\n')).size(), 5);
    }

    void enterCloses()
    {
        InformationDialog window(AppSettings::Defaults());
        // The window is shown and exposed first so that the Return key press reaches a visible
        // dialog and its default button.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* ok = window.findChild<QPushButton*>(QStringLiteral("Command1"));
        QCOMPARE(ok->text(), QStringLiteral("&Ok"));
        QVERIFY(ok->isDefault());
        QSignalSpy accepted(&window, &QDialog::accepted);
        QTest::keyClick(&window, Qt::Key_Return);
        // Return must accept the dialog through the default "&Ok" button exactly once, and
        // accepting hides it.
        QCOMPARE(accepted.count(), 1);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestInfos)
#include "TestInfos.moc"
