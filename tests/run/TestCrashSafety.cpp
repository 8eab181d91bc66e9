// A run killed with SIGKILL at random moments: its undo script and log hold only complete
// lines, every file moved before the kill is named in both, no file is lost, and sh running
// the undo script gives every file its old name back.
//
// VELMORA_SEED chooses the kill points, VELMORA_KILLS how many there are for each way of
// killing.
#include "base/FileSystem.h"
#include "base/RawName.h"
#include "run/History.h"
#include "run/RunController.h"
#include "run/RunEngine.h"
#include "support/Fixtures.h"
#include "support/RunDriver.h"
#include "support/UndoScript.h"

#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using fixtures::EnvNumber;
using fixtures::Join;
using Files = fixtures::Files;
constexpr auto Read = fixtures::SnapshotMap;
using undoscript::Escaped;
using undoscript::kForgetLast;
using undoscript::Move;
using undoscript::ParseUndoScript;
using undoscript::RunShell;

namespace {

constexpr quint32 kDefaultSeed = 20240309;
constexpr int kDefaultKills = 8;

enum class Killer
{
    ParentAfterDelay, // the parent sends SIGKILL 0 to 20 ms after the child starts the run
    HostPanel,        // the host kills the run when it shows the k-th "Rename a to b"
    HostUndoPair,     // the host kills the run when it records the k-th pair
    BeforeRename,     // the k-th rename call kills the run before it renames
    AfterRename,      // the k-th rename call kills the run once it has renamed
};

// The moves of a log: "date time => DIR/old is rename to DIR/new", one a line.
QByteArray ParseLog(const QByteArray& log, const QByteArray& dir, QList<Move>* moves)
{
    moves->clear();
    if (log.isEmpty())
        return {};
    if (!log.endsWith('\n'))
        return "the log ends inside a line";
    const QRegularExpression line(QStringLiteral("^\\S.* => %1/(.+) is rename to %1/(.+)$")
                                      .arg(QRegularExpression::escape(QString::fromUtf8(dir))));
    const QList<QByteArray> lines = log.left(log.size() - 1).split('\n');
    for (const QByteArray& text : lines) {
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(text));
        if (!m.hasMatch())
            return "a log line does not parse: " + Escaped(text);
        moves->append({m.captured(1).toUtf8(), m.captured(2).toUtf8()});
    }
    return {};
}

// A host that kills its own process at the k-th call of one of its callbacks.
class KillingHost : public RunDriver
{
public:
    Killer killer = Killer::ParentAfterDelay;
    int killAt = -1;
    void Progress(const RunProgress& progress) override
    {
        if (killer == Killer::HostPanel && progress.kept.isEmpty() && calls_++ == killAt)
            ::raise(SIGKILL);
        RunDriver::Progress(progress);
    }
    void FileDone(const FileOutcome& outcome) override
    {
        if (killer == Killer::HostUndoPair && !outcome.newName.isEmpty() &&
            outcome.newName != outcome.oldName && calls_++ == killAt)
            ::raise(SIGKILL);
        RunDriver::FileDone(outcome);
    }

private:
    int calls_ = 0;
};

// The file system as it is, except that the k-th rename kills the process, and that every
// failEvery-th rename fails (the undo script then forgets its line).
class KillingFileSystem : public FileSystem
{
public:
    Killer killer = Killer::ParentAfterDelay;
    int killAt = -1;
    int failEvery = 0;
    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        const int call = calls_++;
        const bool last = call == killAt;
        if (last && killer == Killer::BeforeRename)
            ::raise(SIGKILL);
        if (failEvery > 0 && call % failEvery == failEvery - 1)
            return EACCES;
        const int r = FileSystem::RenameNoReplace(from, to);
        if (last && killer == Killer::AfterRename)
            ::raise(SIGKILL);
        return r;
    }

private:
    int calls_ = 0;
};

// One killed run: its files, its list and rules, and where it is killed.
struct Scenario
{
    Files files;
    QList<QByteArray> order;
    RenameRules rules;
    QByteArray description;
    int killAt = 0;    // the callback's call, counted from 0
    int delayUs = 0;   // ParentAfterDelay
    int failEvery = 0; // BeforeRename, AfterRename: every n-th rename fails
    int cutAt = 0;     // > 0: the undo script's last line is cut (see KillOneRun)
};

Scenario Draw(quint32 seed, Killer killer, int index)
{
    const quint32 seeds[3] = {seed, quint32(killer), quint32(index)};
    QRandomGenerator rng(seeds);
    Scenario s;
    const int count = 100 + int(rng.bounded(101));
    for (int i = 1; i <= count; ++i)
        s.files.insert(QByteArray::number(i),
                       "file " + QByteArray::number(i) + " of " + QByteArray::number(count) + "\n");
    for (int i = 1; i <= count; ++i)
        s.order << QByteArray::number(i);
    s.rules.Prefix.nAction = PrefixFreeForm;
    s.rules.Extension.nAction = ExtKeep;
    s.rules.sExpression = QStringLiteral("<d>");
    switch (rng.bounded(5)) {
    case 0: // each file onto the next one's name, still taken: free names "2 (2)"...
        s.rules.nFormBegin = 2;
        s.description = "1..n onto 2..n+1";
        break;
    case 1: // each file onto the name the one before it has just left
        std::reverse(s.order.begin(), s.order.end());
        s.rules.nFormBegin = qint16(count + 1);
        s.rules.nFormStep = -1;
        s.description = "n..1 onto n+1..2, a chain";
        break;
    case 2:
        s.rules.nFormBegin = 0;
        s.description = "1..n onto 0..n-1, a chain";
        break;
    case 3:
        s.rules.sExpression = QStringLiteral("same");
        s.description = "all onto one name";
        break;
    default:
        s.rules.sExpression = QStringLiteral("<PRInvert>");
        s.description = "digits reversed: swaps such as 12 and 21";
        break;
    }
    s.killAt = int(rng.bounded(count + 2)); // now and then past the end: the run completes
    // Up to 20 ms, most of them short: a run of a few hundred files is soon over.
    s.delayUs = int(rng.bounded(20001)) >> rng.bounded(6);
    if ((killer == Killer::BeforeRename || killer == Killer::AfterRename) && rng.bounded(2))
        s.failEvery = 3 + int(rng.bounded(10));
    if (rng.bounded(2))
        s.cutAt = 1 + int(rng.bounded(1000));
    if (s.cutAt > 0)
        s.description += ", a last line that did not happen is cut";
    if (s.failEvery > 0)
        s.description += ", every " + QByteArray::number(s.failEvery) + "th rename fails";
    s.description += ", " + QByteArray::number(count) + " files, kill at " +
                     QByteArray::number(killer == Killer::ParentAfterDelay ? s.delayUs : s.killAt) +
                     (killer == Killer::ParentAfterDelay ? " us" : "");
    return s;
}

} // namespace

Q_DECLARE_METATYPE(Killer)

class TestCrashSafety : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    QByteArray root_;

    // Kills one run as `killer` says and checks what it leaves; returns what went wrong.
    QByteArray KillOneRun(Killer killer, const Scenario& s, QByteArray* note)
    {
        const QByteArray dir = root_ + "/w";
        const QByteArray jdir = root_ + "/j";
        const QByteArray undo = jdir + "/undo.sh";
        const QByteArray log = jdir + "/log.txt";
        fixtures::RemoveTree(dir);
        fixtures::RemoveTree(jdir);
        if (::mkdir(dir.constData(), 0755) != 0 || ::mkdir(jdir.constData(), 0755) != 0)
            return "cannot make the directories";
        for (auto it = s.files.cbegin(); it != s.files.cend(); ++it) {
            if (!fixtures::WriteFile(Join(dir, it.key()), it.value()))
                return "cannot write " + it.key();
        }

        int ready[2];
        if (::pipe(ready) != 0)
            return "no pipe";
        const pid_t child = ::fork();
        if (child < 0)
            return "cannot fork";
        if (child == 0) {
            // Plain engine code only, and _exit: nothing of the test's process runs here.
            ::close(ready[0]);
            KillingHost host;
            host.killer = killer;
            host.killAt = s.killAt;
            for (const QByteArray& name : s.order)
                host.names << NameFromBytes(name);
            host.rules = s.rules;
            KillingFileSystem fs;
            fs.killer = killer;
            fs.killAt = s.killAt;
            fs.failEvery = s.failEvery;
            ScopedFileSystem guard(&fs);
            RunChoices request;
            request.directory = dir;
            request.settings.UndoFile = QString::fromUtf8(undo);
            request.settings.LogFile = QString::fromUtf8(log);
            request.settings.HistoryDirectory = QString::fromUtf8(jdir + "/history");
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1)
                ::_exit(3);
            host.Start(request);
            ::_exit(0);
        }
        ::close(ready[1]);
        char go = 0;
        const bool started = ::read(ready[0], &go, 1) == 1;
        ::close(ready[0]);
        if (started && killer == Killer::ParentAfterDelay) {
            ::usleep(useconds_t(s.delayUs));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child)
            return "waitpid failed";
        if (!started)
            return "the child did not start";
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            return "the run ended with status " + QByteArray::number(status);

        // Nothing is lost by the kill itself: every file is there once, whatever its name.
        const Files afterKill = Read(dir);
        QMap<QByteArray, QByteArray> nameOf; // contents -> name now
        for (auto it = afterKill.cbegin(); it != afterKill.cend(); ++it)
            nameOf.insert(it.value(), it.key());
        if (afterKill.size() != s.files.size() || nameOf.size() != s.files.size())
            return "the directory holds " + QByteArray::number(afterKill.size()) +
                   " files after the kill, " + QByteArray::number(s.files.size()) + " before";
        QList<Move> moved; // original name -> name now
        for (auto it = s.files.cbegin(); it != s.files.cend(); ++it) {
            if (!nameOf.contains(it.value()))
                return "the contents of " + it.key() + " are gone";
            if (nameOf.value(it.value()) != it.key())
                moved.append({it.key(), nameOf.value(it.value())});
        }

        // The run's entry in the history undoes exactly what was moved.
        {
            const QList<HistoryEntry> entries = ReadHistory(QString::fromUtf8(jdir + "/history"));
            QSet<Move> expected;
            for (const Move& m : moved)
                expected.insert({m.second, m.first});
            QSet<Move> planned;
            if (!entries.isEmpty()) {
                const UndoPlan plan = PlanUndo(entries.first());
                for (const KeptName& k : plan.refused)
                    return "the history cannot undo " + NameToBytes(k.name) + ": " +
                           k.reason.toUtf8();
                for (qsizetype i = 0; i < plan.names.size(); ++i)
                    planned.insert({plan.names.at(i), NameToBytes(plan.givenNames.at(i))});
            }
            if (planned != expected)
                return "the history's undo moves " + QByteArray::number(planned.size()) +
                       " files, " + QByteArray::number(expected.size()) + " were moved";
        }

        // Complete lines only, and every file moved before the kill is in both journals.
        const bool undoExists = fixtures::Exists(undo);
        const QByteArray script = fixtures::ReadFile(undo);
        QList<Move> undoMoves;
        bool closed = false;
        if (!script.isEmpty()) {
            const QByteArray error = ParseUndoScript(script, &undoMoves, &closed);
            if (!error.isEmpty())
                return "undo script: " + error + "\n" + Escaped(script.right(400));
        }
        QList<Move> logMoves;
        const QByteArray logError = ParseLog(fixtures::ReadFile(log), dir, &logMoves);
        if (!logError.isEmpty())
            return logError;
        // A file of a cycle moves twice, through a temporary name: the moves are taken
        // together.
        // The last line may tell of a move the kill came before.
        const QList<Move> netMoves = undoscript::NetMoves(undoMoves);
        const QList<Move> netBeforeLast =
            closed || undoMoves.isEmpty()
                ? netMoves
                : undoscript::NetMoves(undoMoves.first(undoMoves.size() - 1));
        undoscript::NetMoves(QList<Move>(logMoves.crbegin(), logMoves.crend()));
        const auto temporary = [](const QByteArray& name) {
            return name.startsWith(".velmora-cycle-");
        };
        const auto logTells = [&](const Move& m) {
            if (logMoves.contains(m))
                return true;
            for (const Move& l : logMoves) {
                if (l.first == m.first && temporary(l.second) &&
                    (l.second == m.second || logMoves.contains(Move{l.second, m.second})))
                    return true;
            }
            return false;
        };
        for (const Move& m : moved) {
            if (!netMoves.contains(Move{m.second, m.first}) &&
                !netBeforeLast.contains(Move{m.second, m.first}))
                return "the undo script does not take " + m.second + " back to " + m.first;
            if (!logTells(m))
                return "the log does not tell that " + m.first + " became " + m.second;
        }
        // A line that did not happen can only be the last one, written just before the kill.
        bool lastNeverHappened = false;
        for (qsizetype i = 0; i < undoMoves.size(); ++i) {
            const Move& u = undoMoves.at(i);
            if (u.first == u.second || moved.contains(Move{u.second, u.first}) ||
                temporary(u.first) || temporary(u.second))
                continue; // a name that stays, a file that moved, a cycle's step aside
            if (closed || i != undoMoves.size() - 1 || !killed)
                return "the undo script takes " + u.first + " back to " + u.second +
                       ", which never happened";
            lastNeverHappened = true;
        }
        const qsizetype logged =
            std::count_if(logMoves.cbegin(), logMoves.cend(), [&](const Move& m) {
                // A cycle's file is counted once, by its step aside.
                return m.first != m.second && !temporary(m.first);
            });
        // The log also tells of renames that then failed.
        if (logged < moved.size() || (s.failEvery == 0 && logged > moved.size() + 1))
            return QByteArray::number(logged) + " log lines for " +
                   QByteArray::number(moved.size()) + " files moved";
        *note = QByteArray::number(moved.size()) + " moved, " +
                (!undoExists ? "no undo file"
                 : closed    ? "closed script"
                             : "script under way") +
                (script.contains(kForgetLast) ? " with forgotten lines" : "");

        // A kill can split a write at a page boundary, and only the write of that last line can
        // have been under way: the script must do as well with the line cut anywhere.
        const qsizetype lastLine = script.lastIndexOf("\nmv -n -") + 1;
        bool lineCut = false;
        if (s.cutAt > 0 && lastNeverHappened && lastLine > 0 &&
            script.indexOf(kForgetLast, lastLine) < 0) {
            const qsizetype cut = lastLine + 1 + s.cutAt % (script.size() - lastLine - 1);
            if (!fixtures::WriteFile(undo, script.left(cut)))
                return "cannot cut the undo script";
            *note += ", last line cut";
            lineCut = true;
        }

        // The script gives every old name back.
        if (undoExists) {
            const QByteArray errFile = root_ + "/sh.err";
            const int code = RunShell(undo, dir, errFile);
            // A line cut to "m" is a command sh cannot find (127); the trap still runs.
            if (code < 0 || (code >= 126 && !lineCut))
                return "sh did not run the undo script: " + QByteArray::number(code);
        } else if (!moved.isEmpty()) {
            return "files moved without an undo script";
        }
        const Files restored = Read(dir);
        if (restored != s.files) {
            QByteArray diff;
            for (auto it = s.files.cbegin(); it != s.files.cend(); ++it) {
                if (restored.value(it.key()) != it.value())
                    diff += " " + it.key();
            }
            return "after the undo script these names are not back:" + diff +
                   "\nsh said: " + fixtures::ReadFile(root_ + "/sh.err");
        }
        return {};
    }

    // Gives the files of a history entry their old names back, as the History window does.
    static QByteArray UndoEntry(const HistoryEntry& entry)
    {
        const UndoPlan plan = PlanUndo(entry);
        for (const KeptName& k : plan.refused)
            return "the history cannot undo " + NameToBytes(k.name) + ": " + k.reason.toUtf8();
        if (plan.names.isEmpty())
            return {};
        class Quiet : public RunObserver
        {
            void Progress(const RunProgress&) override {}
            void PreviewLine(const QString&) override {}
        } quiet;
        RunChoices choices;
        choices.directory = entry.directory;
        choices.names = plan.names;
        choices.givenNames = plan.givenNames;
        RunController controller;
        const std::atomic<bool> never{false};
        const RunResult r = controller.Run(choices, quiet, never);
        if (r.outcome != RunOutcome::Completed || !r.kept.isEmpty())
            return "the undo of a history entry failed: " + r.messages.join(' ').toUtf8();
        return {};
    }

    // Kills "Undo last rename" of a run of swaps, a 3-cycle and plain renames at its k-th
    // step; returns what went wrong.
    QByteArray KillOneUndo(Killer killer, int killAt, QByteArray* note)
    {
        const QByteArray dir = root_ + "/u";
        const QByteArray history = root_ + "/uh";
        fixtures::RemoveTree(dir);
        fixtures::RemoveTree(history);
        if (::mkdir(dir.constData(), 0755) != 0)
            return "cannot make the directory";
        const QList<QByteArray> names{"x", "y", "p", "q", "r", "m", "n"};
        const QStringList given{"y", "x", "q", "r", "p", "M", "N"};
        Files original;
        Files afterRun;
        for (qsizetype i = 0; i < names.size(); ++i) {
            original.insert(names.at(i), "file " + names.at(i) + "\n");
            afterRun.insert(NameToBytes(given.at(i)), "file " + names.at(i) + "\n");
            if (!fixtures::WriteFile(Join(dir, names.at(i)), "file " + names.at(i) + "\n"))
                return "cannot write " + names.at(i);
        }
        const pid_t child = ::fork();
        if (child < 0)
            return "cannot fork";
        if (child == 0) {
            KillingHost host; // quiet during the run
            for (const QByteArray& name : names)
                host.names << NameFromBytes(name);
            RunChoices request;
            request.directory = dir;
            request.givenNames = given;
            request.settings.HistoryDirectory = QString::fromUtf8(history);
            if (host.Start(request).renamed != int(names.size()))
                ::_exit(4);
            if (fixtures::SnapshotMap(dir) != afterRun)
                ::_exit(5);
            host.killer = killer;
            host.killAt = killAt;
            KillingFileSystem fs;
            fs.killer = killer;
            fs.killAt = killAt;
            ScopedFileSystem guard(&fs);
            const UndoResult undone = host.Undo();
            ::_exit(undone.restored == int(names.size()) ? 0 : 6);
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child)
            return "waitpid failed";
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            return "the child ended with status " + QByteArray::number(status);

        // Nothing is lost: every file is there once, whatever its name.
        const Files afterKill = Read(dir);
        QSet<QByteArray> contents;
        for (const QByteArray& data : afterKill)
            contents.insert(data);
        if (afterKill.size() != original.size() || contents.size() != original.size())
            return "the directory holds " + QByteArray::number(afterKill.size()) + " files";
        for (const QByteArray& data : original) {
            if (!contents.contains(data))
                return "the contents \"" + data.trimmed() + "\" are gone";
        }

        // The run's entry and the undo's own: undoing the undo's entry gives back what the run
        // left, and the run's entry then every old name.
        const QList<HistoryEntry> entries = ReadHistory(QString::fromUtf8(history));
        if (entries.isEmpty() || entries.size() > 2)
            return QByteArray::number(entries.size()) + " entries in the history";
        if (!killed && entries.size() != 2)
            return "a completed undo left no entry of its own";
        if (!killed && afterKill != original)
            return "a completed undo did not give every old name back";
        *note = killed ? (entries.size() == 2 && !entries.first().complete ? "killed in the undo"
                                                                           : "killed before it")
                       : "completed";
        if (entries.size() == 2) {
            if (entries.first().note != QLatin1String("undo of the last rename"))
                return "the newest entry is not the undo's: " + entries.first().note.toUtf8();
            const QByteArray error = UndoEntry(entries.first());
            if (!error.isEmpty())
                return "the undo's entry: " + error;
            if (Read(dir) != afterRun)
                return "undoing the undo's entry does not give back what the run left";
        }
        const QByteArray error = UndoEntry(entries.last());
        if (!error.isEmpty())
            return "the run's entry: " + error;
        if (Read(dir) != original)
            return "the run's entry does not give every old name back";
        return {};
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ::umask(022);
        tmp_ = std::make_unique<fixtures::TempDir>();
        QVERIFY(tmp_->isValid());
        root_ = tmp_->realBytes();
    }

    void killedRunIsUndoneByItsScript_data()
    {
        QTest::addColumn<Killer>("killer");
        QTest::newRow("parent kills after a random delay") << Killer::ParentAfterDelay;
        QTest::newRow("host kills before a file's journal lines") << Killer::HostPanel;
        QTest::newRow("host kills once a file is recorded") << Killer::HostUndoPair;
        QTest::newRow("killed between the journal lines and the rename") << Killer::BeforeRename;
        QTest::newRow("killed right after the rename") << Killer::AfterRename;
    }

    void killedRunIsUndoneByItsScript()
    {
        QFETCH(Killer, killer);
        const quint32 seed = EnvNumber("VELMORA_SEED", kDefaultSeed);
        const int kills = int(EnvNumber("VELMORA_KILLS", kDefaultKills));
        QMap<QByteArray, int> seen; // what the kills left, to show they hit different moments
        for (int i = 0; i < kills; ++i) {
            const Scenario s = Draw(seed, killer, i);
            QByteArray note;
            const QByteArray error = KillOneRun(killer, s, &note);
            QVERIFY2(error.isEmpty(),
                     QByteArray("seed " + QByteArray::number(seed) + " kill " +
                                QByteArray::number(i) + " (" + s.description + "): " + error)
                         .constData());
            ++seen[note.mid(note.indexOf(", ") + 2)];
        }
        QByteArray summary;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            summary += " " + QByteArray::number(it.value()) + "x " + it.key() + ";";
        qInfo("seed %u, %d kills:%s", seed, kills, summary.constData());
    }

    // "Undo last rename" killed at each of its steps in turn, until one that comes after it.
    void killedUndoLosesNothing_data()
    {
        QTest::addColumn<Killer>("killer");
        QTest::newRow("host kills before a file's undo") << Killer::HostPanel;
        QTest::newRow("host kills once a file is given back") << Killer::HostUndoPair;
        QTest::newRow("killed between the entry's line and the rename") << Killer::BeforeRename;
        QTest::newRow("killed right after the rename") << Killer::AfterRename;
    }

    void killedUndoLosesNothing()
    {
        QFETCH(Killer, killer);
        QMap<QByteArray, int> seen;
        for (int k = 0; k < 40; ++k) {
            QByteArray note;
            const QByteArray error = KillOneUndo(killer, k, &note);
            QVERIFY2(error.isEmpty(),
                     QByteArray("kill at " + QByteArray::number(k) + ": " + error).constData());
            ++seen[note];
            if (note == "completed")
                break;
        }
        QVERIFY(seen.value("killed in the undo") > 0);
        QCOMPARE(seen.value("completed"), 1);
    }
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "TestCrashSafety.moc"
