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
#include <QtTest>
#include <csignal>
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
    int killAt = -1;
    bool before = false;
    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        if (before && calls_++ == killAt)
            ::raise(SIGKILL);
        const int r = FileSystem::RenameNoReplace(from, to);
        if (!before && r == 0 && calls_++ == killAt)
            ::raise(SIGKILL);
        return r;
    }

private:
    int calls_ = 0;
};

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    QByteArray dir_;
    QString history_;

    void MakeFiles(const QList<QByteArray>& names)
    {
        for (const QByteArray& n : names)
            QVERIFY(fixtures::WriteFile(Join(dir_, n), n));
    }

    RunChoices Request(bool preview = false) const
    {
        RunChoices request;
        request.directory = dir_;
        request.preview = preview;
        request.settings.HistoryDirectory = history_;
        return request;
    }

    RunResult Run(const QStringList& names, const RenameRules& rules, RunChoices request)
    {
        RunDriver host;
        host.names = names;
        host.rules = rules;
        return host.Start(request);
    }

private slots:
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        UsePrivateHome(tmp_->path());
        dir_ = tmp_->realBytes() + "/w";
        QVERIFY(::mkdir(dir_.constData(), 0755) == 0);
        history_ = QString::fromUtf8(tmp_->bytes() + "/history");
    }

    void anEntryForARenameAndACopyRun_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<Pairs>("pairs");
        QTest::newRow("rename") << false << Pairs{{"a.txt", "A.txt"}, {"b.txt", "B.txt"}};
        // A copy is made of a file whose name stays too.
        QTest::newRow("copy") << true
                              << Pairs{{"a.txt", "A.txt"},
                                       {"b.txt", "B.txt"},
                                       {"C.txt", "C (2).txt"}};
    }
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
        QCOMPARE(e.summary, copy ? QStringLiteral("copy: Upper Case / Keep extension")
                                 : QStringLiteral("Upper Case / Keep extension"));
        QVERIFY(qAbs(e.time.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        QVERIFY(
            HistoryLine(e).endsWith(QStringLiteral("  %1 files  ").arg(pairs.size()) + e.summary));
    }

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
        QCOMPARE(ReadHistory(history_).size(), 0);
        QVERIFY(!fixtures::Exists(NameToBytes(history_)) ||
                fixtures::Names(NameToBytes(history_)).isEmpty());
    }

    // A history that cannot be written does not stop the run: it is said.
    void aHistoryThatCannotBeWrittenIsSaid()
    {
        MakeFiles({"a"});
        QVERIFY(fixtures::WriteFile(NameToBytes(history_), "a file, not a folder"));
        const RunResult result = Run({"a"}, Actions(PrefixUpper, ExtKeep), Request());
        QCOMPARE(result.outcome, RunOutcome::Completed);
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"A"});
        QCOMPARE(result.messages, QStringList{"This run has no entry in the history (\"" +
                                              history_ + "\"): the folder cannot be made"});
    }

    void aStoppedRunKeepsWhatItMoved()
    {
        QList<QByteArray> files;
        QStringList names;
        for (int i = 1; i <= 25; ++i) {
            files << "f" + QByteArray::number(i);
            names << QString::fromUtf8(files.last());
        }
        MakeFiles(files);
        RunDriver host;
        host.names = names;
        host.rules = Actions(PrefixUpper, ExtKeep);
        host.onYield = [](RunDriver& h) { h.stop = true; }; // at the tenth file
        QCOMPARE(host.Start(Request()).outcome, RunOutcome::Stopped);
        const QList<HistoryEntry> entries = ReadHistory(history_);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().pairs.size(), 10);
        QCOMPARE(entries.first().pairs.last(), (QPair<QByteArray, QByteArray>{"f10", "F10"}));
        QVERIFY(entries.first().complete);
    }

    // Killed after its k-th rename: the entry has every file moved, and its undo gives every
    // file its name back.
    void aKilledRunKeepsItsEntry_data()
    {
        QTest::addColumn<int>("killAt");
        QTest::addColumn<bool>("before");
        QTest::newRow("after the first rename") << 0 << false;
        QTest::newRow("after a rename in the middle") << 17 << false;
        QTest::newRow("after the last rename") << 39 << false;
        QTest::newRow("before the first rename") << 0 << true;
        QTest::newRow("before a rename in the middle") << 23 << true;
    }
    void aKilledRunKeepsItsEntry()
    {
        QFETCH(int, killAt);
        QFETCH(bool, before);
        QList<QByteArray> files;
        QStringList names;
        for (int i = 1; i <= 40; ++i) {
            files << QByteArray::number(i);
            names << QString::fromUtf8(files.last());
        }
        MakeFiles(files);
        RenameRules rules = FreeForm(QStringLiteral("<d>"));
        rules.nFormBegin = 2; // each onto the next one's name: chains and free names
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            KillingFileSystem fs;
            fs.killAt = killAt;
            fs.before = before;
            ScopedFileSystem guard(&fs);
            RunDriver host;
            host.names = names;
            host.rules = rules;
            host.Start(Request());
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const QList<HistoryEntry> entries = ReadHistory(history_);
        QCOMPARE(entries.size(), 1);
        const HistoryEntry& e = entries.first();
        QVERIFY(!e.complete);
        QVERIFY(HistoryLine(e).endsWith(QLatin1String("(interrupted)")));
        QCOMPARE(fixtures::Names(dir_).size(), 40);
        // Every file away from its name is in the entry (each file holds its first name).
        QSet<QPair<QByteArray, QByteArray>> moved;
        for (const QByteArray& name : fixtures::Names(dir_)) {
            const QByteArray first = fixtures::ReadFile(Join(dir_, name));
            if (first != name)
                moved.insert({name, first});
        }
        QVERIFY(!moved.isEmpty() || before);
        QSet<QPair<QByteArray, QByteArray>> undone;
        const UndoPlan check = PlanUndo(e);
        for (qsizetype i = 0; i < check.names.size(); ++i)
            undone.insert({check.names.at(i), NameToBytes(check.givenNames.at(i))});
        QCOMPARE(undone, moved);

        const UndoPlan plan = PlanUndo(e);
        QCOMPARE(plan.refused.size(), 0);
        if (plan.names.isEmpty())
            return; // nothing had moved
        RunChoices undo = Request();
        undo.names = plan.names;
        undo.givenNames = plan.givenNames;
        const std::atomic<bool> never{false};
        struct Quiet : RunObserver
        {
            void Progress(const RunProgress&) override {}
            void PreviewLine(const QString&) override {}
        } quiet;
        RunController session;
        QCOMPARE(session.Run(undo, quiet, never).outcome, RunOutcome::Completed);
        QList<QByteArray> sorted = files;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(fixtures::Names(dir_), sorted);
        for (const QByteArray& name : files)
            QCOMPARE(fixtures::ReadFile(Join(dir_, name)), name);
        // The undo is itself an entry, newest first.
        QCOMPARE(ReadHistory(history_).size(), 2);
    }

    void theOldestEntriesBeyondTheLimitGo()
    {
        MakeFiles({"v0"});
        RunChoices request = Request();
        request.settings.HistoryLimit = 3;
        for (int i = 1; i <= 5; ++i) {
            Run({QStringLiteral("v%1").arg(i - 1)}, FixedText(QStringLiteral("v%1").arg(i)),
                request);
        }
        const QList<HistoryEntry> entries = ReadHistory(history_);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0).pairs, (Pairs{{"v4", "v5"}}));
        QCOMPARE(entries.at(1).pairs, (Pairs{{"v3", "v4"}}));
        QCOMPARE(entries.at(2).pairs, (Pairs{{"v2", "v3"}}));
        QCOMPARE(fixtures::Names(NameToBytes(history_)).size(), 3);
    }

    void netMovesFollowChainsAndTemporaryNames_data()
    {
        QTest::addColumn<Pairs>("pairs");
        QTest::addColumn<Pairs>("net"); // (current, old)
        QTest::newRow("plain") << Pairs{{"a", "A"}, {"b", "B"}} << Pairs{{"A", "a"}, {"B", "b"}};
        QTest::newRow("a chain") << Pairs{{"b", "c"}, {"a", "b"}} << Pairs{{"c", "b"}, {"b", "a"}};
        QTest::newRow("a swap through a temporary name")
            << Pairs{{"a", ".tmp"}, {"b", "a"}, {".tmp", "b"}} << Pairs{{"b", "a"}, {"a", "b"}};
        QTest::newRow("moved twice") << Pairs{{"a", "b"}, {"b", "c"}} << Pairs{{"c", "a"}};
        QTest::newRow("back where it was") << Pairs{{"a", "b"}, {"b", "a"}} << Pairs{};
    }
    void netMovesFollowChainsAndTemporaryNames()
    {
        QFETCH(Pairs, pairs);
        QFETCH(Pairs, net);
        HistoryEntry entry;
        entry.pairs = pairs;
        QCOMPARE(NetMoves(entry), net);
    }

    // What is on disk when the undo is planned, and what it does about each file.
    void anUndoNamesWhatItCannotRestore()
    {
        // The run was: a->A, b->B, c->C, d->D, then y->z and x->y (a chain).
        MakeFiles({"B", "b", "C", "D", "z", "y", "x"}); // A is gone; b and x were made since
        HistoryEntry entry;
        entry.directory = dir_;
        entry.complete = true;
        entry.pairs = {{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"y", "z"}, {"x", "y"}};
        const UndoPlan plan = PlanUndo(entry);
        // Last moved, first undone.
        QCOMPARE(plan.names, (QList<QByteArray>{"D", "C"}));
        QCOMPARE(plan.givenNames, (QStringList{"d", "c"}));
        QStringList refused;
        for (const KeptName& k : plan.refused)
            refused << k.name + QStringLiteral(": ") + k.reason;
        QCOMPARE(refused, (QStringList{
                              "A: missing: it cannot get back its old name \"a\"",
                              "y: its old name \"x\" is taken",
                              "B: its old name \"b\" is taken",
                              // y stays, so z cannot have its name
                              "z: its old name \"y\" is taken",
                          }));
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "TestHistory.moc"
