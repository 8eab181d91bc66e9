// Name split and letter transforms, on names held as raw bytes (so that names which are not
// UTF-8 go through the same rows as the others).
#include "base/RawName.h"
#include "naming/TextOps.h"

#include <QLocale>
#include <QTest>

namespace {

// Short alias that every byte-based row uses to turn a name into the QString the operations take.
QString N(const QByteArray& bytes)
{
    return NameFromBytes(bytes);
}

// 251 bytes of prefix, a dot and "txt": the longest name most file systems take.
QByteArray LongName()
{
    // Each pass adds five bytes, so 50 passes give 250; the z makes 251, and ".txt" brings the
    // whole name to 255.
    QByteArray prefix;
    for (int i = 0; i < 50; ++i)
        prefix += "Ab\xC3\xA9\xFF"; // A, b, é, one byte that is not UTF-8
    prefix += "z";
    return prefix + ".txt";
}

} // namespace

class TestTextOps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // CountChar counts the dots, and NthCharPos gives the 1-based position of the n-th one: in
    // "a.b.c" the dots sit at indices 1 and 3, so n = 1 gives 2 and n = 2 gives 4. An n that is
    // zero, negative or larger than the count gives 0, as does a text with no dot.
    void countAndPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        QTest::newRow("empty") << QString() << 1 << 0 << 0;
        QTest::newRow("n zero") << QStringLiteral("a.b") << 0 << 1 << 0;
        QTest::newRow("first") << QStringLiteral("a.b.c") << 1 << 2 << 2;
        QTest::newRow("second") << QStringLiteral("a.b.c") << 2 << 2 << 4;
        QTest::newRow("too few") << QStringLiteral("a.b.c") << 3 << 2 << 0;
        QTest::newRow("none") << QStringLiteral("abc") << 1 << 0 << 0;
        QTest::newRow("negative n") << QStringLiteral("a.b") << -1 << 1 << 0;
    }
    void countAndPosition()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(int, count);
        QFETCH(int, position);
        QCOMPARE(CountChar(text, QLatin1Char('.')), count);
        QCOMPARE(NthCharPos(text, QLatin1Char('.'), n), position);
    }

    // GetPrefix is everything before the last dot and GetExtension everything after it; a name
    // without a dot is all prefix. A leading dot gets no special treatment, so ".hidden" has an
    // empty prefix, and "..." splits at its third dot into ".." and nothing.
    void split_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QByteArray>("extension");
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("a.b.c") << QByteArray("a.b.c") << QByteArray("a.b") << QByteArray("c");
        QTest::newRow("final dot") << QByteArray("name.") << QByteArray("name") << QByteArray();
        QTest::newRow("hidden") << QByteArray(".hidden") << QByteArray() << QByteArray("hidden");
        QTest::newRow("three dots") << QByteArray("...") << QByteArray("..") << QByteArray();
        QTest::newRow("no dot") << QByteArray("README") << QByteArray("README") << QByteArray();
        QTest::newRow("tar.gz") << QByteArray("archive.tar.gz") << QByteArray("archive.tar")
                                << QByteArray("gz");
        QTest::newRow("profile") << QByteArray(".profile") << QByteArray() << QByteArray("profile");
        QTest::newRow("raw bytes") << QByteArray("caf\xE9.t\xFF\xFEt") << QByteArray("caf\xE9")
                                   << QByteArray("t\xFF\xFEt");
        QTest::newRow("emoji") << QByteArray("\xF0\x9F\x98\x80.\xF0\x9F\x8E\x89")
                               << QByteArray("\xF0\x9F\x98\x80") << QByteArray("\xF0\x9F\x8E\x89");
        // The long name splits after its 251-byte prefix, leaving "txt".
        QTest::newRow("255 bytes") << LongName() << LongName().left(251) << QByteArray("txt");
    }
    void split()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, prefix);
        QFETCH(QByteArray, extension);
        QCOMPARE(NameToBytes(GetPrefix(N(name))), prefix);
        QCOMPARE(NameToBytes(GetExtension(N(name))), extension);
    }

    // UpperCase and LowerCase change letters and leave digits, raw bytes, combining marks and
    // emoji alone. They may change the length: ß upper-cases to "SS", while lower case keeps it.
    void upperLower_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("upper");
        QTest::addColumn<QByteArray>("lower");
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("File1") << QByteArray("File1") << QByteArray("FILE1") << QByteArray("file1");
        QTest::newRow("accents") << QByteArray("\xC3\xA9ric \xC3\x89T\xC3\x89")
                                 << QByteArray("\xC3\x89RIC \xC3\x89T\xC3\x89")
                                 << QByteArray("\xC3\xA9ric \xC3\xA9t\xC3\xA9");
        QTest::newRow("sharp s") << QByteArray("stra\xC3\x9F"
                                               "e")
                                 << QByteArray("STRASSE")
                                 << QByteArray("stra\xC3\x9F"
                                               "e");
        QTest::newRow("raw bytes")
            << QByteArray("a\xFF\x80z") << QByteArray("A\xFF\x80Z") << QByteArray("a\xFF\x80z");
        QTest::newRow("combining")
            << QByteArray("e\xCC\x81") << QByteArray("E\xCC\x81") << QByteArray("e\xCC\x81");
        QTest::newRow("emoji") << QByteArray("x\xF0\x9F\x98\x80") << QByteArray("X\xF0\x9F\x98\x80")
                               << QByteArray("x\xF0\x9F\x98\x80");
    }
    void upperLower()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, upper);
        QFETCH(QByteArray, lower);
        QCOMPARE(NameToBytes(UpperCase(N(text))), upper);
        QCOMPARE(NameToBytes(LowerCase(N(text))), lower);
    }

    // The default locale decides: a Turkish user gets a dotted capital I.
    void upperFollowsLocale()
    {
        // The English default is put back before comparing, because a failed QCOMPARE returns from
        // the slot at once and would otherwise leave the Turkish locale set for the slots after
        // it.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        const QString upper = UpperCase(QStringLiteral("istanbul"));
        // ProperCase follows the same locale when it raises the first letter of a word.
        const QString proper = ProperCase(QStringLiteral("izmir"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(upper, QString::fromUtf8("\xC4\xB0STANBUL"));
        QCOMPARE(proper, QString::fromUtf8("\xC4\xB0zmir"));
    }

    // ToggleCase swaps only the ASCII letters A to Z and a to z: É, ß and é stay as they are while
    // the letters around them flip. @, [, ` and {, which lie just outside those two ASCII ranges,
    // show that the bounds are exact.
    void toggleCase_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("File1") << QByteArray("File1") << QByteArray("fILE1");
        QTest::newRow("accented capital kept")
            << QByteArray("\xC3\x89ric 2x") << QByteArray("\xC3\x89RIC 2X");
        QTest::newRow("all ASCII letters")
            << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz @[`{")
            << QByteArray("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ @[`{");
        QTest::newRow("sharp s and e acute")
            << QByteArray("\xC3\x9F\xC3\xA9") << QByteArray("\xC3\x9F\xC3\xA9");
        // The two raw bytes stay as they are while a and Z flip around them.
        QTest::newRow("raw bytes") << QByteArray("a\xC1\xE1Z") << QByteArray("A\xC1\xE1z");
    }
    void toggleCase()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(NameToBytes(ToggleCase(N(text))), expected);
    }

    // ProperCase raises the first character of each word and lowers the rest. A word starts only
    // after a space, tab, newline, vertical tab, form feed, carriage return or NUL. Hyphen,
    // apostrophe, dot, underscore, @, [, `, { and the no-break space do not start a word. A
    // leading digit counts as the word's first character, so "1d" keeps its lowercase d.
    void properCase_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("hyphen and apostrophe")
            << QByteArray("jean-paul o'neil") << QByteArray("Jean-paul O'neil");
        QTest::newRow("upper input") << QByteArray("MY FILE1") << QByteArray("My File1");
        QTest::newRow("letters next to @ [ ` {")
            << QByteArray("zZ@Aa [B`C{D") << QByteArray("Zz@aa [b`c{d");
        QTest::newRow("sample") << QByteArray("file1 binary") << QByteArray("File1 Binary");
        QTest::newRow("dot underscore digit") << QByteArray("a.b_c 1d") << QByteArray("A.b_c 1d");
        QTest::newRow("control separators")
            << QByteArray("a\tb\nc\vd\fe\rf", 11) << QByteArray("A\tB\nC\vD\fE\rF", 11);
        QTest::newRow("nul separator") << QByteArray("ab\0cd", 5) << QByteArray("Ab\0Cd", 5);
        QTest::newRow("no-break space is no separator") << QByteArray("ab\xC2\xA0"
                                                                      "cd")
                                                        << QByteArray("Ab\xC2\xA0"
                                                                      "cd");
        QTest::newRow("double space") << QByteArray("  ab  cd ") << QByteArray("  Ab  Cd ");
        QTest::newRow("accents") << QByteArray("\xC3\x89LAN \xC3\xA9t\xC3\xA9")
                                 << QByteArray("\xC3\x89lan \xC3\x89t\xC3\xA9");
        // Upper case of a word-initial sharp s would be two letters: it stays one.
        QTest::newRow("sharp s") << QByteArray("\xC3\x9F"
                                               "a STRA\xC3\x9F"
                                               "E")
                                 << QByteArray("\xC3\x9F"
                                               "a Stra\xC3\x9F"
                                               "e");
        // A raw byte also counts as a word's first character: the leading raw byte keeps "ab"
        // lowercase, while "CD" followed by a raw byte becomes "Cd".
        QTest::newRow("raw bytes") << QByteArray("\xFF"
                                                 "ab CD\xFE")
                                   << QByteArray("\xFF"
                                                 "ab Cd\xFE");
        QTest::newRow("emoji") << QByteArray("\xF0\x9F\x98\x80 x")
                               << QByteArray("\xF0\x9F\x98\x80 X");
    }
    void properCase()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(NameToBytes(ProperCase(N(text))), expected);
    }

    // InvertLetters reverses a name one user-perceived character at a time: a base letter keeps
    // its combining accent after it, an emoji stays whole, each flag in the "flags" row keeps its
    // two symbols together, and precomposed "été" reads the same backwards.
    void invertLetters_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("File1") << QByteArray("File1") << QByteArray("1eliF");
        QTest::newRow("punctuation counts") << QByteArray("a b-c.") << QByteArray(".c-b a");
        QTest::newRow("combining accent")
            << QByteArray("Rene\xCC\x81") << QByteArray("e\xCC\x81neR");
        QTest::newRow("precomposed")
            << QByteArray("\xC3\xA9t\xC3\xA9") << QByteArray("\xC3\xA9t\xC3\xA9");
        QTest::newRow("emoji") << QByteArray("a\xF0\x9F\x98\x80z")
                               << QByteArray("z\xF0\x9F\x98\x80"
                                             "a");
        QTest::newRow("flags")
            << QByteArray("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA")
            << QByteArray("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7");
        // Qt's own grapheme breaks cut this pair in two.
        QTest::newRow("U+111E6") << QByteArray("a\xF0\x91\x87\xA6"
                                               "b")
                                 << QByteArray("b\xF0\x91\x87\xA6"
                                               "a");
        // Raw bytes are characters of their own and are reversed byte by byte.
        QTest::newRow("raw bytes") << QByteArray("a\xFF\xFE"
                                                 "b")
                                   << QByteArray("b\xFE\xFF"
                                                 "a");
        // A combining accent after a raw byte does not take the byte with it.
        QTest::newRow("accent after raw byte")
            << QByteArray("x\xFF\xCC\x81") << QByteArray("\xCC\x81\xFFx");
        // U+10080 is a surrogate pair whose low half lies in the raw-byte range.
        QTest::newRow("pair next to raw byte")
            << QByteArray("\xF0\x90\x82\x80\x80") << QByteArray("\x80\xF0\x90\x82\x80");
        // The three bytes of an encoded surrogate are taken as three raw bytes and reversed one by
        // one.
        QTest::newRow("encoded surrogate")
            << QByteArray("\xED\xA0\x80") << QByteArray("\x80\xA0\xED");
    }
    void invertLetters()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(NameToBytes(InvertLetters(N(text))), expected);
    }

    // LTrim, RTrim and Trim remove only the space character: tabs and the no-break space count as
    // content and stay, and a text of spaces alone trims to empty.
    void trims_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("both");
        QTest::newRow("empty") << QString() << QString() << QString() << QString();
        QTest::newRow("spaces") << QStringLiteral("  a b  ") << QStringLiteral("a b  ")
                                << QStringLiteral("  a b") << QStringLiteral("a b");
        QTest::newRow("only spaces")
            << QStringLiteral("   ") << QString() << QString() << QString();
        QTest::newRow("tabs stay") << QStringLiteral(" \ta\t ") << QStringLiteral("\ta\t ")
                                   << QStringLiteral(" \ta\t") << QStringLiteral("\ta\t");
        QTest::newRow("no-break space stays")
            << QStringLiteral("\u00A0a ") << QStringLiteral("\u00A0a ") << QStringLiteral("\u00A0a")
            << QStringLiteral("\u00A0a");
    }
    void trims()
    {
        QFETCH(QString, text);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, both);
        QCOMPARE(LTrim(text), left);
        QCOMPARE(RTrim(text), right);
        QCOMPARE(Trim(text), both);
    }

    void stripInvalidChars_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("time") << QByteArray("16:02:58") << QByteArray("160258");
        QTest::newRow("only invalid") << QByteArray("\\/:*?\"<>|\n\r") << QByteArray();
        QTest::newRow("kept") << QByteArray("a\tb c.d'e%f") << QByteArray("a\tb c.d'e%f");
        QTest::newRow("line breaks") << QByteArray("one\r\ntwo") << QByteArray("onetwo");
        QTest::newRow("raw bytes") << QByteArray("\xFF/\xFE") << QByteArray("\xFF\xFE");
    }
    void stripInvalidChars()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(NameToBytes(StripInvalidChars(N(text))), expected);
    }

    // Every code unit below 0x300 is checked, so IsInvalidNameChar must be true for exactly the
    // eleven characters listed and false for every other code unit in that range.
    void invalidNameChars()
    {
        const QString invalid = QStringLiteral("\\/:*?\"<>|\n\r");
        for (char16_t u = 0; u < 0x300; ++u)
            QCOMPARE(IsInvalidNameChar(QChar(u)), invalid.contains(QChar(u)));
    }

    // Names that are not UTF-8, long names and empty names go through every operation; the
    // operations that keep the letters give back every byte.
    void everyOperationKeepsBytes_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("raw bytes") << QByteArray("\x80\xFF.\xC0\xAF\xED\xA0\x80");
        QTest::newRow("255 bytes") << LongName();
        QTest::newRow("emoji and accent")
            << QByteArray("e\xCC\x81\xF0\x9F\x98\x80.\xF0\x9F\x8E\x89");
    }
    void everyOperationKeepsBytes()
    {
        QFETCH(QByteArray, name);
        const QString s = N(name);
        // Inverting twice and toggling twice must each give back the first name byte for byte.
        QCOMPARE(NameToBytes(InvertLetters(InvertLetters(s))), name);
        QCOMPARE(NameToBytes(ToggleCase(ToggleCase(s))), name);
        // None of these names has a leading or trailing space or an invalid character, so Trim and
        // StripInvalidChars must change nothing.
        QCOMPARE(NameToBytes(Trim(s)), name);
        QCOMPARE(NameToBytes(StripInvalidChars(s)), name);
        // Prefix and extension joined by a dot rebuild a name that has a dot; without a dot, the
        // prefix alone is the whole name.
        const QByteArray joined =
            name.contains('.') ? NameToBytes(GetPrefix(s)) + '.' + NameToBytes(GetExtension(s))
                               : NameToBytes(GetPrefix(s));
        QCOMPARE(joined, name);
        // Case changes keep every byte that is not UTF-8, in order.
        auto rawBytes = [](const QString& t) {
            QByteArray out;
            for (const QChar c : t) {
                // A character from 0xDC80 to 0xDCFF is read back as the raw byte c − 0xDC00, so
                // 0xDCFF gives byte 0xFF; all other characters are skipped.
                if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
                    out += char(c.unicode() - 0xDC00);
            }
            return out;
        };
        const QByteArray raw = rawBytes(s);
        // Case changes may alter letters and length, so only the raw bytes are compared, not the
        // whole name.
        QCOMPARE(rawBytes(UpperCase(s)), raw);
        QCOMPARE(rawBytes(LowerCase(s)), raw);
        QCOMPARE(rawBytes(ProperCase(s)), raw);
    }
};

// Builds main without creating any application object.
QTEST_APPLESS_MAIN(TestTextOps)
#include "TestTextOps.moc"
