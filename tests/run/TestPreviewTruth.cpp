// A Preview shows the names the files really get: for each case the preview lines are given
// literally, then the same run is made for real (or as a batch script run by sh) and the
// names on disk must be those the preview named, each holding the file it named.
#include "base/RawName.h"
#include "run/RunEngine.h"
#include "support/Fixtures.h"
#include "support/RuleBuilders.h"
#include "support/RunDriver.h"
#include <QProcess>
#include <QtTest>
#include <sys/stat.h>

using fixtures::Join;
using Names = QList<QByteArray>;

// Registers QList<Substitution> as a metatype so it can be a QTest data column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(QList<Substitution>)

namespace {

// Rules whose prefix is built by a one-digit counter starting at begin; Counter(2) gives the three
// files the names 2, 3 and 4.
RenameRules Counter(int begin)
{
    RenameRules r = Actions(PrefixModify, ExtKeep);
    r.Prefix.bCounter = true;
    r.Prefix.nCounterBegin = qint16(begin);
    r.Prefix.nCounterDigits = 1;
    return r;
}

// One substitution, applied to every match and respecting case, as the every space and groups rows
// show.
QList<Substitution> Sub(const QString& pattern, const QString& replacement)
{
    return {Substitution{pattern, replacement, false, false}};
}

// The text each test file holds, so a file can be traced back to the name it had.
QByteArray Contents(const QByteArray& name)
{
    return "contents of " + name;
}

// "old  => new  [mark]": the two names.
QPair<QString, QString> LineNames(const QString& line)
{
    const qsizetype arrow = line.indexOf(QStringLiteral("  => "));
    QString rest = line.mid(arrow + 5);
    const qsizetype mark = rest.indexOf(QStringLiteral("  ["));
    if (mark >= 0)
        rest.truncate(mark);
    return {line.left(arrow), rest};
}

} // namespace

// Each row of previewEqualsTheDisk checks that a Preview and the real run, or the batch script it
// writes, agree name for name. The other tests check journals, hooks and refusals.
class TestPreviewTruth : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // Built from realBytes; the undo and batch script texts are checked against a cd line made
    // from dir_.
    QByteArray dir_;

    // A request for dir_ with a fixed clock, so anything taken from the current time is the same
    // in the preview and the real run.
    RunChoices Request(bool preview, const QList<Substitution>& subs) const
    {
        RunChoices request;
        request.directory = dir_;
        request.preview = preview;
        request.substitutions = subs;
        request.now = [] { return QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)); };
        return request;
    }

private slots:
    // The locale is fixed so message and number texts match the literal lines.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->realBytes() + "/files";
        QCOMPARE(::mkdir(dir_.constData(), 0755), 0);
    }
    void cleanup() { tmp_.reset(); }

    void previewEqualsTheDisk_data()
    {
        QTest::addColumn<Names>("files");
        QTest::addColumn<RenameRules>("rules");
        QTest::addColumn<QList<Substitution>>("subs");
        QTest::addColumn<QString>("mode"); // rename, copy, batch
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<Names>("after");

        const QList<Substitution> none;
        // PrefixInvert swaps the two names. Each target is the other file's current name, yet no
        // collision is shown and the contents must end up swapped.
        QTest::newRow("swap") << Names{"ab.txt", "ba.txt"} << Actions(PrefixInvert, ExtKeep) << none
                              << "rename" << QStringList{"ab.txt  => ba.txt", "ba.txt  => ab.txt"}
                              << Names{"ab.txt", "ba.txt"};
        QTest::newRow("swap in a batch script")
            << Names{"ab.txt", "ba.txt"} << Actions(PrefixInvert, ExtKeep) << none << "batch"
            << QStringList{"ab.txt  => ba.txt", "ba.txt  => ab.txt"} << Names{"ab.txt", "ba.txt"};
        // Each target but the last is held by a later file of the run that gives it up, so no
        // number is added.
        QTest::newRow("chain onto names still taken")
            << Names{"1", "2", "3"} << Counter(2) << none << "rename"
            << QStringList{"1  => 2", "2  => 3", "3  => 4"} << Names{"2", "3", "4"};
        // Each target is freed by the file before it in the list, and 0 is free from the start.
        QTest::newRow("chain onto names just freed")
            << Names{"1", "2", "3"} << Counter(0) << none << "rename"
            << QStringList{"1  => 0", "2  => 1", "3  => 2"} << Names{"0", "1", "2"};
        QStringList twenty;
        Names sources;
        Names targets;
        // f01.txt to f20.txt all aim at same.txt. The first takes it, and file i gets same
        // (i).txt, each with the note.
        for (int i = 1; i <= 20; ++i) {
            sources << "f" + QByteArray::number(i).rightJustified(2, '0') + ".txt";
            const QString target =
                i == 1 ? QStringLiteral("same.txt") : QStringLiteral("same (%1).txt").arg(i);
            twenty << QString::fromUtf8(sources.last()) + QStringLiteral("  => ") + target +
                          (i == 1 ? QString() : QStringLiteral("  [same.txt is taken]"));
            targets << target.toUtf8();
        }
        // Sorted like every other after list; byte order puts same (10).txt before same (2).txt
        // and same.txt last.
        std::sort(targets.begin(), targets.end());
        QTest::newRow("twenty files onto one name")
            << sources << FreeForm(QStringLiteral("same.txt")) << none << "rename" << twenty
            << targets;
        QTest::newRow("twenty files onto one name in a batch script")
            << sources << FreeForm(QStringLiteral("same.txt")) << none << "batch" << twenty
            << targets;
        // a.txt wants b.txt, which b.txt keeps, so a.txt takes the next free number even though
        // b.txt comes later in the list.
        QTest::newRow("onto the name of a later file that keeps it")
            << Names{"a.txt", "b.txt"} << FreeForm(QStringLiteral("b.txt")) << none << "rename"
            << QStringList{"a.txt  => b (2).txt  [b.txt is taken]", "b.txt  => b.txt"}
            << Names{"b (2).txt", "b.txt"};
        const QString longName(300, QLatin1Char('x'));
        // A slash in the new name makes the run keep each file. The line then shows the old name
        // on both sides, with the reason.
        QTest::newRow("names the run refuses")
            << Names{"a.txt", "b.txt", "c.txt"} << FreeForm(QStringLiteral("sub/<curprefix>"))
            << none << "rename"
            << QStringList{"a.txt  => a.txt  [kept: the new name contains \"/\"]",
                           "b.txt  => b.txt  [kept: the new name contains \"/\"]",
                           "c.txt  => c.txt  [kept: the new name contains \"/\"]"}
            << Names{"a.txt", "b.txt", "c.txt"};
        // FixedText gives 300 x's plus .txt, and the substitution then shrinks that to b, a NUL
        // and .txt. So the NUL, not the length, keeps the files, which shows the checks come after
        // the substitutions.
        QTest::newRow("a NUL")
            << Names{"a.txt", "b.txt"} << FixedText(longName)
            << Sub(QStringLiteral("^x{300}(?=\\.txt$)"), QStringLiteral("b") + QChar(0)) << "rename"
            << QStringList{"a.txt  => a.txt  [kept: the new name contains a NUL character]",
                           "b.txt  => b.txt  [kept: the new name contains a NUL character]"}
            << Names{"a.txt", "b.txt"};
        // 300 x's plus .txt make 304 bytes, over the 255 allowed.
        QTest::newRow("300 bytes")
            << Names{"a.txt"} << FixedText(longName) << none << "rename"
            << QStringList{"a.txt  => a.txt  [kept: the new name is 304 bytes long, more than 255]"}
            << Names{"a.txt"};
        // Final dots survive upper-casing: dot. and two.. keep theirs, and Makefile gets no dot.
        QTest::newRow("final dots")
            << Names{"Makefile", "dot.", "two.."} << Actions(PrefixUpper, ExtKeep) << none
            << "rename" << QStringList{"Makefile  => MAKEFILE", "dot.  => DOT.", "two..  => TWO.."}
            << Names{"DOT.", "MAKEFILE", "TWO.."};
        // Deleting the extension changes none of these three names.
        QTest::newRow("final dots kept as they are")
            << Names{"Makefile", "dot.", "two.."} << Actions(PrefixKeep, ExtDelete) << none
            << "rename" << QStringList{"Makefile  => Makefile", "dot.  => dot.", "two..  => two.."}
            << Names{"Makefile", "dot.", "two.."};
        // README has no extension to delete, and File1.exe loses .exe with no dot left behind.
        QTest::newRow("an added final dot")
            << Names{"README", "File1.exe"} << Actions(PrefixUpper, ExtDelete) << none << "rename"
            << QStringList{"README  => README", "File1.exe  => FILE1"} << Names{"FILE1", "README"};
        // Every space is replaced, not just the first, and a name with no space is left alone.
        QTest::newRow("every space") << Names{"a b c.txt", "x.txt"} << Actions(PrefixKeep, ExtKeep)
                                     << Sub(QStringLiteral(" "), QStringLiteral("_")) << "rename"
                                     << QStringList{"a b c.txt  => a_b_c.txt", "x.txt  => x.txt"}
                                     << Names{"a_b_c.txt", "x.txt"};
        // Group 1 is put back inside angle brackets at each match, which happens twice in 7 of
        // 9.png.
        QTest::newRow("groups") << Names{"img12.jpg", "7 of 9.png"} << Actions(PrefixKeep, ExtKeep)
                                << Sub(QStringLiteral("(\\d+)"), QStringLiteral("<\\1>"))
                                << "rename"
                                << QStringList{"img12.jpg  => img<12>.jpg",
                                               "7 of 9.png  => <7> of <9>.png"}
                                << Names{"<7> of <9>.png", "img<12>.jpg"};
        // A pattern of ^ adds a leading dot. a.txt becomes hidden and gets a note, while .b was
        // hidden already and gets none.
        QTest::newRow("a name that hides the file")
            << Names{"a.txt", ".b"} << Actions(PrefixKeep, ExtKeep)
            << Sub(QStringLiteral("^"), QStringLiteral(".")) << "rename"
            << QStringList{"a.txt  => .a.txt  [hidden: begins with \".\"]", ".b  => ..b"}
            << Names{"..b", ".a.txt"};
        // In copy mode the source stays, so the copy cannot take a.txt and gets a (2).txt.
        QTest::newRow("a copy under the same name")
            << Names{"a.txt"} << Actions(PrefixKeep, ExtKeep) << none << "copy"
            << QStringList{"a.txt  => a (2).txt  [a.txt is taken]"} << Names{"a (2).txt", "a.txt"};
        // A byte outside ASCII goes through unchanged, while the letters around it are upper-cased
        // and the space is replaced.
        QTest::newRow("not UTF-8")
            << Names{"caf\xe9 1.txt"} << Actions(PrefixUpper, ExtKeep)
            << Sub(QStringLiteral(" "), QStringLiteral("_")) << "rename"
            << QStringList{NameFromBytes("caf\xe9 1.txt") + QStringLiteral("  => ") +
                           NameFromBytes("CAF\xe9_1.txt")}
            << Names{"CAF\xe9_1.txt"};
    }

    void previewEqualsTheDisk()
    {
        QFETCH(Names, files);
        QFETCH(RenameRules, rules);
        QFETCH(QList<Substitution>, subs);
        QFETCH(QString, mode);
        QFETCH(QStringList, lines);
        QFETCH(Names, after);
        for (const QByteArray& f : files)
            QVERIFY(fixtures::WriteFile(Join(dir_, f), Contents(f)));
        // Taken before anything runs, to prove that the Preview and the batch run leave the
        // directory as it was.
        const auto before = fixtures::Snapshot(dir_);

        RunDriver preview;
        for (const QByteArray& f : files)
            preview.names << NameFromBytes(f);
        preview.rules = rules;
        RunChoices request = Request(true, subs);
        // CopyRename stays true except in copy mode, where setting it false makes the run copy.
        request.settings.CopyRename = mode != QLatin1String("copy");
        const RunResult previewed = preview.Start(request);
        QCOMPARE(preview.previewLines, lines);
        QCOMPARE(fixtures::Snapshot(dir_), before);
        const bool anyKept = std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
            return line.contains(QStringLiteral("  [kept: "));
        });
        // RunResult.kept must be empty exactly when no line carries a kept note.
        QCOMPARE(previewed.kept.isEmpty(), !anyKept);

        // A new driver for the real run, so nothing stored by the preview driver can help it.
        RunDriver real;
        real.names = preview.names;
        real.rules = rules;
        request.preview = false;
        // The script goes in tmp_, outside dir_, so it is not part of the listing checked at the
        // end.
        const QByteArray batch = tmp_->realBytes() + "/batch.sh";
        if (mode == QLatin1String("batch"))
            request.settings.batch = QString::fromUtf8(batch);
        const RunResult result = real.Start(request);
        QCOMPARE(result.outcome, RunOutcome::Completed);
        if (mode == QLatin1String("batch")) {
            // With a batch file set, the run only writes the script; the files are untouched until
            // the script runs.
            QCOMPARE(fixtures::Snapshot(dir_), before);
            QProcess sh;
            // Started from tmp_, not dir_, so the script must change into dir_ by itself. Starting
            // it by its path also needs its execute bit.
            sh.setWorkingDirectory(tmp_->path());
            sh.start(QString::fromLocal8Bit(batch), {});
            QVERIFY(sh.waitForFinished());
            QCOMPARE(sh.readAllStandardError(), QByteArray());
            QCOMPARE(sh.exitCode(), 0);
        }
        QCOMPARE(fixtures::Names(dir_), after);
        // Each name the preview gave, kept or new, must hold the contents of the file its line
        // started from.
        for (const QString& line : lines) {
            const auto [oldName, newName] = LineNames(line);
            QCOMPARE(fixtures::ReadFile(Join(dir_, NameToBytes(newName))),
                     Contents(NameToBytes(oldName)));
        }
    }

    // A preview leaves no trace of the plan: a second preview shows the same lines.
    void aPreviewPlansFromTheDiskEachTime()
    {
        for (const QByteArray f : {"a", "b"})
            QVERIFY(fixtures::WriteFile(Join(dir_, f), f));
        // Two rounds with new drivers: if the first Preview had reserved b (2) or any other name,
        // the second would show other lines.
        for (int round = 0; round < 2; ++round) {
            RunDriver host;
            host.names = {QStringLiteral("a"), QStringLiteral("b")};
            host.rules = FreeForm(QStringLiteral("b"));
            host.Start(Request(true, {}));
            QCOMPARE(host.previewLines, (QStringList{"a  => b (2)  [b is taken]", "b  => b"}));
        }
        // Neither Preview touched the files.
        QCOMPARE(fixtures::Names(dir_), (Names{"a", "b"}));
    }

    // A broken substitution refuses the run before anything is touched.
    void aBrokenPatternRefusesTheRun()
    {
        QVERIFY(fixtures::WriteFile(Join(dir_, "a b"), "a"));
        const QByteArray undo = tmp_->realBytes() + "/undo.sh";
        // A marker in the undo file shows whether the refused run overwrote the last run's
        // journal.
        QVERIFY(fixtures::WriteFile(undo, "last run"));
        RunDriver host;
        host.names = {QStringLiteral("a b")};
        host.rules = Actions(PrefixKeep, ExtKeep);
        // The pattern lacks its closing parenthesis; offset 4 in the message is just past its four
        // characters.
        RunChoices request = Request(false, Sub(QStringLiteral("(\\d+"), QStringLiteral("x")));
        request.settings.UndoFile = QString::fromUtf8(undo);
        const RunResult r = host.Start(request);
        QCOMPARE(r.outcome, RunOutcome::RulesRefused);
        QCOMPARE(host.prompt.messages,
                 QStringList{"The pattern \"(\\d+\" is not valid: missing closing parenthesis "
                             "(at offset 4)."});
        QCOMPARE(fixtures::Names(dir_), Names{"a b"});
        QCOMPARE(fixtures::ReadFile(undo), QByteArray("last run"));
    }

    // Unchanged names get no journal line, and a run of nothing but them leaves the last
    // run's journals; their hooks still run.
    void unchangedNamesAreNotJournaled()
    {
        for (const QByteArray f : {"a.txt", "B.txt"})
            QVERIFY(fixtures::WriteFile(Join(dir_, f), f));
        const QByteArray undo = tmp_->realBytes() + "/undo.sh";
        const QByteArray batch = tmp_->realBytes() + "/batch.sh";
        QVERIFY(fixtures::WriteFile(undo, "last run"));
        RunDriver host;
        host.names = {QStringLiteral("a.txt"), QStringLiteral("B.txt")};
        // Lowering keeps a.txt as it is and turns B.txt into b.txt, so one file is unchanged.
        host.rules = Actions(PrefixLower, ExtKeep);
        RunChoices request = Request(false, {});
        request.settings.UndoFile = QString::fromUtf8(undo);
        RunResult r = host.Start(request);
        QCOMPARE(r.unchanged, 1);
        QCOMPARE(host.undoNew, QStringList{"b.txt"});
        // The undo script holds only the changed file, moved back with mv -n so that it never
        // overwrites.
        QCOMPARE(fixtures::ReadFile(undo), "#!/bin/sh\n# Velmora undo script: renames the files "
                                           "of the run back.\ncd '" +
                                               dir_ + "' || exit 1\nmv -n -T -- 'b.txt' 'B.txt'\n");

        // Nothing changes: the journals of the last run stay.
        QVERIFY(fixtures::WriteFile(undo, "last run"));
        // Both names are lower case already, so this run changes nothing.
        host.names = {QStringLiteral("a.txt"), QStringLiteral("b.txt")};
        request.settings.batch = QString::fromUtf8(batch);
        QVERIFY(fixtures::WriteFile(batch, "last batch"));
        // With every name unchanged, the run touches nothing and neither journal is rewritten.
        r = host.Start(request);
        QCOMPARE(r.unchanged, 2);
        QVERIFY(!r.touched);
        QCOMPARE(fixtures::ReadFile(undo), QByteArray("last run"));
        QCOMPARE(fixtures::ReadFile(batch), QByteArray("last batch"));

        // With an after-hook the batch script is written, without the unchanged names.
        request.settings.Prog2 = QStringLiteral("true %1");
        // C.txt gives the run one real change next to the two unchanged names.
        host.names << QStringLiteral("C.txt");
        QVERIFY(fixtures::WriteFile(Join(dir_, "C.txt"), "C"));
        r = host.Start(request);
        QVERIFY(r.touched);
        // The batch script lists only C.txt, not the unchanged a.txt and b.txt.
        QCOMPARE(fixtures::ReadFile(batch), "#!/bin/sh\n# Velmora batch script: renames the files "
                                            "of the run.\ncd '" +
                                                dir_ +
                                                "' || exit 1\nmv -n -T -- 'C.txt' 'c.txt'\n");
        struct stat st;
        QCOMPARE(::stat(batch.constData(), &st), 0);
        // All three execute bits must be set on the batch script.
        QCOMPARE(st.st_mode & 0111, mode_t(0111));
    }

    // The undo script works from any directory, and is executable.
    void undoScriptRunsFromAnywhere()
    {
        // A space, a single quote and a raw high byte test the quoting in the undo script.
        const Names files{"a b.txt", "it's.txt", "c\xff.txt"};
        for (const QByteArray& f : files)
            QVERIFY(fixtures::WriteFile(Join(dir_, f), Contents(f)));
        const auto before = fixtures::Snapshot(dir_);
        const QByteArray undo = tmp_->realBytes() + "/undo.sh";
        RunDriver host;
        for (const QByteArray& f : files)
            host.names << NameFromBytes(f);
        // FixedText same sends all three files to same.txt, so two of them take numbers and the
        // undo script must undo the numbering too.
        host.rules = FixedText(QStringLiteral("same"));
        RunChoices request = Request(false, {});
        request.settings.UndoFile = QString::fromUtf8(undo);
        host.Start(request);
        QCOMPARE(fixtures::Names(dir_), (Names{"same (2).txt", "same (3).txt", "same.txt"}));
        QProcess script;
        // Run from / so that the script's own cd to the absolute dir_ is what finds the files.
        script.setWorkingDirectory(QStringLiteral("/"));
        script.start(QString::fromUtf8(undo), {});
        QVERIFY(script.waitForFinished());
        QCOMPARE(script.exitCode(), 0);
        QCOMPARE(fixtures::Snapshot(dir_), before);
    }

    // A hook program that cannot be started is told once per hook; the run goes on.
    void aHookThatCannotStartIsTold()
    {
        for (const QByteArray f : {"a", "b"})
            QVERIFY(fixtures::WriteFile(Join(dir_, f), f));
        RunDriver host;
        host.names = {QStringLiteral("a"), QStringLiteral("b")};
        host.rules = Actions(PrefixUpper, ExtKeep);
        RunChoices request = Request(false, {});
        // Prog1 is the before-each-file hook and names a program that does not exist. It runs for
        // both files, yet it must be reported once.
        request.settings.Prog1 = QStringLiteral("velmora-no-such-program %1");
        // Prog3, the at-the-end hook, has an unclosed quote, so its command line cannot be split.
        request.settings.Prog3 = QStringLiteral("'unclosed");
        const RunResult r = host.Start(request);
        QCOMPARE(r.outcome, RunOutcome::Completed);
        QCOMPARE(r.hookFailures,
                 (QStringList{"The program of the hook \"Before each file\" "
                              "(velmora-no-such-program %1) could not be started: No such file "
                              "or directory",
                              "The program of the hook \"At the end\" ('unclosed) could not be "
                              "started: a quote is not closed"}));
        // The hook failures do not stop the renames.
        QCOMPARE(fixtures::Names(dir_), (Names{"A", "B"}));
    }
};

QTEST_GUILESS_MAIN(TestPreviewTruth)
#include "TestPreviewTruth.moc"
