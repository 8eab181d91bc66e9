// Saved rule sets: every option of both sides, the expression, the substitutions and the
// counters come back as they were saved; a damaged or newer file loads what it can and says
// what it skipped.
#include "base/RawName.h"
#include "run/Presets.h"
#include "support/Fixtures.h"
#include "support/PrivateHome.h"
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets every field of one side. The tag starts each text so the two sides never share a value, and
// the texts hold an equals sign, a tab, a backslash, a line feed and a raw high byte, all of which
// the file must escape and read back.
PartRules EverySideOption(int action, const QString& tag)
{
    PartRules p;
    p.nAction = action;
    p.nTextMode = TextMode::TextAdd;
    p.sFixedText = tag + QStringLiteral(" fixed = text\twith tab");
    // The backslash is written doubled and the high byte as a \xE9 escape, as the line list in
    // everyOptionRoundTrips checks.
    p.sAddText = tag + QStringLiteral(" add\\ ") + NameFromBytes("\xE9");
    p.bAddAtEnd = true;
    p.bCounter = true;
    // A negative begin, to check that the sign survives.
    p.nCounterBegin = -7;
    p.nCounterStep = 3;
    p.nCounterDigits = 6;
    // Stored as a word: base 2 is written as oct here, and base 1, used for the extension, as hex.
    p.nCounterBase = 2;
    p.nCounterPlace = Place::PlaceLeft;
    p.bSize = true;
    p.nSizePlace = Place::PlaceRight;
    p.bDate = true;
    p.nDatePlace = Place::PlaceLeft;
    p.bTime = true;
    p.nTimePlace = Place::PlaceRight;
    // Must come back with its trailing line feed even though the file is read line by line.
    p.sSearch = tag + QStringLiteral(" search\n");
    p.sReplace = tag + QStringLiteral(" replace");
    p.bSearchDelete = true;
    return p;
}

// Compares field by field; enum fields are cast to int so QCOMPARE can compare and print them.
void CompareSides(const PartRules& a, const PartRules& b)
{
    QCOMPARE(a.nAction, b.nAction);
    QCOMPARE(int(a.nTextMode), int(b.nTextMode));
    QCOMPARE(a.sFixedText, b.sFixedText);
    QCOMPARE(a.sAddText, b.sAddText);
    QCOMPARE(a.bAddAtEnd, b.bAddAtEnd);
    QCOMPARE(a.bCounter, b.bCounter);
    QCOMPARE(a.nCounterBegin, b.nCounterBegin);
    QCOMPARE(a.nCounterStep, b.nCounterStep);
    QCOMPARE(a.nCounterDigits, b.nCounterDigits);
    QCOMPARE(a.nCounterBase, b.nCounterBase);
    QCOMPARE(int(a.nCounterPlace), int(b.nCounterPlace));
    QCOMPARE(a.bSize, b.bSize);
    QCOMPARE(int(a.nSizePlace), int(b.nSizePlace));
    QCOMPARE(a.bDate, b.bDate);
    QCOMPARE(int(a.nDatePlace), int(b.nDatePlace));
    QCOMPARE(a.bTime, b.bTime);
    QCOMPARE(int(a.nTimePlace), int(b.nTimePlace));
    QCOMPARE(a.sSearch, b.sSearch);
    QCOMPARE(a.sReplace, b.sReplace);
    QCOMPARE(a.bSearchDelete, b.bSearchDelete);
}

} // namespace

// Each test runs with a new private home, so no preset from another test is seen.
class TestPresets : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> home_;

private slots:
    void init()
    {
        home_ = std::make_unique<fixtures::TempDir>();
        // Points the presets location into the fresh temporary directory; the tests that check
        // that no presets directory was made rely on this.
        UsePrivateHome(home_->path());
    }

    void everyOptionRoundTrips()
    {
        Preset saved;
        saved.rules.Prefix = EverySideOption(PrefixCapitalize, QStringLiteral("p"));
        saved.rules.Extension = EverySideOption(ExtDelete, QStringLiteral("e"));
        // The extension also differs from the prefix in text mode and counter base, so swapped
        // sides would fail the comparison.
        saved.rules.Extension.nTextMode = TextMode::TextReplace;
        saved.rules.Extension.nCounterBase = 1;
        saved.rules.nContentChars = 77;
        // An expression with an equals sign and a trailing backslash and space, which the value
        // escaping must keep.
        saved.rules.sExpression = QStringLiteral("IMG_<ddd>.<curext> = \\ ");
        saved.rules.nFormBegin = 1000;
        saved.rules.nFormStep = -2;
        saved.rules.nFormChars = 12;
        // The fields are pattern, replacement, first only and ignore case. The second entry has
        // ignore case set, which the file writes as substitution.2.ignore-case=true, numbering
        // from 1.
        saved.substitutions = {{QStringLiteral("(\\d+)=x"), QStringLiteral("\\1\t"), true, false},
                               {QStringLiteral("\\s+"), QString(), false, true}};
        // An empty string means the save worked; otherwise it holds the message.
        QCOMPARE(SavePreset(QStringLiteral("Monthly photos"), saved), QString());
        QCOMPARE(PresetNames(), QStringList{"Monthly photos"});

        // Readable: the list texts of the actions, words for the choices.
        const QByteArray text =
            fixtures::ReadFile(NameToBytes(PresetsDirectory() + "/Monthly photos.preset"));
        // Each expected line must appear whole: a version 1 header, action list texts such as
        // Delete extension, and counter bases as words.
        for (const char* line :
             {"velmora-preset 1\n", "prefix.action=Capitalize\n",
              "extension.action=Delete "
              "extension\n",
              "prefix.counter-base=oct\n", "extension.counter-base=hex\n",
              "prefix.add=p add\\\\ \\xE9\n", "substitution.2.ignore-case=true\n"})
            QVERIFY2(text.contains(line), line);

        Preset loaded;
        QStringList skipped;
        // The skipped list must stay empty, because everything that was written is read back.
        QCOMPARE(LoadPreset(QStringLiteral("Monthly photos"), &loaded, &skipped), QString());
        QCOMPARE(skipped, QStringList());
        CompareSides(loaded.rules.Prefix, saved.rules.Prefix);
        CompareSides(loaded.rules.Extension, saved.rules.Extension);
        QCOMPARE(loaded.rules.nContentChars, saved.rules.nContentChars);
        QCOMPARE(loaded.rules.sExpression, saved.rules.sExpression);
        QCOMPARE(loaded.rules.nFormBegin, saved.rules.nFormBegin);
        QCOMPARE(loaded.rules.nFormStep, saved.rules.nFormStep);
        QCOMPARE(loaded.rules.nFormChars, saved.rules.nFormChars);
        QCOMPARE(loaded.substitutions.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(loaded.substitutions[i].pattern, saved.substitutions[i].pattern);
            QCOMPARE(loaded.substitutions[i].replacement, saved.substitutions[i].replacement);
            QCOMPARE(loaded.substitutions[i].firstOnly, saved.substitutions[i].firstOnly);
            QCOMPARE(loaded.substitutions[i].ignoreCase, saved.substitutions[i].ignoreCase);
        }

        QCOMPARE(DeletePreset(QStringLiteral("Monthly photos")), QString());
        QCOMPARE(PresetNames(), QStringList());
        // After deletion the name is gone from the list, and loading it gives a message rather
        // than an empty success.
        QCOMPARE(LoadPreset(QStringLiteral("Monthly photos"), &loaded, &skipped),
                 QStringLiteral("There is no preset \"Monthly photos\"."));
    }

    // A script keeps its lines, quotes, backslashes and letters; the action is "Script".
    void scriptRoundTrips()
    {
        Preset saved;
        saved.rules.Prefix.nAction = PrefixScript;
        // The script holds CRLF and LF line ends, a tab, quotes, backslashes and a non-ASCII
        // letter.
        saved.rules.sScript =
            QStringLiteral("// caf\u00e9 \"\\n\"\r\nfunction newName(file) {\n\treturn "
                           "file.name.replace(/\\s+/g, '_');\n}\n");
        QCOMPARE(SavePreset(QStringLiteral("script"), saved), QString());
        const QByteArray text =
            fixtures::ReadFile(NameToBytes(PresetsDirectory() + "/script.preset"));
        QVERIFY(text.contains("prefix.action=Script\n"));
        QCOMPARE(text.count("function"), 1); // one line: no line of the script looks like a key
        Preset loaded;
        QStringList skipped;
        QCOMPARE(LoadPreset(QStringLiteral("script"), &loaded, &skipped), QString());
        QCOMPARE(skipped, QStringList());
        QCOMPARE(loaded.rules.Prefix.nAction, int(PrefixScript));
        QCOMPARE(loaded.rules.sScript, saved.rules.sScript);
    }

    void damagedOrNewerFilesLoadWhatTheyCan()
    {
        // Header version 3 is newer than the 1 this build writes. The lines after it are still
        // read, and only the header line reports the version.
        const QByteArray text = "velmora-preset 3\n"
                                "prefix.action=Upper Case\n"
                                "prefix.sparkle=on\n"               // a newer key
                                "prefix.counter-digits=many\n"      // a bad value
                                "extension.action=No such action\n" // a bad value
                                "this line has no equals sign\n"
                                "prefix.add=ok\\q\n" // a broken escape
                                "prefix.text-mode=add\n"
                                "substitution.1.replacement=lost its pattern\n"
                                "substitution.2.pattern=x\n"
                                "form-step=5\n"
                                "prefix.search=cut in the mid"; // no line feed: still a line
        QStringList skipped;
        // Parses the bytes directly, with no file.
        const Preset p = ParsePreset(text, &skipped);
        QCOMPARE(p.rules.Prefix.nAction, int(PrefixUpper));
        // The bad value leaves the digit count at 4.
        QCOMPARE(p.rules.Prefix.nCounterDigits, qint16(4));
        // An unknown action text leaves the extension action at ExtModify.
        QCOMPARE(p.rules.Extension.nAction, int(ExtModify));
        // ok\q has a broken escape, so nothing of it is stored.
        QCOMPARE(p.rules.Prefix.sAddText, QString());
        QCOMPARE(int(p.rules.Prefix.nTextMode), int(TextMode::TextAdd));
        QCOMPARE(p.rules.nFormStep, qint16(5));
        QCOMPARE(p.rules.Prefix.sSearch, QStringLiteral("cut in the mid"));
        // Substitution 1 has no pattern and is dropped, so substitution 2 moves to index 0.
        QCOMPARE(p.substitutions.size(), 1);
        QCOMPARE(p.substitutions[0].pattern, QStringLiteral("x"));
        // Messages follow file line numbers from 1, and lines read without trouble add none. The
        // substitution message has no line number and comes after all of them.
        QCOMPARE(
            skipped,
            (QStringList{
                "line 1: written by a newer Velmora (version 3); what this version knows is "
                "loaded",
                "line 3: unknown key \"prefix.sparkle\"",
                "line 4: \"many\" cannot be read for prefix.counter-digits",
                "line 5: \"No such action\" cannot be read for extension.action",
                "line 6: not a key=value line", "line 7: \"ok\\q\" cannot be read for prefix.add",
                "substitution 1 has no pattern"}));

        QStringList noHeader;
        ParsePreset("prefix.action=Lower Case\n", &noHeader);
        QCOMPARE(noHeader,
                 QStringList{"line 1: not a Velmora preset header; what can be read is loaded"});
    }

    void presetNamesThatCannotBeFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QString() << QStringLiteral("A preset needs a name.");
        QTest::newRow("blank") << QStringLiteral("  ") << QStringLiteral("A preset needs a name.");
        // A slash would lead outside the presets directory, so a name holding one is refused.
        QTest::newRow("slash") << QStringLiteral("../x")
                               << QStringLiteral("A preset name cannot hold \"/\".");
        QTest::newRow("dot") << QStringLiteral(".hidden")
                             << QStringLiteral("A preset name cannot begin with \".\".");
    }
    void presetNamesThatCannotBeFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        QCOMPARE(SavePreset(name, Preset()), error);
        // A refused name must not even create the presets directory.
        QVERIFY(!fixtures::Exists(NameToBytes(PresetsDirectory())));
    }

    // Two names that differ only in bytes that are not UTF-8 are two presets.
    void nonUtf8NamesAreTwoPresets()
    {
        // NameFromBytes must keep each raw byte so that the two names stay apart.
        const QString e9 = NameFromBytes("rules \xE9");
        const QString ff = NameFromBytes("rules \xFF");
        Preset upper;
        upper.rules.Prefix.nAction = PrefixUpper;
        Preset lower;
        lower.rules.Prefix.nAction = PrefixLower;
        QCOMPARE(SavePreset(e9, upper), QString());
        QCOMPARE(SavePreset(ff, lower), QString());
        QCOMPARE(PresetNames().size(), 2);
        // The file name on disk holds the raw byte itself, not an escaped form.
        QVERIFY(fixtures::Exists(NameToBytes(PresetsDirectory()) + "/rules \xE9.preset"));
        Preset loaded;
        QStringList skipped;
        QCOMPARE(LoadPreset(e9, &loaded, &skipped), QString());
        QCOMPARE(loaded.rules.Prefix.nAction, PrefixUpper);
        QCOMPARE(LoadPreset(ff, &loaded, &skipped), QString());
        QCOMPARE(loaded.rules.Prefix.nAction, PrefixLower);
        QCOMPARE(DeletePreset(e9), QString());
        // Deleting one preset leaves the other, so the delete matched the exact bytes.
        QCOMPARE(PresetNames(), QStringList{ff});
    }

    // A preset is a small regular file: a FIFO, a device or a huge file is refused at once.
    void onlyARegularFileIsAPreset_data()
    {
        // 0 makes a FIFO, 1 a symbolic link to a device, and 2 a regular file over the size limit.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("a FIFO") << 0
                                << QStringLiteral(
                                       "Cannot read the preset \"p\": not a regular file");
        QTest::newRow("a link to /dev/zero")
            << 1 << QStringLiteral("Cannot read the preset \"p\": not a regular file");
        // 2 << 20 is 2,097,152 bytes of filler after a valid header.
        QTest::newRow("2 MB") << 2 << QStringLiteral("Cannot read the preset \"p\": too large");
    }
    void onlyARegularFileIsAPreset()
    {
        QFETCH(int, kind);
        QFETCH(QString, error);
        const QByteArray dir = NameToBytes(PresetsDirectory());
        // No save has run, so the presets directory is made here.
        QVERIFY(QDir().mkpath(PresetsDirectory()));
        const QByteArray path = dir + "/p.preset";
        // Opening a FIFO for reading with no writer blocks, so this row also shows that LoadPreset
        // returns without reading it.
        if (kind == 0)
            QVERIFY(::mkfifo(path.constData(), 0600) == 0);
        else if (kind == 1)
            QVERIFY(::symlink("/dev/zero", path.constData()) == 0);
        else
            QVERIFY(fixtures::WriteFile(path, "velmora-preset 1\n" + QByteArray(2 << 20, '#')));
        Preset loaded;
        QStringList skipped;
        QCOMPARE(LoadPreset(QStringLiteral("p"), &loaded, &skipped), error);
    }
};

QTEST_GUILESS_MAIN(TestPresets)
#include "TestPresets.moc"
