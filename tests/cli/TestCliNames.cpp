// velmora-cli with names given by hand (--edit, --from-list), the history of runs (--history,
// --undo-run) and presets, each run as a user runs it: a process in a home of its own.
#include "support/Fixtures.h"
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using fixtures::Join;
using Files = fixtures::Files;

namespace {

struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// 1,000 files f0000..f0999, each holding its own name.
Files Thousand()
{
    Files files;
    for (int i = 0; i < 1000; ++i) {
        const QByteArray name = "f" + QByteArray::number(i).rightJustified(4, '0');
        files.insert(name, name);
    }
    return files;
}

// The same files with their names in reverse order: f0000 holds what f0999 held.
Files Reversed(const Files& files)
{
    Files out;
    const QList<QByteArray> names = files.keys();
    for (qsizetype i = 0; i < names.size(); ++i)
        out.insert(names.at(i), files.value(names.at(names.size() - 1 - i)));
    return out;
}

} // namespace

class TestCliNames : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    QByteArray dir_;
    QByteArray home_;
    qint64 fileSizeLimit_ = 0;
    QString visual_; // VISUAL as it stands, when set

    CliRun Run(const QStringList& args, const QByteArray& editorScript = QByteArray(),
               const QByteArray& input = QByteArray())
    {
        QProcess p;
        p.setWorkingDirectory(QString::fromUtf8(dir_));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("HOME"), QString::fromUtf8(home_));
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.remove(QStringLiteral("XDG_STATE_HOME"));
        env.remove(QStringLiteral("EDITOR"));
        env.remove(QStringLiteral("VISUAL"));
        if (!editorScript.isEmpty()) {
            // A command line with an argument of its own: split as a shell would, no shell run.
            const QByteArray script = tmp_->bytes() + "/editor script.sh";
            fixtures::WriteFile(script, "#!/bin/sh\n" + editorScript + "\n");
            env.insert(QStringLiteral("VISUAL"),
                       QStringLiteral("/bin/sh '") + QString::fromUtf8(script) + QLatin1Char('\''));
        }
        if (!visual_.isEmpty())
            env.insert(QStringLiteral("VISUAL"), visual_);
        p.setProcessEnvironment(env);
        if (fileSizeLimit_ > 0) {
            // A disk that fills up: every write past the limit fails with EFBIG.
            const rlim_t limit = rlim_t(fileSizeLimit_);
            p.setChildProcessModifier([limit]() {
                ::signal(SIGXFSZ, SIG_IGN);
                const struct rlimit r = {limit, limit};
                ::setrlimit(RLIMIT_FSIZE, &r);
            });
        }
        p.start(QStringLiteral(VELMORA_CLI_PATH), args);
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(120000))
            return {};
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

    void Make(const Files& files)
    {
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            QVERIFY(fixtures::WriteFile(Join(dir_, it.key()), it.value()));
    }

private slots:
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->realBytes() + "/w";
        home_ = tmp_->realBytes() + "/home";
        QVERIFY(::mkdir(dir_.constData(), 0755) == 0 && ::mkdir(home_.constData(), 0755) == 0);
    }

    // The editor gets the names one a line; what it leaves is what the files are called.
    void editInAnEditor_data()
    {
        QTest::addColumn<Files>("before");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("editor");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<Files>("after");
        QTest::addColumn<QByteArray>("err"); // standard error contains it

        const Files abc = {{"a", "A"}, {"b", "B"}, {"c", "C"}};
        // A swap and a reversal are planned as a whole: no name is taken, none gets "(2)".
        QTest::newRow("swap two lines")
            << abc << QStringList{"--edit"} << QByteArray("sed -i -n '1h;2{p;g;p};3,$p' \"$1\"")
            << 0 << Files{{"a", "B"}, {"b", "A"}, {"c", "C"}} << QByteArray();
        QTest::newRow("reverse all 1,000 lines")
            << Thousand() << QStringList{"--edit"}
            << QByteArray("tac \"$1\" > \"$1.new\" && mv \"$1.new\" \"$1\"") << 0
            << Reversed(Thousand()) << QByteArray();
        QTest::newRow("change nothing") << abc << QStringList{"--edit"} << QByteArray("true") << 0
                                        << abc << QByteArray("No name was changed");
        QTest::newRow("delete a line: refused")
            << abc << QStringList{"--edit"} << QByteArray("sed -i 2d \"$1\"") << 2 << abc
            << QByteArray("line 3: the list has 2 lines for 3 files");
        QTest::newRow("a name twice: refused")
            << abc << QStringList{"--edit"} << QByteArray("sed -i 's/^c$/a/' \"$1\"") << 2 << abc
            << QByteArray("line 3: \"a\" is also the name on line 1");
        QTest::newRow("a slash: refused")
            << abc << QStringList{"--edit"} << QByteArray("sed -i 's/^b$/..\\/b/' \"$1\"") << 2
            << abc << QByteArray("line 2: the new name contains \"/\"");
        QTest::newRow("the editor fails: refused")
            << abc << QStringList{"--edit"} << QByteArray("echo x > \"$1\"; exit 3") << 2 << abc
            << QByteArray("the editor ended with status 3");
        QTest::newRow("non-UTF-8 names, edited through their escapes")
            << Files{{"caf\xE9", "1"}, {"tab\there", "2"}} << QStringList{"--edit"}
            << QByteArray("sed -i 's/caf\\\\xE9/caf\\\\xE9-\\\\xFF/; s/tab\\\\there/new\\\\nline/' "
                          "\"$1\"")
            << 0 << Files{{"caf\xE9-\xFF", "1"}, {"new\nline", "2"}} << QByteArray();
        // A file the rules leave with its name keeps it, and says why, unless its line is
        // changed by hand; the exit status is then the one -n gives.
        QTest::newRow("a file the rules keep, its line left: status 1 and why")
            << abc << QStringList{"--search", "a", "--replace", "x/y", "--edit"}
            << QByteArray("true") << 1 << abc
            << QByteArray("velmora-cli: These files kept their names:\n"
                          "a: the new name contains \"/\"\n");
        QTest::newRow("a file the rules keep, named by hand")
            << abc << QStringList{"--search", "a", "--replace", "x/y", "--edit"}
            << QByteArray("sed -i 1s/a/z/ \"$1\"") << 0 << Files{{"z", "A"}, {"b", "B"}, {"c", "C"}}
            << QByteArray();
        QTest::newRow("start from the names of the rules, on the files given")
            << abc << QStringList{"-p", "upper", "--edit", "b", "c"} << QByteArray("true") << 0
            << Files{{"a", "A"}, {"B", "B"}, {"C", "C"}} << QByteArray();
    }
    void editInAnEditor()
    {
        QFETCH(Files, before);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, editor);
        QFETCH(int, exitCode);
        QFETCH(Files, after);
        QFETCH(QByteArray, err);
        Make(before);
        const CliRun r = Run(args, editor);
        QVERIFY2(r.err.contains(err), r.err.constData());
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(fixtures::SnapshotMap(dir_), after);
        // The history's undo gives every name back, swaps and cycles included.
        if (after != before) {
            const CliRun undo = Run({"--undo-run", "1"});
            QCOMPARE(undo.err, QByteArray());
            QCOMPARE(undo.exitCode, 0);
            QCOMPARE(fixtures::SnapshotMap(dir_), before);
        } else {
            QCOMPARE(Run({"--history"}).out, QByteArray()); // nothing renamed, no entry
        }
    }

    // The editor is found on PATH as a hook program is: a file without an interpreter line is
    // not handed to a shell, whatever it holds.
    void anEditorWithoutAnInterpreterLineIsNotStarted()
    {
        Make({{"a", "A"}});
        const QByteArray bin = tmp_->realBytes() + "/bin";
        QVERIFY(::mkdir(bin.constData(), 0755) == 0);
        const QByteArray editor = bin + "/plain-editor";
        QVERIFY(fixtures::WriteFile(editor, "echo ran > \"$1.ran\"; echo b > \"$1\"\n"));
        QCOMPARE(::chmod(editor.constData(), 0755), 0);
        visual_ = QString::fromUtf8(editor);
        const CliRun r = Run({"--edit"});
        visual_.clear();
        QCOMPARE(r.exitCode, 2);
        const QByteArray refusal = "velmora-cli: the editor \"" + editor +
                                   "\" could not be started: Exec format error; nothing was "
                                   "renamed.\n";
        QVERIFY2(r.err.contains(refusal), r.err.constData());
        QCOMPARE(fixtures::SnapshotMap(dir_), (Files{{"a", "A"}}));
    }

    void renameFromAList_data()
    {
        QTest::addColumn<Files>("before");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<Files>("after");
        QTest::addColumn<QByteArray>("err");

        const Files abc = {{"a", "A"}, {"b", "B"}, {"c", "C"}};
        QByteArray reverse;
        const QList<QByteArray> names = Thousand().keys();
        for (qsizetype i = 0; i < names.size(); ++i)
            reverse += names.at(i) + '\t' + names.at(names.size() - 1 - i) + '\n';
        QTest::newRow("swap") << abc << QByteArray("a\tb\nb\ta\n") << 0
                              << Files{{"a", "B"}, {"b", "A"}, {"c", "C"}} << QByteArray();
        QTest::newRow("a cycle of three")
            << abc << QByteArray("a\tb\nb\tc\nc\ta\n") << 0
            << Files{{"a", "C"}, {"b", "A"}, {"c", "B"}} << QByteArray();
        QTest::newRow("reverse 1,000")
            << Thousand() << reverse << 0 << Reversed(Thousand()) << QByteArray();
        QTest::newRow("a chain, in any order")
            << abc << QByteArray("a\tb\nb\tc\nc\td\n") << 0
            << Files{{"b", "A"}, {"c", "B"}, {"d", "C"}} << QByteArray();
        QTest::newRow("nothing changes")
            << abc << QByteArray("a\ta\nb\tb\n") << 0 << abc << QByteArray("No name was changed");
        QTest::newRow("a missing file: refused") << abc << QByteArray("a\tx\nzz\ty\n") << 2 << abc
                                                 << QByteArray("line 2: there is no file \"zz\"");
        QTest::newRow("a new name twice: refused")
            << abc << QByteArray("a\tx\nb\tx\n") << 2 << abc
            << QByteArray("line 2: \"x\" is also the new name on line 1");
        QTest::newRow("a slash: refused") << abc << QByteArray("a\tsub/a\n") << 2 << abc
                                          << QByteArray("line 1: the new name contains \"/\"");
        QTest::newRow("non-UTF-8 names")
            << Files{{"caf\xE9", "1"}, {"x", "2"}}
            << QByteArray("caf\\xE9\tcaf\\xE9-\\xFF\nx\ta\\tb\n") << 0
            << Files{{"caf\xE9-\xFF", "1"}, {"a\tb", "2"}} << QByteArray();
    }
    void renameFromAList()
    {
        QFETCH(Files, before);
        QFETCH(QByteArray, list);
        QFETCH(int, exitCode);
        QFETCH(Files, after);
        QFETCH(QByteArray, err);
        Make(before);
        const QByteArray path = tmp_->bytes() + "/list.txt";
        QVERIFY(fixtures::WriteFile(path, list));
        const CliRun r = Run({"--from-list", QString::fromUtf8(path)});
        QVERIFY2(r.err.contains(err), r.err.constData());
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(fixtures::SnapshotMap(dir_), after);
        if (after != before) {
            QCOMPARE(Run({"--undo-run", "1"}).exitCode, 0);
            QCOMPARE(fixtures::SnapshotMap(dir_), before);
            QCOMPARE(Run({"--from-list", QString::fromUtf8(path)}).exitCode, 0);
            QCOMPARE(fixtures::SnapshotMap(dir_), after);
        }
        // The same list from standard input.
        if (exitCode == 0 && before.size() < 10) {
            fixtures::RemoveTree(dir_);
            QVERIFY(::mkdir(dir_.constData(), 0755) == 0);
            Make(before);
            QCOMPARE(Run({"--from-list", "-"}, QByteArray(), list).exitCode, 0);
            QCOMPARE(fixtures::SnapshotMap(dir_), after);
        }
    }

    // Three runs, then each of them undone out of order: later runs are respected, and what
    // cannot be restored is named with the reason.
    void undoAnyRunOfTheHistory()
    {
        Make({{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}, {"e", "e"}});
        QCOMPARE(Run({"-p", "upper", "a", "b", "c", "e"}).exitCode, 0); // a b c e -> A B C E
        QVERIFY(fixtures::WriteFile(tmp_->bytes() + "/l2", "A\tA2\n"));
        QCOMPARE(Run({"--from-list", QString::fromUtf8(tmp_->bytes() + "/l2")}).exitCode, 0);
        QVERIFY(fixtures::WriteFile(tmp_->bytes() + "/l3", "d\tb\n")); // takes B's old name
        QCOMPARE(Run({"--from-list", QString::fromUtf8(tmp_->bytes() + "/l3")}).exitCode, 0);
        QVERIFY(::unlink(Join(dir_, "E").constData()) == 0);

        CliRun history = Run({"--history"});
        QCOMPARE(history.exitCode, 0);
        QCOMPARE(history.err, QByteArray());
        QList<QByteArray> lines = history.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 3);
        const QRegularExpression line(QStringLiteral(
            "^(\\d)  \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  (.*)  (\\d) files?  (.*)$"));
        const QStringList summaries = {
            "names from the list " + QString::fromUtf8(tmp_->bytes()) + "/l3",
            "names from the list " + QString::fromUtf8(tmp_->bytes()) + "/l2",
            "Upper Case / Modify extension"};
        for (int i = 0; i < 3; ++i) {
            const QRegularExpressionMatch m = line.match(QString::fromUtf8(lines.at(i)));
            QVERIFY2(m.hasMatch(), lines.at(i).constData());
            QCOMPARE(m.captured(1), QString::number(3 - i)); // its own number, newest first
            QCOMPARE(m.captured(2), QString::fromUtf8(dir_));
            QCOMPARE(m.captured(3), QString::number(i == 2 ? 4 : 1));
            QCOMPARE(m.captured(4), summaries.at(i));
        }

        // Run 2: A2 gets its name back although a later run came after it.
        CliRun undo = Run({"--undo-run", "2"});
        QCOMPARE(undo.err, QByteArray());
        QCOMPARE(undo.exitCode, 0);
        QCOMPARE(fixtures::SnapshotMap(dir_),
                 (Files{{"A", "a"}, {"B", "b"}, {"C", "c"}, {"b", "d"}}));
        // The undo is a run of its own, number 4; the numbers of the others stay.
        lines = Run({"--history"}).out.trimmed().split('\n');
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.at(0).startsWith("4  "));
        QVERIFY(lines.at(0).contains("  1 file  undo of the run of "));
        QVERIFY2(lines.at(2).startsWith("2  ") && lines.at(2).endsWith("  (undone by 4)"),
                 lines.at(2).constData());
        QVERIFY(lines.at(3).startsWith("1  "));

        undo = Run({"--undo-run", "1"});
        QCOMPARE(undo.exitCode, 1);
        QCOMPARE(undo.err, QByteArray("velmora-cli: E: missing: it cannot get back its old name "
                                      "\"e\"\n"
                                      "velmora-cli: B: its old name \"b\" is taken\n"));
        QCOMPARE(fixtures::SnapshotMap(dir_),
                 (Files{{"a", "a"}, {"B", "b"}, {"c", "c"}, {"b", "d"}}));

        undo = Run({"--undo-run", "9"});
        QCOMPARE(undo.exitCode, 2);
        QCOMPARE(undo.err, QByteArray("velmora-cli: There is no run 9 in the history (see "
                                      "--history).\n"));
        QCOMPARE(Run({"--history", "-n"}).out.count('\n'), 5);
        QCOMPARE(Run({"-n", "-p", "lower", "B"}).exitCode, 0); // a Preview adds no entry
        QCOMPARE(Run({"--history"}).out.count('\n'), 5);
    }

    void presetsSaveLoadAndOverride()
    {
        Make({{"x.Txt", "x"}, {"y.Txt", "y"}});
        CliRun r = Run({"-p", "upper", "-x", "lower", "--sub", "X", "Z", "--save-preset", "Tidy"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(fixtures::SnapshotMap(dir_), (Files{{"x.Txt", "x"}, {"y.Txt", "y"}}));
        QCOMPARE(Run({"--list-presets"}).out, QByteArray("Tidy\n"));
        // Options after --preset change it; those before it are replaced by it.
        r = Run({"-p", "lower", "--preset", "Tidy", "-x", "keep", "x.Txt"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(fixtures::SnapshotMap(dir_), (Files{{"Z.Txt", "x"}, {"y.Txt", "y"}}));

        // A damaged preset: what can be read is used, what cannot is said.
        const QByteArray path = home_ + "/.config/Velmora/presets/Tidy.preset";
        QByteArray text = fixtures::ReadFile(path);
        text.replace("prefix.action=Upper Case", "prefix.action=Shout\nprefix.glitter=yes");
        QVERIFY(fixtures::WriteFile(path, text));
        r = Run({"--preset", "Tidy", "y.Txt"});
        QCOMPARE(r.err,
                 QByteArray("velmora-cli: warning: preset \"Tidy\", line 2: \"Shout\" cannot "
                            "be read for prefix.action: skipped\n"
                            "velmora-cli: warning: preset \"Tidy\", line 3: unknown key "
                            "\"prefix.glitter\": skipped\n"));
        QCOMPARE(fixtures::SnapshotMap(dir_), (Files{{"Z.Txt", "x"}, {"y.txt", "y"}}));

        r = Run({"--preset", "Nope", "y.txt"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.contains("There is no preset \"Nope\"."));
    }

    // The entry of a run is outside input when it is undone: a pair edited to reach a file
    // outside the run's folder moves nothing; an undone run is not undone twice.
    void anEditedEntryMovesNothing()
    {
        Make({{"a", "a"}, {"stolen.txt", "s"}});
        const QByteArray outside = tmp_->realBytes() + "/outside";
        QVERIFY(::mkdir(outside.constData(), 0755) == 0);
        QVERIFY(fixtures::WriteFile(outside + "/victim.txt", "victim"));
        QCOMPARE(Run({"-p", "upper", "a"}).exitCode, 0);
        const QByteArray history = home_ + "/.local/state/velmora/history";
        const QList<QByteArray> entries = fixtures::Names(history);
        QCOMPARE(entries.size(), 1);
        const QByteArray path = history + "/" + entries.first();
        QByteArray text = fixtures::ReadFile(path);
        text.replace("a\tA\n", "a\tA\nstolen.txt\t../outside/victim.txt\n");
        QVERIFY(fixtures::WriteFile(path, text));
        CliRun undo = Run({"--undo-run", "1"});
        QCOMPARE(undo.exitCode, 2);
        QVERIFY2(undo.err.contains("is damaged (line ") &&
                     undo.err.contains(": \"../outside/victim.txt\" is a path, not a name); "
                                       "nothing was undone."),
                 undo.err.constData());
        QCOMPARE(fixtures::SnapshotMap(dir_), (Files{{"A", "a"}, {"stolen.txt", "s"}}));
        QCOMPARE(fixtures::SnapshotMap(outside), (Files{{"victim.txt", "victim"}}));

        text.replace("stolen.txt\t../outside/victim.txt\n", "");
        QVERIFY(fixtures::WriteFile(path, text));
        QCOMPARE(Run({"--undo-run", "1"}).exitCode, 0);
        QCOMPARE(fixtures::SnapshotMap(dir_), (Files{{"a", "a"}, {"stolen.txt", "s"}}));
        undo = Run({"--undo-run", "1"});
        QCOMPARE(undo.exitCode, 2);
        QCOMPARE(undo.err, QByteArray("velmora-cli: This run was already undone by entry 2.\n"));
        QVERIFY(Run({"--history"}).out.trimmed().split('\n').at(1).endsWith("  (undone by 2)"));
    }

    // A history that fills the disk: the run says so and fails, its entry says it is
    // incomplete, and its undo gives back what the entry lists and fails too.
    void aHistoryThatCannotBeWrittenFailsTheRun()
    {
        Files files;
        for (int i = 0; i < 300; ++i) {
            const QByteArray name = "file_" + QByteArray::number(i).rightJustified(3, '0');
            files.insert(name, name);
        }
        Make(files);
        fileSizeLimit_ = 4096;
        const CliRun run = Run({"-p", "upper"});
        fileSizeLimit_ = 0;
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("could not be written (File too large): it lacks the files "
                                  "moved after that."),
                 run.err.constData());
        QCOMPARE(fixtures::Names(dir_).size(), 300);
        QVERIFY(Run({"--history"})
                    .out.endsWith("  (incomplete: the history lacks some of its moves)\n"));

        const CliRun undo = Run({"--undo-run", "1"});
        QCOMPARE(undo.exitCode, 1);
        QVERIFY(undo.err.contains("The history of this run is incomplete"));
        const Files after = fixtures::SnapshotMap(dir_);
        QCOMPARE(after.size(), 300);
        int restored = 0;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            QCOMPARE(it.key().toLower(), it.value()); // each file under its own name
            restored += it.key() == it.value() ? 1 : 0;
        }
        QVERIFY(restored > 0 && restored < 300);
    }

    // Names may hold anything but "/": printed, they neither drive the terminal nor make a
    // line of their own.
    void namesCannotDriveTheTerminal_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("a preview") << QStringList{"-n", "-p", "upper"}
                                   << QByteArray("a\\x1B[2Jb  => A\\x1B[2JB\n"
                                                 "x\\nFORGED  => X\\nFORGED\n");
        QTest::newRow("a run") << QStringList{"-p", "upper"}
                               << QByteArray("Rename a\\x1B[2Jb to A\\x1B[2JB\n"
                                             "Rename x\\nFORGED to X\\nFORGED\n");
    }
    void namesCannotDriveTheTerminal()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, out);
        Make({{"a\x1b[2Jb", "1"}, {"x\nFORGED", "2"}});
        const CliRun r = Run(args << QStringLiteral("--sort") << QStringLiteral("name"));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, out);
    }

    // What the history folder holds is read as data: a link to a device is not read.
    void aHistoryEntryThatIsALinkIsSkipped()
    {
        const QByteArray history = home_ + "/.local/state/velmora/history";
        QVERIFY(QDir().mkpath(QString::fromUtf8(history)));
        QVERIFY(::symlink("/dev/zero",
                          QByteArray(history + "/20260101T000000.000000000-z.run").constData()) ==
                0);
        const CliRun r = Run({"--history"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray());
    }

    // An undo with hooks goes through the plan as any undo does: a swap is undone, not
    // turned into "a (2)", and the hook runs once for each file.
    void anUndoWithHooksRestoresASwap()
    {
        Make({{"a", "A"}, {"b", "B"}, {"c", "C"}});
        QVERIFY(fixtures::WriteFile(tmp_->bytes() + "/swap", "a\tb\nb\tc\nc\ta\n"));
        QCOMPARE(Run({"--from-list", QString::fromUtf8(tmp_->bytes() + "/swap")}).exitCode, 0);
        QCOMPARE(fixtures::SnapshotMap(dir_), (Files{{"a", "C"}, {"b", "A"}, {"c", "B"}}));
        const QByteArray hook = tmp_->bytes() + "/hook.sh";
        QVERIFY(fixtures::WriteFile(hook, "#!/bin/sh\necho \"$1\" >> \"$0.log\"\n"));
        const CliRun undo =
            Run({"--undo-run", "1", "--after", "/bin/sh " + QString::fromUtf8(hook) + " %1"});
        QCOMPARE(undo.err, QByteArray());
        QCOMPARE(undo.exitCode, 0);
        QCOMPARE(fixtures::SnapshotMap(dir_), (Files{{"a", "A"}, {"b", "B"}, {"c", "C"}}));
        QList<QByteArray> ran = fixtures::ReadFile(hook + ".log").trimmed().split('\n');
        std::sort(ran.begin(), ran.end());
        QCOMPARE(ran, (QList<QByteArray>{"a", "b", "c"}));
    }

    // A preset of that name is replaced only when asked: the window asks, the command line
    // cannot.
    void savingOverAPreset_data()
    {
        QTest::addColumn<QStringList>("again");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<QByteArray>("preview"); // what the preset then does to x.Txt
        QTest::newRow("kept without --replace-preset")
            << QStringList{"-p", "lower", "--save-preset", "Tidy"} << 2
            << QByteArray("velmora-cli: there is already a preset \"Tidy\": give "
                          "--replace-preset to replace it\n")
            << QByteArray("x.Txt  => X.Txt\n");
        QTest::newRow("replaced with it")
            << QStringList{"--replace-preset", "-p", "lower", "--save-preset", "Tidy"} << 0
            << QByteArray() << QByteArray("x.Txt  => x.Txt\n");
    }
    void savingOverAPreset()
    {
        QFETCH(QStringList, again);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, err);
        QFETCH(QByteArray, preview);
        Make({{"x.Txt", "x"}});
        QCOMPARE(Run({"-p", "upper", "--save-preset", "Tidy"}).exitCode, 0);
        const CliRun r = Run(again);
        QCOMPARE(r.err, err);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(Run({"-v", "-n", "--preset", "Tidy", "x.Txt"}).out.left(preview.size()), preview);
    }

    // The order and the portable modes change names: a preset keeps them. One saved before
    // they were kept loads with both off.
    void orderAndPortableModesInAPreset()
    {
        Make({{"b.txt", "bbb"}, {"a.txt", "a"}, {"c d.txt", "cc"}});
        CliRun r = Run({"--sort", "size", "--portable", "posix", "-e", "<ddd>_<curprefix>.<curext>",
                        "--save-preset", "Numbered"});
        QCOMPARE(r.exitCode, 0);
        r = Run({"-n", "--preset", "Numbered"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, QByteArray("a.txt  => 001_a.txt\n"
                                   "c d.txt  => 002_c_d.txt\n"
                                   "b.txt  => 003_b.txt\n"));
        // Options after the preset change it.
        r = Run({"-n", "--preset", "Numbered", "--sort", "name", "--portable", "none"});
        QCOMPARE(r.out, QByteArray("a.txt  => 001_a.txt\n"
                                   "b.txt  => 002_b.txt\n"
                                   "c d.txt  => 003_c d.txt\n"));

        const QByteArray path = home_ + "/.config/Velmora/presets/Numbered.preset";
        QByteArray text = fixtures::ReadFile(path);
        QVERIFY(text.contains("\nsort=size\n") && text.contains("\nportable=posix\n"));
        text.replace("\nsort=size\n", "\n");
        text.replace("\nportable=posix\n", "\n");
        QVERIFY(fixtures::WriteFile(path, text));
        r = Run({"-n", "--preset", "Numbered"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, QByteArray("a.txt  => 001_a.txt\n"
                                   "b.txt  => 002_b.txt\n"
                                   "c d.txt  => 003_c d.txt\n"));
    }
};

QTEST_GUILESS_MAIN(TestCliNames)
#include "TestCliNames.moc"
