/*
 * Tests ReadDirectory, ReadSubdirectories, ReadTree and NaturalLess on a fresh temporary directory
 * per case. The Read helper lists a directory twice, with and without texts, and appends marker
 * strings for any mismatch, an error, or a text that does not encode back to its bytes. As a
 * result, every expected list also checks that the two kinds of listing agree. The default locale
 * is pinned to en_US at start and again in cleanup, because order() changes it per row. cleanup
 * removes the tree with std::filesystem so that non-UTF-8 names, which QTemporaryDir cannot
 * remove, do not stay behind.
 */
#include "base/RawName.h"
#include "shell/DirectoryReader.h"
#include "support/Fixtures.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>

using fixtures::Join;
using fixtures::WriteFile;

class TestDirectoryReader : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    QByteArray dir_;

    // Returns the raw names in listed order, plus markers: "<name differs>" when a text does not
    // encode back to its bytes, "<error N>" when the read reports an error, and "<without texts:
    // ...>" when the text-free listing differs.
    QList<QByteArray> Read(const DirectoryFilter& filter)
    {
        // Starting at -1 means a read that never sets error shows up as "<error -1>".
        int error = -1;
        QList<QByteArray> out;
        for (const DirEntry& e : ReadDirectory(dir_, filter, &error)) {
            out << e.raw;
            if (NameToBytes(e.name) != e.raw)
                out << "<name differs>";
        }
        if (error != 0)
            out << "<error " + QByteArray::number(error) + '>';
        // Listed without texts: the same names in the same order, and no text made.
        DirectoryFilter bytesOnly = filter;
        // With texts off, every entry's name must stay null. A filled name is marked just like a
        // mismatched one.
        bytesOnly.texts = false;
        QList<QByteArray> bare;
        for (const DirEntry& e : ReadDirectory(dir_, bytesOnly)) {
            bare << e.raw;
            if (!e.name.isNull())
                bare << "<name differs>";
        }
        // The text-free listing is compared only when the first read succeeded, because an error
        // already marks the result.
        if (error == 0 && bare != out)
            out << "<without texts: " + bare.join(' ') + '>';
        return out;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
        dir_ = QFile::encodeName(tmp_->path());
    }
    void cleanup()
    {
        std::filesystem::remove_all(dir_.toStdString());
        tmp_.reset();
        // order() sets another default locale per row, so the next case starts from en_US again.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Each row lists names in the expected order. The test creates them reversed, so a listing
    // that kept creation order or plain byte order would fail.
    void order_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<QByteArray>>("sorted");
        using L = QList<QByteArray>;
        // 2 < 10 < 100 by value, and "File1" still comes first because case is ignored.
        const L numbers{"File1.txt", "file2.txt", "file10.txt", "file100.txt"};
        QTest::newRow("numbers by value") << "en_US" << numbers;
        QTest::newRow("numbers by value, C locale") << "C" << numbers;
        QTest::newRow("numbers by value, French") << "fr_FR" << numbers;
        // Names equal but for letter case keep a fixed order: their bytes.
        QTest::newRow("case ignored") << "en_US" << L{"A", "a", "b", "B.txt", "c"};
        QTest::newRow("accents where a file manager puts them")
            << "en_US" << L{"eclair", "ete", "\xC3\xA9t\xC3\xA9", "f"};
        QTest::newRow("numbers inside") << "en_US" << L{"a9b", "a10b", "a10c", "b1"};
        // A name that is not valid UTF-8 is still listed, between "a" and "z".
        QTest::newRow("non-UTF-8 listed too") << "en_US" << L{"a", "caf\xE9", "z"};
    }
    void order()
    {
        QFETCH(QString, locale);
        QFETCH(QList<QByteArray>, sorted);
        // The "C" row uses QLocale::c(), and the other rows build the locale from its name.
        QLocale::setDefault(locale == QLatin1String("C") ? QLocale::c() : QLocale(locale));
        QList<QByteArray> shuffled = sorted;
        std::reverse(shuffled.begin(), shuffled.end());
        for (const QByteArray& n : shuffled)
            QVERIFY(WriteFile(Join(dir_, n), n));
        QCOMPARE(Read(DirectoryFilter()), sorted);

        // NaturalLess applied to the texts must give the same order as ReadDirectory.
        QList<QString> names;
        for (const QByteArray& n : shuffled)
            names << NameFromBytes(n);
        std::sort(names.begin(), names.end(), NaturalLess);
        QList<QByteArray> bytes;
        for (const QString& n : names)
            bytes << NameToBytes(n);
        QCOMPARE(bytes, sorted);
    }

    // "hidden" adds names beginning with a dot, "system" adds the fifo, the socket and the
    // dangling link, and "readonly" adds readonly.txt. No row lists a directory or the link to
    // one.
    void filters_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("system");
        QTest::addColumn<bool>("readonly");
        QTest::addColumn<QList<QByteArray>>("listed");
        using L = QList<QByteArray>;
        QTest::newRow("defaults") << false << false << true
                                  << L{"file.txt", "link-to-file", "readonly.txt"};
        QTest::newRow("no read-only") << false << false << false << L{"file.txt", "link-to-file"};
        QTest::newRow("hidden") << true << false << true
                                << L{".hidden", "file.txt", "link-to-file", "readonly.txt"};
        QTest::newRow("system") << false << true << true
                                << L{"dangling",     "fifo",         "file.txt",
                                     "link-to-file", "readonly.txt", "socket"};
        QTest::newRow("everything")
            << true << true << true << L{".hidden",      "dangling",     "fifo",  "file.txt",
                                         "link-to-file", "readonly.txt", "socket"};
    }
    void filters()
    {
        QFETCH(bool, hidden);
        QFETCH(bool, system);
        QFETCH(bool, readonly);
        QFETCH(QList<QByteArray>, listed);
        QVERIFY(WriteFile(Join(dir_, "file.txt"), "x"));
        QVERIFY(WriteFile(Join(dir_, ".hidden"), "x"));
        QVERIFY(WriteFile(Join(dir_, "readonly.txt"), "x"));
        QCOMPARE(::chmod(Join(dir_, "readonly.txt").constData(), 0444), 0);
        QCOMPARE(::mkfifo(Join(dir_, "fifo").constData(), 0644), 0);
        QCOMPARE(::mkdir(Join(dir_, "directory").constData(), 0755), 0);
        QCOMPARE(::mkdir(Join(dir_, ".hidden-directory").constData(), 0755), 0);
        QCOMPARE(::symlink("file.txt", Join(dir_, "link-to-file").constData()), 0);
        QCOMPARE(::symlink("directory", Join(dir_, "link-to-directory").constData()), 0);
        QCOMPARE(::symlink("nowhere", Join(dir_, "dangling").constData()), 0);
        // Binding a Unix socket creates the socket file at the path. Closing the descriptor leaves
        // the file in place.
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(s >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = Join(dir_, "socket");
        // sun_path must hold the path and its terminating zero. address starts zeroed, so the copy
        // leaves the terminator in place.
        QVERIFY(size_t(socketPath.size()) < sizeof address.sun_path);
        std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
        QCOMPARE(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(s);

        DirectoryFilter filter;
        filter.hidden = hidden;
        filter.system = system;
        filter.readonly = readonly;
        QCOMPARE(Read(filter), listed);
    }

    // Every row also has a directory named "a3.txt" beside the files. It matches several patterns
    // but is never listed.
    void pattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QList<QByteArray>>("listed");
        using L = QList<QByteArray>;
        const L all{"a1.txt", "A2.TXT", "ab.txt", "b.doc", "caf\xE9.txt", "\xC3\x89T\xC3\x89.txt",
                    "README"};
        QTest::newRow("*") << "*" << all;
        // "*.*" also matches names without a dot, such as README.
        QTest::newRow("*.* takes names without a dot too") << "*.*" << all;
        QTest::newRow("empty") << "" << all;
        QTest::newRow("*.txt, case ignored")
            << "*.txt" << L{"a1.txt", "A2.TXT", "ab.txt", "caf\xE9.txt", "\xC3\x89T\xC3\x89.txt"};
        QTest::newRow("?") << "a?.txt" << L{"a1.txt", "A2.TXT", "ab.txt"};
        QTest::newRow("pattern in capitals") << "A?.TXT" << L{"a1.txt", "A2.TXT", "ab.txt"};
        // Each "?" has to match a whole character, so the accented name whose first and third
        // characters take several bytes still matches.
        QTest::newRow("? is one character") << "?t?.txt" << L{"\xC3\x89T\xC3\x89.txt"};
        // On a name that is not UTF-8, "?" matches the single undecodable byte.
        QTest::newRow("? on a non-UTF-8 byte") << "caf?.txt" << L{"caf\xE9.txt"};
        QTest::newRow("accented letter case") << "\xC3\xA9*" << L{"\xC3\x89T\xC3\x89.txt"};
        // Patterns separated by ";" are alternatives, and either one listing a name is enough.
        QTest::newRow("two patterns") << "*.doc; read*" << L{"b.doc", "README"};
        QTest::newRow("nothing matches") << "*.zip" << L{};
        QTest::newRow("exact name") << "readme" << L{"README"};
        // The pattern has to match the whole name: "a*t" matches the three names ending in "txt".
        QTest::newRow("star in the middle") << "a*t" << L{"a1.txt", "A2.TXT", "ab.txt"};
    }
    void pattern()
    {
        QFETCH(QString, pattern);
        QFETCH(QList<QByteArray>, listed);
        for (const char* n : {"a1.txt", "A2.TXT", "ab.txt", "b.doc", "caf\xE9.txt", "README",
                              "\xC3\x89T\xC3\x89.txt"})
            QVERIFY(WriteFile(Join(dir_, n), "x"));
        QCOMPARE(::mkdir(Join(dir_, "a3.txt").constData(), 0755), 0);
        DirectoryFilter filter;
        filter.pattern = QString::fromUtf8(pattern.toUtf8());
        QCOMPARE(Read(filter), listed);
    }

    // The directory tree's entries: directories and links to them, in file-manager order.
    void subdirectories()
    {
        // "a2" is created after "a10", so only a natural order puts it first in the expected list.
        for (const char* d : {"b", "a10", "a2", ".hidden"})
            QCOMPARE(::mkdir(Join(dir_, d).constData(), 0755), 0);
        QVERIFY(WriteFile(Join(dir_, "file"), "x"));
        QCOMPARE(::symlink("b", Join(dir_, "link").constData()), 0);
        QCOMPARE(::symlink("nowhere", Join(dir_, "dangling").constData()), 0);
        const auto names = [](const QList<DirEntry>& entries) {
            QList<QByteArray> out;
            for (const DirEntry& e : entries)
                out << e.raw;
            return out;
        };
        // Directories and the link to "b" are listed. The plain file and the dangling link are
        // not, and ".hidden" is left out until hidden names are asked for.
        QCOMPARE(names(ReadSubdirectories(dir_, false)),
                 QList<QByteArray>({"a2", "a10", "b", "link"}));
        QVERIFY(names(ReadSubdirectories(dir_, true)).contains(".hidden"));
        // A missing directory gives an empty list.
        QVERIFY(ReadSubdirectories(dir_ + "/missing", true).isEmpty());
    }

    // A tree: each folder's files, then its folders (each listed, when asked, before what it
    // holds), never through a link, hidden names only when asked.
    void tree_data()
    {
        QTest::addColumn<bool>("recursive");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("folders");
        QTest::addColumn<bool>("onlyFolders");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QByteArrayList>("listed");
        // The link "2024/up" points back to the top: listed as a name, never walked into.
        QTest::newRow("-r: three levels")
            << true << -1 << false << false << false << "*"
            << QByteArrayList{"a10.jpg",          "b2.jpg",          "2024/c.jpg",
                              "2024/up",          "2024/trip/d.jpg", "2024/trip/deep/e.jpg",
                              "2024/trip10/f.jpg"};
        // Depth 1 reaches the entries one level below the top, so nothing inside "2024/trip" is
        // listed.
        QTest::newRow("--depth 1") << true << 1 << false << false << false << "*"
                                   << QByteArrayList{"a10.jpg", "b2.jpg", "2024/c.jpg", "2024/up"};
        QTest::newRow("--dirs")
            << true << -1 << true << false << false << "*"
            << QByteArrayList{"a10.jpg",         "b2.jpg",           "2024/",
                              "2024/c.jpg",      "2024/up",          "2024/trip/",
                              "2024/trip/d.jpg", "2024/trip/deep/",  "2024/trip/deep/e.jpg",
                              "2024/trip10/",    "2024/trip10/f.jpg"};
        // With only folders at depth 1, the folders inside 2024 are listed, but their contents are
        // not.
        QTest::newRow("--only-dirs --depth 1")
            << true << 1 << true << true << false << "*"
            << QByteArrayList{"2024/", "2024/trip/", "2024/trip10/"};
        QTest::newRow("--dirs without -r: the folders of the directory")
            << false << -1 << true << false << false << "*"
            << QByteArrayList{"a10.jpg", "b2.jpg", "2024/"};
        // ".h.jpg" and ".x/g.jpg" come first at their levels because "." sorts before letters and
        // digits. "2024/up" drops out because it does not match "*.jpg".
        QTest::newRow("--hidden") << true << -1 << false << false << true << "*.jpg"
                                  << QByteArrayList{".h.jpg",
                                                    "a10.jpg",
                                                    "b2.jpg",
                                                    ".x/g.jpg",
                                                    "2024/c.jpg",
                                                    "2024/trip/d.jpg",
                                                    "2024/trip/deep/e.jpg",
                                                    "2024/trip10/f.jpg"};
        // Folders 2024 and trip are walked but not listed, since only "d.jpg" and "deep" match
        // "d*".
        QTest::newRow("a pattern picks names, not the folders walked")
            << true << -1 << true << false << false << "d*"
            << QByteArrayList{"2024/trip/d.jpg", "2024/trip/deep/"};
    }

    void tree()
    {
        QFETCH(bool, recursive);
        QFETCH(int, depth);
        QFETCH(bool, folders);
        QFETCH(bool, onlyFolders);
        QFETCH(bool, hidden);
        QFETCH(QString, pattern);
        QFETCH(QByteArrayList, listed);
        for (const char* d : {"2024", "2024/trip", "2024/trip/deep", "2024/trip10", ".x"})
            QCOMPARE(::mkdir(Join(dir_, d).constData(), 0755), 0);
        for (const char* f : {"b2.jpg", "a10.jpg", ".h.jpg", "2024/c.jpg", "2024/trip/d.jpg",
                              "2024/trip/deep/e.jpg", "2024/trip10/f.jpg", ".x/g.jpg"})
            QVERIFY(WriteFile(Join(dir_, f), "x"));
        // "up" points to "..", the top directory, so following it would loop. The expected lists
        // show it only as a name.
        QCOMPARE(::symlink("..", Join(dir_, "2024/up").constData()), 0);
        DirectoryFilter filter;
        filter.pattern = pattern;
        filter.hidden = hidden;
        TreeOptions options;
        options.recursive = recursive;
        options.depth = depth;
        options.folders = folders;
        options.onlyFolders = onlyFolders;
        // Starting at -1 makes the check against 0 prove that ReadTree set error.
        int error = -1;
        QByteArrayList raws;
        for (const DirEntry& e : ReadTree(dir_, filter, options, &error)) {
            raws << e.raw;
            QCOMPARE(NameToBytes(e.name), e.raw);
        }
        QCOMPARE(error, 0);
        QCOMPARE(raws, listed);
    }

    // Another file system below the directory is not entered.
    void treeStaysOnItsFileSystem()
    {
        struct stat top;
        struct stat proc;
        // The case needs /proc on a different device from /. Otherwise it is skipped.
        if (::stat("/", &top) != 0 || ::stat("/proc", &proc) != 0 || top.st_dev == proc.st_dev)
            QSKIP("no second file system under /");
        TreeOptions options;
        options.recursive = true;
        options.depth = 1;
        options.folders = true;
        DirectoryFilter filter;
        // "self" would match an entry inside /proc at depth 1. Only "proc/" is expected, which
        // shows the walk did not enter the other file system.
        filter.pattern = QStringLiteral("proc;self");
        QByteArrayList raws;
        for (const DirEntry& e : ReadTree("/", filter, options))
            raws << e.raw;
        QCOMPARE(raws, QByteArrayList{"proc/"});
    }

    void unreadableDirectory()
    {
        int error = 0;
        // A missing directory gives an empty list and reports ENOENT through error.
        QVERIFY(ReadDirectory(Join(dir_, "none"), DirectoryFilter(), &error).isEmpty());
        QCOMPARE(error, ENOENT);
    }

    void manyNamesSortQuickly()
    {
        QList<QByteArray> names;
        for (int i = 0; i < 20000; ++i)
            names << "photo " + QByteArray::number((i * 7919) % 20000) + ".jpg";
        for (const QByteArray& n : names)
            QVERIFY(WriteFile(Join(dir_, n), QByteArray()));
        QElapsedTimer timer;
        timer.start();
        const QList<DirEntry> entries = ReadDirectory(dir_, DirectoryFilter());
        const qint64 ms = timer.elapsed();
        QCOMPARE(entries.size(), 20000);
        QCOMPARE(entries.first().raw, QByteArray("photo 0.jpg"));
        // Entries 9 and 10 show numbers compared by value: "photo 9.jpg" comes before "photo
        // 10.jpg".
        QCOMPARE(entries.at(9).raw, QByteArray("photo 9.jpg"));
        QCOMPARE(entries.at(10).raw, QByteArray("photo 10.jpg"));
        QCOMPARE(entries.last().raw, QByteArray("photo 19999.jpg"));
        // The 5 s bound applies to reading and sorting all 20000 names.
        QVERIFY2(ms < 5000, qPrintable(QString::number(ms)));
    }
};

QTEST_GUILESS_MAIN(TestDirectoryReader)
#include "TestDirectoryReader.moc"
