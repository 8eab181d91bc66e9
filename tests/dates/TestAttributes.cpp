/*
 * Tests ApplyAttributes, which applies a set of DOS-style attribute bits to a path. On a real file
 * system without FAT attributes, only the read-only bit takes effect, by changing the permission
 * mode. With FatFs installed through ScopedFileSystem, the FAT attribute word is read, compared
 * and written instead, and chosen errors can be injected at each step. init gives every test a
 * fresh temporary directory holding one file, and cleanup removes it.
 */
#include "dates/Attributes.h"
#include "base/FileSystem.h"
#include "support/Fixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <linux/msdos_fs.h>

using fixtures::Join;

namespace {

// A FAT volume as far as the attribute ioctl goes, with chosen failures.
class FatFs : public FileSystem
{
public:
    // FAT attribute word the fake reports, changed only by a successful SetFatAttributes.
    quint32 fat = 0;
    int getError = 0;
    int setError = 0;
    int modeError = 0;
    // Counts every SetFatAttributes call, failed ones included, since the count rises before any
    // injected error is returned.
    int sets = 0;

    int GetFatAttributes(const QByteArray&, quint32* attributes) override
    {
        if (getError)
            return getError;
        *attributes = fat;
        return 0;
    }
    int SetFatAttributes(const QByteArray&, quint32 attributes) override
    {
        ++sets;
        if (setError)
            return setError;
        fat = attributes;
        return 0;
    }
    int SetMode(const QByteArray& path, mode_t mode) override
    {
        // With no injected error, the mode really changes on disk, so Mode() can still check it.
        return modeError ? modeError : FileSystem::SetMode(path, mode);
    }
};

} // namespace

class TestAttributes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    QByteArray file_;

    int Mode() const
    {
        struct stat st;
        // Keeps the permission, setuid, setgid and sticky bits, or gives -1 if stat fails; stat
        // follows links, so for a symlink this reads the target's mode.
        return ::stat(file_.constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }

private slots:
    void init()
    {
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
        file_ = Join(QFile::encodeName(tmp_->path()), "file.txt");
        QVERIFY(fixtures::WriteFile(file_, "x"));
    }
    void cleanup() { tmp_.reset(); }

    // On a file system without FAT attributes only the read-only bit shows, in the mode.
    void mode_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("nAttributes");
        QTest::addColumn<int>("after");
        // nAttributes is a bit set; the rows show 1 as read-only, 2 hidden, 4 system and 32
        // archive, so 39 holds all four and 38 all but read-only.
        QTest::newRow("read-only") << 0644 << 1 << 0444;
        QTest::newRow("read-only clears every write bit") << 0666 << 1 << 0444;
        QTest::newRow("read-only kept") << 0444 << 1 << 0444;
        // Clearing read-only gives back only the owner's write bit: 0444 becomes 0644 and 0400
        // becomes 0600, never group or other write.
        QTest::newRow("writable again: the owner") << 0444 << 0 << 0644;
        QTest::newRow("writable again, owner only") << 0400 << 0 << 0600;
        QTest::newRow("already writable") << 0664 << 0 << 0664;
        // Execute bits survive: 0755 with read-only set loses only its write bits and becomes
        // 0555.
        QTest::newRow("all four") << 0755 << 39 << 0555;
        QTest::newRow("hidden, system, archive ignored") << 0640 << 38 << 0640;
    }
    void mode()
    {
        QFETCH(int, before);
        QFETCH(int, nAttributes);
        QFETCH(int, after);
        QCOMPARE(::chmod(file_.constData(), mode_t(before)), 0);
        QCOMPARE(ApplyAttributes(file_, nAttributes), 0);
        QCOMPARE(Mode(), after);
    }

    void fat_data()
    {
        QTest::addColumn<quint32>("before");
        QTest::addColumn<int>("nAttributes");
        QTest::addColumn<quint32>("after");
        QTest::addColumn<int>("sets");
        // Only archive is set and no attribute is asked for, so the word is rewritten to 0 with
        // one call.
        QTest::newRow("nothing") << quint32(ATTR_ARCH) << 0 << quint32(0) << 1;
        QTest::newRow("read-only and hidden")
            << quint32(ATTR_ARCH) << 3 << quint32(ATTR_RO | ATTR_HIDDEN) << 1;
        QTest::newRow("all four") << quint32(0) << 39
                                  << quint32(ATTR_RO | ATTR_HIDDEN | ATTR_SYS | ATTR_ARCH) << 1;
        // Hidden and system (6) are asked for and already set, so the word is read, found equal,
        // and no write follows.
        QTest::newRow("unchanged: no call")
            << quint32(ATTR_HIDDEN | ATTR_SYS) << 6 << quint32(ATTR_HIDDEN | ATTR_SYS) << 0;
        // Bits outside the four, such as the directory bit, are kept while read-only is swapped
        // for archive (32).
        QTest::newRow("other bits kept")
            << quint32(ATTR_DIR | ATTR_RO) << 32 << quint32(ATTR_DIR | ATTR_ARCH) << 1;
    }
    void fat()
    {
        QFETCH(quint32, before);
        QFETCH(int, nAttributes);
        QFETCH(quint32, after);
        QFETCH(int, sets);
        FatFs fs;
        fs.fat = before;
        ScopedFileSystem scoped(&fs);
        QCOMPARE(ApplyAttributes(file_, nAttributes), 0);
        QCOMPARE(fs.fat, after);
        QCOMPARE(fs.sets, sets);
    }

    void errors_data()
    {
        QTest::addColumn<int>("getError");
        QTest::addColumn<int>("setError");
        QTest::addColumn<int>("modeError");
        QTest::addColumn<int>("result");
        // A read failing with ENOTTY, EINVAL or 515 counts as a file system without FAT
        // attributes, so the call falls back to the mode and still returns 0.
        QTest::newRow("no FAT: ENOTTY") << ENOTTY << 0 << 0 << 0;
        QTest::newRow("no FAT: EINVAL") << EINVAL << 0 << 0 << 0;
        QTest::newRow("no FAT: ENOIOCTLCMD") << 515 << 0 << 0 << 0;
        // Any other read error, and errors from setting the attributes or the mode, come back
        // unchanged as the result.
        QTest::newRow("reading fails") << EIO << 0 << 0 << EIO;
        QTest::newRow("setting refused") << 0 << EPERM << 0 << EPERM;
        QTest::newRow("mode refused") << 0 << 0 << EROFS << EROFS;
    }
    void errors()
    {
        QFETCH(int, getError);
        QFETCH(int, setError);
        QFETCH(int, modeError);
        QFETCH(int, result);
        FatFs fs;
        fs.getError = getError;
        fs.setError = setError;
        fs.modeError = modeError;
        ScopedFileSystem scoped(&fs);
        QCOMPARE(ApplyAttributes(file_, AttrReadOnly | AttrHidden), result);
    }

    void missingFileAndLink()
    {
        const QByteArray dir = QFile::encodeName(tmp_->path());
        // A path that does not exist gives ENOENT.
        QCOMPARE(ApplyAttributes(Join(dir, "none"), AttrReadOnly), ENOENT);
        QCOMPARE(::chmod(file_.constData(), 0644), 0);
        const QByteArray link = Join(dir, "link");
        QCOMPARE(::symlink("file.txt", link.constData()), 0);
        // A symlink gives 0 but leaves its target alone: Mode() reads the target through the link
        // and still sees 0644.
        QCOMPARE(ApplyAttributes(link, AttrReadOnly), 0);
        QCOMPARE(Mode(), 0644);
    }
};

QTEST_GUILESS_MAIN(TestAttributes)
#include "TestAttributes.moc"
