// A run on its own thread: the window's event loop keeps turning while a hook program runs, a
// stop is taken at once and honoured before the next file, and two runs never share a seam.
#include "base/FileSystem.h"
#include "run/RunJob.h"
#include "support/Fixtures.h"
#include "support/RuleBuilders.h"
#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using fixtures::Join;

namespace {

// Records every path it renames, then renames for real.
class RecordingFileSystem : public FileSystem
{
public:
    // Appends both paths under the mutex, because the run calls this from its own thread; it then
    // does the real rename, so the directory on disk still changes.
    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        {
            QMutexLocker lock(&mutex);
            paths << from << to;
        }
        return FileSystem::RenameNoReplace(from, to);
    }
    QMutex mutex;
    QList<QByteArray> paths;
};

// Builds a request from the names and passes it through CheckRun; a refused request gives back an
// empty PreparedRun, so a refusal shows up only when the test later checks the directory.
PreparedRun Prepare(const QByteArray& dir, const QStringList& names, const RenameRules& rules,
                    const RunSettings& settings = {})
{
    RunRequest request;
    request.directory = dir;
    for (const QString& name : names)
        request.names << NameToBytes(name);
    request.rules = rules;
    request.settings = settings;
    RunResult refusal;
    const std::optional<PreparedRun> run = CheckRun(request, refusal);
    return run ? *run : PreparedRun{};
}

} // namespace

class TestRunJob : public QObject
{
    Q_OBJECT

private slots:
    // The first file's hook runs "sleep 3" for about three seconds; a stop asked for during that
    // wait must return at once, yet the run ends only after the program exits, with a.txt renamed
    // and b.txt and c.txt left alone.
    void stopDuringAHookIsTakenAtOnceAndHonouredBeforeTheNextFile()
    {
        fixtures::TempDir tmp;
        const QByteArray dir = tmp.bytes() + "/w";
        QVERIFY(::mkdir(dir.constData(), 0755) == 0);
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            QVERIFY(fixtures::WriteFile(Join(dir, name), name));
        RunSettings settings;
        settings.Prog1 = QStringLiteral("sleep 3");
        settings.UndoFile = QString::fromUtf8(tmp.bytes() + "/undo.sh");
        RunJob job(Prepare(
            dir, {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")},
            Actions(PrefixUpper, ExtKeep), settings));
        QSignalSpy hooks(&job, &RunJob::hookRunning);
        QSignalSpy finished(&job, &RunJob::finished);

        // The window's own timer goes on firing while the run waits for the program.
        int ticks = 0;
        QTimer timer;
        timer.setInterval(20);
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start();

        QElapsedTimer clock;
        clock.start();
        job.Start();
        QTRY_COMPARE(hooks.count(), 1);
        QCOMPARE(job.RunningHook(), QStringLiteral("sleep 3"));
        const int ticksAtStart = ticks;
        // At a 20 ms interval, ten more ticks means the event loop kept turning for about 200 ms
        // while the hook was running.
        QTRY_VERIFY(ticks >= ticksAtStart + 10);
        // RequestStop only sets the flag: the run is still going and still reports the same hook.
        job.RequestStop();
        QVERIFY(job.StopRequested());
        QVERIFY(job.IsRunning());
        QCOMPARE(job.RunningHook(), QStringLiteral("sleep 3")); // still waiting for it
        // Less than 2500 ms since Start shows the stop call did not wait for the three-second
        // program.
        QVERIFY(clock.elapsed() < 2500);

        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        // At least 2900 ms shows the run waited for the hook to exit before it finished; the small
        // margin under 3000 ms covers timer jitter.
        QVERIFY(clock.elapsed() >= 2900);
        QCOMPARE(job.Result().outcome, RunOutcome::Stopped);
        QCOMPARE(job.Result().undoOld, QStringList{QStringLiteral("a.txt")});
        QCOMPARE(fixtures::Names(dir),
                 (QList<QByteArray>{"A.txt", "b.txt", "c.txt"})); // the file under way finished
        QCOMPARE(fixtures::ReadFile(Join(dir, "A.txt")), QByteArray("a.txt"));
        const QByteArray undo = fixtures::ReadFile(tmp.bytes() + "/undo.sh");
        QVERIFY(undo.contains("mv -n -T -- 'A.txt' 'a.txt'"));
        // Exactly one mv line: only the file already under way reached the undo script.
        QCOMPARE(undo.count("mv -n"), 1);
    }

    // Three hundred files in preview mode; the batched lines and progress must reach the test's
    // thread, and the directory must not change.
    void progressAndPreviewLinesReachTheWindowsThread()
    {
        fixtures::TempDir tmp;
        QStringList names;
        for (int i = 0; i < 300; ++i) {
            const QByteArray name = "f" + QByteArray::number(i) + ".txt";
            QVERIFY(fixtures::WriteFile(Join(tmp.bytes(), name), "x"));
            names << QString::fromLatin1(name);
        }
        PreparedRun run = Prepare(tmp.bytes(), names, Actions(PrefixUpper, ExtUpper));
        run.request.bPreviewMode = true;
        RunJob job(run);
        QStringList lines;
        QString lastPanel;
        connect(&job, &RunJob::previewLines, this, [&](const QStringList& batch) {
            // The job emits from its own thread, so this check confirms that each batch is
            // delivered to the receiver's thread.
            QCOMPARE(QThread::currentThread(), thread());
            lines << batch;
        });
        // Only the latest progress is kept, so the final value shows that the last report covers
        // the last file.
        connect(&job, &RunJob::progress, this, [&](const RunProgress& p) {
            lastPanel =
                QStringLiteral("%1/%2 %3 to %4").arg(p.k).arg(p.n).arg(p.oldName, p.newName);
        });
        QSignalSpy finished(&job, &RunJob::finished);
        const auto before = fixtures::Snapshot(tmp.bytes());
        job.Start();
        QTRY_COMPARE(finished.count(), 1);
        // Taken together, the batches hold exactly one line per file, in order, from f0 to f299.
        QCOMPARE(lines.size(), 300);
        QCOMPARE(lines.first(), QStringLiteral("f0.txt  => F0.TXT"));
        QCOMPARE(lines.last(), QStringLiteral("f299.txt  => F299.TXT"));
        QCOMPARE(lastPanel, QStringLiteral("300/300 f299.txt to F299.TXT"));
        QVERIFY(job.Result().statistics.has_value());
        QCOMPARE(fixtures::Snapshot(tmp.bytes()), before);
    }

    // Two jobs run at the same time on separate directories, each through its own recording file
    // system; neither may touch the other's paths or numbering.
    void twoRunsNeverShareTheirFileSystems()
    {
        fixtures::TempDir tmp;
        const QByteArray one = tmp.bytes() + "/one";
        const QByteArray two = tmp.bytes() + "/two";
        QVERIFY(::mkdir(one.constData(), 0755) == 0);
        QVERIFY(::mkdir(two.constData(), 0755) == 0);
        QStringList names;
        for (int i = 0; i < 200; ++i) {
            const QByteArray name = "n" + QByteArray::number(i) + ".txt";
            QVERIFY(fixtures::WriteFile(Join(one, name), name));
            QVERIFY(fixtures::WriteFile(Join(two, name), name));
            names << QString::fromLatin1(name);
        }
        // Every file onto one name: each run numbers its own directory from 2.
        RenameRules same = Actions(PrefixModify, ExtKeep);
        same.Prefix.nTextMode = TextMode::TextReplace;
        same.Prefix.sFixedText = QStringLiteral("same");
        // Giving each job its own FileSystem lets every recorded path be traced back to the job
        // that made it.
        RecordingFileSystem fsOne, fsTwo;
        PreparedRun runOne = Prepare(one, names, same);
        PreparedRun runTwo = Prepare(two, names, same);
        runOne.request.fileSystem = &fsOne;
        runTwo.request.fileSystem = &fsTwo;
        RunJob jobOne(runOne), jobTwo(runTwo);
        QSignalSpy doneOne(&jobOne, &RunJob::finished), doneTwo(&jobTwo, &RunJob::finished);
        jobOne.Start();
        jobTwo.Start();
        QTRY_COMPARE(doneOne.count(), 1);
        QTRY_COMPARE(doneTwo.count(), 1);
        // Each run asked its own file system about every file (two calls a file at least).
        QVERIFY(fsOne.paths.size() >= 400);
        // Both directories hold the same names, so both runs should make the same number of calls.
        QCOMPARE(fsTwo.paths.size(), fsOne.paths.size());
        for (const QByteArray& p : fsOne.paths)
            QVERIFY2(p.startsWith(QByteArray(one + '/')), p.constData());
        for (const QByteArray& p : fsTwo.paths)
            QVERIFY2(p.startsWith(QByteArray(two + '/')), p.constData());
        for (const QByteArray& dir : {one, two}) {
            QVERIFY(fixtures::Exists(Join(dir, "same.txt")));
            // The first file keeps same.txt and the others are numbered from 2, so the 200th is
            // "same (200)"; a count of 200 names means no file was lost.
            QVERIFY(fixtures::Exists(Join(dir, "same (200).txt")));
            QCOMPARE(fixtures::Names(dir).size(), 200);
        }
    }
};

// No widgets are needed; the QTRY macros turn the core event loop while they wait, which is what
// delivers the queued signals.
QTEST_GUILESS_MAIN(TestRunJob)
#include "TestRunJob.moc"
