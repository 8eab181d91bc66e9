// The file list's context menu driven by its entries' names: its order, the shell commands
// (what each would start, hostile names included), Delete to the trash, the Run dialog,
// Search, First, Last, Middle and the commands it shares with the buttons.
#include "ShellFakes.h"
#include "base/RawName.h"
#include "ui/ContextMenu.h"
#include "ui/FilePropertiesDialog.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using fixtures::Exists;
using fixtures::Join;
using fixtures::Names;
using fixtures::ReadFile;

namespace {

using Args = QList<QByteArray>;

} // namespace

class TestContextMenu : public QObject
{
    Q_OBJECT

private:
    WindowFixture f_;

    // Looked up by object name on each call, because the fixture may hold a new window in each
    // test.
    QMenu* Menu() const { return f_.Get<QMenu>(QStringLiteral("mcontextuel")); }
    void Trigger(const char* name) const { f_.Action(QLatin1String(name))->trigger(); }
    // NoUpdate moves the current entry without touching the selection. Open, Print and Properties
    // act on the current entry, while Delete and First act on the selection.
    void SetCurrent(int row) const
    {
        f_.File1()->selectionModel()->setCurrentIndex(f_.File1()->model()->index(row, 0),
                                                      QItemSelectionModel::NoUpdate);
    }
    QByteArray Path(const QByteArray& name) const { return Join(f_.dir->bytes(), name); }
    // The trash under the fixture's private home, with files and info subfolders as deleteToTrash
    // reads them.
    QByteArray Trash() const { return QFile::encodeName(f_.home.path()) + "/data/Trash"; }

private slots:
    void initTestCase()
    {
        QVERIFY(f_.home.isValid());
        f_.SetUpEnvironment();
    }
    void cleanup()
    {
        f_.w.reset();
        // Emptying the trash after each test keeps the exact files and info listings in
        // deleteToTrash free of leftovers from earlier tests.
        fixtures::RemoveTree(Trash());
    }

    void entriesInOrder()
    {
        f_.Open({"a"});
        QCOMPARE(Menu()->title(), QStringLiteral("Contextuel"));
        QStringList entries;
        // Each entry is written as objectName=text. Separators have empty text, so they appear as
        // "msep1=" and the like; '&' marks an access key.
        for (QAction* a : Menu()->actions())
            entries << a->objectName() + QLatin1Char('=') + a->text();
        QCOMPARE(entries, QStringList({"mdelete=&Delete",
                                       "mopen=&Open",
                                       "mpropertyes=&Properties",
                                       "mprint=&Print",
                                       "mexec=E&xecute dialog",
                                       "mexplorer=E&xplorer",
                                       "msep1=",
                                       "maddfavorites=&Add to Your Favourites",
                                       "myourfav=Your &Favourites",
                                       "msep5=",
                                       "msearch=Search",
                                       "mfirst=&First",
                                       "mlast=&Last",
                                       "mmiddle=Mid&dle",
                                       "msep7=",
                                       "Mselectall=Select All",
                                       "munselect=Unselect",
                                       "minvert=Invert",
                                       "msep8=",
                                       "mstart=Start",
                                       "mpreview=Preview",
                                       "mmanualy=Rename manualy",
                                       "msep9=",
                                       "meditname=Type the new name",
                                       "mcleartyped=Clear the typed names"}));
        // The favourites submenu always holds twenty entries.
        QCOMPARE(f_.Action(QStringLiteral("myourfav"))->menu()->actions().size(), 20);
        for (QAction* a : f_.w->menuBar()->actions())
            QVERIFY(a->menu() != Menu());
    }

    // The right button opens the menu and leaves the selection and the current entry.
    void rightClickOpensMenu()
    {
        f_.Open({"a", "b", "c"});
        f_.Select({0, 2});
        SetCurrent(2);
        // The click lands on row 1, which is neither selected nor current. This shows that the
        // right button changes neither the selection nor the current entry.
        const QPoint at = f_.File1()->visualRect(f_.File1()->model()->index(1, 0)).center();
        QTest::mousePress(f_.File1()->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(f_.File1()->viewport(), Qt::RightButton, {}, at);
        QTRY_VERIFY(Menu()->isVisible());
        QCOMPARE(f_.SelectedRows(), QList<int>({0, 2}));
        QCOMPARE(f_.File1()->currentIndex().row(), 2);
        // A screenshot is saved only when VELMORA_SCREENSHOTS names a folder.
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!folder.isEmpty())
            QVERIFY(Menu()->grab().save(folder + QStringLiteral("/mcontextuel.png")));
        Menu()->hide();
    }

    void middleIndex_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("2") << 2 << 0;
        QTest::newRow("3") << 3 << 1;
        QTest::newRow("4") << 4 << 2;
        QTest::newRow("5") << 5 << 2;
        QTest::newRow("6") << 6 << 2;
        QTest::newRow("7") << 7 << 3;
        QTest::newRow("8") << 8 << 4;
        // An empty list has no middle entry, so the result is -1.
        QTest::newRow("empty") << 0 << -1;
    }
    void middleIndex()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QCOMPARE(MiddleIndex(count), index);
    }

    // First, Last, Middle add one entry to the selection; panel 4 counts.
    void singleEntryCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QString>("panel4");
        // Columns are the command, the rows selected before, the rows selected after, and panel 4,
        // which shows the count of selected rows afterwards. Example: First with {3} gives {0, 3}
        // and "2".
        QTest::newRow("first") << "mfirst" << QList<int>{3} << QList<int>{0, 3} << "2";
        QTest::newRow("first already selected")
            << "mfirst" << QList<int>{0, 1} << QList<int>{0, 1} << "2";
        QTest::newRow("last") << "mlast" << QList<int>{} << QList<int>{5} << "1";
        // Row 2, the same index MiddleIndex(6) gives in the table above.
        QTest::newRow("middle of six") << "mmiddle" << QList<int>{5} << QList<int>{2, 5} << "2";
    }
    void singleEntryCommands()
    {
        QFETCH(QString, command);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(QString, panel4);
        f_.Open({"f1", "f2", "f3", "f4", "f5", "f6"});
        f_.Select(before);
        Trigger(command.toLatin1().constData());
        QCOMPARE(f_.SelectedRows(), after);
        QCOMPARE(f_.w->Panel(4), panel4);
    }

    void emptyListCommands()
    {
        f_.Open({});
        Trigger("mfirst");
        Trigger("mlast");
        Trigger("mmiddle");
        QCOMPARE(f_.SelectedRows(), QList<int>());
        // With no entries the three commands select nothing and show no message.
        QVERIFY(f_.prompt.messages.isEmpty());
    }

    void search_data()
    {
        QTest::addColumn<QString>("answer"); // "CANCEL": the box is cancelled
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QStringList>("messages");
        // Letter case is ignored ("README.TXT" finds readme.txt), but only a whole name matches. A
        // wildcard or part of a name shows "File not found".
        QTest::newRow("capitals") << "README.TXT" << QList<int>{2} << QStringList();
        QTest::newRow("exact") << "b.txt" << QList<int>{1} << QStringList();
        QTest::newRow("wildcard") << "*.txt" << QList<int>{} << QStringList{"File not found"};
        QTest::newRow("part of a name") << "read" << QList<int>{} << QStringList{"File not found"};
        // An empty answer and a cancelled box both select nothing and show no message.
        QTest::newRow("empty") << "" << QList<int>{} << QStringList();
        QTest::newRow("cancel") << "CANCEL" << QList<int>{} << QStringList();
    }
    void search()
    {
        QFETCH(QString, answer);
        QFETCH(QList<int>, after);
        QFETCH(QStringList, messages);
        f_.Open({"a.txt", "b.txt", "readme.txt"});
        if (answer == QLatin1String("CANCEL"))
            f_.prompt.inputAnswers << std::nullopt;
        else
            f_.prompt.inputAnswers << answer;
        Trigger("msearch");
        QCOMPARE(f_.prompt.inputs, QStringList{QStringLiteral("Enter file to search")});
        QCOMPARE(f_.prompt.titles.first(), QStringLiteral("Search"));
        QCOMPARE(f_.SelectedRows(), after);
        QCOMPARE(f_.prompt.messages, messages);
        // Panel 4 always equals the number of rows selected: 1 after a match, 0 otherwise.
        QCOMPARE(f_.w->Panel(4), QString::number(after.size()));
    }

    // Names differing only in letter case: the search starts at the second entry.
    void searchOrder()
    {
        // "a.txt" at row 1 is found before "A.txt" at row 0, because the scan begins at the second
        // entry.
        QCOMPARE(SearchIndex({"A.txt", "a.txt", "b"}, QStringLiteral("a.TXT")), 1);
        // The only match is at row 0 and is still returned, so the scan comes back round to the
        // first entry.
        QCOMPARE(SearchIndex({"a.txt", "b", "c"}, QStringLiteral("A.TXT")), 0);
        QCOMPARE(SearchIndex({}, QStringLiteral("x")), -1);
    }

    // Open, Print, Explorer and the Run dialog: each start is one argument vector; hostile
    // names reach the program whole.
    void shellCommandsStart_data()
    {
        QTest::addColumn<QByteArray>("name");
        for (const QByteArray& n :
             {QByteArray("-rf"), QByteArray("it's \"q\""), QByteArray("$(touch pwned);x"),
              QByteArray("line\nbreak"), QByteArray("raw \xff")})
            QTest::newRow(n.toPercentEncoding().constData()) << n;
    }
    void shellCommandsStart()
    {
        QFETCH(QByteArray, name);
        f_.Open({name});
        SetCurrent(0);
        Trigger("mopen");
        Trigger("mprint");
        Trigger("mexplorer");
        QVERIFY(f_.prompt.messages.isEmpty());
        // Exactly three starts are recorded, in trigger order, and no message is shown.
        QCOMPARE(f_.launcher.started.size(), 3);
        QCOMPARE(f_.launcher.started.at(0).program, QByteArray("/usr/bin/xdg-open"));
        QCOMPARE(f_.launcher.started.at(0).arguments, Args{Path(name)});
        QCOMPARE(f_.launcher.started.at(1).program, QByteArray("/usr/bin/lp"));
        QCOMPARE(f_.launcher.started.at(1).arguments, Args{Path(name)});
        QCOMPARE(f_.launcher.started.at(2).program, QByteArray("/usr/bin/xdg-open"));
        // Explorer opens the folder itself, not the entry.
        QCOMPARE(f_.launcher.started.at(2).arguments, Args{f_.dir->bytes()});

        // The name goes in single quotes, with each quote inside it written as '\''. This way the
        // Run dialog's splitting gives the name back whole, whatever quotes or dollar signs it
        // holds.
        f_.prompt.inputAnswers << QStringLiteral("viewer --page 2 '%1' \"$(rm -rf ~)\"")
                                      .arg(NameFromBytes(name).replace(QLatin1Char('\''),
                                                                       QStringLiteral("'\\''")));
        Trigger("mexec");
        QCOMPARE(f_.prompt.titles.last(), QStringLiteral("Run"));
        QCOMPARE(f_.launcher.started.size(), 4);
        QCOMPARE(f_.launcher.started.at(3).program, QByteArray("viewer"));
        // The command line is split like a shell's, with the quotes removed. The double-quoted
        // "$(rm -rf ~)" arrives as one literal argument and is not replaced by a command's output.
        QCOMPARE(f_.launcher.started.at(3).arguments, Args({"--page", "2", name, "$(rm -rf ~)"}));
        QCOMPARE(f_.launcher.started.at(3).workingDirectory, f_.dir->bytes());
        // No file named pwned means the $(touch pwned) in the entry's name was never run as a
        // command.
        QVERIFY(!Exists(Path("pwned")));
    }

    void shellCommandFailures()
    {
        f_.Open({"a.txt"});
        Trigger("mopen"); // no current entry
        SetCurrent(0);
        // With nothing installed, lp cannot be found and Print answers "No association for this
        // file".
        f_.launcher.installed.clear();
        Trigger("mprint"); // no lp
        QVERIFY(::unlink(Path("a.txt").constData()) == 0);
        // With xdg-open installed, Open gets past the program lookup and fails on the file it just
        // lost.
        f_.launcher.installed = {"xdg-open"};
        Trigger("mopen"); // removed since it was listed
        // An unclosed quote is refused before anything is started.
        f_.prompt.inputAnswers << QStringLiteral("tool 'unclosed");
        Trigger("mexec");
        // The launcher is made to fail with ENOENT. The start is still recorded, and it is
        // reported as "File not found".
        f_.launcher.startError = ENOENT;
        f_.prompt.inputAnswers << QStringLiteral("no-such-tool");
        Trigger("mexec");
        QCOMPARE(
            f_.prompt.messages,
            QStringList({"File not found", "No association for this file", "File not found",
                         "The command line has a quote that is not closed.", "File not found"}));
        QVERIFY(f_.launcher.started.size() == 1); // only the last command line was tried
    }

    // Properties: the file manager over D-Bus when one answers, else Velmora's own window;
    // "Internal Error ...." when the file cannot be read.
    void properties()
    {
        f_.Open({"a.txt", "b.txt"});
        SetCurrent(1);
        Trigger("mpropertyes");
        auto* own = f_.w->findChild<FilePropertiesDialog*>(QStringLiteral("FileProperties"));
        QVERIFY(own);
        QVERIFY(own->isVisible());
        QCOMPARE(own->findChild<QLabel*>(QStringLiteral("Name"))->text(), QStringLiteral("b.txt"));
        // "contents of b.txt" is 17 bytes, following the fixture's "contents of <name>" pattern
        // seen in deleteToTrash.
        QCOMPARE(own->findChild<QLabel*>(QStringLiteral("Size"))->text(),
                 QStringLiteral("17 bytes"));
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!folder.isEmpty())
            QVERIFY(own->grab().save(folder + QStringLiteral("/properties.png")));
        own->close();
        // Closing destroys the dialog, so the next Properties builds a new one.
        QTRY_VERIFY(!f_.w->findChild<FilePropertiesDialog*>(QStringLiteral("FileProperties")));

        // A bus, but no file manager answers (the recorder says 1): the own window again.
        f_.launcher.bus = true;
        f_.launcher.installed << "gdbus";
        Trigger("mpropertyes");
        // One wait recorded: the gdbus query was run and waited for before the own window was
        // opened.
        QCOMPARE(f_.launcher.waited.size(), 1);
        QVERIFY(f_.w->findChild<FilePropertiesDialog*>(QStringLiteral("FileProperties")));

        // b.txt is still the current entry. Once it is removed, reading its properties fails.
        QVERIFY(::unlink(Path("b.txt").constData()) == 0);
        Trigger("mpropertyes");
        QCOMPARE(f_.prompt.messages, QStringList{QStringLiteral("Internal Error ....")});
        QCOMPARE(f_.prompt.titles, QStringList{QStringLiteral("Velmora")});
    }

    // Delete: declined, "Error during process." and nothing changes; accepted, the files are
    // in the trash with their .trashinfo, the others untouched, the list refreshed.
    void deleteToTrash()
    {
        f_.Open({"a", "b", "c", "d", "e"});
        f_.Select({0, 2, 3});
        f_.prompt.questionAnswers << false;
        Trigger("mdelete");
        QCOMPARE(f_.prompt.questions.size(), 1);
        QCOMPARE(f_.prompt.messages, QStringList{QStringLiteral("Error during process.")});
        // Declining keeps both the selection and every file.
        QCOMPARE(f_.SelectedRows(), QList<int>({0, 2, 3}));
        QCOMPARE(Names(f_.dir->bytes()), QList<QByteArray>({"a", "b", "c", "d", "e"}));

        // The fresh recorder has no queued answer, and the deletion below goes ahead, so its
        // default answer to the question is yes.
        f_.prompt = RecordingPrompt();
        Trigger("mdelete");
        QCOMPARE(f_.prompt.questions,
                 QStringList{QStringLiteral("Are you sure you want to move these 3 items to the "
                                            "trash?")});
        QVERIFY(f_.prompt.messages.isEmpty());
        QCOMPARE(Names(f_.dir->bytes()), QList<QByteArray>({"b", "e"}));
        QCOMPARE(Names(Trash() + "/files"), QList<QByteArray>({"a", "c", "d"}));
        QCOMPARE(Names(Trash() + "/info"),
                 QList<QByteArray>({"a.trashinfo", "c.trashinfo", "d.trashinfo"}));
        QVERIFY(ReadFile(Trash() + "/info/c.trashinfo")
                    .contains(QByteArray("Path=" + Path("c").toPercentEncoding("/") + "\n")));
        QCOMPARE(ReadFile(Trash() + "/files/d"), QByteArray("contents of d"));
        // The list is reread from disk: panel 3 counts the listed entries (2) and panel 4 the
        // selected ones (0).
        QCOMPARE(f_.Listed(), QStringList({"b", "e"}));
        QCOMPARE(f_.w->Panel(3), QStringLiteral("2"));
        QCOMPARE(f_.w->Panel(4), QStringLiteral("0"));

        // The refresh left nothing selected, so Delete asks for a selection instead of asking for
        // confirmation.
        Trigger("mdelete"); // nothing selected
        QCOMPARE(f_.prompt.messages,
                 QStringList{QStringLiteral("Select the files to delete first.")});
    }

    // The entries shared with the buttons do what the buttons do.
    void sharedCommands_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("button");
        QTest::newRow("select all") << "Mselectall"
                                    << "Command1";
        QTest::newRow("unselect") << "munselect"
                                  << "Command2";
        QTest::newRow("invert") << "minvert"
                                << "Command4";
        QTest::newRow("start") << "mstart"
                               << "Command3";
        QTest::newRow("preview") << "mpreview"
                                 << "Command6";
        QTest::newRow("rename manually") << "mmanualy"
                                         << "Command5";
    }
    void sharedCommands()
    {
        QFETCH(QString, entry);
        QFETCH(QString, button);
        // outcome[0] comes from the button and outcome[1] from the menu entry. Each pass opens a
        // fresh list of three with row 1 selected.
        QStringList outcome[2];
        for (int pass = 0; pass < 2; ++pass) {
            f_.Open({"a", "b", "c"});
            f_.Select({1});
            // Queued on both passes. Only Rename manually reads it, and its box is cancelled.
            f_.prompt.inputAnswers << std::nullopt; // Rename manually: Cancel
            if (pass == 0)
                QTest::mouseClick(f_.Get<QPushButton>(button), Qt::LeftButton);
            else
                f_.Action(entry)->trigger();
            QStringList rows;
            for (int r : f_.SelectedRows())
                rows << QString::number(r);
            outcome[pass] << rows.join(QLatin1Char(',')) << f_.w->Panel(4) << f_.prompt.messages
                          << f_.prompt.inputs
                          << QStringList(Names(f_.dir->bytes()).size(), QStringLiteral("file"));
        }
        QCOMPARE(outcome[1], outcome[0]);
    }
};

QTEST_MAIN(TestContextMenu)
#include "TestContextMenu.moc"
