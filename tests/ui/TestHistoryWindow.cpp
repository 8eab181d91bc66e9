// The window's history of runs (Files > History…: the list, the files of an entry, "Undo this
// run") and its Presets menu (save the rule editor, load it back, delete).
#include "ShellFakes.h"
#include "base/RawName.h"
#include "naming/PortableName.h"
#include "run/History.h"
#include "run/Presets.h"
#include "support/RuleBuilders.h"
#include "ui/HistoryDialog.h"
#include "ui/RuleEditor.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

using fixtures::Join;

class TestHistoryWindow : public QObject
{
    Q_OBJECT

    WindowFixture f_;

    HistoryDialog* Dialog() const { return f_.w->findChild<HistoryDialog*>("fhistory"); }
    template <typename T> T* InDialog(const char* name) const
    {
        return Dialog()->findChild<T*>(QLatin1String(name));
    }
    QStringList Sorted(QStringList names) const
    {
        names.sort();
        return names;
    }
    QStringList Rows(QTreeWidget* tree) const
    {
        QStringList rows;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            rows << tree->topLevelItem(i)->text(0) + " <- " + tree->topLevelItem(i)->text(1);
        return rows;
    }
    void RunUpperCase()
    {
        f_.w->SetRuleCapture([]() {
            return CapturedRules{true, Actions(PrefixUpper, ExtKeep), {}, {}};
        });
        f_.w->SelectAll(); // select all
        f_.w->Start();
        QTRY_VERIFY(!f_.w->Running());
    }
    // The menu as the user opens it: filled from the presets on disk.
    QAction* PresetAction(const QString& name)
    {
        QMenu* menu = f_.w->findChild<QMenu*>("mpresets");
        emit menu->aboutToShow();
        return f_.Action(name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f_.home.isValid());
        f_.SetUpEnvironment();
    }
    void cleanup()
    {
        f_.w.reset();
        QDir(HistoryDirectory()).removeRecursively();
        QDir(PresetsDirectory()).removeRecursively();
    }

    void aRunIsListedAndUndoneFromTheDialog()
    {
        f_.Open({"a", "b", "c"});
        RunUpperCase();
        QCOMPARE(f_.Listed(), (QStringList{"A", "B", "C"}));
        // A file made since takes one of the old names.
        QVERIFY(fixtures::WriteFile(Join(f_.dir->bytes(), "b"), "new b"));

        f_.Action("mhistory")->trigger();
        QVERIFY(Dialog());
        auto* runs = InDialog<QListWidget>("HistoryRuns");
        QCOMPARE(runs->count(), 1);
        QVERIFY(runs->item(0)->text().endsWith("  3 files  Upper Case / Keep extension"));
        QCOMPARE(Rows(InDialog<QTreeWidget>("HistoryFiles")),
                 (QStringList{"A <- a", "B <- b", "C <- c"}));

        const QByteArray save = f_.w->CurrentDirectory();
        QTest::mouseClick(InDialog<QPushButton>("HistoryUndo"), Qt::LeftButton);
        QCOMPARE(f_.prompt.questions,
                 QStringList{"These files cannot get their old names back:\n"
                             "B: its old name \"b\" is taken\n\n"
                             "Give the 2 files of this run their old names back?"});
        QVERIFY(!InDialog<QPushButton>("HistoryUndo")->isEnabled()); // while it runs
        QTRY_COMPARE(runs->count(), 2);
        QCOMPARE(Sorted(f_.Listed()), (QStringList{"B", "a", "b", "c"}));
        QVERIFY(runs->item(0)->text().contains("  2 files  undo of the run of "));
        QCOMPARE(f_.w->CurrentDirectory(), save);
        // The undo is a run of its own: it can be undone in turn.
        runs->setCurrentRow(0);
        QCOMPARE(Rows(InDialog<QTreeWidget>("HistoryFiles")), (QStringList{"c <- C", "a <- A"}));
        QVERIFY(InDialog<QPushButton>("HistoryUndo")->isEnabled());
        // A No leaves everything as it is.
        f_.prompt.questionAnswers = {false};
        QTest::mouseClick(InDialog<QPushButton>("HistoryUndo"), Qt::LeftButton);
        QCOMPARE(runs->count(), 2);
        QCOMPARE(Sorted(f_.Listed()), (QStringList{"B", "a", "b", "c"}));

        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!folder.isEmpty())
            QVERIFY(Dialog()->grab().save(folder + QStringLiteral("/history.png")));
        Dialog()->close();
        QTRY_VERIFY(!Dialog());
    }

    // Three runs over the same files: the first run's files are shown under the names a later
    // run gave them, its undo finds them there, and it is then marked as undone by the undo.
    void nameNowFollowsLaterRunsAndAnUndoneRunIsMarked()
    {
        f_.Open({"a", "b", "c"});
        RunUpperCase();
        f_.w->SetRuleCapture([]() {
            return CapturedRules{true, FreeForm(QStringLiteral("x<curprefix>")), {}, {}};
        });
        f_.w->SelectAll();
        f_.w->Start();
        QTRY_VERIFY(!f_.w->Running());
        QCOMPARE(f_.Listed(), (QStringList{"xA", "xB", "xC"}));
        QVERIFY(::unlink(Join(f_.dir->bytes(), "xC").constData()) == 0);

        f_.Action("mhistory")->trigger();
        auto* runs = InDialog<QListWidget>("HistoryRuns");
        QCOMPARE(runs->count(), 2);
        QVERIFY(runs->item(0)->text().startsWith("2  "));
        QVERIFY(runs->item(1)->text().startsWith("1  "));
        runs->setCurrentRow(1);
        QCOMPARE(Rows(InDialog<QTreeWidget>("HistoryFiles")),
                 (QStringList{"xA <- a", "xB <- b", "xC (missing) <- c"}));

        QTest::mouseClick(InDialog<QPushButton>("HistoryUndo"), Qt::LeftButton);
        QCOMPARE(f_.prompt.questions,
                 QStringList{"These files cannot get their old names back:\n"
                             "xC: missing: it cannot get back its old name \"c\"\n\n"
                             "Give the 2 files of this run their old names back?"});
        QTRY_COMPARE(runs->count(), 3);
        QCOMPARE(Sorted(f_.Listed()), (QStringList{"a", "b"}));
        // A file could not be restored: the run is not undone whole, and stays open to undo.
        QVERIFY(!runs->item(2)->text().contains("undone"));

        // Run 2 now: its undo gives back the names the undo of run 1 took from it.
        runs->setCurrentRow(1);
        QCOMPARE(Rows(InDialog<QTreeWidget>("HistoryFiles")),
                 (QStringList{"a <- A", "b <- B", "xC (missing) <- C"}));
        Dialog()->close();
        QTRY_VERIFY(!Dialog());
    }

    // A run undone whole says by which run, and offers no second undo.
    void anUndoneRunIsMarkedWithItsUndo()
    {
        f_.Open({"a", "b"});
        RunUpperCase();
        f_.Action("mhistory")->trigger();
        auto* runs = InDialog<QListWidget>("HistoryRuns");
        QTest::mouseClick(InDialog<QPushButton>("HistoryUndo"), Qt::LeftButton);
        QTRY_COMPARE(runs->count(), 2);
        QCOMPARE(Sorted(f_.Listed()), (QStringList{"a", "b"}));
        QVERIFY2(runs->item(1)->text().startsWith("1  ") &&
                     runs->item(1)->text().endsWith("  (undone by 2)"),
                 qPrintable(runs->item(1)->text()));
        runs->setCurrentRow(1);
        QVERIFY(InDialog<QLabel>("HistorySummary")->text().endsWith(" (undone by run 2)"));
        QVERIFY(!InDialog<QPushButton>("HistoryUndo")->isEnabled());
        // Its files bear their old names again.
        QCOMPARE(Rows(InDialog<QTreeWidget>("HistoryFiles")), (QStringList{"a <- a", "b <- b"}));
        Dialog()->close();
        QTRY_VERIFY(!Dialog());
    }

    void aPreviewLeavesNoEntry()
    {
        f_.Open({"a"});
        f_.w->SetRuleCapture([]() {
            return CapturedRules{true, Actions(PrefixUpper, ExtKeep), {}, {}};
        });
        f_.w->SelectAll();
        f_.w->Preview();
        QTRY_VERIFY(!f_.w->Running());
        QCOMPARE(ReadHistory().size(), 0);
        f_.Action("mhistory")->trigger();
        QCOMPARE(InDialog<QListWidget>("HistoryRuns")->count(), 0);
        QVERIFY(!InDialog<QPushButton>("HistoryUndo")->isEnabled());
        Dialog()->close();
    }

    // Every option of both sides goes from a preset into the rule editor and back out of it.
    void presetsGoThroughTheRuleEditor()
    {
        f_.Open({"a"});
        Preset full;
        for (PartRules* side : {&full.rules.Prefix, &full.rules.Extension}) {
            side->nTextMode = TextMode::TextAdd;
            side->sFixedText = "fixed";
            side->sAddText = "added";
            side->bAddAtEnd = true;
            side->bCounter = true;
            side->nCounterBegin = 7;
            side->nCounterStep = -2;
            side->nCounterDigits = 3;
            side->nCounterBase = 1;
            side->nCounterPlace = Place::PlaceLeft;
            side->bSize = true;
            side->nSizePlace = Place::PlaceRight;
            side->bDate = true;
            side->nDatePlace = Place::PlaceLeft;
            side->bTime = true;
            side->nTimePlace = Place::PlaceRight;
            side->sSearch = "find";
            side->sReplace = "put";
            side->bSearchDelete = true;
        }
        full.rules.Extension.nTextMode = TextMode::TextReplace;
        full.rules.nContentChars = 40;
        full.rules.sExpression = "<curprefix>_<ddd>";
        full.rules.nFormBegin = 5;
        full.rules.nFormStep = 3;
        full.rules.nFormChars = 9;
        QCOMPARE(SavePreset("full", full), QString());

        PresetAction("mpreset(0)")->trigger();
        QCOMPARE(f_.prompt.messages, QStringList());
        QCOMPARE(f_.Get<QComboBox>("Combo1")->currentText().trimmed(), QString("Modify prefix"));
        f_.prompt.inputAnswers = {QString("copy")};
        PresetAction("mpresetsave")->trigger();
        QCOMPARE(f_.prompt.inputs, QStringList{"Name of the preset:"});
        QCOMPARE(PresetNames(), (QStringList{"copy", "full"}));
        const QByteArray saved =
            fixtures::ReadFile(NameToBytes(PresetsDirectory() + "/full.preset"));
        QCOMPARE(fixtures::ReadFile(NameToBytes(PresetsDirectory() + "/copy.preset")), saved);

        // And back to plain actions: what the first preset turned on is turned off again.
        Preset plain;
        plain.rules = Actions(PrefixUpper, ExtLower);
        plain.substitutions = {{"x", "y", false, false}};
        QCOMPARE(SavePreset("plain", plain), QString());
        PresetAction("mpreset(1)")->trigger(); // sorted: copy, full, plain
        PresetAction("mpreset(2)")->trigger();
        QCOMPARE(f_.prompt.messages,
                 QStringList{"The preset \"plain\" was loaded without:\n"
                             "its substitutions (velmora-cli --sub), which the window does not "
                             "have"});
        QCOMPARE(f_.Get<QComboBox>("Combo1")->currentText().trimmed(), QString("Upper Case"));
        f_.prompt.inputAnswers = {QString("plain")};
        PresetAction("mpresetsave")->trigger();
        QCOMPARE(f_.prompt.questions, QStringList{"Replace the preset \"plain\"?"});
        Preset back;
        QStringList skipped;
        QCOMPARE(LoadPreset("plain", &back, &skipped), QString());
        QCOMPARE(back.rules.Prefix.nAction, int(PrefixUpper));
        QCOMPARE(back.rules.Extension.nAction, int(ExtLower));
        QCOMPARE(int(back.rules.Prefix.nTextMode), int(TextMode::TextNone));
        QVERIFY(!back.rules.Prefix.bCounter && !back.rules.Extension.bSize);
        QCOMPARE(back.rules.Prefix.sSearch, QString());

        PresetAction("mpresetdelete(0)")->trigger();
        QCOMPARE(f_.prompt.questions.last(), QString("Delete the preset \"copy\"?"));
        QCOMPARE(PresetNames(), (QStringList{"full", "plain"}));
    }

    // The options that change names travel with the rules: the window saves its portable names
    // and companion files with a preset and takes them from one; an order it cannot take is said.
    void presetsCarryTheOptionsThatChangeNames()
    {
        f_.Open({"a"});
        Preset cli;
        cli.rules = Actions(PrefixUpper, ExtLower);
        cli.sort = QStringLiteral("taken,name");
        cli.portable = Portable::Windows | Portable::Ascii;
        cli.companions = true;
        QCOMPARE(SavePreset("from the shell", cli), QString());
        PresetAction("mpreset(0)")->trigger();
        QCOMPARE(f_.prompt.messages,
                 QStringList{"The preset \"from the shell\" was loaded without:\n"
                             "its order (velmora-cli --sort taken,name): the window takes the "
                             "files in the order of the list"});
        QCOMPARE(f_.w->Settings().Portable, QStringLiteral("windows,ascii"));
        QVERIFY(f_.w->Settings().Companions);

        f_.w->Settings().Portable = QStringLiteral("windows");
        f_.w->Settings().Companions = false;
        f_.prompt.inputAnswers = {QString("window")};
        PresetAction("mpresetsave")->trigger();
        Preset back;
        QStringList skipped;
        QCOMPARE(LoadPreset("window", &back, &skipped), QString());
        QCOMPARE(PortableModesText(back.portable), QStringLiteral("windows"));
        QVERIFY(!back.companions);
        QCOMPARE(back.sort, QString());
    }

    // A preset's name is shown as it was typed: an "&" is no access key.
    void presetNamesAreShownAsTyped()
    {
        f_.Open({"a"});
        Preset plain;
        plain.rules = Actions(PrefixUpper, ExtLower);
        QCOMPARE(SavePreset("Counter & replace", plain), QString());
        QCOMPARE(PresetAction("mpreset(0)")->iconText(), QString("Counter & replace"));
        QCOMPARE(f_.Action("mpresetdelete(0)")->iconText(), QString("Counter & replace"));
        PresetAction("mpreset(0)")->trigger();
        QCOMPARE(f_.prompt.messages, QStringList());
        QCOMPARE(f_.Get<QComboBox>("Combo1")->currentText().trimmed(), QString("Upper Case"));
    }
};

QTEST_MAIN(TestHistoryWindow)
#include "TestHistoryWindow.moc"
