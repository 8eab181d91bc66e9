/*
 * Tests FileOperation and an engine run in directories where names that differ only in letter case
 * count as one. Most cases install a CaseInsensitiveFs through ScopedFileSystem for their own
 * scope, and fatVolume instead mounts a real FAT image as root. init gives every test function and
 * data row a fresh temporary directory. cleanup unmounts whatever fatVolume recorded in mounted_
 * before it drops that directory. The cases check four things: a case-only rename ends under the
 * new spelling, another file in another case is a collision, a failure midway keeps the content
 * under one name, and a run's undo script, run by /bin/sh, restores the old names.
 */
#include "base/FileSystem.h"
#include "base/RawName.h"
#include "dates/Attributes.h"
#include "run/RunEngine.h"
#include "shell/FileOperation.h"
#include "support/CaseInsensitiveFs.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompt.h"
#include "support/RunDriver.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <linux/msdos_fs.h>

using fixtures::Join;
using fixtures::ReadFile;
using fixtures::WriteFile;

namespace {

// Runs program with stdout and stderr merged and waits up to 60 s. ok is set true only if the
// process finished in time, exited normally and returned 0. The trimmed output is returned even on
// failure so callers can print it in QVERIFY2.
QString RunTool(const QString& program, const QStringList& arguments, bool* ok)
{
    QProcess process;
    // Merging the channels makes the error text of mkfs, mount or umount part of the string shown
    // when a check fails.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    *ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    // readAll after waitForFinished returns everything the process wrote into the merged channel.
    return QString::fromLocal8Bit(process.readAll()).trimmed();
}

// An "Upper Case" run of `names` in `dir` with an undo script; returns the script's text.
QByteArray UpperCaseRun(const QByteArray& dir, const QList<QByteArray>& names,
                        const QByteArray& undo)
{
    // The undo script is read as soon as Start returns, so the run must have written it by then.
    RunDriver host;
    for (const QByteArray& n : names)
        host.names << NameFromBytes(n);
    // PrefixUpper with ExtKeep turns "a.txt" into "A.txt" and leaves ".txt" as it is, which
    // undoScriptOfACaseOnlyRun checks.
    host.rules.Prefix.nAction = PrefixUpper;
    host.rules.Extension.nAction = ExtKeep;
    RunChoices request;
    request.directory = dir;
    request.settings.UndoFile = NameFromBytes(undo);
    host.Start(request);
    return ReadFile(undo);
}

// Runs the script with /bin/sh from dir and waits up to 30 s. It succeeds only on a normal exit
// with code 0.
bool RunShellScript(const QByteArray& script, const QByteArray& dir)
{
    QProcess sh;
    sh.setWorkingDirectory(NameFromBytes(dir));
    sh.start(QStringLiteral("/bin/sh"), {NameFromBytes(script)});
    return sh.waitForFinished(30000) && sh.exitStatus() == QProcess::NormalExit &&
           sh.exitCode() == 0;
}

} // namespace

class TestCaseInsensitive : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    // Byte form of the temporary directory's path, set in init and joined with every test name.
    QByteArray dir_;
    // Non-empty only after fatVolume's mount succeeded. cleanup unmounts it and clears it.
    QByteArray mounted_; // a FAT image mounted by the test

    // Gives the QString path that FileOperation takes, built from the bytes through NameFromBytes.
    QString Path(const QByteArray& name) const { return NameFromBytes(Join(dir_, name)); }
    // Each file holds "content of <name>", so reading a file later shows which source it came
    // from.
    void Make(const QList<QByteArray>& names)
    {
        for (const QByteArray& n : names)
            QVERIFY(WriteFile(Join(dir_, n), "content of " + n));
    }

private slots:
    // Runs before every test function and data row, so no case sees another case's files.
    void init()
    {
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
        dir_ = QFile::encodeName(tmp_->path());
    }
    // A directory in use as a mount point cannot be removed, so umount has to run before
    // tmp_.reset deletes the tree.
    void cleanup()
    {
        if (!mounted_.isEmpty()) {
            bool ok = false;
            const QString out =
                RunTool(QStringLiteral("umount"), {QFile::decodeName(mounted_)}, &ok);
            QVERIFY2(ok, qPrintable(out));
            // Clearing stops a later cleanup from unmounting a second time.
            mounted_.clear();
        }
        tmp_.reset();
    }

    // Each row changes letter case only. The accented row also changes non-ASCII letters and the
    // extension's case.
    void caseOnlyRename_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("a.txt") << QByteArray("a.txt") << QByteArray("A.txt");
        QTest::newRow("all capitals") << QByteArray("readme") << QByteArray("README");
        QTest::newRow("accented") << QByteArray("\xC3\x89t\xC3\xA9.txt")  // Été.txt
                                  << QByteArray("\xC3\xA9T\xC3\x89.TXT"); // éTÉ.TXT
    }
    // With case ignored, "from" and "to" name the same file, so this is a case-only rename rather
    // than a collision.
    void caseOnlyRename()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        Make({from, "other.txt"});
        CaseInsensitiveFs fs;
        ScopedFileSystem scoped(&fs);
        // FreeName must hand back the destination unchanged, because the only name it clashes with
        // is the source itself.
        QCOMPARE(FileOperation::FreeName(Path(from), Path(to)), Path(to));
        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        op.AddSource(Path(from));
        op.AddDestination(Path(to));
        QVERIFY(op.RenameFiles());
        // The new name can sort before or after "other.txt" in byte order, so the expected list is
        // sorted like the listing.
        QList<QByteArray> expected{"other.txt", to};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(fixtures::Names(dir_), expected);
        // Reading the old content under the new name shows the file was moved, not recreated.
        QCOMPARE(ReadFile(Join(dir_, to)), "content of " + from);
        QCOMPARE(op.FinalNames(), QStringList{Path(to)});
        QVERIFY(prompt.messages.isEmpty());
        QCOMPARE(fs.renames, 3); // refused, to a temporary name, to the new name
    }

    // mv refuses a case-only rename where letter case is ignored: the undo script makes it
    // through a temporary name.
    void undoScriptOfACaseOnlyRun()
    {
        Make({"a.txt", "b.txt"});
        // The undo script goes into sub so that it is not among the renamed names. The listing
        // checks then show sub as a third entry.
        QVERIFY(::mkdir(Join(dir_, "sub").constData(), 0755) == 0);
        const QByteArray undo = Join(dir_, "sub/undo.sh");
        QByteArray script;
        {
            CaseInsensitiveFs fs;
            ScopedFileSystem guard(&fs);
            script = UpperCaseRun(dir_, {"a.txt", "b.txt"}, undo);
        }
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"A.txt", "B.txt", "sub"}));
        // Two files, each undone in two mv steps (to a temporary name, then to the old name), give
        // four mv lines.
        QCOMPARE(script.count("\nmv -n -T -- "), 4);
        // Each file's temporary name appears twice, as the target of the first mv and as the
        // source of the second: 2 × 2 = 4.
        QCOMPARE(script.count(" '.velmora-case-"), 4);
        // After the script, both names are lower case again and a.txt still holds its own content.
        QVERIFY(RunShellScript(undo, dir_));
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"a.txt", "b.txt", "sub"}));
        QCOMPARE(ReadFile(Join(dir_, "a.txt")), QByteArray("content of a.txt"));
    }

    // "b.txt" matches the existing "B.txt" when case is ignored, but that is another file. The
    // source gets a free name built from the requested spelling, and B.txt is left alone.
    void otherFileWithOtherCaseIsACollision()
    {
        Make({"a.txt", "B.txt"});
        CaseInsensitiveFs fs;
        ScopedFileSystem scoped(&fs);
        FileOperation op;
        op.AddSource(Path("a.txt"));
        op.AddDestination(Path("b.txt"));
        QVERIFY(op.RenameFiles());
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"B.txt", "b (2).txt"}));
        QCOMPARE(ReadFile(Join(dir_, "B.txt")), QByteArray("content of B.txt"));
        QCOMPARE(op.FinalNames(), QStringList{Path("b (2).txt")});
    }

    // With case ignored, "A.txt" names the source itself. A copy cannot take its own source's
    // name, so it gets "A (2).txt", and a.txt stays.
    void copyOntoItselfInOtherCaseGetsAFreeName()
    {
        Make({"a.txt"});
        CaseInsensitiveFs fs;
        ScopedFileSystem scoped(&fs);
        FileOperation op;
        op.AddSource(Path("a.txt"));
        op.AddDestination(Path("A.txt"));
        QVERIFY(op.CopyFiles());
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"A (2).txt", "a.txt"}));
        QCOMPARE(ReadFile(Join(dir_, "A (2).txt")), QByteArray("content of a.txt"));
    }

    // Two names of one file on a case-sensitive file system: the destination is not the source.
    void hardLinkIsACollision_data()
    {
        QTest::addColumn<bool>("renameOnCollision");
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::addColumn<QString>("message");
        // With renaming on collision, a.txt moves to "b (2).txt" and b.txt, the other link, stays.
        QTest::newRow("free name") << true << QList<QByteArray>{"b (2).txt", "b.txt"} << QString();
        // Without renaming on collision, nothing moves and the prompt gets one message.
        QTest::newRow("error") << false << QList<QByteArray>{"a.txt", "b.txt"}
                               << QStringLiteral(
                                      "Cannot rename \"a.txt\" to \"b.txt\": File exists");
    }
    void hardLinkIsACollision()
    {
        QFETCH(bool, renameOnCollision);
        QFETCH(QList<QByteArray>, names);
        QFETCH(QString, message);
        Make({"a.txt"});
        // After link, b.txt and a.txt share an inode on the real file system, and the test still
        // expects b.txt to count as a taken name.
        QCOMPARE(::link(Join(dir_, "a.txt").constData(), Join(dir_, "b.txt").constData()), 0);
        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        op.SetRenameOnCollision(renameOnCollision);
        op.AddSource(Path("a.txt"));
        op.AddDestination(Path("b.txt"));
        // RenameFiles must succeed exactly when the row expects no message.
        QCOMPARE(op.RenameFiles(), message.isEmpty());
        QCOMPARE(fixtures::Names(dir_), names);
        QCOMPARE(prompt.messages, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The numbers pick which rename call fails, counted like the three renames in caseOnlyRename.
    // 2 is the move to the temporary name and 3 the move to the new name. failRenameToo 4 also
    // fails the move back after 3 failed.
    void failureOnTheWayKeepsTheFile_data()
    {
        QTest::addColumn<int>("failRename");
        QTest::addColumn<int>("failRenameToo");
        QTest::addColumn<QString>("message"); // a pattern
        QTest::addColumn<QString>("left");    // a pattern of the one name left
        QTest::newRow("to the temporary name")
            << 2 << 0 << "^Cannot rename \"a\\.txt\" to \"A\\.txt\": Permission denied$"
            << "^a\\.txt$";
        QTest::newRow("to the new name")
            << 3 << 0 << "^Cannot rename \"a\\.txt\" to \"A\\.txt\": Permission denied$"
            << "^a\\.txt$";
        // When both the step to the new name and the step back fail, the file stays under the
        // temporary name, and the message has to say where. The pattern accepts any hex suffix.
        QTest::newRow("and back")
            << 3 << 4
            << "^Cannot rename \"a\\.txt\" to \"A\\.txt\": Permission denied; the file is now "
               "\".*/\\.velmora-tmp-[0-9a-f]+\"$"
            << "^\\.velmora-tmp-[0-9a-f]+$";
    }
    // Every row expects RenameFiles to fail, exactly one message, and exactly one name left that
    // holds the original content.
    void failureOnTheWayKeepsTheFile()
    {
        QFETCH(int, failRename);
        QFETCH(int, failRenameToo);
        QFETCH(QString, message);
        QFETCH(QString, left);
        Make({"a.txt"});
        CaseInsensitiveFs fs;
        fs.failRename = failRename;
        fs.failRenameToo = failRenameToo;
        // EACCES produces the "Permission denied" text that the patterns expect.
        fs.error = EACCES;
        ScopedFileSystem scoped(&fs);
        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        op.AddSource(Path("a.txt"));
        op.AddDestination(Path("A.txt"));
        QVERIFY(!op.RenameFiles());
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY2(QRegularExpression(message).match(prompt.messages.first()).hasMatch(),
                 qPrintable(prompt.messages.first()));
        const QList<QByteArray> names = fixtures::Names(dir_);
        QCOMPARE(names.size(), 1);
        // Listed names are matched as UTF-8, and every name this case can leave is ASCII.
        QVERIFY2(QRegularExpression(left).match(QString::fromUtf8(names.first())).hasMatch(),
                 names.first().constData());
        QCOMPARE(ReadFile(Join(dir_, names.first())), QByteArray("content of a.txt"));
    }

    // A real FAT volume: needs root, dosfstools and a kernel that mounts vfat.
    void fatVolume()
    {
        // Mounting a loop image needs effective uid 0, so other users skip this case instead of
        // failing it.
        if (::geteuid() != 0)
            QSKIP("mounting a FAT image needs root");
        // The sbin directories are searched explicitly because mkfs.vfat is often installed there.
        const QString mkfs = QStandardPaths::findExecutable(
            QStringLiteral("mkfs.vfat"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                          QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
        if (mkfs.isEmpty())
            QSKIP("mkfs.vfat (dosfstools) is not installed");
        const QByteArray image = Join(dir_, "fat.img");
        const QByteArray mountPoint = Join(dir_, "mnt");
        QCOMPARE(::mkdir(mountPoint.constData(), 0755), 0);
        QVERIFY(WriteFile(image, QByteArray()));
        // The empty file is extended to 4 MiB (4 × 1024 × 1024 bytes) to serve as the image for
        // mkfs.vfat.
        QCOMPARE(::truncate(image.constData(), 4 * 1024 * 1024), 0);
        bool ok = false;
        QString out = RunTool(mkfs, {QFile::decodeName(image)}, &ok);
        QVERIFY2(ok, qPrintable(out));
        // The uid and gid options give the mounted files to the test's real user, so the checks on
        // S_IWUSR below concern that owner.
        out = RunTool(QStringLiteral("mount"),
                      {QStringLiteral("-o"),
                       QStringLiteral("loop,uid=%1,gid=%2").arg(::getuid()).arg(::getgid()),
                       QFile::decodeName(image), QFile::decodeName(mountPoint)},
                      &ok);
        // A refused mount skips the case and shows mount's output, instead of failing it.
        if (!ok)
            QSKIP(qPrintable(QStringLiteral("mount refused the FAT image: ") + out));
        // Recorded only after a successful mount, so cleanup unmounts exactly when something is
        // mounted.
        mounted_ = mountPoint;

        // A case-only rename.
        const QByteArray lower = Join(mountPoint, "a.txt");
        QVERIFY(WriteFile(lower, "fat"));
        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        op.AddSource(NameFromBytes(lower));
        op.AddDestination(NameFromBytes(Join(mountPoint, "A.txt")));
        // The same case-only rename as caseOnlyRename, but on a volume whose driver itself ignores
        // case. It must leave only "A.txt" and report nothing.
        QVERIFY(op.RenameFiles());
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
        QCOMPARE(fixtures::Names(mountPoint), QList<QByteArray>{"A.txt"});
        QCOMPARE(op.FinalNames(), QStringList{NameFromBytes(Join(mountPoint, "A.txt"))});

        // A run and its undo script on the volume itself.
        QVERIFY(WriteFile(Join(mountPoint, "b.txt"), "b"));
        // The script is kept outside the volume, so the checks below see only A.txt and b.txt.
        const QByteArray undo = Join(dir_, "undo.sh");
        // Only b.txt takes part in the run, so "A.txt" from the earlier step stays as it is
        // through the run and its undo.
        UpperCaseRun(mountPoint, {"b.txt"}, undo);
        QCOMPARE(fixtures::Names(mountPoint), (QList<QByteArray>{"A.txt", "B.txt"}));
        QVERIFY(RunShellScript(undo, mountPoint));
        QCOMPARE(fixtures::Names(mountPoint), (QList<QByteArray>{"A.txt", "b.txt"}));

        // Attributes through the FAT ioctl.
        const QByteArray file = Join(mountPoint, "A.txt");
        // Each row sets attribute flags through ApplyAttributes and gives the FAT bits expected
        // back from the ioctl, plus whether the owner write bit remains. The rows run in order on
        // one file, so row 3 also checks that row 2's read-only flag can be cleared again.
        const struct
        {
            int nAttributes;
            quint32 fat;
            bool writable;
        } rows[] = {
            {AttrHidden | AttrSystem | AttrArchive, ATTR_HIDDEN | ATTR_SYS | ATTR_ARCH, true},
            {AttrReadOnly | AttrHidden, ATTR_RO | ATTR_HIDDEN, false},
            {0, 0, true},
            {AttrArchive, ATTR_ARCH, true},
        };
        for (const auto& row : rows) {
            QCOMPARE(ApplyAttributes(file, row.nAttributes), 0);
            quint32 fat = 0;
            QCOMPARE(Fs().GetFatAttributes(file, &fat), 0);
            // Only the four bits that the rows set are compared. Any other FAT bit in the read
            // value is masked off.
            QCOMPARE(fat & (ATTR_RO | ATTR_HIDDEN | ATTR_SYS | ATTR_ARCH), row.fat);
            struct stat st;
            QCOMPARE(::stat(file.constData(), &st), 0);
            // A read-only attribute has to show up as a missing owner write bit in stat.
            QCOMPARE((st.st_mode & S_IWUSR) != 0, row.writable);
        }
    }
};

QTEST_GUILESS_MAIN(TestCaseInsensitive)
#include "TestCaseInsensitive.moc"
