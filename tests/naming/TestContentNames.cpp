/*
 * Tests the two ways a file's new name is drawn from its content. ContentText takes up to n
 * characters of the file's text and reports an error message when nothing is left. HtmlTitle takes
 * the text between the title tags of an HTML file, or falls back to the given name. Each has a
 * FromBytes form for bytes already in memory, and htmlTitle checks that both forms agree. Files
 * are written under their raw byte names, so names that are not UTF-8 reach the code unchanged.
 * Entity handling, inputs larger than one read piece, and thousands of random inputs are covered
 * too.
 */
#include "base/RawName.h"
#include "naming/ContentNames.h"
#include "support/Fixtures.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Endings of the message after "Error, unable to rename file <name>". The rows expect kZero when
// the first n characters hold nothing but spaces. They expect kZeroAfter when those characters
// held something that the CRLF cut or the removal of invalid characters took away.
const QString kZero = QStringLiteral(" because file's content is equal to zero !");
const QString kZeroAfter = QStringLiteral(
    " because file's content is equal to zero after removing unavailable characters !");

} // namespace

class TestContentNames : public QObject
{
    Q_OBJECT

    QByteArray dirPath() const { return QFile::encodeName(dir_.path()); }
    // Addresses a file by the directory's raw bytes plus the name's bytes, the form through which
    // ContentText and HtmlTitle open it.
    FileAt at(const QString& name) const { return FileAt{dirPath(), NameToBytes(name)}; }
    void writeFile(const QByteArray& name, const QByteArray& contents)
    {
        // On failure QVERIFY returns only from this helper, so the calling test carries on after
        // the recorded failure.
        QVERIFY(fixtures::WriteFile(fixtures::Join(dirPath(), name), contents));
    }

    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        // Fixes the default locale before any test, so results don't depend on the machine's
        // locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(dir_.isValid());
    }

    void cleanupTestCase()
    {
        // QTemporaryDir cannot remove names that are not UTF-8.
        for (const QByteArray& name : fixtures::Names(dirPath())) {
            // unlink removes the files and the FIFO; where it fails, as on the folder directory,
            // rmdir is tried.
            const QByteArray path = fixtures::Join(dirPath(), name);
            if (::unlink(path.constData()) != 0)
                ::rmdir(path.constData());
        }
    }

    void contentText_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expected"); // the text, or the message after the name

        // The text is cut at the first CRLF, while a lone LF or CR is dropped and the text on
        // either side is joined.
        QTest::newRow("cut at CRLF")
            << QByteArray("Hello world\r\nmore text") << 25 << true << "Hello world";
        QTest::newRow("shorter than n") << QByteArray("abc") << 25 << true << "abc";
        QTest::newRow("n characters") << QByteArray("abcdefghij") << 3 << true << "abc";
        QTest::newRow("LF lines joined") << QByteArray("abc\ndef") << 25 << true << "abcdef";
        QTest::newRow("lone CR joins too") << QByteArray("abc\rdef") << 25 << true << "abcdef";
        QTest::newRow("only the first CRLF") << QByteArray("a\nb\r\nc\r\nd") << 25 << true << "ab";
        // Spaces at both ends are trimmed after the cut, but tabs are kept.
        QTest::newRow("trimmed after cut")
            << QByteArray("  padded  \r\nx") << 25 << true << "padded";
        QTest::newRow("CR of a CRLF beyond n") << QByteArray("ab\r\ncd") << 3 << true << "ab";
        QTest::newRow("tabs are kept") << QByteArray("\tx\t") << 25 << true << "\tx\t";
        QTest::newRow("invalid characters removed")
            << QByteArray("a:b*c?d\"e<f>g|h\\i/j") << 25 << true << "abcdefghij";
        // n counts characters, not bytes: with n = 3 each two-byte é counts once, giving été.
        QTest::newRow("UTF-8 counts characters")
            << QByteArray("\xC3\xA9t\xC3\xA9 d'hiver") << 3 << true << u"\u00E9t\u00E9"_qs;
        // A character outside the BMP, held as a surrogate pair, counts as one of the n.
        QTest::newRow("surrogate pair is one character") << QByteArray("a\xF0\x9F\x98\x80"
                                                                       "bc")
                                                         << 2 << true << u"a\U0001F600"_qs;
        // A byte that is not valid UTF-8 becomes U+DCFF and counts as one character.
        QTest::newRow("byte that is not UTF-8 kept") << QByteArray("a\xFF"
                                                                   "bc")
                                                     << 2 << true << u"a\xDCFF"_qs;
        QTest::newRow("hundred characters")
            << QByteArray(150, 'x') << 100 << true << QString(100, QLatin1Char('x'));

        QTest::newRow("empty file") << QByteArray() << 25 << false << kZero;
        QTest::newRow("spaces only") << QByteArray(40, ' ') << 25 << false << kZero;
        // The 25 spaces fill all n characters, so the text after them is never reached.
        QTest::newRow("spaces then text beyond n")
            << QByteArray(25, ' ') + "text" << 25 << false << kZero;
        // The first n characters hold text, but cutting at the CRLF at the very start leaves
        // nothing.
        QTest::newRow("CRLF at start") << QByteArray("\r\nabc") << 25 << false << kZeroAfter;
        QTest::newRow("only invalid characters")
            << QByteArray("??**::??**::") << 6 << false << kZeroAfter;
        QTest::newRow("invalid then spaces") << QByteArray("?? :: ") << 25 << false << kZeroAfter;
    }
    void contentText()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, n);
        QFETCH(bool, ok);
        QFETCH(QString, expected);
        writeFile("about.txt", contents);
        const ContentResult result =
            ContentText(at(QStringLiteral("about.txt")), QStringLiteral("about.txt"), n);
        QCOMPARE(result.ok, ok);
        if (ok)
            QCOMPARE(result.text, expected);
        else
            QCOMPARE(result.message, "Error, unable to rename file about.txt" + expected);
    }

    void contentTextKeepsRawBytes()
    {
        // The Latin-1 byte isn't UTF-8, yet NameToBytes must give back the exact input bytes.
        const ContentResult result =
            ContentTextFromBytes(QByteArray("caf\xE9!"), QStringLiteral("x"), 25);
        QVERIFY(result.ok);
        QCOMPARE(NameToBytes(result.text), QByteArray("caf\xE9!"));
    }

    void contentTextOfFilesThatCannotBeRead()
    {
        // Missing, a directory, a FIFO (which would block a plain read): all count as empty.
        QVERIFY(::mkdir(fixtures::Join(dirPath(), "folder").constData(), 0755) == 0);
        QVERIFY(::mkfifo(fixtures::Join(dirPath(), "pipe").constData(), 0644) == 0);
        for (const char* name : {"missing.txt", "folder", "pipe"}) {
            const ContentResult result =
                ContentText(at(QString::fromLatin1(name)), QString::fromLatin1(name), 25);
            QVERIFY(!result.ok);
            QCOMPARE(result.message,
                     "Error, unable to rename file " + QString::fromLatin1(name) + kZero);
            // HtmlTitle falls back to the name for the same unreadable files.
            QCOMPARE(HtmlTitle(at(QString::fromLatin1(name)), QString::fromLatin1(name)),
                     QString::fromLatin1(name));
        }
    }

    void contentTextOfRawName()
    {
        const QByteArray raw("caf\xE9.txt");
        writeFile(raw, "Latin-1 name");
        // The file is opened by its raw bytes, while the name given to messages comes from
        // NameFromBytes.
        const ContentResult result = ContentText(FileAt{dirPath(), raw}, NameFromBytes(raw), 25);
        QVERIFY(result.ok);
        QCOMPARE(result.text, QStringLiteral("Latin-1 name"));
    }

    void htmlTitle_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        // Tags match in any letter case, while the title keeps its own case.
        QTest::newRow("plain") << QByteArray("<html>\r\n<head><TITLE>My Page</TITLE></head>\r\n")
                               << "page.htm"
                               << "My Page";
        QTest::newRow("only line, no line end") << QByteArray("<TITLE>Solo</TITLE>") << "page.htm"
                                                << "Solo";
        QTest::newRow("lower case tags keep title case")
            << QByteArray("<title>MiXed CaSe</title>") << "page.htm"
            << "MiXed CaSe";
        QTest::newRow("mixed case tags") << QByteArray("<TiTlE>x</tItLe>") << "page.htm"
                                         << "x";
        // CRLF and lone CR end lines, and a title's lines are joined with the line ends removed
        // and inner spaces kept.
        QTest::newRow("split over CRLF") << QByteArray("<title>My\r\nPage</title>") << "page.htm"
                                         << "MyPage";
        QTest::newRow("split over CR") << QByteArray("<title>My\rPage</title>") << "page.htm"
                                       << "MyPage";
        QTest::newRow("split over three lines")
            << QByteArray("<title>\r\n  Spaced \r\nOut  \r\n</title>") << "page.htm"
            << "  Spaced Out  ";
        // LF does not end a line, so the close tag it breaks never matches. Its < / > go as
        // invalid characters and the LF is dropped, leaving abtitlecd.
        QTest::newRow("LF does not end a line")
            << QByteArray("<title>ab</ti\ntle>cd</title>") << "page.htm"
            << "abtitlecd";
        // A close tag split by a CR matches once a later line holds a whole close tag: the joined
        // text ab</title>cd</title> ends at the first one.
        QTest::newRow("close tag across a line end")
            << QByteArray("<title>ab</ti\rtle>cd</title>") << "page.htm"
            << "ab";
        // With no whole close tag on any line, the split one is not found and the name is
        // returned.
        QTest::newRow("close tag only across a line end")
            << QByteArray("<title>ab</ti\rtle>") << "page.htm"
            << "page.htm";
        QTest::newRow("never closed")
            << QByteArray("<title>Unclosed\r\nmore text\r\n") << "page.htm"
            << "page.htm";
        // An open tag broken by a line end is never found.
        QTest::newRow("open tag split by a line end")
            << QByteArray("<tit\r\nle>x</title>") << "page.htm"
            << "page.htm";
        // A close tag before the open tag on the same line is ignored.
        QTest::newRow("close before open on the line")
            << QByteArray("</title><title>A\r\nB</title>") << "page.htm"
            << "AB";
        QTest::newRow("first title wins")
            << QByteArray("<title>One</title>\r<title>Two</title>") << "page.htm"
            << "One";
        // An empty title gives an empty result, not the name.
        QTest::newRow("empty title") << QByteArray("<title></title>") << "page.htm"
                                     << "";
        // Split by a CR, the two bytes are decoded apart, each kept as U+DCC3 and U+DCA9 instead
        // of forming é.
        QTest::newRow("each line decoded on its own")
            << QByteArray("<title>\xC3\r\xA9</title>") << "page.htm" << u"\xDCC3\xDCA9"_qs;
        QTest::newRow("UTF-8 title")
            << QByteArray("<title>\xC3\xA9t\xC3\xA9</title>") << "page.htm" << u"\u00E9t\u00E9"_qs;
        QTest::newRow("no title gives the name")
            << QByteArray("<html><body>x</body></html>") << "index.htm"
            << "index.htm";
        QTest::newRow("empty file") << QByteArray() << "index.htm"
                                    << "index.htm";
        // Each table entry replaces only its first occurrence, so the second &eacute; stays.
        QTest::newRow("first occurrence of each entity")
            << QByteArray("<title>Caf&eacute; &amp; Th&eacute;</title>") << "page.htm"
            << u"Caf\u00E9 & Th&eacute;"_qs;
        // As the row's name says, these entities occur twice in the table, so two of each three
        // are converted.
        QTest::newRow("repeated rows convert twice")
            << QByteArray("<title>&ugrave;&ugrave;&ugrave; &icirc;&icirc;&icirc;</title>")
            << "page.htm" << u"\u00F9\u00F9&ugrave; \u00EE\u00EE&icirc;"_qs;
        QTest::newRow("entities are case sensitive")
            << QByteArray("<title>&AMP;</title>") << "page.htm"
            << "&AMP;";
        // &lt; and &gt; become < and >, which are then removed as invalid characters.
        QTest::newRow("lt and gt removed again")
            << QByteArray("<title>&lt;b&gt; &pound;5</title>") << "page.htm" << u"b \u00A35"_qs;
        // &amp; is entry 0, so the & it makes is taken by the later &eacute; entry.
        QTest::newRow("amp made by row 1 is not reused")
            << QByteArray("<title>&amp;eacute;</title>") << "page.htm" << u"\u00E9"_qs;
        // Invalid characters are removed, but the title is not trimmed.
        QTest::newRow("invalid characters removed, not trimmed")
            << QByteArray("<title> A: B? </title>") << "page.htm"
            << " A B ";
        // The fallback name gets the same entity and invalid-character handling.
        QTest::newRow("name converted the same way") << QByteArray("none") << "a&amp;b?.htm"
                                                     << "a&b.htm";
    }
    void htmlTitle()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        writeFile(NameToBytes(name), contents);
        QCOMPARE(HtmlTitle(at(name), name), expected);
        QCOMPARE(HtmlTitleFromBytes(contents, name), expected);
    }

    void htmlTitleOfLargeDocuments_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("expected");
        // The file is read in pieces of 64 KiB: tags that straddle a piece, lines of many MiB
        // without any line end, and a title that never ends.
        QTest::newRow("open tag across pieces")
            << QByteArray(65536 - 3, 'x') + "<title>Boundary</title>"
            << "Boundary";
        // The CR is the last byte of the first piece, and its LF is the first byte of the next.
        QTest::newRow("CRLF across pieces") << QByteArray(65535, 'x') + "\r\n<title>A</title>"
                                            << "A";
        QTest::newRow("title after 8 MiB on one line")
            << QByteArray(8 << 20, 'x') + "<title>Far</title>"
            << "Far";
        // 200000 CR-ended lines must all be joined into one title within the time limit.
        QTest::newRow("title of many short lines")
            << "<title>" + QByteArray("ab\r").repeated(200000) + "</title>"
            << QString(QStringLiteral("ab").repeated(200000));
        QTest::newRow("millions of empty lines in the title")
            << "<title>" + QByteArray(30 << 20, '\r') + "x</title>"
            << "x";
        QTest::newRow("close tag over three lines")
            << QByteArray("<title>ab</\r\nti\rtle>\r</title>") << "ab";
        // 20 MiB after an open tag with no close gives the fallback name.
        QTest::newRow("title that never ends")
            << "<title>" + QByteArray(20 << 20, 'y') << "big.htm";
    }
    void htmlTitleOfLargeDocuments()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, expected);
        writeFile("big.htm", contents);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(HtmlTitle(at(QStringLiteral("big.htm")), QStringLiteral("big.htm")), expected);
        // Every row must finish within 20 seconds.
        QVERIFY2(timer.elapsed() < 20000, "reading a title took too long");
    }

    void entityTable()
    {
        const auto& table = EntityTable();
        // 21 entries, and the checked positions fix the order in which entities are applied.
        QCOMPARE(table.size(), std::size_t(21));
        QCOMPARE(QLatin1String(table[0].entity), QLatin1String("&amp;"));
        QCOMPARE(QLatin1String(table[12].entity), QLatin1String("&ugrave;"));
        QCOMPARE(QLatin1String(table[20].entity), QLatin1String("&ocirc;"));
        QCOMPARE(table[13].character, u'<');
        QCOMPARE(table[15].character, u'\u00A3');
    }

    void randomInputsNeverFail()
    {
        // A fixed seed, printed so that a failing run can be repeated.
        const quint32 seed = 20240611;
        qInfo("random seed %u", seed);
        QRandomGenerator random(seed);
        const QList<QByteArray> pieces = {
            "<title>",
            "</title>",
            "<TITLE>",
            "</TiTlE>",
            "\r",
            "\n",
            "\r\n",
            "&amp;",
            "&lt;",
            "&eacute;",
            "\xC3",
            "\xA9",
            "\xF0\x9F\x98\x80",
            "\xFF",
            "?",
            " ",
            "a",
            "<",
            ">",
        };
        QElapsedTimer timer;
        timer.start();
        // At most 4000 inputs, stopping early once 30 seconds have passed.
        for (int k = 0; k < 4000 && timer.elapsed() < 30000; ++k) {
            QByteArray data;
            const int parts = int(random.bounded(40));
            for (int p = 0; p < parts; ++p) {
                // One part in three is up to 7 random bytes; the rest are pieces from the list.
                if (random.bounded(3) == 0) {
                    QByteArray bytes(int(random.bounded(8)), '\0');
                    for (char& c : bytes)
                        c = char(random.bounded(256));
                    data += bytes;
                } else {
                    data += pieces[random.bounded(int(pieces.size()))];
                }
            }
            // The fallback name is built from the input's first 12 bytes, so raw bytes reach the
            // name path as well.
            const QString name = NameFromBytes(data.left(12)) + QStringLiteral(".htm");
            const QString title = HtmlTitleFromBytes(data, name);
            // Whatever the input, the title holds no CR and no <.
            QVERIFY(!title.contains(QLatin1Char('\r')) && !title.contains(QLatin1Char('<')));
            const ContentResult content =
                ContentTextFromBytes(data, name, 1 + int(random.bounded(100)));
            // ok is true exactly when the message doesn't start with the error text.
            QVERIFY(content.ok != content.message.startsWith(QLatin1String("Error, unable")));
            if (content.ok)
                QVERIFY(!content.text.isEmpty() && !content.text.contains(QLatin1Char('\n')));
        }
    }
};

QTEST_GUILESS_MAIN(TestContentNames)
#include "TestContentNames.moc"
