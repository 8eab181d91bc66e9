/*
 * Runs whole rename batches against a temporary directory and checks the plan. Swaps, cycles and
 * chains land on the names asked for, clashes get a " (2)" suffix, the preview reports exactly
 * what the real run does, and the undo script restores the starting state. Each test function gets
 * a fresh directory from init. Run drives CheckRun and then ExecuteRun, with a Recorder collecting
 * each file's outcome, and UndoRestores runs the undo script under sh and compares the directory
 * with a snapshot. killAtEveryStep forks a child whose KillingFs ends the process at each rename
 * in turn, then checks that no contents were lost.
 */
#include "base/FileSystem.h"
#include "base/RawName.h"
#include "run/RunEngine.h"
#include "support/CaseInsensitiveFs.h"
#include "support/Fixtures.h"
#include "support/RuleBuilders.h"
#include "support/UndoScript.h"

#include <QTest>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using fixtures::Join;
using Names = QList<QByteArray>;

namespace {

// Keeps preview lines and per-file outcomes; progress reports are dropped.
class Recorder : public RunObserver
{
public:
    void Progress(const RunProgress&) override {}
    void PreviewLine(const QString& line) override { lines << line; }
    void FileDone(const FileOutcome& outcome) override { outcomes << outcome; }

    QStringList lines;
    QList<FileOutcome> outcomes;
};

// Rules whose new name, as the 1,000-file row shows, is a counter starting at begin and
// zero-padded to digits, with the extension kept: Counter(2, 4) turns 0001 into 0002.
RenameRules Counter(int begin, int digits)
{
    RenameRules r = Actions(PrefixModify, ExtKeep);
    r.Prefix.bCounter = true;
    r.Prefix.nCounterBegin = qint16(begin);
    r.Prefix.nCounterDigits = qint16(digits);
    return r;
}

// Each old name with the name the file ends with, in list order.
QStringList Pairs(const QList<FileOutcome>& outcomes)
{
    QStringList pairs;
    for (const FileOutcome& o : outcomes)
        pairs << o.oldName + QStringLiteral(" -> ") + o.newName;
    return pairs;
}

// A file system that ends the process at its n-th rename, before or after making it.
class KillingFs : public FileSystem
{
public:
    KillingFs(int at, bool after) : at_(at), after_(after) {}
    // Counts every rename. When the count reaches at_, the process ends with status 9: before the
    // real rename if after_ is false, after it otherwise. _exit runs no destructors or exit
    // handlers, so nothing tidies up, as with a real kill.
    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        if (++renames_ == at_ && !after_)
            ::_exit(9);
        const int error = FileSystem::RenameNoReplace(from, to);
        if (renames_ == at_)
            ::_exit(9);
        return error;
    }

private:
    int renames_ = 0;
    int at_;
    bool after_;
};

} // namespace

class TestBatchPlan : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // Holds only the batch's files; the undo script and sh's error output sit beside it in tmp_,
    // so snapshots of dir_ never see them.
    QByteArray dir_;
    QByteArray undo_;

    void MakeFiles(const Names& names) { QVERIFY(fixtures::MakeNamedFiles(dir_, names)); }

    // Preview and real runs share this path. When CheckRun refuses the request, its filled-in
    // result comes back without executing; the stop flag is never set, so no run is cancelled.
    RunResult Run(const Names& selected, const QStringList& given, const RenameRules& rules,
                  bool preview, Recorder& recorder, FileSystem* fs = nullptr) const
    {
        RunRequest request;
        request.directory = dir_;
        request.bPreviewMode = preview;
        request.fileSystem = fs;
        request.settings.UndoFile = NameFromBytes(undo_);
        request.names = selected;
        request.givenNames = given;
        request.rules = rules;
        RunResult result;
        const std::optional<PreparedRun> prepared = CheckRun(request, result);
        if (!prepared)
            return result;
        const std::atomic<bool> stop{false};
        return ExecuteRun(*prepared, recorder, stop);
    }

    // The undo script, run by sh, gives every file its name back.
    QByteArray UndoRestores(const fixtures::Files& before) const
    {
        // Returns an empty array on success, otherwise sh's exit status or the names left in the
        // directory. The comparison covers names and contents, so a file under another file's name
        // counts as a failure.
        const int status =
            undoscript::RunShell(undo_, dir_, QByteArray(tmp_->path().toUtf8() + "/sh.err"));
        if (status != 0)
            return "sh ended with " + QByteArray::number(status);
        const fixtures::Files now = fixtures::SnapshotMap(dir_);
        return now == before ? QByteArray() : "after the undo: " + fixtures::Names(dir_).join(' ');
    }

private slots:
    // Fixes the default locale for every test in this class.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    // Runs before every test function and every data row, so each starts with an empty files
    // directory and no undo script.
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->path().toUtf8() + "/files";
        undo_ = tmp_->path().toUtf8() + "/undo.sh";
        QVERIFY(::mkdir(dir_.constData(), 0755) == 0);
    }
    void cleanup() { tmp_.reset(); }

    // Names taken within the batch are given once their files have moved away: no "(2)"
    // where the batch as a whole asks for free names. The preview is the run's outcome.
    void batchResolvesAsAWhole_data()
    {
        QTest::addColumn<Names>("others"); // files on disk outside the batch
        QTest::addColumn<Names>("selected");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<RenameRules>("rules");
        QTest::addColumn<QStringList>("outcome"); // old -> new, in list order

        // Each name is held by the other file of the batch, which moves away, so neither gets a
        // suffix.
        QTest::newRow("swap") << Names{} << Names{"a", "b"} << QStringList{"b", "a"}
                              << RenameRules() << QStringList{"a -> b", "b -> a"};
        QTest::newRow("cycle of 3")
            << Names{} << Names{"a.jpg", "b.jpg", "c.jpg"} << QStringList{"b.jpg", "c.jpg", "a.jpg"}
            << RenameRules() << QStringList{"a.jpg -> b.jpg", "b.jpg -> c.jpg", "c.jpg -> a.jpg"};
        Names fifty;
        QStringList next;
        QStringList fiftyOutcome;
        for (int i = 0; i < 50; ++i) {
            fifty << "f" + QByteArray::number(i);
            next << QStringLiteral("f%1").arg((i + 1) % 50);
            fiftyOutcome << QStringLiteral("f%1 -> f%2").arg(i).arg((i + 1) % 50);
        }
        QTest::newRow("cycle of 50") << Names{} << fifty << next << RenameRules() << fiftyOutcome;
        // b is free once a has moved, but x belongs to a file outside the batch, so b gets "x
        // (2)".
        QTest::newRow("chain onto a name held outside the batch")
            << Names{"x"} << Names{"a", "b"} << QStringList{"b", "x"} << RenameRules()
            << QStringList{"a -> b", "b -> x (2)"};
        QTest::newRow("cycle beside a name held outside the batch")
            << Names{"c"} << Names{"a", "b", "d"} << QStringList{"b", "a", "c"} << RenameRules()
            << QStringList{"a -> b", "b -> a", "d -> c (2)"};
        // The first file in list order gets the name and the second gets the suffix.
        QTest::newRow("two files asking for one name")
            << Names{} << Names{"a", "b"} << QStringList{"n", "n"} << RenameRules()
            << QStringList{"a -> n", "b -> n (2)"};
        // b takes "c (2)", and c can still take b because b moves away.
        QTest::newRow("the second asker's name is asked for")
            << Names{} << Names{"a", "b", "c"} << QStringList{"c", "c", "b"} << RenameRules()
            << QStringList{"a -> c", "b -> c (2)", "c -> b"};
        // The file already called b keeps its name, so a, though first in the list, takes "b (2)".
        QTest::newRow("a file keeps its name in a chain")
            << Names{} << Names{"a", "b"} << QStringList{"b", "b"} << RenameRules()
            << QStringList{"a -> b (2)", "b -> b"};
        // The first files go as their names come; the plan takes over where a name is held or
        // asked for again.
        QTest::newRow("free names first, then a swap")
            << Names{} << Names{"m", "a", "b"} << QStringList{"M", "b", "a"} << RenameRules()
            << QStringList{"m -> M", "a -> b", "b -> a"};
        QTest::newRow("free names first, then a name held by a later file")
            << Names{} << Names{"a", "b", "c"} << QStringList{"x", "c", "d"} << RenameRules()
            << QStringList{"a -> x", "b -> c", "c -> d"};
        QTest::newRow("free names first, then a name asked for again")
            << Names{} << Names{"p", "q", "r", "s"} << QStringList{"n", "t", "n", "u"}
            << RenameRules() << QStringList{"p -> n", "q -> t", "r -> n (2)", "s -> u"};
        // "n (2)" is held by a batch file that moves to v, so q can take it.
        QTest::newRow("asked for again after a later file took the free name")
            << Names{} << Names{"p", "q", "n (2)"} << QStringList{"n", "n", "v"} << RenameRules()
            << QStringList{"p -> n", "q -> n (2)", "n (2) -> v"};
        Names thousand;
        QStringList shifted;
        for (int i = 1; i <= 1000; ++i) {
            thousand << QByteArray::number(i).rightJustified(4, '0');
            shifted << QStringLiteral("%1 -> %2")
                           .arg(i, 4, 10, QLatin1Char('0'))
                           .arg(i + 1, 4, 10, QLatin1Char('0'));
        }
        // A chain of 1,000 in which every target is held by the next file; all must finish without
        // suffixes.
        QTest::newRow("1,000 numbered files shifted by one")
            << Names{} << thousand << QStringList{} << Counter(2, 4) << shifted;
    }

    void batchResolvesAsAWhole()
    {
        QFETCH(Names, others);
        QFETCH(Names, selected);
        QFETCH(QStringList, given);
        QFETCH(RenameRules, rules);
        QFETCH(QStringList, outcome);
        MakeFiles(others);
        MakeFiles(selected);
        const fixtures::Files before = fixtures::SnapshotMap(dir_);

        Recorder preview;
        // The preview must complete, report outcomes in list order and leave the directory
        // untouched.
        QCOMPARE(Run(selected, given, rules, true, preview).outcome, RunOutcome::Completed);
        QCOMPARE(Pairs(preview.outcomes), outcome);
        QCOMPARE(fixtures::SnapshotMap(dir_), before);

        Recorder run;
        const RunResult result = Run(selected, given, rules, false, run);
        QCOMPARE(result.outcome, RunOutcome::Completed);
        // The real run may report files in another order, so only the sorted pairs are compared.
        QStringList sorted = Pairs(run.outcomes);
        sorted.sort();
        QStringList expected = outcome;
        expected.sort();
        QCOMPARE(sorted, expected);
        // Every file lies under its new name with its own contents, nothing else moved.
        fixtures::Files after;
        // MakeFiles gives each file the contents "contents of" plus its name, so each file's
        // contents must follow it to its new name.
        for (const QByteArray& n : others)
            after.insert(n, "contents of " + n);
        for (const FileOutcome& o : run.outcomes)
            after.insert(NameToBytes(o.newName), "contents of " + NameToBytes(o.oldName));
        QCOMPARE(fixtures::SnapshotMap(dir_), after);
        // Each selected file either yields one undo pair or is counted as unchanged, like b in "b
        // -> b".
        QVERIFY2(result.undoNew.size() + result.unchanged == selected.size(),
                 "one undo pair a renamed file");

        const QByteArray undone = UndoRestores(before);
        QVERIFY2(undone.isEmpty(), undone.constData());
    }

    // Where letter case is ignored, names of a cycle that only change case are told apart
    // from the names they hold.
    void caseOnlyNamesInACycleWhereCaseIsIgnored()
    {
        MakeFiles({"a", "b", "c"});
        // Under CaseInsensitiveFs, A and a count as the same name, so each target is held by
        // another file of the cycle; all must still be renamed and none kept.
        CaseInsensitiveFs fs;
        Recorder run;
        const RunResult result =
            Run({"a", "b", "c"}, {"B", "C", "A"}, RenameRules(), false, run, &fs);
        QCOMPARE(result.outcome, RunOutcome::Completed);
        QVERIFY(result.kept.isEmpty());
        QCOMPARE(fixtures::SnapshotMap(dir_),
                 (fixtures::Files{
                     {"A", "contents of c"}, {"B", "contents of a"}, {"C", "contents of b"}}));
    }

    // A run killed before or after any rename of a swap or a cycle loses no file, and its
    // undo script gives every name back.
    void killAtEveryStep_data()
    {
        QTest::addColumn<Names>("files");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<int>("renames");
        // renames is how many kill points are tried. The child must reach each one, since a run
        // that ends before the count exits with 0 and fails the status check.
        QTest::newRow("swap") << Names{"a", "b"} << QStringList{"b", "a"} << 3;
        QTest::newRow("cycle of 3") << Names{"a", "b", "c"} << QStringList{"b", "c", "a"} << 4;
        QTest::newRow("chain into a swap")
            << Names{"a", "b", "c"} << QStringList{"b", "c", "b2"} << 3;
    }

    void killAtEveryStep()
    {
        QFETCH(Names, files);
        QFETCH(QStringList, given);
        QFETCH(int, renames);
        MakeFiles(files);
        const fixtures::Files before = fixtures::SnapshotMap(dir_);
        for (int at = 1; at <= renames; ++at) {
            for (const bool after : {false, true}) {
                // Each kill runs in a forked child so that _exit ends only the child; the parent
                // then inspects the directory it left.
                const pid_t child = ::fork();
                QVERIFY(child >= 0);
                if (child == 0) {
                    KillingFs fs(at, after);
                    Recorder recorder;
                    Run(files, given, RenameRules(), false, recorder, &fs);
                    ::_exit(0);
                }
                int status = 0;
                QCOMPARE(::waitpid(child, &status, 0), child);
                const QByteArray where = "killed " + QByteArray(after ? "after" : "before") +
                                         " rename " + QByteArray::number(at);
                QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 9, where.constData());
                // No contents lost...
                QList<QByteArray> contents = fixtures::SnapshotMap(dir_).values();
                QList<QByteArray> expected = before.values();
                std::sort(contents.begin(), contents.end());
                std::sort(expected.begin(), expected.end());
                QVERIFY2(contents == expected, where.constData());
                // ...and the script of the run under way restores every name.
                const QByteArray undone = UndoRestores(before);
                QVERIFY2(undone.isEmpty(), QByteArray(where + ": " + undone).constData());
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestBatchPlan)
#include "TestBatchPlan.moc"
