/*
 * Tests for the expression language that builds a new file name: ParseExpression turns text into
 * numbered command tokens or an "Error, ..." message, and EvaluateExpression turns those tokens
 * into a name for one file. The run() helper parses once and then evaluates each name in order
 * with a single RunCounters, so counter values carry from one file to the next, as they do in a
 * real run. A NamingContext with a frozen clock and a US English default locale make date and time
 * output fixed. Evaluation reads files from one temporary directory that lives for the whole test
 * case. The data-driven slots pair each *_data table with the slot that fetches its columns.
 */
#include "base/RawName.h"
#include "naming/Expression.h"
#include "naming/TextOps.h"
#include "support/Fixtures.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// "n:argument" for every token, joined by "|".
QString Describe(const QList<ExprToken>& tokens)
{
    QStringList parts;
    for (const ExprToken& t : tokens)
        parts << QString::number(t.nCommand) + QLatin1Char(':') + t.sArgument;
    return parts.join(QLatin1Char('|'));
}

// Every unknown-command row appends this tail after "Error, " and the upper-cased bracket, so the
// expected messages follow the parser's wording exactly.
const QString kInvalidTail = QStringLiteral(" is not a valid command !");

} // namespace

// Owns one temporary directory for every slot; evaluateFileCommands and fileDateAndTime write into
// it, and cleanupTestCase empties it.
class TestExpression : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    // Encoded with QFile::encodeName so the directory reaches FileAt as raw bytes, the same form
    // the file names take.
    QByteArray dirPath() const { return QFile::encodeName(dir_.path()); }

    // The clock is frozen at 1998-05-15 16:02:58, so <systdate>_<systtime> always gives
    // "19980515_40258 PM" under the US English default set in initTestCase.
    NamingContext context() const
    {
        NamingContext c;
        c.now = [] { return QDateTime(QDate(1998, 5, 15), QTime(16, 2, 58)); };
        return c;
    }

    // Names of the files, evaluated in order with one run's counters; failures as "!message".
    QStringList run(const QString& expression, const QStringList& names, int begin = 1,
                    int step = 1, int formChars = 25)
    {
        // A parse error becomes a one-entry list "!message", so parse errors and evaluation
        // results can be compared as lists in the same way.
        const ParseResult parsed = ParseExpression(expression);
        if (!parsed.ok)
            return {QLatin1Char('!') + parsed.message};
        // One RunCounters for all names, starting at begin: each counter command advances it by
        // step, so "IMG_<ddd>" over three files gives 001, 002, 003.
        RunCounters counters;
        counters.nFormCounter = begin;
        QStringList out;
        for (const QString& name : names) {
            // Prefix and extension are split from the same text as the name, and the file is found
            // in the test directory by NameToBytes of that name, so file commands read what the
            // slot wrote there.
            const EvalResult r = EvaluateExpression(
                parsed.tokens, FileAt{dirPath(), NameToBytes(name)}, name, GetPrefix(name),
                GetExtension(name), formChars, qint16(step), counters, context());
            // A failure is recorded as "!message" and ends the list, so the range rows expect
            // nothing after the error.
            out << (r.ok ? r.name : QLatin1Char('!') + r.message);
            if (!r.ok)
                break;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // US English fixes month names and the AM/PM form of time text; commandsUnderTurkishLocale
        // switches away and back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(dir_.isValid());
    }

    // The "raw name" row of evaluateFileCommands writes "caf\xE9.txt", so each entry is unlinked
    // by its byte path before the directory is removed.
    void cleanupTestCase()
    {
        // QTemporaryDir cannot remove names that are not UTF-8.
        for (const QByteArray& name : fixtures::Names(dirPath()))
            ::unlink(fixtures::Join(dirPath(), name).constData());
    }

    // Every command of the table is recognised whatever its letter case.
    void everyCommandParsesInAnyLetterCase()
    {
        // Both cases of every table row must map to that row's number; value(0) gives a default
        // token when parsing yields none, so a failed parse shows up as a number mismatch and does
        // not crash.
        for (const CommandRow& row : CommandTable()) {
            const QString command = QString::fromLatin1(row.command);
            QCOMPARE(ParseExpression(command.toUpper()).tokens.value(0).nCommand, row.number);
            QCOMPARE(ParseExpression(command.toLower()).tokens.value(0).nCommand, row.number);
        }
    }

    void parse_data()
    {
        // tokens is the Describe text of the result; trimmed is the expression with its outer
        // spaces removed, or empty to mark the one row expected to fail.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<QString>("trimmed");

        QTest::newRow("prefix dot extension") << "<curprefix>.<curext>"
                                              << "2:|0:.|1:"
                                              << "<curprefix>.<curext>";
        QTest::newRow("literal then counter") << "IMG_<ddd>"
                                              << "0:IMG_|3:3"
                                              << "IMG_<ddd>";
        QTest::newRow("one digit counter") << "<D>"
                                           << "3:1"
                                           << "<D>";
        // Any bracket that opens with D is a counter whatever follows, and its argument counts all
        // three characters.
        QTest::newRow("any <D is a counter") << "<Dog>"
                                             << "3:3"
                                             << "<Dog>";
        // x is hexadecimal (12) and O is octal (13); each argument is the number of letters, which
        // sets the padded width.
        QTest::newRow("hex and octal") << "<xx>-<OOOO>"
                                       << "12:2|0:-|13:4"
                                       << "<xx>-<OOOO>";
        QTest::newRow("counter without digits") << "<o>"
                                                << "13:1"
                                                << "<o>";
        // Spaces inside a counter bracket still count towards its width.
        QTest::newRow("counter with spaces") << "<d d>"
                                             << "3:3"
                                             << "<d d>";
        QTest::newRow("upper case command") << "<PRUPPER>"
                                            << "18:"
                                            << "<PRUPPER>";
        QTest::newRow("lower case command") << "<prupper>"
                                            << "18:"
                                            << "<prupper>";
        QTest::newRow("literal keeps case") << "Hello World"
                                            << "0:Hello World"
                                            << "Hello World";
        // Only the surrounding spaces are removed, and trimmed reports the remaining text.
        QTest::newRow("trimmed") << "   <curext>  "
                                 << "1:"
                                 << "<curext>";
        // A tab is not a space here: it stays and becomes a literal token of its own.
        QTest::newRow("tabs are not trimmed") << "\t<curext>"
                                              << "0:\t|1:"
                                              << "\t<curext>";
        // The outer spaces go, but the literals keep the spaces next to the command: "a " and "
        // b".
        QTest::newRow("inner spaces kept") << " a <html> b "
                                           << "0:a |22:|0: b"
                                           << "a <html> b";
        QTest::newRow("adjacent commands") << "<PRUpper><PRLower>"
                                           << "18:|16:"
                                           << "<PRUpper><PRLower>";
        // The counts of '<' and '>' match (two each), so the count check passes; the parse then
        // fails because "<c<curext>" is read as one bracket that names no command. The empty
        // trimmed column sends parse() to its error branch.
        QTest::newRow("> in literal is allowed when counted") << "a>b<c<curext>"
                                                              << "0:a>b|"
                                                              << "";
    }
    void parse()
    {
        QFETCH(QString, expression);
        QFETCH(QString, tokens);
        QFETCH(QString, trimmed);
        const ParseResult r = ParseExpression(expression);
        // The tokens column of the failing row is not checked; only the message is, with the
        // bracket upper-cased.
        if (trimmed.isEmpty()) {
            // Counted the same, but "<c<curext>" names no command.
            QVERIFY(!r.ok);
            QCOMPARE(r.message, "Error, <C<CUREXT>" + kInvalidTail);
            return;
        }
        // QVERIFY2 prints the parser's message when a row that should pass is refused.
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(Describe(r.tokens), tokens);
        QCOMPARE(r.trimmed, trimmed);
    }

    void commandsUnderTurkishLocale()
    {
        // The upper case of "i" is not "I" there; commands must still be found.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        const QString tokens = Describe(
            ParseExpression(QStringLiteral("<filecontent><FILECONTENT><prInvert>")).tokens);
        // The locale is restored before QCOMPARE, because a failed comparison returns from the
        // slot and would leave Turkish in force for the slots that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // <filecontent> maps to 9 in both cases and <prInvert> to 15, although their letter i
        // upper-cases differently under this locale.
        QCOMPARE(tokens, QStringLiteral("9:|9:|15:"));
    }

    void parseErrors_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Error, expression is empty !";
        // Spaces alone are trimmed to nothing first, so they get the empty-expression message.
        QTest::newRow("spaces") << "    "
                                << "Error, expression is empty !";
        // The message names the count that falls short: a missing '>' reads "number of '>' is
        // different from number of '<'".
        QTest::newRow("missing >") << "<curext"
                                   << "Error, number of '>' is different from number of '<'";
        QTest::newRow("missing <") << "a>b"
                                   << "Error, number of '<' is different from number of '>'";
        QTest::newRow("unknown command") << "<foo>"
                                         << "Error, <FOO>" + kInvalidTail;
        QTest::newRow("space inside") << "<cur ext>"
                                      << "Error, <CUR EXT>" + kInvalidTail;
        // The counts match but '>' comes before '<', and the expected message has empty command
        // text between "Error, " and the tail.
        QTest::newRow("> before the only <") << "x>y<z"
                                             << "Error, " + kInvalidTail;
        QTest::newRow("empty brackets") << "a<>"
                                        << "Error, <>" + kInvalidTail;
        QTest::newRow("first error wins") << "<curext><foo><bar>"
                                          << "Error, <FOO>" + kInvalidTail;
        // The message upper-cases with full case mapping, so ß becomes SS and the command text
        // grows by one character.
        QTest::newRow("upper case in message") << "x<Stra\u00DFe>"
                                               << "Error, <STRASSE>" + kInvalidTail;
        // The limit is 300 tokens: 300 counters parse, and a 301st token, even a literal, is
        // refused.
        QTest::newRow("300 tokens accepted") << QString(QStringLiteral("<d>")).repeated(300) << "";
        QTest::newRow("301 tokens")
            << QString(QStringLiteral("<d>")).repeated(301) << "Error, your expression is too long";
        QTest::newRow("301st token is literal")
            << QString(QStringLiteral("<d>")).repeated(300) + "x"
            << "Error, your expression is too long";
        // 150 repeats of "a<d>" make 300 tokens, and "<foo>" would be the 301st: the length limit
        // is reported before the unknown command.
        QTest::newRow("too long before invalid")
            << QString(QStringLiteral("a<d>")).repeated(150) + "<foo>"
            << "Error, your expression is too long";
    }
    void parseErrors()
    {
        QFETCH(QString, expression);
        QFETCH(QString, message);
        const ParseResult r = ParseExpression(expression);
        // An empty expected message means success; the only accepted row is the 300-token one,
        // hence the fixed size check.
        QCOMPARE(r.ok, message.isEmpty());
        QCOMPARE(r.message, message);
        if (r.ok)
            QCOMPARE(r.tokens.size(), 300);
    }

    void evaluate_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("begin");
        // begin is the counter's first value; step is added after each counter command, and may be
        // zero or negative.
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("expected");
        const QStringList file1{"File1.exe"};

        // "a.b.c" stays whole, so the prefix runs to the last dot and the extension is what
        // follows it.
        QTest::newRow("unchanged") << "<curprefix>.<curext>" << QStringList{"File1.exe", "a.b.c"}
                                   << 1 << 1 << QStringList{"File1.exe", "a.b.c"};
        QTest::newRow("upper prefix, lower extension")
            << "<PRUpper>.<EXLower>" << QStringList{"File1.EXE"} << 1 << 1
            << QStringList{"FILE1.exe"};
        QTest::newRow("IMG counter") << "IMG_<ddd>" << QStringList{"a.jpg", "b.jpg", "c.jpg"} << 1
                                     << 1 << QStringList{"IMG_001", "IMG_002", "IMG_003"};
        // Each counter command advances the shared counter, so two counters per name use 1 and 2,
        // then 3 and 4.
        QTest::newRow("two counters advance twice") << "<ddd>-<xxx>" << QStringList{"a", "b"} << 1
                                                    << 1 << QStringList{"001-002", "003-004"};
        // Begin 10, step 5: 10 in hex is 000A, then 15 in octal is 017; the second file gets 20 as
        // 0014 and 25 as 031.
        QTest::newRow("hex and octal") << "<xxxx>.<ooo>" << QStringList{"a", "b"} << 10 << 5
                                       << QStringList{"000A.017", "0014.031"};
        QTest::newRow("step 0") << "n<dd>" << QStringList{"a", "b"} << 7 << 0
                                << QStringList{"n07", "n07"};
        // -5 padded to four characters gives "00-5": the zeros go before the sign.
        QTest::newRow("negative counter")
            << "<dddd>" << QStringList{"a", "b"} << -5 << 1 << QStringList{"00-5", "00-4"};
        // Each transform reads the unchanged prefix, not the output of the command before it.
        QTest::newRow("each command on the unchanged prefix")
            << "<PRUpper><PRLower>" << file1 << 1 << 1 << QStringList{"FILE1file1"};
        QTest::newRow("literal only")
            << "Same" << QStringList{"a.txt", "b.txt"} << 1 << 1 << QStringList{"Same", "Same"};
        // Capital upper-cases each word's first letter and lowers the rest, Invert reverses the
        // characters, and Toggle swaps the case of every letter.
        QTest::newRow("prefix transforms")
            << "<PRCapital>|<PRInvert>|<PRToggle>" << QStringList{"my fILE1.Txt"} << 1 << 1
            << QStringList{"My File1|1ELIf ym|MY File1"};
        // "tXt" reads the same reversed, so Invert leaves it as it is.
        QTest::newRow("extension transforms")
            << "<EXCapital>|<EXInvert>|<EXToggle>|<EXUpper>|<EXLower>" << QStringList{"a.tXt"} << 1
            << 1 << QStringList{"Txt|tXt|TxT|TXT|txt"};
        // The split at the last dot gives the prefix "  p  " and the extension " e ", and each
        // trim removes only its own side.
        QTest::newRow("trims") << "[<PRrtrim>][<PRltrim>][<PRtrim>][<EXrtrim>][<EXltrim>][<EXtrim>]"
                               << QStringList{"  p  . e "} << 1 << 1
                               << QStringList{"[  p][p  ][p][ e][e ][e]"};
        // With no dot the prefix is the whole name and the extension is empty, so both '+' signs
        // stay next to each other.
        QTest::newRow("no extension") << "<curprefix>+<curext>+" << QStringList{"README"} << 1 << 1
                                      << QStringList{"README++"};
        // Both values come from the frozen clock of context().
        QTest::newRow("system date and time")
            << "<systdate>_<systtime>" << file1 << 1 << 1 << QStringList{"19980515_40258 PM"};
        // A file that is not there gives empty date and time text, not an error.
        QTest::newRow("missing file has no date")
            << "[<filedate>][<filetime>]" << QStringList{"gone.txt"} << 1 << 1
            << QStringList{"[][]"};
        // Begin 32766, step 1: a and b get 32766 and 32767; c would need 32768, so the run stops
        // at c.
        QTest::newRow("counter leaves the range")
            << "<d>" << QStringList{"a", "b", "c"} << 32766 << 1
            << QStringList{"32766", "32767",
                           "!Counter for free form would leave the range -32768 to 32767 at "
                           "file c, the run stops."};
        // Starting at -32768 with step -1, the second counter of file a would need -32769, so the
        // run stops on the first file and yields no name.
        QTest::newRow("counter leaves the range downwards")
            << "<d><d>" << QStringList{"a"} << -32768 << -1
            << QStringList{"!Counter for free form would leave the range -32768 to 32767 at "
                           "file a, the run stops."};
    }
    void evaluate()
    {
        QFETCH(QString, expression);
        QFETCH(QStringList, names);
        QFETCH(int, begin);
        QFETCH(int, step);
        QFETCH(QStringList, expected);
        QCOMPARE(run(expression, names, begin, step), expected);
    }

    void evaluateFileCommands_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("expression");
        // name is the raw byte name of the file written; formChars caps the characters
        // <filecontent> takes from the contents.
        QTest::addColumn<int>("formChars");
        QTest::addColumn<QString>("expected");

        QTest::newRow("content") << QByteArray("about.txt") << QByteArray("Velmora is a freeware")
                                 << "<filecontent>.<curext>" << 25 << "Velmora is a freeware.txt";
        // With formChars 7, only the first seven characters of the contents are kept.
        QTest::newRow("content characters")
            << QByteArray("about.txt") << QByteArray("Velmora is a freeware") << "<filecontent>"
            << 7 << "Velmora";
        // A file with no contents ends the run with an error, and the literals around the command
        // do not matter.
        QTest::newRow("empty content ends the run")
            << QByteArray("empty.txt") << QByteArray() << "x<filecontent>y" << 25
            << "!Error, unable to rename file empty.txt because file's content is equal to zero !";
        // With no <title> in the page, <html> falls back to the file name, extension and all.
        QTest::newRow("untitled html") << QByteArray("index.htm") << QByteArray("<p>no title</p>")
                                       << "<html>.<curext>" << 25 << "index.htm.htm";
        QTest::newRow("html title")
            << QByteArray("page.html") << QByteArray("<title>R&eacute;sum&eacute;</title>")
            << "<html>.<curext>" << 25 << u"R\u00E9sum&eacute;.html"_qs;
        // Contents that are not a font leave <ttfname> with the file name.
        QTest::newRow("not a font")
            << QByteArray("a.ttf") << QByteArray("text") << "<ttfname>.<curext>" << 25 << "a.ttf";
        // The name's 0xE9 byte is not UTF-8; the expected name carries it as U+DCE9, which
        // upper-casing leaves alone, and <filecontent> still finds the file by its raw bytes.
        QTest::newRow("raw name") << QByteArray("caf\xE9.txt") << QByteArray("x")
                                  << "<PRUpper>-<filecontent>" << 25 << u"CAF\xDCE9-x"_qs;
    }
    void evaluateFileCommands()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, contents);
        QFETCH(QString, expression);
        QFETCH(int, formChars);
        QFETCH(QString, expected);
        QVERIFY(fixtures::WriteFile(fixtures::Join(dirPath(), name), contents));
        // NameFromBytes gives the text name, and run() turns it back with NameToBytes, so the row
        // relies on the two conversions round-tripping the raw bytes.
        QCOMPARE(run(expression, {NameFromBytes(name)}, 1, 1, formChars), QStringList{expected});
    }

    void fileDateAndTime()
    {
        const QByteArray path = fixtures::Join(dirPath(), "photo.jpg");
        QVERIFY(fixtures::WriteFile(path, "x"));
        const QDateTime when(QDate(2003, 1, 5), QTime(9, 5, 0));
        const struct timespec times[2] = {{time_t(when.toSecsSinceEpoch()), 0},
                                          {time_t(when.toSecsSinceEpoch()), 0}};
        // Flags 0 follow symbolic links; the access and modification times are both set to the
        // chosen local moment.
        QVERIFY(::utimensat(AT_FDCWD, path.constData(), times, 0) == 0);
        // Under US English, 09:05:00 gives "90500 AM": the hour has no leading zero and the colons
        // are gone.
        QCOMPARE(run("Photo<filedate>_<filetime>", {"photo.jpg"}),
                 QStringList{"Photo20030105_90500 AM"});
    }

    void largeInputsStayFast_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("size");
        const int mb = 1 << 20;
        // size is the expected length of the evaluated name; it is 0 for the rows that fail.
        QTest::newRow("long literal") << QString(mb, QLatin1Char('a')) << "" << mb;
        // One counter whose argument counts 2^20 + 1 characters, so the output is padded to that
        // width.
        QTest::newRow("long counter") << "<d" + QString(mb, QLatin1Char('d')) + ">"
                                      << "" << mb + 1;
        // Half a megabyte of '<' and then of '>' balance, but the bracket runs from the first '<'
        // to the first '>', so the message holds the whole opening run and one '>'.
        QTest::newRow("opens then closes")
            << QString(mb / 2, QLatin1Char('<')) + QString(mb / 2, QLatin1Char('>'))
            << "Error, " + QString(mb / 2, QLatin1Char('<')) + ">" + kInvalidTail << 0;
        // 2^18 repeats make 2^19 tokens, far above the 300 limit.
        QTest::newRow("many short tokens") << QString(QStringLiteral("a<d>")).repeated(mb / 4)
                                           << "Error, your expression is too long" << 0;
        QTest::newRow("unbalanced") << QString(mb, QLatin1Char('<'))
                                    << "Error, number of '>' is different from number of '<'" << 0;
    }
    void largeInputsStayFast()
    {
        QFETCH(QString, expression);
        QFETCH(QString, message);
        QFETCH(int, size);
        // The timer covers parsing and, for accepted rows, evaluation too.
        QElapsedTimer timer;
        timer.start();
        const ParseResult r = ParseExpression(expression);
        QCOMPARE(r.message, message);
        if (r.ok) {
            RunCounters counters;
            // "a.b" need not exist: literals and counters do not read the file.
            const EvalResult e = EvaluateExpression(r.tokens, FileAt{dirPath(), "a.b"}, "a.b", "a",
                                                    "b", 25, 1, counters, context());
            QVERIFY(e.ok);
            QCOMPARE(e.name.size(), size);
        }
        // A 5 s bound for a 1 MB input.
        QVERIFY2(timer.elapsed() < 5000, "a 1 MB expression took too long");
    }

    void randomExpressionsNeverFail()
    {
        // The seed is fixed and printed, so a failing expression can be reproduced.
        const quint32 seed = 424242;
        qInfo("random seed %u", seed);
        QRandomGenerator random(seed);
        QStringList pieces;
        for (const CommandRow& row : CommandTable())
            pieces << QString::fromLatin1(row.command);
        // Besides every command: stray brackets, counters, a character that grows when
        // upper-cased, a dotless i, a character outside the BMP, a lone low surrogate, and
        // file-reading commands.
        pieces << "<"
               << ">"
               << "<d"
               << "<X"
               << "<>"
               << "a"
               << " "
               << "\u00DF"
               << "\u0131" << u"\U0001F600"_qs << u"\xDCFF"_qs << "<filecontent>"
               << "<html>";
        QTemporaryDir empty;
        const NamingContext c;
        // The directory is empty, so file-reading commands always meet a missing file.
        const FileAt file{QFile::encodeName(empty.path()), "n.x"};
        QElapsedTimer timer;
        timer.start();
        int parsed = 0;
        // At most 4000 expressions or 30 s, whichever comes first.
        for (int k = 0; k < 4000 && timer.elapsed() < 30000; ++k) {
            QString expression;
            // Each expression has 0 to 29 parts; an empty one tests the empty-expression path.
            const int parts = int(random.bounded(30));
            for (int p = 0; p < parts; ++p) {
                // One part in four is a random UTF-16 unit, which may be a lone surrogate.
                if (random.bounded(4) == 0)
                    expression += QChar(char16_t(random.bounded(0x10000)));
                else
                    expression += pieces[random.bounded(int(pieces.size()))];
            }
            const ParseResult r = ParseExpression(expression);
            if (!r.ok) {
                QVERIFY(r.message.startsWith(QLatin1String("Error, ")));
                continue;
            }
            ++parsed;
            QVERIFY(r.tokens.size() <= 300);
            RunCounters counters;
            // Counter and step both range over the whole 16-bit range, so range errors occur and
            // must carry a message.
            counters.nFormCounter = qint32(random.bounded(65536)) - 32768;
            const EvalResult e =
                EvaluateExpression(r.tokens, file, "n.x", "n", "x", 25,
                                   qint16(random.bounded(65536) - 32768), counters, c);
            // Success must come without a message, and failure with one.
            QVERIFY(e.ok != !e.message.isEmpty());
        }
        // At least 100 expressions must parse, so the evaluation half gets exercised.
        QVERIFY(parsed > 100);
    }
};

// A test main with no GUI application; the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestExpression)
#include "TestExpression.moc"
