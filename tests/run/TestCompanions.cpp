// Companion files follow: a camera's RAW, its JPEG and their sidecars take the new name the
// rules give the first selected of them, are counted once, move whole or not at all, and come
// back together with the undo.
#include "base/RawName.h"
#include "run/Companions.h"
#include "run/RunEngine.h"
#include "support/Fixtures.h"
#include "support/RuleBuilders.h"
#include "support/RunDriver.h"
#include <QtTest>

#include <sys/stat.h>

using fixtures::Join;
using Names = QList<QByteArray>;

namespace {

// "Modify prefix": `text` and a counter on its right (begin, step 1, `digits`).
RenameRules Numbered(const QString& text, int extension, int begin = 1, int digits = 3)
{
    // A counter placed on the right of the fixed text; with the defaults, Numbered("trip_",
    // ExtLower) names the groups trip_001, trip_002 and so on, each followed by its own extension
    // in lower case.
    RenameRules r = FixedText(text, extension);
    r.Prefix.bCounter = true;
    r.Prefix.nCounterBegin = qint16(begin);
    r.Prefix.nCounterDigits = qint16(digits);
    r.Prefix.nCounterPlace = Place::PlaceRight;
    return r;
}

// The prefix replaced by a counter (begin, step), one digit, the extension kept.
RenameRules CounterOnly(int begin, int step)
{
    // With one digit, CounterOnly(2, 1) gives 2, 3, … and CounterOnly(2, -1) gives 2, then 1,
    // which is how the chain and swap rows below get their names.
    RenameRules r = Actions(PrefixModify, ExtKeep);
    r.Prefix.bCounter = true;
    r.Prefix.nCounterBegin = qint16(begin);
    r.Prefix.nCounterStep = qint16(step);
    r.Prefix.nCounterDigits = 1;
    return r;
}

// IMG_0001 has both sidecar styles ("IMG_0001.CR2.xmp" and "IMG_0001.xmp") next to its RAW and
// JPEG, IMG_0002 is a plain RAW+JPEG pair, and notes.txt has no companion, so it takes a counter
// value of its own.
const Names kShots = {"IMG_0001.CR2", "IMG_0001.CR2.xmp", "IMG_0001.JPG", "IMG_0001.xmp",
                      "IMG_0002.CR2", "IMG_0002.JPG",     "notes.txt"};

} // namespace

class TestCompanions : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // The renamed files live in a subfolder, so undo.sh, written to the temporary root, never
    // shows up in the snapshots that are compared.
    QByteArray dir_;

private slots:
    // Fixing the default locale makes whatever the code formats through QLocale come out the same
    // on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        // Each test function gets a fresh temporary directory, and cleanup() drops it again, so no
        // files carry over between rows.
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->bytes() + "/files";
        QVERIFY(::mkdir(dir_.constData(), 0755) == 0);
    }
    void cleanup() { tmp_.reset(); }

    // The Preview says what becomes of each file, the run does it, the undo takes it back.
    void groupsFollowTheirLeader_data()
    {
        // Only the selected names are handed to the run; the other files on disk can only be drawn
        // in as companions.
        QTest::addColumn<Names>("files");    // on disk, in file-manager order
        QTest::addColumn<Names>("selected"); // in list order
        QTest::addColumn<RenameRules>("rules");
        QTest::addColumn<QStringList>("preview");
        QTest::addColumn<QStringList>("after"); // "new <- old", sorted by the new name

        // The counter advances once per group: the four IMG_0001 files share 001, the IMG_0002
        // pair shares 002, and notes.txt gets 003.
        QTest::newRow("RAW, JPEG and both sidecar styles")
            << kShots << kShots << Numbered(QStringLiteral("trip_"), ExtLower)
            << QStringList{"IMG_0001.CR2  => trip_001.cr2",
                           "IMG_0001.JPG  => trip_001.jpg  [follows IMG_0001.CR2]",
                           "IMG_0001.xmp  => trip_001.xmp  [follows IMG_0001.CR2]",
                           "IMG_0001.CR2.xmp  => trip_001.cr2.xmp  [follows IMG_0001.CR2]",
                           "IMG_0002.CR2  => trip_002.cr2",
                           "IMG_0002.JPG  => trip_002.jpg  [follows IMG_0002.CR2]",
                           "notes.txt  => trip_003.txt"}
            << QStringList{"trip_001.cr2 <- IMG_0001.CR2", "trip_001.cr2.xmp <- IMG_0001.CR2.xmp",
                           "trip_001.jpg <- IMG_0001.JPG", "trip_001.xmp <- IMG_0001.xmp",
                           "trip_002.cr2 <- IMG_0002.CR2", "trip_002.jpg <- IMG_0002.JPG",
                           "trip_003.txt <- notes.txt"};
        // Both JPEGs are selected, so each group takes the JPEG's new name; notes.txt is neither
        // selected nor a companion and keeps its name.
        QTest::newRow("the first file of the group not selected")
            << kShots << Names{"IMG_0001.JPG", "IMG_0002.JPG"}
            << Numbered(QStringLiteral("trip_"), ExtKeep)
            << QStringList{"IMG_0001.JPG  => trip_001.JPG",
                           "IMG_0001.CR2  => trip_001.CR2  [follows IMG_0001.JPG, not selected]",
                           "IMG_0001.xmp  => trip_001.xmp  [follows IMG_0001.JPG, not selected]",
                           "IMG_0001.CR2.xmp  => trip_001.CR2.xmp  [follows IMG_0001.JPG, not "
                           "selected]",
                           "IMG_0002.JPG  => trip_002.JPG",
                           "IMG_0002.CR2  => trip_002.CR2  [follows IMG_0002.JPG, not selected]"}
            << QStringList{"notes.txt <- notes.txt",
                           "trip_001.CR2 <- IMG_0001.CR2",
                           "trip_001.CR2.xmp <- IMG_0001.CR2.xmp",
                           "trip_001.JPG <- IMG_0001.JPG",
                           "trip_001.xmp <- IMG_0001.xmp",
                           "trip_002.CR2 <- IMG_0002.CR2",
                           "trip_002.JPG <- IMG_0002.JPG"};
        // 1.* -> 2.* while 2.* -> 3.*: each group waits for the names the next one frees.
        QTest::newRow("groups in a chain")
            << Names{"1.CR2", "1.JPG", "2.CR2", "2.JPG"} << Names{"1.CR2", "2.CR2"}
            << CounterOnly(2, 1)
            << QStringList{"1.CR2  => 2.CR2", "1.JPG  => 2.JPG  [follows 1.CR2, not selected]",
                           "2.CR2  => 3.CR2", "2.JPG  => 3.JPG  [follows 2.CR2, not selected]"}
            << QStringList{"2.CR2 <- 1.CR2", "2.JPG <- 1.JPG", "3.CR2 <- 2.CR2", "3.JPG <- 2.JPG"};
        // Step -1 gives 2 then 1, so each group wants the names the other holds; the run must
        // still complete and the undo bring both back.
        QTest::newRow("two groups swap their names")
            << Names{"1.CR2", "1.JPG", "2.CR2", "2.JPG"}
            << Names{"1.CR2", "1.JPG", "2.CR2", "2.JPG"} << CounterOnly(2, -1)
            << QStringList{"1.CR2  => 2.CR2", "1.JPG  => 2.JPG  [follows 1.CR2]", "2.CR2  => 1.CR2",
                           "2.JPG  => 1.JPG  [follows 2.CR2]"}
            << QStringList{"1.CR2 <- 2.CR2", "1.JPG <- 2.JPG", "2.CR2 <- 1.CR2", "2.JPG <- 1.JPG"};
        // A free name "trip_001 (2).JPG" would part the JPEG from its RAW: the group stays.
        QTest::newRow("a companion's new name is taken")
            << Names{"IMG_0001.CR2", "IMG_0001.JPG", "IMG_0002.CR2", "trip_001.JPG"}
            << Names{"IMG_0001.CR2", "IMG_0002.CR2"} << Numbered(QStringLiteral("trip_"), ExtKeep)
            << QStringList{"IMG_0001.CR2  => IMG_0001.CR2  [kept: the group keeps its names: "
                           "\"trip_001.JPG\" is taken]",
                           "IMG_0001.JPG  => IMG_0001.JPG  [kept: the group keeps its names: "
                           "\"trip_001.JPG\" is taken]",
                           "IMG_0002.CR2  => trip_002.CR2"}
            << QStringList{"IMG_0001.CR2 <- IMG_0001.CR2", "IMG_0001.JPG <- IMG_0001.JPG",
                           "trip_001.JPG <- trip_001.JPG", "trip_002.CR2 <- IMG_0002.CR2"};
        // An empty prefix is no name to share.
        QTest::newRow("names that begin with a dot")
            << Names{".bashrc", ".profile"} << Names{".bashrc", ".profile"}
            << Actions(PrefixKeep, ExtUpper)
            << QStringList{".bashrc  => .BASHRC", ".profile  => .PROFILE"}
            << QStringList{".BASHRC <- .bashrc", ".PROFILE <- .profile"};
        // "Delete extension" would leave the JPEG without its type, on its RAW's name.
        QTest::newRow("an extension the rules delete is kept")
            << Names{"a.CR2", "a.JPG"} << Names{"a.CR2"} << Actions(PrefixUpper, ExtDelete)
            << QStringList{"a.CR2  => A", "a.JPG  => A.JPG  [follows a.CR2, not selected]"}
            << QStringList{"A <- a.CR2", "A.JPG <- a.JPG"};
    }
    void groupsFollowTheirLeader()
    {
        QFETCH(Names, files);
        QFETCH(Names, selected);
        QFETCH(RenameRules, rules);
        QFETCH(QStringList, preview);
        QFETCH(QStringList, after);
        for (const QByteArray& f : files)
            QVERIFY(fixtures::WriteFile(Join(dir_, f), f));
        // The state to compare against after the preview and again after the undo.
        const fixtures::Files before = fixtures::SnapshotMap(dir_);

        RunDriver host;
        for (const QByteArray& name : selected)
            host.names << NameFromBytes(name);
        host.rules = rules;
        RunChoices request;
        request.directory = dir_;
        // Companion grouping is switched on here; digitCheckCountsGroups shows what the same rules
        // do when it is off.
        request.companions = true;
        request.settings.UndoFile = QString::fromUtf8(tmp_->bytes() + "/undo.sh");

        // A preview only fills previewLines; the unchanged snapshot on the next lines proves it
        // touched no file.
        request.preview = true;
        host.Start(request);
        QCOMPARE(host.previewLines, preview);
        QCOMPARE(fixtures::SnapshotMap(dir_), before);

        request.preview = false;
        const RunResult r = host.Start(request);
        // Even the row whose group is kept ends as Completed; keeping a group is not a failure of
        // the run.
        QCOMPARE(r.outcome, RunOutcome::Completed);
        QStringList now;
        const fixtures::Files renamed = fixtures::SnapshotMap(dir_);
        for (auto it = renamed.cbegin(); it != renamed.cend(); ++it)
            now << QString::fromUtf8(it.key() + " <- " + it.value());
        // The expected lists are sorted by new name, so this comparison relies on the snapshot
        // iterating in key order.
        QCOMPARE(now, after);

        const UndoResult undone = host.Undo();
        // Any name the undo could not restore is printed in the failure message.
        QVERIFY2(undone.notRestored.isEmpty(), qPrintable(undone.notRestored.join('\n')));
        QCOMPARE(fixtures::SnapshotMap(dir_), before);
    }

    // The digit check counts what the counters count: a group once.
    void digitCheckCountsGroups()
    {
        const Names files = {"a.CR2", "a.JPG", "b.CR2", "b.JPG", "c.CR2",
                             "c.JPG", "d.CR2", "d.JPG", "e.CR2", "e.JPG"};
        for (const QByteArray& f : files)
            QVERIFY(fixtures::WriteFile(Join(dir_, f), f));
        RunDriver host;
        for (const QByteArray& name : files)
            host.names << NameFromBytes(name);
        host.rules = CounterOnly(5, 1); // 5 to 9 for five groups; 14 for ten files
        RunChoices request;
        request.directory = dir_;
        // Both starts are previews, so the files stay untouched and only the digit check decides
        // each outcome.
        request.preview = true;
        // Without companions each of the ten files takes its own counter value, so the last would
        // need two digits while the rules allow one, and the rules are refused.
        QCOMPARE(host.Start(request).outcome, RunOutcome::RulesRefused);
        request.companions = true;
        QCOMPARE(host.Start(request).outcome, RunOutcome::Completed);
        // The fifth group, e, ends at 9, and its JPEG follows the RAW onto that value.
        QCOMPARE(host.previewLines.last(), QStringLiteral("e.JPG  => 9.JPG  [follows e.CR2]"));
    }

    // Groups are made within each folder of names given as paths below the directory.
    void groupsAreMadeWithinAFolder()
    {
        // Keys are folder prefixes, with "" for the directory itself; the lambda below hands
        // GatherCompanions the listing of whichever folder it asks for.
        const QHash<QByteArray, Names> folders = {
            {"", {"IMG_0001.JPG"}},
            {"2024/", {"IMG_0001.CR2", "IMG_0001.JPG", "IMG_0001.JPG.xmp"}},
        };
        const CompanionBatch batch =
            GatherCompanions({"IMG_0001.JPG", "2024/IMG_0001.JPG"},
                             [&](const QByteArray& folder) { return folders.value(folder); });
        // The selected names come first, in their given order, then the companions found beside
        // them. The top-level JPEG gains nothing from the 2024 files with the same stem.
        QCOMPARE(batch.names, (Names{"IMG_0001.JPG", "2024/IMG_0001.JPG", "2024/IMG_0001.CR2",
                                     "2024/IMG_0001.JPG.xmp"}));
        // Two counter values: one for the lone top-level JPEG and one for the 2024 group.
        QCOMPARE(batch.counted, 2);
        QCOMPARE(int(batch.roles.size()), 4);
        // A leader of -1 marks a name that leads, or stands alone.
        QCOMPARE(batch.roles[0].leader, -1);
        QCOMPARE(batch.roles[1].leader, -1);
        // Index 1, 2024/IMG_0001.JPG, is the first selected file of its group, so the RAW follows
        // it even though the RAW comes first on disk.
        QCOMPARE(batch.roles[2].leader, 1);
        QCOMPARE(batch.roles[2].selected, false);
        QCOMPARE(batch.roles[3].leader, 1);
        // The sidecar "IMG_0001.JPG.xmp" is tied to index 1 as the file it belongs to, as well as
        // to its leader.
        QCOMPARE(batch.roles[3].file, 1); // named after 2024/IMG_0001.JPG
    }
};

// A GUI-less test main: no display is needed to run these tests.
QTEST_GUILESS_MAIN(TestCompanions)
#include "TestCompanions.moc"
