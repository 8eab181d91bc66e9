// `velmora [PATH]...`: the directory the window opens and the files it selects, for files,
// directories, relative paths, links, names that are not UTF-8 and paths that do not exist.
#include "settings/StartPaths.h"
#include "support/Fixtures.h"
#include <QtTest>

#include <sys/stat.h>

using fixtures::Join;
using Paths = QList<QByteArray>;

// The fixture tree is built once for all rows: "photos" with four files, one of them not valid
// UTF-8, "docs" with one file, a link to "photos" and a link to a target that does not exist.
class TestStartPaths : public QObject
{
    Q_OBJECT

    fixtures::TempDir tmp_;
    // The absolute root of the tree, passed as the working directory for every relative path.
    QByteArray root_;

private slots:
    void initTestCase()
    {
        root_ = tmp_.bytes();
        QCOMPARE(::mkdir(Join(root_, "photos").constData(), 0755), 0);
        QCOMPARE(::mkdir(Join(root_, "docs").constData(), 0755), 0);
        // Each file's contents are its own relative path.
        for (const char* f :
             {"photos/a.jpg", "photos/b.jpg", "photos/c d.jpg", "photos/bad\xff", "docs/x.txt"})
            QVERIFY(fixtures::WriteFile(Join(root_, f), f));
        // The link target is relative, so it resolves against the root where the link lives.
        QCOMPARE(::symlink("photos", Join(root_, "to-photos").constData()), 0);
        QCOMPARE(::symlink("nowhere", Join(root_, "dangling").constData()), 0);
    }

    void sort_data()
    {
        // Paths relative to the fixture's root, which is the working directory; "@" stands for
        // the root itself in absolute paths.
        QTest::addColumn<Paths>("paths");
        QTest::addColumn<QByteArray>("directory"); // relative to the root; "-" for none
        QTest::addColumn<Paths>("names");
        QTest::addColumn<Paths>("elsewhere");
        QTest::addColumn<Paths>("missing");
        QTest::newRow("files of one directory")
            << Paths{"photos/b.jpg", "photos/a.jpg"} << QByteArray("photos")
            << Paths{"b.jpg", "a.jpg"} << Paths{} << Paths{};
        QTest::newRow("absolute and roundabout paths")
            << Paths{"@/photos/a.jpg", "./docs/../photos//b.jpg"} << QByteArray("photos")
            << Paths{"a.jpg", "b.jpg"} << Paths{} << Paths{};
        QTest::newRow("a space and a name that is not UTF-8")
            << Paths{"photos/c d.jpg", "photos/bad\xff"} << QByteArray("photos")
            << Paths{"c d.jpg", "bad\xff"} << Paths{} << Paths{};
        // The same file given in relative and absolute form is selected only once.
        QTest::newRow("one file given twice")
            << Paths{"photos/a.jpg", "@/photos/a.jpg"} << QByteArray("photos") << Paths{"a.jpg"}
            << Paths{} << Paths{};
        QTest::newRow("a directory")
            << Paths{"photos"} << QByteArray("photos") << Paths{} << Paths{} << Paths{};
        QTest::newRow("a directory with a final slash")
            << Paths{"photos/"} << QByteArray("photos") << Paths{} << Paths{} << Paths{};
        // Of several directories the first one opens, and the others are listed as elsewhere, in
        // the form they were given.
        QTest::newRow("two directories: the first") << Paths{"docs", "photos"} << QByteArray("docs")
                                                    << Paths{} << Paths{"photos"} << Paths{};
        // The first file's directory opens; files from other directories go to elsewhere.
        QTest::newRow("files of two directories: the first file's")
            << Paths{"photos/a.jpg", "docs/x.txt", "photos/b.jpg"} << QByteArray("photos")
            << Paths{"a.jpg", "b.jpg"} << Paths{"docs/x.txt"} << Paths{};
        // Files decide over a directory listed before them, and a directory that is the files' own
        // is dropped.
        QTest::newRow("a directory before files: the files decide")
            << Paths{"docs", "photos/a.jpg"} << QByteArray("photos") << Paths{"a.jpg"}
            << Paths{"docs"} << Paths{};
        QTest::newRow("the files' own directory among them")
            << Paths{"photos", "photos/a.jpg"} << QByteArray("photos") << Paths{"a.jpg"} << Paths{}
            << Paths{};
        // Missing paths are listed, and what exists still opens.
        QTest::newRow("a missing path, the rest opens")
            << Paths{"photos/gone.jpg", "photos/a.jpg", "nodir/x"} << QByteArray("photos")
            << Paths{"a.jpg"} << Paths{} << Paths{"photos/gone.jpg", "nodir/x"};
        // With nothing that exists there is no directory, which the "-" in the table stands for.
        QTest::newRow("nothing exists")
            << Paths{"gone"} << QByteArray("-") << Paths{} << Paths{} << Paths{"gone"};
        // A link to a directory opens under the link's own path, not its target.
        QTest::newRow("a link to a directory opens it")
            << Paths{"to-photos"} << QByteArray("to-photos") << Paths{} << Paths{} << Paths{};
        QTest::newRow("a file through a linked directory")
            << Paths{"to-photos/a.jpg"} << QByteArray("to-photos") << Paths{"a.jpg"} << Paths{}
            << Paths{};
        // A dangling link is treated as an entry of the root, which the empty directory value
        // stands for.
        QTest::newRow("a dangling link is an entry of its directory")
            << Paths{"dangling"} << QByteArray("") << Paths{"dangling"} << Paths{} << Paths{};
        QTest::newRow("an empty argument is no path")
            << Paths{"", "photos/a.jpg"} << QByteArray("photos") << Paths{"a.jpg"} << Paths{}
            << Paths{};
    }
    void sort()
    {
        QFETCH(Paths, paths);
        QFETCH(QByteArray, directory);
        QFETCH(Paths, names);
        QFETCH(Paths, elsewhere);
        QFETCH(Paths, missing);
        // Replaces a leading "@" with the root, so absolute paths can be written in the table.
        const auto absolute = [this](Paths list) {
            for (QByteArray& p : list) {
                if (p.startsWith('@'))
                    p = root_ + p.mid(1);
            }
            return list;
        };
        const StartPaths sorted = SortStartPaths(absolute(paths), root_);
        // "-" expects an empty directory, "" expects the root itself, and anything else is joined
        // onto the root.
        const QByteArray expected = directory == "-"
                                        ? QByteArray()
                                        : (directory.isEmpty() ? root_ : Join(root_, directory));
        QCOMPARE(sorted.directory, expected);
        QCOMPARE(sorted.names, names);
        // Elsewhere and missing paths are compared after "@" expansion, so they must come back
        // exactly as they were given.
        QCOMPARE(sorted.elsewhere, absolute(elsewhere));
        QCOMPARE(sorted.missing, absolute(missing));
    }

    void cleanPaths_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("clean");
        // A relative path is joined to "/w/d"; "." and ".." are removed, ".." above the root stays
        // at "/", and doubled or final slashes are dropped.
        QTest::newRow("relative") << QByteArray("a/b") << QByteArray("/w/d/a/b");
        QTest::newRow("dots") << QByteArray("./a/../b/.") << QByteArray("/w/d/b");
        QTest::newRow("above the root") << QByteArray("/../../x") << QByteArray("/x");
        QTest::newRow("the root") << QByteArray("//") << QByteArray("/");
        QTest::newRow("doubled slashes") << QByteArray("/a//b/") << QByteArray("/a/b");
    }
    void cleanPaths()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, clean);
        QCOMPARE(CleanStartPath(path, "/w/d"), clean);
    }
};

QTEST_GUILESS_MAIN(TestStartPaths)
#include "TestStartPaths.moc"
