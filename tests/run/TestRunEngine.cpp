/*
 * Drives RunEngine through a RunDriver host over real files in a temporary directory, and checks
 * what each run leaves behind: the names on disk, the undo record the host holds, the undo, batch
 * and log files, the hook calls and the messages. Each test builds a RunChoices with Request,
 * which fixes the clock at kNow, picks files by name with Select, sets rules on the host and calls
 * Start; the result and the host's fields are then compared. Hooks run ArgDump, whose argument
 * lists are read back with ReadArgDump from the path put in ARGDUMP_OUT. init makes a fresh
 * temporary directory with a files subdirectory and cleanup deletes it, so files written beside
 * that subdirectory never show in its snapshots.
 */
#include "base/RawName.h"
#include "run/RunEngine.h"
#include "support/ArgDump.h"
#include "support/Fixtures.h"
#include "support/RuleBuilders.h"
#include "support/RunDriver.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

using fixtures::Join;

namespace {

// The fixed clock for every run; with the UK locale set in initTestCase it becomes the
// "09/03/2024" LastUseDate checked in previewTouchesNothing.
const QDateTime kNow(QDate(2024, 3, 9), QTime(14, 5, 7));

} // namespace

class TestRunEngine : public QObject
{
    Q_OBJECT

    fixtures::TempDir* tmp_ = nullptr;
    // The renamed files live in a files subdirectory, while undo, batch and log files go in the
    // directory above, so Snapshot and Names of dir_ see only the renamed files.
    QByteArray dir_;

    // Files with the given names, each holding its own name as contents.
    void MakeFiles(const QList<QByteArray>& names)
    {
        // The contents are "contents of " followed by the name, so after a run a test can tell
        // which file now carries which name.
        for (const QByteArray& n : names)
            QVERIFY(fixtures::WriteFile(Join(dir_, n), "contents of " + n));
    }

    // Every run takes kNow as its time, so any date it records does not depend on the machine's
    // clock.
    RunChoices Request(bool preview = false) const
    {
        RunChoices request;
        request.directory = dir_;
        request.preview = preview;
        request.now = [] { return kNow; };
        return request;
    }

    // Only fills host.names; tests that need a partial selection set host.selected themselves.
    static void Select(RunDriver& host, const QList<QByteArray>& names)
    {
        for (const QByteArray& n : names)
            host.names << NameFromBytes(n);
    }

private slots:
    // Dates are formatted in the UK order, day/month/year, which the expected date strings assume.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void init()
    {
        // A new directory for each test function and data row; cleanup deletes it.
        tmp_ = new fixtures::TempDir;
        dir_ = tmp_->path().toUtf8() + "/files";
        // The files subdirectory must be created here, as TempDir does not provide it.
        QVERIFY(::mkdir(dir_.constData(), 0755) == 0);
    }
    void cleanup()
    {
        delete tmp_;
        tmp_ = nullptr;
    }

    // A Start that ends before its first file, and every Preview, leave the journals of the
    // last run and its undo record as they were.
    void startWithoutATouchedFileKeepsJournalsAndUndo_data()
    {
        // kind picks how the run is made to stop early. message, when given, is the single prompt
        // expected, and for the refused row it is also the text the host's refusal carries.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing selected")
            << QStringLiteral("none") << int(RunOutcome::NoSelection)
            << QStringLiteral("You must select files before renaming them !");
        QTest::newRow("numeric box refused")
            << QStringLiteral("refused") << int(RunOutcome::RulesRefused)
            << QStringLiteral(
                   "The number in \"Step\" must lie between -32768 and 32767, change it.");
        QTest::newRow("rules refused")
            << QStringLiteral("invalid") << int(RunOutcome::RulesRefused) << QString();
        QTest::newRow("broken expression")
            << QStringLiteral("expression") << int(RunOutcome::ExpressionRefused) << QString();
        QTest::newRow("preview") << QStringLiteral("preview") << int(RunOutcome::Completed)
                                 << QString();
    }
    void startWithoutATouchedFileKeepsJournalsAndUndo()
    {
        QFETCH(QString, kind);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        MakeFiles({"a.txt", "b.txt"});
        // The three journals hold text from an earlier run; the test shows that Start neither
        // truncated nor rewrote any of them.
        const QByteArray base = tmp_->path().toUtf8();
        const QByteArray undo = base + "/undo.sh", batch = base + "/batch.sh",
                         log = base + "/log.txt";
        QVERIFY(fixtures::WriteFile(undo, "undo of the last run\n"));
        QVERIFY(fixtures::WriteFile(batch, "batch of the last run\n"));
        QVERIFY(fixtures::WriteFile(log, "log of the last run\n"));
        RunDriver host;
        Select(host, {"a.txt", "b.txt"});
        // An enabled undo record from before, which a run that touches no file must leave as it
        // was.
        host.undoOld << QStringLiteral("x");
        host.undoNew << QStringLiteral("X");
        host.undoEnabled = true;
        host.rules = Actions(PrefixUpper, ExtKeep);
        // none selects nothing; refused has the host decline to capture the rules and point at
        // Text4; invalid sets prefix action 0; expression uses a free-form text with an unclosed
        // command.
        if (kind == QLatin1String("none"))
            host.selected = {false, false};
        else if (kind == QLatin1String("refused"))
            host.refusal = CapturedRules{false, {}, message, QStringLiteral("Text4")};
        else if (kind == QLatin1String("invalid"))
            host.rules.Prefix.nAction = 0;
        else if (kind == QLatin1String("expression"))
            host.rules = FreeForm(QStringLiteral("<curprefix"));
        RunChoices request = Request(kind == QLatin1String("preview"));
        request.settings.UndoFile = QString::fromUtf8(undo);
        request.settings.batch = QString::fromUtf8(batch);
        request.settings.LogFile = QString::fromUtf8(log);
        // Taken after the files exist and before Start, so even the completed preview row must
        // leave every file as it was.
        const auto before = fixtures::Snapshot(dir_);
        const RunResult r = host.Start(request);
        QCOMPARE(int(r.outcome), outcome);
        // touched stays false for each kind, including the preview, which completes.
        QVERIFY(!r.touched);
        if (!message.isEmpty())
            QCOMPARE(host.prompt.messages, QStringList{message});
        QCOMPARE(fixtures::Snapshot(dir_), before);
        QCOMPARE(fixtures::ReadFile(undo), QByteArray("undo of the last run\n"));
        QCOMPARE(fixtures::ReadFile(batch), QByteArray("batch of the last run\n"));
        QCOMPARE(fixtures::ReadFile(log), QByteArray("log of the last run\n"));
        QCOMPARE(host.undoOld, QStringList{QStringLiteral("x")});
        QCOMPARE(host.undoNew, QStringList{QStringLiteral("X")});
        QVERIFY(host.undoEnabled);
    }

    // Of 30 entries, those with i % 6 == 5 (5, 11, 17, 23, 29) are left out, leaving 25. A yield
    // at each tenth selected entry comes after entries 10 and 20, so there are 2, and the counter
    // ends at "25/25". It is a preview, so no files are needed on disk.
    void yieldsAtEveryTenthSelectedEntry()
    {
        RunDriver host;
        for (int i = 0; i < 30; ++i) {
            host.names << QStringLiteral("f%1.txt").arg(i);
            host.selected << (i % 6 != 5); // 25 of 30 selected
        }
        host.rules = Actions(PrefixUpper, ExtKeep);
        const RunResult r = host.Start(Request(true));
        QCOMPARE(r.outcome, RunOutcome::Completed);
        QCOMPARE(host.yields, 2);
        QCOMPARE(host.previewLines.size(), 25);
        QCOMPARE(host.panel2.last(), QStringLiteral("25/25"));
    }

    // The first yield, after the tenth entry (f9.txt), asks to stop. That entry is finished, so f0
    // to f9 become F0 to F9 and f10 onwards keep their names; host.stop is false again after
    // Start, and the undo file has one mv line per renamed file.
    void escapeStopsBeforeTheNextEntry()
    {
        QList<QByteArray> names;
        for (int i = 0; i < 15; ++i)
            names << "f" + QByteArray::number(i) + ".txt";
        MakeFiles(names);
        RunDriver host;
        Select(host, names);
        host.rules = Actions(PrefixUpper, ExtKeep);
        host.onYield = [](RunDriver& h) { h.stop = true; };
        RunChoices request = Request();
        request.settings.UndoFile = QString::fromUtf8(tmp_->path().toUtf8() + "/undo.sh");
        const RunResult r = host.Start(request);
        QCOMPARE(r.outcome, RunOutcome::Stopped);
        QCOMPARE(r.renamed, 10); // the tenth entry, during whose yield Escape came, is finished
        QVERIFY(!host.panel1.contains(QStringLiteral("Ok")));
        QVERIFY(!host.stop);
        QCOMPARE(host.undoOld.size(), 10);
        QVERIFY(fixtures::Exists(Join(dir_, "F9.txt")));
        QVERIFY(fixtures::Exists(Join(dir_, "f10.txt")));
        // The journal is closed and complete: it holds one line a renamed file.
        const QByteArray script = fixtures::ReadFile(tmp_->path().toUtf8() + "/undo.sh");
        QCOMPARE(script.count("mv -n -T -- "), 10);
    }

    // ExtDelete leaves "File1.", which is renamed on disk as "File1"; the panel, the directory,
    // the undo record, the log and the undo script all use "File1".
    void finalDotIsDroppedOnDiskOnly()
    {
        MakeFiles({"File1.exe"});
        RunDriver host;
        Select(host, {"File1.exe"});
        host.rules = Actions(PrefixKeep, ExtDelete);
        RunChoices request = Request();
        request.settings.LogFile = QString::fromUtf8(tmp_->path().toUtf8() + "/log.txt");
        request.settings.UndoFile = QString::fromUtf8(tmp_->path().toUtf8() + "/undo.sh");
        host.Start(request);
        // Every display names the file as it is on disk.
        QVERIFY(host.panel1.contains(QStringLiteral("Rename File1.exe to File1")));
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"File1"});
        QCOMPARE(host.undoNew, QStringList{QStringLiteral("File1")});
        const QByteArray log = fixtures::ReadFile(tmp_->path().toUtf8() + "/log.txt");
        QVERIFY2(log.endsWith(QByteArray("/files/File1.exe is rename to " + dir_ + "/File1\n")),
                 log.constData());
        QVERIFY(fixtures::ReadFile(tmp_->path().toUtf8() + "/undo.sh")
                    .contains("mv -n -T -- 'File1' 'File1.exe'\n"));

        // A preview of the renamed file shows File1 on both sides; the two spaces before "=>"
        // belong to the preview line's format.
        RunDriver previewHost;
        Select(previewHost, {"File1"});
        previewHost.rules = Actions(PrefixKeep, ExtDelete);
        previewHost.Start(Request(true));
        QCOMPARE(previewHost.previewLines, QStringList{QStringLiteral("File1  => File1")});
    }

    // b.txt is left unselected, so only a.txt and c.txt are previewed, both in upper case. The
    // preview counts toward the statistics and the settings' NumberOFiles and stamps LastUseDate
    // from kNow, but the disk, the stale undo file and the host's undo record stay as they were,
    // and no refresh event is sent.
    void previewTouchesNothing()
    {
        MakeFiles({"a.txt", "b.txt", "c.txt"});
        const QByteArray undo = tmp_->path().toUtf8() + "/undo.sh";
        QVERIFY(fixtures::WriteFile(undo, "stale"));
        RunDriver host;
        Select(host, {"a.txt", "b.txt", "c.txt"});
        host.selected = {true, false, true};
        host.undoOld << QStringLiteral("x");
        host.undoNew << QStringLiteral("y");
        host.rules = Actions(PrefixUpper, ExtUpper);
        RunChoices request = Request(true);
        request.settings.UndoFile = QString::fromUtf8(undo);
        request.settings.Prog1 = ArgDumpPath();
        const auto before = fixtures::Snapshot(dir_);
        const RunResult r = host.Start(request);
        QCOMPARE(r.outcome, RunOutcome::Completed);
        QCOMPARE(host.previewLines, (QStringList{QStringLiteral("a.txt  => A.TXT"),
                                                 QStringLiteral("c.txt  => C.TXT")}));
        QCOMPARE(fixtures::Snapshot(dir_), before);
        QCOMPARE(fixtures::ReadFile(undo), QByteArray("stale"));
        QCOMPARE(host.undoOld, QStringList{QStringLiteral("x")});
        QVERIFY(!host.undoEnabled);
        QCOMPARE(host.statistics.size(), 1);
        QCOMPARE(host.statistics.first().NumberOFiles, 2);
        QCOMPARE(host.settings.LastUseDate, QStringLiteral("09/03/2024"));
        QCOMPARE(host.settings.NumberOFiles, 2);
        QVERIFY(host.events.contains(QStringLiteral("preview-done")));
        QVERIFY(!host.events.contains(QStringLiteral("refresh")));
    }

    // With a batch file named, the renames are written into it instead of done: the names on disk
    // stay, and the host's undo record stays empty and disabled. Only the after-hook was recorded,
    // once per file with its new name and with dir_ as its working directory; the before-hook left
    // no record.
    void batchModeWritesTheScriptInstead()
    {
        MakeFiles({"a.txt", "b c.txt"});
        const QByteArray batch = tmp_->path().toUtf8() + "/batch.sh";
        const QByteArray undo = tmp_->path().toUtf8() + "/undo.sh";
        const QByteArray dump = tmp_->path().toUtf8() + "/args";
        qputenv("ARGDUMP_OUT", dump);
        RunDriver host;
        Select(host, {"a.txt", "b c.txt"});
        host.rules = Actions(PrefixUpper, ExtKeep);
        RunChoices request = Request();
        request.settings.batch = QString::fromUtf8(batch);
        request.settings.UndoFile = QString::fromUtf8(undo);
        request.settings.Prog1 = ArgDumpPath() + QStringLiteral(" before %1");
        request.settings.Prog2 = ArgDumpPath() + QStringLiteral(" after %1");
        host.Start(request);
        qunsetenv("ARGDUMP_OUT");

        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"a.txt", "b c.txt"}));
        QVERIFY(host.undoOld.isEmpty());
        QVERIFY(!host.undoEnabled);
        const QList<ArgRecord> calls = ReadArgDump(dump);
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.at(0).argv.mid(1), (QList<QByteArray>{"after", "A.txt"}));
        QCOMPARE(calls.at(1).argv.mid(1), (QList<QByteArray>{"after", "B C.txt"}));
        QCOMPARE(calls.at(0).cwd, dir_);

        // The batch script does the renaming; the undo script takes it back.
        QProcess sh;
        sh.setWorkingDirectory(QString::fromUtf8(dir_));
        sh.start(QStringLiteral("/bin/sh"), {QString::fromUtf8(batch)});
        QVERIFY(sh.waitForFinished());
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"A.txt", "B C.txt"}));
        sh.start(QStringLiteral("/bin/sh"), {QString::fromUtf8(undo)});
        QVERIFY(sh.waitForFinished());
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"a.txt", "b c.txt"}));
    }

    // A file that an after-hook took away cannot get its new times or attributes: the user
    // learns which, once, at the end; a blank journal path writes no journal.
    void choicesThatCannotBeAppliedAreReported()
    {
        MakeFiles({"a.txt", "b.txt"});
        RunDriver host;
        Select(host, {"a.txt", "b.txt"});
        host.rules = Actions(PrefixUpper, ExtKeep);
        RunChoices request = Request();
        request.settings.Prog2 = QStringLiteral("rm -- %1");
        request.settings.batch = QStringLiteral("   ");
        request.times.bChangeTimes = true;
        request.times.bSetWritten = true;
        request.times.dtWritten = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
        request.attributes.bChangeAttributes = true;
        request.attributes.nAttributes = AttrReadOnly;
        const RunResult r = host.Start(request);
        QCOMPARE(r.outcome, RunOutcome::Completed);
        QCOMPARE(r.choicesNotApplied,
                 (QStringList{"A.txt: times: No such file or directory",
                              "A.txt: attributes: No such file or directory",
                              "B.txt: times: No such file or directory",
                              "B.txt: attributes: No such file or directory"}));
        QCOMPARE(host.prompt.messages.size(), 1);
        QVERIFY(host.prompt.messages.first().startsWith(
            "These files did not get their new times or attributes:\nA.txt: times: "));
        QVERIFY(!fixtures::Exists(Join(dir_, "   ")));
        QVERIFY(fixtures::Names(dir_).isEmpty());
    }

    // With CopyRename false a copy is made: a.txt stays, A.txt gets the same contents, and the
    // undo record still lists the pair.
    void copyModeKeepsTheSource()
    {
        MakeFiles({"a.txt"});
        RunDriver host;
        Select(host, {"a.txt"});
        host.rules = Actions(PrefixUpper, ExtKeep);
        RunChoices request = Request();
        request.settings.CopyRename = false;
        host.Start(request);
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"A.txt", "a.txt"}));
        QCOMPARE(fixtures::ReadFile(Join(dir_, "A.txt")), QByteArray("contents of a.txt"));
        QCOMPARE(host.undoOld, QStringList{QStringLiteral("a.txt")});
        QCOMPARE(host.undoNew, QStringList{QStringLiteral("A.txt")});
        QVERIFY(host.undoEnabled);
    }

    // A taken name is never replaced; the file gets a free name, and the record says which.
    void collisionsGetFreeNames_data()
    {
        // files are created on disk, selected are passed to the run, after is the directory
        // listing expected, and recorded is the host's undoNew.
        QTest::addColumn<QList<QByteArray>>("files");
        QTest::addColumn<QList<QByteArray>>("selected");
        QTest::addColumn<RenameRules>("rules");
        QTest::addColumn<QList<QByteArray>>("after");
        QTest::addColumn<QStringList>("recorded");

        // same.txt belongs to an unselected file, so a.txt becomes "same (2).txt" and same.txt
        // keeps its contents.
        QTest::newRow("onto an existing file")
            << QList<QByteArray>{"a.txt", "same.txt"} << QList<QByteArray>{"a.txt"}
            << FreeForm(QStringLiteral("same.txt")) << QList<QByteArray>{"same (2).txt", "same.txt"}
            << QStringList{"same (2).txt"};
        // All three map to one.txt: the first in list order gets it, and the next ones get the
        // first free numbered names, (2) and (3).
        QTest::newRow("onto each other")
            << QList<QByteArray>{"x.txt", "y.txt", "z.txt"}
            << QList<QByteArray>{"x.txt", "y.txt", "z.txt"} << FixedText(QStringLiteral("one"))
            << QList<QByteArray>{"one (2).txt", "one (3).txt", "one.txt"}
            << QStringList{"one.txt", "one (2).txt", "one (3).txt"};
        // PrefixInvert turns ab into ba and back; the names on disk end the same, but each file
        // moved, and both moves are recorded.
        QTest::newRow("swap") << QList<QByteArray>{"ab.txt", "ba.txt"}
                              << QList<QByteArray>{"ab.txt", "ba.txt"}
                              << Actions(PrefixInvert, ExtKeep)
                              << QList<QByteArray>{"ab.txt", "ba.txt"}
                              << QStringList{"ab.txt", "ba.txt"};
        // A name that maps to itself is not recorded at all.
        QTest::newRow("unchanged name")
            << QList<QByteArray>{"a.txt"} << QList<QByteArray>{"a.txt"}
            << Actions(PrefixKeep, ExtKeep) << QList<QByteArray>{"a.txt"} << QStringList{};
    }

    void collisionsGetFreeNames()
    {
        QFETCH(QList<QByteArray>, files);
        QFETCH(QList<QByteArray>, selected);
        QFETCH(RenameRules, rules);
        QFETCH(QList<QByteArray>, after);
        QFETCH(QStringList, recorded);
        MakeFiles(files);
        QList<QByteArray> contentsBefore;
        // The contents before and after, once sorted, must match, so no file was overwritten or
        // lost, whatever name it ended under.
        for (const auto& [name, data] : fixtures::Snapshot(dir_))
            contentsBefore << data;
        RunDriver host;
        Select(host, selected);
        host.rules = rules;
        const RunResult r = host.Start(Request());
        QCOMPARE(r.outcome, RunOutcome::Completed);
        // kept is empty: a collision is solved with a free name, never by keeping the old one.
        QVERIFY(r.kept.isEmpty());
        QCOMPARE(fixtures::Names(dir_), after);
        QCOMPARE(host.undoNew, recorded);
        QList<QByteArray> contentsAfter;
        for (const auto& [name, data] : fixtures::Snapshot(dir_))
            contentsAfter << data;
        std::sort(contentsBefore.begin(), contentsBefore.end());
        std::sort(contentsAfter.begin(), contentsAfter.end());
        QCOMPARE(contentsAfter, contentsBefore);
    }

    // Names Linux cannot hold: the file keeps its name, the run goes on, one message at the end.
    void impossibleNamesAreReportedOnce()
    {
        // Prefix b becomes "x/y", and one t in "txt" becomes 300 t's, giving a 302-byte extension,
        // so "a.txt" would be 1 + 1 + 302 = 304 bytes. b.txt is also too long but is reported for
        // its slash. c.txt is unselected and not listed; the other three keep their names, and the
        // undo file gets no mv line.
        MakeFiles({"a.txt", "b.txt", "c.txt", "d.txt"});
        RunDriver host;
        Select(host, {"a.txt", "b.txt", "c.txt", "d.txt"});
        host.rules = Actions(PrefixModify, ExtModify);
        host.rules.Prefix.sSearch = QStringLiteral("b");
        host.rules.Prefix.sReplace = QStringLiteral("x/y");
        host.rules.Extension.sSearch = QStringLiteral("t");
        host.rules.Extension.sReplace = QString(300, QLatin1Char('t'));
        host.selected = {true, true, false, true};
        RunChoices request = Request();
        const QByteArray undo = tmp_->path().toUtf8() + "/undo.sh";
        request.settings.UndoFile = QString::fromUtf8(undo);
        const RunResult r = host.Start(request);
        QCOMPARE(r.outcome, RunOutcome::Completed);
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"a.txt", "b.txt", "c.txt", "d.txt"}));
        QCOMPARE(host.prompt.messages.size(), 1);
        QCOMPARE(host.prompt.messages.first(),
                 QStringLiteral("These files kept their names:\n"
                                "a.txt: the new name is 304 bytes long, more than 255\n"
                                "b.txt: the new name contains \"/\"\n"
                                "d.txt: the new name is 304 bytes long, more than 255"));
        QCOMPARE(r.kept.size(), 3);
        QVERIFY(!fixtures::ReadFile(undo).contains("mv"));
        QVERIFY(host.undoOld.isEmpty());
    }

    void impossibleNameReasons_data()
    {
        // Each row gives a candidate name and the reason InvalidNameReason must return, empty when
        // the name is fine. The limit counts UTF-8 bytes, not characters: 128 copies of U+00E9
        // take two bytes each, 256 in all.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fine") << "a.txt" << QString();
        QTest::newRow("empty") << ""
                               << "the new name is empty";
        QTest::newRow("dot") << "."
                             << "the new name \".\" is not a file name";
        QTest::newRow("dot dot") << ".."
                                 << "the new name \"..\" is not a file name";
        QTest::newRow("slash") << "a/b"
                               << "the new name contains \"/\"";
        QTest::newRow("255 bytes") << QString(255, QLatin1Char('x')) << QString();
        QTest::newRow("256 bytes")
            << QString(256, QLatin1Char('x')) << "the new name is 256 bytes long, more than 255";
        QTest::newRow("128 two-byte letters")
            << QString(128, QChar(0xE9)) << "the new name is 256 bytes long, more than 255";
    }

    void impossibleNameReasons()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QCOMPARE(InvalidNameReason(name), reason);
        // Besides the row, checks a NUL within the name, and that DiskName drops trailing dots:
        // "File1." gives File1 and "..." gives an empty name.
        QCOMPARE(InvalidNameReason(QStringLiteral("a") + QChar(0)),
                 QStringLiteral("the new name contains a NUL character"));
        QCOMPARE(DiskName(QStringLiteral("File1.")), QStringLiteral("File1"));
        QCOMPARE(DiskName(QStringLiteral("...")), QString());
    }

    void hooksGetOneArgumentEach()
    {
        // The name holds a quote, $( ), backquotes, a semicolon, a pipe, a newline and a byte that
        // is not UTF-8.
        const QByteArray hostile("it's $(touch canary) `x`; a|b\nc \xff.txt");
        MakeFiles({hostile});
        const QByteArray dump = tmp_->path().toUtf8() + "/args";
        qputenv("ARGDUMP_OUT", dump);
        RunDriver host;
        Select(host, {hostile});
        host.rules = Actions(PrefixUpper, ExtKeep);
        RunChoices request = Request();
        request.settings.Prog1 = ArgDumpPath() + QStringLiteral(" before %1");
        request.settings.Prog2 = ArgDumpPath() + QStringLiteral(" \"after: %1\"");
        request.settings.Prog3 = ArgDumpPath() + QStringLiteral(" end %1");
        host.Start(request);
        qunsetenv("ARGDUMP_OUT");
        const QList<ArgRecord> calls = ReadArgDump(dump);
        // Each %1 becomes exactly one argument holding the name's raw bytes, even inside a quoted
        // word with other text, and the canary file never appears. The end hook is given no name,
        // and its %1 adds no argument.
        QCOMPARE(calls.size(), 3);
        QCOMPARE(calls.at(0).argv.mid(1), (QList<QByteArray>{"before", hostile}));
        QCOMPARE(calls.at(1).argv.mid(1),
                 (QList<QByteArray>{"after: IT'S $(TOUCH CANARY) `X`; A|B\nC \xff.txt"}));
        QCOMPARE(calls.at(2).argv.mid(1), (QList<QByteArray>{"end"}));
        QVERIFY(!fixtures::Exists(Join(dir_, "canary")));
    }

    // Times and attributes are applied to b.txt, the new name: its mtime equals the chosen time,
    // and no write permission bit is left.
    void timesGoToTheNewNameAfterTheHook()
    {
        MakeFiles({"a.txt"});
        RunDriver host;
        Select(host, {"a.txt"});
        host.rules = FreeForm(QStringLiteral("b.txt"));
        RunChoices request = Request();
        request.times.bChangeTimes = true;
        request.times.bSetWritten = true;
        request.times.dtWritten = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
        request.attributes.bChangeAttributes = true;
        request.attributes.nAttributes = AttrReadOnly;
        host.Start(request);
        struct stat st;
        QCOMPARE(::stat(Join(dir_, "b.txt").constData(), &st), 0);
        QCOMPARE(qint64(st.st_mtime), request.times.dtWritten.toSecsSinceEpoch());
        QCOMPARE(st.st_mode & 0222, mode_t(0));
    }

    void checksStopBeforeAnythingIsTouched_data()
    {
        QTest::addColumn<RenameRules>("rules");
        QTest::addColumn<bool>("refuseCapture");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<RuleField>("field");
        // Three refusals: a counter step of 0 found by validation, which points at
        // ExtensionCounterStep; a numeric box the host refuses to capture, which focuses Text4;
        // and an unknown command in a free-form text, named in upper case in the message.
        RenameRules step = Actions(PrefixUpper, ExtKeep);
        step.Extension.nCounterStep = 0;
        QTest::newRow("validation") << step << false << int(RunOutcome::RulesRefused)
                                    << "Step for counter is invalid, change it." << QString()
                                    << RuleField::ExtensionCounterStep;
        QTest::newRow("numeric box")
            << RenameRules() << true << int(RunOutcome::RulesRefused)
            << "The number in \"Step\" must lie between -32768 and 32767, change it."
            << "Text4" << RuleField::None;
        QTest::newRow("expression")
            << FreeForm(QStringLiteral("  <foo>  ")) << false << int(RunOutcome::ExpressionRefused)
            << "Error, <FOO> is not a valid command !" << QString() << RuleField::None;
    }

    // Each refusal shows one message, sets the focus or field given, and renames nothing. For the
    // free-form row the host's expression text is trimmed to "<foo>".
    void checksStopBeforeAnythingIsTouched()
    {
        QFETCH(RenameRules, rules);
        QFETCH(bool, refuseCapture);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(RuleField, field);
        MakeFiles({"a.txt"});
        RunDriver host;
        Select(host, {"a.txt"});
        host.rules = rules;
        if (refuseCapture)
            host.refusal = CapturedRules{false, {}, message, focus};
        const RunResult r = host.Start(Request());
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(host.prompt.messages, QStringList{message});
        QCOMPARE(host.focus, focus);
        QCOMPARE(host.field, field);
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"a.txt"});
        if (rules.Prefix.nAction == PrefixFreeForm)
            QCOMPARE(host.expressionText, QStringLiteral("<foo>"));
    }

    void contentFailureEndsTheRunAtThatFile()
    {
        // Names come from the file contents: 1.txt holds first and becomes first.txt, while 2.txt
        // holds only spaces, reported as content equal to zero, so the run ends with NameFailed
        // there and 3.txt keeps its name. The undo record has only 1.txt, and the panel shows no
        // Ok.
        MakeFiles({"1.txt", "3.txt"});
        QVERIFY(fixtures::WriteFile(Join(dir_, "2.txt"), "   "));
        // Overwrites the contents MakeFiles wrote, so the content rule yields the names first and
        // third.
        fixtures::WriteFile(Join(dir_, "1.txt"), "first");
        fixtures::WriteFile(Join(dir_, "3.txt"), "third");
        RunDriver host;
        Select(host, {"1.txt", "2.txt", "3.txt"});
        host.rules = Actions(PrefixContent, ExtKeep);
        const RunResult r = host.Start(Request());
        QCOMPARE(r.outcome, RunOutcome::NameFailed);
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"2.txt", "3.txt", "first.txt"}));
        QCOMPARE(host.prompt.messages,
                 QStringList{QStringLiteral("Error, unable to rename file 2.txt because file's "
                                            "content is equal to zero !")});
        QVERIFY(!host.panel1.contains(QStringLiteral("Ok")));
        QCOMPARE(host.undoOld, QStringList{QStringLiteral("1.txt")});
    }

    // On a long run the names are worked out ahead of the renames: each file still gets its
    // own contents and its place in the count, and a file that cannot be named, or Escape,
    // ends the run exactly at its place in the list.
    void longRunNamesEachFileInListOrder_data()
    {
        QTest::addColumn<int>("emptyAt");     // the file left empty; -1: none
        QTest::addColumn<int>("escapeYield"); // the yield (every tenth file) of Escape; 0: none
        QTest::addColumn<int>("renamed");
        QTest::addColumn<int>("outcome");
        // 2000 files all renamed; an empty file at index 1500 leaves exactly files 0 to 1499
        // renamed; with Escape at yield 100, and a yield every tenth file, the run ends after file
        // 1000.
        QTest::newRow("to the end") << -1 << 0 << 2000 << int(RunOutcome::Completed);
        QTest::newRow("file 1500 is empty") << 1500 << 0 << 1500 << int(RunOutcome::NameFailed);
        QTest::newRow("Escape at file 1000") << -1 << 100 << 1000 << int(RunOutcome::Stopped);
    }

    void longRunNamesEachFileInListOrder()
    {
        QFETCH(int, emptyAt);
        QFETCH(int, escapeYield);
        QFETCH(int, renamed);
        QFETCH(int, outcome);
        constexpr int kFiles = 2000;
        RunDriver host;
        // File i, named c with four digits, holds v followed by i, or nothing when i is emptyAt.
        // The expression gives a five-digit counter from 1, then the contents, so c0000 becomes
        // 00001_v0 and c1999 becomes 02000_v1999.
        for (int i = 0; i < kFiles; ++i) {
            const QByteArray name = QString::asprintf("c%04d", i).toLatin1();
            QVERIFY(fixtures::WriteFile(Join(dir_, name),
                                        i == emptyAt ? QByteArray() : "v" + QByteArray::number(i)));
            host.names << QString::fromLatin1(name);
        }
        host.rules = FreeForm(QStringLiteral("<ddddd>_<filecontent>"));
        // Escape comes at the yield whose number equals escapeYield.
        host.onYield = [escapeYield](RunDriver& h) {
            if (h.yields == escapeYield)
                h.stop = true;
        };
        RunChoices request = Request();
        request.settings.UndoFile = QString::fromUtf8(tmp_->path().toUtf8() + "/undo.sh");
        const RunResult r = host.Start(request);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.renamed, renamed);
        QList<QByteArray> expected;
        // Files from the renamed count on keep their names; the list is then sorted for comparison
        // with the directory listing.
        for (int i = 0; i < kFiles; ++i) {
            if (i < renamed)
                expected << QString::asprintf("%05d_v%d", i + 1, i).toLatin1();
            else
                expected << QString::asprintf("c%04d", i).toLatin1();
        }
        std::sort(expected.begin(), expected.end());
        QCOMPARE(fixtures::Names(dir_), expected);
        const QByteArray script = fixtures::ReadFile(tmp_->path().toUtf8() + "/undo.sh");
        // The undo script holds one mv line per renamed file, however the run ended.
        QCOMPARE(script.count("mv -n -T -- "), renamed);
    }

    // No file is renamed that its journal does not describe: when a line cannot be written
    // (a full disk, a size limit), the run stops before that file.
    void journalWriteFailureStopsTheRun()
    {
        QList<QByteArray> names;
        for (int i = 0; i < 30; ++i)
            names << "file number " + QByteArray::number(i);
        MakeFiles(names);
        const auto before = fixtures::Snapshot(dir_);
        const QByteArray undo = tmp_->bytes() + "/undo.sh";
        // The run happens in a forked child, so the file size limit applies there and not to the
        // test process.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            // Files the child writes may grow to 1024 bytes at most, so the undo file fills up
            // partway through the 30 lines.
            const struct rlimit limit
            {
                1024, 1024
            };
            ::setrlimit(RLIMIT_FSIZE, &limit);
            RunDriver host;
            Select(host, names);
            host.rules = Actions(PrefixUpper, ExtKeep);
            RunChoices request = Request();
            request.settings.UndoFile = QString::fromUtf8(undo);
            const RunResult r = host.Start(request);
            // The exit code carries the renamed count, below 30 so it fits an exit status, or 255
            // when the outcome, the single message or the still-enabled undo record is not as
            // expected; _exit leaves the exit handlers inherited from the parent unrun.
            const bool told = host.prompt.messages.size() == 1 &&
                              host.prompt.messages.first().startsWith(
                                  QStringLiteral("Cannot write the undo file"));
            ::_exit(r.outcome == RunOutcome::JournalFailed && told && host.undoEnabled ? r.renamed
                                                                                       : 255);
        }
        // In the parent: as many names begin with FILE NUMBER as the child renamed, and running
        // the undo script restores the exact snapshot, so each rename done has its line.
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        const int renamed = WEXITSTATUS(status);
        QVERIFY2(renamed > 0 && renamed < 30, QByteArray::number(renamed).constData());
        int upper = 0;
        for (const QByteArray& n : fixtures::Names(dir_))
            upper += n.startsWith("FILE NUMBER ");
        QCOMPARE(upper, renamed);
        QProcess sh;
        sh.setWorkingDirectory(QString::fromUtf8(dir_));
        sh.start(QStringLiteral("/bin/sh"), {QString::fromUtf8(undo)});
        QVERIFY(sh.waitForFinished());
        QCOMPARE(fixtures::Snapshot(dir_), before);
    }

    // A before-hook takes the planned free name: the file gets the next one, and the undo
    // record and script name it.
    void aHookTakingThePlannedNameMovesOn()
    {
        // The before-hook for b creates "X (2)", the free name planned for b, so b moves on to "X
        // (3)", and the undo record and script use that name. The trailing true gives the hook
        // exit status 0 for a as well.
        MakeFiles({"a", "b"});
        const QByteArray undo = tmp_->bytes() + "/undo.sh";
        RunDriver host;
        Select(host, {"a", "b"});
        host.rules = FreeForm(QStringLiteral("X"));
        RunChoices request = Request();
        request.settings.UndoFile = QString::fromUtf8(undo);
        request.settings.Prog1 =
            QStringLiteral("sh -c '[ \"$1\" = b ] && touch \"X (2)\"; true' sh %1");
        host.Start(request);
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"X", "X (2)", "X (3)"}));
        QCOMPARE(host.undoNew, (QStringList{"X", "X (3)"}));
        QCOMPARE(fixtures::ReadFile(Join(dir_, "X (3)")), QByteArray("contents of b"));
        QVERIFY(fixtures::ReadFile(undo).contains("mv -n -T -- 'X (3)' 'b'\n"));
    }

    // A copy never takes its own source's name: the log names the copy.
    void copyUnderTheSameNameLogsTheCopy()
    {
        // Keeping the name would make the copy its own source, so the copy becomes "a (2).txt",
        // and the log and the undo record name it.
        MakeFiles({"a.txt"});
        const QByteArray log = tmp_->bytes() + "/log.txt";
        RunDriver host;
        Select(host, {"a.txt"});
        host.rules = Actions(PrefixKeep, ExtKeep);
        RunChoices request = Request();
        request.settings.CopyRename = false;
        request.settings.LogFile = QString::fromUtf8(log);
        host.Start(request);
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"a (2).txt", "a.txt"}));
        QVERIFY(
            fixtures::ReadFile(log).endsWith(QByteArray(" is rename to " + dir_ + "/a (2).txt\n")));
        QCOMPARE(host.undoNew, QStringList{QStringLiteral("a (2).txt")});
    }

    void undoScriptRestoresARealRun()
    {
        // FixedText a: a.txt maps to itself, while b.txt and it's.txt collide and get "a (2).txt"
        // and "a (3).txt". The undo script run by /bin/sh must restore all three, the quote
        // included, each with its own contents.
        const QList<QByteArray> names{"a.txt", "b.txt", "it's.txt"};
        MakeFiles(names);
        const QByteArray undo = tmp_->path().toUtf8() + "/undo.sh";
        RunDriver host;
        Select(host, names);
        host.rules = FixedText(QStringLiteral("a")); // a.txt stays, the others collide
        RunChoices request = Request();
        request.settings.UndoFile = QString::fromUtf8(undo);
        host.Start(request);
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"a (2).txt", "a (3).txt", "a.txt"}));
        QProcess sh;
        sh.setWorkingDirectory(QString::fromUtf8(dir_));
        sh.start(QStringLiteral("/bin/sh"), {QString::fromUtf8(undo)});
        QVERIFY(sh.waitForFinished());
        QCOMPARE(fixtures::Names(dir_), names);
        for (const QByteArray& n : names)
            QCOMPARE(fixtures::ReadFile(Join(dir_, n)), "contents of " + n);
    }
};

QTEST_GUILESS_MAIN(TestRunEngine)
#include "TestRunEngine.moc"
