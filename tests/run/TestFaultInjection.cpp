// Whole runs and undos while the file system refuses chosen calls: the run goes on with the
// next file, says once which files kept their names and why, loses nothing, and records
// (undo record, undo script) only what really happened.
#include "base/FileSystem.h"
#include "base/RawName.h"
#include "run/RunEngine.h"
#include "shell/FileOperation.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompt.h"
#include "support/RunDriver.h"
#include <QProcess>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

using fixtures::Join;
using fixtures::ReadFile;
using Names = QList<QByteArray>;

namespace {

// The real file system, except that it fails the chosen calls. A call is chosen by its kind
// and either by the path it names (the source of a rename or copy) or by its rank among the
// calls of that kind.
class FaultFs : public FileSystem
{
public:
    // Only calls of this kind are counted and can be made to fail. Calls of other kinds go
    // straight to the real file system, although the vanished check below still applies to every
    // kind.
    QByteArray call;   // "rename", "copy", "trash", "open"
    // The match is a substring test on the whole path. With "b.txt", "/dir/files/b.txt" fails but
    // "/dir/files/ab.txt" does not. When target is set, rank is ignored.
    QByteArray target; // a call whose path contains "/" + target fails; empty: by rank
    // Rank 0 never matches, because calls is already 1 by the time it is first compared. Leaving
    // rank at 0 with an empty target therefore fails nothing.
    int rank = 0;      // the rank-th call of that kind fails (1 = first); -1: every call
    // Stored as a positive error code. Rename, copy and trash return it as it is, while OpenRead
    // reports failure as a negative number and so negates it.
    int error = 0;
    // Calls on paths that contain "/" + vanished say ENOENT, as for a file that went away.
    QByteArray vanished;
    // Counts only calls of the chosen kind that reach Hit, failed or not. A path refused by Gone
    // returns before Hit, so it does not advance the rank.
    int calls = 0;
    // How many calls Hit made fail. The tests compare it with 1 to show that the intended call was
    // reached exactly once.
    int failures = 0;

    // Stat is never failed by rank or target. Only a vanished path changes its answer, so a "gone"
    // file also looks absent to existence checks.
    int Stat(const QByteArray& path, struct stat* st) override
    {
        if (Gone(path))
            return ENOENT;
        return FileSystem::Stat(path, st);
    }
    // Gone is checked before Hit, so ENOENT for a vanished source takes precedence over a chosen
    // error and is not counted.
    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        if (Gone(from))
            return ENOENT;
        if (Hit("rename", from))
            return error;
        return FileSystem::RenameNoReplace(from, to);
    }
    // Same order as rename: vanished first, then the chosen failure, then the real copy.
    int CopyNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        if (Gone(from))
            return ENOENT;
        if (Hit("copy", from))
            return error;
        return FileSystem::CopyNoReplace(from, to);
    }
    // Here the path is the file being trashed, so target and vanished name that file.
    int MoveToTrash(const QByteArray& path) override
    {
        if (Gone(path))
            return ENOENT;
        if (Hit("trash", path))
            return error;
        return FileSystem::MoveToTrash(path);
    }
    // Failure is negative here, so -ENOENT and -error keep the sign that FileSystem::OpenRead uses
    // for errors.
    int OpenRead(const QByteArray& path) override
    {
        if (Gone(path))
            return -ENOENT;
        if (Hit("open", path))
            return -error;
        return FileSystem::OpenRead(path);
    }

private:
    // An empty vanished disables the check. With vanished "C.txt", the path "/tmp/x/files/C.txt"
    // is reported gone.
    bool Gone(const QByteArray& path) const
    {
        return !vanished.isEmpty() && path.contains(QByteArray("/" + vanished));
    }
    // With call "rename" and rank 3, the first two renames pass, the third fails, and the fourth
    // passes because calls is then 4.
    bool Hit(const char* what, const QByteArray& path)
    {
        if (call != what)
            return false;
        ++calls;
        // A non-empty target takes precedence; otherwise rank -1 fails every call of the kind, and
        // any other rank fails only that one call.
        const bool hit = !target.isEmpty() ? path.contains(QByteArray("/" + target))
                                           : (rank == -1 || calls == rank);
        // The bool adds 0 or 1.
        failures += hit;
        return hit;
    }
};

// "b.txt" picks a file by name, "#3" the third call, "#*" every call, "-b.txt" removes
// b.txt for real after the file list was read, "~b.txt" makes every call on it say ENOENT.
void Choose(FaultFs& fs, const QByteArray& which, const QByteArray& dir)
{
    // "#*" is tested before the general '#' case. Otherwise "*".toInt() would give 0, and rank 0
    // never fails anything. The '-' case deletes the file at once, so callers run Choose after
    // listing the names but before the run.
    if (which == "#*")
        fs.rank = -1;
    else if (which.startsWith('#'))
        fs.rank = which.mid(1).toInt();
    else if (which.startsWith('-'))
        QCOMPARE(::unlink(Join(dir, which.mid(1)).constData()), 0);
    else if (which.startsWith('~'))
        fs.vanished = which.mid(1);
    else
        fs.target = which;
}

// Names are dropped and contents sorted, so comparisons show nothing was lost whatever name now
// holds it. Duplicates stay, so a copy shows up as a second equal entry.
QList<QByteArray> SortedContents(const QByteArray& dir)
{
    QList<QByteArray> out;
    for (const auto& [name, data] : fixtures::Snapshot(dir))
        out << data;
    std::sort(out.begin(), out.end());
    return out;
}

// "old>new" for each pair of the undo record.
QStringList Pairs(const RunDriver& host)
{
    // value(i) yields an empty new name if undoNew is shorter than undoOld. The mismatch then
    // shows up in the comparison instead of aborting.
    QStringList out;
    for (qsizetype i = 0; i < host.undoOld.size(); ++i)
        out << host.undoOld.at(i) + QLatin1Char('>') + host.undoNew.value(i);
    return out;
}

// The mv lines of an undo script.
// The script's moves, a letter-case-only rename (two moves through a temporary name) as one.
QStringList MoveLines(const QByteArray& script)
{
    QStringList out;
    QString temporary;
    // temporary holds the name a previous mv line moved a file to, when that name starts with the
    // letter-case temporary prefix. The next line that moves from it is folded into that line.
    for (const QByteArray& line : script.split('\n')) {
        if (!line.startsWith("mv "))
            continue;
        const QString text = QString::fromUtf8(line);
        const QString quotedTemporary = QStringLiteral(" '%1'").arg(temporary);
        // The trailing space requires the temporary to be the source of this line, not its
        // destination. Example: "mv -n -T -- 'B.txt' 'T'" then "mv -n -T -- 'T' 'b.txt'" become
        // "mv -n -T -- 'B.txt' 'b.txt'".
        if (!temporary.isEmpty() && text.contains(quotedTemporary + QLatin1Char(' '))) {
            out.last() = out.last().chopped(quotedTemporary.size()) +
                         text.mid(text.indexOf(quotedTemporary) + quotedTemporary.size());
            temporary.clear();
            continue;
        }
        // Looks for a quoted word that starts with the letter-case temporary prefix. It is assumed
        // to be the last word of the line.
        const qsizetype at = text.indexOf(QStringLiteral(" '.velmora-case-"));
        // at+2 skips the space and the opening quote, and the length size-at-3 also drops the
        // closing quote. A line without such a name clears temporary, so two unrelated lines are
        // never merged.
        temporary = at < 0 ? QString() : text.mid(at + 2, text.size() - at - 3);
        out << text;
    }
    return out;
}

// sh reads its commands from the file named by its first argument, so callers pass the undo
// script's path. The working directory makes the script's relative names resolve inside dir.
bool RunScript(const QByteArray& script, const QByteArray& dir)
{
    QProcess sh;
    sh.setWorkingDirectory(QString::fromUtf8(dir));
    sh.start(QStringLiteral("/bin/sh"), {QString::fromUtf8(script)});
    // True only if sh ends within 30 seconds without crashing; its exit code is not looked at.
    return sh.waitForFinished(30000) && sh.exitStatus() == QProcess::NormalExit;
}

// Upper-cases the part before the extension and keeps the extension. "a.txt" becomes "A.txt" and
// "big.bin" becomes "BIG.bin", as the expected names in the tests show.
RenameRules Upper()
{
    RenameRules r;
    r.Prefix.nAction = PrefixUpper;
    r.Extension.nAction = ExtKeep;
    return r;
}

// The rank-based rows rely on the run handling these files in this order. For example, "#3" makes
// c.txt the one that fails.
const Names kFiles{"a.txt", "b.txt", "c.txt", "d.txt"};

} // namespace

// init gives every test function a fresh temporary directory, and cleanup removes it. No file,
// trash entry or undo script carries over between rows.
class TestFaultInjection : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // The directory being renamed in. It sits one level below the temporary root, so the undo
    // script and the trash stay out of its listings and snapshots.
    QByteArray dir_;
    // Kept outside dir_ so the script never shows up among the files whose names and contents are
    // compared.
    QByteArray undo_;

    // Each file holds "contents of " plus its own name. Every content is distinct and tells which
    // original name it came from, which the later content-per-name checks rely on.
    void MakeFiles(const Names& names)
    {
        for (const QByteArray& n : names)
            QVERIFY(fixtures::WriteFile(Join(dir_, n), "contents of " + n));
    }

    // CopyRename is set to the opposite of copy. Rows with copy true expect the originals to stay
    // beside the new names. The fixed clock keeps any time-dependent output the same from run to
    // run.
    RunChoices Request(bool copy) const
    {
        RunChoices request;
        request.directory = dir_;
        request.settings.CopyRename = !copy;
        request.settings.UndoFile = QString::fromUtf8(undo_);
        request.now = [] { return QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)); };
        return request;
    }

private slots:
    // Keeps locale-dependent formatting the same on every machine, since messages are compared
    // word for word.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs before every test function and every data row.
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        QVERIFY(tmp_->isValid());
        dir_ = tmp_->bytes() + "/files";
        undo_ = tmp_->bytes() + "/undo.sh";
        // mkdir must succeed, which also confirms the fresh root held no "files" entry.
        QCOMPARE(::mkdir(dir_.constData(), 0755), 0);
        // The trash of this test lives in its own directory.
        qputenv("XDG_DATA_HOME", tmp_->bytes() + "/data");
    }
    void cleanup()
    {
        // Unset before the directory is removed, so no later code sees a trash location that no
        // longer exists.
        qunsetenv("XDG_DATA_HOME");
        tmp_.reset();
    }

    // Columns: copy mode or rename mode, which call kind fails and with what error, the Choose
    // selector, the names expected afterwards, the single message, and the pairs expected in the
    // undo record.
    void runGoesOnPastFailedFiles_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("which");
        QTest::addColumn<Names>("after");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("pairs");

        const QString head = QStringLiteral("These files kept their names:\n");
        // Expected names are written in byte order, where capitals come before small letters, so
        // the unrenamed b.txt is last.
        const Names renamedButB{"A.txt", "C.txt", "D.txt", "b.txt"};
        const QStringList allButB{"a.txt>A.txt", "c.txt>C.txt", "d.txt>D.txt"};

        QTest::newRow("rename EACCES by name")
            << false << QByteArray("rename") << EACCES << QByteArray("b.txt") << renamedButB
            << head + "b.txt: Cannot rename \"b.txt\" to \"B.txt\": Permission denied" << allButB;
        QTest::newRow("rename EXDEV by name")
            << false << QByteArray("rename") << EXDEV << QByteArray("b.txt") << renamedButB
            << head + "b.txt: Cannot rename \"b.txt\" to \"B.txt\": Invalid cross-device link"
            << allButB;
        // Renames reach a, b, c, d in order, so the third call is c.txt's.
        QTest::newRow("rename ENOSPC third call")
            << false << QByteArray("rename") << ENOSPC << QByteArray("#3")
            << Names{"A.txt", "B.txt", "D.txt", "c.txt"}
            << head + "c.txt: Cannot rename \"c.txt\" to \"C.txt\": No space left on device"
            << QStringList{"a.txt>A.txt", "b.txt>B.txt", "d.txt>D.txt"};
        QTest::newRow("rename EROFS first call")
            << false << QByteArray("rename") << EROFS << QByteArray("#1")
            << Names{"B.txt", "C.txt", "D.txt", "a.txt"}
            << head + "a.txt: Cannot rename \"a.txt\" to \"A.txt\": Read-only file system"
            << QStringList{"b.txt>B.txt", "c.txt>C.txt", "d.txt>D.txt"};
        // Nothing succeeds, so the undo record is empty and undo must stay disabled. The message
        // still lists every file, once.
        QTest::newRow("rename EROFS every call")
            << false << QByteArray("rename") << EROFS << QByteArray("#*") << kFiles
            << head + "a.txt: Cannot rename \"a.txt\" to \"A.txt\": Read-only file system\n"
                      "b.txt: Cannot rename \"b.txt\" to \"B.txt\": Read-only file system\n"
                      "c.txt: Cannot rename \"c.txt\" to \"C.txt\": Read-only file system\n"
                      "d.txt: Cannot rename \"d.txt\" to \"D.txt\": Read-only file system"
            << QStringList();
        // An empty call means no injected error. The file is deleted for real after its name was
        // given to the run, so the ENOENT comes from the real file system and b.txt is absent
        // afterwards.
        QTest::newRow("rename, file removed after listing")
            << false << QByteArray() << 0 << QByteArray("-b.txt")
            << Names{"A.txt", "C.txt", "D.txt"}
            << head + "b.txt: Cannot rename \"b.txt\" to \"B.txt\": No such file or directory"
            << allButB;
        // b.txt stays on disk, but every call, Stat included, says ENOENT, so it keeps its old
        // name.
        QTest::newRow("rename, file said to be gone")
            << false << QByteArray() << 0 << QByteArray("~b.txt") << renamedButB
            << head + "b.txt: Cannot rename \"b.txt\" to \"B.txt\": No such file or directory"
            << allButB;

        // All four originals remain, plus new copies for every file except b.txt.
        const Names copiedButB{"A.txt", "C.txt", "D.txt", "a.txt", "b.txt", "c.txt", "d.txt"};
        QTest::newRow("copy ENOSPC by name")
            << true << QByteArray("copy") << ENOSPC << QByteArray("b.txt") << copiedButB
            << head + "b.txt: Cannot copy \"b.txt\" to \"B.txt\": No space left on device"
            << allButB;
        // Copies also run in file order, so the second copy call is b.txt's.
        QTest::newRow("copy EACCES second call")
            << true << QByteArray("copy") << EACCES << QByteArray("#2") << copiedButB
            << head + "b.txt: Cannot copy \"b.txt\" to \"B.txt\": Permission denied" << allButB;
        QTest::newRow("copy EROFS by name")
            << true << QByteArray("copy") << EROFS << QByteArray("d.txt")
            << Names{"A.txt", "B.txt", "C.txt", "a.txt", "b.txt", "c.txt", "d.txt"}
            << head + "d.txt: Cannot copy \"d.txt\" to \"D.txt\": Read-only file system"
            << QStringList{"a.txt>A.txt", "b.txt>B.txt", "c.txt>C.txt"};
        QTest::newRow("copy EXDEV by name")
            << true << QByteArray("copy") << EXDEV << QByteArray("b.txt") << copiedButB
            << head + "b.txt: Cannot copy \"b.txt\" to \"B.txt\": Invalid cross-device link"
            << allButB;
        QTest::newRow("copy, file removed after listing")
            << true << QByteArray() << 0 << QByteArray("-b.txt")
            << Names{"A.txt", "C.txt", "D.txt", "a.txt", "c.txt", "d.txt"}
            << head + "b.txt: Cannot copy \"b.txt\" to \"B.txt\": No such file or directory"
            << allButB;
    }

    // Runs one row: sets up faults, performs the run with them, then checks the result, message,
    // names, undo record, contents and undo script, and finally runs the script to show it undoes
    // exactly what happened.
    void runGoesOnPastFailedFiles()
    {
        QFETCH(bool, copy);
        QFETCH(QByteArray, call);
        QFETCH(int, error);
        QFETCH(QByteArray, which);
        QFETCH(Names, after);
        QFETCH(QString, message);
        QFETCH(QStringList, pairs);

        MakeFiles(kFiles);
        RunDriver host;
        for (const QByteArray& n : kFiles)
            host.names << NameFromBytes(n);
        host.rules = Upper();
        FaultFs fs;
        fs.call = call;
        fs.error = error;
        // Choose runs after MakeFiles, because a "-" selector must delete a file that exists. The
        // snapshot is taken afterwards, so it already lacks that file.
        Choose(fs, which, dir_);
        const auto before = fixtures::Snapshot(dir_);
        const QList<QByteArray> contentsBefore = SortedContents(dir_);

        RunResult r;
        {
            // The block ends scoped's lifetime before any of the checks below read the directory.
            ScopedFileSystem scoped(&fs);
            r = host.Start(Request(copy));
        }
        QCOMPARE(r.outcome, RunOutcome::Completed);
        // renamed counts only successful renames or copies, the same ones that appear as undo
        // pairs.
        QCOMPARE(r.renamed, int(pairs.size()));
        QCOMPARE(host.prompt.messages, QStringList{message});
        QCOMPARE(fixtures::Names(dir_), after);
        QCOMPARE(Pairs(host), pairs);
        // Undo is offered only when at least one file really changed.
        QCOMPARE(host.undoEnabled, !pairs.isEmpty());
        QVERIFY(host.panel1.contains(QStringLiteral("Ok")));

        // Nothing lost: the same contents (and, in copy mode, one more of each copied file).
        QList<QByteArray> expected = contentsBefore;
        // Each successful copy adds one more entry with the old file's content. In "copy ENOSPC by
        // name", that gives 4 originals plus 3 copies, 7 entries.
        if (copy) {
            for (const QString& pair : pairs)
                expected << "contents of " + NameToBytes(pair.section(QLatin1Char('>'), 0, 0));
            std::sort(expected.begin(), expected.end());
        }
        QCOMPARE(SortedContents(dir_), expected);
        // Each recorded new name holds the content of its recorded old name, so the record matches
        // what is really on disk.
        for (qsizetype i = 0; i < host.undoNew.size(); ++i)
            QCOMPARE(ReadFile(Join(dir_, NameToBytes(host.undoNew.at(i)))),
                     "contents of " + NameToBytes(host.undoOld.at(i)));

        // The undo script names what happened, last first, and nothing else.
        const QByteArray script = ReadFile(undo_);
        QStringList lines;
        // Pairs are walked backwards, so the script undoes the last change first. For allButB, the
        // first line is "mv -n -T -- 'D.txt' 'd.txt'".
        for (qsizetype i = pairs.size() - 1; i >= 0; --i)
            lines << QStringLiteral("mv -n -T -- '%1' '%2'")
                         .arg(pairs.at(i).section(QLatin1Char('>'), 1),
                              pairs.at(i).section(QLatin1Char('>'), 0, 0));
        QCOMPARE(MoveLines(script), lines);
        // In copy mode, mv -n leaves the copies in place because the originals still exist. In
        // rename mode, the directory must come back to exactly its starting snapshot.
        QVERIFY(RunScript(undo_, dir_));
        if (copy)
            QCOMPARE(SortedContents(dir_), expected); // mv -n never replaces the originals
        else
            QCOMPARE(fixtures::Snapshot(dir_), before);
    }

    // A copy cut short by the system itself (the file size limit) leaves no partial file.
    void copyCutShortLeavesNoPartialCopy()
    {
        // 1 MiB, four times the 256 KiB limit set below, so its copy is sure to hit the limit
        // while small.txt's does not.
        QVERIFY(fixtures::WriteFile(Join(dir_, "big.bin"), QByteArray(1 << 20, 'x')));
        MakeFiles({"small.txt"});
        RunDriver host;
        host.names << QStringLiteral("big.bin") << QStringLiteral("small.txt");
        host.rules = Upper();
        // Saved so the limit can be put back right after the run.
        struct rlimit old;
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit limit = old;
        limit.rlim_cur = 256 * 1024;
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG, shown as "File too
        // large", instead of ending the test process.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        // Lowered only after the files were written, since writing big.bin would otherwise fail
        // too.
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        const RunResult r = host.Start(Request(true));
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);

        QCOMPARE(r.outcome, RunOutcome::Completed);
        QCOMPARE(host.prompt.messages,
                 QStringList{"These files kept their names:\nbig.bin: Cannot copy \"big.bin\" to "
                             "\"BIG.bin\": File too large"});
        // No BIG.bin remains, partial or whole. Only small.txt gained a copy.
        QCOMPARE(fixtures::Names(dir_), (Names{"SMALL.txt", "big.bin", "small.txt"}));
        QCOMPARE(ReadFile(Join(dir_, "big.bin")), QByteArray(1 << 20, 'x'));
        QCOMPARE(Pairs(host), QStringList{"small.txt>SMALL.txt"});
        QCOMPARE(MoveLines(ReadFile(undo_)), QStringList{"mv -n -T -- 'SMALL.txt' 'small.txt'"});
    }

    // A file whose contents cannot be read counts as empty: the run stops there with the
    // content message, and what was renamed before stays renamed and recorded.
    void unreadableContentStopsTheRun_data()
    {
        // Two rows that take a name from the file's contents in different ways and must fail the
        // same way when the contents cannot be read.
        QTest::addColumn<RenameRules>("rules");
        QTest::addColumn<Names>("after");
        RenameRules content;
        content.Prefix.nAction = PrefixContent;
        content.Extension.nAction = ExtKeep;
        RenameRules form;
        form.Prefix.nAction = PrefixFreeForm;
        form.Extension.nAction = ExtKeep;
        form.sExpression = QStringLiteral("<filecontent>.txt");
        // 1.txt becomes first.txt, 2.txt keeps its name, and 3.txt is never reached because the
        // run stops at 2.txt.
        QTest::newRow("content action") << content << Names{"2.txt", "3.txt", "first.txt"};
        QTest::newRow("free form") << form << Names{"2.txt", "3.txt", "first.txt"};
    }

    void unreadableContentStopsTheRun()
    {
        QFETCH(RenameRules, rules);
        QFETCH(Names, after);
        QVERIFY(fixtures::WriteFile(Join(dir_, "1.txt"), "first"));
        QVERIFY(fixtures::WriteFile(Join(dir_, "2.txt"), "second"));
        QVERIFY(fixtures::WriteFile(Join(dir_, "3.txt"), "third"));
        RunDriver host;
        host.names << QStringLiteral("1.txt") << QStringLiteral("2.txt") << QStringLiteral("3.txt");
        host.rules = rules;
        FaultFs fs;
        fs.call = "open";
        fs.error = EACCES;
        // Only the open of 2.txt fails. 1.txt and 3.txt open normally.
        fs.target = "2.txt";
        RunResult r;
        {
            ScopedFileSystem scoped(&fs);
            r = host.Start(Request(false));
        }
        // 2.txt was opened exactly once, so the run did not retry it.
        QCOMPARE(fs.failures, 1);
        // A stopped run reports NameFailed, not Completed, unlike the rows of
        // runGoesOnPastFailedFiles.
        QCOMPARE(r.outcome, RunOutcome::NameFailed);
        QCOMPARE(host.prompt.messages,
                 QStringList{"Error, unable to rename file 2.txt because file's content is equal "
                             "to zero !"});
        QCOMPARE(fixtures::Names(dir_), after);
        QCOMPARE(ReadFile(Join(dir_, "first.txt")), QByteArray("first"));
        QCOMPARE(Pairs(host), QStringList{"1.txt>first.txt"});
        QCOMPARE(MoveLines(ReadFile(undo_)), QStringList{"mv -n -T -- 'first.txt' '1.txt'"});
    }

    // The trash refuses one of the files of a Delete: the others still go, one message each.
    void trashGoesOnPastFailedFiles_data()
    {
        // Columns: the error, the Choose selector, the names expected to remain in the directory,
        // and the single message.
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("which");
        QTest::addColumn<Names>("left");
        QTest::addColumn<QString>("message");
        QTest::newRow("EACCES by name") << EACCES << QByteArray("b.txt") << Names{"b.txt"}
                                        << "Cannot move \"b.txt\" to the trash: Permission denied";
        QTest::newRow("EXDEV second call")
            << EXDEV << QByteArray("#2") << Names{"b.txt"}
            << "Cannot move \"b.txt\" to the trash: Invalid cross-device link";
        QTest::newRow("ENOSPC first call")
            << ENOSPC << QByteArray("#1") << Names{"a.txt"}
            << "Cannot move \"a.txt\" to the trash: No space left on device";
        QTest::newRow("EROFS by name")
            << EROFS << QByteArray("c.txt") << Names{"c.txt"}
            << "Cannot move \"c.txt\" to the trash: Read-only file system";
        // b.txt is deleted for real, and a.txt and c.txt go to the trash, so nothing is left. Rank
        // 0 never fires, so the ENOENT is real.
        QTest::newRow("removed after listing")
            << 0 << QByteArray("-b.txt") << Names()
            << "Cannot move \"b.txt\" to the trash: No such file or directory";
    }

    void trashGoesOnPastFailedFiles()
    {
        QFETCH(int, error);
        QFETCH(QByteArray, which);
        QFETCH(Names, left);
        QFETCH(QString, message);
        // Each test gets fresh files because init runs before every row.
        MakeFiles({"a.txt", "b.txt", "c.txt"});
        FaultFs fs;
        fs.call = "trash";
        fs.error = error;
        Choose(fs, which, dir_);
        const QList<QByteArray> contentsBefore = SortedContents(dir_);
        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        // The operation is given full paths, so target matches such as "/b.txt" still work.
        for (const char* n : {"a.txt", "b.txt", "c.txt"})
            op.AddSource(NameFromBytes(Join(dir_, n)));
        bool ok = true;
        {
            ScopedFileSystem scoped(&fs);
            // DeleteFiles returns false when any one file could not be trashed, even though the
            // others went.
            ok = op.DeleteFiles();
        }
        QVERIFY(!ok);
        QCOMPARE(prompt.messages, QStringList{message});
        QCOMPARE(fixtures::Names(dir_), left);
        // Everything that was there is either still there or in the trash.
        const QByteArray trash = tmp_->bytes() + "/data/Trash/files";
        QList<QByteArray> contentsAfter = SortedContents(dir_) + SortedContents(trash);
        std::sort(contentsAfter.begin(), contentsAfter.end());
        QCOMPARE(contentsAfter, contentsBefore);
        // For "removed after listing", contentsBefore was taken after b.txt was deleted, so it
        // holds 2 entries: 2 in the trash plus 0 left.
        QCOMPARE(fixtures::Names(trash).size() + left.size(), contentsBefore.size());
    }

    // Undo while renames back fail: the failures are listed once, everything else returns.
    void undoGoesOnPastFailedFiles_data()
    {
        // Columns: the error, the Choose selector, the names expected after undo, and the message,
        // which is empty when every file got its name back.
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("which");
        QTest::addColumn<Names>("after");
        QTest::addColumn<QString>("message");
        const QString head = QStringLiteral("These files could not get their old names back:\n");
        // Undo renames from the upper-case names, and Hit tests the source, so "B.txt" picks the
        // rename of B.txt back to b.txt.
        QTest::newRow("EACCES by name")
            << EACCES << QByteArray("B.txt") << Names{"B.txt", "a.txt", "c.txt", "d.txt"}
            << head + "B.txt => b.txt: Cannot rename \"B.txt\" to \"b.txt\": Permission denied";
        // A call that fails once is tried again once the others have moved.
        QTest::newRow("EROFS first call only")
            << EROFS << QByteArray("#1") << Names{"a.txt", "b.txt", "c.txt", "d.txt"} << QString();
        QTest::newRow("EXDEV by name")
            << EXDEV << QByteArray("D.txt") << Names{"D.txt", "a.txt", "b.txt", "c.txt"}
            << head + "D.txt => d.txt: Cannot rename \"D.txt\" to \"d.txt\": Invalid cross-device "
                      "link";
        QTest::newRow("ENOSPC every call")
            << ENOSPC << QByteArray("#*") << Names{"A.txt", "B.txt", "C.txt", "D.txt"}
            << head +
                   "A.txt => a.txt: Cannot rename \"A.txt\" to \"a.txt\": No space left on device\n"
                   "B.txt => b.txt: Cannot rename \"B.txt\" to \"b.txt\": No space left on device\n"
                   "C.txt => c.txt: Cannot rename \"C.txt\" to \"c.txt\": No space left on device\n"
                   "D.txt => d.txt: Cannot rename \"D.txt\" to \"d.txt\": No space left on device";
        // C.txt is deleted for real after the run, so undo cannot find it and reports it missing
        // instead of reporting an error code.
        QTest::newRow("removed meanwhile")
            << 0 << QByteArray("-C.txt") << Names{"a.txt", "b.txt", "d.txt"}
            << head + "C.txt => c.txt: the file is missing";
        // C.txt stays on disk but looks absent even to Stat, so it is reported missing and keeps
        // its upper-case name.
        QTest::newRow("said to be gone")
            << 0 << QByteArray("~C.txt") << Names{"C.txt", "a.txt", "b.txt", "d.txt"}
            << head + "C.txt => c.txt: the file is missing";
    }

    // First makes a clean upper-casing run without faults, then undoes it while the chosen renames
    // fail.
    void undoGoesOnPastFailedFiles()
    {
        QFETCH(int, error);
        QFETCH(QByteArray, which);
        QFETCH(Names, after);
        QFETCH(QString, message);
        MakeFiles(kFiles);
        RunDriver host;
        for (const QByteArray& n : kFiles)
            host.names << NameFromBytes(n);
        host.rules = Upper();
        // No fault file system is installed here, so all four renames succeed and the undo record
        // holds four pairs.
        host.Start(Request(false));
        QCOMPARE(fixtures::Names(dir_), (Names{"A.txt", "B.txt", "C.txt", "D.txt"}));
        FaultFs fs;
        fs.call = "rename";
        fs.error = error;
        // Choose runs after the run, so "-C.txt" deletes the renamed file and "~C.txt" names its
        // new name.
        Choose(fs, which, dir_);
        const QList<QByteArray> contentsBefore = SortedContents(dir_);
        UndoResult r;
        {
            ScopedFileSystem scoped(&fs);
            r = host.Undo();
        }
        QCOMPARE(host.prompt.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // The head ends in a newline and each further file adds one. "ENOSPC every call" gives 1 +
        // 3 = 4 failed files, and an empty message gives 0.
        QCOMPARE(r.notRestored.size(), message.count(QLatin1Char('\n')));
        // Restored and not restored always add up to the four recorded pairs. In "removed
        // meanwhile", that is 3 + 1.
        QCOMPARE(r.restored, 4 - int(r.notRestored.size()));
        QCOMPARE(fixtures::Names(dir_), after);
        QCOMPARE(SortedContents(dir_), contentsBefore);
        for (const QByteArray& n : after)
            QCOMPARE(ReadFile(Join(dir_, n)), "contents of " + n.toLower());
        // The panel reports success for the undo even when some files could not be restored.
        QCOMPARE(host.panel1.last(), QStringLiteral("(UNDO) Ok !"));
    }

    // A rename that fails half way and leaves the file under a temporary name is a failure
    // too: the run says so and records where the file really is, so that undo finds it.
    void halfWayRenameIsReported()
    {
        // The single file whose rename is made to fail half way.
        MakeFiles({"a.txt"});
        // A second name of the same file: the rename goes through a temporary name.
        QCOMPARE(::link(Join(dir_, "a.txt").constData(), Join(dir_, "A.txt").constData()), 0);
        RunDriver host;
        host.names << QStringLiteral("a.txt");
        host.rules = Upper();
        FaultFs fs;
        fs.call = "rename";
        fs.error = EACCES;
        fs.target = ".velmora-tmp-"; // the way back from the temporary name fails
        RunResult r;
        {
            ScopedFileSystem scoped(&fs);
            r = host.Start(Request(false));
        }
        // Exactly one rename failed: the one back from the temporary name. The first step, into
        // the temporary name, succeeded.
        QCOMPARE(fs.failures, 1);
        const Names names = fixtures::Names(dir_);
        // a.txt now exists only under the temporary name, beside the A.txt link.
        QCOMPARE(names.size(), 2);
        // The temporary name starts with '.', byte 0x2E, which sorts before 'A', 0x41. It is
        // therefore the first entry.
        QCOMPARE(names.at(1), QByteArray("A.txt"));
        const QByteArray temporary = names.at(0);
        QVERIFY2(temporary.startsWith(".velmora-tmp-"), temporary.constData());
        QCOMPARE(host.prompt.messages.size(), 1);
        QCOMPARE(host.prompt.messages.first(),
                 QStringLiteral("These files kept their names:\na.txt: Cannot rename \"a.txt\" to "
                                "\"A.txt\": Permission denied; the file is now \"%1\"")
                     .arg(QString::fromUtf8(Join(dir_, temporary))));
        // The record holds the temporary name as the new name, since that is where the file really
        // is.
        QCOMPARE(Pairs(host), QStringList{"a.txt>" + QString::fromUtf8(temporary)});
        QCOMPARE(MoveLines(ReadFile(undo_)),
                 QStringList{"mv -n -T -- '" + QString::fromUtf8(temporary) + "' 'a.txt'"});
        // Undo runs with the real file system, moves the temporary back to a.txt, and leaves the
        // A.txt link as it was.
        const UndoResult u = host.Undo();
        QCOMPARE(u.restored, 1);
        QCOMPARE(fixtures::Names(dir_), (Names{"A.txt", "a.txt"}));
    }
};

QTEST_GUILESS_MAIN(TestFaultInjection)
#include "TestFaultInjection.moc"
