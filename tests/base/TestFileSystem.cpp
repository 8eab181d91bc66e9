/*
 * Tests FileSystem, both the seam that replaces what Fs() returns and the real implementation,
 * against a fresh temporary folder for each test. init points HOME and XDG_DATA_HOME into that
 * folder, so the trash is made inside it. cleanup unmounts any tmpfs a test mounted, returns to
 * the saved working directory, restores both variables and removes the folder, so tests do not
 * depend on each other's order. The cases cover error texts, renaming and copying that refuse to
 * replace a file, trash names and info files, and setting modes and times, opening and removing.
 */
#include "base/FileSystem.h"
#include "support/Fixtures.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using fixtures::Join;
using fixtures::ReadFile;
using fixtures::WriteFile;

namespace {

// A stub whose Stat always fails with EACCES and counts its calls, so a test can tell which
// FileSystem Fs() reached.
class CountingFs : public FileSystem
{
public:
    int stats = 0;
    int Stat(const QByteArray&, struct stat*) override
    {
        ++stats;
        return EACCES;
    }
};

} // namespace

class TestFileSystem : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    // The byte path of this test's temporary folder, which may hold names that are not valid
    // UTF-8.
    QByteArray dir_;
    // A tmpfs mounted by a test; when it is not empty, cleanup must unmount it.
    QByteArray mounted_;
    QByteArray savedHome_;
    QByteArray savedDataHome_;
    // Saved because some tests change the working directory.
    QByteArray savedCwd_;

private slots:
    void initTestCase()
    {
        savedHome_ = qgetenv("HOME");
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        // getcwd with a null buffer allocates the string, which must then be freed.
        char* cwd = ::getcwd(nullptr, 0);
        savedCwd_ = cwd;
        ::free(cwd);
    }
    void init()
    {
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
        dir_ = QFile::encodeName(tmp_->path());
        qputenv("HOME", Join(dir_, "home"));
        qputenv("XDG_DATA_HOME", Join(dir_, "home/.local/share"));
    }
    void cleanup()
    {
        // Unmounting comes before remove_all, so the removal does not descend into a mounted
        // tmpfs.
        if (!mounted_.isEmpty()) {
            QCOMPARE(::umount(mounted_.constData()), 0);
            mounted_.clear();
        }
        QCOMPARE(::chdir(savedCwd_.constData()), 0);
        qputenv("HOME", savedHome_);
        qputenv("XDG_DATA_HOME", savedDataHome_);
        std::filesystem::remove_all(dir_.toStdString());
        tmp_.reset();
    }

    void seamReplacesAndRestores()
    {
        FileSystem* real = &Fs();
        CountingFs outer;
        {
            // Scopes nest: each ScopedFileSystem restores the one it replaced when it ends.
            ScopedFileSystem a(&outer);
            QCOMPARE(&Fs(), static_cast<FileSystem*>(&outer));
            struct stat st;
            QCOMPARE(Fs().Stat("/", &st), EACCES);
            CountingFs inner;
            {
                ScopedFileSystem b(&inner);
                QCOMPARE(&Fs(), static_cast<FileSystem*>(&inner));
            }
            QCOMPARE(&Fs(), static_cast<FileSystem*>(&outer));
            // Only the Stat call made before the inner scope reached outer.
            QCOMPARE(outer.stats, 1);
        }
        QCOMPARE(&Fs(), real);
        struct stat st;
        // Once every scope has ended, the real file system answers again, and stat of "/"
        // succeeds.
        QCOMPARE(Fs().Stat("/", &st), 0);
    }

    void errorText_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        // The expected texts are the C library's strerror messages.
        QTest::newRow("EACCES") << EACCES << "Permission denied";
        QTest::newRow("EXDEV") << EXDEV << "Invalid cross-device link";
        QTest::newRow("ENOSPC") << ENOSPC << "No space left on device";
        QTest::newRow("EROFS") << EROFS << "Read-only file system";
        QTest::newRow("ENOENT") << ENOENT << "No such file or directory";
        QTest::newRow("EEXIST") << EEXIST << "File exists";
        // A number with no message is expected to get the generic text with its number in it.
        QTest::newRow("unknown") << 99999 << "Unknown error 99999";
    }
    void errorText()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(ErrorText(error), text);
    }

    void renameNoReplace()
    {
        QVERIFY(WriteFile(Join(dir_, "a"), "A"));
        QVERIFY(WriteFile(Join(dir_, "b"), "B"));
        // The existing target makes the rename fail with EEXIST, and both files keep their
        // contents.
        QCOMPARE(Fs().RenameNoReplace(Join(dir_, "a"), Join(dir_, "b")), EEXIST);
        QCOMPARE(fixtures::Snapshot(dir_),
                 (QList<QPair<QByteArray, QByteArray>>{{"a", "A"}, {"b", "B"}}));
        // A target name with a non-ASCII byte is kept byte for byte.
        QCOMPARE(Fs().RenameNoReplace(Join(dir_, "a"), Join(dir_, "c\xFF")), 0);
        QCOMPARE(ReadFile(Join(dir_, "c\xFF")), QByteArray("A"));
        // "a" was renamed away above, so its source is now missing.
        QCOMPARE(Fs().RenameNoReplace(Join(dir_, "a"), Join(dir_, "d")), ENOENT);
    }

    void copyNoReplace_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("small") << QByteArray("hello\n");
        QByteArray big;
        // 300000 numbers with commas, about 2 MB, alongside an empty and a small file.
        for (int i = 0; i < 300000; ++i)
            big += QByteArray::number(i) + ',';
        QTest::newRow("about 2 MB") << big;
    }
    void copyNoReplace()
    {
        QFETCH(QByteArray, contents);
        const QByteArray from = Join(dir_, "from\xE9");
        const QByteArray to = Join(dir_, "to");
        QVERIFY(WriteFile(from, contents));
        QCOMPARE(::chmod(from.constData(), 0751), 0);
        // Access time, then modification time, with nanoseconds, so the test checks that the copy
        // keeps them exactly.
        const struct timespec times[2] = {{1200000000, 5}, {1300000000, 123456789}};
        QCOMPARE(::utimensat(AT_FDCWD, from.constData(), times, 0), 0);
        QCOMPARE(Fs().CopyNoReplace(from, to), 0);
        struct stat st;
        QCOMPARE(::stat(to.constData(), &st), 0); // before reading changes the access time
        // The mode bits of the source, 0751, must come through to the copy.
        QCOMPARE(int(st.st_mode & 07777), 0751);
        QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(1300000000));
        QCOMPARE(qint64(st.st_mtim.tv_nsec), qint64(123456789));
        QCOMPARE(qint64(st.st_atim.tv_sec), qint64(1200000000));
        QCOMPARE(ReadFile(to), contents);
        QCOMPARE(ReadFile(from), contents);
    }

    void copyRefusals_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<int>("error");
        QTest::newRow("target exists") << QByteArray("exists") << EEXIST;
        QTest::newRow("source is a directory") << QByteArray("directory") << EISDIR;
        // A FIFO must be refused with EINVAL rather than opened, which would block without a
        // writer.
        QTest::newRow("source is a FIFO") << QByteArray("fifo") << EINVAL;
        QTest::newRow("source missing") << QByteArray("missing") << ENOENT;
        QTest::newRow("target folder missing") << QByteArray("nofolder") << ENOENT;
    }
    void copyRefusals()
    {
        QFETCH(QByteArray, kind);
        QFETCH(int, error);
        const QByteArray from = Join(dir_, "from");
        QByteArray to = Join(dir_, "to");
        if (kind == "directory")
            QCOMPARE(::mkdir(from.constData(), 0755), 0);
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(from.constData(), 0644), 0); // must not hang
        else if (kind != "missing")
            QVERIFY(WriteFile(from, "new"));
        if (kind == "exists")
            QVERIFY(WriteFile(to, "old"));
        if (kind == "nofolder")
            to = Join(dir_, "none/to");
        // Comparing the names before and after proves that no partial target was left.
        const QList<QByteArray> before = fixtures::Names(dir_);
        QCOMPARE(Fs().CopyNoReplace(from, to), error);
        QCOMPARE(fixtures::Names(dir_), before);
        if (kind == "exists")
            QCOMPARE(ReadFile(to), QByteArray("old"));
    }

    void copyFromAFileWithoutSize()
    {
        // procfs reports size 0 for files that do have contents.
        QCOMPARE(Fs().CopyNoReplace("/proc/self/mountinfo", Join(dir_, "mountinfo")), 0);
        // The copied mount table must hold the root mount, proving the copy read past the reported
        // size of 0.
        QVERIFY(ReadFile(Join(dir_, "mountinfo")).contains(" / "));
    }

    // A full file system: the copy fails and leaves no partial file.
    void copyOnAFullVolumeLeavesNothing()
    {
        // Mounting needs root, so other users skip this case.
        if (::geteuid() != 0)
            QSKIP("mounting a small tmpfs needs root");
        const QByteArray small = Join(dir_, "small");
        QCOMPARE(::mkdir(small.constData(), 0755), 0);
        // A 64 KiB tmpfs cannot hold the 1 MiB file, which forces ENOSPC part way through the
        // copy.
        if (::mount("tmpfs", small.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP(qPrintable(QStringLiteral("mount refused a small tmpfs: ") +
                             QString::fromLocal8Bit(strerror(errno))));
        mounted_ = small;
        const QByteArray from = Join(dir_, "big");
        QVERIFY(WriteFile(from, QByteArray(1024 * 1024, 'x')));
        QCOMPARE(Fs().CopyNoReplace(from, Join(small, "big")), ENOSPC);
        QVERIFY(fixtures::Names(small).isEmpty());
        QCOMPARE(ReadFile(from).size(), 1024 * 1024);
    }

    void moveToTrash()
    {
        const QByteArray files = Join(dir_, "files");
        QCOMPARE(::mkdir(files.constData(), 0755), 0);
        QVERIFY(WriteFile(Join(files, "a b%.txt"), "first"));
        QCOMPARE(Fs().MoveToTrash(Join(files, "a b%.txt")), 0);
        QVERIFY(WriteFile(Join(files, "a b%.txt"), "second"));
        // The second file with the same name gets ".2" appended inside the trash, and the first is
        // kept.
        QCOMPARE(Fs().MoveToTrash(Join(files, "a b%.txt")), 0);
        const QByteArray trash = Join(dir_, "home/.local/share/Trash");
        QCOMPARE(Fs().LastTrashPath(), Join(trash, "files/a b%.txt.2"));
        QVERIFY(fixtures::Names(files).isEmpty());
        QCOMPARE(fixtures::Snapshot(Join(trash, "files")),
                 (QList<QPair<QByteArray, QByteArray>>{{"a b%.txt", "first"},
                                                       {"a b%.txt.2", "second"}}));
        const QString info = QString::fromUtf8(ReadFile(Join(trash, "info/a b%.txt.2.trashinfo")));
        const QRegularExpression form(
            QStringLiteral("^\\[Trash Info\\]\nPath=(.*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT"
                           "\\d\\d:\\d\\d:\\d\\d\n$"));
        const QRegularExpressionMatch m = form.match(info);
        QVERIFY2(m.hasMatch(), qPrintable(info));
        // Path must be the original absolute path, percent-encoded except for "/". Example: "a
        // b%.txt" becomes "a%20b%25.txt".
        QCOMPARE(m.captured(1).toUtf8(), Join(files, "a b%.txt").toPercentEncoding("/"));
        QVERIFY(m.captured(1).endsWith(QStringLiteral("/files/a%20b%25.txt")));
    }

    // Without ~/.local/share the trash must still be made there, never in the current folder.
    void moveToTrashMakesTheDataFolder()
    {
        // With the variable unset, the trash must go under $HOME/.local/share, which does not
        // exist yet.
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(::mkdir(Join(dir_, "home").constData(), 0755), 0);
        QVERIFY(WriteFile(Join(dir_, "caf\xE9"), "x"));
        // Entered so the file can be trashed by a relative name, which must still be recorded as
        // an absolute path.
        QCOMPARE(::chdir(dir_.constData()), 0);
        QCOMPARE(Fs().MoveToTrash("caf\xE9"), 0);
        const QByteArray trash = Join(dir_, "home/.local/share/Trash");
        QCOMPARE(Fs().LastTrashPath(), Join(trash, "files/caf\xE9"));
        QCOMPARE(ReadFile(Join(trash, "files/caf\xE9")), QByteArray("x"));
        const QByteArray info = ReadFile(Join(trash, "info/caf\xE9.trashinfo"));
        QVERIFY2(info.contains(QByteArray("\nPath=" + Join(dir_, "caf\xE9").toPercentEncoding("/") + '\n')),
                 info.constData());
        QVERIFY2(info.contains("/caf%E9\n"), info.constData());
        // Nothing but "home" may remain in the working directory: no trash folder was made there.
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"home"});
    }

    void moveToTrashOfAMissingFile()
    {
        QCOMPARE(Fs().MoveToTrash(Join(dir_, "none")), ENOENT);
        QVERIFY(Fs().LastTrashPath().isEmpty());
    }

    void removeModeTimes()
    {
        const QByteArray file = Join(dir_, "f");
        const QByteArray folder = Join(dir_, "d");
        QVERIFY(WriteFile(file, "x"));
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        QVERIFY(WriteFile(Join(folder, "inside"), "y"));

        QCOMPARE(Fs().SetMode(file, 0600), 0);
        struct stat st;
        QCOMPARE(Fs().Stat(file, &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0600);

        const struct timespec set[2] = {{1000, 0}, {2000, 0}};
        QCOMPARE(Fs().SetTimes(file, set), 0);
        // UTIME_OMIT leaves the access time at 1000 while the modification time changes to 3000.
        const struct timespec keepAccess[2] = {{0, UTIME_OMIT}, {3000, 0}};
        QCOMPARE(Fs().SetTimes(file, keepAccess), 0);
        QCOMPARE(Fs().Stat(file, &st), 0);
        QCOMPARE(qint64(st.st_atim.tv_sec), qint64(1000));
        QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(3000));

        const int fd = Fs().OpenRead(file);
        QVERIFY(fd >= 0);
        ::close(fd);
        // OpenRead reports failure as a negated errno, not as -1.
        QCOMPARE(Fs().OpenRead(Join(dir_, "none")), -ENOENT);

        quint32 attributes = 0;
        const int fat = Fs().GetFatAttributes(file, &attributes);
        // FAT attributes do not exist on the test's file system; any of these three errors is
        // accepted.
        QVERIFY2(fat == ENOTTY || fat == EINVAL || fat == EOPNOTSUPP, qPrintable(ErrorText(fat)));

        // Remove also removes folders, and refuses one that is not empty.
        QCOMPARE(Fs().Remove(folder), ENOTEMPTY);
        QCOMPARE(Fs().Remove(Join(folder, "inside")), 0);
        QCOMPARE(Fs().Remove(folder), 0);
        QCOMPARE(Fs().Remove(file), 0);
        QCOMPARE(Fs().Remove(file), ENOENT);
        QVERIFY(fixtures::Names(dir_).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFileSystem)
#include "TestFileSystem.moc"
