// Folders on the file systems of Windows: the kernel's answer (scripted, then a real FAT image)
// makes names portable for them with letter case ignored, a name the file system stores
// otherwise than asked is reported and undone under the name it got.
#include "base/FileSystem.h"
#include "base/RawName.h"
#include "base/Volumes.h"
#include "run/RunEngine.h"
#include "support/FatMount.h"
#include "support/Fixtures.h"
#include "support/RuleBuilders.h"
#include "support/RunDriver.h"
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using fixtures::Join;
using Names = QList<QByteArray>;

namespace {

// The kernel as a test tells it; with `lowerCase`, renames store the name in small letters,
// as a FAT driver mounted with shortname=lower shows a short name.
class ScriptedVolumeFs : public FileSystem
{
public:
    // The answer handed back by Volume() for every path asked about, so each test chooses which
    // file system the run sees.
    VolumeAnswer answer;
    bool lowerCase = false;

    // Ignores the path, copies the scripted answer into `given` and always returns 0.
    int Volume(const QByteArray&, VolumeAnswer* given) override
    {
        *given = answer;
        return 0;
    }
    // Without `lowerCase` this is the plain rename; with it, only the last path component is
    // lowered. For example, "/t/files/NEW.TXT" has its last slash before "NEW", so it becomes
    // "/t/files/" + "new.txt". A name with no slash gives -1, so left(0) is empty and the whole
    // name is lowered.
    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        if (!lowerCase)
            return FileSystem::RenameNoReplace(from, to);
        const qsizetype slash = to.lastIndexOf('/');
        return FileSystem::RenameNoReplace(from, to.left(slash + 1) + to.mid(slash + 1).toLower());
    }
};

// Records every volume that VolumeFound announces, in order, so a test can check how many notices
// a run gave.
class VolumeDriver : public RunDriver
{
public:
    QList<::Volume> told;
    void VolumeFound(::Volume volume) override { told << volume; }
};

// Runs the script with /bin/sh in `dir` and gives true only if it ends within 30 seconds, exits
// normally and returns 0; a timeout, a crash or any other exit code gives false.
bool RunShellScript(const QByteArray& script, const QByteArray& dir)
{
    bool ok = false;
    QProcess sh;
    sh.setWorkingDirectory(NameFromBytes(dir));
    sh.start(QStringLiteral("/bin/sh"), {NameFromBytes(script)});
    ok = sh.waitForFinished(30000) && sh.exitStatus() == QProcess::NormalExit && sh.exitCode() == 0;
    return ok;
}

} // namespace

// Needed so Volume can be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(Volume)

class TestVolumes : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // The "files" subfolder of the temporary dir, so undo scripts written at the temporary root
    // never show up among the names listed in it.
    QByteArray dir_;
    // One mount helper shared by all tests; cleanup() unmounts it after each one.
    fixtures::FatMount fat_;

private slots:
    // Fixes the default locale, so any locale-dependent text the run produces does not vary with
    // the machine it runs on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        // Each test gets a fresh temporary dir with an empty "files" folder; mkdir must succeed or
        // the test stops here.
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->bytes() + "/files";
        QVERIFY(::mkdir(dir_.constData(), 0755) == 0);
    }
    void cleanup()
    {
        QString out;
        // Unmount must also succeed in tests that mounted nothing. It runs before tmp_ is reset
        // because Mount was given the temporary dir's path.
        QVERIFY2(fat_.Unmount(&out), qPrintable(out));
        tmp_.reset();
    }

    // What the kernel answers decides the names, with nothing ticked: "Report: 2024?.txt"
    // is valid on Linux, not on the file systems of Windows, where "REPORT_ 2024_.TXT" also
    // holds the portable name.
    void kernelAnswer_data()
    {
        QTest::addColumn<quint64>("magic");
        QTest::addColumn<QByteArray>("mountType");
        QTest::addColumn<QByteArray>("mountSource");
        QTest::addColumn<Volume>("volume");

        // With a magic other than the FUSE one, mount type and source are left empty: the magic
        // alone decides the volume.
        QTest::newRow("ext4") << quint64(0xef53) << QByteArray() << QByteArray() << Volume::Other;
        QTest::newRow("vfat") << quint64(0x4d44) << QByteArray() << QByteArray() << Volume::Fat;
        QTest::newRow("exfat") << quint64(0x2011bab0) << QByteArray() << QByteArray()
                               << Volume::ExFat;
        QTest::newRow("ntfs") << quint64(0x5346544e) << QByteArray() << QByteArray()
                              << Volume::Ntfs;
        QTest::newRow("ntfs3") << quint64(0x7366746e) << QByteArray() << QByteArray()
                               << Volume::Ntfs;
        QTest::newRow("smb") << quint64(0x517b) << QByteArray() << QByteArray() << Volume::Smb;
        QTest::newRow("cifs") << quint64(0xff534d42) << QByteArray() << QByteArray() << Volume::Smb;
        QTest::newRow("smb2") << quint64(0xfe534d42) << QByteArray() << QByteArray() << Volume::Smb;
        // Under the FUSE magic the mount type and source decide instead. A bare "fuseblk" counts
        // as Ntfs, while an unknown type or a mount that cannot be found gives Other.
        const quint64 fuse = 0x65735546;
        QTest::newRow("fuse.fusefat")
            << fuse << QByteArray("fuse.fusefat") << QByteArray("fusefat") << Volume::Fat;
        QTest::newRow("ntfs-3g: a bare fuseblk")
            << fuse << QByteArray("fuseblk") << QByteArray("/dev/sdb1") << Volume::Ntfs;
        QTest::newRow("fuse.ntfs-3g")
            << fuse << QByteArray("fuse.ntfs-3g") << QByteArray("/dev/sdb1") << Volume::Ntfs;
        QTest::newRow("fuseblk.exfat")
            << fuse << QByteArray("fuseblk.exfat") << QByteArray("/dev/sdb1") << Volume::ExFat;
        QTest::newRow("fuse.smbnetfs")
            << fuse << QByteArray("fuse.smbnetfs") << QByteArray("smbnetfs") << Volume::Smb;
        QTest::newRow("fuse.sshfs")
            << fuse << QByteArray("fuse.sshfs") << QByteArray("me@host:") << Volume::Other;
        QTest::newRow("fuse, mount not found")
            << fuse << QByteArray() << QByteArray() << Volume::Other;
    }
    void kernelAnswer()
    {
        QFETCH(quint64, magic);
        QFETCH(QByteArray, mountType);
        QFETCH(QByteArray, mountSource);
        QFETCH(Volume, volume);
        // The second file holds the portable form of the first name in other letter case, so on a
        // volume that ignores case the portable target is already taken.
        QVERIFY(fixtures::WriteFile(Join(dir_, "Report: 2024?.txt"), "report"));
        QVERIFY(fixtures::WriteFile(Join(dir_, "REPORT_ 2024_.TXT"), "other"));

        ScriptedVolumeFs fs;
        fs.answer = VolumeAnswer{magic, mountType, mountSource};
        VolumeDriver host;
        host.names << QStringLiteral("Report: 2024?.txt");
        // Rules that keep prefix and extension, so only the volume's portable step can change the
        // name.
        host.rules = Actions(PrefixKeep, ExtKeep);
        RunChoices request;
        request.directory = dir_;
        request.fileSystem = &fs;
        // A preview renames nothing and only fills previewLines.
        request.preview = true;
        const RunResult result = host.Start(request);
        QCOMPARE(result.volume, volume);
        // On Other there is no notice and the name stays as is, ":" and "?" included.
        if (volume == Volume::Other) {
            QVERIFY(host.told.isEmpty());
            QCOMPARE(host.previewLines,
                     QStringList{QStringLiteral("Report: 2024?.txt  => Report: 2024?.txt")});
            return;
        }
        QCOMPARE(host.told, QList<Volume>{volume}); // once, not a file
        // ":" and "?" become "_", giving "Report_ 2024_.txt". That equals "REPORT_ 2024_.TXT" when
        // case is ignored, so " (2)" goes before the extension.
        QCOMPARE(host.previewLines,
                 QStringList{QStringLiteral("Report: 2024?.txt  => Report_ 2024_ (2).txt  "
                                            "[Report_ 2024_.txt is taken by REPORT_ 2024_.TXT]")});
    }

    void notices_data()
    {
        QTest::addColumn<Volume>("volume");
        QTest::addColumn<QString>("notice");
        QTest::newRow("FAT") << Volume::Fat
                             << "This folder is on a FAT file system: names are made valid for it";
        QTest::newRow("SMB") << Volume::Smb
                             << "This folder is on a SMB/CIFS file system: names are made valid "
                                "for it";
        QTest::newRow("Linux") << Volume::Other << QString();
    }
    void notices()
    {
        QFETCH(Volume, volume);
        QFETCH(QString, notice);
        // Volume::Other gives an empty notice, as the "Linux" row expects.
        QCOMPARE(VolumeNotice(volume), notice);
    }

    // The file system stores another name than the one asked for: the outcome, the message,
    // the undo record and the undo script name the file as it is really called.
    void nameChangedBehindOurBack()
    {
        QVERIFY(fixtures::WriteFile(Join(dir_, "old.txt"), "contents"));
        ScriptedVolumeFs fs;
        // The same magic as the "vfat" row, so the run treats the folder as FAT and asks the
        // scripted rename to store lower case.
        fs.answer.magic = 0x4d44;
        fs.lowerCase = true;
        VolumeDriver host;
        host.names << QStringLiteral("old.txt");
        // The run asks for "NEW.TXT", but the scripted file system stores "new.txt".
        host.rules = FreeForm(QStringLiteral("NEW.TXT"));
        RunChoices request;
        request.directory = dir_;
        request.fileSystem = &fs;
        // The undo script is written outside dir_, so it does not appear among the folder's names.
        const QByteArray undo = tmp_->bytes() + "/undo.sh";
        request.settings.UndoFile = NameFromBytes(undo);
        const RunResult result = host.Start(request);
        QCOMPARE(result.outcome, RunOutcome::Completed);
        QCOMPARE(fixtures::Names(dir_), Names{"new.txt"});
        // The outcome, the messages and the undo list all carry the stored name, not the one asked
        // for.
        QCOMPARE(result.altered, QStringList{QStringLiteral("old.txt => new.txt")});
        QVERIFY(
            result.messages.join(QLatin1Char('\n')).contains(QStringLiteral("old.txt => new.txt")));
        QCOMPARE(host.undoNew, QStringList{QStringLiteral("new.txt")});
        // `mv -n -T` moves the stored name back without overwriting and treats the target as a
        // file, never as a directory to move into.
        QVERIFY(fixtures::ReadFile(undo).contains("mv -n -T -- 'new.txt' 'old.txt'"));
        QVERIFY(!fixtures::ReadFile(undo).contains("NEW.TXT"));
        // Running the script must bring back "old.txt" with its contents unchanged.
        QVERIFY(RunShellScript(undo, dir_));
        QCOMPARE(fixtures::Names(dir_), Names{"old.txt"});
        QCOMPARE(fixtures::ReadFile(Join(dir_, "old.txt")), QByteArray("contents"));
    }

    // A real FAT image, mounted through FUSE (no loop device needed): the kernel's answer, the
    // portable step, a name taken in another letter case, a case-only rename and its undo.
    void realFatImage()
    {
        // When Mount reports something missing, the test is skipped with its reason; any other
        // non-empty text from Mount is a failure.
        bool missing = false;
        const QString why = fat_.Mount(tmp_->bytes(), &missing);
        if (missing)
            QSKIP(qPrintable(why));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const QByteArray mount = fat_.Path();
        QCOMPARE(VolumeOfDirectory(mount), Volume::Fat);
        // Each file's contents name the file, so later reads show which file ended up under which
        // name.
        for (const QByteArray& name :
             {QByteArray("Photo.JPG"), QByteArray("a.txt"), QByteArray("b.txt")})
            QVERIFY(fixtures::WriteFile(Join(mount, name), "contents of " + name));

        RunChoices request;
        request.directory = mount;
        // Runs one file against a copy of `request`. It returns previewLines on success, or a
        // single "failed:" line carrying the messages, so a QCOMPARE shows why. Success needs
        // Completed, nothing kept and exactly one Fat notice.
        const auto run = [&](const QString& name, const RenameRules& rules, bool preview,
                             const QByteArray& undo = QByteArray()) {
            VolumeDriver host;
            host.names << name;
            host.rules = rules;
            RunChoices r = request;
            r.preview = preview;
            r.settings.UndoFile = NameFromBytes(undo);
            const RunResult result = host.Start(r);
            if (result.outcome != RunOutcome::Completed || !result.kept.isEmpty() ||
                host.told != QList<Volume>{Volume::Fat})
                return QStringList{QStringLiteral("failed: ") + result.messages.join(u'\n')};
            return host.previewLines;
        };

        // "photo.jpg" is taken by "Photo.JPG" when case is ignored, so the preview moves on to
        // "photo (2).jpg".
        QCOMPARE(run(QStringLiteral("a.txt"), FreeForm(QStringLiteral("photo.jpg")), true),
                 QStringList{"a.txt  => photo (2).jpg  [photo.jpg is taken by Photo.JPG]"});
        // The real run renames "a.txt" to "photo (2).jpg"; a run that is not a preview leaves
        // previewLines empty.
        QCOMPARE(run(QStringLiteral("a.txt"), FreeForm(QStringLiteral("photo.jpg")), false),
                 QStringList{});
        // The pattern makes "b?.txt", and the portable step turns "?" into "_", giving "b_.txt".
        QCOMPARE(
            run(QStringLiteral("b.txt"), FreeForm(QStringLiteral("<curprefix>?.<curext>")), false),
            QStringList{});
        const QByteArray undo = tmp_->bytes() + "/undo.sh";
        // A case-only rename, "Photo.JPG" to "photo.jpg"; only this run writes an undo script.
        QCOMPARE(run(QStringLiteral("Photo.JPG"), Actions(PrefixLower, ExtLower), false, undo),
                 QStringList{});
        QCOMPARE(fixtures::Names(mount), (Names{"b_.txt", "photo (2).jpg", "photo.jpg"}));
        QCOMPARE(fixtures::ReadFile(Join(mount, "photo (2).jpg")), QByteArray("contents of a.txt"));
        // The undo brings back "Photo.JPG" with its own contents, while the two earlier renames
        // stay because the script only holds this run.
        QVERIFY(RunShellScript(undo, mount));
        QCOMPARE(fixtures::Names(mount), (Names{"Photo.JPG", "b_.txt", "photo (2).jpg"}));
        QCOMPARE(fixtures::ReadFile(Join(mount, "Photo.JPG")), QByteArray("contents of Photo.JPG"));
    }
};

QTEST_GUILESS_MAIN(TestVolumes)
#include "TestVolumes.moc"
