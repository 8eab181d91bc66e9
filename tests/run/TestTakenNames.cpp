// A name a run has no reason to think taken is tried as it is: when the disk has it anyway
// (a file not in the list, a hidden one, a directory), the file gets the next free name, the
// Preview said so, and the journals name only the name the file really got.
#include "base/RawName.h"
#include "run/Journal.h"
#include "run/RunEngine.h"
#include "shell/DirectoryReader.h"
#include "support/Fixtures.h"
#include "support/RuleBuilders.h"
#include "support/RunDriver.h"
#include "support/UndoScript.h"
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

using fixtures::Join;
using fixtures::ReadFile;
using Names = QList<QByteArray>;

// Each test function, and each data row, gets a fresh temporary directory with a "files" folder
// inside it, so the undo script and log written beside that folder never show up in the name
// listings the tests compare.
class TestTakenNames : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // The folder the runs rename in, set by init to the "files" subfolder; its parent holds the
    // journals.
    QByteArray dir_;

    // The script's path is passed to /bin/sh as its argument and runs inside dir_; this returns
    // true only if it finishes within 30 seconds with exit code 0, so a hang or a failing line
    // both count as failure.
    bool RunScript(const QByteArray& script)
    {
        QProcess sh;
        sh.setWorkingDirectory(QString::fromUtf8(dir_));
        sh.start(QStringLiteral("/bin/sh"), {QString::fromUtf8(script)});
        return sh.waitForFinished(30000) && sh.exitCode() == 0;
    }

private slots:
    // Pins the default locale to US English so the date and time at the start of each log line
    // have the same format on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        // Replacing tmp_ drops the previous row's directory, so names from one row never collide
        // with the next.
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->bytes() + "/files";
        // mkdir fails if the path already exists, so this also shows the new temporary directory
        // started out empty.
        QVERIFY(::mkdir(dir_.constData(), 0755) == 0);
    }
    void cleanup() { tmp_.reset(); }

    // In every row the listed file's new name is already on disk under something the run was not
    // given, and the expected result is that name with " (2)".
    void takenOnDiskGetsTheNextFreeName_data()
    {
        QTest::addColumn<Names>("files");       // on disk; the first is the one listed
        QTest::addColumn<QByteArray>("folder"); // a directory on disk too, or empty
        QTest::addColumn<RenameRules>("rules");
        QTest::addColumn<QString>("previewLine");
        QTest::addColumn<QByteArray>("result");

        // Upper-casing the prefix turns "a.txt" into "A.txt", which an unlisted file holds, so the
        // run takes "A (2).txt" with the counter placed before the extension.
        QTest::newRow("a file not in the list")
            << Names{"a.txt", "A.txt"} << QByteArray() << Actions(PrefixUpper, ExtKeep)
            << "a.txt  => A (2).txt  [A.txt is taken]" << QByteArray("A (2).txt");
        // The free-form expression names "a" as ".x", which a hidden file holds; the Preview flags
        // both the taken name and the leading dot, and the counter goes after the whole name,
        // giving ".x (2)".
        QTest::newRow("a hidden file")
            << Names{"a", ".x"} << QByteArray() << FreeForm(QStringLiteral(".x"))
            << "a  => .x (2)  [.x is taken]  [hidden: begins with \".\"]" << QByteArray(".x (2)");
        // Only "a.txt" is a file here; "A.txt" is made as a directory, so the collision comes from
        // a folder and not from a file.
        QTest::newRow("a directory")
            << Names{"a.txt"} << QByteArray("A.txt") << Actions(PrefixUpper, ExtKeep)
            << "a.txt  => A (2).txt  [A.txt is taken]" << QByteArray("A (2).txt");
    }
    void takenOnDiskGetsTheNextFreeName()
    {
        QFETCH(Names, files);
        QFETCH(QByteArray, folder);
        QFETCH(RenameRules, rules);
        QFETCH(QString, previewLine);
        QFETCH(QByteArray, result);
        // Each file gets contents that name it, so a later read shows which file ended up under
        // which name.
        for (const QByteArray& f : files)
            QVERIFY(fixtures::WriteFile(Join(dir_, f), "contents of " + f));
        if (!folder.isEmpty())
            QVERIFY(::mkdir(Join(dir_, folder).constData(), 0755) == 0);
        // The names before any run; the preview and the undo script must both leave the folder
        // equal to this.
        const Names before = fixtures::Names(dir_);
        const QByteArray undo = tmp_->bytes() + "/undo.sh";
        const QByteArray log = tmp_->bytes() + "/log.txt";

        RunDriver host;
        // Only the first name is given to the run; every other entry exists on disk but is not in
        // the list.
        host.names << NameFromBytes(files.first());
        host.rules = rules;
        RunChoices request;
        request.directory = dir_;
        request.settings.UndoFile = QString::fromUtf8(undo);
        request.settings.LogFile = QString::fromUtf8(log);
        // A fixed clock makes the timestamp in the log line known in advance.
        request.now = [] { return QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)); };

        // The preview runs first: it must give exactly the one expected line and must not rename
        // anything.
        request.preview = true;
        host.Start(request);
        QCOMPARE(host.previewLines, QStringList{previewLine});
        QCOMPARE(fixtures::Names(dir_), before);

        // The same request then runs for real: exactly one file renamed, none kept, and undoNew
        // lists only the free name the file really got.
        request.preview = false;
        const RunResult r = host.Start(request);
        QCOMPARE(r.renamed, 1);
        QVERIFY(r.kept.isEmpty());
        QCOMPARE(host.undoNew, QStringList{NameFromBytes(result)});
        // The contents show that the listed file, not the one holding the taken name, now sits at
        // the free name.
        QCOMPARE(ReadFile(Join(dir_, result)), "contents of " + files.first());
        // One log line, naming the free name; one undo move, from it.
        QCOMPARE(ReadFile(log), "3/9/24 2:05 PM => " + Join(dir_, files.first()) +
                                    " is rename to " + Join(dir_, result) + "\n");
        // The undo script must hold exactly one move, from the free name back to the original;
        // mv's -n never overwrites, and -T treats the target as a plain file and not as a folder
        // to move into.
        const QByteArray script = ReadFile(undo);
        QCOMPARE(script.count("\nmv -n -T -- "), 1);
        const QByteArray move = "mv -n -T -- " + undoscript::Quoted(result) + ' ' +
                                undoscript::Quoted(files.first()) + '\n';
        QVERIFY(script.contains(move));
        // Running the script must bring back the starting names, which also shows the file holding
        // the taken name was never moved.
        QVERIFY(RunScript(undo));
        QCOMPARE(fixtures::Names(dir_), before);
    }

    // Lines taken back leave the journals as if never written; what follows is kept.
    void rewindTakesBackTheLastLines()
    {
        const QByteArray undo = tmp_->bytes() + "/undo.sh";
        const QByteArray batch = tmp_->bytes() + "/batch.sh";
        const QByteArray log = tmp_->bytes() + "/log.txt";
        const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
        // Open returns the problems it met, and the test expects an empty list for three writable
        // paths.
        Journals j;
        QCOMPARE(j.Open(dir_, JournalPaths{QString::fromUtf8(undo), QString::fromUtf8(batch),
                                           QString::fromUtf8(log)}),
                 QStringList());
        j.WriteUndoLine(QStringLiteral("a"), QStringLiteral("A"));
        j.WriteLogLine(QStringLiteral("/d"), QStringLiteral("a"), QStringLiteral("A"), now);
        j.WriteBatchLine(QStringLiteral("a"), QStringLiteral("A"));
        // The undo and batch contents are saved while only the "a" lines exist, so the rewind can
        // be compared with them byte for byte.
        const QByteArray undoSoFar = ReadFile(undo);
        const QByteArray batchSoFar = ReadFile(batch);
        // The mark is taken after the "a" lines and before the "b" lines, so rewinding to it must
        // remove exactly the "b" lines from all three journals.
        const Journals::Mark mark = j.Position();
        j.WriteUndoLine(QStringLiteral("b"), QStringLiteral("B"));
        j.WriteLogLine(QStringLiteral("/d"), QStringLiteral("b"), QStringLiteral("B"), now);
        j.WriteBatchLine(QStringLiteral("b"), QStringLiteral("B"));
        j.Rewind(mark);
        QCOMPARE(ReadFile(undo), undoSoFar);
        QCOMPARE(ReadFile(batch), batchSoFar);
        QCOMPARE(ReadFile(log), QByteArray("3/5/24 2:07 PM => /d/a is rename to /d/A\n"));
        // Writing after a rewind carries on from the mark; the batch file gets no "c" line, so it
        // keeps only the "a" line.
        j.WriteUndoLine(QStringLiteral("c"), QStringLiteral("C"));
        j.WriteLogLine(QStringLiteral("/d"), QStringLiteral("c"), QStringLiteral("C"), now);
        QVERIFY(j.Close());
        // After Close the undo file starts with its final header and lists moves newest first, "C"
        // back to "c" before "A" back to "a", so later renames are taken back before earlier ones;
        // the rewound "b" line is gone.
        QCOMPARE(ReadFile(undo),
                 undoscript::FinalHeader(dir_) + "mv -n -T -- 'C' 'c'\nmv -n -T -- 'A' 'a'\n");
        // The log keeps lines in the order they were written, oldest first.
        QCOMPARE(ReadFile(log), QByteArray("3/5/24 2:07 PM => /d/a is rename to /d/A\n"
                                           "3/5/24 2:07 PM => /d/c is rename to /d/C\n"));
    }

    // The file list's order is the collator's, whichever way it was found: each name before
    // the next by NaturalLess, for lists short and long (a long one is checked in two halves).
    void listOrderIsTheCollators_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<Names>("extra");
        // Names that differ by digits and leading zeros, letter case, punctuation, spaces and
        // brackets, the spots where a natural order and a plain byte order disagree.
        const Names tricky{"a1",    "a01",   "A2",     "a10",    "a-b",  "a_b", "a b", "a.b",
                           "a~b",   "a#b",   "a!b",    "Zeta",   "zeta", "10",  "9",   "x1y2",
                           "x1y10", "x01y2", "README", "readme", "~tmp", "_a",  "-a",  "a",
                           "b",     "a(2)",  "a (2)",  "a[1]",   "a+b",  "a=b", "a$",  "a'b"};
        QTest::newRow("ASCII") << 0 << tricky;
        // The same names plus one whose bytes are not ASCII.
        QTest::newRow("with a name that is not ASCII")
            << 0 << (tricky + Names{"\xc3\xa9t\xc3\xa9"});
        // The same names plus 20,100 generated ones.
        QTest::newRow("20,100 names") << 20100 << tricky;
    }
    void listOrderIsTheCollators()
    {
        QFETCH(int, count);
        QFETCH(Names, extra);
        Names names = extra;
        static const char* const kinds[] = {"photo %1", "Scan_%1", "note-%1 x", "%1.txt", "v%1.%1"};
        // Each generated name fills one of the five patterns with i * 7919 % 100003; for i = 1
        // that is 7919 in "Scan_%1", giving "Scan_7919", and "v%1.%1" puts the number in both
        // places.
        for (int i = 0; i < count; ++i)
            names << QString::fromLatin1(kinds[i % 5]).arg(i * 7919 % 100003).toLatin1();
        for (const QByteArray& n : names) {
            // A name is written only if it is not on disk yet, so a name that comes up twice
            // leaves a single empty file.
            if (!fixtures::Exists(Join(dir_, n)))
                QVERIFY(fixtures::WriteFile(Join(dir_, n), ""));
        }
        const QList<DirEntry> listed = ReadDirectory(dir_, DirectoryFilter());
        // The listing must have as many entries as the disk, so the default filter hid nothing.
        QCOMPARE(listed.size(), fixtures::Names(dir_).size());
        // Every neighbouring pair must be strictly ordered by NaturalLess, so no two listed names
        // compare equal; on a failure the message shows both raw names.
        for (qsizetype i = 1; i < listed.size(); ++i)
            QVERIFY2(NaturalLess(listed.at(i - 1).name, listed.at(i).name),
                     QByteArray(listed.at(i - 1).raw + " / " + listed.at(i).raw).constData());
    }
};

// Builds a main that runs this test class without a GUI application.
QTEST_GUILESS_MAIN(TestTakenNames)
#include "TestTakenNames.moc"
