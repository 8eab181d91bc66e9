// Rename scripts through the run: what a script gives each file, what it is kept from (files,
// processes, Qt, modules), a call that never ends, errors with their lines, and the script
// file's own checks.
#include "base/RawName.h"
#include "naming/RenameScript.h"
#include "run/RunController.h"
#include "support/Fixtures.h"
#include <QElapsedTimer>
#include <QtTest>

using fixtures::Join;

namespace {

// Each file's outcome as one line: "old => new", or "old: why it keeps its name".
struct Outcomes : RunObserver
{
    // One entry for each FileDone call, appended in the order the controller reports files; Run
    // copies them out once the run is over.
    QStringList lines;
    void Progress(const RunProgress&) override {}
    void PreviewLine(const QString&) override {}
    // A non-empty kept reason wins over the new name, so a file that keeps its name shows only
    // why, as in "notes.txt: the script gave no name".
    void FileDone(const FileOutcome& o) override
    {
        lines << (o.kept.isEmpty() ? o.oldName + QStringLiteral(" => ") + o.newName
                                   : o.oldName + QStringLiteral(": ") + o.kept);
    }
};

// Only the prefix action and the script text are set; every other rule stays at RenameRules'
// defaults.
RenameRules ScriptRules(const QString& script)
{
    RenameRules rules;
    rules.Prefix.nAction = PrefixScript;
    rules.sScript = script;
    return rules;
}

} // namespace

class TestRenameScript : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // The directory the runs work in, replaced by init before each test function and each data
    // row.
    QByteArray dir_;

    // Creates each named file that is missing, with its own name as its contents, runs the script
    // over the names in list order and hands back one outcome line per file. A file written
    // beforehand keeps its contents, which is how namesFromScripts gives 12345.txt nine bytes. No
    // undo record is kept, and stop stays false throughout, so the run is never asked to stop from
    // outside.
    RunResult Run(const QString& script, const QList<QByteArray>& names, bool preview,
                  QStringList* lines)
    {
        for (const QByteArray& name : names) {
            if (!fixtures::Exists(Join(dir_, name)))
                fixtures::WriteFile(Join(dir_, name), name);
        }
        RunChoices choices;
        choices.directory = dir_;
        choices.names = names;
        choices.rules = ScriptRules(script);
        choices.preview = preview;
        choices.keepUndoRecord = false;
        RunController controller;
        Outcomes outcomes;
        std::atomic<bool> stop{false};
        const RunResult result = controller.Run(choices, outcomes, stop);
        *lines = outcomes.lines;
        return result;
    }

private slots:
    void init()
    {
        // Each test function and each data row gets a new TempDir; the assignment drops the
        // previous one.
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->realBytes();
    }

    // Each row holds a script, the files in list order, and one expected outcome line per file,
    // formatted as Outcomes writes them.
    void namesFromScripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::addColumn<QStringList>("expected");

        // Indexes 0, 1 and 2 give 100, 105 and 110, and the count is 3. For "b", which has no
        // extension, the result reads "110-of-3": the trailing dot the script appends does not
        // reach the planned name.
        QTest::newRow("numbered by 5 from 100")
            << QStringLiteral(
                   "function newName(file) {\n"
                   "    return (100 + 5 * file.index) + \"-of-\" + file.count + \".\" +\n"
                   "           file.extension;\n}")
            << QList<QByteArray>{"c.txt", "a.jpg", "b"}
            << QStringList{"c.txt => 100-of-3.txt", "a.jpg => 105-of-3.jpg", "b => 110-of-3"};
        // The prefix is the name before its last dot: "x.tar" has length 5 and half 2, so "tar" +
        // "x." + "." + "gz" gives "tarx..gz"; "left right" (10 characters) splits after five, into
        // "left " and "right".
        QTest::newRow("halves swapped")
            << QStringLiteral(
                   "function newName(f) {\n"
                   "    var half = Math.floor(f.prefix.length / 2);\n"
                   "    return f.prefix.slice(half) + f.prefix.slice(0, half) + \".\" +\n"
                   "           f.extension;\n}")
            << QList<QByteArray>{"abcd.txt", "left right.mp3", "x.tar.gz"}
            << QStringList{"abcd.txt => cdab.txt", "left right.mp3 => rightleft .mp3",
                           "x.tar.gz => tarx..gz"};
        // A value the file has, or none: undefined keeps the name, with a reason.
        QTest::newRow("meta, undefined when missing")
            << QStringLiteral("function newName(file) {\n"
                              "    var day = file.meta(\"namedate:yyyy-MM-dd\");\n"
                              "    return day === undefined ? undefined : day + \" \" + "
                              "file.name;\n}")
            << QList<QByteArray>{"IMG_20200101_123456.jpg", "notes.txt"}
            << QStringList{"IMG_20200101_123456.jpg => 2020-01-01 IMG_20200101_123456.jpg",
                           "notes.txt: the script gave no name"};
        // An unknown meta command raises a TypeError that the outcome line shows, with no line
        // number, unlike the errors thrown in the script body below.
        QTest::newRow("meta of no such command")
            << QStringLiteral("function newName(file) {\n  return file.meta(\"nonsense\");\n}")
            << QList<QByteArray>{"a.txt"}
            << QStringList{"a.txt: script error: TypeError: file.meta: \"nonsense\" is no "
                           "metadata command"};
        // Relies on namesFromScripts writing nine bytes into 12345.txt before the run, so
        // file.size is 9; the year test and the non-empty last part of the folder each give true.
        QTest::newRow("size, folder and date")
            << QStringLiteral(
                   "function newName(file) {\n"
                   "    var folder = file.folder.split(\"/\").pop();\n"
                   "    return file.size + \"-\" + (file.modified.getFullYear() > 2000) +\n"
                   "           \"-\" + (folder.length > 0);\n}")
            << QList<QByteArray>{"12345.txt"} << QStringList{"12345.txt => 9-true-true"};
        // The other files are named; the one whose call throws shows the line and the message.
        QTest::newRow("throws")
            << QStringLiteral("function newName(file) {\n"
                              "    if (file.index === 1)\n"
                              "        throw new Error(\"no name for \" + file.name);\n"
                              "    return \"n\" + file.index;\n}")
            << QList<QByteArray>{"a", "b", "c"}
            << QStringList{"a => n0", "b: script error at line 3: Error: no name for b", "c => n2"};
        // A thrown value that is not an Error is shown as it is, with no line.
        QTest::newRow("throws a text")
            << QStringLiteral("function newName(file) { throw \"plain\"; }")
            << QList<QByteArray>{"a"} << QStringList{"a: script error: plain"};
        // What would reach outside is simply not there.
        QTest::newRow("readFile") << QStringLiteral("function newName(f) {\n"
                                                    "  return readFile(\"/etc/passwd\");\n}")
                                  << QList<QByteArray>{"a"}
                                  << QStringList{"a: script error at line 2: ReferenceError: "
                                                 "readFile is not defined"};
        QTest::newRow("require") << QStringLiteral(
                                        "function newName(f) {\n"
                                        "  return require(\"fs\").readFileSync(\"x\");\n}")
                                 << QList<QByteArray>{"a"}
                                 << QStringList{"a: script error at line 2: ReferenceError: "
                                                "require is not defined"};
        QTest::newRow("Qt") << QStringLiteral("function newName(f) {\n"
                                              "  Qt.openUrlExternally(\"file:///\");\n}")
                            << QList<QByteArray>{"a"}
                            << QStringList{"a: script error at line 2: ReferenceError: Qt is not "
                                           "defined"};
        QTest::newRow("XMLHttpRequest")
            << QStringLiteral("function newName(f) {\n  var r = new XMLHttpRequest();\n}")
            << QList<QByteArray>{"a"}
            << QStringList{"a: script error at line 2: ReferenceError: XMLHttpRequest is not "
                           "defined"};
        // Code run through eval reports only the error, with no line number.
        QTest::newRow("eval of such code")
            << QStringLiteral("function newName(f) {\n"
                              "  return eval(\"require('child_process')\");\n}")
            << QList<QByteArray>{"a"}
            << QStringList{"a: script error: ReferenceError: require is not defined"};
        // typeof on an undeclared name gives "undefined" without throwing, so this row checks that
        // none of the four names exists while the call still returns a name.
        QTest::newRow("print, console, Atomics")
            << QStringLiteral("function newName(f) {\n"
                              "  return typeof print + typeof console + typeof Atomics + typeof "
                              "process;\n}")
            << QList<QByteArray>{"a"} << QStringList{"a => undefinedundefinedundefinedundefined"};
        // The script's result is planned like any rule's: cleaned names, a swap.
        QTest::newRow("a name Linux refuses")
            << QStringLiteral("function newName(f) { return f.index ? \"\" : \"a/b\"; }")
            << QList<QByteArray>{"a", "b"}
            << QStringList{"a: the new name contains \"/\"", "b: the new name is empty"};
        // An arrow function bound with const counts as newName; the template literal gives "0-txt"
        // for index 0 and extension txt.
        QTest::newRow("declared with const")
            << QStringLiteral("const newName = (file) => `${file.index}-${file.extension}`;")
            << QList<QByteArray>{"a.txt"} << QStringList{"a.txt => 0-txt"};
        // The name is case-sensitive: newname does not count, and each file keeps its name with
        // that reason.
        QTest::newRow("no newName")
            << QStringLiteral("var newname = 1;") << QList<QByteArray>{"a"}
            << QStringList{"a: the script defines no function newName(file)"};
        QTest::newRow("its first run throws")
            << QStringLiteral("var x = 1;\nundefinedFunction();\nfunction newName(f) {}")
            << QList<QByteArray>{"a"}
            << QStringList{"a: script error at line 2: ReferenceError: undefinedFunction is not "
                           "defined"};
    }

    // Writes 12345.txt with nine bytes before Run, which leaves existing files alone, so the size
    // row sees 9. Each row runs as a preview that still reports every file's outcome, and the run
    // must complete even when every file keeps its name.
    void namesFromScripts()
    {
        QFETCH(QString, script);
        QFETCH(QList<QByteArray>, names);
        QFETCH(QStringList, expected);
        QVERIFY(fixtures::WriteFile(Join(dir_, "12345.txt"), "123456789"));
        QStringList lines;
        const RunResult result = Run(script, names, true, &lines);
        QCOMPARE(int(result.outcome), int(RunOutcome::Completed));
        QCOMPARE(lines, expected);
    }

    // A call that never ends is stopped; the files after it are named all the same, and a
    // first run that never ends costs its 250 ms once, not once a file.
    void endlessCallsAreStopped_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("atMostMs");
        // The catch clause swallows every exception the script can catch, so the loop on index 1
        // ends only if the stop cannot be caught; files 0 and 2 are still named.
        QTest::newRow("in one call")
            << QStringLiteral("function newName(f) {\n"
                              "  while (f.index === 1) { try { for (;;) {} } catch (e) {} }\n"
                              "  return \"n\" + f.index;\n}")
            << QStringList{"a => n0", "b: the script took too long (more than 250 ms)", "c => n2"}
            << 1500;
        // The top-level loop never ends, so newName is never defined and every file carries the
        // timeout reason; the whole run must still end within 1500 ms.
        QTest::newRow("in its first run")
            << QStringLiteral("for (;;) {}\nfunction newName(f) { return \"x\"; }")
            << QStringList{"a: the script took too long (more than 250 ms)",
                           "b: the script took too long (more than 250 ms)",
                           "c: the script took too long (more than 250 ms)"}
            << 1500;
    }

    void endlessCallsAreStopped()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, expected);
        QFETCH(int, atMostMs);
        // Timed from before the run: at least 250 ms shows the limit was waited out, and the upper
        // bound shows the run did not hang on the script.
        QElapsedTimer timer;
        timer.start();
        QStringList lines;
        const RunResult result = Run(script, {"a", "b", "c"}, true, &lines);
        QVERIFY2(timer.elapsed() < atMostMs, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(timer.elapsed() >= 250);
        QCOMPARE(int(result.outcome), int(RunOutcome::Completed));
        QCOMPARE(lines, expected);
    }

    // A script that cannot even be read as JavaScript stops the run before anything happens.
    void scriptsThatCannotRun_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        QTest::newRow("syntax error")
            << QStringLiteral("function newName(f) {\n  return f.name +;\n}")
            << QStringLiteral("The script cannot run: script error at line 2: SyntaxError: "
                              "Expected token `numeric literal'.");
        QTest::newRow("import") << QStringLiteral("import(\"/etc/passwd\");")
                                << QStringLiteral("The script cannot run: script error at line "
                                                  "1: SyntaxError: Unexpected token `import'.");
        // Closing the body it is checked in must not make it run at the check.
        QTest::newRow("breaks out of its check")
            << QStringLiteral("}); for (;;) {} (function () {")
            << QStringLiteral("The script cannot run: script error at line 1: SyntaxError: "
                              "Expected token `;'.");
        // Text made only of whitespace counts as empty.
        QTest::newRow("empty") << QStringLiteral(" \n ")
                               << QStringLiteral("The script cannot run: the script is empty: "
                                                 "write a function newName(file) that returns "
                                                 "the new name.");
    }

    // A real run, not a preview: even so, a script refused at its check ends the run with
    // ExpressionRefused, reports no file, and leaves "a" in place.
    void scriptsThatCannotRun()
    {
        QFETCH(QString, script);
        QFETCH(QString, message);
        QElapsedTimer timer;
        timer.start();
        QStringList lines;
        const RunResult result = Run(script, {"a"}, false, &lines);
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(int(result.outcome), int(RunOutcome::ExpressionRefused));
        QCOMPARE(result.messages, QStringList{message});
        QCOMPARE(lines, QStringList());
        QVERIFY(fixtures::Exists(Join(dir_, "a")));
    }

    // A real run: the plan swaps two names through a free one; nothing is lost.
    void aRealRunSwaps()
    {
        // Index 0 wants "b.txt" and index 1 wants "a.txt", each held by the other. The snapshot
        // maps names to contents, and Run wrote each file's name as its contents, so a.txt must
        // now hold "b.txt" and b.txt "a.txt".
        QStringList lines;
        const RunResult result = Run(
            QStringLiteral("function newName(f) { return f.index === 0 ? \"b.txt\" : \"a.txt\"; }"),
            {"a.txt", "b.txt"}, false, &lines);
        QCOMPARE(int(result.outcome), int(RunOutcome::Completed));
        QCOMPARE(result.renamed, 2);
        const fixtures::Files after = fixtures::SnapshotMap(dir_);
        QCOMPARE(after, (fixtures::Files{{"a.txt", "b.txt"}, {"b.txt", "a.txt"}}));
    }

    void scriptFiles_data()
    {
        // In the error column, %1 is filled with the script's path; an empty error means the read
        // must succeed and return the bytes as text.
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("error"); // %1: the file's path
        // A comment whose bytes are valid UTF-8 is read as it is; the next row writes that
        // character as a single byte that is not valid UTF-8, and is refused.
        QTest::newRow("UTF-8") << QByteArray("// caf\xC3\xA9\nfunction newName(f) {}\n")
                               << QString();
        QTest::newRow("Latin-1") << QByteArray("// caf\xE9\nfunction newName(f) {}\n")
                                 << QStringLiteral("the script %1 is not UTF-8 text");
        // Exactly 1024 * 1024 bytes is accepted and one byte more is refused, so the limit
        // includes its bound.
        QTest::newRow("1 MB") << QByteArray(1024 * 1024, ' ') << QString();
        QTest::newRow("1 MB and a byte") << QByteArray(1024 * 1024 + 1, ' ')
                                         << QStringLiteral("the script %1 is larger than 1 MB");
    }

    void scriptFiles()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, error);
        const QByteArray path = Join(dir_, "rename.js");
        QVERIFY(fixtures::WriteFile(path, contents));
        QString script;
        QCOMPARE(ReadScriptFile(path, &script),
                 error.isEmpty() ? QString() : error.arg(QString::fromUtf8(path)));
        // After a refusal, script must be empty.
        if (error.isEmpty())
            QCOMPARE(script, QString::fromUtf8(contents));
        else
            QCOMPARE(script, QString());
        // A path that does not exist gives an error beginning "cannot read the script"; the rest
        // of its text is not checked.
        QVERIFY(ReadScriptFile(Join(dir_, "missing.js"), &script)
                    .startsWith(QStringLiteral("cannot read the script")));
    }
};

QTEST_GUILESS_MAIN(TestRenameScript)
#include "TestRenameScript.moc"
