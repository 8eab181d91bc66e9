// Portable names in whole runs: the step comes last, the names it makes can collide with one
// another and with the directory's (letter case ignored under windows), and such a name gets
// the next free one, in the Preview exactly as in the run.
#include "base/RawName.h"
#include "run/RunEngine.h"
#include "support/Fixtures.h"
#include "support/RuleBuilders.h"
#include "support/RunDriver.h"
#include <QtTest>

#include <sys/stat.h>

using fixtures::Join;
using Names = QList<QByteArray>;

// Every row gets a fresh directory from init, then collisions runs one request twice, first as a
// Preview and then for real. It checks the preview lines, that the disk is untouched after the
// Preview, and the final listing.
class TestPortableRun : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // The files directory inside tmp_. init makes it anew for each row, so no row sees another
    // row's files.
    QByteArray dir_;

private slots:
    // Pins the default locale before any row runs, so no locale-dependent text can vary with the
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->bytes() + "/files";
        // mkdir returns 0 on success; a failure ends the row before any file is written.
        QVERIFY(::mkdir(dir_.constData(), 0755) == 0);
    }
    void cleanup() { tmp_.reset(); }

    void collisions_data()
    {
        QTest::addColumn<Names>("disk");
        QTest::addColumn<Names>("listed"); // in list order, all selected
        QTest::addColumn<RenameRules>("rules");
        QTest::addColumn<QString>("modes");
        QTest::addColumn<QStringList>("substitution"); // pattern and replacement, or none
        QTest::addColumn<QStringList>("preview");
        QTest::addColumn<Names>("after");

        // Prefix and extension are kept as they are, so in most rows only the portable step
        // changes a name.
        const RenameRules keep = Actions(PrefixKeep, ExtKeep);
        const QStringList none;
        // Both names turn into caf_.txt under posix. The first in list order takes it and the
        // second gets the next free number, 2.
        QTest::newRow("posix: two names become one")
            << Names{"café.txt", "cafè.txt"} << Names{"café.txt", "cafè.txt"} << keep << "posix"
            << none
            << QStringList{QStringLiteral("café.txt  => caf_.txt"),
                           QStringLiteral("cafè.txt  => caf_ (2).txt  [caf_.txt is taken]")}
            << Names{"caf_ (2).txt", "caf_.txt"};
        // Only Straße.txt is run. Its portable name Strasse.txt is held by an unlisted file on
        // disk, so it gets (2).
        QTest::newRow("ascii: the portable name lies on disk")
            << Names{"Straße.txt", "Strasse.txt"} << Names{"Straße.txt"} << keep << "ascii" << none
            << QStringList{QStringLiteral("Straße.txt  => Strasse (2).txt  [Strasse.txt is taken]")}
            << Names{"Strasse (2).txt", "Strasse.txt"};
        // Letter case is ignored under windows: report_.txt is taken by REPORT_.txt, and the note
        // names the holder as it is spelled on disk.
        QTest::newRow("windows: on disk in another letter case")
            << Names{"report?.txt", "REPORT_.txt"} << Names{"report?.txt"} << keep << "windows"
            << none
            << QStringList{"report?.txt  => report_ (2).txt  [report_.txt is taken by REPORT_.txt]"}
            << Names{"REPORT_.txt", "report_ (2).txt"};
        // aux.txt becomes aux_.txt under windows, which meets AUX_.txt once case is ignored.
        QTest::newRow("windows: two devices made alike")
            << Names{"aux.txt", "AUX_.txt"} << Names{"aux.txt"} << keep << "windows" << none
            << QStringList{"aux.txt  => aux_ (2).txt  [aux_.txt is taken by AUX_.txt]"}
            << Names{"AUX_.txt", "aux_ (2).txt"};
        // A.txt keeps its name, and a.txt, equal to it but for case, is moved aside to a (2).txt.
        QTest::newRow("windows: two files of the run differ in letter case only")
            << Names{"A.txt", "a.txt"} << Names{"A.txt", "a.txt"} << keep << "windows" << none
            << QStringList{"A.txt  => A.txt", "a.txt  => a (2).txt  [a.txt is taken by A.txt]"}
            << Names{"A.txt", "a (2).txt"};
        RenameRules shift = FreeForm(QStringLiteral("<ddd>"));
        // With <ddd> and a begin of 3, the two files are numbered 003 and 004.
        shift.nFormBegin = 3;
        // 002 wants 003, which the second file gives up, so no collision is reported and no number
        // is added.
        QTest::newRow("windows: a chain, each name freed by the next file")
            << Names{"002", "003"} << Names{"002", "003"} << shift << "windows" << none
            << QStringList{"002  => 003", "003  => 004"} << Names{"003", "004"};
        // <curext> keeps each extension's case, so the run itself makes Doc.TXT and Doc.txt, which
        // are equal when case is ignored.
        QTest::newRow("windows: names the run gives differ in letter case only")
            << Names{"x.TXT", "y.txt"} << Names{"x.TXT", "y.txt"}
            << FreeForm(QStringLiteral("Doc.<curext>")) << "windows" << none
            << QStringList{"x.TXT  => Doc.TXT",
                           "y.txt  => Doc (2).txt  [Doc.txt is taken by Doc.TXT]"}
            << Names{"Doc (2).txt", "Doc.TXT"};
        // The target differs from the file's own name only in case, which must not count as taken.
        QTest::newRow("windows: a file's own name in another case is no collision")
            << Names{"Photo.JPG"} << Names{"Photo.JPG"} << Actions(PrefixKeep, ExtLower)
            << "windows" << none << QStringList{"Photo.JPG  => Photo.jpg"} << Names{"Photo.jpg"};
        QTest::newRow("windows: one text for every file")
            << Names{"x1", "x2", "X3"} << Names{"x1", "x2", "X3"}
            << FreeForm(QStringLiteral("Same")) << "windows" << none
            << QStringList{"x1  => Same", "x2  => Same (2)  [Same is taken]",
                           "X3  => Same (3)  [Same is taken]"}
            << Names{"Same", "Same (2)", "Same (3)"};
        // Two modes are joined by a comma. new is taken, and new (2) is taken by NEW (2) when case
        // is ignored, so numbering goes on to 3; the note names only the first name that was
        // taken.
        QTest::newRow("windows: a numbered name taken in another case is skipped")
            << Names{"b", "new", "NEW (2)"} << Names{"b"} << FreeForm(QStringLiteral("new"))
            << "windows,posix" << none << QStringList{"b  => new (3)  [new is taken]"}
            << Names{"NEW (2)", "new", "new (3)"};
        // An empty mode string turns the portable step off, so the É stays and upper-casing gives
        // CAFÉ.
        QTest::newRow("no mode: as before")
            << Names{"café.txt"} << Names{"café.txt"} << Actions(PrefixUpper, ExtKeep) << "" << none
            << QStringList{QStringLiteral("café.txt  => CAFÉ.txt")} << Names{"CAFÉ.txt"};
        // The substitution runs first, turning a b into a - b; posix then replaces each space,
        // giving a_-_b.
        QTest::newRow("after the substitutions")
            << Names{"a b.txt"} << Names{"a b.txt"} << keep << "posix" << QStringList{" ", " - "}
            << QStringList{"a b.txt  => a_-_b.txt"} << Names{"a_-_b.txt"};
    }
    void collisions()
    {
        QFETCH(Names, disk);
        QFETCH(Names, listed);
        QFETCH(RenameRules, rules);
        QFETCH(QString, modes);
        QFETCH(QStringList, substitution);
        QFETCH(QStringList, preview);
        QFETCH(Names, after);
        // Each file holds its own name in its text, so the check at the end can tell which file
        // ended up where.
        for (const QByteArray& f : disk)
            QVERIFY(fixtures::WriteFile(Join(dir_, f), "contents of " + f));
        const Names before = fixtures::Names(dir_);

        RunDriver host;
        for (const QByteArray& name : listed)
            host.names << NameFromBytes(name);
        host.rules = rules;
        RunChoices request;
        request.directory = dir_;
        request.portable = *ParsePortableModes(modes);
        if (!substitution.isEmpty())
            request.substitutions << Substitution{substitution.at(0), substitution.at(1)};

        request.preview = true;
        host.Start(request);
        QCOMPARE(host.previewLines, preview);
        // The Preview must leave the directory exactly as it was.
        QCOMPARE(fixtures::Names(dir_), before);

        request.preview = false;
        const RunResult r = host.Start(request);
        // No file was refused by the real run.
        QVERIFY(r.kept.isEmpty());
        QCOMPARE(fixtures::Names(dir_), after);
        // Every file is still there, under the name the preview gave it.
        for (qsizetype i = 0; i < listed.size(); ++i) {
            const QString line = preview.at(i);
            // Takes the new name between the arrow and any note: the second posix line gives caf_
            // (2).txt.
            const QString shown =
                line.section(QStringLiteral("  => "), 1).section(QStringLiteral("  ["), 0, 0);
            QCOMPARE(fixtures::ReadFile(Join(dir_, NameToBytes(shown))),
                     "contents of " + listed.at(i));
        }
    }
};

QTEST_GUILESS_MAIN(TestPortableRun)
#include "TestPortableRun.moc"
