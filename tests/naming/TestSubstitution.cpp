#include "base/RawName.h"
#include "naming/Substitution.h"
#include <QtTest>

class TestSubstitution : public QObject
{
    Q_OBJECT

private slots:
    // The default locale is fixed before any slot runs, so that any locale-dependent case mapping
    // gives the same letters wherever the tests run.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void apply_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("firstOnly");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QString>("result");
        QTest::newRow("every space") << "a b  c.txt"
                                     << " "
                                     << "_" << false << false << "a_b__c.txt";
        QTest::newRow("first only") << "a b c.txt"
                                    << " "
                                    << "_" << true << false << "a_b c.txt";
        // Without firstOnly every match is replaced: both digit runs in "img12 7.jpg" are wrapped,
        // giving "img<12> <7>.jpg".
        QTest::newRow("groups") << "img12 7.jpg"
                                << "(\\d+)"
                                << "<\\1>" << false << false << "img<12> <7>.jpg";
        QTest::newRow("groups swapped")
            << "2024-03-09 notes.txt"
            << "^(\\d+)-(\\d+)-(\\d+)"
            << "\\3.\\2.\\1" << false << false << "09.03.2024 notes.txt";
        QTest::newRow("whole match and a backslash") << "ab"
                                                     << "b"
                                                     << "[\\0\\\\]" << false << false << "a[b\\]";
        // With ten groups, \10 is read as group ten: the match "abcdefghij" becomes "j" then "a",
        // and the unmatched "k" is kept, giving "jak".
        QTest::newRow("group ten") << "abcdefghijk"
                                   << "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)"
                                   << "\\10\\1" << false << false << "jak";
        // With only one group, \10 falls back to group one followed by a literal 0: "a" becomes
        // "a0" and "b" stays.
        QTest::newRow("one digit where there is no group ten") << "ab"
                                                               << "(a)"
                                                               << "\\10" << false << false << "a0b";
        // A group that did not take part expands to nothing instead of failing: "b" matches with
        // group 1 unset, giving "a[]".
        QTest::newRow("group that did not take part") << "ab"
                                                      << "(x)?b"
                                                      << "[\\1]" << false << false << "a[]";
        QTest::newRow("letter case respected") << "ABC abc"
                                               << "b"
                                               << "-" << false << false << "ABC a-c";
        QTest::newRow("letter case ignored") << "ABC abc"
                                             << "b"
                                             << "-" << false << true << "A-C a-c";
        QTest::newRow("accented letters ignore case too")
            << QStringLiteral("ÉTÉ été") << QStringLiteral("é") << "e" << false << true
            << "eTe ete";
        QTest::newRow("no match") << "a.txt"
                                  << "z"
                                  << "y" << false << false << "a.txt";
        // x* matches the empty string before "a", between the letters and at the end, so a dash
        // goes into each of the three gaps: "-a-b-".
        QTest::newRow("empty matches") << "ab"
                                       << "x*"
                                       << "-" << false << false << "-a-b-";
        // \w takes the é of "café" as a word letter, so the three words become three w's.
        QTest::newRow("word letters beyond ASCII") << QStringLiteral("café au lait") << "\\w+"
                                                   << "w" << false << false << "w w w";
        // Letter case in the replacement.
        QTest::newRow("upper to the end") << "john_smith.txt"
                                          << "^(\\w+?)_(\\w+)"
                                          << "\\U\\2\\E \\1" << false << false << "SMITH john.txt";
        // \E closes the upper range opened by \U, so group 1 comes out as "AB" while group 2 keeps
        // "cd".
        QTest::newRow("upper group then plain") << "ab_cd"
                                                << "(ab)_(cd)"
                                                << "\\U\\1\\E-\\2" << false << false << "AB-cd";
        QTest::newRow("first letter of a group")
            << "john smith"
            << "(\\w+) (\\w+)"
            << "\\u\\2, \\u\\1" << false << false << "Smith, John";
        QTest::newRow("lower to the end") << "HELLO World"
                                          << "(\\w+) (\\w+)"
                                          << "\\L\\1 \\2" << false << false << "hello world";
        QTest::newRow("first up, the rest down") << "mcDONALD"
                                                 << "(\\w+)"
                                                 << "\\u\\L\\1" << false << false << "Mcdonald";
        QTest::newRow("the rest down, first up") << "mcDONALD"
                                                 << "(\\w+)"
                                                 << "\\L\\u\\1" << false << false << "Mcdonald";
        // \l likewise overrides \U for one letter: "abc" keeps its "a" and the rest goes up,
        // giving "aBC".
        QTest::newRow("first down in an upper range") << "abc"
                                                      << "(\\w+)"
                                                      << "\\U\\l\\1" << false << false << "aBC";
        // Ranges apply to literal replacement text too, not only to groups.
        QTest::newRow("a range on literal text") << "x"
                                                 << "x"
                                                 << "a\\Ubc\\Ed" << false << false << "aBCd";
        // Opening \L ends the \U range, so "b" and the literal "X" both come out lower: "Abx".
        QTest::newRow("a new range ends the last") << "ab"
                                                   << "(a)(b)"
                                                   << "\\U\\1\\L\\2X" << false << false << "Abx";
        // A range left open at the end of the replacement does not spill into the text between
        // matches: each "a" becomes "X", but the kept "b" after it stays lowercase.
        QTest::newRow("unterminated range ends with each match")
            << "ab ab"
            << "a"
            << "\\Ux" << false << false << "Xb Xb";
        // \E with no open range is dropped and has no effect.
        QTest::newRow("end without a range") << "ab"
                                             << "a"
                                             << "\\Ex" << false << false << "xb";
        QTest::newRow("next letter over an empty group") << "ab"
                                                         << "(x)?a"
                                                         << "\\u\\1z" << false << false << "Zb";
        QTest::newRow("next letter at the end does nothing") << "ab"
                                                             << "a"
                                                             << "x\\u" << false << false << "xb";
        // \U uses full upper case, so ß grows into "SS" and the result is one letter longer than
        // the name.
        QTest::newRow("accented letters and sharp s")
            << QStringLiteral("été straße") << "(.+)"
            << "\\U\\1" << false << false << QStringLiteral("ÉTÉ STRASSE");
        // The replacement is \\Ux: the escaped backslash is written as one backslash, and the U
        // after it is plain text, not a case marker.
        QTest::newRow("escaped backslash before U") << "a"
                                                    << "a"
                                                    << "\\\\Ux" << false << false << "\\Ux";
    }
    // Each row compiles its pattern first; if that fails, QVERIFY2 prints Compile's message and
    // returns from the slot before step is dereferenced.
    void apply()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(bool, firstOnly);
        QFETCH(bool, ignoreCase);
        QFETCH(QString, result);
        QString error;
        const auto step = CompiledSubstitution::Compile(
            Substitution{pattern, replacement, firstOnly, ignoreCase}, &error);
        QVERIFY2(step, qPrintable(error));
        QCOMPARE(step->Apply(name), result);
    }

    // Bytes that are not UTF-8 pass through a step, match "." and can be matched by themselves.
    void rawBytesSurvive_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("kept") << QByteArray("caf\xe9 au lait") << QByteArray(" ") << QByteArray("_")
                              << QByteArray("caf\xe9_au_lait");
        // A raw byte counts as one character for ".": "^a." takes "a" and the first raw byte, and
        // the second raw byte is left after the bracket.
        QTest::newRow("matched by a dot") << QByteArray("a\xff\xfe") << QByteArray("^a.")
                                          << QByteArray("[\\0]") << QByteArray("[a\xff]\xfe");
        // A raw byte in the pattern matches the same raw byte in the name.
        QTest::newRow("matched by itself")
            << QByteArray("x\xffy") << QByteArray("\xff") << QByteArray("-") << QByteArray("x-y");
        // A raw byte in the replacement is written into the result byte for byte.
        QTest::newRow("in the replacement")
            << QByteArray("a b") << QByteArray(" ") << QByteArray("\xe9")
            << QByteArray("a\xe9"
                          "b");
    }
    void rawBytesSurvive()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, pattern);
        QFETCH(QByteArray, replacement);
        QFETCH(QByteArray, result);
        QString error;
        const auto step = CompiledSubstitution::Compile(
            Substitution{NameFromBytes(pattern), NameFromBytes(replacement), false, false}, &error);
        QVERIFY2(step, qPrintable(error));
        QCOMPARE(NameToBytes(step->Apply(NameFromBytes(name))), result);
    }

    // Steps run in list order, each on the output of the one before: "ab" becomes "bb" after a→b
    // and "cc" after b→c. An empty list gives the name back unchanged.
    void stepsApplyInOrder()
    {
        QString error;
        QList<CompiledSubstitution> steps;
        for (const auto& [p, r] : {std::pair{"a", "b"}, std::pair{"b", "c"}})
            steps << *CompiledSubstitution::Compile(
                Substitution{QString::fromLatin1(p), QString::fromLatin1(r), false, false}, &error);
        QCOMPARE(ApplySubstitutions(QStringLiteral("ab"), steps), QStringLiteral("cc"));
        QCOMPARE(ApplySubstitutions(QStringLiteral("ab"), {}), QStringLiteral("ab"));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("error");
        // Pattern errors carry the regex engine's message and the offset where parsing stopped,
        // here 4, the length of "(\d+".
        QTest::newRow("open group")
            << "(\\d+"
            << "x"
            << "The pattern \"(\\d+\" is not valid: missing closing parenthesis (at offset 4).";
        QTest::newRow("nothing to repeat")
            << "*a"
            << "x"
            << "The pattern \"*a\" is not valid: quantifier does not follow a repeatable item "
               "(at offset 0).";
        // Group references are checked against the pattern's group count when compiling, so the
        // step is refused before any name is touched.
        QTest::newRow("a group the pattern lacks")
            << "(a)"
            << "\\2"
            << "The replacement \"\\2\" refers to group \\2, but the pattern \"(a)\" has 1 group.";
        // With no group at all, the message says "has no group" instead of a count.
        QTest::newRow("no group at all")
            << "a"
            << "<\\1>"
            << "The replacement \"<\\1>\" refers to group \\1, but the pattern \"a\" has no group.";
    }
    // Compile must fail and fill in the message exactly as the row expects, word for word.
    void refused()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(QString, error);
        QString message;
        QVERIFY(!CompiledSubstitution::Compile(Substitution{pattern, replacement, false, false},
                                               &message));
        QCOMPARE(message, error);
    }
};

// Builds main with a QCoreApplication and no GUI parts.
QTEST_GUILESS_MAIN(TestSubstitution)
#include "TestSubstitution.moc"
