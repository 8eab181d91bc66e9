/*
 * Data-driven QtTest cases for three plain-text helpers: ReplaceFirst, which swaps only the first
 * hit and respects letter case, and DeleteFirst and DeleteAll, which match without regard to
 * letter case. Each _data slot fills a table of named rows. QtTest feeds the rows one at a time to
 * the slot of the same name without the suffix, whose QFETCH calls must use the same column names
 * and types. The last pair of slots turns byte names into text with NameFromBytes and back with
 * NameToBytes, showing that bytes which are not text come through both helpers unchanged.
 */
#include "base/RawName.h"
#include "naming/SearchReplace.h"

#include <QTest>

class TestSearchReplace : public QObject
{
    Q_OBJECT

private slots:
    void replaceFirst_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first only") << "Photo"
                                    << "o"
                                    << "0"
                                    << "Ph0to";
        QTest::newRow("case respected") << "Photo"
                                        << "O"
                                        << "0"
                                        << "Photo";
        QTest::newRow("empty replacement") << "Photo"
                                           << "o"
                                           << ""
                                           << "Phto";
        // The inserted text is not searched again: only the first "a" of "banana" becomes "aa",
        // giving "baanana".
        QTest::newRow("replacement holds search") << "banana"
                                                  << "a"
                                                  << "aa"
                                                  << "baanana";
        // The search is used as given, leading space included: " x" matches at index 2 of "ax x",
        // so "ax" plus "Y" remains.
        QTest::newRow("leading space searched") << "ax x"
                                                << " x"
                                                << "Y"
                                                << "axY";
        QTest::newRow("absent") << "Photo"
                                << "z"
                                << "Y"
                                << "Photo";
        // An empty search matches nothing, so the replacement is not inserted anywhere and the
        // text comes back as it was.
        QTest::newRow("empty search") << "Photo"
                                      << ""
                                      << "Y"
                                      << "Photo";
        QTest::newRow("empty text") << ""
                                    << "o"
                                    << "Y"
                                    << "";
        QTest::newRow("whole text") << "abc"
                                    << "abc"
                                    << ""
                                    << "";
        // A search longer than the text cannot match, so "ab" comes back unchanged.
        QTest::newRow("longer than text") << "ab"
                                          << "abc"
                                          << "Y"
                                          << "ab";
        QTest::newRow("accented") << u"\u00e9t\u00c9"_qs << u"\u00c9"_qs << "E" << u"\u00e9tE"_qs;
        // Percent signs in the search and the replacement are taken literally, not as numbered
        // placeholders.
        QTest::newRow("percent signs") << "a%1b"
                                       << "%1"
                                       << "%2"
                                       << "a%2b";
    }
    void replaceFirst()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QCOMPARE(ReplaceFirst(text, search, replacement), expected);
    }

    void deleteFirstAndAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("all");
        // Unlike ReplaceFirst, "O" matches both lowercase o's here, so DeleteFirst removes one and
        // DeleteAll removes both.
        QTest::newRow("case ignored") << "Photo"
                                      << "O"
                                      << "Phto"
                                      << "Pht";
        // DeleteAll repeats until no match is left: removing the middle "ab" of "aabb" joins "a"
        // and "b" into a new "ab", which is removed in turn, leaving the empty string.
        QTest::newRow("joined pieces") << "aabb"
                                       << "ab"
                                       << "ab"
                                       << "";
        // Traced: "xaabbby" loses "ab" at index 2 to give "xabby"; a second pass removes the new
        // "ab" to give "xby", where no "ab" remains.
        QTest::newRow("nested") << "xaabbby"
                                << "AB"
                                << "xabby"
                                << "xby";
        QTest::newRow("absent") << "Photo"
                                << "z"
                                << "Photo"
                                << "Photo";
        QTest::newRow("empty search") << "Photo"
                                      << ""
                                      << "Photo"
                                      << "Photo";
        QTest::newRow("empty text") << ""
                                    << "a"
                                    << ""
                                    << "";
        // DeleteFirst drops only the first of the two spaces in "a b c"; DeleteAll drops both.
        QTest::newRow("spaces") << "a b c"
                                << " "
                                << "ab c"
                                << "abc";
        // É in the text matches é in the search, so case is ignored beyond ASCII too: DeleteFirst
        // removes the capital, and DeleteAll removes every accented e.
        QTest::newRow("accented letters") << u"\u00c9ric \u00e9t\u00e9"_qs << u"\u00e9"_qs
                                          << u"ric \u00e9t\u00e9"_qs << u"ric t"_qs;
        // Compared letter for letter: the sharp s is not the two letters SS.
        QTest::newRow("sharp s") << u"Stra\u00dfe"_qs << "SS" << u"Stra\u00dfe"_qs
                                 << u"Stra\u00dfe"_qs;
        // Letters outside the basic plane have an upper case too (Deseret).
        QTest::newRow("deseret") << u"a\U00010428b"_qs << u"\U00010400"_qs << "ab"
                                 << "ab";
        // Half of a surrogate pair is never matched, so no half character is left behind.
        QTest::newRow("half pair") << u"a\U0001F600"_qs << QString(QChar(0xDE00))
                                   << u"a\U0001F600"_qs << u"a\U0001F600"_qs;
    }
    void deleteFirstAndAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, first);
        QFETCH(QString, all);
        QCOMPARE(DeleteFirst(text, search), first);
        QCOMPARE(DeleteAll(text, search), all);
    }

    void rawBytesSurvive_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QByteArray>("replaced");
        QTest::addColumn<QByteArray>("deleted");
        QTest::newRow("raw bytes around") << QByteArray("\xFFoO\xFE.o") << "o"
                                          << QByteArray("\xFF_O\xFE.o") << QByteArray("\xFF\xFE.");
        // The case-sensitive ReplaceFirst finds no "X" and gives the bytes back as they were;
        // DeleteAll finds the lowercase x between two bytes that are not UTF-8 and joins them.
        QTest::newRow("search between bytes")
            << QByteArray("a\x80x\x81") << "X" << QByteArray("a\x80x\x81")
            << QByteArray("a\x80\x81");
    }
    // In "raw bytes around", ReplaceFirst with "_" changes only the lowercase o after the first
    // byte, while DeleteAll also takes the O and the final o, leaving the two raw bytes and the
    // dot.
    void rawBytesSurvive()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, search);
        QFETCH(QByteArray, replaced);
        QFETCH(QByteArray, deleted);
        const QString text = NameFromBytes(name);
        QCOMPARE(NameToBytes(ReplaceFirst(text, search, QStringLiteral("_"))), replaced);
        QCOMPARE(NameToBytes(DeleteAll(text, search)), deleted);
    }
};

// Builds main without creating any application object; QtTest runs the slots in the order they are
// declared.
QTEST_APPLESS_MAIN(TestSearchReplace)
#include "TestSearchReplace.moc"
