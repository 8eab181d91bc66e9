// The history of runs: an entry for every real run that touched a file, written as the run
// goes (a killed run keeps its moves), none for a Preview or a refused Start; the limit; and
// the plan that undoes an entry, which names every file it cannot restore.
#include "base/FileSystem.h"
#include "base/RawName.h"
#include "run/History.h"
#include "run/RunController.h"
#include "support/Fixtures.h"
#include "support/PrivateHome.h"
#include "support/RuleBuilders.h"
#include "support/RunDriver.h"
#include <QElapsedTimer>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using fixtures::Join;
using Pairs = QList<QPair<QByteArray, QByteArray>>;

namespace {

// Kills the process at the k-th rename call, before it renames, or at the k-th rename that
// succeeds, once it has renamed.
class KillingFileSystem : public FileSystem
{
public:
    // Zero-based index of the counted rename at which the process kills itself; the default -1
    // never matches, because calls_ starts at 0 and only rises.
    int killAt = -1;
    // True counts every call and kills before that rename is tried; false counts only renames that
    // returned 0 and kills just after such a rename.
    bool before = false;
    // calls_ is post-incremented inside each check, so killAt 0 with before set kills on the very
    // first call, with nothing renamed. In after mode only a successful rename advances the
    // counter: killAt 2 kills right after the third rename that returned 0, however many failed in
    // between.
    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        // When before is false the && stops at the flag, so calls_ is not advanced here and each
        // call is counted at most once.
        if (before && calls_++ == killAt)
            ::raise(SIGKILL);
        const int r = FileSystem::RenameNoReplace(from, to);
        // r == 0 is tested first, so a refused rename neither counts nor kills, and the base
        // result is returned unchanged.
        if (!before && r == 0 && calls_++ == killAt)
            ::raise(SIGKILL);
        return r;
    }

private:
    // Shared by both modes, but a given instance advances it in only one place, since before does
    // not change during a run.
    int calls_ = 0;
};

} // namespace

// Each test starts from init's fresh temporary tree: dir_ is the folder the runs work on, and
// history_ is a sibling folder where the runs write their entries.
class TestHistory : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // Built from the resolved path, because an entry records the folder with links resolved;
    // anUndoFindsTheRunsOwnFolder compares entry.directory against this value.
    QByteArray dir_;
    // A QString, because the run settings take one; file system helpers get it through
    // NameToBytes. init does not create it, so a run, or the test itself, must make it.
    QString history_;

    // Each file holds its own name as its content, so a file's first name can still be read after
    // any number of renames, as aKilledRunKeepsItsEntry does.
    void MakeFiles(const QList<QByteArray>& names)
    {
        for (const QByteArray& n : names)
            QVERIFY(fixtures::WriteFile(Join(dir_, n), n));
    }

    // Every request points at the same history folder, so successive runs in one test all add to
    // one history.
    RunChoices Request(bool preview = false) const
    {
        RunChoices request;
        request.directory = dir_;
        request.preview = preview;
        request.settings.HistoryDirectory = history_;
        return request;
    }

    // Each call uses a fresh RunDriver, so the only state carried from one run to the next is what
    // is on disk and in the history.
    RunResult Run(const QStringList& names, const RenameRules& rules, RunChoices request)
    {
        RunDriver host;
        host.names = names;
        host.rules = rules;
        return host.Start(request);
    }

private slots:
    // Called by Qt Test before each test function, so no test sees the files or history of
    // another.
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        UsePrivateHome(tmp_->path());
        // The working folder is made from the resolved path, while history_ below is made from the
        // unresolved one.
        dir_ = tmp_->realBytes() + "/w";
        QVERIFY(::mkdir(dir_.constData(), 0755) == 0);
        history_ = QString::fromUtf8(tmp_->bytes() + "/history");
    }

    void anEntryForARenameAndACopyRun_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<Pairs>("pairs");
        // With PrefixUpper, "C.txt" is already upper case and keeps its name, so the rename row
        // has only two pairs. The copy row adds "C (2).txt", because the copy cannot take the name
        // the original still holds.
        QTest::newRow("rename") << false << Pairs{{"a.txt", "A.txt"}, {"b.txt", "B.txt"}};
        // A copy is made of a file whose name stays too.
        QTest::newRow("copy") << true
                              << Pairs{{"a.txt", "A.txt"},
                                       {"b.txt", "B.txt"},
                                       {"C.txt", "C (2).txt"}};
    }
    // e.files counts all three names given to the run, while pairs holds only the files actually
    // renamed or copied: 2 or 3 of them depending on the row.
    void anEntryForARenameAndACopyRun()
    {
        QFETCH(bool, copy);
        QFETCH(Pairs, pairs);
        MakeFiles({"a.txt", "b.txt", "C.txt"});
        RunChoices request = Request();
        request.settings.CopyRename = !copy;
        Run({"a.txt", "b.txt", "C.txt"}, Actions(PrefixUpper, ExtKeep), request);

        const QList<HistoryEntry> entries = ReadHistory(history_);
        QCOMPARE(entries.size(), 1);
        const HistoryEntry& e = entries.first();
        QCOMPARE(e.directory, dir_);
        QCOMPARE(e.copy, copy);
        QCOMPARE(e.files, 3);
        QVERIFY(e.complete);
        QCOMPARE(e.pairs, pairs);
        // A copy run's summary carries a "copy: " prefix in front of the same rule description.
        QCOMPARE(e.summary, copy ? QStringLiteral("copy: Upper Case / Keep extension")
                                 : QStringLiteral("Upper Case / Keep extension"));
        // The entry's time is in UTC and must fall within a minute of the check, which rules out a
        // local-time stamp stored as if it were UTC.
        QVERIFY(qAbs(e.time.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        // The count shown is the number of pairs and not e.files: for the rename row, the line
        // ends "  2 files  Upper Case / Keep extension".
        QVERIFY(
            HistoryLine(e).endsWith(QStringLiteral("  %1 files  ").arg(pairs.size()) + e.summary));
    }

    // Five ways a run can end with nothing recorded; each row changes only the one setting or rule
    // that the row is named for.
    void noEntryWhenNothingWasTouched_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a Preview") << "preview";
        QTest::newRow("a Start refused by its rules") << "refused";
        QTest::newRow("a batch script in place of the run") << "batch";
        QTest::newRow("no name changes") << "unchanged";
        QTest::newRow("the limit is 0") << "off";
    }
    void noEntryWhenNothingWasTouched()
    {
        QFETCH(QString, how);
        MakeFiles({"a", "b"});
        RunChoices request = Request(how == QLatin1String("preview"));
        RenameRules rules = Actions(PrefixUpper, ExtKeep);
        if (how == QLatin1String("refused"))
            rules = FreeForm(QStringLiteral("<nosuchcommand>"));
        if (how == QLatin1String("batch"))
            request.settings.batch = QString::fromUtf8(tmp_->bytes() + "/batch.sh");
        if (how == QLatin1String("unchanged"))
            rules = Actions(PrefixKeep, ExtKeep);
        if (how == QLatin1String("off"))
            request.settings.HistoryLimit = 0;
        Run({"a", "b"}, rules, request);
        // Beyond reading no entries, the folder must be absent or empty, which rules out a
        // half-written file that ReadHistory might skip.
        QCOMPARE(ReadHistory(history_).size(), 0);
        QVERIFY(!fixtures::Exists(NameToBytes(history_)) ||
                fixtures::Names(NameToBytes(history_)).isEmpty());
    }

    // A history that cannot be written does not stop the run: it is said.
    void aHistoryThatCannotBeWrittenIsSaid()
    {
        // history_ is made a regular file, so the history folder cannot be created at that path.
        MakeFiles({"a"});
        QVERIFY(fixtures::WriteFile(NameToBytes(history_), "a file, not a folder"));
        const RunResult result = Run({"a"}, Actions(PrefixUpper, ExtKeep), Request());
        // The run still completes and renames the file; the only trace of the failure is the
        // single message naming the history path.
        QCOMPARE(result.outcome, RunOutcome::Completed);
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"A"});
        QCOMPARE(result.messages, QStringList{"This run has no entry in the history (\"" +
                                              history_ + "\"): the folder cannot be made"});
    }

    void aStoppedRunKeepsWhatItMoved()
    {
        QList<QByteArray> files;
        QStringList names;
        // Names f1..f25, each file holding its own name.
        for (int i = 1; i <= 25; ++i) {
            files << "f" + QByteArray::number(i);
            names << QString::fromUtf8(files.last());
        }
        MakeFiles(files);
        RunDriver host;
        host.names = names;
        host.rules = Actions(PrefixUpper, ExtKeep);
        host.onYield = [](RunDriver& h) { h.stop = true; }; // at the tenth file
        // Stopping gives the Stopped outcome, yet the entry keeps the ten pairs done before the
        // stop, ending with f10 -> F10.
        QCOMPARE(host.Start(Request()).outcome, RunOutcome::Stopped);
        const QList<HistoryEntry> entries = ReadHistory(history_);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().pairs.size(), 10);
        QCOMPARE(entries.first().pairs.last(), (QPair<QByteArray, QByteArray>{"f10", "F10"}));
        // A stopped run still closes its entry, so it counts as complete; only a killed run leaves
        // complete false, as aKilledRunKeepsItsEntry checks.
        QVERIFY(entries.first().complete);
    }

    // Killed after its k-th rename: the entry has every file moved, and its undo gives every
    // file its name back.
    void aKilledRunKeepsItsEntry_data()
    {
        QTest::addColumn<int>("killAt");
        QTest::addColumn<bool>("before");
        // With 40 files shifted by one there are 40 counted renames, indices 0..39, so row 39
        // kills right after the very last one.
        QTest::newRow("after the first rename") << 0 << false;
        QTest::newRow("after a rename in the middle") << 17 << false;
        QTest::newRow("after the last rename") << 39 << false;
        // Killed before any rename, nothing is moved, yet the entry must exist and be marked
        // incomplete.
        QTest::newRow("before the first rename") << 0 << true;
        QTest::newRow("before a rename in the middle") << 23 << true;
    }
    void aKilledRunKeepsItsEntry()
    {
        QFETCH(int, killAt);
        QFETCH(bool, before);
        QList<QByteArray> files;
        QStringList names;
        // Files "1".."40", each holding its own name; with the rule starting at 2, file 1 goes to
        // "2" and file 40 to "41".
        for (int i = 1; i <= 40; ++i) {
            files << QByteArray::number(i);
            names << QString::fromUtf8(files.last());
        }
        MakeFiles(files);
        RenameRules rules = FreeForm(QStringLiteral("<d>"));
        rules.nFormBegin = 2; // each onto the next one's name: chains and free names
        // The run is done in a child process, so that SIGKILL ends only the child and the test
        // goes on to inspect what the run left behind.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            KillingFileSystem fs;
            fs.killAt = killAt;
            fs.before = before;
            // The child's run goes through fs for as long as guard lives, which is how the kill
            // lands at the chosen rename.
            ScopedFileSystem guard(&fs);
            RunDriver host;
            host.names = names;
            host.rules = rules;
            // If this returns, the kill never fired; _exit then ends the child without running the
            // test framework's exit handlers, and the parent's check below fails.
            host.Start(Request());
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The child must have died by SIGKILL; a normal exit means killAt was never reached.
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const QList<HistoryEntry> entries = ReadHistory(history_);
        QCOMPARE(entries.size(), 1);
        const HistoryEntry& e = entries.first();
        // The kill left the entry unclosed, so it is read as incomplete and its line is marked
        // "(interrupted)".
        QVERIFY(!e.complete);
        QVERIFY(HistoryLine(e).endsWith(QLatin1String("(interrupted)")));
        // Still 40 files after the kill: a rename interrupted at any point neither loses a file
        // nor duplicates one.
        QCOMPARE(fixtures::Names(dir_).size(), 40);
        // Every file away from its name is in the entry (each file holds its first name).
        QSet<QPair<QByteArray, QByteArray>> moved;
        // moved holds (current name, first name) for each file whose content differs from its
        // name, which is the ground truth of what the killed run did.
        for (const QByteArray& name : fixtures::Names(dir_)) {
            const QByteArray first = fixtures::ReadFile(Join(dir_, name));
            if (first != name)
                moved.insert({name, first});
        }
        // Some file must have moved, except in the before rows. In row 0 nothing moved; row 23
        // moved 23 files before dying.
        QVERIFY(!moved.isEmpty() || before);
        QSet<QPair<QByteArray, QByteArray>> undone;
        const UndoPlan check = PlanUndo(e);
        // The plan's (current, old) pairs must equal what disk shows, so the entry recorded every
        // rename that finished, including the one just before the kill.
        for (qsizetype i = 0; i < check.names.size(); ++i)
            undone.insert({check.names.at(i), NameToBytes(check.givenNames.at(i))});
        QCOMPARE(undone, moved);

        const UndoPlan plan = PlanUndo(e);
        QCOMPARE(plan.refused.size(), 0);
        // Only the "before the first rename" row has an empty plan.
        if (plan.names.isEmpty())
            return; // nothing had moved
        RunChoices undo = Request();
        undo.names = plan.names;
        undo.givenNames = plan.givenNames;
        // The cancel flag is never set, so the undo runs to its end.
        const std::atomic<bool> never{false};
        // An observer that discards progress and preview lines, since only the outcome and the
        // disk matter here.
        struct Quiet : RunObserver
        {
            void Progress(const RunProgress&) override {}
            void PreviewLine(const QString&) override {}
        } quiet;
        RunController session;
        // The undo goes through RunController directly, with explicit names and given names,
        // rather than through RunDriver's rules.
        QCOMPARE(session.Run(undo, quiet, never).outcome, RunOutcome::Completed);
        // fixtures::Names lists names in byte order ("1", "10", "11", ...), so the expected list
        // is sorted the same way.
        QList<QByteArray> sorted = files;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(fixtures::Names(dir_), sorted);
        // Each file must hold its own name again, so every file came back to the name it started
        // with, not just some set of 40 names.
        for (const QByteArray& name : files)
            QCOMPARE(fixtures::ReadFile(Join(dir_, name)), name);
        // The undo is itself an entry, newest first.
        QCOMPARE(ReadHistory(history_).size(), 2);
    }

    void theOldestEntriesBeyondTheLimitGo()
    {
        MakeFiles({"v0"});
        RunChoices request = Request();
        // With a limit of 3, five runs leave only the three newest entries.
        request.settings.HistoryLimit = 3;
        for (int i = 1; i <= 5; ++i) {
            // Run i renames v(i-1) to v(i), so the runs form one chain: v0->v1, ..., v4->v5.
            Run({QStringLiteral("v%1").arg(i - 1)}, FixedText(QStringLiteral("v%1").arg(i)),
                request);
        }
        const QList<HistoryEntry> entries = ReadHistory(history_);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0).pairs, (Pairs{{"v4", "v5"}}));
        QCOMPARE(entries.at(1).pairs, (Pairs{{"v3", "v4"}}));
        QCOMPARE(entries.at(2).pairs, (Pairs{{"v2", "v3"}}));
        // Only three files remain in the folder, so pruned entries are deleted, not just left
        // unread.
        QCOMPARE(fixtures::Names(NameToBytes(history_)).size(), 3);
    }

    void netMovesFollowChainsAndTemporaryNames_data()
    {
        QTest::addColumn<Pairs>("pairs");
        QTest::addColumn<Pairs>("net"); // (current, old)
        // Net moves are (current name, old name) pairs, so a plain run simply reverses each pair.
        QTest::newRow("plain") << Pairs{{"a", "A"}, {"b", "B"}} << Pairs{{"A", "a"}, {"B", "b"}};
        // b->c happened before a->b, so the file now at c was b and the file now at b was a.
        QTest::newRow("a chain") << Pairs{{"b", "c"}, {"a", "b"}} << Pairs{{"c", "b"}, {"b", "a"}};
        // The temporary name appears only in the middle of the run: a's file ends at b and b's
        // file ends at a, and ".tmp" vanishes from the result.
        QTest::newRow("a swap through a temporary name")
            << Pairs{{"a", ".tmp"}, {"b", "a"}, {".tmp", "b"}} << Pairs{{"b", "a"}, {"a", "b"}};
        // Two steps of one file, a->b->c, collapse to the single pair (c, a).
        QTest::newRow("moved twice") << Pairs{{"a", "b"}, {"b", "c"}} << Pairs{{"c", "a"}};
        // A file that ends at its old name has no net move, so the list is empty.
        QTest::newRow("back where it was") << Pairs{{"a", "b"}, {"b", "a"}} << Pairs{};
    }
    void netMovesFollowChainsAndTemporaryNames()
    {
        QFETCH(Pairs, pairs);
        QFETCH(Pairs, net);
        HistoryEntry entry;
        entry.pairs = pairs;
        // QCOMPARE checks the order of the pairs as well as their contents.
        QCOMPARE(NetMoves(entry), net);
    }

    // The count of files moved that the state line keeps, where the engine dropped pairs of
    // moves the file system refused ("-"): the count is what the kept pairs make.
    void theMovedCountSurvivesDroppedPairs_data()
    {
        QTest::addColumn<QList<QByteArray>>("steps");
        QTest::addColumn<qint64>("moved");
        // Dropping a>b leaves b>c and then a>b: a chain of two files, so 2.
        QTest::newRow("a chain whose first move was refused")
            << QList<QByteArray>{"a>b", "-", "b>c", "a>b"} << qint64(2);
        // Dropping y>x leaves x>y and z>w, two separate moves, so 2.
        QTest::newRow("the dropped pair made the chain")
            << QList<QByteArray>{"x>y", "y>x", "-", "z>w"} << qint64(2);
        // q>r is dropped; the rest swaps a and b through t, a net of 2.
        QTest::newRow("a swap after a dropped pair")
            << QList<QByteArray>{"q>r", "-", "a>t", "b>a", "t>b"} << qint64(2);
        // Dropping d>e leaves a>b>c, one file moved twice, so 1.
        QTest::newRow("a chain stays one after a later drop")
            << QList<QByteArray>{"a>b", "b>c", "d>e", "-"} << qint64(1);
        // Both pairs before the drops are removed, leaving only c>d, so 1.
        QTest::newRow("two drops in a row")
            << QList<QByteArray>{"a>b", "b>c", "-", "-", "c>d"} << qint64(1);
    }
    void theMovedCountSurvivesDroppedPairs()
    {
        QFETCH(QList<QByteArray>, steps);
        QFETCH(qint64, moved);
        {
            // The writer is driven by hand, without a run; Open returns an empty string on
            // success.
            HistoryWriter writer;
            QCOMPARE(
                writer.Open(HistoryStart{history_, kDefaultHistoryLimit, "directory=/nowhere\n"}),
                QString());
            for (const QByteArray& step : steps) {
                // "-" removes the last pair written; any other step is split at its first '>' into
                // old and new names.
                if (step == "-")
                    writer.DropLast();
                else
                    writer.WritePair(step.left(step.indexOf('>')), step.mid(step.indexOf('>') + 1));
            }
            // The block ends here so the writer is closed and destroyed before the history is
            // read.
            writer.Close();
        }
        // The third argument asks for headers only; the moved count read from the header must
        // match the net moves computed from the full entry.
        const QList<HistoryEntry> headers = ReadHistory(history_, nullptr, true);
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.first().moved, moved);
        QCOMPARE(qint64(NetMoves(ReadHistory(history_).first()).size()), moved);
    }

    // Later runs of the same folder rename the files again: the entry's files are shown and
    // undone under the names they bear now. Copies, damaged entries, other folders and earlier
    // runs change nothing.
    void laterRunsAreFollowed_data()
    {
        // Entries 2, 3, ... are later runs of the same folder, given as the pairs of each run in
        // order.
        QTest::addColumn<QList<Pairs>>("later"); // entries 2, 3, ... of the same folder
        QTest::addColumn<Pairs>("now");          // (name now, old name) of entry 1
        QTest::addColumn<QList<QByteArray>>("undone");
        QTest::addColumn<QStringList>("given");
        QTest::newRow("no later run") << QList<Pairs>{} << Pairs{{"A", "a"}, {"B", "b"}}
                                      << QList<QByteArray>{"B", "A"} << QStringList{"b", "a"};
        // A later A->xA means a's file is now at xA. The undo still restores b first and a second,
        // last moved first undone.
        QTest::newRow("renamed again")
            << QList<Pairs>{{{"A", "xA"}}} << Pairs{{"xA", "a"}, {"B", "b"}}
            << QList<QByteArray>{"B", "xA"} << QStringList{"b", "a"};
        // Two later runs chain: A->xA->yA for a's file, and B->yB for b's file.
        QTest::newRow("renamed twice, in two runs")
            << QList<Pairs>{{{"A", "xA"}}, {{"xA", "yA"}, {"B", "yB"}}}
            << Pairs{{"yA", "a"}, {"yB", "b"}} << QList<QByteArray>{"yB", "yA"}
            << QStringList{"b", "a"};
        // A later run gave a its name back, so (a, a) needs nothing done; only B is undone.
        QTest::newRow("a later run gave one back")
            << QList<Pairs>{{{"A", "a"}}} << Pairs{{"a", "a"}, {"B", "b"}} << QList<QByteArray>{"B"}
            << QStringList{"b"};
        // A later swap through ".t" leaves a's file at B and b's file at A, and the undo restores
        // them under those names.
        QTest::newRow("a later swap")
            << QList<Pairs>{{{"A", ".t"}, {"B", "A"}, {".t", "B"}}} << Pairs{{"B", "a"}, {"A", "b"}}
            << QList<QByteArray>{"A", "B"} << QStringList{"b", "a"};
    }
    void laterRunsAreFollowed()
    {
        QFETCH(QList<Pairs>, later);
        QFETCH(Pairs, now);
        QFETCH(QList<QByteArray>, undone);
        QFETCH(QStringList, given);
        QList<HistoryEntry> entries;
        // Builds an entry with defaults that pass every filter: the same folder, complete, not a
        // copy and valid. The optional arguments each break one of these.
        auto add = [&](qint64 sequence, const Pairs& pairs, const QByteArray& sub = {},
                       bool copy = false, const QString& invalid = {}) {
            HistoryEntry e;
            e.path = QStringLiteral("entry%1").arg(sequence);
            e.directory = dir_ + sub;
            e.complete = true;
            e.sequence = sequence;
            e.copy = copy;
            e.invalid = invalid;
            e.pairs = pairs;
            // ReadHistory returns newest first, so each later entry goes to the front.
            entries.prepend(e); // newest first, as the history is read
            return e;
        };
        add(1, {{"A", "E"}}); // an earlier run: not followed
        // Entry 2 is the run being followed; later entries have higher sequences.
        const HistoryEntry entry = add(2, {{"a", "A"}, {"b", "B"}});
        qint64 sequence = 3;
        for (const Pairs& pairs : later)
            add(sequence++, pairs);
        // These three entries are later than every run above and each touches A or B. They are
        // skipped: the first names another folder, the second is a copy, and the third is damaged.
        add(sequence++, {{"A", "Q"}, {"B", "Q2"}}, "/other");
        add(sequence++, {{"A", "C1"}, {"B", "C2"}}, {}, true);
        add(sequence++, {{"A", "D1"}}, {}, false, QStringLiteral("line 9: a path"));
        // Entry 1 renamed A as well, but it came before entry 2, so it must not be followed.
        QCOMPARE(NetMovesNow(entry, entries), now);

        QList<QByteArray> files;
        for (const auto& move : now)
            files << move.first;
        // The files are made under their current names so PlanUndo finds them. In the "gave one
        // back" row, "a" is already its own old name.
        MakeFiles(files);
        const UndoPlan plan = PlanUndo(entry, entries);
        // value(0) gives a default entry when nothing is refused, so the message never reads past
        // the end.
        QVERIFY2(plan.refused.isEmpty(), qPrintable(plan.refused.value(0).reason));
        QCOMPARE(plan.names, undone);
        QCOMPARE(plan.givenNames, given);
    }

    // What is on disk when the undo is planned, and what it does about each file.
    void anUndoNamesWhatItCannotRestore()
    {
        // The run was: a->A, b->B, c->C, d->D, then y->z and x->y (a chain).
        MakeFiles({"B", "b", "C", "D", "z", "y", "x"}); // A is gone; b and x were made since
        // Only directory, complete and pairs are set; PlanUndo here is called without the list of
        // other entries.
        HistoryEntry entry;
        entry.directory = dir_;
        entry.complete = true;
        // Against what is on disk, A is missing; b and x exist again, blocking B and y; C and D
        // are free to go back.
        entry.pairs = {{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"y", "z"}, {"x", "y"}};
        const UndoPlan plan = PlanUndo(entry);
        // Last moved, first undone.
        QCOMPARE(plan.names, (QList<QByteArray>{"D", "C"}));
        QCOMPARE(plan.givenNames, (QStringList{"d", "c"}));
        QStringList refused;
        for (const KeptName& k : plan.refused)
            refused << k.name + QStringLiteral(": ") + k.reason;
        // The refusals are compared in order and word for word; z is refused only because y,
        // refused itself, still holds z's old name.
        QCOMPARE(refused, (QStringList{
                              "A: missing: it cannot get back its old name \"a\"",
                              "y: its old name \"x\" is taken",
                              "B: its old name \"b\" is taken",
                              // y stays, so z cannot have its name
                              "z: its old name \"y\" is taken",
                          }));
    }

    // An entry as a hand (or another program) may have left it: every name of a pair must be
    // one name of the run's folder, or nothing of the entry is undone.
    void anEditedEntryIsRefusedWhole_data()
    {
        QTest::addColumn<QByteArray>("pairs");
        QTest::addColumn<QString>("error");
        QTest::newRow("a path up and out")
            << QByteArray("x\tX\nstolen.txt\t../outside/victim.txt\n")
            << "line 5: \"../outside/victim.txt\" is a path, not a name";
        // A name that starts with '/' is refused as a path.
        QTest::newRow("an absolute path") << QByteArray("stolen.txt\t/etc/victim\n")
                                          << "line 4: \"/etc/victim\" is a path, not a name";
        // ".." as a name is refused even though it contains no slash.
        QTest::newRow("the parent")
            << QByteArray("x\tX\n..\tX\n") << "line 5: \"..\" is not a file name";
        // The file holds a backslash escape; once decoded it gives a NUL byte, and the name is
        // refused.
        QTest::newRow("a NUL through an escape")
            << QByteArray("x\\x00y\tX\n") << "line 4: a name holds a NUL byte";
        // Three tab-separated fields on one line are not a pair.
        QTest::newRow("not a pair") << QByteArray("x\tX\tY\n") << "line 4: not a pair of names";
    }
    void anEditedEntryIsRefusedWhole()
    {
        QFETCH(QByteArray, pairs);
        QFETCH(QString, error);
        // X and stolen.txt exist so that the valid pairs have something to move, and the file
        // outside the folder is there to be checked afterwards.
        MakeFiles({"X", "stolen.txt"});
        const QByteArray outside = tmp_->bytes() + "/outside";
        QVERIFY(::mkdir(outside.constData(), 0755) == 0);
        QVERIFY(fixtures::WriteFile(outside + "/victim.txt", "victim"));
        QVERIFY(::mkdir(NameToBytes(history_).constData(), 0700) == 0);
        // The entry is written straight into the history folder; the error message quotes only
        // this file's base name.
        const QByteArray path = NameToBytes(history_) + "/20260101T000000.000000000-edited.run";
        QVERIFY(fixtures::WriteFile(path, "velmora-history 1\ndirectory=" + dir_ + "\npairs\n" +
                                              pairs + "end\n"));
        // Reading does not fail: the first problem found is kept in invalid.
        const HistoryEntry entry = ReadHistoryEntry(QString::fromUtf8(path));
        QCOMPARE(entry.invalid, error);
        const UndoPlan plan = PlanUndo(entry);
        // PlanUndo turns invalid into one message naming the entry file and the problem, and plans
        // nothing.
        QCOMPARE(plan.error, "The history entry \"20260101T000000.000000000-edited.run\" is "
                             "damaged (" +
                                 error + "); nothing was undone.");
        QVERIFY(plan.names.isEmpty());
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"X", "stolen.txt"}));
        QCOMPARE(fixtures::ReadFile(outside + "/victim.txt"), QByteArray("victim"));
    }

    // The folder an entry names is the one the run saw, links resolved; a folder put in its
    // place since is not undone into.
    void anUndoFindsTheRunsOwnFolder()
    {
        MakeFiles({"a"});
        const QByteArray link = tmp_->bytes() + "/link";
        // The run is given a link to the folder; the entry must record the resolved folder, dir_,
        // and an identity of that folder.
        QVERIFY(::symlink(dir_.constData(), link.constData()) == 0);
        RunChoices request = Request();
        request.directory = link;
        Run({"a"}, FixedText(QStringLiteral("b")), request);
        HistoryEntry entry = ReadHistory(history_).first();
        QCOMPARE(entry.directory, dir_);
        QVERIFY(entry.hasFolderId);
        // While the folder is the same one, the plan has no error.
        QVERIFY(PlanUndo(entry).error.isEmpty());

        // The same path, another folder, holding a file of the same name.
        QVERIFY(::rename(dir_.constData(), QByteArray(dir_ + ".old").constData()) == 0);
        // A new folder now stands at the old path, with a file named like the run's result, so a
        // path-only check would accept it.
        QVERIFY(::mkdir(dir_.constData(), 0755) == 0);
        MakeFiles({"b"});
        // The entry is read again so that nothing cached in the first read decides the answer.
        entry = ReadHistory(history_).first();
        const UndoPlan plan = PlanUndo(entry);
        QCOMPARE(plan.error, "The folder \"" + QString::fromUtf8(dir_) +
                                 "\" is no longer the folder of this run (it was moved or "
                                 "replaced); nothing was undone.");
        // The refusal touches nothing: the new folder keeps its file "b".
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"b"});
    }

    // Entries are ordered and pruned by their numbers: a clock that went back changes nothing.
    void orderAndPruningFollowTheSequence()
    {
        MakeFiles({"v0"});
        RunChoices request = Request();
        // A limit of 2 lets the third run prune exactly one entry.
        request.settings.HistoryLimit = 2;
        Run({"v0"}, FixedText(QStringLiteral("v1")), request);
        Run({"v1"}, FixedText(QStringLiteral("v2")), request);
        // The second run's file named as if its clock had been years behind.
        const QString second = ReadHistory(history_).first().path;
        // The second entry's file is renamed so its name sorts before the first's; only its
        // sequence still says it is newer.
        QVERIFY(QFile::rename(second, history_ + "/19990101T000000.000000000-back.run"));
        // Read order still puts the second run first, so ordering goes by sequence, not by file
        // name.
        QCOMPARE(ReadHistory(history_).first().pairs, (Pairs{{"v1", "v2"}}));
        Run({"v2"}, FixedText(QStringLiteral("v3")), request);
        const QList<HistoryEntry> entries = ReadHistory(history_);
        // The first run's entry, with the lowest sequence, is the one pruned, although its file
        // name sorts after the renamed one.
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).pairs, (Pairs{{"v2", "v3"}}));
        QCOMPARE(entries.at(0).sequence, 3);
        QCOMPARE(entries.at(1).pairs, (Pairs{{"v1", "v2"}}));
        QCOMPARE(entries.at(1).sequence, 2);
        // A list of runs reads headers only and still says how many files each moved.
        const QList<HistoryEntry> headers = ReadHistory(history_, nullptr, true);
        // A headers-only read leaves pairs empty, yet its line equals the full entry's, so the
        // moved count shown comes from the header.
        QVERIFY(headers.at(0).headerOnly && headers.at(0).pairs.isEmpty());
        QCOMPARE(HistoryLine(headers.at(0)), HistoryLine(entries.at(0)));
    }

    // One undo of an entry at a time; an entry undone says so and is not undone again.
    void oneUndoAtATimeAndOnlyOnce()
    {
        MakeFiles({"a"});
        Run({"a"}, FixedText(QStringLiteral("b")), Request());
        const HistoryEntry entry = ReadHistory(history_).first();
        {
            // first holds the entry until the end of this block.
            HistoryUndoLock first;
            QCOMPARE(first.Take(entry), QString());
            HistoryUndoLock second;
            // While first holds it, another lock on the same entry is refused with this message.
            QCOMPARE(second.Take(entry), QStringLiteral("This run is being undone by another "
                                                        "process; nothing was done."));
            // Marks the entry as undone by the run with sequence 7.
            QVERIFY(first.MarkUndone(7));
        }
        HistoryUndoLock later;
        // After first is gone the lock is free, but the entry now says it was undone, and a new
        // Take refuses for that reason.
        QCOMPARE(later.Take(ReadHistory(history_).first()),
                 QStringLiteral("This run was already undone by entry 7."));
        const HistoryEntry undone = ReadHistoryEntry(entry.path);
        QCOMPARE(undone.undoneBy, 7);
        // The mark is kept in the entry file, so a fresh read, the plan and the history line all
        // report it.
        QCOMPARE(PlanUndo(undone).error, QStringLiteral("This run was already undone by entry 7."));
        QVERIFY(HistoryLine(undone).endsWith(QLatin1String("  (undone by 7)")));
    }

    // The run that undoes an entry holds it for the whole undo and marks it undone.
    void anUndoRunHoldsItsEntry()
    {
        MakeFiles({"a"});
        Run({"a"}, FixedText(QStringLiteral("b")), Request());
        const HistoryEntry entry = ReadHistory(history_).first();
        const UndoPlan plan = PlanUndo(entry);
        RunChoices undo = Request();
        undo.names = plan.names;
        undo.givenNames = plan.givenNames;
        // undoesEntry names the entry this run undoes; undoesAll is set with it, as this test
        // requires.
        undo.undoesEntry = entry.path;
        undo.undoesAll = true;
        const std::atomic<bool> never{false};
        struct Quiet : RunObserver
        {
            void Progress(const RunProgress&) override {}
            void PreviewLine(const QString&) override {}
        } quiet;
        {
            // A second lock held on the entry stands for another undo already running.
            HistoryUndoLock other; // another undo of it, under way
            QCOMPARE(other.Take(entry), QString());
            RunController session;
            const RunResult refused = session.Run(undo, quiet, never);
            // The run refuses with JournalRefused, gives the lock's message and moves nothing.
            QCOMPARE(refused.outcome, RunOutcome::JournalRefused);
            QCOMPARE(refused.messages,
                     QStringList{"This run is being undone by another process; nothing was done."});
            QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"b"});
        }
        RunController session;
        // Once the lock is released the same undo completes and restores "a".
        const RunResult done = session.Run(undo, quiet, never);
        QCOMPARE(done.outcome, RunOutcome::Completed);
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"a"});
        // The undo's own entry gets sequence 2, after the original run's 1, and the original entry
        // is marked undone by that number.
        QCOMPARE(ReadHistoryEntry(entry.path).undoneBy, done.historySequence);
        QCOMPARE(done.historySequence, 2);
        // A second identical undo is refused with the already-undone message.
        QCOMPARE(session.Run(undo, quiet, never).messages,
                 QStringList{"This run was already undone by entry 2."});
    }

    // Entries are data: never a link, a FIFO or a device, whatever the folder holds.
    void onlyRegularFilesAreRead()
    {
        QVERIFY(::mkdir(NameToBytes(history_).constData(), 0700) == 0);
        // Both names look like entries; a link to /dev/zero would never end if read, and opening a
        // FIFO with no writer blocks.
        const QByteArray base = NameToBytes(history_) + "/20260101T000000.00000000";
        QVERIFY(::symlink("/dev/zero", QByteArray(base + "0-zero.run").constData()) == 0);
        QVERIFY(::mkfifo(QByteArray(base + "1-fifo.run").constData(), 0600) == 0);
        QElapsedTimer timer;
        timer.start();
        QString error;
        // Both the full and the headers-only read skip them, and the full read says why in its
        // error.
        QCOMPARE(ReadHistory(history_, &error).size(), 0);
        QCOMPARE(ReadHistory(history_, nullptr, true).size(), 0);
        QVERIFY(error.endsWith(QLatin1String("skipped: not a regular file")));
        // The time bound catches a reader that opened either of them.
        QVERIFY(timer.elapsed() < 5000);
    }

    // A renumbering whose first old name was taken again: each refusal blocks the next file,
    // found with one look-up, not a rescan of them all.
    void aBlockedChainIsPlannedInLinearTime()
    {
        // 20001 names, n000000..n020000, padded to six digits so byte order matches numeric order.
        const int n = 20000;
        HistoryEntry entry;
        entry.directory = dir_;
        entry.complete = true;
        QList<QByteArray> names;
        for (int i = 0; i <= n; ++i)
            names << "n" + QByteArray::number(i).rightJustified(6, '0');
        // Pairs run from n019999->n020000 down to n000000->n000001, so each file moved onto the
        // next name up.
        for (int i = n - 1; i >= 0; --i)
            entry.pairs.append({names.at(i), names.at(i + 1)});
        // Every name exists, n000000 included. Undoing the last pair, n000001->n000000, is
        // refused, n000001 stays, and it blocks the next pair, and so on for all 20000.
        QVERIFY(fixtures::MakeNamedFiles(dir_, names)); // n0 was made again since
        QElapsedTimer timer;
        timer.start();
        const UndoPlan plan = PlanUndo(entry);
        QVERIFY2(timer.elapsed() < 10000, QByteArray::number(timer.elapsed()).constData());
        QCOMPARE(plan.names.size(), 0);
        // Nothing is planned and every pair is refused, within the 10-second bound.
        QCOMPARE(plan.refused.size(), n);
    }

    // The undo of an older run, killed before or after each of its renames: no file is lost,
    // and the undo's own entry takes the folder back to where it was before the undo.
    void anUndoOfAnOlderRunKilledAtEveryStep()
    {
        const std::atomic<bool> never{false};
        struct Quiet : RunObserver
        {
            void Progress(const RunProgress&) override {}
            void PreviewLine(const QString&) override {}
        } quiet;
        // The undo of the 12-file run has 12 renames, so k 12 and 13 are never reached; in those
        // cases the child finishes the undo and exits normally.
        for (int k = 0; k < 14; ++k) {
            for (const bool before : {true, false}) {
                const QByteArray where = "killed " + QByteArray(before ? "before" : "after") +
                                         " rename " + QByteArray::number(k);
                // Each pass starts from an empty folder and an empty history.
                fixtures::RemoveTree(dir_);
                fixtures::RemoveTree(NameToBytes(history_));
                QVERIFY(::mkdir(dir_.constData(), 0755) == 0);
                QList<QByteArray> files;
                QStringList names;
                for (int i = 1; i <= 12; ++i) {
                    files << QByteArray::number(i);
                    names << QString::fromUtf8(files.last());
                }
                // "other" is renamed by a second, later run, so the undo is of an older run while
                // a newer entry exists.
                MakeFiles(files + QList<QByteArray>{"other"});
                RenameRules rules = FreeForm(QStringLiteral("<d>"));
                rules.nFormBegin = 2; // each onto the next one's name
                Run(names, rules, Request());
                Run({QStringLiteral("other")}, FixedText(QStringLiteral("OTHER")), Request());
                const fixtures::Files afterRuns = fixtures::SnapshotMap(dir_);
                // Newest first: index 0 is the "other" run, index 1 is the 12-file run being
                // undone.
                const HistoryEntry older = ReadHistory(history_).at(1);
                const UndoPlan plan = PlanUndo(older);
                QVERIFY2(plan.error.isEmpty() && plan.refused.isEmpty(), where.constData());

                const pid_t child = ::fork();
                QVERIFY(child >= 0);
                if (child == 0) {
                    KillingFileSystem fs;
                    fs.killAt = k;
                    fs.before = before;
                    ScopedFileSystem guard(&fs);
                    RunChoices undo = Request();
                    undo.names = plan.names;
                    undo.givenNames = plan.givenNames;
                    RunController session;
                    session.Run(undo, quiet, never);
                    ::_exit(0);
                }
                int status = 0;
                QCOMPARE(::waitpid(child, &status, 0), child);
                // A child that was not killed must have exited with 0.
                QVERIFY2(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0),
                         where.constData());

                // Compared as sorted contents, since each file holds its unique first name: no
                // file was lost or duplicated, whatever names they now have.
                QList<QByteArray> contents = fixtures::SnapshotMap(dir_).values();
                QList<QByteArray> expected = afterRuns.values();
                std::sort(contents.begin(), contents.end());
                std::sort(expected.begin(), expected.end());
                QVERIFY2(contents == expected, where.constData());
                // The undo's entry, newest, undoes what the killed undo moved.
                const QList<HistoryEntry> entries = ReadHistory(history_);
                // If the killed undo got as far as writing its own entry, that entry is undone in
                // turn. Without one, the folder must already be as it was after the runs.
                if (entries.size() == 3) {
                    const UndoPlan back = PlanUndo(entries.first());
                    QVERIFY2(back.error.isEmpty() && back.refused.isEmpty(), where.constData());
                    if (!back.names.isEmpty()) {
                        RunChoices redo = Request();
                        redo.names = back.names;
                        redo.givenNames = back.givenNames;
                        RunController session;
                        QVERIFY2(session.Run(redo, quiet, never).outcome == RunOutcome::Completed,
                                 where.constData());
                    }
                }
                // Names and contents must now match the state after the two runs exactly.
                QVERIFY2(fixtures::SnapshotMap(dir_) == afterRuns, where.constData());
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "TestHistory.moc"
