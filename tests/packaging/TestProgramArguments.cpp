// velmora --help and --version answer without a display (as in a terminal over ssh, or when a
// package is checked); an unknown option is refused before anything else happens.
#include <QProcess>
#include <QtTest>

namespace {

// What one run printed and how it ended; exitCode stays -1 when the program does not finish in
// time.
struct Ran
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the built program with the display variables and Qt's platform override removed, so no
// display can be found; if it has not exited after 30 seconds, the default Ran comes back.
Ran RunWithoutDisplay(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELMORA_GUI_PATH), args);
    if (!p.waitForFinished(30000))
        return {};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

} // namespace

class TestProgramArguments : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("outStart");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("--version")
            << QStringList{"--version"} << 0 << QByteArray("velmora " VELMORA_TEST_VERSION "\n")
            << QByteArray();
        QTest::newRow("--help") << QStringList{"--help"} << 0
                                << QByteArray("Usage: velmora [PATH]...\n") << QByteArray();
        // -h is honoured after a path too.
        QTest::newRow("-h after a path")
            << QStringList{"/tmp", "-h"} << 0 << QByteArray("Usage: velmora [PATH]...\n")
            << QByteArray();
        QTest::newRow("unknown option")
            << QStringList{"--frobnicate"} << 2 << QByteArray()
            << QByteArray("velmora: unknown option \"--frobnicate\" (velmora --help lists them)\n");
        // After "--" the argument is a path, so the program goes on to look for a display and ends
        // with 1.
        QTest::newRow("--help after -- is a path")
            << QStringList{"--", "--help"} << 1 << QByteArray()
            << QByteArray("velmora: no display found; to rename files without one, use "
                          "velmora-cli (velmora-cli --help).\n");
    }
    void answersWithoutDisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, outStart);
        QFETCH(QByteArray, err);
        const Ran r = RunWithoutDisplay(args);
        // Standard error must match exactly; standard output only has to start with outStart, and
        // must be empty when outStart is.
        QCOMPARE(r.err, err);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.out.startsWith(outStart), r.out.constData());
        if (outStart.isEmpty())
            QCOMPARE(r.out, QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestProgramArguments)
#include "TestProgramArguments.moc"
