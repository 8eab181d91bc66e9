// Names as editable lines: escapes that give every byte back, and the checks that refuse an
// edited list before anything is touched.
#include "base/RawName.h"
#include "run/NameList.h"
#include <QtTest>

// Data-driven Qt Test cases: each _data slot fills a table of rows, and the slot of the same name
// without the suffix runs once per row, reading the columns with QFETCH.
class TestNameList : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs the raw bytes of a name with the exact line EscapeBytes must write. The slot
    // then checks that UnescapeBytes turns that line back into the same bytes, so every row tests
    // both directions.
    void escapesGiveEveryByteBack_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << QByteArray("Report 2024.txt") << QByteArray("Report 2024.txt");
        QTest::newRow("UTF-8 kept") << QByteArray("caf\xC3\xA9 \xF0\x9F\x93\xB7")
                                    << QByteArray("caf\xC3\xA9 \xF0\x9F\x93\xB7");
        QTest::newRow("three-byte UTF-8") << QByteArray("\xE6\x97\xA5\xE6\x9C\xAC.txt")
                                          << QByteArray("\xE6\x97\xA5\xE6\x9C\xAC.txt");
        // The Latin-1 row's lone byte is not valid UTF-8, so it is written as a backslash, x and
        // two upper-case hex digits; the valid UTF-8 rows above are left as they are.
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9.txt") << QByteArray("caf\\xE9.txt");
        QTest::newRow("tab, line feed, backslash")
            << QByteArray("a\tb\nc\\d") << QByteArray("a\\tb\\nc\\\\d");
        // Only tab, line feed and backslash have one-letter escapes. Carriage return, the other
        // control bytes and DEL take the hex form.
        QTest::newRow("control bytes")
            << QByteArray("x\r\x01\x7F") << QByteArray("x\\x0D\\x01\\x7F");
        // A name that already reads like an escape gets its backslash doubled, so unescaping gives
        // back the four typed characters rather than one byte.
        QTest::newRow("looks like an escape") << QByteArray("\\xE9") << QByteArray("\\\\xE9");
    }
    void escapesGiveEveryByteBack()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, line);
        QCOMPARE(EscapeBytes(name), line);
        // A refused line becomes the text (refused), which equals no row's name, so a refusal
        // shows up as a readable comparison failure rather than an empty value.
        QCOMPARE(UnescapeBytes(line).value_or("(refused)"), name);
    }

    // Each row holds an escape that cannot be read: an unknown letter, fewer than two hex digits,
    // a non-hex digit, or a backslash with nothing after it.
    void brokenEscapesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("unknown") << QByteArray("a\\qb");
        QTest::newRow("short hex") << QByteArray("a\\xE");
        QTest::newRow("not hex") << QByteArray("a\\xZZ");
        QTest::newRow("at the end") << QByteArray("a\\");
    }
    void brokenEscapesAreRefused()
    {
        QFETCH(QByteArray, line);
        QString error;
        // Refusal is an empty result, and the error text must then be filled in.
        QVERIFY(!UnescapeBytes(line, &error));
        QVERIFY(!error.isEmpty());
    }

    // Each row is the text of an edited list checked against the current files a, b and c. It
    // holds the expected error or, when the list is accepted, the old and new names of only the
    // lines that changed.
    void editedListsAreCheckedBeforeAnything_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error"); // empty: accepted
        QTest::addColumn<QStringList>("olds");
        QTest::addColumn<QStringList>("news");
        // The files are a, b, c.
        QTest::newRow("unchanged")
            << QByteArray("a\nb\nc\n") << QString() << QStringList() << QStringList();
        QTest::newRow("no final line feed, CR LF")
            << QByteArray("a\r\nB\r\nc") << QString() << QStringList{"b"} << QStringList{"B"};
        // Two files may exchange names in one list: a new name that another line gives up is not a
        // clash.
        QTest::newRow("swap") << QByteArray("b\na\nc\n") << QString() << QStringList{"a", "b"}
                              << QStringList{"b", "a"};
        QTest::newRow("a line deleted")
            << QByteArray("a\nc\n")
            << QStringLiteral("line 3: the list has 2 lines for 3 files: a line was added or "
                              "deleted")
            << QStringList() << QStringList();
        QTest::newRow("a line added") << QByteArray("a\nb\nc\nd\n")
                                      << QStringLiteral("line 4: the list has 4 lines for 3 "
                                                        "files: a line was added or deleted")
                                      << QStringList() << QStringList();
        QTest::newRow("a name twice")
            << QByteArray("a\nx\nx\n") << QStringLiteral("line 3: \"x\" is also the name on line 2")
            << QStringList() << QStringList();
        QTest::newRow("a new name that another file keeps")
            << QByteArray("a\na\nc\n") << QStringLiteral("line 2: \"a\" is also the name on line 1")
            << QStringList() << QStringList();
        QTest::newRow("a slash") << QByteArray("a\nsub/b\nc\n")
                                 << QStringLiteral("line 2: the new name contains \"/\"")
                                 << QStringList() << QStringList();
        QTest::newRow("an empty line")
            << QByteArray("a\n\nc\n") << QStringLiteral("line 2: the new name is empty")
            << QStringList() << QStringList();
        QTest::newRow("a broken escape")
            << QByteArray("a\nb\\q\nc\n")
            << QStringLiteral("line 2: \"\\q\" is not an escape (\\\\, \\t, \\n, \\xHH)")
            << QStringList() << QStringList();
    }
    void editedListsAreCheckedBeforeAnything()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        QFETCH(QStringList, olds);
        QFETCH(QStringList, news);
        const EditedNames edited = ReadEditedNames(text, {"a", "b", "c"});
        QCOMPARE(edited.error, error);
        QCOMPARE(edited.oldNames, olds);
        QCOMPARE(edited.givenNames, news);
    }

    // WriteNameLines writes one escaped name per line with a final line feed, so its output read
    // back through ReadEditedNames ties each edited line to the file at the same position.
    void nonUtf8NamesRoundTripThroughAnEditedList()
    {
        const QStringList olds = {NameFromBytes("caf\xE9"), NameFromBytes("tab\there"),
                                  NameFromBytes("plain")};
        const QByteArray text = WriteNameLines(olds);
        QCOMPARE(text, QByteArray("caf\\xE9\ntab\\there\nplain\n"));
        QByteArray edited = text;
        edited.replace("caf\\xE9", "caf\\xE9-\\xFF").replace("plain", "new\\nline");
        const EditedNames names = ReadEditedNames(edited, olds);
        QCOMPARE(names.error, QString());
        QCOMPARE(names.oldNames, (QStringList{olds.at(0), olds.at(2)}));
        QCOMPARE(NameToBytes(names.givenNames.at(0)), QByteArray("caf\xE9-\xFF"));
        QCOMPARE(NameToBytes(names.givenNames.at(1)), QByteArray("new\nline"));
        // lines holds the 1-based line numbers of the changed lines, in the same order as oldNames
        // and givenNames.
        QCOMPARE(names.lines, (QList<int>{1, 3}));
        // Lower-case hex digits, as a person may type them, too.
        QCOMPARE(UnescapeBytes("caf\\xe9").value_or("(refused)"), QByteArray("caf\xE9"));
    }

    // A rename list needs no list of current files: each line is an old name, one raw tab and a
    // new name.
    void renameLists_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("olds");
        QTest::addColumn<QStringList>("news");
        // Blank lines are skipped, and a line whose new name equals its old one (c to c here) is
        // dropped from the result.
        QTest::newRow("pairs, blank lines and an unchanged one skipped")
            << QByteArray("a\tb\n\nb\ta\nc\tc\n") << QString() << QStringList{"a", "b"}
            << QStringList{"b", "a"};
        // The line splits only at the raw tab; the written \t inside the old name is read as a
        // real tab.
        QTest::newRow("escaped tab in a name")
            << QByteArray("a\\tb\tc\n") << QString() << QStringList{"a\tb"} << QStringList{"c"};
        QTest::newRow("no tab") << QByteArray("a\tb\nc d\n")
                                << QStringLiteral("line 2: expected OLD, a tab and NEW (a tab "
                                                  "inside a name is written \\t)")
                                << QStringList() << QStringList();
        QTest::newRow("two tabs") << QByteArray("a\tb\tc\n")
                                  << QStringLiteral("line 1: expected OLD, a tab and NEW (a tab "
                                                    "inside a name is written \\t)")
                                  << QStringList() << QStringList();
        QTest::newRow("old twice") << QByteArray("a\tx\na\ty\n")
                                   << QStringLiteral("line 2: \"a\" is also listed on line 1")
                                   << QStringList() << QStringList();
        QTest::newRow("new twice") << QByteArray("a\tx\nb\tx\n")
                                   << QStringLiteral("line 2: \"x\" is also the new name on line 1")
                                   << QStringList() << QStringList();
        // Any slash refuses the line, so ../a cannot be given as a new name.
        QTest::newRow("slash in the new name")
            << QByteArray("a\t../a\n") << QStringLiteral("line 1: the new name contains \"/\"")
            << QStringList() << QStringList();
        QTest::newRow("slash in the old name")
            << QByteArray("d/a\tb\n") << QStringLiteral("line 1: the old name contains \"/\"")
            << QStringList() << QStringList();
    }
    void renameLists()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        QFETCH(QStringList, olds);
        QFETCH(QStringList, news);
        const EditedNames list = ReadRenameList(text);
        QCOMPARE(list.error, error);
        QCOMPARE(list.oldNames, olds);
        QCOMPARE(list.givenNames, news);
    }
};

QTEST_GUILESS_MAIN(TestNameList)
#include "TestNameList.moc"
