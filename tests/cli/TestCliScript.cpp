// velmora-cli --script, run as a user runs it: a process in a home of its own.
#include "support/Fixtures.h"
#include <QProcess>
#include <QtTest>
#include <sys/stat.h>

using fixtures::Join;
using Files = fixtures::Files;

namespace {

// One script that upper-cases every name; several rows reuse it so that only their options or the
// script's size or bytes differ.
const QByteArray kUpper = "function newName(file) {\n  return file.name.toUpperCase();\n}\n";

} // namespace

class TestCliScript : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // Working directory for the CLI; it holds only the three files made by init, so its snapshot
    // shows exactly the renames.
    QByteArray dir_;
    // Given to the child as HOME, so presets and anything else the CLI saves land in the temporary
    // tree.
    QByteArray home_;

    struct CliRun
    {
        // Stays -1 when the process does not finish within 60 seconds, since Run then returns a
        // default CliRun with empty output.
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    CliRun Run(const QStringList& args)
    {
        QProcess p;
        p.setWorkingDirectory(QString::fromUtf8(dir_));
        // Starts from the caller's environment but pins a UTF-8 C locale and points HOME at home_;
        // the XDG variables are removed so configuration and state paths fall back to that HOME.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("HOME"), QString::fromUtf8(home_));
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.remove(QStringLiteral("XDG_STATE_HOME"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELMORA_CLI_PATH), args);
        // Closing standard input gives the child end of file at once, so a read from it cannot
        // hang the run.
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

    QString Script(const QByteArray& contents)
    {
        // Written in home_, not dir_, so the script is never one of the files renamed or shown by
        // SnapshotMap.
        const QByteArray path = home_ + "/rename.js";
        fixtures::WriteFile(path, contents);
        return QString::fromUtf8(path);
    }

private slots:
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->realBytes() + "/w";
        home_ = tmp_->realBytes() + "/home";
        QVERIFY(::mkdir(dir_.constData(), 0755) == 0 && ::mkdir(home_.constData(), 0755) == 0);
        // Each file holds its own original name, so a snapshot's content tells which file a new
        // name came from; the space and the colon exercise name handling and the Windows portable
        // step.
        for (const QByteArray name : {"a b.txt", "c:d.txt", "e.txt"})
            QVERIFY(fixtures::WriteFile(Join(dir_, name), name));
    }

    void scripts_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("extra"); // options before --script
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<Files>("after");
        QTest::addColumn<QByteArray>("err"); // standard error contains it

        const Files untouched{{"a b.txt", "a b.txt"}, {"c:d.txt", "c:d.txt"}, {"e.txt", "e.txt"}};
        QTest::newRow("upper case")
            << kUpper << QStringList() << 0
            << Files{{"A B.TXT", "a b.txt"}, {"C:D.TXT", "c:d.txt"}, {"E.TXT", "e.txt"}}
            << QByteArray();
        // The script's name goes through the portable step like any rule's.
        QTest::newRow("portable for Windows")
            << kUpper << QStringList{"--portable", "windows"} << 0
            << Files{{"A B.TXT", "a b.txt"}, {"C_D.TXT", "c:d.txt"}, {"E.TXT", "e.txt"}}
            << QByteArray();
        QTest::newRow("one file kept")
            << QByteArray("function newName(file) {\n  if (file.name === \"c:d.txt\")\n"
                          "    return null.name;\n  return \"x\" + file.index;\n}\n")
            << QStringList() << 1
            << Files{{"x0", "a b.txt"}, {"c:d.txt", "c:d.txt"}, {"x2", "e.txt"}}
            << QByteArray("c:d.txt: script error at line 3: TypeError: ");
        // One byte that is not valid UTF-8, inside a leading comment, is enough for the script to
        // be refused with exit code 2 and no file touched.
        QTest::newRow("not UTF-8") << QByteArray("// caf\xE9\n") + kUpper << QStringList() << 2
                                   << untouched << QByteArray("is not UTF-8 text");
        // The 1024 * 1024 spaces push the script past the size limit although its code would run
        // fine.
        QTest::newRow("larger than 1 MB") << kUpper + QByteArray(1024 * 1024, ' ') << QStringList()
                                          << 2 << untouched << QByteArray("is larger than 1 MB");
        QTest::newRow("syntax error")
            << QByteArray("function newName(file) {\n  return file.name +;\n}\n") << QStringList()
            << 2 << untouched
            << QByteArray("The script cannot run: script error at line 2: SyntaxError: ");
        // -p upper chooses another prefix action, which conflicts with --script, so nothing is
        // renamed and the exit code is 2.
        QTest::newRow("another prefix action")
            << kUpper << QStringList{"-p", "upper"} << 2 << untouched
            << QByteArray("--script needs the prefix action \"Script\"");
    }

    void scripts()
    {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, extra);
        QFETCH(int, exitCode);
        QFETCH(Files, after);
        QFETCH(QByteArray, err);
        const CliRun run = Run(extra + QStringList{"-q", "--script", Script(script)});
        // Checked first so that a failing row shows the run's standard error; an empty expected
        // text matches any output.
        QVERIFY2(run.err.contains(err), run.err.constData());
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(fixtures::SnapshotMap(dir_), after);
    }

    // Saved with a preset, the script names the files when the preset is used.
    void presetWithAScript()
    {
        // The script is saved into a preset under the test's own HOME.
        CliRun run = Run({"--script", Script(kUpper), "--save-preset", "shout"});
        QCOMPARE(run.exitCode, 0);
        // Removing the script file means the preset run cannot read the script from it.
        QVERIFY(QFile::remove(Script("")));
        run = Run({"-q", "--preset", "shout"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"A B.TXT", "C:D.TXT", "E.TXT"}));
    }
};

QTEST_GUILESS_MAIN(TestCliScript)
#include "TestCliScript.moc"
