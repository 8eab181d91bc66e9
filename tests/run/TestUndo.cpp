/*
 * Undoes real runs: each test starts a run through RunDriver, then calls Undo on the record it
 * left and checks the counts restored, the two panels' lines, the prompt messages and the names on
 * disk. The cases are an ordinary run, an empty record, chains, swaps and collisions among the
 * run's own names, files that went missing or whose old name was retaken, a copy run, and names
 * with leading and trailing spaces.
 */
#include "base/RawName.h"
#include "support/Fixtures.h"
#include "support/RunDriver.h"
#include <QtTest>

using fixtures::Join;

class TestUndo : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // Here the files sit directly in the temporary directory.
    QByteArray dir_;

    // Each file's contents name it, so after an undo a read shows which file holds which name.
    void MakeFiles(const QList<QByteArray>& names)
    {
        for (const QByteArray& n : names)
            QVERIFY(fixtures::WriteFile(Join(dir_, n), "contents of " + n));
    }

    // A real run through the engine, then the undo of its record.
    UndoResult RunThenUndo(RunDriver& host, const QList<QByteArray>& selected,
                           const RenameRules& rules, bool copy = false)
    {
        for (const QByteArray& n : selected)
            host.names << NameFromBytes(n);
        host.rules = rules;
        RunChoices request;
        request.directory = dir_;
        // The setting gets the opposite of copy; the test that passes true expects both the old
        // and the new name on disk after the run.
        request.settings.CopyRename = !copy;
        host.Start(request);
        // The run's panel lines are cleared, so the checks see only the undo's own lines.
        host.panel1.clear();
        host.panel2.clear();
        return host.Undo();
    }

private slots:
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->bytes();
    }

    void restoresInRunOrderWithPanels()
    {
        MakeFiles({"a.txt", "b.txt"});
        RunDriver host;
        RenameRules rules;
        rules.Prefix.nAction = PrefixUpper;
        rules.Extension.nAction = ExtKeep;
        const UndoResult r = RunThenUndo(host, {"a.txt", "b.txt"}, rules);
        QCOMPARE(r.restored, 2);
        QVERIFY(r.notRestored.isEmpty());
        // One panel line per file in run order, then "Ok !"; the second panel counts progress as
        // "1/2", "2/2".
        QCOMPARE(host.panel1, (QStringList{"(UNDO) Rename A.txt => a.txt",
                                           "(UNDO) Rename B.txt => b.txt", "(UNDO) Ok !"}));
        QCOMPARE(host.panel2, (QStringList{"1/2", "2/2"}));
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"a.txt", "b.txt"}));
        QVERIFY(host.prompt.messages.isEmpty());
        QVERIFY(host.events.contains(QStringLiteral("refresh")));
    }

    // With no run before it the record is empty, yet the panel still reports "Ok !".
    void emptyRecordDoesNothing()
    {
        RunDriver host;
        const UndoResult r = host.Undo();
        QCOMPARE(r.restored, 0);
        QCOMPARE(host.panel1, QStringList{"(UNDO) Ok !"});
    }

    // Chains, swaps and collisions: a later file may still hold an old name on the first pass.
    void restoresChainsAndSwaps_data()
    {
        QTest::addColumn<QList<QByteArray>>("files");
        QTest::addColumn<QString>("expression");
        QTest::newRow("swap through a free name") << QList<QByteArray>{"ab", "ba"} << "<PRInvert>";
        // Every file is given the same name, so the run resolves collisions among its own files,
        // which the undo must take apart.
        QTest::newRow("all onto one name") << QList<QByteArray>{"x", "y", "z"} << "same";
        QTest::newRow("shift by one") << QList<QByteArray>{"1", "2", "3"} << "<d>";
        // A quote, a command substitution, a leading dash, a newline and raw non-ASCII bytes:
        // names the undo must pass through unchanged.
        QTest::newRow("hostile names")
            << QList<QByteArray>{"it's", "$(x)", "-n", "a\nb", "\xff\xfe"} << "<PRUpper>!";
    }

    void restoresChainsAndSwaps()
    {
        QFETCH(QList<QByteArray>, files);
        QFETCH(QString, expression);
        MakeFiles(files);
        // A snapshot taken before the run must match exactly after the undo.
        const auto before = fixtures::Snapshot(dir_);
        RunDriver host;
        RenameRules rules;
        rules.Prefix.nAction = PrefixFreeForm;
        rules.sExpression = expression;
        rules.nFormBegin = 2;
        const UndoResult r = RunThenUndo(host, files, rules);
        QVERIFY2(r.notRestored.isEmpty(), qPrintable(r.notRestored.join(QLatin1Char('\n'))));
        QCOMPARE(fixtures::Snapshot(dir_), before);
    }

    void whatCannotMoveIsReportedOnce()
    {
        MakeFiles({"a.txt", "b.txt", "c.txt"});
        RunDriver host;
        RenameRules rules;
        rules.Prefix.nAction = PrefixUpper;
        rules.Extension.nAction = ExtKeep;
        for (const char* n : {"a.txt", "b.txt", "c.txt"})
            host.names << QString::fromLatin1(n);
        host.rules = rules;
        RunChoices request;
        request.directory = dir_;
        host.Start(request);
        // Meanwhile B.txt went away and someone made a new a.txt.
        QCOMPARE(::unlink(Join(dir_, "B.txt").constData()), 0);
        QVERIFY(fixtures::WriteFile(Join(dir_, "a.txt"), "newcomer"));
        host.prompt.messages.clear();
        const UndoResult r = host.Undo();
        QCOMPARE(r.restored, 1);
        QCOMPARE(r.notRestored.size(), 2);
        // Both failures come in a single message.
        QCOMPARE(host.prompt.messages.size(), 1);
        QVERIFY(host.prompt.messages.first().startsWith(
            QStringLiteral("These files could not get their old names back:\nA.txt => a.txt: ")));
        QVERIFY(host.prompt.messages.first().contains(
            QStringLiteral("B.txt => b.txt: the file is missing")));
        // The newcomer keeps its contents and A.txt keeps the old file's, so the undo replaced
        // nothing.
        QCOMPARE(fixtures::ReadFile(Join(dir_, "a.txt")), QByteArray("newcomer"));
        QCOMPARE(fixtures::ReadFile(Join(dir_, "A.txt")), QByteArray("contents of a.txt"));
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"A.txt", "a.txt", "c.txt"}));
    }

    void afterACopyRunNothingIsReplaced()
    {
        MakeFiles({"a.txt"});
        RunDriver host;
        RenameRules rules;
        rules.Prefix.nAction = PrefixUpper;
        rules.Extension.nAction = ExtKeep;
        const UndoResult r = RunThenUndo(host, {"a.txt"}, rules, true);
        // The old file is still at a.txt, so A.txt cannot go back and nothing is restored.
        QCOMPARE(r.restored, 0);
        QCOMPARE(r.notRestored.size(), 1);
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"A.txt", "a.txt"}));
        QCOMPARE(fixtures::ReadFile(Join(dir_, "A.txt")), QByteArray("contents of a.txt"));
    }

    // Names are used exactly: trimming " b" to "b" would move a file the run never touched.
    void namesAreNotTrimmed()
    {
        MakeFiles({" b ", "b"});
        RunDriver host;
        host.names << QStringLiteral(" b ");
        RunChoices request;
        request.directory = dir_;
        // The given name is used exactly as written, spaces included.
        request.givenNames << QStringLiteral(" c ");
        host.Start(request);
        // The file named "b" is never touched: the run moves only " b ".
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{" c ", "b"}));
        const UndoResult r = host.Undo();
        QCOMPARE(r.restored, 1);
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{" b ", "b"}));
        // The untouched "b" still has its own contents after the undo.
        QCOMPARE(fixtures::ReadFile(Join(dir_, "b")), QByteArray("contents of b"));
    }
};

// Builds a main that runs this test class without a GUI application.
QTEST_GUILESS_MAIN(TestUndo)
#include "TestUndo.moc"
