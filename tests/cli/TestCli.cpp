#include "support/Fixtures.h"
#include <QProcess>
#include <QtTest>

using fixtures::Join;

namespace {

struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    QByteArray dir_;

    CliRun Run(const QStringList& args, const QByteArray& workingDirectory = QByteArray())
    {
        QProcess p;
        p.setWorkingDirectory(
            QString::fromUtf8(workingDirectory.isEmpty() ? dir_ : workingDirectory));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELMORA_CLI_PATH), args);
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

    void MakeFiles(const QList<QByteArray>& names)
    {
        for (const QByteArray& n : names)
            QVERIFY(fixtures::WriteFile(Join(dir_, n), n));
    }

private slots:
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->bytes();
    }

    void helpDocumentsEveryOption()
    {
        const CliRun r = Run({QStringLiteral("--help")});
        QCOMPARE(r.exitCode, 0);
        for (const char* option :
             {"--directory",  "--pattern",    "--prefix",      "--ext",        "--text",
              "--add",        "--add-at",     "--counter",     "--size",       "--date",
              "--time",       "--search",     "--replace",     "--delete",     "--ext-text",
              "--ext-add",    "--ext-add-at", "--ext-counter", "--ext-size",   "--ext-date",
              "--ext-time",   "--ext-search", "--ext-replace", "--ext-delete", "--content-chars",
              "--expression", "--form-begin", "--form-step",   "--form-chars", "--preview",
              "--copy",       "--undo-file",  "--log-file",    "--batch-file", "--before",
              "--after",      "--end",        "--help",        "--version",    "-C,",
              "-p,",          "-x,",          "-e,",           "-n,",          "-h,"})
            QVERIFY2(r.out.contains(option), option);
    }

    void refusedBeforeAnythingIsTouched_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("unknown option")
            << QStringList{"--frobnicate"}
            << QByteArray("velmora-cli: unknown option \"--frobnicate\"");
        QTest::newRow("missing value")
            << QStringList{"--text"} << QByteArray("velmora-cli: option \"--text\" needs a value");
        QTest::newRow("unknown action")
            << QStringList{"-p", "shout"}
            << QByteArray("velmora-cli: unknown prefix action \"shout\"");
        QTest::newRow("step 0") << QStringList{"--counter", "1:0:3"}
                                << QByteArray(
                                       "velmora-cli: Step for counter is invalid, change it.");
        QTest::newRow("out of 16 bits")
            << QStringList{"--ext-counter", "1:40000:3"}
            << QByteArray("velmora-cli: The number in \"--ext-counter step\" must lie between "
                          "-32768 and 32767, change it.");
        QTest::newRow("too few digits")
            << QStringList{"--counter", "1:1:1"}
            << QByteArray("velmora-cli: Counter for prefix will not have enought digits to rename "
                          "all files. Change counter digits");
        QTest::newRow("expression")
            << QStringList{"-e", "<curext"}
            << QByteArray("velmora-cli: Error, number of '>' is different from number of '<'");
        QTest::newRow("content chars") << QStringList{"-p", "content", "--content-chars", "0"}
                                       << QByteArray("velmora-cli: Numbers of characters to take "
                                                     "from file is not valid. Change it !");
        QTest::newRow("value given to a flag")
            << QStringList{"--copy=no"}
            << QByteArray("velmora-cli: option \"--copy\" takes no value");
        QTest::newRow("unknown flag among combined ones")
            << QStringList{"-nqz"} << QByteArray("velmora-cli: unknown option \"-z\"");
        QTest::newRow("missing file")
            << QStringList{"nothere.txt"}
            << QByteArray("velmora-cli: There is no file \"nothere.txt\" in \".\".");
    }

    void refusedBeforeAnythingIsTouched()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        MakeFiles({"1.txt", "2.txt", "3.txt", "4.txt", "5.txt", "6.txt", "7.txt", "8.txt", "9.txt",
                   "10.txt"});
        const auto before = fixtures::Snapshot(dir_);
        const CliRun r = Run(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.startsWith(message), r.err.constData());
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(fixtures::Snapshot(dir_), before);
    }

    void previewListsEveryFileInFileManagerOrder()
    {
        MakeFiles({"file10.jpg", "file2.jpg", "File1.JPG", "notes.txt"});
        const CliRun r = Run({"-n", "--pattern", "*.jpg", "-e", "IMG_<ddd>.<EXLower>"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("File1.JPG  => IMG_001.jpg\n"
                                   "file2.jpg  => IMG_002.jpg\n"
                                   "file10.jpg  => IMG_003.jpg\n"));
        QCOMPARE(fixtures::Names(dir_),
                 (QList<QByteArray>{"File1.JPG", "file10.jpg", "file2.jpg", "notes.txt"}));
    }

    void renamesTheGivenFilesInOrder()
    {
        QVERIFY(::mkdir(Join(dir_, "sub").constData(), 0755) == 0);
        const QByteArray sub = Join(dir_, "sub");
        for (const QByteArray n : {"b.txt", "a.txt", "c\xff.txt"})
            QVERIFY(fixtures::WriteFile(Join(sub, n), n));
        const CliRun r = Run({"-C", "sub", "--text", "doc", "--counter", "1:1:2:right", "-x",
                              "upper", "--undo-file", "undo.sh", "b.txt", "a.txt"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("Rename b.txt to doc01.TXT\nRename a.txt to doc02.TXT\n"));
        QCOMPARE(fixtures::Names(sub), (QList<QByteArray>{"c\xff.txt", "doc01.TXT", "doc02.TXT"}));
        QCOMPARE(fixtures::ReadFile(Join(sub, "doc02.TXT")), QByteArray("a.txt"));
        // A relative journal path means the working directory.
        QVERIFY(
            fixtures::ReadFile(Join(dir_, "undo.sh")).contains("mv -n -T -- 'doc01.TXT' 'b.txt'"));
    }

    void nonUtf8NamesArePrintedAndRenamedExactly()
    {
        MakeFiles({"caf\xe9.txt"});
        // QProcess would send its arguments as UTF-8; printf makes the raw byte.
        QProcess p;
        p.setWorkingDirectory(tmp_->path());
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec \"$0\" -p upper \"$(printf 'caf\\351.txt')\""),
                 QStringLiteral(VELMORA_CLI_PATH)});
        QVERIFY(p.waitForFinished(60000));
        const CliRun r{p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("Rename caf\xe9.txt to CAF\xe9.txt\n"));
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"CAF\xe9.txt"});
    }

    void aFileWithoutContentStopsTheRun()
    {
        MakeFiles({"a.txt"});
        QVERIFY(fixtures::WriteFile(Join(dir_, "b.txt"), ""));
        const CliRun r = Run({"-p", "content", "a.txt", "b.txt"});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray("Rename a.txt to a.txt.txt\n"));
        QCOMPARE(r.err, QByteArray("velmora-cli: Error, unable to rename file b.txt because "
                                   "file's content is equal to zero !\n"));
    }

    void aFileThatKeepsItsNameGivesStatusOne()
    {
        MakeFiles({"a.txt", "b.txt"});
        const CliRun r = Run({"--search", "a", "--replace", "x/y"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("a.txt: the new name contains \"/\""), r.err.constData());
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"a.txt", "b.txt"}));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "TestCli.moc"
