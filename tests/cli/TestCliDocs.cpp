// The manual page, the bash completion and the README tell the truth about velmora-cli:
// every option of its table is in --help, the manual page and the completion, the completion
// offers the words the table gives, and every example of the README's velmora-cli section and
// of the manual page is run here with its result.
#include "cli/OptionTable.h"
#include "support/Fixtures.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <sys/stat.h>

using fixtures::Join;

namespace {

// Reads a file of the source tree by its path relative to VELMORA_SOURCE_DIR, which the build
// defines.
QByteArray Source(const char* path)
{
    return fixtures::ReadFile(QByteArray(VELMORA_SOURCE_DIR) + '/' + path);
}

// The troff escapes the manual page uses, turned back into text.
QString Unescaped(QString text)
{
    // For example "\fB\-\-sub\fR" becomes "--sub": each \- turns into a plain hyphen and the font
    // switches are removed by the pattern below.
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    text.replace(QStringLiteral("\\(aq"), QStringLiteral("'"));
    text.replace(QStringLiteral("\\(dq"), QStringLiteral("\""));
    text.replace(QStringLiteral("\\e"), QStringLiteral("\\"));
    text.replace(QStringLiteral("\\&"), QString());
    // Matches a backslash, f and one of B, I, R or P, the troff font changes.
    static const QRegularExpression font(QStringLiteral("\\\\f[BIRP]"));
    text.remove(font);
    return text;
}

// Each example as the commands it runs, comments left out: the paragraphs of the sh blocks
// of the README's velmora-cli section, and the .EX blocks of the manual page.
QStringList ReadmeExamples()
{
    const QString readme = QString::fromUtf8(Source("README.md"));
    const qsizetype start = readme.indexOf(QStringLiteral("\n## velmora-cli\n"));
    // The section runs from its heading to the next level-two heading; when none follows, end is
    // -1, the length comes out negative and mid takes the rest of the file.
    const qsizetype end = readme.indexOf(QStringLiteral("\n## "), start + 1);
    const QString section = readme.mid(start, end - start);
    QStringList examples;
    // Non-greedy with dot matching newlines, so each sh fence stops at its own closing fence and
    // not at the last one of the section.
    static const QRegularExpression block(QStringLiteral("```sh\\n(.*?)```"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch& m : block.globalMatch(section)) {
        // A blank line separates examples inside one block; the lines of one paragraph stay
        // together as one example, such as the three lines of preview, run and undo in
        // Expectations.
        for (const QString& paragraph : m.captured(1).split(QStringLiteral("\n\n"))) {
            QStringList commands;
            for (const QString& line : paragraph.split(QLatin1Char('\n'))) {
                // Comment lines and empty lines are dropped, so the text left must match an
                // Expectations key exactly.
                if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                    commands << line;
            }
            if (!commands.isEmpty())
                examples << commands.join(QLatin1Char('\n'));
        }
    }
    return examples;
}

QStringList ManExamples()
{
    const QString page = QString::fromUtf8(Source("docs/velmora-cli.1"));
    // Examples are searched only from the EXAMPLES heading on, so .EX blocks earlier in the page
    // are not taken.
    const QString section = page.mid(page.indexOf(QStringLiteral("\n.SH EXAMPLES\n")));
    QStringList examples;
    // .EX and .EE must each sit on a line of their own; the text between them is one example,
    // unescaped so it reads like the README's.
    static const QRegularExpression block(QStringLiteral("\\n\\.EX\\n(.*?)\\n\\.EE\\n"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch& m : block.globalMatch(section))
        examples << Unescaped(m.captured(1));
    return examples;
}

// Every name of the option table: long names, other long names, short ones.
QStringList TableOptions()
{
    // Short names are written as "-" plus the letter and aliases follow the long name; callers
    // sort where order matters.
    QStringList options;
    for (const CliOption& o : CliOptionTable()) {
        if (o.shortName)
            options << QStringLiteral("-") + QLatin1Char(o.shortName);
        options << o.longName << o.aliases;
    }
    return options;
}

QString HelpText()
{
    QProcess p;
    p.start(QStringLiteral(VELMORA_CLI_PATH), {QStringLiteral("--help")});
    // A binary that fails to start yields empty text, which the "Usage: " check of initTestCase
    // catches.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What the completion offers when the words are typed and the last one is being completed.
QStringList Completed(const QStringList& words, const QString& directory)
{
    // bash -c puts the completion file in $1 ($0 is the string "bash") and the words from $2 on,
    // so they reach COMP_WORDS with no quoting by this code, spaces included.
    QString script = QStringLiteral("source \"$1\"; COMP_WORDS=(");
    for (qsizetype i = 0; i < words.size(); ++i)
        script += QStringLiteral(" \"${%1}\"").arg(i + 2);
    // COMP_CWORD is the last index: for {"velmora-cli", "-p", "s"} the script sets COMP_WORDS=(
    // "${2}" "${3}" "${4}" ) and COMP_CWORD=2, then calls _velmora_cli and prints COMPREPLY one
    // entry per line.
    script += QStringLiteral("); COMP_CWORD=%1; _velmora_cli; "
                             "printf '%s\\n' \"${COMPREPLY[@]}\"")
                  .arg(words.size() - 1);
    QProcess p;
    // File and directory completion list what is in the working directory, so the caller's fixture
    // directory decides those offers.
    p.setWorkingDirectory(directory);
    p.start(QStringLiteral("bash"),
            QStringList{QStringLiteral("-c"), script, QStringLiteral("bash"),
                        QStringLiteral(VELMORA_SOURCE_DIR "/docs/velmora-cli.bash-completion")} +
                words);
    // Anything on standard error counts as failure; the returned marker can never equal an
    // expected list of completions.
    if (!p.waitForFinished(30000) || !p.readAllStandardError().isEmpty())
        return {QStringLiteral("(the completion failed)")};
    QStringList got = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // With nothing offered, printf still prints one empty line, which is dropped here so that no
    // offers compares equal to an empty list.
    got.removeAll(QString());
    // Sorted because the order bash produces is not part of what is checked.
    got.sort();
    return got;
}

// What one example must do when run.
struct Expected
{
    int exitCode = 0;
    QByteArray out;          // exactly, or its first line when outLines > 0
    int outLines = 0;        // the number of lines of the output, when only its start is given
    QList<QByteArray> files; // every file below HOME afterwards
};

// The home tree each example runs in: mixed-case names, names with spaces, nested directories and
// a hidden file, the cases the examples' patterns and expectations tell apart.
const QList<QByteArray> kFixture = {"LIST.TXT",
                                    "Documents/meeting notes.txt",
                                    "Documents/todo.txt",
                                    "Pictures/trip/DSC 10.JPG",
                                    "Pictures/trip/dsc 9.jpg",
                                    "Pictures/trip/map.png",
                                    "notes.md",
                                    "report.txt",
                                    "scans/page 1.png",
                                    "scans/page12.png",
                                    ".hidden.TXT"};

// Builds an expected tree: drops the out names, adds the in ones and sorts, so the result compares
// with Tree(), which sorts the same way.
QList<QByteArray> With(QList<QByteArray> files, const QList<QByteArray>& out,
                       const QList<QByteArray>& in)
{
    for (const QByteArray& f : out)
        files.removeAll(f);
    files << in;
    std::sort(files.begin(), files.end());
    return files;
}

// Every example of the README and the manual page, with what it must do.
QHash<QString, Expected> Expectations()
{
    QHash<QString, Expected> e;
    // The preview lists dsc 9.jpg before DSC 10.JPG; the real run renames and writes the undo
    // script into HOME, and running that script puts both names back, so only undo-trip.sh is new.
    e.insert(QStringLiteral(
                 "velmora-cli -C ~/Pictures/trip --pattern '*.jpg' -n -e 'trip_<ddd>.<EXLower>'\n"
                 "velmora-cli -C ~/Pictures/trip --pattern '*.jpg' -e 'trip_<ddd>.<EXLower>' "
                 "--undo-file ~/undo-trip.sh\n"
                 "~/undo-trip.sh"),
             Expected{0,
                      "dsc 9.jpg  => trip_001.jpg\n"
                      "DSC 10.JPG  => trip_002.jpg\n"
                      "Rename dsc 9.jpg to trip_001.jpg\n"
                      "Rename DSC 10.JPG to trip_002.jpg\n",
                      0, With(kFixture, {}, {"undo-trip.sh"})});
    e.insert(
        QStringLiteral("velmora-cli --sub ' ' _ ~/Documents/*.txt"),
        Expected{0, "Rename meeting notes.txt to meeting_notes.txt\n", 0,
                 With(kFixture, {"Documents/meeting notes.txt"}, {"Documents/meeting_notes.txt"})});
    // find -name is case-sensitive, so only dsc 9.jpg reaches the CLI, as NUL-separated names on
    // standard input; -n makes it a preview and the tree stays as it was.
    e.insert(QStringLiteral("find ~/Pictures -name '*.jpg' -print0 | velmora-cli -0 -np upper"),
             Expected{0, "dsc 9.jpg  => DSC 9.jpg\n", 0, With(kFixture, {}, {})});
    // The regex captures each run of digits and the replacement puts it between angle brackets;
    // --dry-run leaves the files as they are.
    e.insert(QStringLiteral("velmora-cli --dry-run --sub '(\\d+)' '<\\1>' scans/*.png"),
             Expected{0, "page 1.png  => page <1>.png\npage12.png  => page<12>.png\n", 0,
                      With(kFixture, {}, {})});
    // The list is long, so only its first line and its count of 56 lines are checked.
    e.insert(
        QStringLiteral("velmora-cli --list-commands"),
        Expected{0, "  <curext>       Take current file's extension", 56, With(kFixture, {}, {})});
    // The date suffix comes from the modification time examplesRun gives every fixture file, read
    // in UTC; the log file is written into the working directory, which is HOME.
    e.insert(QStringLiteral("velmora-cli --date right --log-file rename.log report.txt notes.md"),
             Expected{0,
                      "Rename report.txt to report20240309.txt\n"
                      "Rename notes.md to notes20240309.md\n",
                      0,
                      With(kFixture, {"report.txt", "notes.md"},
                           {"report20240309.txt", "notes20240309.md", "rename.log"})});
    // Traced: the template gives "Café: notes?.md", ascii turns é into e and windows turns the
    // colon and the question mark into underscores, giving "Cafe_ notes_.md".
    e.insert(
        QStringLiteral("velmora-cli -n --portable windows,ascii -e 'Café: <curprefix>?.<curext>' "
                       "notes.md"),
        Expected{0, "notes.md  => Cafe_ notes_.md\n", 0, With(kFixture, {}, {})});
    // LIST.TXT would become LIST.txt, but --batch-file writes the renames to rename.sh, so the
    // tree keeps LIST.TXT; the --after command prints each matched file's new name for %1, and
    // .hidden.TXT is not matched.
    e.insert(QStringLiteral("velmora-cli -x lower --pattern '*.txt' --batch-file rename.sh "
                            "--after 'echo planned: %1'"),
             Expected{0,
                      "Rename LIST.TXT to LIST.txt\n"
                      "planned: LIST.txt\n"
                      "planned: report.txt\n",
                      0, With(kFixture, {}, {"rename.sh"})});
    return e;
}

// Every file below `dir`, as paths relative to it, sorted.
QList<QByteArray> Tree(const QByteArray& dir, const QByteArray& prefix = QByteArray())
{
    // Recurses into each directory with the path so far as prefix, giving entries such as
    // Pictures/trip/map.png.
    QList<QByteArray> out;
    for (const QByteArray& name : fixtures::Names(dir)) {
        const QByteArray path = Join(dir, name);
        struct stat st;
        // lstat does not follow symbolic links, so a link to a directory is listed as one entry
        // and not descended into.
        if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            out << Tree(path, prefix + name + '/');
        else
            out << prefix + name;
    }
    // Sorting makes the order independent of the directory listing and matches the lists With()
    // builds.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Checks velmora-cli's documentation against its option table and runs every documented example;
// the slots that need bash or groff skip when it is missing.
class TestCliDocs : public QObject
{
    Q_OBJECT

private slots:
    // Fails early when the built binary does not run, since every other slot relies on its help
    // text or its behaviour.
    void initTestCase() { QVERIFY(HelpText().startsWith(QLatin1String("Usage: "))); }

    void everyOptionIsDocumented_data()
    {
        QTest::addColumn<QString>("option");
        // One row per option name, named after it, so a missing option shows by name.
        for (const QString& option : TableOptions())
            QTest::newRow(qPrintable(option)) << option;
    }
    void everyOptionIsDocumented()
    {
        QFETCH(QString, option);
        // Static, so the help text and the unescaped page are made once for all rows.
        static const QString help = HelpText();
        static const QString man = Unescaped(QString::fromUtf8(Source("docs/velmora-cli.1")));
        // The look-arounds make the option count only as a whole word: --sub does not match inside
        // --sub-first, and a short option does not match as part of a longer word.
        const QRegularExpression word(QStringLiteral("(?<![\\w-])") +
                                      QRegularExpression::escape(option) +
                                      QStringLiteral("(?![\\w-])"));
        QVERIFY2(word.match(help).hasMatch(), "not in --help");
        QVERIFY2(word.match(man).hasMatch(), "not in the manual page");
    }

    // The completion offers every option of the table and no other, and after an option the
    // words of its value as the table gives them (none where the value is free text).
    void completionFollowsTheTable_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("offers");
        // The row for a lone "-" expects every name of the table, no more and no fewer, sorted as
        // Completed sorts.
        QStringList all = TableOptions();
        all.sort();
        QTest::newRow("every option") << QStringList{"velmora-cli", "-"} << all;
        for (const CliOption& o : CliOptionTable()) {
            // Options without a value have no value to complete.
            if (o.argument.isEmpty())
                continue;
            QStringList offers;
            // Options completed with plain or comma-separated words offer the table's values,
            // those with Nothing offer none, and any other kind is skipped here.
            if (o.completion == CliCompletion::Words || o.completion == CliCompletion::CommaWords)
                offers = o.values;
            else if (o.completion != CliCompletion::Nothing)
                continue; // names of files, programs, presets, runs: the rows below
            offers.sort();
            // The empty last word asks for the value right after the option.
            QTest::newRow(qPrintable(o.longName))
                << QStringList{"velmora-cli", o.longName, ""} << offers;
        }
    }
    void completionFollowsTheTable()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, offers);
        if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
            QSKIP("bash is not installed");
        fixtures::TempDir tmp;
        // a.txt is present so that a completion offering file names where the table says Nothing
        // would show up as an extra entry.
        QVERIFY(fixtures::WriteFile(Join(tmp.bytes(), "a.txt"), ""));
        QCOMPARE(Completed(words, tmp.path()), offers);
    }

    // The table drives the other slots, so this keeps a fixed set of names from dropping out of it
    // unnoticed.
    void theOptionsAreAllThere()
    {
        const QStringList options = TableOptions();
        for (const char* option :
             {"-C", "--files-from", "-0", "--sub", "--sub-first", "-i", "--dry-run", "-q", "-v",
              "--list-commands", "--ext-delete", "--replace-preset"})
            QVERIFY2(options.contains(QLatin1String(option)), option);
    }

    void manPageRendersWithoutWarnings()
    {
        // Skips rather than fails on machines without groff.
        if (QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty())
            QSKIP("groff is not installed");
        QProcess p;
        // -ww turns on all warnings and -z discards the formatted output, so only diagnostics
        // reach standard error, where any text fails the slot.
        p.start(QStringLiteral("groff"),
                {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z"),
                 QStringLiteral(VELMORA_SOURCE_DIR "/docs/velmora-cli.1")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.readAllStandardError(), QByteArray());
        QCOMPARE(p.exitCode(), 0);
    }

    void completion_data()
    {
        QTest::addColumn<QStringList>("words"); // the last one is being completed
        QTest::addColumn<QStringList>("offers");
        QTest::newRow("options") << QStringList{"velmora-cli", "--su"}
                                 << QStringList{"--sub", "--sub-first"};
        QTest::newRow("prefix actions")
            << QStringList{"velmora-cli", "-p", "s"}
            << QStringList{"script", "sysdate", "sysdatetime", "systime"};
        QTest::newRow("extension actions")
            << QStringList{"velmora-cli", "--ext", "d"} << QStringList{"delete"};
        QTest::newRow("places") << QStringList{"velmora-cli", "--ext-date", ""}
                                << QStringList{"left", "replace", "right"};
        QTest::newRow("portable modes") << QStringList{"velmora-cli", "--portable", ""}
                                        << QStringList{"ascii", "posix", "windows"};
        // After a comma the completion offers the second mode with the first one kept in front.
        QTest::newRow("a second portable mode")
            << QStringList{"velmora-cli", "--portable", "windows,a"}
            << QStringList{"windows,ascii"};
        // Free-text values offer nothing, not even the file names present in the directory.
        QTest::newRow("a pattern is free text")
            << QStringList{"velmora-cli", "--sub", ""} << QStringList{};
        QTest::newRow("so is its replacement")
            << QStringList{"velmora-cli", "--sub", "x", ""} << QStringList{};
        // "b c.txt" comes back as one entry despite its space, bin is offered alongside it, and
        // a.txt does not match the prefix.
        QTest::newRow("files") << QStringList{"velmora-cli", "-n", "b"}
                               << QStringList{"b c.txt", "bin"};
        // After -C only directories are offered.
        QTest::newRow("directories") << QStringList{"velmora-cli", "-C", "b"} << QStringList{"bin"};
    }
    void completion()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, offers);
        if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
            QSKIP("bash is not installed");
        fixtures::TempDir tmp;
        // Fixture for the rows above: two files and one directory made with mode 0755.
        QVERIFY(fixtures::WriteFile(Join(tmp.bytes(), "b c.txt"), ""));
        QVERIFY(fixtures::WriteFile(Join(tmp.bytes(), "a.txt"), ""));
        QCOMPARE(::mkdir(Join(tmp.bytes(), "bin").constData(), 0755), 0);
        QCOMPARE(Completed(words, tmp.path()), offers);
    }

    // The examples found in the docs are exactly the ones this test knows.
    void everyExampleIsKnown()
    {
        QStringList found = ReadmeExamples() + ManExamples();
        // An example shown in both the README and the manual page counts once.
        found.removeDuplicates();
        QStringList known = Expectations().keys();
        found.sort();
        known.sort();
        QCOMPARE(found, known);
        // The minimum counts make sure each parser still finds examples, so a change of markup
        // that hides one document's examples fails here even when the other document shows the
        // same ones.
        QVERIFY(ReadmeExamples().size() >= 5);
        QVERIFY(ManExamples().size() >= 5);
    }

    void examplesRun_data()
    {
        QTest::addColumn<QString>("commands");
        int i = 0;
        for (const QString& example : ReadmeExamples())
            QTest::newRow(qPrintable(QStringLiteral("README %1").arg(++i))) << example;
        i = 0;
        for (const QString& example : ManExamples())
            QTest::newRow(qPrintable(QStringLiteral("man %1").arg(++i))) << example;
    }
    void examplesRun()
    {
        QFETCH(QString, commands);
        const auto expectations = Expectations();
        // An example not in Expectations fails with its own text as the message.
        QVERIFY2(expectations.contains(commands), qPrintable(commands));
        const Expected expected = expectations.value(commands);

        fixtures::TempDir tmp;
        const QByteArray home = tmp.realBytes();
        for (const QByteArray& file : kFixture) {
            const qsizetype slash = file.lastIndexOf('/');
            // Parent directories are made first; a top-level file has no slash and needs none.
            if (slash > 0)
                QVERIFY(QDir().mkpath(QString::fromUtf8(Join(home, file.left(slash)))));
            QVERIFY(fixtures::WriteFile(Join(home, file), file));
            // Both the access and the modification time are set to one fixed instant, which the
            // --date example turns into its suffix.
            const struct timespec times[2] = {{1709985600, 0},
                                              {1709985600, 0}}; // 2024-03-09 12:00 UTC
            QCOMPARE(::utimensat(AT_FDCWD, Join(home, file).constData(), times, 0), 0);
        }

        QProcess sh;
        sh.setWorkingDirectory(tmp.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), tmp.path());
        fixtures::TempDir state; // the history of runs, outside the tree compared below
        env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        // Puts the built CLI's directory first on the path, so "velmora-cli" in the examples runs
        // the binary under test, with only the system directories after it for find and the like.
        env.insert(QStringLiteral("PATH"),
                   QFileInfo(QStringLiteral(VELMORA_CLI_PATH)).absolutePath() +
                       QStringLiteral(":/usr/bin:/bin"));
        sh.setProcessEnvironment(env);
        // /bin/sh runs the whole example, so globs, pipes and ~ expand as they would for a reader
        // typing it.
        sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commands});
        QVERIFY(sh.waitForFinished(60000));
        const QByteArray out = sh.readAllStandardOutput();
        // Any text on standard error fails the example, even when the exit code is right.
        QCOMPARE(sh.readAllStandardError(), QByteArray());
        QCOMPARE(sh.exitCode(), expected.exitCode);
        if (expected.outLines > 0) {
            // With outLines set, the count of newlines and the first line are compared instead of
            // the whole text.
            QCOMPARE(out.count('\n'), expected.outLines);
            QCOMPARE(out.left(out.indexOf('\n')), expected.out);
        } else {
            QCOMPARE(out, expected.out);
        }
        // The tree is compared whole, so a stray or missing file fails the example.
        QCOMPARE(Tree(home), expected.files);
    }
};

// Qt Test entry point with a QCoreApplication, which is all QProcess needs.
QTEST_GUILESS_MAIN(TestCliDocs)
#include "TestCliDocs.moc"
