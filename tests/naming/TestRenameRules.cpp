/*
 * Drives ComposeName and ValidateRules with rule sets built by the helpers below and compares the
 * exact names and messages they produce. Each test starts the counters once with StartCounters
 * from the same rules and hands them to every ComposeName call, so files named in sequence advance
 * one shared count. Free-form rules are parsed by ParseExpression first, and their tokens are
 * passed to ComposeName. The clock is a function inside NamingContext, and where a test fixes it,
 * the function returns kFixedNow. File facts are read from the directory given in the FileAt.
 */
#include "base/RawName.h"
#include "naming/RenameRules.h"
#include "support/Fixtures.h"
#include "support/RuleBuilders.h"
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

// Lets RenameRules and RuleField values be carried in data columns.
Q_DECLARE_METATYPE(RenameRules)
Q_DECLARE_METATYPE(RuleField)

namespace {

// Builds rules that apply the given prefix action and keep the extension as it is.
RenameRules KeepExt(int prefix)
{
    return Actions(prefix, ExtKeep);
}

// Starts from Modify on the prefix with the extension kept, then lets the row's lambda set only
// the prefix fields it needs, while every other field keeps its default.
RenameRules Modify(const std::function<void(PartRules&)>& edit)
{
    RenameRules r = KeepExt(PrefixModify);
    edit(r.Prefix);
    return r;
}

// The fixed clock for rows that print dates or times: the date shows as 19980515 and date plus
// time as 19980515160258.
const QDateTime kFixedNow(QDate(1998, 5, 15), QTime(16, 2, 58));

// A file in a directory that does not exist: rules that read files find nothing.
FileAt Nowhere(const QString& name)
{
    return FileAt{QByteArrayLiteral("/nonexistent"), NameToBytes(name)};
}

} // namespace

class TestRenameRules : public QObject
{
    Q_OBJECT

private slots:
    // Sets German as the default locale for every test here, so anything that reads the default
    // locale gives the same result on each machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // ActionNumber finds an entry by its list text after trimming the blanks around it, and a text
    // that the list does not hold gives 0.
    void actionsAreFoundByTheirTrimmedListText()
    {
        QCOMPARE(ActionNumber(PrefixActions(), QStringLiteral("  Free form ")), 13);
        QCOMPARE(ActionNumber(PrefixActions(),
                              QStringLiteral("Special truetypes, search internal name")),
                 12);
        QCOMPARE(ActionNumber(ExtensionActions(), QStringLiteral("Delete extension")), 11);
        QCOMPARE(ActionNumber(ExtensionActions(), QStringLiteral("Modify prefix")), 0);
        QCOMPARE(ActionNumber(PrefixActions(), QStringLiteral("upper case")), 0);
    }

    void composeOne_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<RenameRules>("rules");
        QTest::addColumn<QString>("expected");

        // Outside free form a dot separates prefix and extension, so a name without one gains a
        // final dot, as a deleted extension does below.
        QTest::newRow("no dot gets a final dot") << "README" << KeepExt(PrefixUpper) << "README.";
        // The split is at the last dot: the prefix is archive.tar and only gz is the extension.
        QTest::newRow("last dot splits")
            << "archive.tar.gz" << KeepExt(PrefixUpper) << "ARCHIVE.TAR.gz";
        // A leading dot leaves the prefix empty, so the whole word is the extension and ExtUpper
        // raises it.
        QTest::newRow("hidden name") << ".profile" << Actions(PrefixUpper, ExtUpper) << ".PROFILE";
        QTest::newRow("delete extension")
            << "File1.exe" << Actions(PrefixKeep, ExtDelete) << "File1.";
        QTest::newRow("lower") << "FILE1.EXE" << Actions(PrefixLower, ExtLower) << "file1.exe";
        QTest::newRow("toggle") << "File1.Exe" << Actions(PrefixToggle, ExtToggle) << "fILE1.eXE";
        // Capitalize raises the first letter of each word in the part.
        QTest::newRow("capitalize")
            << "file1 binary.exe" << Actions(PrefixCapitalize, ExtCapitalize) << "File1 Binary.Exe";
        // Invert reverses the characters of each part separately.
        QTest::newRow("invert") << "File1.dat" << Actions(PrefixInvert, ExtInvert) << "1eliF.tad";
        QTest::newRow("accents upper") << "été.txt" << KeepExt(PrefixUpper) << "ÉTÉ.txt";
        QTest::newRow("modify, nothing ticked")
            << "Photo.jpg" << Actions(PrefixModify, ExtModify) << "Photo.jpg";
        // With adding chosen but empty text, the leading blanks of the prefix are still removed,
        // while the blank before the dot stays.
        QTest::newRow("add at begin, empty text")
            << "  spaced .txt" << Modify([](PartRules& p) { p.nTextMode = TextMode::TextAdd; })
            << "spaced .txt";
        // Added text is trimmed before it is joined, and so is the blank on the joining side of
        // the prefix: " new_ " and " b" make new_b.
        QTest::newRow("add at begin") << " b.txt" << Modify([](PartRules& p) {
            p.nTextMode = TextMode::TextAdd;
            p.sAddText = QStringLiteral(" new_ ");
        }) << "new_b.txt";
        // At the end the same trimming applies on the other side: "b " and " _x " make b_x.
        QTest::newRow("add at end") << "b .txt" << Modify([](PartRules& p) {
            p.nTextMode = TextMode::TextAdd;
            p.sAddText = QStringLiteral(" _x ");
            p.bAddAtEnd = true;
        }) << "b_x.txt";
        // Fixed text, unlike added text, is used exactly as typed, blanks included.
        QTest::newRow("fixed text as typed") << "b.txt" << Modify([](PartRules& p) {
            p.nTextMode = TextMode::TextReplace;
            p.sFixedText = QStringLiteral(" Photo ");
        }) << " Photo .txt";
        // A counter with no place set replaces the prefix, starting at 1 and padded to three
        // digits.
        QTest::newRow("counter without placement replaces")
            << "abc.txt" << Modify([](PartRules& p) {
                   p.bCounter = true;
                   p.nCounterDigits = 3;
               })
            << "001.txt";
        // PlaceLeft puts the two-digit counter in front of the kept prefix.
        QTest::newRow("counter left") << "abc.txt" << Modify([](PartRules& p) {
            p.bCounter = true;
            p.nCounterDigits = 2;
            p.nCounterPlace = Place::PlaceLeft;
        }) << "01abc.txt";
        // Search ignores case, so O matches both lower-case o letters, and delete removes every
        // match.
        QTest::newRow("search delete ignores case") << "Photo.jpg" << Modify([](PartRules& p) {
            p.sSearch = QStringLiteral("O");
            p.bSearchDelete = true;
        }) << "Pht.jpg";
        // A search text made only of blanks counts as no search, so nothing is replaced.
        QTest::newRow("search of spaces only does nothing")
            << "a b.txt" << Modify([](PartRules& p) {
                   p.sSearch = QStringLiteral("  ");
                   p.sReplace = QStringLiteral("X");
               })
            << "a b.txt";
        // The extension part has the same fields as the prefix and obeys them when its action is
        // ExtModify.
        QTest::newRow("extension modify") << "a.txt" << [] {
            RenameRules r = Actions(PrefixKeep, ExtModify);
            r.Extension.nTextMode = TextMode::TextReplace;
            r.Extension.sFixedText = QStringLiteral("md");
            return r;
        }() << "a.md";
        // In free form the expression builds the whole name, so no dot or extension is added and
        // bWholeName is set.
        QTest::newRow("free form prefix only") << "File1.exe" << [] {
            RenameRules r = KeepExt(PrefixFreeForm);
            r.sExpression = QStringLiteral("<curprefix>");
            return r;
        }() << "File1";
        // The date is written year, month, day, without separators.
        QTest::newRow("system date on extension")
            << "File1.exe" << Actions(PrefixKeep, ExtSysDate) << "File1.19980515";
        QTest::newRow("date + time")
            << "File1.exe" << KeepExt(PrefixSysDateTime) << "19980515160258.exe";
    }

    // Only free-form rules need tokens, and every other case passes an empty list. bWholeName must
    // be set exactly for free form.
    void composeOne()
    {
        QFETCH(QString, name);
        QFETCH(RenameRules, rules);
        QFETCH(QString, expected);
        QList<ExprToken> tokens;
        if (rules.Prefix.nAction == PrefixFreeForm) {
            const ParseResult parsed = ParseExpression(rules.sExpression);
            QVERIFY(parsed.ok);
            tokens = parsed.tokens;
        }
        RunCounters counters = StartCounters(rules);
        // The clock function is asked for the time and here always answers kFixedNow.
        const NamingContext context{[] { return kFixedNow; }};
        const ComposedName c = ComposeName(Nowhere(name), name, rules, counters, tokens, context);
        QVERIFY(!c.bStopRun);
        QCOMPARE(c.sName, expected);
        QCOMPARE(c.bWholeName, rules.Prefix.nAction == PrefixFreeForm);
    }

    // Successive files share the run's counters.
    void composeRun_data()
    {
        QTest::addColumn<RenameRules>("rules");
        QTest::addColumn<QStringList>("expected");
        const QStringList photos{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                                 QStringLiteral("c.jpg")};
        // The steps run in the order fixed text, counter, search: Photo gains 001, and then only
        // the first o, the one after h, becomes 0.
        QTest::newRow("fixed text, counter right, search last") << Modify([](PartRules& p) {
            p.nTextMode = TextMode::TextReplace;
            p.sFixedText = QStringLiteral("Photo");
            p.bCounter = true;
            p.nCounterDigits = 3;
            p.nCounterPlace = Place::PlaceRight;
            p.sSearch = QStringLiteral("o");
            p.sReplace = QStringLiteral("0");
        }) << QStringList{"Ph0to001.jpg", "Ph0to002.jpg", "Ph0to003.jpg"};
        // Base value 1 prints in hexadecimal: 10, 15 and 20 become 00A, 00F and 014.
        QTest::newRow("hex counter 10 step 5") << Modify([](PartRules& p) {
            p.bCounter = true;
            p.nCounterBegin = 10;
            p.nCounterStep = 5;
            p.nCounterDigits = 3;
            p.nCounterBase = 1;
        }) << QStringList{"00A.jpg", "00F.jpg", "014.jpg"};
        // A ticked prefix counter is ignored unless the prefix action is Modify, so the names are
        // only upper-cased.
        QTest::newRow("counter on prefix side not counting when action is not modify") << [] {
            RenameRules r = KeepExt(PrefixUpper);
            r.Prefix.bCounter = true;
            return r;
        }() << QStringList{"A.jpg", "B.jpg", "C.jpg"};
        // Base value 2 prints in octal, and PlaceRight appends after the extension: 8, 9 and 10
        // show as 10, 11 and 12.
        QTest::newRow("extension counter") << [] {
            RenameRules r = Actions(PrefixKeep, ExtModify);
            r.Extension.bCounter = true;
            r.Extension.nCounterBegin = 8;
            r.Extension.nCounterDigits = 2;
            r.Extension.nCounterBase = 2;
            r.Extension.nCounterPlace = Place::PlaceRight;
            return r;
        }() << QStringList{"a.jpg10", "b.jpg11", "c.jpg12"};
        // Each counter token in the expression takes the next number from one shared counter, so
        // the two tokens of the first name use 1 and 2, and the next name continues with 3 and 4.
        QTest::newRow("free form counters") << [] {
            RenameRules r = KeepExt(PrefixFreeForm);
            r.sExpression = QStringLiteral("<ddd>-<xxx>");
            return r;
        }() << QStringList{"001-002", "003-004", "005-006"};
        // The minus sign counts toward the width, so -2 padded to four characters is 00-2.
        QTest::newRow("negative begin") << Modify([](PartRules& p) {
            p.bCounter = true;
            p.nCounterBegin = -2;
            p.nCounterDigits = 4;
        }) << QStringList{"00-2.jpg", "00-1.jpg", "0000.jpg"};
        // Counting down in hexadecimal shows the 16-bit two's complement: -1 becomes FFFF and -2
        // becomes FFFE, and with no digit count set, 0 prints as 0000.
        QTest::newRow("two's complement downwards") << Modify([](PartRules& p) {
            p.bCounter = true;
            p.nCounterBegin = 0;
            p.nCounterStep = -1;
            p.nCounterBase = 1;
        }) << QStringList{"0000.jpg", "FFFF.jpg", "FFFE.jpg"};

        (void)photos;
    }

    // One set of counters serves all three names, so each call continues the count of the one
    // before.
    void composeRun()
    {
        QFETCH(RenameRules, rules);
        QFETCH(QStringList, expected);
        QList<ExprToken> tokens;
        if (rules.Prefix.nAction == PrefixFreeForm)
            tokens = ParseExpression(rules.sExpression).tokens;
        RunCounters counters = StartCounters(rules);
        const NamingContext context{[] { return kFixedNow; }};
        QStringList got;
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            got << ComposeName(Nowhere(QString::fromLatin1(name)), QString::fromLatin1(name), rules,
                               counters, tokens, context)
                       .sName;
        QCOMPARE(got, expected);
    }

    // A counter never wraps: the run stops before the file whose number would be wrong.
    void counterLeavingRangeStops_data()
    {
        QTest::addColumn<RenameRules>("rules");
        QTest::addColumn<int>("stopsAt");
        QTest::addColumn<QString>("message");
        // Begin 32766 gives 32766 and 32767 for a and b, and c would need 32768, so the call for c
        // at index 2 stops the run.
        QTest::newRow("prefix upwards") << Modify([](PartRules& p) {
            p.bCounter = true;
            p.nCounterBegin = 32766;
            p.nCounterDigits = 5;
        }) << 2
                                        << "Counter for prefix would leave the range -32768 to "
                                           "32767 at file c.jpg, the run stops.";
        // Counting downwards gives -32767 and then -32768, and c would need -32769.
        QTest::newRow("extension downwards") <<
            [] {
                RenameRules r = Actions(PrefixKeep, ExtModify);
                r.Extension.bCounter = true;
                r.Extension.nCounterBegin = -32767;
                r.Extension.nCounterStep = -1;
                return r;
            }() << 2
                                             << "Counter for extension would leave the range "
                                                "-32768 to 32767 at file c.jpg, the run stops.";
        // The free-form counter follows nFormBegin and nFormStep: 32000, then 32500, and then
        // 33000, which is out of range.
        QTest::newRow("free form") <<
            [] {
                RenameRules r = KeepExt(PrefixFreeForm);
                r.sExpression = QStringLiteral("<ddddd>");
                r.nFormBegin = 32000;
                r.nFormStep = 500;
                return r;
            }() << 2
                                   << "Counter for free form would leave the range -32768 to 32767 "
                                      "at file c.jpg, the run stops.";
    }

    // Every call is checked: only the file at stopsAt may set bStopRun, and it must carry the
    // message that names that file.
    void counterLeavingRangeStops()
    {
        QFETCH(RenameRules, rules);
        QFETCH(int, stopsAt);
        QFETCH(QString, message);
        QList<ExprToken> tokens;
        if (rules.Prefix.nAction == PrefixFreeForm)
            tokens = ParseExpression(rules.sExpression).tokens;
        RunCounters counters = StartCounters(rules);
        const NamingContext context{[] { return kFixedNow; }};
        const QStringList names{"a.jpg", "b.jpg", "c.jpg"};
        for (int i = 0; i < names.size(); ++i) {
            const ComposedName c =
                ComposeName(Nowhere(names.at(i)), names.at(i), rules, counters, tokens, context);
            QCOMPARE(c.bStopRun, i == stopsAt);
            if (c.bStopRun)
                QCOMPARE(c.sMessage, message);
        }
    }

    // The file name holds a byte that is not UTF-8, and the file is 2048 bytes long. Its size is
    // read from the file found by those raw bytes in dir, and the stray byte comes back unchanged.
    void fileFactsFromTheGivenDirectory()
    {
        fixtures::TempDir dir;
        const QByteArray raw("r\xe9port.txt"); // not UTF-8
        QVERIFY(
            fixtures::WriteFile(fixtures::Join(dir.path().toUtf8(), raw), QByteArray(2048, 'x')));
        // PlaceRight appends the size, 2048, after the kept prefix.
        RenameRules rules = Modify([](PartRules& p) {
            p.bSize = true;
            p.nSizePlace = Place::PlaceRight;
        });
        RunCounters counters = StartCounters(rules);
        const ComposedName c = ComposeName(FileAt{dir.path().toUtf8(), raw}, NameFromBytes(raw),
                                           rules, counters, {}, NamingContext{});
        QCOMPARE(NameToBytes(c.sName), QByteArray("r\xe9port2048.txt"));
    }

    // Naming by content finds nothing usable in a file holding only three spaces, so ComposeName
    // stops the run with the message compared here in full.
    void contentFailureStopsTheRun()
    {
        QTemporaryDir dir;
        QVERIFY(fixtures::WriteFile(fixtures::Join(dir.path().toUtf8(), "empty.txt"), "   "));
        RenameRules rules = KeepExt(PrefixContent);
        RunCounters counters = StartCounters(rules);
        const ComposedName c =
            ComposeName(FileAt{dir.path().toUtf8(), "empty.txt"}, QStringLiteral("empty.txt"),
                        rules, counters, {}, NamingContext{});
        QVERIFY(c.bStopRun);
        QCOMPARE(c.sMessage, QStringLiteral("Error, unable to rename file empty.txt because file's "
                                            "content is equal to zero !"));
    }

    // Each row gives rules, a file count, the expected message, which is empty when the rules are
    // valid, and the field to point at, or RuleField::None when no single field is named.
    void validate_data()
    {
        QTest::addColumn<RenameRules>("rules");
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("message");
        QTest::addColumn<RuleField>("field");
        const QString step = QStringLiteral("Step for counter is invalid, change it.");
        const QString digits =
            QStringLiteral("number of digits for counter is invalid, change it.");
        const QString chars =
            QStringLiteral("Numbers of characters to take from file is not valid. Change it !");
        const QString prefixDigits =
            QStringLiteral("Counter for prefix will not have enought digits to rename all files. "
                           "Change counter digits");
        const QString extDigits =
            QStringLiteral("Counter for extension will not have enought digits to rename all "
                           "files. Change counter digits");

        QTest::newRow("defaults pass") << RenameRules() << 1 << QString() << RuleField::None;
        QTest::newRow("prefix step 0") << Modify([](PartRules& p) { p.nCounterStep = 0; }) << 1
                                       << step << RuleField::PrefixCounterStep;
        QTest::newRow("prefix digits 0") << Modify([](PartRules& p) { p.nCounterDigits = 0; }) << 1
                                         << digits << RuleField::PrefixCounterDigits;
        // The extension's counter fields are checked even though its action does not use them.
        QTest::newRow("unused extension step 0") << [] {
            RenameRules r = Actions(PrefixUpper, ExtUpper);
            r.Extension.nCounterStep = 0;
            return r;
        }() << 1 << step << RuleField::ExtensionCounterStep;
        QTest::newRow("extension digits 0") << [] {
            RenameRules r;
            r.Extension.nCounterDigits = 0;
            return r;
        }() << 1 << digits << RuleField::ExtensionCounterDigits;
        // With two faults present, the step is reported first.
        QTest::newRow("step before digits") << Modify([](PartRules& p) {
            p.nCounterStep = 0;
            p.nCounterDigits = 0;
        }) << 1 << step << RuleField::PrefixCounterStep;
        // Action number 0 is no prefix action and gets the internal error message.
        QTest::newRow("no action") << Actions(0, ExtKeep) << 1
                                   << "Internal Error 1, please contact me !" << RuleField::None;
        // For naming by content, 0 and 101 characters are both refused.
        QTest::newRow("content chars 0") << [] {
            RenameRules r = KeepExt(PrefixContent);
            r.nContentChars = 0;
            return r;
        }() << 1 << chars << RuleField::ContentChars;
        QTest::newRow("content chars 101") << [] {
            RenameRules r = KeepExt(PrefixContent);
            r.nContentChars = 101;
            return r;
        }() << 1 << chars << RuleField::ContentChars;
        // nFormChars is checked only when the prefix action is free form.
        QTest::newRow("form chars only for free form") << [] {
            RenameRules r = KeepExt(PrefixContent);
            r.nFormChars = 0;
            return r;
        }() << 1 << QString() << RuleField::None;
        QTest::newRow("form chars 0") << [] {
            RenameRules r = KeepExt(PrefixFreeForm);
            r.nFormChars = 0;
            return r;
        }() << 1 << chars << RuleField::ExpressionChars;
        // Builds prefix-Modify rules with a ticked one-digit counter that starts at begin.
        const auto oneDigit = [](int begin) {
            return Modify([begin](PartRules& p) {
                p.bCounter = true;
                p.nCounterBegin = qint16(begin);
                p.nCounterDigits = 1;
            });
        };
        // Starting at 1, nine files end at 9, which fits in one digit, while a tenth file would
        // need 10.
        QTest::newRow("nine files fit one digit")
            << oneDigit(1) << 9 << QString() << RuleField::None;
        QTest::newRow("ten files do not") << oneDigit(1) << 10 << prefixDigits << RuleField::None;
        // The very first number, 120, already needs three digits, so a single file is enough to
        // fail.
        QTest::newRow("120 needs three digits") << [] {
            RenameRules r = Modify([](PartRules& p) {
                p.bCounter = true;
                p.nCounterBegin = 120;
                p.nCounterDigits = 2;
            });
            return r;
        }() << 1 << prefixDigits << RuleField::None;
        // The digit check covers a ticked counter even when the action ignores it, although naming
        // in composeRun does not count with it.
        QTest::newRow("checked though the action is not modify") << [] {
            RenameRules r = KeepExt(PrefixUpper);
            r.Prefix.bCounter = true;
            r.Prefix.nCounterDigits = 1;
            return r;
        }() << 10 << prefixDigits << RuleField::None;
        // With the counter ticked, -1 digits gives the message about too few digits for the
        // extension and names no field.
        QTest::newRow("extension digits") << [] {
            RenameRules r;
            r.Extension.bCounter = true;
            r.Extension.nCounterDigits = -1;
            return r;
        }() << 1 << extDigits << RuleField::None;
    }

    void validate()
    {
        QFETCH(RenameRules, rules);
        QFETCH(int, files);
        QFETCH(QString, message);
        QFETCH(RuleField, field);
        // ok must be true exactly when the expected message is empty.
        const Validation v = ValidateRules(rules, files);
        QCOMPARE(v.ok, message.isEmpty());
        QCOMPARE(v.message, message);
        QCOMPARE(v.field, field);
    }

    // Shows that the clock is read once for each file: only the third reading returns second 1, so
    // only the third name shows 090501.
    void systemTimeIsReadForEachFile()
    {
        const RenameRules rules = KeepExt(PrefixSysTime);
        RunCounters counters = StartCounters(rules);
        int calls = 0;
        const NamingContext context{[&calls] {
            ++calls;
            return QDateTime(QDate(2003, 1, 5), QTime(9, 5, calls == 3 ? 1 : 0));
        }};
        QStringList got;
        for (const char* name : {"a.x", "b.x", "c.x"})
            got << ComposeName(Nowhere(QString::fromLatin1(name)), QString::fromLatin1(name), rules,
                               counters, {}, context)
                       .sName;
        QCOMPARE(got, (QStringList{"090500.x", "090500.x", "090501.x"}));
    }

    // Names whose bytes are not UTF-8 keep every byte the action keeps.
    void rawBytesSurvive_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<RenameRules>("rules");
        QTest::addColumn<QByteArray>("expected");
        // Upper case changes the ASCII letters of the prefix and leaves its stray bytes as they
        // are, and the kept extension carries its own stray byte through.
        QTest::newRow("upper keeps stray bytes")
            << QByteArray("ab\xff\xfe.t\x80xt") << Actions(PrefixUpper, ExtKeep)
            << QByteArray("AB\xff\xfe.t\x80xt");
        // Invert moves the stray byte as one unit, so it lands between z and a.
        QTest::newRow("invert reverses byte units")
            << QByteArray("a\xffz.txt") << Actions(PrefixInvert, ExtKeep)
            << QByteArray("z\xff"
                          "a.txt");
        // As the row name says, the accented e and the emoji each move as one unit when the prefix
        // is inverted, while the extension is upper-cased.
        QTest::newRow("emoji and combining accent")
            << QByteArray("e\xcc\x81\xf0\x9f\x98\x80.txt") << Actions(PrefixInvert, ExtUpper)
            << QByteArray("\xf0\x9f\x98\x80"
                          "e\xcc\x81.TXT");
        // An empty name yields only the dot between an empty prefix and an empty extension.
        QTest::newRow("empty name")
            << QByteArray() << Actions(PrefixUpper, ExtUpper) << QByteArray(".");
    }

    void rawBytesSurvive()
    {
        QFETCH(QByteArray, name);
        QFETCH(RenameRules, rules);
        QFETCH(QByteArray, expected);
        RunCounters counters = StartCounters(rules);
        // Each name is given both as raw bytes in the FileAt and as text from NameFromBytes, and
        // the result is turned back into bytes for the comparison.
        const ComposedName c = ComposeName(FileAt{"/nonexistent", name}, NameFromBytes(name), rules,
                                           counters, {}, NamingContext{});
        QCOMPARE(NameToBytes(c.sName), expected);
    }
};

QTEST_GUILESS_MAIN(TestRenameRules)
#include "TestRenameRules.moc"
