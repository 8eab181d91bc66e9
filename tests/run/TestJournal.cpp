// Journals: the undo and batch scripts are run with real shells over real renames and must
// give every name back byte for byte, run nothing else, and undo chains and swaps also when
// the run is killed at any moment.
#include "base/FileSystem.h"
#include "base/RawName.h"
#include "run/Journal.h"
#include "support/Fixtures.h"
#include "support/UndoScript.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Tests the rename journals: the undo script, the batch script and the log, plus ShellQuote and
// the log date and time texts. Each test gets a fresh directory with a run directory w and a
// journal directory j, removed again by cleanup. Files are made with contents derived from their
// names, and the scripts are run by real shells through RunScript. The directory snapshot
// afterwards must match the state before the renames (undo) or after them (batch). Runs killed
// with SIGKILL in a forked child check that the undo script as left mid-run still restores
// everything.
Q_DECLARE_METATYPE(JournalPaths)

using Files = QList<QPair<QByteArray, QByteArray>>;
using Names = QList<QByteArray>;
using undoscript::BatchHeader;
using undoscript::FinalHeader;

namespace {

struct ShellResult
{
    // The shell's exit code, or -1 when it timed out or did not exit normally.
    int code = -1;
    // The shell's standard error; tests expect it empty, so a failed mv or a syntax error shows up
    // here.
    QByteArray err;
};

ShellResult RunScript(const QString& shell, const QByteArray& script, const QByteArray& cwd)
{
    QProcess p;
    // The shells' own messages must not depend on the locale of the test (nor warn about it).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromUtf8(cwd));
    // The script path is passed as the shell's only argument, so the shell reads and runs that
    // file in cwd.
    p.start(shell, {QString::fromUtf8(script)});
    ShellResult r;
    // Waits at most 30 seconds; on timeout the result keeps code -1 and an empty err.
    if (!p.waitForFinished(30000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = p.readAllStandardError();
    return r;
}

QByteArray Contents(const QByteArray& name)
{
    // Contents depend on the name, so a file that ends up under another file's name is caught by
    // the snapshot comparison.
    return "contents of " + name;
}

// Creates one file for each name, holding Contents(name); returns the snapshot it makes.
Files MakeFiles(const QByteArray& dir, const Names& names)
{
    Files files;
    for (const QByteArray& n : names) {
        fixtures::WriteFile(fixtures::Join(dir, n), Contents(n));
        files.append({n, Contents(n)});
    }
    // Sorted so that the result does not depend on the order the names were given in.
    std::sort(files.begin(), files.end());
    return files;
}

bool Rename(const QByteArray& dir, const QByteArray& from, const QByteArray& to)
{
    // Renames with the raw bytes of both names, so names that are not UTF-8 keep every byte.
    return ::rename(fixtures::Join(dir, from).constData(), fixtures::Join(dir, to).constData()) ==
           0;
}

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT

    QByteArray root_; // a fresh directory for each test function and row
    QByteArray work_; // the directory of the run
    QByteArray jdir_; // where the journals go

    // Journal paths in the order undo, batch, log, all absolute inside jdir_.
    JournalPaths Absolute() const
    {
        return {QString::fromUtf8(jdir_ + "/undo.sh"), QString::fromUtf8(jdir_ + "/batch.sh"),
                QString::fromUtf8(jdir_ + "/log.txt")};
    }

    // Runs `steps` on a fresh Journals and closes it; `killed`: in a child process that is
    // killed with SIGKILL instead, leaving the script of a run under way.
    void RunJournal(bool killed, const std::function<void(Journals&)>& steps)
    {
        if (!killed) {
            Journals j;
            steps(j);
            j.Close();
            return;
        }
        // In the killed case the Journals in the child is neither closed nor destroyed: SIGKILL
        // ends the process first, leaving the files as they stand mid-run.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            Journals j;
            steps(j);
            ::kill(::getpid(), SIGKILL);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The parent checks that the child really died of the signal, not by the _exit fallback.
        QVERIFY(WIFSIGNALED(status));
    }

private slots:
    void initTestCase()
    {
        // The log lines in later tests are compared against English (United States) date and time
        // texts.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ::umask(022);
    }
    // A fresh directory per test function and row keeps files from earlier rows out of the
    // snapshots.
    void init()
    {
        QByteArray templ = QDir::tempPath().toUtf8() + "/TestJournal-XXXXXX";
        QVERIFY(::mkdtemp(templ.data()));
        char real[PATH_MAX];
        // Resolved so that the paths written into the scripts compare equal with work_.
        QVERIFY(::realpath(templ.constData(), real));
        root_ = real;
        work_ = root_ + "/w";
        jdir_ = root_ + "/j";
        QCOMPARE(::mkdir(work_.constData(), 0755), 0);
        QCOMPARE(::mkdir(jdir_.constData(), 0755), 0);
    }
    // std::filesystem keeps names that are not UTF-8, which QDir cannot remove.
    void cleanup()
    {
        std::error_code ec;
        std::filesystem::remove_all(root_.constData(), ec);
    }

    void shellQuote_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("quoted");
        QTest::newRow("plain") << QByteArray("a b.txt") << QByteArray("'a b.txt'");
        QTest::newRow("empty") << QByteArray("") << QByteArray("''");
        // Each single quote becomes '\'' inside the single-quoted word: "it's" gives 'it' then \'
        // then 's'.
        QTest::newRow("quote") << QByteArray("it's") << QByteArray("'it'\\''s'");
        // Two quotes alone give '' for the empty start, two '\'' pieces, and the closing quote.
        QTest::newRow("quotes only") << QByteArray("''") << QByteArray("''\\'''\\'''");
        QTest::newRow("shell syntax")
            << QByteArray("$(x)`y`\\;|\"") << QByteArray("'$(x)`y`\\;|\"'");
        // Line feeds and bytes that are not UTF-8 need no escaping inside single quotes and are
        // copied as they are.
        QTest::newRow("line feed and high bytes")
            << QByteArray("a\n\xff") << QByteArray("'a\n\xff'");
    }
    void shellQuote()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, quoted);
        QCOMPARE(ShellQuote(bytes), quoted);
    }

    // A real rename journaled and undone, redone by the batch script, undone again by the
    // script as it stood while the run was under way; with dash and bash.
    void hostileNames_data()
    {
        QTest::addColumn<QByteArray>("oldName");
        QTest::addColumn<QByteArray>("newName");
        QTest::newRow("plain") << QByteArray("Report.txt") << QByteArray("REPORT.txt");
        // The row names are meant to break out of quoting or run commands if a script handled them
        // wrongly; the final check that root_ holds only j and w catches any created file.
        QTest::newRow("quotes") << QByteArray("it's \"x\".txt") << QByteArray("'it''s'");
        QTest::newRow("quote break-out")
            << QByteArray("'; touch pwned; '") << QByteArray("x'\"; touch pwned #");
        QTest::newRow("command substitution")
            << QByteArray("$(touch pwned).txt") << QByteArray("x$(touch pwned)${HOME}$1");
        QTest::newRow("back-quotes")
            << QByteArray("`touch pwned`") << QByteArray("b`touch pwned`c");
        QTest::newRow("separators")
            << QByteArray("a; touch pwned | cat & x") << QByteArray("b;touch pwned||cat>pwned");
        QTest::newRow("leading dash") << QByteArray("-rf") << QByteArray("--help");
        QTest::newRow("line feeds")
            << QByteArray("a\ntouch pwned\n") << QByteArray("\n'\ntouch pwned\n'");
        // 255 bytes is the usual longest name on Linux file systems.
        QTest::newRow("255 bytes") << QByteArray(251, 'a') + ".txt" << QByteArray(255, 'b');
        QTest::newRow("not UTF-8") << QByteArray("caf\xe9.txt") << QByteArray("\xff\xfe\x80 x");
        QTest::newRow("spaces at the ends") << QByteArray(" a.txt ") << QByteArray("  b  ");
        QTest::newRow("backslashes and globs")
            << QByteArray("a\\b*?[x]") << QByteArray("\\\\n ~ *");
        QTest::newRow("mv option look-alike") << QByteArray("-n") << QByteArray("--");
    }
    void hostileNames()
    {
        QFETCH(QByteArray, oldName);
        QFETCH(QByteArray, newName);
        const Files before = MakeFiles(work_, {oldName});
        // After the rename the file keeps the contents of the old name under the new one.
        const Files after = {{newName, Contents(oldName)}};

        Journals j;
        QCOMPARE(j.Open(work_, Absolute()), QStringList());
        const QString oldText = NameFromBytes(oldName);
        const QString newText = NameFromBytes(newName);
        // Every line is written before the rename it describes, the same order as chainsAndSwaps
        // and dropLastUndoLine.
        j.WriteUndoLine(oldText, newText);
        j.WriteLogLine(NameFromBytes(work_), oldText, newText, QDateTime::currentDateTime());
        j.WriteBatchLine(oldText, newText);
        QVERIFY(Rename(work_, oldName, newName));
        const QByteArray progress = jdir_ + "/progress.sh";
        // This copy taken before Close is the undo script as it stands while a run is still under
        // way.
        QVERIFY(fixtures::WriteFile(progress, fixtures::ReadFile(jdir_ + "/undo.sh")));
        j.Close();

        // The same three scripts are run under dash (as /bin/sh) and bash, so quoting that one
        // shell alone accepts would fail.
        for (const QString& shell : {QStringLiteral("/bin/sh"), QStringLiteral("bash")}) {
            for (const auto& [script, expected] :
                 {std::pair{QByteArray(jdir_ + "/undo.sh"), before},
                  std::pair{QByteArray(jdir_ + "/batch.sh"), after}, std::pair{progress, before}}) {
                const ShellResult r = RunScript(shell, script, work_);
                QCOMPARE(r.err, QByteArray());
                QCOMPARE(r.code, 0);
                QCOMPARE(fixtures::Snapshot(work_), expected);
            }
            // Back to the renamed state, so the next shell's undo script has work to do.
            QVERIFY(Rename(work_, oldName, newName));
        }
        QCOMPARE(fixtures::Names(root_), (Names{"j", "w"}));
        // Only the three journals and the progress copy are in jdir_: no temporary file is left.
        QCOMPARE(fixtures::Names(jdir_), (Names{"batch.sh", "log.txt", "progress.sh", "undo.sh"}));
    }

    // The undo script restores the state before the run: from the closed script, from the
    // script as it stood before Close, and after a SIGKILL at several points of the run.
    void chainsAndSwaps_data()
    {
        QTest::addColumn<Names>("initial");
        QTest::addColumn<Names>("operations");          // old, new, old, new...
        QTest::addColumn<int>("killAfter");             // -1: Close() is called
        QTest::addColumn<bool>("lineWithoutOperation"); // killed between a line and its rename
        QTest::addColumn<QByteArray>("closedScript");   // its lines after the start
        // a to b, then c to a: undoing in the wrong order would overwrite a.
        const Names chain = {"a", "b", "c", "a"};
        // A swap of a and b through t; undo must run b to t, a to b, then t to a.
        const Names swap = {"a", "t", "b", "a", "t", "b"};
        const QByteArray none;
        // The closed script lists undo moves newest first, each from the new name back to the old
        // one.
        QTest::newRow("chain closed") << Names{"a", "c"} << chain << -1 << false
                                      << QByteArray("mv -n -T -- 'a' 'c'\nmv -n -T -- 'b' 'a'\n");
        QTest::newRow("swap closed")
            << Names{"a", "b"} << swap << -1 << false
            << QByteArray("mv -n -T -- 'b' 't'\nmv -n -T -- 'a' 'b'\nmv -n -T -- 't' 'a'\n");
        // With 2 operations, killAfter 2 completes both lines and both renames before the kill.
        QTest::newRow("chain killed at the end") << Names{"a", "c"} << chain << 2 << false << none;
        QTest::newRow("chain killed midway") << Names{"a", "c"} << chain << 1 << false << none;
        // killAfter 1 with lineWithoutOperation: the second line is written but its rename is not,
        // as if killed between them.
        QTest::newRow("chain killed before a rename")
            << Names{"a", "c"} << chain << 1 << true << none;
        QTest::newRow("swap killed at the end") << Names{"a", "b"} << swap << 3 << false << none;
        QTest::newRow("swap killed midway") << Names{"a", "b"} << swap << 2 << false << none;
        QTest::newRow("swap killed before a rename")
            << Names{"a", "b"} << swap << 2 << true << none;
        // Killed before any line: the script holds only its start and must still run without
        // error.
        QTest::newRow("swap killed at the start") << Names{"a", "b"} << swap << 0 << false << none;
    }
    void chainsAndSwaps()
    {
        QFETCH(Names, initial);
        QFETCH(Names, operations);
        QFETCH(int, killAfter);
        QFETCH(bool, lineWithoutOperation);
        QFETCH(QByteArray, closedScript);
        // FinalHeader(work_) is the start of a closed script for this directory, so the rows give
        // only the lines after it.
        closedScript.prepend(FinalHeader(work_));
        const Files before = MakeFiles(work_, initial);
        const QByteArray undo = jdir_ + "/undo.sh";
        const qsizetype count = operations.size() / 2;

        if (killAfter < 0) {
            {
                Journals j;
                QCOMPARE(j.Open(work_, Absolute()), QStringList());
                for (qsizetype i = 0; i < count; ++i) {
                    j.WriteUndoLine(QString::fromUtf8(operations[2 * i]),
                                    QString::fromUtf8(operations[2 * i + 1]));
                    // Each rename follows its undo line, as the real run order does.
                    QVERIFY(Rename(work_, operations[2 * i], operations[2 * i + 1]));
                }
                QVERIFY(fixtures::WriteFile(jdir_ + "/progress.sh", fixtures::ReadFile(undo)));
                j.Close();
                QCOMPARE(fixtures::ReadFile(undo), closedScript);
                // Close is idempotent and the destructor does not rewrite the script either.
                j.Close(); // closing twice changes nothing
                QCOMPARE(fixtures::ReadFile(undo), closedScript);
            }
            QCOMPARE(fixtures::ReadFile(undo), closedScript); // the destructor too
            QCOMPARE(RunScript(QStringLiteral("/bin/sh"), undo, work_).err, QByteArray());
            QCOMPARE(fixtures::Snapshot(work_), before);
            // Redo the renames so the in-progress copy has the same renamed state to undo.
            for (qsizetype i = 0; i < count; ++i)
                QVERIFY(Rename(work_, operations[2 * i], operations[2 * i + 1]));
            QCOMPARE(RunScript(QStringLiteral("/bin/sh"), jdir_ + "/progress.sh", work_).err,
                     QByteArray());
            QCOMPARE(fixtures::Snapshot(work_), before);
            return;
        }

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            Journals j;
            j.Open(work_, Absolute());
            // The loop runs to killAfter, or to count when that is smaller. A step below killAfter
            // writes its line and renames. At killAfter itself it either stops or writes the line
            // alone.
            for (qsizetype i = 0; i <= killAfter && i < count; ++i) {
                if (i == killAfter && !lineWithoutOperation)
                    break;
                j.WriteUndoLine(QString::fromUtf8(operations[2 * i]),
                                QString::fromUtf8(operations[2 * i + 1]));
                if (i < killAfter)
                    Rename(work_, operations[2 * i], operations[2 * i + 1]);
            }
            ::kill(::getpid(), SIGKILL);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        const ShellResult r = RunScript(QStringLiteral("/bin/sh"), undo, work_);
        QCOMPARE(r.code, 0);
        // In the line-without-operation case one mv fails on a missing name; the script still
        // exits 0 and the files are restored.
        if (!lineWithoutOperation) // else mv reports the name it cannot find
            QCOMPARE(r.err, QByteArray());
        QCOMPARE(fixtures::Snapshot(work_), before);
    }

    // A line whose operation did not happen is left out of the script, closed or killed.
    // The killed script forgets a move, not a line: a name may hold line feeds.
    void dropLastUndoLine_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::addColumn<QString>("dropped"); // the name of the file whose rename failed
        QTest::newRow("closed") << false << QStringLiteral("d");
        QTest::newRow("killed") << true << QStringLiteral("d");
        // A name with line feeds spans several script lines, so dropping the last move must remove
        // all of them.
        QTest::newRow("killed, line feeds in the name") << true << QStringLiteral("d\n\nd");
    }
    void dropLastUndoLine()
    {
        QFETCH(bool, killed);
        QFETCH(QString, dropped);
        const Files before = MakeFiles(work_, {"a", "c", "e"});
        const QByteArray undo = jdir_ + "/undo.sh";
        auto run = [&](Journals& j) {
            j.Open(work_, Absolute());
            j.WriteUndoLine(QStringLiteral("a"), QStringLiteral("b"));
            Rename(work_, "a", "b");
            j.WriteUndoLine(QStringLiteral("c"), dropped);
            // Drops the line for c just written, so the final script mentions only the two renames
            // that happened.
            j.DropLastUndoLine(); // the rename of c failed
            j.WriteUndoLine(QStringLiteral("e"), QStringLiteral("f"));
            Rename(work_, "e", "f");
        };
        RunJournal(killed, run);
        if (!killed) {
            // Closed: newest move first, and nothing for c or "d".
            QCOMPARE(fixtures::ReadFile(undo), FinalHeader(work_) + "mv -n -T -- 'f' 'e'\n"
                                                                    "mv -n -T -- 'b' 'a'\n");
        }
        const ShellResult r = RunScript(QStringLiteral("/bin/sh"), undo, work_);
        // An empty err shows no mv was tried on the dropped name, which would have failed because
        // no such file exists.
        QCOMPARE(r.err, QByteArray()); // nothing tried on the name "d"
        QCOMPARE(fixtures::Snapshot(work_), before);
    }

    // mv refuses "a" -> "A" where letter case is ignored (one file); such a move goes through
    // a temporary name, in the scripts of a finished and of a killed run alike, and a
    // forgotten one is forgotten whole.
    void caseOnlyMovesGoThroughATemporaryName_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("closed") << false;
        QTest::newRow("killed") << true;
    }
    void caseOnlyMovesGoThroughATemporaryName()
    {
        QFETCH(bool, killed);
        const Files before = MakeFiles(work_, {"a", "b", "c"});
        const QByteArray undo = jdir_ + "/undo.sh";
        auto run = [&](Journals& j) {
            j.Open(work_, Absolute());
            // The third argument marks a move that differs only in letter case, to be written
            // through a temporary name.
            j.WriteUndoLine(QStringLiteral("a"), QStringLiteral("A"), true);
            Rename(work_, "a", "A");
            j.WriteUndoLine(QStringLiteral("b"), QStringLiteral("B"), true);
            j.DropLastUndoLine(); // the rename of b failed
            j.WriteUndoLine(QStringLiteral("c"), QStringLiteral("a"));
            Rename(work_, "c", "a");
        };
        RunJournal(killed, run);
        if (!killed) {
            const QByteArray script = fixtures::ReadFile(undo);
            // Three mv lines: a to c for the last move, then A to a temporary name and the
            // temporary name to a.
            QCOMPARE(script.count("mv -n -T -- "), 3);
            // The temporary name appears twice, once as a target and once as a source.
            QCOMPARE(script.count(" '.velmora-case-"), 2);
            QVERIFY(script.startsWith(
                QByteArray(FinalHeader(work_) + "mv -n -T -- 'a' 'c'\nmv -n -T -- 'A' '")));
            QList<undoscript::Move> moves;
            bool closed = false;
            QCOMPARE(undoscript::ParseUndoScript(script, &moves, &closed), QByteArray());
            // ParseUndoScript reads the two steps through the temporary name back as the single
            // move A to a.
            QCOMPARE(moves, (QList<undoscript::Move>{{"A", "a"}, {"a", "c"}}));
        }
        const ShellResult r = RunScript(QStringLiteral("/bin/sh"), undo, work_);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(fixtures::Snapshot(work_), before);

        // The batch script does the same forwards.
        Journals batch;
        // A Journals with only a batch path; the empty undo and log paths leave those journals
        // unused.
        batch.Open(work_,
                   JournalPaths{QString(), QString::fromUtf8(jdir_ + "/batch.sh"), QString()});
        batch.WriteBatchLine(QStringLiteral("b"), QStringLiteral("B"), true);
        batch.Close();
        QCOMPARE(RunScript(QStringLiteral("/bin/sh"), jdir_ + "/batch.sh", work_).code, 0);
        // After the undo the directory holds a, b and c again, so the batch case-only move of b
        // gives B, a and c.
        QCOMPARE(fixtures::Names(work_), (Names{"B", "a", "c"}));
    }

    // A full disk or a file-size limit: the write that fails leaves no partial line, says so,
    // and the script keeps undoing what its complete lines describe.
    void aFailedWriteLeavesCompleteLines()
    {
        const QByteArray undo = jdir_ + "/undo.sh";
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            Journals j;
            j.Open(work_, JournalPaths{QString::fromUtf8(undo), QString(), QString()});
            // The limit is set after Open, so the script start is written first and the 400-byte
            // cap falls on the undo lines.
            const struct rlimit limit
            {
                400, 400
            };
            ::setrlimit(RLIMIT_FSIZE, &limit);
            int written = 0;
            // Each undo line is over 90 bytes, so the loop stops after a few lines when
            // WriteUndoLine reports failure.
            while (j.WriteUndoLine(QString(40, QLatin1Char('o')), QString(40, QLatin1Char('n'))))
                ++written;
            const bool message = j.Error().startsWith(QStringLiteral("Cannot write the undo file"));
            ::_exit(message ? written : 255);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        const int written = WEXITSTATUS(status);
        // At least one line must have fit, and the count must be a real count, not the 255 failure
        // mark.
        QVERIFY2(written > 0 && written < 255, QByteArray::number(written).constData());
        const QByteArray script = fixtures::ReadFile(undo);
        QVERIFY(script.endsWith('\n'));
        // The number of complete mv lines equals the number of successful writes, so the failing
        // write added nothing.
        QCOMPARE(script.count("\nmv -n -T -- "), written);
        QList<undoscript::Move> moves;
        bool closed = true;
        // An empty result means the script parses without error.
        QCOMPARE(undoscript::ParseUndoScript(script, &moves, &closed), QByteArray());
        QCOMPARE(moves.size(), written);
    }

    // Each line is in its file as soon as it is written (one write, nothing buffered); the
    // batch script keeps run order.
    void linesReachTheFileAtOnce()
    {
        Journals j;
        QCOMPARE(j.Open(work_, Absolute()), QStringList());
        QVERIFY(j.UndoOpen() && j.BatchOpen() && j.LogOpen());
        // Opening already writes the script start, read here before any line.
        const QByteArray inProgress = fixtures::ReadFile(jdir_ + "/undo.sh");
        QVERIFY(inProgress.startsWith("#!/bin/sh\n"));
        const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));

        j.WriteUndoLine(QStringLiteral("a b"), QStringLiteral("it's"));
        // The file is read back without Close, so the line must already be written out.
        QCOMPARE(fixtures::ReadFile(jdir_ + "/undo.sh"),
                 inProgress + "mv -n -T -- 'it'\\''s' 'a b'\n");
        j.WriteLogLine(QStringLiteral("/d"), QStringLiteral("a b"), QStringLiteral("it's"), now);
        // The log line is "<date> <time> => <dir>/<old> is rename to <dir>/<new>", in the default
        // locale set by initTestCase.
        QCOMPARE(fixtures::ReadFile(jdir_ + "/log.txt"),
                 QByteArray("3/5/24 2:07 PM => /d/a b is rename to /d/it's\n"));
        j.WriteBatchLine(QStringLiteral("a b"), QStringLiteral("it's"));
        // The batch script takes moves forwards, old name to new, after its own start.
        QCOMPARE(fixtures::ReadFile(jdir_ + "/batch.sh"),
                 BatchHeader(work_) + "mv -n -T -- 'a b' 'it'\\''s'\n");
        j.WriteBatchLine(QStringLiteral("x"), QStringLiteral("y"));
        j.Close();
        QCOMPARE(fixtures::ReadFile(jdir_ + "/batch.sh"),
                 BatchHeader(work_) + "mv -n -T -- 'a b' 'it'\\''s'\nmv -n -T -- 'x' 'y'\n");
    }

    void logLine_data()
    {
        QTest::addColumn<QByteArray>("dir");
        QTest::addColumn<QByteArray>("oldName");
        QTest::addColumn<QByteArray>("newName");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << QByteArray("/data/Docs") << QByteArray("Report.txt")
                               << QByteArray("REPORT.txt")
                               << QByteArray("3/5/24 2:07 PM => /data/Docs/Report.txt is rename "
                                             "to /data/Docs/REPORT.txt\n");
        // With "/" as directory, no second slash is added.
        QTest::newRow("root") << QByteArray("/") << QByteArray("a") << QByteArray("b")
                              << QByteArray("3/5/24 2:07 PM => /a is rename to /b\n");
        QTest::newRow("final slash") << QByteArray("/data/") << QByteArray("a") << QByteArray("b.")
                                     << QByteArray("3/5/24 2:07 PM => /data/a is rename to "
                                                   "/data/b.\n");
        // Bytes that are not UTF-8, and UTF-8 ones, are copied unchanged into the log line.
        QTest::newRow("raw bytes")
            << QByteArray("/d\xff") << QByteArray("caf\xe9") << QByteArray("caf\xc3\xa9")
            << QByteArray("3/5/24 2:07 PM => /d\xff/caf\xe9 is rename to "
                          "/d\xff/caf\xc3\xa9\n");
    }
    void logLine()
    {
        QFETCH(QByteArray, dir);
        QFETCH(QByteArray, oldName);
        QFETCH(QByteArray, newName);
        QFETCH(QByteArray, line);
        const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
        Journals j;
        // A relative log path resolves against the run directory, and the two empty paths leave
        // undo and batch unused.
        QCOMPARE(j.Open(work_, {QString(), QString(), QStringLiteral("log.txt")}), QStringList());
        j.WriteLogLine(NameFromBytes(dir), NameFromBytes(oldName), NameFromBytes(newName), now);
        j.WriteLogLine(NameFromBytes(dir), NameFromBytes(oldName), NameFromBytes(newName), now);
        j.Close();
        // Two writes give two identical lines one after the other.
        QCOMPARE(fixtures::ReadFile(work_ + "/log.txt"), line + line);
    }

    void logDateAndTimeFollowTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "3/5/24"
                               << "2:07 PM";
        QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << "05/03/2024"
                               << "14:07";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "05.03.24"
                               << "14:07";
    }
    void logDateAndTimeFollowTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QLocale::setDefault(locale);
        const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
        const QString gotDate = LogDateText(now);
        const QString gotTime = LogTimeText(now);
        // The default is restored before comparing, because a failing QCOMPARE returns at once and
        // would leave the locale changed.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(gotDate, date);
        QCOMPARE(gotTime, time);
    }

    // A journal that cannot be opened is reported and stays off; the others work.
    void openFailure_data()
    {
        QTest::addColumn<JournalPaths>("paths");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QList<bool>>("open"); // undo, batch, log
        // The expected texts come from ErrorText, so they match however the system words its
        // errors.
        const QString ENOENTText = ErrorText(ENOENT);
        const QString EISDIRText = ErrorText(EISDIR);
        QTest::newRow("missing directory")
            << JournalPaths{"ROOT/missing/undo.sh", "batch.sh", "log.txt"}
            << QStringList{"Cannot write the undo file \"ROOT/missing/undo.sh\": " + ENOENTText}
            << QList<bool>{false, true, true};
        // A relative path is resolved against the run directory, as the message with ROOT/w shows.
        QTest::newRow("a directory, relative")
            << JournalPaths{"undo.sh", "batch.sh", "sub"}
            << QStringList{"Cannot write the log file \"ROOT/w/sub\": " + EISDIRText}
            << QList<bool>{true, true, false};
        QTest::newRow("all three")
            << JournalPaths{"nope/u", "nope/b", "nope/l"}
            << QStringList{"Cannot write the undo file \"ROOT/w/nope/u\": " + ENOENTText,
                           "Cannot write the batch file \"ROOT/w/nope/b\": " + ENOENTText,
                           "Cannot write the log file \"ROOT/w/nope/l\": " + ENOENTText}
            << QList<bool>{false, false, false};
        // Never truncated, replaced or waited on: a device and a FIFO are not journals.
        QTest::newRow("a device and a FIFO")
            << JournalPaths{"/dev/null", "fifo", "log.txt"}
            << QStringList{"Cannot write the undo file \"/dev/null\": not a regular file",
                           "Cannot write the batch file \"ROOT/w/fifo\": " + ErrorText(ENXIO)}
            << QList<bool>{false, false, true};
    }
    void openFailure()
    {
        QFETCH(JournalPaths, paths);
        QFETCH(QStringList, messages);
        QFETCH(QList<bool>, open);
        const QString root = QString::fromUtf8(root_);
        // Only the undo path and the messages have ROOT in them.
        paths.UndoFile.replace(QStringLiteral("ROOT"), root);
        messages.replaceInStrings(QStringLiteral("ROOT"), root);
        // sub gives the "a directory" row a directory to hit; fifo is the FIFO for the last row.
        QCOMPARE(::mkdir(QByteArray(work_ + "/sub").constData(), 0755), 0);
        QCOMPARE(::mkfifo(QByteArray(work_ + "/fifo").constData(), 0644), 0);
        Journals j;
        QCOMPARE(j.Open(work_, paths), messages);
        QCOMPARE((QList<bool>{j.UndoOpen(), j.BatchOpen(), j.LogOpen()}), open);
        // Lines are written to every journal; only those that opened must have them afterwards.
        j.WriteUndoLine(QStringLiteral("a"), QStringLiteral("b"));
        j.WriteBatchLine(QStringLiteral("a"), QStringLiteral("b"));
        j.Close();
        if (open[0])
            QCOMPARE(fixtures::ReadFile(work_ + "/undo.sh"),
                     FinalHeader(work_) + "mv -n -T -- 'b' 'a'\n");
        if (open[1])
            QCOMPARE(fixtures::ReadFile(work_ + "/batch.sh"),
                     BatchHeader(work_) + "mv -n -T -- 'a' 'b'\n");
    }

    // Two journals on one file: the first keeps it, the later one stays off.
    void sameFile_data()
    {
        QTest::addColumn<JournalPaths>("paths");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QList<bool>>("open");
        // True when the shared x.sh must end up holding the undo script, else the batch script.
        QTest::addColumn<bool>("holdsUndo"); // the shared file w/x.sh after Close: else batch
        QTest::newRow("undo and batch")
            << JournalPaths{"x.sh", "ROOT/w/x.sh", "log.txt"}
            << QStringList{"The batch file is the same file as the undo file; it is not written."}
            << QList<bool>{true, false, true} << true;
        // The log path is a link to x.sh, so files are compared through the link, not by their
        // paths alone.
        QTest::newRow("batch and log through a link")
            << JournalPaths{"undo.sh", "x.sh", "link"}
            << QStringList{"The log file is the same file as the batch file; it is not written."}
            << QList<bool>{true, true, false} << false;
        // The first of the journals that share the file keeps it; each later one gets its own
        // message.
        QTest::newRow("all three")
            << JournalPaths{"x.sh", "x.sh", "./x.sh"}
            << QStringList{"The batch file is the same file as the undo file; it is not written.",
                           "The log file is the same file as the undo file; it is not written."}
            << QList<bool>{true, false, false} << true;
    }
    void sameFile()
    {
        QFETCH(JournalPaths, paths);
        QFETCH(QStringList, messages);
        QFETCH(QList<bool>, open);
        QFETCH(bool, holdsUndo);
        const QByteArray contents = holdsUndo ? FinalHeader(work_) + "mv -n -T -- 'b' 'a'\n"
                                              : BatchHeader(work_) + "mv -n -T -- 'a' 'b'\n";
        paths.batch.replace(QStringLiteral("ROOT"), QString::fromUtf8(root_));
        // A relative link in the run directory pointing at x.sh.
        QCOMPARE(::symlink("x.sh", QByteArray(work_ + "/link").constData()), 0);
        Journals j;
        QCOMPARE(j.Open(work_, paths), messages);
        QCOMPARE((QList<bool>{j.UndoOpen(), j.BatchOpen(), j.LogOpen()}), open);
        j.WriteUndoLine(QStringLiteral("a"), QStringLiteral("b"));
        j.WriteLogLine(QStringLiteral("/d"), QStringLiteral("a"), QStringLiteral("b"),
                       QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        j.WriteBatchLine(QStringLiteral("a"), QStringLiteral("b"));
        j.Close();
        QCOMPARE(fixtures::ReadFile(work_ + "/x.sh"), contents);
    }

    // Journals opened and closed without a line: what they held is gone, the scripts hold
    // their start alone (they run and do nothing), the log is empty; relative paths (raw
    // bytes too) resolve against the run directory.
    void journalsWithoutALine()
    {
        QCOMPARE(::mkdir(QByteArray(work_ + "/sub").constData(), 0755), 0);
        // Each file already holds old contents, which Open and Close must replace.
        const Names files = {"sub/batch.sh", "undo.sh", "\xff log.txt"};
        for (const QByteArray& f : files)
            QVERIFY(fixtures::WriteFile(work_ + "/" + f, "old contents\n"));
        Journals j;
        QCOMPARE(j.Open(work_, {QStringLiteral("undo.sh"), QStringLiteral("sub/batch.sh"),
                                NameFromBytes("\xff log.txt")}),
                 QStringList());
        j.Close();
        QCOMPARE(fixtures::ReadFile(work_ + "/undo.sh"), FinalHeader(work_));
        QCOMPARE(fixtures::ReadFile(work_ + "/sub/batch.sh"), BatchHeader(work_));
        QCOMPARE(fixtures::ReadFile(work_ + "/\xff log.txt"), QByteArray());
        // No other names appear beside the three journals, so no temporary file is left.
        QCOMPARE(fixtures::Names(work_), (Names{"sub", "undo.sh", "\xff log.txt"}));

        // Every line dropped: the start alone too.
        QCOMPARE(j.Open(work_, {QStringLiteral("undo.sh"), QString(), QString()}), QStringList());
        j.WriteUndoLine(QStringLiteral("a"), QStringLiteral("b"));
        j.DropLastUndoLine();
        j.Close();
        QCOMPARE(fixtures::ReadFile(work_ + "/undo.sh"), FinalHeader(work_));
    }

    // The final rewrite replaces the file a symbolic link leads to, keeps its permissions
    // and leaves no temporary file behind.
    void undoRewriteKeepsLinkAndMode()
    {
        // The link lives in root_ and leads to j/real.sh; Open creates that target file through
        // the link.
        QCOMPARE(::symlink("j/real.sh", QByteArray(root_ + "/undo link").constData()), 0);
        Journals j;
        QCOMPARE(j.Open(work_, {QString::fromUtf8(root_ + "/undo link"), QString(), QString()}),
                 QStringList());
        // The mode is changed after Open, so the check below shows that Close keeps the mode the
        // file already has.
        QCOMPARE(::chmod(QByteArray(jdir_ + "/real.sh").constData(), 0600), 0);
        j.WriteUndoLine(QStringLiteral("a"), QStringLiteral("b"));
        j.Close();
        struct stat st;
        QCOMPARE(::lstat(QByteArray(root_ + "/undo link").constData(), &st), 0);
        QVERIFY(S_ISLNK(st.st_mode));
        QCOMPARE(::stat(QByteArray(jdir_ + "/real.sh").constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        QCOMPARE(fixtures::ReadFile(jdir_ + "/real.sh"),
                 FinalHeader(work_) + "mv -n -T -- 'b' 'a'\n");
        // Only real.sh remains in jdir_: the rewrite left no temporary file beside it.
        QCOMPARE(fixtures::Names(jdir_), Names{"real.sh"});
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "TestJournal.moc"
