// Program hooks: placeholder replacement, word splitting and starting programs without a
// shell (argdump records the arguments it really received).
#include "base/CommandLine.h"
#include "base/RawName.h"
#include "run/Hooks.h"
#include "support/Fixtures.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// Tests the program hooks: replacing a placeholder in text, splitting a command line into words,
// deciding whether a hook line is set, and RunAndWait, which starts a program straight from those
// words in a given directory and returns its status. kArgdump is the test tool run by most rows.
// It writes its argument count, working directory and each argument to the file named by
// ARGDUMP_OUT. ParseRecord reads that file back so each row can compare the exact bytes received.
// Rows that carry shell syntax also check that no file named "pwned" appears.
const QByteArray kArgdump = QByteArrayLiteral(VELMORA_TEST_TOOLS_DIR "/argdump");

// The parsed argdump output; valid is set only when every field was read and nothing is left over.
struct Record
{
    bool valid = false;
    int argc = -1;
    QByteArray cwd;
    QList<QByteArray> argv;
};

// Reads "<len>:<bytes>\n" at `pos`.
bool ReadField(const QByteArray& text, qsizetype& pos, QByteArray* out)
{
    // A field is a decimal length, a colon, that many bytes and a line feed. For example "3:abc\n"
    // at 0 gives colon 1, len 3, checks text[5] is '\n', yields "abc" and moves pos to 6.
    const qsizetype colon = text.indexOf(':', pos);
    if (colon < 0)
        return false;
    bool ok = false;
    const qsizetype len = text.mid(pos, colon - pos).toLongLong(&ok);
    // The byte after the counted bytes must exist and be the line feed, so a short or over-long
    // length is rejected rather than read past.
    if (!ok || colon + 1 + len >= text.size() || text.at(colon + 1 + len) != '\n')
        return false;
    *out = text.mid(colon + 1, len);
    pos = colon + 2 + len;
    return true;
}

// The one record of an argdump output file.
Record ParseRecord(const QByteArray& text)
{
    Record r;
    if (!text.startsWith("argc="))
        return r;
    // The first line is "argc=<n>"; the count taken from it decides how many argument fields
    // follow.
    qsizetype pos = text.indexOf('\n');
    r.argc = text.mid(5, pos - 5).toInt();
    ++pos;
    if (text.mid(pos, 4) != "cwd=")
        return r;
    pos += 4;
    if (!ReadField(text, pos, &r.cwd))
        return r;
    for (int i = 0; i < r.argc; ++i) {
        QByteArray a;
        if (!ReadField(text, pos, &a))
            return r;
        r.argv << a;
    }
    // Any trailing bytes after the last argument make the record invalid, so an extra or
    // miscounted argument is caught.
    r.valid = pos == text.size();
    return r;
}

// Puts the argdump path, in single quotes, wherever "TOOL" appears, so the path is one word
// whatever it contains; initTestCase checks it holds no single quote.
QString Tool(const QString& commandLine)
{
    QString line = commandLine;
    return line.replace(QStringLiteral("TOOL"),
                        QLatin1Char('\'') + QString::fromUtf8(kArgdump) + QLatin1Char('\''));
}

} // namespace

class TestHooks : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp_;
    // Resolved so that it compares equal, byte for byte, with the working directory argdump
    // records.
    QByteArray root_;    // the temporary directory, symbolic links resolved
    // Holds a space and a byte that is not valid UTF-8, so the directory must be passed as raw
    // bytes to reach the program intact.
    QByteArray workDir_; // where the hooks run: a name that is not UTF-8
    // Removed before every test function by init, so a row never reads the record of an earlier
    // one.
    QByteArray outFile_;

private slots:
    void initTestCase()
    {
        QVERIFY(tmp_.isValid());
        QVERIFY(!kArgdump.contains('\''));
        char real[PATH_MAX];
        QVERIFY(::realpath(tmp_.path().toUtf8().constData(), real));
        root_ = real;
        // Tests whose names carry shell syntax expect nothing to be created here or in root_.
        workDir_ = root_ + "/w \xff d";
        QCOMPARE(::mkdir(workDir_.constData(), 0755), 0);
        outFile_ = root_ + "/argdump.out";
        // Every argdump run in this test writes its record to outFile_.
        qputenv("ARGDUMP_OUT", outFile_);
        // Left unset so argdump exits with 0 unless runAndWaitStatus sets a code for one row.
        qunsetenv("ARGDUMP_EXIT");
    }
    void init() { ::unlink(outFile_.constData()); }
    // QTemporaryDir cannot remove a name that is not UTF-8.
    void cleanupTestCase() { ::rmdir(workDir_.constData()); }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        // Each row gives the text, the string to find, its replacement and the expected result.
        QTest::newRow("one") << "notepad %1"
                             << "%1"
                             << "a.txt"
                             << "notepad a.txt";
        QTest::newRow("twice") << "cp %1 %1.bak"
                               << "%1"
                               << "x"
                               << "cp x x.bak";
        QTest::newRow("none") << "make all"
                              << "%1"
                              << "x"
                              << "make all";
        QTest::newRow("end hook") << "prog %1 -q"
                                  << "%1"
                                  << ""
                                  << "prog  -q";
        // Inserted replacement text is not searched again, so "%1%1" stays as it was put in.
        QTest::newRow("never rescanned") << "<%1>"
                                         << "%1"
                                         << "%1%1"
                                         << "<%1%1>";
        // Matches are taken left to right without overlap: "aa" matches at 0, the search resumes
        // at 2, and the last "a" stays, giving "ba".
        QTest::newRow("no overlap") << "aaa"
                                    << "aa"
                                    << "b"
                                    << "ba";
        // A "%" at the very end cannot start a full "%1" and is kept.
        QTest::newRow("starts at the end") << "100%"
                                           << "%1"
                                           << "x"
                                           << "100%";
        QTest::newRow("percent two") << "%2 %%1"
                                     << "%1"
                                     << "x"
                                     << "%2 %x";
        QTest::newRow("case-sensitive") << "Abc abc"
                                        << "abc"
                                        << "x"
                                        << "Abc x";
        QTest::newRow("non-ASCII")
            << QString::fromUtf8("édit %1 ü") << "%1" << QString::fromUtf8("naïve 日本😀.txt")
            << QString::fromUtf8("édit naïve 日本😀.txt ü");
        QTest::newRow("surrogate pairs kept") << QString::fromUtf8("😀%1😀") << "%1"
                                              << "-" << QString::fromUtf8("😀-😀");
        QTest::newRow("empty find") << "abc"
                                    << ""
                                    << "x"
                                    << "abc";
        QTest::newRow("empty text") << ""
                                    << "%1"
                                    << "x"
                                    << "";
        QTest::newRow("long") << QString(3000, QLatin1Char('a')) + "%1"
                              << "%1" << QString(3000, QLatin1Char('b'))
                              << QString(3000, QLatin1Char('a')) + QString(3000, QLatin1Char('b'));
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QCOMPARE(ReplaceAll(text, find, replacement), expected);
        // ReplaceAll also changes its first argument in place, to the same result it returns.
        QCOMPARE(text, expected); // also stored into the variable
    }

    void splitCommandLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "prog a b" << QStringList{"prog", "a", "b"} << true;
        QTest::newRow("blanks") << "  prog \t a\t\t" << QStringList{"prog", "a"} << true;
        QTest::newRow("quotes") << "prog 'a b' \"c  d\"" << QStringList{"prog", "a b", "c  d"}
                                << true;
        // Quoted and unquoted parts that touch form one word.
        QTest::newRow("glued") << "a\"b c\"d'e f'" << QStringList{"ab cde f"} << true;
        QTest::newRow("single quotes literal")
            << "prog 'a\\b \"$x\"'" << QStringList{"prog", "a\\b \"$x\""} << true;
        // Inside double quotes a backslash only escapes ", \, $, ` and a line feed; before any
        // other character, here n and ', it is kept.
        QTest::newRow("double quote escapes") << "prog \"a\\\"b\\\\c\\$d\\`e\\nf\\'\""
                                              << QStringList{"prog", "a\"b\\c$d`e\\nf\\'"} << true;
        QTest::newRow("backslash outside")
            << "prog a\\ b \\'c\\\" \\\\" << QStringList{"prog", "a b", "'c\"", "\\"} << true;
        // A backslash followed by a line feed is removed both outside and inside double quotes,
        // joining the pieces.
        QTest::newRow("line continuation")
            << "prog a\\\nb \"c\\\nd\"" << QStringList{"prog", "ab", "cd"} << true;
        // A lone backslash at the end is kept as a literal character.
        QTest::newRow("final backslash") << "prog a\\" << QStringList{"prog", "a\\"} << true;
        QTest::newRow("empty words")
            << "prog '' \"\" x" << QStringList{"prog", "", "", "x"} << true;
        // No variables, command substitutions, operators, globs, tildes or comments are
        // interpreted; each is a plain word.
        QTest::newRow("nothing expanded")
            << "prog $HOME `id` $(id) ; | & > < * ~ #"
            << QStringList{"prog", "$HOME", "`id`", "$(id)", ";", "|", "&", ">", "<", "*", "~", "#"}
            << true;
        QTest::newRow("placeholder")
            << "prog %1 '%1'x\"%1\"" << QStringList{"prog", "%1", "%1x%1"} << true;
        QTest::newRow("non-ASCII")
            << QString::fromUtf8("édit 'été ü'")
            << QStringList{QString::fromUtf8("édit"), QString::fromUtf8("été ü")} << true;
        QTest::newRow("empty") << "" << QStringList{} << true;
        QTest::newRow("blank") << " \t " << QStringList{} << true;
        // With a quote left open, the words before it are still returned but ok is false.
        QTest::newRow("open single quote") << "prog a 'b c" << QStringList{"prog", "a"} << false;
        // The escaped quote does not close the string, so the double quote stays open.
        QTest::newRow("open double quote") << "prog \"b \\\"" << QStringList{"prog"} << false;
    }
    void splitCommandLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, words);
        QFETCH(bool, ok);
        // Starts opposite to the expected value, which proves SplitCommandLine writes the flag in
        // every case.
        bool gotOk = !ok;
        QCOMPARE(SplitCommandLine(line, &gotOk), words);
        QCOMPARE(gotOk, ok);
    }

    void hookIsOn_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("on");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces") << "    " << false;
        QTest::newRow("program") << "prog" << true;
        // Surrounding blanks do not matter; any non-blank character turns the hook on.
        QTest::newRow("padded") << "  prog %1  " << true;
    }
    void hookIsOn()
    {
        QFETCH(QString, line);
        QFETCH(bool, on);
        QCOMPARE(HookIsOn(line), on);
    }

    // Every name reaches the program as exactly the words the command line makes, byte for
    // byte, in the working directory given.
    void runAndWaitArguments_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QList<QByteArray>>("arguments");
        using L = QList<QByteArray>;
        QTest::newRow("plain") << "TOOL %1" << QByteArray("a.txt") << L{"a.txt"};
        QTest::newRow("spaces") << "TOOL %1" << QByteArray(" my  file.txt ") << L{" my  file.txt "};
        QTest::newRow("quotes") << "TOOL %1" << QByteArray("it's \"q\".txt") << L{"it's \"q\".txt"};
        // Shell operators and substitutions in a name must reach the program as one argument; the
        // test also checks that no "pwned" file was created.
        QTest::newRow("shell syntax")
            << "TOOL %1" << QByteArray("$(touch pwned);`touch pwned`|touch pwned&>pwned")
            << L{"$(touch pwned);`touch pwned`|touch pwned&>pwned"};
        QTest::newRow("line feed")
            << "TOOL %1" << QByteArray("a\ntouch pwned\n") << L{"a\ntouch pwned\n"};
        QTest::newRow("not UTF-8")
            << "TOOL %1" << QByteArray("caf\xe9 \xff\xfe.txt") << L{"caf\xe9 \xff\xfe.txt"};
        QTest::newRow("leading dash") << "TOOL %1" << QByteArray("-rf") << L{"-rf"};
        QTest::newRow("inside a word")
            << "TOOL --file=%1 x" << QByteArray("a b") << L{"--file=a b", "x"};
        QTest::newRow("twice") << "TOOL %1 \"%1\".bak" << QByteArray("n m") << L{"n m", "n m.bak"};
        QTest::newRow("no placeholder")
            << "TOOL fixed 'two words'" << QByteArray("ignored") << L{"fixed", "two words"};
        // An empty name removes a bare %1 word entirely, while a placeholder inside a longer word
        // leaves the rest, as ".log" in the next row.
        QTest::newRow("end hook") << "TOOL %1 x" << QByteArray() << L{"x"};
        QTest::newRow("end hook keeps empty words")
            << "TOOL '' %1 \"\" %1.log" << QByteArray() << L{"", "", ".log"};
        // A %1 inside the name is not replaced again.
        QTest::newRow("percent in the name")
            << "TOOL %1" << QByteArray("100%1.txt") << L{"100%1.txt"};
        QTest::newRow("non-ASCII")
            << QString::fromUtf8("TOOL été %1") << QByteArray("日本.txt") << L{"été", "日本.txt"};
    }
    void runAndWaitArguments()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, name);
        QFETCH(QList<QByteArray>, arguments);
        // The status 0 shows argdump ran and exited normally.
        QCOMPARE(RunAndWait(Tool(line), NameFromBytes(name), workDir_), 0);
        const Record r = ParseRecord(fixtures::ReadFile(outFile_));
        QVERIFY(r.valid);
        // argv[0] is checked apart from the rest: it is the argdump path exactly as the quoted
        // TOOL word gave it.
        QCOMPARE(r.argv.mid(1), arguments);
        QCOMPARE(r.argv.first(), kArgdump);
        QCOMPARE(r.cwd, workDir_);
        // The working directory must still be empty afterwards, so nothing extra was created
        // there.
        QCOMPARE(fixtures::Names(workDir_), QList<QByteArray>{});
        QVERIFY(!fixtures::Exists(root_ + "/pwned"));
    }

    void runAndWaitFindsProgramOnPath()
    {
        const QByteArray oldPath = qgetenv("PATH");
        // Puts the test tools directory first on PATH so the bare word "argdump" is found by
        // search.
        qputenv("PATH", QByteArray(VELMORA_TEST_TOOLS_DIR ":") + oldPath);
        const int status = RunAndWait(QStringLiteral("argdump %1"), QStringLiteral("a b"), root_);
        // PATH is restored before any comparison, because a failing QCOMPARE returns at once and
        // would leave it changed for later tests.
        qputenv("PATH", oldPath);
        QCOMPARE(status, 0);
        const Record r = ParseRecord(fixtures::ReadFile(outFile_));
        QVERIFY(r.valid);
        // argv[0] is the word as written, not the full path the search found.
        QCOMPARE(r.argv, (QList<QByteArray>{"argdump", "a b"}));
        QCOMPARE(r.cwd, root_);
    }

    void runAndWaitStatus_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("exitCode");
        QTest::addColumn<int>("status");
        QTest::newRow("exit 7") << "TOOL" << QByteArray("7") << 7;
        // A program killed by a signal gives 128 plus the signal number. Here sh kills itself, and
        // the line has no TOOL to replace.
        QTest::newRow("killed") << "sh -c 'kill -KILL $$'" << QByteArray() << 128 + SIGKILL;
    }
    void runAndWaitStatus()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, exitCode);
        QFETCH(int, status);
        if (!exitCode.isEmpty())
            qputenv("ARGDUMP_EXIT", exitCode);
        const int got = RunAndWait(Tool(line), QString(), workDir_);
        // Unset at once so later rows and test functions see the default exit code again.
        qunsetenv("ARGDUMP_EXIT");
        QCOMPARE(got, status);
    }

    // Nothing is started, nothing is shown, and the call returns at once.
    void runAndWaitCannotStart_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("missingDirectory");
        QTest::newRow("no such program") << "velmora-no-such-program %1"
                                         << "a" << false;
        QTest::newRow("no such path") << "/nonexistent/velmora/prog %1"
                                      << "a" << false;
        // ROOT is replaced with the temporary directory below; plain.txt is written without a
        // chmod, unlike script.
        QTest::newRow("not executable") << "ROOT/plain.txt"
                                        << "a" << false;
        // An executable file with no "#!" line; expecting -1 and no "pwned" file means it is not
        // handed to a shell to run.
        QTest::newRow("no interpreter line") << "ROOT/script"
                                             << "a" << false;
        QTest::newRow("a directory") << "ROOT"
                                     << "a" << false;
        QTest::newRow("empty") << ""
                               << "a" << false;
        QTest::newRow("blank") << "   "
                               << "a" << false;
        QTest::newRow("empty program word") << "'' %1"
                                            << "a" << false;
        // With an empty name the placeholder word vanishes, leaving no program word to start.
        QTest::newRow("placeholder only, no name") << "%1"
                                                   << "" << false;
        QTest::newRow("open quote") << "TOOL 'x"
                                    << "a" << false;
        QTest::newRow("missing directory") << "TOOL %1"
                                           << "a" << true;
    }
    void runAndWaitCannotStart()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(bool, missingDirectory);
        QVERIFY(fixtures::WriteFile(root_ + "/plain.txt", "touch pwned\n"));
        QVERIFY(fixtures::WriteFile(root_ + "/script", "touch pwned\n"));
        QCOMPARE(::chmod(QByteArray(root_ + "/script").constData(), 0755), 0);
        line.replace(QStringLiteral("ROOT"), QString::fromUtf8(root_));
        // The "missing directory" row points the run at a directory that does not exist, which
        // must also fail before anything starts.
        const QByteArray dir = missingDirectory ? root_ + "/missing" : workDir_;

        QElapsedTimer timer;
        timer.start();
        QCOMPARE(RunAndWait(Tool(line), name, dir), -1);
        // The 2000 ms bound checks that a failure to start returns quickly instead of waiting on
        // anything.
        QVERIFY(timer.elapsed() < 2000);
        // argdump never ran, so its record file must not exist either.
        QVERIFY(!fixtures::Exists(outFile_));
        QVERIFY(!fixtures::Exists(workDir_ + "/pwned"));
        QVERIFY(!fixtures::Exists(root_ + "/pwned"));
    }
};

QTEST_GUILESS_MAIN(TestHooks)
#include "TestHooks.moc"
