// Many files given one name: the search for each free "name (k)" goes on where the last one
// ended instead of probing from 2 again, and still finds a numbered name freed meanwhile.
#include "base/FileSystem.h"
#include "base/RawName.h"
#include "run/RunEngine.h"
#include "shell/FileOperation.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompt.h"
#include "support/RunDriver.h"
#include <QtTest>

using fixtures::Join;
using Names = QList<QByteArray>;

namespace {

// Wraps the real file system so that every Stat call is counted before it is passed on. This lets
// the first test put a bound on how many lookups one rename run makes.
class CountingFs : public FileSystem
{
public:
    int stats = 0;
    int Stat(const QByteArray& path, struct stat* st) override
    {
        ++stats;
        return FileSystem::Stat(path, st);
    }
};

} // namespace

class TestFreeNameHints : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    QByteArray dir_;

    // Joins a raw byte name onto the temporary directory and converts it with NameFromBytes,
    // giving the QString form of the path that FileOperation takes.
    QString Path(const QByteArray& name) const { return NameFromBytes(Join(dir_, name)); }
    // Each file's content is "contents of " plus its own name, so the first test can read a
    // renamed file and tell which source it came from.
    void Make(const Names& names)
    {
        for (const QByteArray& n : names)
            QVERIFY(fixtures::WriteFile(Join(dir_, n), "contents of " + n));
    }

private slots:
    // Each test gets a new temporary directory. XDG_DATA_HOME is pointed inside it, so a trash
    // kept under that location stays in the directory and is removed with it.
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->bytes();
        qputenv("XDG_DATA_HOME", dir_ + "/.data");
    }
    void cleanup()
    {
        qunsetenv("XDG_DATA_HOME");
        tmp_.reset();
    }

    // 300 files onto one name: a few lookups a file, not one for every taken number.
    void manyFilesOntoOneNameStayLinear()
    {
        Names names;
        RunDriver host;
        // rightJustified pads the number to three digits (7 becomes "f007"). Index i of names then
        // matches index i of host.names and of undoNew.
        for (int i = 0; i < 300; ++i) {
            names << "f" + QByteArray::number(i).rightJustified(3, '0');
            host.names << QString::fromLatin1(names.last());
        }
        Make(names);
        // Every file gets the same expression "same.txt", so all 300 targets collide and only the
        // first can keep the plain name.
        host.rules.Prefix.nAction = PrefixFreeForm;
        host.rules.Extension.nAction = ExtKeep;
        host.rules.sExpression = QStringLiteral("same.txt");
        RunChoices request;
        request.directory = dir_;
        CountingFs fs;
        RunResult r;
        {
            // The counting file system is in force only inside this block. The checks below, which
            // go through fixtures, are therefore not counted.
            ScopedFileSystem scoped(&fs);
            r = host.Start(request);
        }
        QCOMPARE(r.renamed, 300);
        QVERIFY(r.kept.isEmpty());
        QCOMPARE(host.undoNew.value(0), QStringLiteral("same.txt"));
        QCOMPARE(host.undoNew.value(1), QStringLiteral("same (2).txt"));
        QCOMPARE(host.undoNew.value(299), QStringLiteral("same (300).txt"));
        QCOMPARE(fixtures::Names(dir_).size(), 300);
        // The limit is 12 lookups per file on average. Probing from 2 every time would cost about
        // 1 + 2 + … + 300, which is roughly 45,000 lookups. On failure, the actual count is
        // printed.
        QVERIFY2(fs.stats < 300 * 12, qPrintable(QString::number(fs.stats)));
        // Each numbered name must hold its own source's content, which shows that no file was
        // overwritten by a later one.
        for (int i = 0; i < 300; ++i)
            QCOMPARE(fixtures::ReadFile(Join(dir_, NameToBytes(host.undoNew.at(i)))),
                     "contents of " + names.at(i));
    }

    // After "x (4).txt" was given, a numbered name freed meanwhile is the next one given.
    void freedNumberedNameIsFoundAgain_data()
    {
        // The columns are: how the numbered name is freed, the name asked for, the numbered name
        // that goes away, and the name the final FreeName call must return.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("destination");
        QTest::addColumn<QByteArray>("freed");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("renamed away") << "rename" << QByteArray("x.txt") << QByteArray("x (2).txt")
                                      << QByteArray("x (2).txt");
        QTest::newRow("moved away")
            << "move" << QByteArray("x.txt") << QByteArray("x (3).txt") << QByteArray("x (3).txt");
        QTest::newRow("put in the trash")
            << "trash" << QByteArray("x.txt") << QByteArray("x (2).txt") << QByteArray("x (2).txt");
        QTest::newRow("deleted") << "delete" << QByteArray("x.txt") << QByteArray("x (3).txt")
                                 << QByteArray("x (3).txt");
        QTest::newRow("no extension")
            << "rename" << QByteArray("x") << QByteArray("x (2)") << QByteArray("x (2)");
        QTest::newRow("leading dot")
            << "rename" << QByteArray(".x") << QByteArray(".x (2)") << QByteArray(".x (2)");
        QTest::newRow("two dots") << "rename" << QByteArray("x.tar.gz")
                                  << QByteArray("x.tar (3).gz") << QByteArray("x.tar (3).gz");
        QTest::newRow("a number in the name")
            << "rename" << QByteArray("x (2).txt") << QByteArray("x (2) (3).txt")
            << QByteArray("x (2) (3).txt");
        // A name too long for hints: the search starts from 2 every time.
        const QByteArray longStem(240, 'l');
        // A 240-byte stem plus the suffix is treated as too long for hints, so the freed "(2)" is
        // found by a search that starts from 2.
        QTest::newRow("long name")
            << "rename" << longStem + ".txt" << longStem + " (2).txt" << longStem + " (2).txt";
        // Freed by someone else: not seen, so the search goes on after the last name given.
        QTest::newRow("removed by another program")
            << "unlink" << QByteArray("x.txt") << QByteArray("x (2).txt")
            << QByteArray("x (5).txt");
    }

    void freedNumberedNameIsFoundAgain()
    {
        QFETCH(QString, how);
        QFETCH(QByteArray, destination);
        QFETCH(QByteArray, freed);
        QFETCH(QByteArray, expected);
        // The destination and its numbers 2 and 3 are taken.
        const int dot = destination.lastIndexOf('.') > 0 ? int(destination.lastIndexOf('.'))
                                                         : int(destination.size());
        const QByteArray stem = destination.left(dot);
        const QByteArray extension = destination.mid(dot);
        Make({destination, stem + " (2)" + extension, stem + " (3)" + extension, "source"});
        QVERIFY(fixtures::Exists(Join(dir_, freed)));
        // This directory is the target for the "move" row.
        QVERIFY(::mkdir(Join(dir_, "elsewhere").constData(), 0755) == 0);

        // While this object lives, FreeName calls remember where their last search ended.
        FreeNameHints hints;
        const QString source = Path("source");
        // The destination and its numbers 2 and 3 exist, so the first free name is number 4.
        QCOMPARE(FileOperation::FreeName(source, Path(destination)),
                 Path(stem + " (4)" + extension));
        // Taken now: the next search starts at 4 (or at 2 without hints) and gives 5.
        Make({stem + " (4)" + extension});
        QCOMPARE(FileOperation::FreeName(source, Path(destination)),
                 Path(stem + " (5)" + extension));

        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        op.SetConfirmDelete(false);
        // In the rename, move, trash and delete rows, the name is freed through FileOperation
        // itself, and the expected result is that freed name.
        op.AddSource(Path(freed));
        if (how == QLatin1String("rename")) {
            op.AddDestination(Path("renamed"));
            QVERIFY(op.RenameFiles());
        } else if (how == QLatin1String("move")) {
            op.AddDestination(Path("elsewhere/moved"));
            QVERIFY(op.MoveFiles());
        } else if (how == QLatin1String("trash")) {
            QVERIFY(op.DeleteFiles());
        } else if (how == QLatin1String("delete")) {
            op.SetUseTrash(false);
            QVERIFY(op.DeleteFiles());
        } else {
            // Here the name is removed behind FileOperation's back, so the expected result is
            // number 5, which follows the last name given.
            QCOMPARE(::unlink(Join(dir_, freed).constData()), 0);
        }
        // With delete confirmation off, no row should show any prompt.
        QVERIFY(prompt.messages.isEmpty());
        QVERIFY(!fixtures::Exists(Join(dir_, freed)));
        QCOMPARE(FileOperation::FreeName(source, Path(destination)), Path(expected));
    }

    // Without hints in force nothing is remembered: the first free number, every time.
    void withoutHintsTheFirstFreeNumber()
    {
        Make({"x.txt", "x (2).txt", "x (3).txt"});
        QCOMPARE(FileOperation::FreeName(Path("s"), Path("x.txt")), Path("x (4).txt"));
        QCOMPARE(::unlink(Join(dir_, "x (2).txt").constData()), 0);
        // With no hints in force, the freed "(2)" comes back at once.
        QCOMPARE(FileOperation::FreeName(Path("s"), Path("x.txt")), Path("x (2).txt"));
        {
            // Hints nest: Current returns the innermost live object, falls back to the outer one
            // when the inner is destroyed, and is null once none is left.
            FreeNameHints outer;
            {
                FreeNameHints inner;
                QCOMPARE(FreeNameHints::Current(), &inner);
            }
            QCOMPARE(FreeNameHints::Current(), &outer);
        }
        QCOMPARE(FreeNameHints::Current(), nullptr);
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestFreeNameHints)
#include "TestFreeNameHints.moc"
