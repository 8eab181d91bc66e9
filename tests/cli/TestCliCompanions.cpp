// velmora-cli --companions: the preview, the run and its undo script keep a camera's RAW, JPEG
// and sidecars together; a preset keeps the choice.
#include "support/Fixtures.h"
#include <QProcess>
#include <QtTest>

using fixtures::Join;
using Names = QList<QByteArray>;

namespace {

// What one CLI run left behind; exitCode stays -1 and both outputs stay empty when Run gives up
// waiting, so every comparison against a real result fails.
struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Two shots, each a RAW with a JPEG, plus sidecars of both naming styles on the first, and one
// unrelated file that belongs to no group.
const Names kShots = {"IMG_0001.CR2", "IMG_0001.CR2.xmp", "IMG_0001.JPG", "IMG_0001.xmp",
                      "IMG_0002.CR2", "IMG_0002.JPG",     "notes.txt"};

} // namespace

// Each test slot gets a fresh temporary tree from init and loses it in cleanup, so files, presets
// and run history never carry over from one row into the next.
class TestCliCompanions : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // The photos directory inside the temporary tree; every CLI run starts here, so the bare file
    // names in the expectations are relative to it.
    QByteArray dir_;

    // A C.UTF-8 locale keeps the CLI's messages and sorting predictable, and pointing the XDG
    // state and config homes into the temporary tree keeps saved presets and run history inside
    // the test and out of the user's own.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromUtf8(tmp_->bytes() + "/state"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromUtf8(tmp_->bytes() + "/config"));
        return env;
    }

    CliRun Run(const QStringList& args)
    {
        QProcess p;
        p.setWorkingDirectory(QString::fromUtf8(dir_));
        p.setProcessEnvironment(Environment());
        // VELMORA_CLI_PATH is given by the build; the arguments go straight to the program with no
        // shell in between, so patterns like *.jpg reach it unexpanded.
        p.start(QStringLiteral(VELMORA_CLI_PATH), args);
        // Closing standard input means a CLI that reads file names from it sees the end at once
        // instead of waiting for the timeout.
        p.closeWriteChannel();
        // A run that hangs for a minute yields a default CliRun with exit code -1.
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

    // "new <- old" for every file, by the new name.
    QStringList Files() const
    {
        QStringList lines;
        // In groupsStayTogether and aPresetKeepsCompanions every file was written with its
        // original name as content, which is how the snapshot can pair each current name with the
        // name the file started with.
        const fixtures::Files files = fixtures::SnapshotMap(dir_);
        // The lines come out in the map's order; the after lists of the data rows are written
        // sorted by new name to match.
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            lines << QString::fromUtf8(it.key() + " <- " + it.value());
        return lines;
    }

private slots:
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        // The files go in a subdirectory so that undo.sh and the state and config directories,
        // which live beside it in the temporary tree, never show up in Files().
        dir_ = tmp_->bytes() + "/photos";
        QVERIFY(QDir().mkpath(QString::fromUtf8(dir_)));
    }
    void cleanup() { tmp_.reset(); }

    void groupsStayTogether_data()
    {
        QTest::addColumn<Names>("files");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("preview");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("after");

        // Shared renaming rules: a prefix text plus a counter; each group draws one counter value,
        // so the seven files of kShots use only 001 to 003.
        const QStringList trip = {"--text", "trip_", "--counter", "1:1:3:dec:right"};
        // With --ext lower every member of a group gets a lower-case extension, the double
        // extension of IMG_0001.CR2.xmp included, and notes.txt, alone in its group, takes the
        // third number.
        QTest::newRow("RAW, JPEG and both sidecar styles")
            << kShots << QStringList{"--companions", "--ext", "lower"} + trip
            << QByteArray("IMG_0001.CR2  => trip_001.cr2\n"
                          "IMG_0001.JPG  => trip_001.jpg  [follows IMG_0001.CR2]\n"
                          "IMG_0001.xmp  => trip_001.xmp  [follows IMG_0001.CR2]\n"
                          "IMG_0001.CR2.xmp  => trip_001.cr2.xmp  [follows IMG_0001.CR2]\n"
                          "IMG_0002.CR2  => trip_002.cr2\n"
                          "IMG_0002.JPG  => trip_002.jpg  [follows IMG_0002.CR2]\n"
                          "notes.txt  => trip_003.txt\n")
            << 0
            << QStringList{"trip_001.cr2 <- IMG_0001.CR2", "trip_001.cr2.xmp <- IMG_0001.CR2.xmp",
                           "trip_001.jpg <- IMG_0001.JPG", "trip_001.xmp <- IMG_0001.xmp",
                           "trip_002.cr2 <- IMG_0002.CR2", "trip_002.jpg <- IMG_0002.JPG",
                           "trip_003.txt <- notes.txt"};
        // Only the JPEGs match the pattern, yet their RAWs and sidecars are renamed with them and
        // marked as not selected; notes.txt matches nothing and keeps its name, and extensions
        // keep their case since no --ext is given.
        QTest::newRow("the JPEGs chosen, the rest follows")
            << kShots << QStringList{"--companions", "--pattern", "*.jpg"} + trip
            << QByteArray(
                   "IMG_0001.JPG  => trip_001.JPG\n"
                   "IMG_0001.CR2  => trip_001.CR2  [follows IMG_0001.JPG, not selected]\n"
                   "IMG_0001.xmp  => trip_001.xmp  [follows IMG_0001.JPG, not selected]\n"
                   "IMG_0001.CR2.xmp  => trip_001.CR2.xmp  [follows IMG_0001.JPG, not selected]\n"
                   "IMG_0002.JPG  => trip_002.JPG\n"
                   "IMG_0002.CR2  => trip_002.CR2  [follows IMG_0002.JPG, not selected]\n")
            << 0
            << QStringList{"notes.txt <- notes.txt",
                           "trip_001.CR2 <- IMG_0001.CR2",
                           "trip_001.CR2.xmp <- IMG_0001.CR2.xmp",
                           "trip_001.JPG <- IMG_0001.JPG",
                           "trip_001.xmp <- IMG_0001.xmp",
                           "trip_002.CR2 <- IMG_0002.CR2",
                           "trip_002.JPG <- IMG_0002.JPG"};
        // Each group's new name is the old name of the next group (1.CR2 goes to 2.CR2 while 2.CR2
        // still exists), so the run has to succeed although each target is still in use when
        // planned; the after list shows all four moved.
        QTest::newRow("groups in a chain")
            << Names{"1.CR2", "1.JPG", "2.CR2", "2.JPG"}
            << QStringList{"--companions", "--pattern", "*.CR2", "--counter", "2:1:1"}
            << QByteArray("1.CR2  => 2.CR2\n"
                          "1.JPG  => 2.JPG  [follows 1.CR2, not selected]\n"
                          "2.CR2  => 3.CR2\n"
                          "2.JPG  => 3.JPG  [follows 2.CR2, not selected]\n")
            << 0
            << QStringList{"2.CR2 <- 1.CR2", "2.JPG <- 1.JPG", "3.CR2 <- 2.CR2", "3.JPG <- 2.JPG"};
        // The JPEG's target trip_001.JPG already exists, so the whole group, the selected RAW too,
        // keeps its names and the CLI exits with 1; nothing changes, so after equals before and
        // groupsStayTogether stops before the undo step.
        QTest::newRow("a companion's new name is taken")
            << Names{"IMG_0001.CR2", "IMG_0001.JPG", "trip_001.JPG"}
            << QStringList{"--companions", "--pattern", "IMG*.CR2"} + trip
            << QByteArray("IMG_0001.CR2  => IMG_0001.CR2  [kept: the group keeps its names: "
                          "\"trip_001.JPG\" is taken]\n"
                          "IMG_0001.JPG  => IMG_0001.JPG  [kept: the group keeps its names: "
                          "\"trip_001.JPG\" is taken]\n")
            << 1
            << QStringList{"IMG_0001.CR2 <- IMG_0001.CR2", "IMG_0001.JPG <- IMG_0001.JPG",
                           "trip_001.JPG <- trip_001.JPG"};
    }
    void groupsStayTogether()
    {
        QFETCH(Names, files);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, preview);
        QFETCH(int, exitCode);
        QFETCH(QStringList, after);
        // Each file's content is its own name, which is what Files() reports as the old name once
        // the file has been renamed.
        for (const QByteArray& f : files)
            QVERIFY(fixtures::WriteFile(Join(dir_, f), f));
        const QStringList before = Files();

        // -n gives the preview: it must print exactly the expected lines and exit with the same
        // code as the real run, and the check below confirms that it touched no file.
        const CliRun looked = Run(QStringList{"-n"} + args);
        QCOMPARE(looked.out, preview);
        QCOMPARE(looked.exitCode, exitCode);
        QCOMPARE(Files(), before);

        const QString undo = QString::fromUtf8(tmp_->bytes() + "/undo.sh");
        // -q keeps the real run quiet, and its undo script goes beside the photos directory, not
        // in it, so it does not appear in Files().
        const CliRun run = Run(QStringList{"-q", "--undo-file", undo} + args);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(Files(), after);

        if (after == before)
            return; // nothing touched: no undo script
        QProcess sh;
        // Running the script through /bin/sh means it needs no execute bit; it must exit 0 and
        // bring back every old name.
        sh.start(QStringLiteral("/bin/sh"), {undo});
        QVERIFY(sh.waitForFinished(30000));
        QCOMPARE(sh.exitCode(), 0);
        QCOMPARE(Files(), before);
    }

    // The digits of a counter need suffice for the groups only: five groups of two files
    // count 5 to 9.
    void digitsSufficeForGroups()
    {
        // Ten files in five groups, each a RAW and a JPEG with the same stem.
        for (const char* stem : {"a", "b", "c", "d", "e"})
            for (const char* ext : {".CR2", ".JPG"})
                QVERIFY(fixtures::WriteFile(Join(dir_, QByteArray(stem) + ext), stem));
        const QStringList args = {"-n", "--counter", "5:1:1"};
        const CliRun alone = Run(args);
        // Counted one by one, ten files starting at 5 would reach 14, which one digit cannot hold,
        // so the CLI refuses with exit code 2.
        QCOMPARE(alone.exitCode, 2);
        QCOMPARE(alone.err, QByteArray("velmora-cli: --counter: the digits '1' are too few for 10 "
                                       "files\n"));
        // With --companions the count is per group: a to e get 5 to 9, so the last JPEG follows
        // e.CR2 to 9.JPG.
        const CliRun grouped = Run(QStringList{"--companions"} + args);
        QCOMPARE(grouped.exitCode, 0);
        // The whole output is the failure message, so a mismatch shows what was printed.
        QVERIFY2(grouped.out.endsWith("e.JPG  => 9.JPG  [follows e.CR2]\n"),
                 grouped.out.constData());
    }

    // --companions is saved with the rules, and the preset brings it back.
    void aPresetKeepsCompanions()
    {
        for (const QByteArray& f : Names{"a.CR2", "a.JPG"})
            QVERIFY(fixtures::WriteFile(Join(dir_, f), f));
        // The saved preset lands in the config home of this slot's tree, which the next Run shares
        // through Environment().
        QCOMPARE(Run({"--companions", "-p", "upper", "--save-preset", "raw"}).exitCode, 0);
        // The preset supplies both upper and --companions; the JPEG outside the *.CR2 pattern is
        // still renamed with its RAW, which shows the companion setting came back.
        const CliRun r = Run({"-n", "--preset", "raw", "--pattern", "*.CR2"});
        QCOMPARE(r.out, QByteArray("a.CR2  => A.CR2\n"
                                   "a.JPG  => A.JPG  [follows a.CR2, not selected]\n"));
    }
};

// Qt Test entry point with a QCoreApplication, which is all QProcess needs.
QTEST_GUILESS_MAIN(TestCliCompanions)
#include "TestCliCompanions.moc"
