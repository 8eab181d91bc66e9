/*
 * Runs the velmora-cli program as a child process in a fresh temporary directory for each test and
 * checks its exit code, standard output, standard error and the files it leaves. init creates the
 * directory, and Run starts the program there after Prepare has fixed a UTF-8 C locale and a
 * private state folder; Run then feeds any standard input and gathers the results into a CliRun.
 * Tests that must pass bytes that are not UTF-8 start the program through /bin/sh and printf
 * instead of Run. In these tests exit code 2 means a refusal before anything is touched, 1 a run
 * that ended with kept names, errors or an interruption, and 0 success.
 */
#include "support/Fixtures.h"
#include "support/UndoScript.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>

using fixtures::Join;

namespace {

// The result of one program run; exitCode stays -1 when Run gives up waiting, so a hung program
// fails every comparison with 0, 1 or 2.
struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // The temporary directory's path as raw bytes; it is the default working directory and the
    // base for Join.
    QByteArray dir_;

    // Forcing LANG and LC_ALL to C.UTF-8 keeps messages and name handling independent of the
    // tester's locale.
    static void Prepare(QProcess& p, const QByteArray& workingDirectory)
    {
        p.setWorkingDirectory(QString::fromUtf8(workingDirectory));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // The history of these runs goes to a folder of the test's own.
        static const fixtures::TempDir state;
        // A function-local static: it is created on the first call and shared by every later run
        // in this test process.
        env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        p.setProcessEnvironment(env);
    }

    // An empty workingDirectory means dir_. Closing the write channel after the input gives the
    // program end-of-file, so reading standard input ends even when no input is given. After 60 s
    // without an exit, a default CliRun is returned.
    CliRun Run(const QStringList& args, const QByteArray& workingDirectory = QByteArray(),
               const QByteArray& input = QByteArray())
    {
        QProcess p;
        Prepare(p, workingDirectory.isEmpty() ? dir_ : workingDirectory);
        p.start(QStringLiteral(VELMORA_CLI_PATH), args);
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

    // Each file holds its own name as content, so after a rename a read shows which original a
    // file was; doc02.TXT holding "a.txt" is one example.
    void MakeFiles(const QList<QByteArray>& names)
    {
        for (const QByteArray& n : names)
            QVERIFY(fixtures::WriteFile(Join(dir_, n), n));
    }

private slots:
    // QtTest calls init before every test function and every data row. Replacing tmp_ destroys the
    // previous TempDir, so no test sees another's files.
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->bytes();
    }

    // Short options are searched with a trailing comma, as in "-C,", so a letter inside other text
    // does not count as documented.
    void helpDocumentsEveryOption()
    {
        const CliRun r = Run({QStringLiteral("--help")});
        QCOMPARE(r.exitCode, 0);
        for (const char* option : {"--directory",
                                   "--pattern",
                                   "--prefix",
                                   "--ext",
                                   "--text",
                                   "--add",
                                   "--add-at",
                                   "--counter",
                                   "--size",
                                   "--date",
                                   "--time",
                                   "--search",
                                   "--replace",
                                   "--delete",
                                   "--ext-text",
                                   "--ext-add",
                                   "--ext-add-at",
                                   "--ext-counter",
                                   "--ext-size",
                                   "--ext-date",
                                   "--ext-time",
                                   "--ext-search",
                                   "--ext-replace",
                                   "--ext-delete",
                                   "--content-chars",
                                   "--expression",
                                   "--form-begin",
                                   "--form-step",
                                   "--form-chars",
                                   "--preview",
                                   "--copy",
                                   "--undo-file",
                                   "--log-file",
                                   "--batch-file",
                                   "--before",
                                   "--after",
                                   "--end",
                                   "--help",
                                   "--version",
                                   "-C,",
                                   "-p,",
                                   "-x,",
                                   "-e,",
                                   "-n,",
                                   "-h,",
                                   "--files-from",
                                   "-0,",
                                   "--null",
                                   "--hidden",
                                   "--sub",
                                   "--sub-first",
                                   "-i,",
                                   "--ignore-case",
                                   "--dry-run",
                                   "-q,",
                                   "--quiet",
                                   "-v,",
                                   "--verbose",
                                   "--list-commands"})
            QVERIFY2(r.out.contains(option), option);
        // Width is counted in QString units after UTF-8 decoding, so a multi-byte character counts
        // as one column of the 80.
        for (const QByteArray& line : r.out.split('\n'))
            QVERIFY2(QString::fromUtf8(line).size() <= 80, line.constData());
    }

    // Each row gives the arguments and the start of the expected error. The rows without a
    // trailing line feed are matched with startsWith and may go on after the shown text.
    void refusedBeforeAnythingIsTouched_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("unknown option")
            << QStringList{"--frobnicate"}
            << QByteArray("velmora-cli: unknown option \"--frobnicate\"");
        QTest::newRow("missing value")
            << QStringList{"--text"} << QByteArray("velmora-cli: option \"--text\" needs a value");
        QTest::newRow("unknown action")
            << QStringList{"-p", "shout"}
            << QByteArray("velmora-cli: unknown prefix action \"shout\"");
        QTest::newRow("step 0") << QStringList{"--counter", "1:0:3"}
                                << QByteArray("velmora-cli: --counter: the step cannot be 0\n");
        QTest::newRow("step not a number")
            << QStringList{"--counter", "1:b:3"}
            << QByteArray("velmora-cli: --counter: the step 'b' is not a number\n");
        QTest::newRow("digits 0") << QStringList{"--ext-counter", "1:1:0"}
                                  << QByteArray(
                                         "velmora-cli: --ext-counter: the digits cannot be 0\n");
        // 40000 is outside the 16-bit range the message names.
        QTest::newRow("out of 16 bits")
            << QStringList{"--ext-counter", "1:40000:3"}
            << QByteArray("velmora-cli: --ext-counter: the step '40000' must lie between "
                          "-32768 and 32767\n");
        QTest::newRow("a number box out of 16 bits")
            << QStringList{"-e", "<ddd>", "--form-begin", "99999999999999999999"}
            << QByteArray("velmora-cli: --form-begin: '99999999999999999999' must lie between "
                          "-32768 and 32767\n");
        QTest::newRow("a number box that is no number")
            << QStringList{"-e", "<ddd>", "--form-step", "x1"}
            << QByteArray("velmora-cli: --form-step: 'x1' is not a number\n");
        // The test makes ten files, 1.txt to 10.txt, so a one-digit counter cannot number them
        // all.
        QTest::newRow("too few digits")
            << QStringList{"--counter", "1:1:1"}
            << QByteArray("velmora-cli: --counter: the digits '1' are too few for 10 files\n");
        QTest::newRow("expression")
            << QStringList{"-e", "<curext"}
            << QByteArray(
                   "velmora-cli: --expression: number of '>' is different from number of '<'\n");
        QTest::newRow("content chars")
            << QStringList{"-p", "content", "--content-chars", "0"}
            << QByteArray("velmora-cli: --content-chars: 0 is not between 1 and 100\n");
        // No name made by the test, digits or "sub", begins with a, b or c.
        QTest::newRow("no file matches the pattern")
            << QStringList{"--pattern", "[abc]*"}
            << QByteArray("velmora-cli: no file of . matches the pattern '[abc]*'\n");
        QTest::newRow("an empty portable mode")
            << QStringList{"--portable", ""}
            << QByteArray("velmora-cli: --portable needs a mode: posix, windows or ascii (several "
                          "joined by commas), or none\n");
        QTest::newRow("a trailing comma in the portable modes")
            << QStringList{"--portable", "posix,"}
            << QByteArray("velmora-cli: --portable: an empty mode in 'posix,' (posix, windows or "
                          "ascii, joined by commas)\n");
        QTest::newRow("a rule with --from-list")
            << QStringList{"--from-list", "list", "-p", "upper"}
            << QByteArray("velmora-cli: -p has no effect with --from-list, which gives the names "
                          "itself\n");
        QTest::newRow("an order with --undo-run")
            << QStringList{"--sort", "size", "--undo-run", "1"}
            << QByteArray("velmora-cli: --sort has no effect with --undo-run, which gives the old "
                          "names back\n");
        QTest::newRow("words after --history")
            << QStringList{"--history", "3"}
            << QByteArray("velmora-cli: --history takes no FILE ('3')\n");
        QTest::newRow("a rule with --history")
            << QStringList{"--history", "--ext", "upper"}
            << QByteArray("velmora-cli: --ext has no effect with --history, which only lists the "
                          "runs\n");
        QTest::newRow("files with --save-preset")
            << QStringList{"--save-preset", "p", "1.txt"}
            << QByteArray("velmora-cli: --save-preset takes no FILE ('1.txt')\n");
        QTest::newRow("value given to a flag")
            << QStringList{"--copy=no"}
            << QByteArray("velmora-cli: option \"--copy\" takes no value");
        QTest::newRow("unknown flag among combined ones")
            << QStringList{"-nqz"} << QByteArray("velmora-cli: unknown option \"-z\"");
        QTest::newRow("broken pattern")
            << QStringList{"--sub", "(", "x", "1.txt"}
            << QByteArray("velmora-cli: The pattern \"(\" is not valid: missing closing "
                          "parenthesis (at offset 1).\n");
        QTest::newRow("a group the pattern lacks")
            << QStringList{"-n", "--sub", "a", "\\1"}
            << QByteArray("velmora-cli: The replacement \"\\1\" refers to group \\1, but the "
                          "pattern \"a\" has no group.\n");
        QTest::newRow("replacement missing")
            << QStringList{"--sub", "a"}
            << QByteArray("velmora-cli: option \"--sub\" needs a value");
        // 1.txt lies in the working directory and x.txt in sub, so the run would span two
        // directories.
        QTest::newRow("files in two directories")
            << QStringList{"1.txt", "sub/x.txt"}
            << QByteArray("velmora-cli: The files lie in more than one directory (\".\" and "
                          "\"sub\"); give the files of one directory at a time.\n");
        // sub is a directory, so it is not found as a file.
        QTest::newRow("a directory as a file")
            << QStringList{"-n", "sub"}
            << QByteArray("velmora-cli: There is no file \"sub\" in \".\".");
        // Run writes no input here, so standard input gives no name.
        QTest::newRow("an empty list")
            << QStringList{"--files-from", "-"}
            << QByteArray("velmora-cli: No file name was read from \"standard input\".\n");
        QTest::newRow("unknown portable mode")
            << QStringList{"--portable", "windows,dos"}
            << QByteArray("velmora-cli: unknown portable mode \"dos\" (posix, windows or ascii)");
        QTest::newRow("missing file")
            << QStringList{"nothere.txt"}
            << QByteArray("velmora-cli: There is no file \"nothere.txt\" in \".\".");
    }

    // Ten files and sub/x.txt are made, and the directory snapshot taken before the run must match
    // the one after, so a refusal changes nothing on disk. Standard output must stay empty.
    void refusedBeforeAnythingIsTouched()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        MakeFiles({"1.txt", "2.txt", "3.txt", "4.txt", "5.txt", "6.txt", "7.txt", "8.txt", "9.txt",
                   "10.txt"});
        // ::mkdir returns 0 on success.
        QCOMPARE(::mkdir(Join(dir_, "sub").constData(), 0755), 0);
        QVERIFY(fixtures::WriteFile(Join(dir_, "sub/x.txt"), "x"));
        const auto before = fixtures::Snapshot(dir_);
        const CliRun r = Run(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.startsWith(message), r.err.constData());
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(fixtures::Snapshot(dir_), before);
    }

    // Options that do nothing with the others given are said on standard error; the run
    // does what the others say.
    void optionsWithoutEffectAreWarnedAbout_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("-x with -e")
            << QStringList{"-n", "-x", "upper", "-e", "n<curprefix>.<curext>", "1.txt"}
            << QByteArray("velmora-cli: warning: -x has no effect with -e: the expression gives "
                          "the whole name\n")
            << QByteArray("1.txt  => n1.txt\n");
        QTest::newRow("an --ext- add-on with -e")
            << QStringList{"-n", "-e", "n<curprefix>.<curext>", "--ext-text", "md", "1.txt"}
            << QByteArray("velmora-cli: warning: --ext-text has no effect with -e: the "
                          "expression gives the whole name\n")
            << QByteArray("1.txt  => n1.txt\n");
        QTest::newRow("an add-on of another prefix action")
            << QStringList{"-n", "-p", "upper", "--add", "x", "a.txt"}
            << QByteArray("velmora-cli: warning: --add has no effect: the prefix action is not "
                          "\"Modify prefix\"\n")
            << QByteArray("a.txt  => A.txt\n");
    }
    // Both a.txt and 1.txt exist; each row names the file it renames.
    void optionsWithoutEffectAreWarnedAbout()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, err);
        QFETCH(QByteArray, out);
        MakeFiles({"1.txt", "a.txt"});
        const CliRun r = Run(args);
        QCOMPARE(r.err, err);
        QCOMPARE(r.out, out);
        QCOMPARE(r.exitCode, 0);
    }

    // The pattern *.jpg also takes File1.JPG, and numbers are ordered by value, so 2 comes before
    // 10. The preview leaves the names untouched; the expected listing is in plain byte order,
    // where file10 precedes file2.
    void previewListsEveryFileInFileManagerOrder()
    {
        MakeFiles({"file10.jpg", "file2.jpg", "File1.JPG", "notes.txt"});
        const CliRun r = Run({"-n", "--pattern", "*.jpg", "-e", "IMG_<ddd>.<EXLower>"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("File1.JPG  => IMG_001.jpg\n"
                                   "file2.jpg  => IMG_002.jpg\n"
                                   "file10.jpg  => IMG_003.jpg\n"));
        QCOMPARE(fixtures::Names(dir_),
                 (QList<QByteArray>{"File1.JPG", "file10.jpg", "file2.jpg", "notes.txt"}));
    }

    // The counter begins at 1 with step 1 and two digits, and FILEs are numbered in the order
    // given, so b.txt gets doc01 before a.txt. The file c\xff.txt is not named and keeps its name.
    void renamesTheGivenFilesInOrder()
    {
        QVERIFY(::mkdir(Join(dir_, "sub").constData(), 0755) == 0);
        const QByteArray sub = Join(dir_, "sub");
        // Each name is built from a const char* literal, so the raw 0xFF byte passes unchanged.
        for (const QByteArray n : {"b.txt", "a.txt", "c\xff.txt"})
            QVERIFY(fixtures::WriteFile(Join(sub, n), n));
        const CliRun r = Run({"-C", "sub", "--text", "doc", "--counter", "1:1:2:right", "-x",
                              "upper", "--undo-file", "undo.sh", "b.txt", "a.txt"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("Rename b.txt to doc01.TXT\nRename a.txt to doc02.TXT\n"));
        QCOMPARE(fixtures::Names(sub), (QList<QByteArray>{"c\xff.txt", "doc01.TXT", "doc02.TXT"}));
        QCOMPARE(fixtures::ReadFile(Join(sub, "doc02.TXT")), QByteArray("a.txt"));
        // A relative journal path means the working directory.
        QVERIFY(
            fixtures::ReadFile(Join(dir_, "undo.sh")).contains("mv -n -T -- 'doc01.TXT' 'b.txt'"));
    }

    void nonUtf8NamesArePrintedAndRenamedExactly()
    {
        MakeFiles({"caf\xe9.txt"});
        // QProcess would send its arguments as UTF-8; printf makes the raw byte.
        QProcess p;
        p.setWorkingDirectory(tmp_->path());
        // $0 is set to the program path. printf's \351 is the octal form of the 0xE9 byte written
        // by MakeFiles.
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec \"$0\" -p upper \"$(printf 'caf\\351.txt')\""),
                 QStringLiteral(VELMORA_CLI_PATH)});
        QVERIFY(p.waitForFinished(60000));
        const CliRun r{p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
        QCOMPARE(r.exitCode, 0);
        // upper changes only the ASCII letters; the raw 0xE9 byte passes through unchanged both in
        // the printed line and in the new name.
        QCOMPARE(r.out, QByteArray("Rename caf\xe9.txt to CAF\xe9.txt\n"));
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"CAF\xe9.txt"});
    }

    void aFileWithoutContentStopsTheRun()
    {
        MakeFiles({"a.txt"});
        // b.txt is written empty, unlike a.txt, so the content prefix fails only for it after
        // a.txt has been renamed.
        QVERIFY(fixtures::WriteFile(Join(dir_, "b.txt"), ""));
        const CliRun r = Run({"-p", "content", "a.txt", "b.txt"});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray("Rename a.txt to a.txt.txt\n"));
        QCOMPARE(r.err, QByteArray("velmora-cli: Error, unable to rename file b.txt because "
                                   "file's content is equal to zero !\n"));
    }

    void aFileThatKeepsItsNameGivesStatusOne()
    {
        MakeFiles({"a.txt", "b.txt"});
        // Replacing "a" in a.txt gives "x/y.txt", which holds a '/', so a.txt keeps its name.
        // b.txt holds no "a" and is unchanged.
        const CliRun r = Run({"--search", "a", "--replace", "x/y"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("a.txt: the new name contains \"/\""), r.err.constData());
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"a.txt", "b.txt"}));
    }

    // Names from a list: with -0 any bytes pass, line feeds included; without it one a line.
    // Paths in a list or as FILEs: their directory becomes the run's.
    void namesFromListsAndPaths_data()
    {
        // Arguments are kept as bytes so that raw bytes and line feeds can be passed through sh.
        QTest::addColumn<QList<QByteArray>>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("out");
        // The explicit length keeps the embedded NULs. "-np" joins -n and -p, so -p takes the next
        // argument, "upper".
        QTest::newRow("NUL-separated from standard input")
            << QList<QByteArray>{"-0", "-np", "upper"}
            << QByteArray("./sub/two\nlines.txt\0sub/caf\xe9.txt\0", 33)
            << QByteArray("two\nlines.txt  => TWO\nLINES.txt\ncaf\xe9.txt  => CAF\xe9.txt\n");
        // The empty line in the list file is skipped, and only the two names are read.
        QTest::newRow("one a line from a list file")
            << QList<QByteArray>{"-n", "-p", "upper", "--files-from", "list"} << QByteArray()
            << QByteArray("b c.txt  => B C.txt\ncaf\xe9.txt  => CAF\xe9.txt\n");
        // The values are attached, "-pupper" and "--files-from=list0". The explicit length keeps
        // the NUL between the two names.
        QTest::newRow("NUL-separated from a list file")
            << QList<QByteArray>{"-n0", "-pupper", "--files-from=list0"} << QByteArray()
            << QByteArray("b c.txt  => B C.txt\ntwo\nlines.txt  => TWO\nLINES.txt\n");
        // "b c.txt" and "./b c.txt" name the same file, which is listed once; "../sub/caf\xe9.txt"
        // leads back into sub.
        QTest::newRow("paths as FILEs, taken from -C")
            << QList<QByteArray>{"-C",    "sub",     "--dry-run", "-p",
                                 "upper", "b c.txt", "./b c.txt", "../sub/caf\xe9.txt"}
            << QByteArray() << QByteArray("b c.txt  => B C.txt\ncaf\xe9.txt  => CAF\xe9.txt\n");
        // The placeholder ABSOLUTE is replaced by dir_ below, giving an absolute path into sub.
        QTest::newRow("an absolute path")
            << QList<QByteArray>{"-n", "-x", "upper", "ABSOLUTE/sub/b c.txt"} << QByteArray()
            << QByteArray("b c.txt  => b c.TXT\n");
    }
    // Every row is a preview, either -n or --dry-run, so sub must be unchanged afterwards.
    // Standard error must stay empty.
    void namesFromListsAndPaths()
    {
        QFETCH(QList<QByteArray>, args);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, out);
        const QByteArray sub = Join(dir_, "sub");
        QCOMPARE(::mkdir(sub.constData(), 0755), 0);
        for (const QByteArray n : {"b c.txt", "two\nlines.txt", "caf\xe9.txt"})
            QVERIFY(fixtures::WriteFile(Join(sub, n), n));
        QVERIFY(fixtures::WriteFile(Join(dir_, "list"), "sub/b c.txt\n\nsub/caf\xe9.txt\n"));
        QVERIFY(fixtures::WriteFile(Join(dir_, "list0"),
                                    QByteArray("sub/b c.txt\0sub/two\nlines.txt", 29)));
        const auto before = fixtures::Snapshot(sub);
        // QProcess passes arguments as UTF-8: each goes through sh and printf instead.
        QByteArray script = "exec \"$0\"";
        // Each byte of 0x80 or above becomes a \0 octal escape for printf %b, so 0xE9 gives
        // "\0351". A single quote is written as '\'' to close and reopen the quoting, and a
        // backslash is doubled so %b keeps it literal.
        for (QByteArray arg : args) {
            arg.replace("ABSOLUTE", dir_);
            QByteArray escaped;
            for (const char c : arg)
                escaped += uchar(c) >= 0x80 ? "\\0" + QByteArray::number(uchar(c), 8)
                           : c == '\''      ? QByteArray("'\\''")
                           : c == '\\'      ? QByteArray("\\\\")
                                            : QByteArray(1, c);
            // The double quotes keep each argument as one word even when it holds spaces.
            script += " \"$(printf '%b' '" + escaped + "')\"";
        }
        QProcess p;
        Prepare(p, dir_);
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(script),
                                            QStringLiteral(VELMORA_CLI_PATH)});
        p.write(input);
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.readAllStandardError(), QByteArray());
        QCOMPARE(p.readAllStandardOutput(), out);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(fixtures::Snapshot(sub), before);
    }

    void hiddenFilesOnlyWhenAsked_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("out");
        // Without --hidden, .bashrc and .profile.d are left out of the directory listing.
        QTest::newRow("left out") << QStringList{"-n", "-p", "upper"}
                                  << QByteArray("a.txt  => A.txt\n");
        QTest::newRow("taken with --hidden")
            << QStringList{"-n", "-p", "upper", "--hidden"}
            << QByteArray(".bashrc  => .bashrc\n.profile.d  => .PROFILE.d\na.txt  => A.txt\n");
        // A hidden file named as a FILE is taken without --hidden.
        QTest::newRow("named as FILE")
            << QStringList{"-n", "-e", "x<curprefix>", ".bashrc"} << QByteArray(".bashrc  => x\n");
    }
    void hiddenFilesOnlyWhenAsked()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, out);
        MakeFiles({".bashrc", ".profile.d", "a.txt"});
        const CliRun r = Run(args);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, out);
        QCOMPARE(r.exitCode, 0);
    }

    // What a run prints: one line a renamed file by default, nothing with -q, more with -v;
    // a preview marks what the user must know and exits with 1 when a name would be refused.
    void output_data()
    {
        // Every row starts from the same three files; "after" is the listing expected once the run
        // is over.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<QList<QByteArray>>("after");
        const QList<QByteArray> untouched{"a b.txt", "c.txt", "same.txt"};
        QTest::newRow("default") << QStringList{"--sub", " ", "_"} << 0
                                 << QByteArray("Rename a b.txt to a_b.txt\n") << QByteArray()
                                 << QList<QByteArray>{"a_b.txt", "c.txt", "same.txt"};
        QTest::newRow("quiet") << QStringList{"-q", "--sub", " ", "_"} << 0 << QByteArray()
                               << QByteArray() << QList<QByteArray>{"a_b.txt", "c.txt", "same.txt"};
        // Both files get the name same.txt, which is taken, so they receive (2) and (3). -v adds
        // the reason and a summary line.
        QTest::newRow("verbose") << QStringList{"-v", "-e", "same.txt", "a b.txt", "c.txt"} << 0
                                 << QByteArray(
                                        "Rename a b.txt to same (2).txt  [same.txt is taken]\n"
                                        "Rename c.txt to same (3).txt  [same.txt is taken]\n"
                                        "2 of 2 files renamed, 0 unchanged, 0 kept their names.\n")
                                 << QByteArray()
                                 << QList<QByteArray>{"same (2).txt", "same (3).txt", "same.txt"};
        QTest::newRow("verbose with an unchanged name")
            << QStringList{"-v", "-p", "lower"} << 0
            << QByteArray("Unchanged a b.txt\nUnchanged c.txt\nUnchanged same.txt\n"
                          "0 of 3 files renamed, 3 unchanged, 0 kept their names.\n")
            << QByteArray() << untouched;
        // The expression gives "<prefix>/x", for example "c/x". The substitution turns only c's
        // into ".c", which is marked hidden; the other two names still hold "/", so they are kept
        // and the preview exits with 1.
        QTest::newRow("preview with marks")
            << QStringList{"-n", "-e", "<curprefix>/x", "--sub", "^c/x$", ".c"} << 1
            << QByteArray("a b.txt  => a b.txt  [kept: the new name contains \"/\"]\n"
                          "c.txt  => .c  [hidden: begins with \".\"]\n"
                          "same.txt  => same.txt  [kept: the new name contains \"/\"]\n")
            << QByteArray("velmora-cli: These files would keep their names:\n"
                          "a b.txt: the new name contains \"/\"\n"
                          "same.txt: the new name contains \"/\"\n")
            << untouched;
        QTest::newRow("quiet preview")
            << QStringList{"-nq", "-p", "upper"} << 0 << QByteArray() << QByteArray() << untouched;
        QTest::newRow("the first match only, letter case ignored")
            << QStringList{"-i", "--sub-first", "[A-C]", "X", "a b.txt", "c.txt"} << 0
            << QByteArray("Rename a b.txt to X b.txt\nRename c.txt to X.txt\n") << QByteArray()
            << QList<QByteArray>{"X b.txt", "X.txt", "same.txt"};
        QTest::newRow("several substitutions in order")
            << QStringList{"--sub", " ", "_", "--sub", "_(.)", "-\\1-", "a b.txt"} << 0
            << QByteArray("Rename a b.txt to a-b-.txt\n") << QByteArray()
            << QList<QByteArray>{"a-b-.txt", "c.txt", "same.txt"};
        QTest::newRow("letter case in the replacement")
            << QStringList{"--sub", "^(\\w+) (\\w+)", "\\U\\2\\E_\\u\\1", "a b.txt"} << 0
            << QByteArray("Rename a b.txt to B_A.txt\n") << QByteArray()
            << QList<QByteArray>{"B_A.txt", "c.txt", "same.txt"};
        QTest::newRow("portable names") << QStringList{"--portable", "posix", "a b.txt"} << 0
                                        << QByteArray("Rename a b.txt to a_b.txt\n") << QByteArray()
                                        << QList<QByteArray>{"a_b.txt", "c.txt", "same.txt"};
        // Per the expected output, ascii turns the ä into a and windows turns ? into _. QProcess
        // passes the ä as UTF-8.
        QTest::newRow("portable names, two modes, in a preview")
            << QStringList{"--portable=ascii,windows", "-n", "-e", "S\u00e4me?.txt", "c.txt"} << 0
            << QByteArray("c.txt  => Same_.txt\n") << QByteArray() << untouched;
        // In windows mode same.txt counts as taking Same.txt, so c.txt becomes Same (2).txt.
        QTest::newRow("a portable name taken in another letter case")
            << QStringList{"--portable", "windows", "-e", "Same.txt", "c.txt"} << 0
            << QByteArray("Rename c.txt to Same (2).txt\n") << QByteArray()
            << QList<QByteArray>{"Same (2).txt", "a b.txt", "same.txt"};
    }
    void output()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QFETCH(QList<QByteArray>, after);
        MakeFiles({"a b.txt", "c.txt", "same.txt"});
        const CliRun r = Run(args);
        QCOMPARE(r.err, err);
        QCOMPARE(r.out, out);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(fixtures::Names(dir_), after);
    }

    // The options of trees, as a user types them.
    void trees_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("out");
        // With -r the files of every level are taken. Directories are not renamed without --dirs.
        QTest::newRow("-r") << QStringList{"-r", "-p", "upper", "-n"}
                            << QByteArray("a.txt  => A.txt\nd/b.txt  => d/B.txt\n"
                                          "d/e/c.txt  => d/e/C.txt\n");
        // Depth 1 reaches d's entries but not d/e/c.txt. Each folder follows its contents, d/e
        // before d, so the paths still to be renamed stay valid.
        QTest::newRow("--depth 1 --dirs")
            << QStringList{"--depth", "1", "--dirs", "-p", "upper", "-n"}
            << QByteArray("a.txt  => A.txt\nd/b.txt  => d/B.txt\nd/e  => d/E\nd  => D\n");
        // Each folder's counter starts again at 1, and <parent> gives the folder that holds the
        // entry.
        QTest::newRow("--only-dirs, a counter per folder")
            << QStringList{"-r", "--only-dirs", "--counter-per-folder", "-e", "<parent>-<d>", "-n"}
            << QByteArray("d/e  => d/d-1\nd  => TOP-1\n"); // TOP: the directory's name
    }

    void trees()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, out);
        // TOP stands for the last part of the temporary directory's path, which differs on each
        // run.
        out.replace("TOP", dir_.mid(dir_.lastIndexOf('/') + 1));
        QCOMPARE(::mkdir(Join(dir_, "d").constData(), 0755), 0);
        QCOMPARE(::mkdir(Join(dir_, "d/e").constData(), 0755), 0);
        MakeFiles({"a.txt", "d/b.txt", "d/e/c.txt"});
        const CliRun r = Run(args);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, out);
        QCOMPARE(r.exitCode, 0);
        // These two runs check refusals that do not depend on the row; a.txt given as a FILE makes
        // the tree options pointless.
        QVERIFY(Run({"--depth", "0"}).err.contains("--depth takes a number of levels from 1"));
        QVERIFY(Run({"-r", "-n", "-p", "upper", "a.txt"})
                    .err.startsWith("velmora-cli: warning: -r, --depth, --dirs and --only-dirs "
                                    "have no effect"));
    }

    void listCommands()
    {
        const CliRun r = Run({QStringLiteral("--list-commands")});
        QCOMPARE(r.exitCode, 0);
        // chopped(1) drops the final line feed so split gives no empty last element. The fixed
        // indexes 27 and 48 pin the order of the list.
        const QList<QByteArray> lines = r.out.chopped(1).split('\n');
        QCOMPARE(lines.size(), 56);
        QCOMPARE(lines.first(), QByteArray("  <curext>       Take current file's extension"));
        QVERIFY(lines.contains("  <html>         Search document's name for an html file"));
        QCOMPARE(lines.at(27),
                 QByteArray("  <EXtrim>       Trim trailing space from right and left for "
                            "extension"));
        // The commands that read what files say about themselves follow; a long one keeps a
        // blank before its help.
        QVERIFY(lines.contains("  <meta:Exif.Photo.FNumber> Take any EXIF, IPTC or XMP value by "
                               "its Exiv2 key, as Exiv2 prints it"));
        QCOMPARE(lines.at(48), QByteArray("  <crc32>        Take the file's CRC-32 checksum"));
        QVERIFY(lines.contains("  <namedate>     Take the date written in the file's "
                               "name (IMG_20200101_123456), <namedate:yyyy-MM-dd> gives it so"));
        QVERIFY(lines.contains("  <countrycode>  Take the two-letter code of the country "
                               "where the photo or video was taken, e.g. FR"));
        QCOMPARE(lines.last(), QByteArray("  <parent>       Take the name of the folder that "
                                          "holds the file, <parent:2> the folder above it"));
    }

    // A hook program that cannot be started is reported once; the run goes on and exits 1.
    void aHookThatCannotStartIsReported()
    {
        // Two files are renamed, yet the failure to start the hook is reported once. Both files
        // are still renamed, but the exit code is 1.
        MakeFiles({"a.txt", "b.txt"});
        const CliRun r = Run({"-p", "upper", "--after", "velmora-no-such-program %1"});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray("Rename a.txt to A.txt\nRename b.txt to B.txt\n"));
        QCOMPARE(r.err, QByteArray("velmora-cli: warning: The program of the hook \"After each "
                                   "file\" (velmora-no-such-program %1) could not be started: "
                                   "No such file or directory\n"));
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"A.txt", "B.txt"}));
    }

    // SIGINT while 20,000 files are renamed: the run stops before its next file, the undo
    // script is complete and closed, and run from another directory it restores every name.
    void sigintStopsBeforeTheNextFile()
    {
        // The count comes from fixtures::EnvNumber with the variable VELMORA_SIGINT_FILES and
        // 20000.
        const int count = fixtures::EnvNumber("VELMORA_SIGINT_FILES", 20000);
        const QByteArray files = Join(dir_, "files");
        QCOMPARE(::mkdir(files.constData(), 0755), 0);
        QList<QByteArray> names;
        for (int i = 0; i < count; ++i) {
            names << "file " + QByteArray::number(i) + ".txt";
            QVERIFY(fixtures::WriteFile(Join(files, names.last()), names.last()));
        }
        const auto before = fixtures::Snapshot(files);
        const QByteArray undo = Join(dir_, "undo.sh");

        QProcess p;
        Prepare(p, dir_);
        // -C moves the run into files, while undo.sh and log lie in dir_, the working directory.
        p.start(QStringLiteral(VELMORA_CLI_PATH),
                {"-C", "files", "-p", "upper", "--undo-file", "undo.sh", "--log-file", "log"});
        QVERIFY(p.waitForStarted());
        // Wait for the first lines, then interrupt.
        QByteArray out;
        // Waiting for 200 printed lines puts the interrupt in the middle of the run; if the
        // program ends first, the next check fails.
        while (out.count('\n') < 200 && p.state() == QProcess::Running) {
            p.waitForReadyRead(10000);
            out += p.readAllStandardOutput();
        }
        QCOMPARE(p.state(), QProcess::Running);
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(p.processId()), SIGINT);
        QVERIFY(p.waitForFinished(60000));
        const qint64 stopMs = clock.elapsed();
        out += p.readAllStandardOutput();
        const QByteArray err = p.readAllStandardError();
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // A normal exit with code 1 shows that the first SIGINT is handled and does not kill the
        // process.
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.startsWith("velmora-cli: Interrupted: the run stopped after "),
                 err.constData());
        // Each printed line is one renamed file, so this counts what the run did before it
        // stopped.
        const qsizetype renamed = out.count('\n');
        QVERIFY2(renamed > 0 && renamed < count, QByteArray::number(renamed).constData());
        qInfo("SIGINT after %lld of %d files; the program ended %lld ms later", qlonglong(renamed),
              count, qlonglong(stopMs));

        QList<undoscript::Move> moves;
        bool closed = false;
        // An empty result is expected; closed shows that the script's end was written, and there
        // must be one move per printed line and one log line each.
        QCOMPARE(undoscript::ParseUndoScript(fixtures::ReadFile(undo), &moves, &closed),
                 QByteArray());
        QVERIFY(closed);
        QCOMPARE(moves.size(), renamed);
        QCOMPARE(fixtures::ReadFile(Join(dir_, "log")).count('\n'), renamed);

        QProcess script;
        // Running the script from / makes sure it does not depend on the caller's working
        // directory.
        script.setWorkingDirectory(QStringLiteral("/"));
        script.start(QString::fromUtf8(undo), {});
        QVERIFY(script.waitForFinished(120000));
        QCOMPARE(script.exitCode(), 0);
        QCOMPARE(fixtures::Snapshot(files), before);
    }

    // A second Ctrl-C ends the program at once, also while it waits for a hook program; the
    // script it leaves still undoes what was done.
    void aSecondSigintEndsAtOnce()
    {
        MakeFiles({"a.txt", "b.txt"});
        QProcess p;
        Prepare(p, dir_);
        // -v prints the line "Run sleep 20" when the hook starts, which the loop below waits for.
        p.start(QStringLiteral(VELMORA_CLI_PATH),
                {"-v", "-p", "upper", "--undo-file", "undo.sh", "--after", "sleep 20"});
        QVERIFY(p.waitForStarted());
        QByteArray out;
        while (!out.contains("Run sleep 20") && p.state() == QProcess::Running) {
            p.waitForReadyRead(10000);
            out += p.readAllStandardOutput();
        }
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(p.processId()), SIGINT);
        // After the first SIGINT the program must still be running, since a sleep 20 hook is still
        // going.
        QTest::qSleep(100);
        QCOMPARE(p.state(), QProcess::Running); // the first only asks the run to stop
        ::kill(pid_t(p.processId()), SIGINT);
        QVERIFY(p.waitForFinished(10000));
        // Ending well under the 20 s of the hook shows that the second SIGINT does not wait for
        // it.
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        // Only a.txt was renamed before the hook, and the undo script restores it to a.txt.
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"A.txt", "b.txt", "undo.sh"}));
        QProcess script;
        script.setWorkingDirectory(QStringLiteral("/"));
        script.start(QString::fromUtf8(Join(dir_, "undo.sh")), {});
        QVERIFY(script.waitForFinished());
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"a.txt", "b.txt", "undo.sh"}));
    }
};

// A QCoreApplication is created without a GUI; QProcess needs one for its event handling.
QTEST_GUILESS_MAIN(TestCli)
#include "TestCli.moc"
