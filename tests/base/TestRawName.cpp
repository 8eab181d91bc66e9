/*
 * Checks the conversion between raw file-name bytes and QString. Valid UTF-8 must decode to its
 * characters. Each byte that does not belong to valid UTF-8 must become one code unit equal to
 * 0xDC00 plus the byte, and converting back must give the exact bytes. Table rows, a seeded random
 * fuzz, stray surrogates, the display form from ShownName and JoinPath in byte and string form
 * each have their own slot.
 */
#include "base/RawName.h"

#include <QRandomGenerator>
#include <QTest>

class TestRawName : public QObject
{
    Q_OBJECT

private slots:
    // Each row fixes both directions at once. An invalid sequence, whether truncated, overlong, an
    // encoded surrogate or beyond U+10FFFF, escapes every one of its bytes and decodes none of
    // them, so "\xE2\x82" gives two escapes.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("ASCII") << QByteArray("File1.exe") << u"File1.exe"_qs;
        QTest::newRow("accent") << QByteArray("caf\xC3\xA9") << u"caf\u00e9"_qs;
        QTest::newRow("combining") << QByteArray("e\xCC\x81") << u"e\u0301"_qs;
        QTest::newRow("emoji") << QByteArray("\xF0\x9F\x98\x80") << u"\U0001F600"_qs;
        // A lone 0xE9 starts a three-byte sequence but is followed by nothing, so it becomes
        // U+DCE9.
        QTest::newRow("latin-1 byte") << QByteArray("caf\xE9") << u"caf\xDCE9"_qs;
        QTest::newRow("lone continuation") << QByteArray("\x80") << u"\xDC80"_qs;
        QTest::newRow("truncated") << QByteArray("\xE2\x82") << u"\xDCE2\xDC82"_qs;
        QTest::newRow("overlong") << QByteArray("\xC0\xAF") << u"\xDCC0\xDCAF"_qs;
        QTest::newRow("encoded surrogate")
            << QByteArray("\xED\xA0\x80") << u"\xDCED\xDCA0\xDC80"_qs;
        QTest::newRow("beyond U+10FFFF")
            << QByteArray("\xF4\x90\x80\x80") << u"\xDCF4\xDC90\xDC80\xDC80"_qs;
        // U+10080's low surrogate lies in the escape range; the byte after it is an escape.
        QTest::newRow("pair then byte")
            << QByteArray("\xF0\x90\x82\x80\x80") << u"\U00010080\xDC80"_qs;
        // Explicit lengths of 3 are needed because both constructors would otherwise stop at the
        // NUL.
        QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << QStringView(u"a\0b", 3).toString();
        // 255 bytes of 0xFF are all invalid, so each becomes U+DCFF and the string keeps the same
        // length.
        QTest::newRow("255 bytes") << QByteArray(255, '\xFF') << QString(255, QChar(0xDCFF));
    }
    // Comparing both ways proves that decoding loses nothing and that encoding is its exact
    // inverse for these strings.
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QCOMPARE(NameFromBytes(bytes), name);
        QCOMPARE(NameToBytes(name), bytes);
    }

    // Only bytes to string to bytes is fuzzed, because an arbitrary string with stray surrogates
    // is not required to come back unchanged.
    void randomBytesRoundTrip()
    {
        // A fixed seed makes any failing input reproducible.
        QRandomGenerator random(20240517);
        for (int round = 0; round < 5000; ++round) {
            QByteArray bytes(int(random.bounded(256)), Qt::Uninitialized);
            for (char& b : bytes) {
                // Bias towards bytes that start or continue multi-byte sequences.
                const quint32 r = random.bounded(4u);
                // One draw in four gives ASCII 0x00..0x7F; the other three give 0x80..0xFF, so
                // broken multi-byte sequences are frequent.
                b = char(r == 0 ? random.bounded(0x80u) : 0x80 + random.bounded(0x80u));
            }
            QCOMPARE(NameToBytes(NameFromBytes(bytes)), bytes);
        }
    }

    // A surrogate that no byte made (typed text) cannot come back as a byte.
    void straySurrogate()
    {
        // U+D800 lies outside the escape range, so it is written as EF BF BD, the UTF-8 form of
        // U+FFFD.
        QCOMPARE(NameToBytes(u"a\xD800"_qs), QByteArray("a\xEF\xBF\xBD"));
        // No byte below 0x80 is ever escaped, so U+DC10 cannot stand for a byte and is also
        // replaced.
        QCOMPARE(NameToBytes(u"\xDC10"_qs), QByteArray("\xEF\xBF\xBD"));
    }

    // The expected output shows that escaped bytes appear as U+FFFD while real characters stay,
    // including the pair for U+10080, whose low half lies in the escape range.
    void shownName_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QByteArray("File1.exe") << u"File1.exe"_qs;
        // The literal is split so that "b" is not read as another hex digit of \xFE.
        QTest::newRow("raw bytes") << QByteArray("a\xFF\xFE"
                                                 "b")
                                   << u"a\uFFFD\uFFFDb"_qs;
        QTest::newRow("emoji kept") << QByteArray("\xF0\x9F\x98\x80\xFF") << u"\U0001F600\uFFFD"_qs;
        QTest::newRow("pair kept") << QByteArray("\xF0\x90\x82\x80") << u"\U00010080"_qs;
    }
    void shownName()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(ShownName(NameFromBytes(bytes)), shown);
    }

    // A '/' is added only when the directory lacks a trailing one, and an empty directory gives
    // the name alone.
    void joinPath_data()
    {
        QTest::addColumn<QByteArray>("directory");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("root") << QByteArray("/") << QByteArray("a") << QByteArray("/a");
        QTest::newRow("plain") << QByteArray("/tmp") << QByteArray("a") << QByteArray("/tmp/a");
        QTest::newRow("trailing slash")
            << QByteArray("/tmp/") << QByteArray("a") << QByteArray("/tmp/a");
        QTest::newRow("no directory") << QByteArray() << QByteArray("a") << QByteArray("a");
        QTest::newRow("raw bytes")
            << QByteArray("/d\xFF") << QByteArray("\xFE") << QByteArray("/d\xFF/\xFE");
    }
    void joinPath()
    {
        QFETCH(QByteArray, directory);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, path);
        QCOMPARE(JoinPath(directory, name), path);
        // The QString overload must give, once encoded, the same bytes, so escaped bytes survive
        // the join.
        QCOMPARE(NameToBytes(JoinPath(NameFromBytes(directory), NameFromBytes(name))), path);
    }
};

// No QApplication is created, since only plain functions are tested.
QTEST_APPLESS_MAIN(TestRawName)
#include "TestRawName.moc"
