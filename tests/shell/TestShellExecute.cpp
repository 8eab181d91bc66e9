// Shell services: what each request would start (argument vectors, never a shell), the codes
// and messages of its failures, and the real launcher on a recording program.
#include "base/RawName.h"
#include "shell/CommonDialogs.h"
#include "shell/FileProperties.h"
#include "shell/ShellExecute.h"
#include "support/ArgDump.h"
#include "support/FakeLauncher.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompt.h"

#include <QElapsedTimer>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using fixtures::Exists;
using fixtures::Join;
using fixtures::TempDir;
using fixtures::WriteFile;

namespace {

using Args = QList<QByteArray>;

// Names that a shell would take apart or run: each must reach the program whole.
QList<QByteArray> HostileNames()
{
    // Each entry would change under a command line in its own way: a leading dash taken as an
    // option, quotes, command substitution, separators, a newline, surrounding blanks, backticks,
    // a byte that is not UTF-8, a glob, and a percent sign followed by a digit. The same list goes
    // to the fake launcher and, as real arguments, to argdump.
    return {"-rf",
            "--help",
            "it's",
            "a \"quoted\" name",
            "$(touch pwned)",
            "a;b&&c|d",
            "line\nbreak",
            " lead and trail ",
            "back`tick`",
            "\xff\xfe raw",
            "*.txt",
            "100%1"};
}

} // namespace

// Each test works in its own fresh temporary directory. Launches go either to FakeLauncher, which
// records commands, or to SystemLauncher with the argdump tool, which writes the real arguments to
// a file.
class TestShellExecute : public QObject
{
    Q_OBJECT

private:
    // Replaced by init before every test function and data row. Assigning the new TempDir destroys
    // the old one, and that removes its whole tree.
    std::unique_ptr<TempDir> dir_;

    QByteArray Path(const QByteArray& name) const { return Join(dir_->bytes(), name); }

private slots:
    // Qt Test calls this before each test function and each data row; if mkdtemp fails, the test
    // stops here.
    void init()
    {
        dir_ = std::make_unique<TempDir>();
        QVERIFY(dir_->isValid());
    }

    void errorTable_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("0") << 0 << "Memory Error";
        QTest::newRow("2") << 2 << "File not found";
        QTest::newRow("3") << 3 << "Path not found";
        QTest::newRow("5") << 5 << "Access Denied";
        QTest::newRow("8") << 8 << "Out of Memory";
        QTest::newRow("11") << 11 << "Bad Executeable Format";
        QTest::newRow("26") << 26 << "Sharing violation";
        QTest::newRow("27") << 27 << "Association incomplete";
        QTest::newRow("28") << 28 << "DEE time out";
        QTest::newRow("29") << 29 << "DDE failed";
        QTest::newRow("30") << 30 << "DDE Busy error";
        QTest::newRow("31") << 31 << "No association for this file";
        // Codes with no entry of their own (1, 4, 32, negatives) all get the same generic text.
        QTest::newRow("1") << 1 << "Unknown Error!, Please try again...";
        QTest::newRow("32") << 32 << "Unknown Error!, Please try again...";
        QTest::newRow("negative") << -7 << "Unknown Error!, Please try again...";
        QTest::newRow("4") << 4 << "Unknown Error!, Please try again...";
    }
    void errorTable()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        RecordingPrompt prompt;
        ShowShellError(prompt, code);
        QCOMPARE(prompt.messages, QStringList{message});
    }

    // Linux failures as the codes of the table.
    void failuresGiveCodes_data()
    {
        QTest::addColumn<QByteArray>("target"); // under the test directory
        QTest::addColumn<QString>("verb");
        // The errno that the fake StartDetached answers; 0 means the program started.
        QTest::addColumn<int>("startError");
        // False empties the fake's installed list, so FindProgram finds no helper at all.
        QTest::addColumn<bool>("opener");
        // 42 is the success code; any value above 32 shows no message.
        QTest::addColumn<int>("code");
        // A missing file gives 2 and a missing parent folder gives 3. A path that runs through a
        // regular file, such as file.txt/x, also counts as a missing folder.
        QTest::newRow("missing file") << QByteArray("nofile") << "Open" << 0 << true << 2;
        QTest::newRow("missing folder") << QByteArray("nodir/file") << "Open" << 0 << true << 3;
        QTest::newRow("under a file") << QByteArray("file.txt/x") << "Open" << 0 << true << 3;
        // With no helper installed, or with a verb the target cannot take (Print on a folder,
        // Edit), the answer is 31.
        QTest::newRow("no xdg-open") << QByteArray("file.txt") << "Open" << 0 << false << 31;
        QTest::newRow("no lp") << QByteArray("file.txt") << "Print" << 0 << false << 31;
        QTest::newRow("print a folder") << QByteArray("sub") << "Print" << 0 << true << 31;
        QTest::newRow("unknown verb") << QByteArray("file.txt") << "Edit" << 0 << true << 31;
        QTest::newRow("explore missing") << QByteArray("gone") << "Explore" << 0 << true << 3;
        // Start errors are translated: ETXTBSY to 26, ENOEXEC to 11, ENOMEM to 8, EAGAIN to 0,
        // ENOENT (helper gone after it was found) to 31, and any other errno, such as EIO, to 1.
        QTest::newRow("busy program") << QByteArray("file.txt") << "Open" << ETXTBSY << true << 26;
        QTest::newRow("bad format") << QByteArray("file.txt") << "Open" << ENOEXEC << true << 11;
        QTest::newRow("no memory") << QByteArray("file.txt") << "Open" << ENOMEM << true << 8;
        QTest::newRow("no processes") << QByteArray("file.txt") << "Open" << EAGAIN << true << 0;
        QTest::newRow("opener vanished")
            << QByteArray("file.txt") << "Open" << ENOENT << true << 31;
        QTest::newRow("other error") << QByteArray("file.txt") << "Print" << EIO << true << 1;
        // The verb here is in lower case and still opens.
        QTest::newRow("opened") << QByteArray("file.txt") << "open" << 0 << true << 42;
    }
    void failuresGiveCodes()
    {
        QFETCH(QByteArray, target);
        QFETCH(QString, verb);
        QFETCH(int, startError);
        QFETCH(bool, opener);
        QFETCH(int, code);
        // Every row gets file.txt and the folder sub, so the rows differ only in target, verb and
        // launcher setup.
        QVERIFY(WriteFile(Path("file.txt"), "x"));
        QCOMPARE(::mkdir(Path("sub").constData(), 0755), 0);
        FakeLauncher launcher;
        launcher.startError = startError;
        if (!opener)
            launcher.installed.clear();
        // The same request runs twice on one launcher: once for the code, then through ShellVerb
        // for the message. The started list grows but is not checked here.
        QCOMPARE(ShellExecute(NameFromBytes(Path(target)), verb, launcher), code);

        RecordingPrompt prompt;
        ShellVerb(prompt, NameFromBytes(Path(target)), verb, launcher);
        // Codes above 32 are successes and show nothing. Every other code shows exactly the text
        // that ShellErrorText gives for it.
        QCOMPARE(prompt.messages, code > 32 ? QStringList() : QStringList{ShellErrorText(code)});
    }

    void unreadableFileIsAccessDenied()
    {
        // Root ignores permission bits, so mode 0 would not stop the read and the check could not
        // fail.
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        QVERIFY(WriteFile(Path("secret"), "x"));
        QCOMPARE(::chmod(Path("secret").constData(), 0), 0);
        FakeLauncher launcher;
        QCOMPARE(ShellExecute(NameFromBytes(Path("secret")), QStringLiteral("Open"), launcher), 5);
        // The denial comes before any launch.
        QVERIFY(launcher.started.isEmpty());
    }

    // Each hostile name reaches xdg-open and lp as one argument, byte for byte.
    void verbsPassOnePathArgument_data()
    {
        QTest::addColumn<QByteArray>("name");
        // Row names are percent-encoded because the names hold newlines, quotes and raw bytes;
        // encoding keeps each one printable and distinct.
        for (const QByteArray& name : HostileNames())
            QTest::newRow(name.toPercentEncoding().constData()) << name;
    }
    void verbsPassOnePathArgument()
    {
        QFETCH(QByteArray, name);
        const QByteArray path = Path(name);
        QVERIFY(WriteFile(path, "x"));
        FakeLauncher launcher;
        RecordingPrompt prompt;
        ShellVerb(prompt, NameFromBytes(path), QStringLiteral("Open"), launcher);
        ShellVerb(prompt, NameFromBytes(path), QStringLiteral("Print"), launcher);
        QVERIFY(prompt.messages.isEmpty());
        QCOMPARE(launcher.started.size(), 2);
        // The program is the absolute path that FindProgram returned, and the argument list is
        // exactly the one path, with no quoting added.
        QCOMPARE(launcher.started.at(0).program, QByteArray("/usr/bin/xdg-open"));
        QCOMPARE(launcher.started.at(0).arguments, Args{path});
        // Open runs in the folder that holds the file.
        QCOMPARE(launcher.started.at(0).workingDirectory, dir_->bytes());
        QCOMPARE(launcher.started.at(1).program, QByteArray("/usr/bin/lp"));
        QCOMPARE(launcher.started.at(1).arguments, Args{path});
    }

    // A relative name is made absolute, so "-rf" can never be read as an option.
    void relativeNameBecomesAbsolute()
    {
        QVERIFY(WriteFile(Path("-rf"), "x"));
        const QByteArray old = QFile::encodeName(QDir::currentPath());
        // The current directory is restored before any check. A failing QCOMPARE returns at once
        // and would leave the process inside a directory that is about to be removed.
        QCOMPARE(::chdir(dir_->bytes().constData()), 0);
        FakeLauncher launcher;
        const int code = ShellExecute(QStringLiteral("-rf"), QStringLiteral("Open"), launcher);
        QCOMPARE(::chdir(old.constData()), 0);
        QCOMPARE(code, 42);
        QCOMPARE(launcher.started.size(), 1);
        // The expected path has symbolic links resolved, as the current directory does. Because it
        // starts with '/', it can never be read as an option.
        QCOMPARE(launcher.started.at(0).arguments, Args{dir_->realBytes() + "/-rf"});
    }

    void fileUri_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("uri");
        QTest::newRow("plain") << QByteArray("/home/me/a.txt")
                               << QByteArray("file:///home/me/a.txt");
        QTest::newRow("quote and blank")
            << QByteArray("/t/it's a") << QByteArray("file:///t/it%27s%20a");
        QTest::newRow("comma and brackets")
            << QByteArray("/t/a,b]['") << QByteArray("file:///t/a%2Cb%5D%5B%27");
        QTest::newRow("shell syntax")
            << QByteArray("/t/$(x);`y`") << QByteArray("file:///t/%24%28x%29%3B%60y%60");
        // A newline becomes %0A and the raw byte becomes %FF, in upper-case hex.
        QTest::newRow("line break and raw byte")
            << QByteArray("/t/a\nb\xff") << QByteArray("file:///t/a%0Ab%FF");
        // The percent sign itself becomes %25, so text in a name that looks like an escape is
        // never read as one.
        QTest::newRow("percent and backslash")
            << QByteArray("/t/100%\\") << QByteArray("file:///t/100%25%5C");
    }
    void fileUri()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, uri);
        QCOMPARE(FileUri(path), uri);
    }

    // With a session bus the file manager is asked over D-Bus; the URI is quoted text that
    // holds nothing a parser could take apart.
    void exploreAndPropertiesOverDbus_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("gdbus");
        QTest::addColumn<Args>("arguments");
        // /DIR is replaced at run time with the encoded test directory. The tail is the encoding
        // of the folder name it's $(x).
        const QByteArray uri = "file:///DIR/it%27s%20%24%28x%29";
        // gdbus takes the URI list as text in single quotes, and the percent-encoded URI holds no
        // quote that could close it. The last argument is an empty string.
        QTest::newRow("explore, gdbus") << "Explore" << true
                                        << Args{"call",
                                                "--session",
                                                "--dest",
                                                "org.freedesktop.FileManager1",
                                                "--object-path",
                                                "/org/freedesktop/FileManager1",
                                                "--method",
                                                "org.freedesktop.FileManager1.ShowFolders",
                                                "['" + uri + "']",
                                                "''"};
        QTest::newRow("properties, gdbus")
            << "Properties" << true
            << Args{"call",
                    "--session",
                    "--dest",
                    "org.freedesktop.FileManager1",
                    "--object-path",
                    "/org/freedesktop/FileManager1",
                    "--method",
                    "org.freedesktop.FileManager1.ShowItemProperties",
                    "['" + uri + "']",
                    "''"};
        // dbus-send takes typed arguments instead: an array of strings and an empty string.
        QTest::newRow("properties, dbus-send")
            << "Properties" << false
            << Args{"--session",
                    "--print-reply",
                    "--type=method_call",
                    "--dest=org.freedesktop.FileManager1",
                    "/org/freedesktop/FileManager1",
                    "org.freedesktop.FileManager1.ShowItemProperties",
                    "array:string:" + uri,
                    "string:"};
    }
    void exploreAndPropertiesOverDbus()
    {
        QFETCH(QString, request);
        QFETCH(bool, gdbus);
        QFETCH(Args, arguments);
        const QByteArray target = Path("it's $(x)");
        QCOMPARE(::mkdir(target.constData(), 0755), 0);
        for (QByteArray& a : arguments)
            a.replace("/DIR", FileUri(dir_->bytes()).mid(7));
        FakeLauncher launcher;
        // A session bus is present, so the file manager is asked first.
        launcher.bus = true;
        // Without gdbus installed, dbus-send is used instead.
        if (!gdbus)
            launcher.installed.removeAll("gdbus");
        // The lambda records whether it was called and answers true; it must stay unused when
        // D-Bus answers.
        bool fallback = false;
        const int code = request == QLatin1String("Explore")
                             ? ShellExecute(NameFromBytes(target), request, launcher)
                             : ShowProperties(NameFromBytes(target), launcher,
                                              [&](const QByteArray&) { return fallback = true; });
        QCOMPARE(code, 42);
        QVERIFY(!fallback);
        // The D-Bus call goes through RunAndWait; nothing is started detached. The fake's default
        // wait answer of 0 counts as an answer.
        QVERIFY(launcher.started.isEmpty());
        QCOMPARE(launcher.waited.size(), 1);
        QCOMPARE(launcher.waited.at(0).program,
                 QByteArray(gdbus ? "/usr/bin/gdbus" : "/usr/bin/dbus-send"));
        QCOMPARE(launcher.waited.at(0).arguments, arguments);
    }

    // Without a bus (as in CI), or when no file manager answers, the fallbacks are taken
    // and nothing waits on D-Bus.
    void fallbacksWithoutFileManager_data()
    {
        QTest::addColumn<bool>("bus");
        QTest::addColumn<std::optional<int>>("answer");
        // answer is what RunAndWait reports: exit status 1 means no file manager took the call,
        // and an empty optional means the call ran out of time. With no bus, no D-Bus call is
        // made.
        QTest::newRow("no session bus") << false << std::optional<int>(0);
        QTest::newRow("no file manager answers") << true << std::optional<int>(1);
        QTest::newRow("call timed out") << true << std::optional<int>();
    }
    void fallbacksWithoutFileManager()
    {
        QFETCH(bool, bus);
        QFETCH(std::optional<int>, answer);
        QVERIFY(WriteFile(Path("a file"), "x"));
        FakeLauncher launcher;
        launcher.bus = bus;
        launcher.waitResult = answer;

        // Explore falls back to xdg-open on the folder itself.
        QCOMPARE(ShellExecute(NameFromBytes(dir_->bytes()), QStringLiteral("Explore"), launcher),
                 42);
        QCOMPARE(launcher.started.size(), 1);
        QCOMPARE(launcher.started.at(0).program, QByteArray("/usr/bin/xdg-open"));
        QCOMPARE(launcher.started.at(0).arguments, Args{dir_->bytes()});

        QByteArray shown;
        // Properties falls back to the caller's function, which gets the raw path and reports
        // success by returning true.
        QCOMPARE(ShowProperties(NameFromBytes(Path("a file")), launcher,
                                [&](const QByteArray& path) {
                                    shown = path;
                                    return true;
                                }),
                 42);
        QCOMPARE(shown, Path("a file"));
        // With a bus, Explore and Properties each wait on one D-Bus call before falling back.
        QCOMPARE(launcher.waited.size(), bus ? 2 : 0);

        // Nothing to fall back on: the caller reports "Internal Error ....".
        QCOMPARE(ShowProperties(NameFromBytes(Path("a file")), launcher), 31);
        // A missing file and an empty name both give 2.
        QCOMPARE(ShowProperties(NameFromBytes(Path("missing")), launcher), 2);
        QCOMPARE(ShowProperties(QString(), launcher), 2);
    }

    void openUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        // Accepted addresses have a scheme. Text starting with '-' is refused in both rows, even
        // with a colon, so an address never reaches the opener as an option.
        QTest::newRow("https") << "https://example.org/a?b=c&d" << true;
        QTest::newRow("mailto") << "mailto:someone@example.org" << true;
        QTest::newRow("option") << "--help" << false;
        QTest::newRow("leading dash scheme") << "-x:y" << false;
        QTest::newRow("no scheme") << "example.org" << false;
        QTest::newRow("empty") << "" << false;
    }
    void openUrl()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        FakeLauncher launcher;
        QCOMPARE(OpenURL(address, launcher), accepted);
        // An accepted address starts once, as a single UTF-8 argument; a refused one starts
        // nothing.
        QCOMPARE(launcher.started.size(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(launcher.started.at(0).arguments, Args{address.toUtf8()});
        // The same launcher with no programs installed, so this check covers the accepted
        // addresses too.
        launcher.installed.clear();
        QVERIFY(!OpenURL(address, launcher)); // no opener: refused without a message
    }

    void runDialogCommandLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<Args>("arguments");
        QTest::addColumn<QString>("message");
        // Words split on blanks, a run of blanks counts as one, and single quotes hold my
        // photo.png together and are dropped.
        QTest::newRow("words") << "gimp  -n 'my photo.png'" << QByteArray("gimp")
                               << Args{"-n", "my photo.png"} << "";
        // Quotes are removed, but nothing inside them is expanded, split on separators or globbed.
        QTest::newRow("nothing interpreted")
            << "echo \"$(rm -rf ~)\" ';' '|' *" << QByteArray("echo")
            << Args{"$(rm -rf ~)", ";", "|", "*"} << "";
        // An unclosed quote starts nothing and returns this message. A blank line starts nothing
        // and returns no message.
        QTest::newRow("unterminated quote") << "vi 'a b" << QByteArray() << Args{}
                                            << "The command line has a quote that is not closed.";
        QTest::newRow("blank") << "   " << QByteArray() << Args{} << "";
    }
    void runDialogCommandLine()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, program);
        QFETCH(Args, arguments);
        QFETCH(QString, message);
        FakeLauncher launcher;
        const StartResult result = StartCommandLine(line, dir_->bytes(), launcher);
        QCOMPARE(result.message, message);
        QCOMPARE(launcher.started.size(), program.isEmpty() ? 0 : 1);
        if (!program.isEmpty()) {
            QCOMPARE(launcher.started.at(0).program, program);
            QCOMPARE(launcher.started.at(0).arguments, arguments);
            QCOMPARE(launcher.started.at(0).workingDirectory, dir_->bytes());
        }
    }

    void fileDialogRequest()
    {
        // Stands in for the dialogs: it keeps every request it gets and answers with whatever
        // answer holds.
        struct Recorder : FileDialogs
        {
            QList<FileDialogRequest> requests;
            QString answer;
            QString GetFileName(const FileDialogRequest& r) override
            {
                requests << r;
                return answer;
            }
        } dialogs;
        dialogs.answer = QStringLiteral("/usr/bin/tool");
        const QList<FileFilter> filters =
            ParseFilterList(QStringLiteral("EXE%1*.exe%1All files%1*.*%1%1").arg(QChar(0)));
        QCOMPARE(filters.size(), 2);
        QCOMPARE(filters.at(1).description, QStringLiteral("All files"));
        QCOMPARE(filters.at(1).pattern, QStringLiteral("*.*"));
        // The second argument 1 gives an open request and 0 a save request, as the open flags
        // below show. The answer is passed back unchanged.
        QCOMPARE(ShowFileDialog(dialogs, 1, QStringLiteral("Open"), QStringLiteral("*.exe"),
                                filters, QStringLiteral("/opt"), QStringLiteral(".exe")),
                 QStringLiteral("/usr/bin/tool"));
        // An empty answer, as from a cancelled dialog, comes back as an empty string.
        dialogs.answer.clear();
        QCOMPARE(
            ShowFileDialog(dialogs, 0, QStringLiteral("Save"), QString(), {}, QString(), QString()),
            QString());
        QCOMPARE(dialogs.requests.size(), 2);
        const FileDialogRequest& open = dialogs.requests.at(0);
        QVERIFY(open.open);
        QCOMPARE(open.title, QStringLiteral("Open"));
        QCOMPARE(open.initialFile, QStringLiteral("*.exe"));
        QCOMPARE(open.initialDirectory, QStringLiteral("/opt"));
        // The default extension is recorded without its leading dot.
        QCOMPARE(open.defaultExtension, QStringLiteral("exe"));
        QCOMPARE(open.filters.at(0).pattern, QStringLiteral("*.exe"));
        QVERIFY(!dialogs.requests.at(1).open);
    }

    void propertiesRows()
    {
        // The name holds a byte that is not UTF-8, and the Name row shows it as U+FFFD.
        const QByteArray path = Path("it's \xff.txt");
        QVERIFY(WriteFile(path, "hello"));
        // Mode 04751 is setuid plus rwxr-x--x. The Permissions row shows setuid as s in the
        // owner's execute place, followed by the octal digits.
        QCOMPARE(::chmod(path.constData(), 04751), 0);
        const std::optional<FilePropertyRows> rows = ReadFileProperties(path);
        QVERIFY(rows);
        QCOMPARE(rows->Value(QStringLiteral("Name")), QStringLiteral("it's \uFFFD.txt"));
        QCOMPARE(rows->Value(QStringLiteral("Folder")), ShownName(NameFromBytes(dir_->bytes())));
        QCOMPARE(rows->Value(QStringLiteral("Size")), QStringLiteral("5 bytes"));
        QCOMPARE(rows->Value(QStringLiteral("Permissions")), QStringLiteral("rwsr-x--x (4751)"));
        // Type, Owner and Modified depend on the machine, so only the text/plain part or their
        // presence is checked.
        QVERIFY(rows->Value(QStringLiteral("Type")).contains(QStringLiteral("text/plain")));
        QVERIFY(!rows->Value(QStringLiteral("Owner")).isEmpty());
        QVERIFY(!rows->Value(QStringLiteral("Modified")).isEmpty());
        QVERIFY(!ReadFileProperties(Path("missing")));
    }

    // The real launcher: programs started with exactly the arguments given, in the
    // directory given, without a shell.
    void systemLauncherStartsArgumentVector()
    {
        const QByteArray out = Path("record");
        // argdump appends its record to the file named by ARGDUMP_OUT.
        qputenv("ARGDUMP_OUT", out);
        const Args arguments = HostileNames();
        // StartDetached answers 0 when the program started and an errno otherwise, as the ENOENT
        // check below shows.
        const int error = SystemLauncher().StartDetached(
            {QFile::encodeName(ArgDumpPath()), arguments, dir_->bytes()});
        QCOMPARE(error, 0);
        // The program runs detached, so the check polls until the record appears.
        QTRY_COMPARE(ReadArgDump(out).size(), 1);
        const ArgRecord record = ReadArgDump(out).first();
        // The recorded working directory has links resolved, hence realBytes. argv[0] is the
        // program and is left out of the comparison.
        QCOMPARE(record.cwd, dir_->realBytes());
        QCOMPARE(record.argv.mid(1), arguments);
        // No file named pwned means no shell ever ran $(touch pwned).
        QVERIFY(!Exists(Path("pwned")));

        // ARGDUMP_EXIT sets argdump's exit status, which RunAndWait hands back. Both variables are
        // cleared before the checks that follow.
        qputenv("ARGDUMP_EXIT", "3");
        QCOMPARE(SystemLauncher().RunAndWait({QFile::encodeName(ArgDumpPath()), {"x"}, {}}, 5000),
                 std::optional<int>(3));
        qunsetenv("ARGDUMP_EXIT");
        qunsetenv("ARGDUMP_OUT");

        QCOMPARE(SystemLauncher().StartDetached({"velmora-no-such-program", {}, {}}), ENOENT);
        QVERIFY(!SystemLauncher().RunAndWait({"velmora-no-such-program", {}, {}}, 1000));
        QVERIFY(!SystemLauncher().FindProgram("sh").isEmpty());
        QVERIFY(SystemLauncher().FindProgram("velmora-no-such-program").isEmpty());
        QElapsedTimer timer;
        timer.start();
        // sleep 10 with a limit of 200 gives an empty answer, and the timer shows the call
        // returned long before the ten seconds were up.
        QVERIFY(!SystemLauncher().RunAndWait({"sleep", {"10"}, {}}, 200)); // killed in time
        QVERIFY(timer.elapsed() < 5000);
    }

    // End to end: "Open" through the real launcher reaches an xdg-open found on PATH.
    void openReachesXdgOpenOnPath()
    {
        // A bin folder whose xdg-open is a link to argdump becomes the whole PATH, so this
        // xdg-open is the one found.
        const QByteArray bin = Path("bin");
        QCOMPARE(::mkdir(bin.constData(), 0755), 0);
        QCOMPARE(::symlink(QFile::encodeName(ArgDumpPath()).constData(),
                           Join(bin, "xdg-open").constData()),
                 0);
        // The target mixes quotes, a substitution, and a newline followed by -e.
        const QByteArray target = Path("a \"b\" $(c) 'd'\n-e");
        QVERIFY(WriteFile(target, "x"));
        const QByteArray out = Path("record");
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin);
        qputenv("ARGDUMP_OUT", out);
        RecordingPrompt prompt;
        ShellVerb(prompt, NameFromBytes(target), QStringLiteral("Open"));
        // PATH is restored straight after the call, before any check can return early and leave it
        // pointing at a folder about to be removed.
        qputenv("PATH", oldPath);
        qunsetenv("ARGDUMP_OUT");
        QVERIFY(prompt.messages.isEmpty());
        QTRY_COMPARE(ReadArgDump(out).size(), 1);
        // The helper gets the whole path as its only argument.
        QCOMPARE(ReadArgDump(out).first().argv.mid(1), Args{target});
    }
};

QTEST_GUILESS_MAIN(TestShellExecute)
#include "TestShellExecute.moc"
