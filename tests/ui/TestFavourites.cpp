// Favourites: adding, the two menus of twenty entries, going to one (a removed directory, a
// volume that is not mounted) and the organiser with Open, Delete, OK and Cancel.
#include "ShellFakes.h"
#include "base/RawName.h"
#include "settings/AppSettings.h"
#include "settings/Favourites.h"
#include "ui/FavouritesDialog.h"

#include <QListWidget>
#include <QPushButton>
#include <sys/stat.h>
#include <unistd.h>

using fixtures::Join;
using fixtures::TempDir;

namespace {

// Builds "/d1" to "/d<count>" and then resizes to kFavouriteSlots, so a short list is padded with
// empty strings. Numbered(3) gives "/d1", "/d2", "/d3" and then empty slots. That padding lets it
// be compared whole against the window's favourites, which keep every slot.
QStringList Numbered(int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("/d%1").arg(i);
    out.resize(kFavouriteSlots);
    return out;
}

} // namespace

class TestFavourites : public QObject
{
    Q_OBJECT

private:
    // One window fixture is shared by every test function. cleanup() drops its window after each
    // one, so each test opens a fresh window.
    WindowFixture f_;

    // Looked up by object name under the window on each call. It returns null once the dialog is
    // gone, which the QTRY_VERIFY(!Organiser()) checks rely on.
    FavouritesDialog* Organiser() const
    {
        return f_.w->findChild<FavouritesDialog*>(QStringLiteral("ffavoris"));
    }
    QListWidget* List1() const
    {
        // Precondition: the organiser is open, since the result of Organiser() is used without a
        // check.
        return Organiser()->findChild<QListWidget*>(QStringLiteral("List1"));
    }
    void Press(const char* button) const
    {
        // Clicks with the mouse rather than calling a slot, so the button's clicked signal fires
        // as it would for a user.
        QTest::mouseClick(Organiser()->findChild<QPushButton*>(QLatin1String(button)),
                          Qt::LeftButton);
    }
    void SelectLine(int row) const { List1()->setCurrentRow(row); }

private slots:
    void initTestCase()
    {
        QVERIFY(f_.home.isValid());
        f_.SetUpEnvironment();
    }
    void cleanup() { f_.w.reset(); }

    void add_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QStringList>("after");
        // A full list has no empty slot, so adding "/new" pushes "/d20" off the end.
        QStringList full = Numbered(20);
        QStringList fullAfter = QStringList{QStringLiteral("/new")} + full.mid(0, 19);
        QTest::newRow("twenty full: the last is lost") << full << "/new" << true << fullAfter;
        QStringList three = Numbered(3);
        // mid(0, 19) keeps the first 19 of the 20 slots, so the expected list stays 20 long after
        // "/new" is put in front. Traced: "/new", "/d1", "/d2", "/d3", then 16 empty slots.
        QStringList threeAfter = QStringList{QStringLiteral("/new")} + three.mid(0, 19);
        QTest::newRow("three move down") << three << "/new" << true << threeAfter;
        // An exact match is refused and the list is left untouched.
        QTest::newRow("duplicate") << three << "/d2" << false << three;
        QStringList caseAfter = QStringList{QStringLiteral("/D2")} + three.mid(0, 19);
        // The comparison is case-sensitive, so "/D2" is not a duplicate of "/d2".
        QTest::newRow("letter case counts") << three << "/D2" << true << caseAfter;
        QStringList blankAfter = QStringList{QStringLiteral("/d2 ")} + three.mid(0, 19);
        QTest::newRow("a trailing blank is part of the name")
            << three << "/d2 " << true << blankAfter;
    }
    void add()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, path);
        QFETCH(bool, added);
        QFETCH(QStringList, after);
        QStringList favourites = before;
        QCOMPARE(AddFavourite(favourites, path) == AddFavouriteResult::Added, added);
        QCOMPARE(favourites, after);
    }

    void captions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("caption");
        // A caption is "&", the slot's letter, a space and the path: index 0 gives "&A", and index
        // 19 gives "&T" followed by nothing for an empty slot.
        QTest::newRow("A") << 0 << "/home/me"
                           << "&A /home/me";
        QTest::newRow("empty T") << 19 << ""
                                 << "&T ";
        // An "&" in the path is doubled, so the menu shows it instead of taking it as an access
        // key.
        QTest::newRow("ampersand shown") << 2 << "/a&b"
                                         << "&C /a&&b";
        // The invalid byte survives in the name and is shown as the replacement character U+FFFD.
        QTest::newRow("raw byte") << 1 << NameFromBytes("/x/\xff") << "&B /x/\uFFFD";
    }
    void captions()
    {
        QFETCH(int, index);
        QFETCH(QString, slot);
        QFETCH(QString, caption);
        QCOMPARE(FavouriteCaption(index, slot), caption);
    }

    void checkFavourite_data()
    {
        // "T/" is a placeholder that checkFavourite() replaces with the temporary directory.
        QTest::addColumn<QString>("path"); // under the test directory "T"
        QTest::addColumn<int>("state");
        QTest::newRow("there") << "T/home/dir" << int(FavouriteState::Ready);
        // "home/dir " is a directory of its own, made below, so the trailing blank is not trimmed
        // away.
        QTest::newRow("trailing blank") << "T/home/dir " << int(FavouriteState::Ready);
        QTest::newRow("removed") << "T/home/gone" << int(FavouriteState::DirectoryMissing);
        QTest::newRow("removed deeper")
            << "T/home/gone/sub" << int(FavouriteState::DirectoryMissing);
        // A regular file at the path counts as a missing directory.
        QTest::newRow("a file") << "T/home/file" << int(FavouriteState::DirectoryMissing);
        // Both volume rows lie under the media folder given as a volume root. The first has no
        // "USB" folder at all, and the second has an empty "mountpoint" folder. Both are expected
        // as VolumeMissing, not DirectoryMissing.
        QTest::newRow("volume folder gone")
            << "T/media/USB/photos" << int(FavouriteState::VolumeMissing);
        QTest::newRow("empty mount point")
            << "T/media/mountpoint/photos" << int(FavouriteState::VolumeMissing);
        // A slot holding only blanks is treated as empty.
        QTest::newRow("blank slot") << "   " << int(FavouriteState::EmptySlot);
    }
    void checkFavourite()
    {
        QFETCH(QString, path);
        QFETCH(int, state);
        TempDir t;
        // Parents are listed before their children because mkdir makes one level at a time.
        for (const char* d : {"home", "home/dir", "home/dir ", "media", "media/mountpoint"})
            QCOMPARE(::mkdir(Join(t.bytes(), d).constData(), 0755), 0);
        QVERIFY(fixtures::WriteFile(Join(t.bytes(), "home/file"), "x"));
        path.replace(QStringLiteral("T/"), t.path() + QLatin1Char('/'));
        // The volume roots are a list holding only the temporary media folder.
        QCOMPARE(int(CheckFavourite(path, {t.path() + QStringLiteral("/media")})), state);
    }

    // Both menus: twenty entries, the same captions, the same command.
    void menusAddAndGo()
    {
        f_.Open({"a"});
        // Every slot starts empty, so each caption is just the access key and a space in both
        // menus.
        for (int i = 0; i < kFavouriteSlots; ++i) {
            QCOMPARE(f_.Action(QStringLiteral("menufav(%1)").arg(i))->text(),
                     QString(QStringLiteral("&") + QChar(u'A' + i) + QLatin1Char(' ')));
            QCOMPARE(f_.Action(QStringLiteral("mnufav(%1)").arg(i))->text(),
                     QString(QStringLiteral("&") + QChar(u'A' + i) + QLatin1Char(' ')));
        }
        const QString here = f_.dir->path();
        f_.Action(QStringLiteral("maddfavorites"))->trigger(); // the context menu's add
        QCOMPARE(f_.Action(QStringLiteral("menufav(0)"))->text(), QStringLiteral("&A ") + here);
        QCOMPARE(f_.Action(QStringLiteral("mnufav(0)"))->text(), QStringLiteral("&A ") + here);
        // Adding the same directory a second time gives one message. Slot 1 then stays empty,
        // which shows no duplicate was stored.
        f_.Action(QStringLiteral("madddirectory"))->trigger();
        QCOMPARE(f_.prompt.messages,
                 QStringList{QStringLiteral("This directory is already in your favourites")});
        QCOMPARE(f_.w->Settings().Favourites.mid(0, 2), QStringList({here, QString()}));

        TempDir other;
        // Moving away first makes the return through the favourite observable.
        QVERIFY(f_.w->SetDirectory(other.bytes()));
        f_.Action(QStringLiteral("mnufav(0)"))->trigger();
        QCOMPARE(f_.w->CurrentDirectory(), f_.dir->bytes());
        QVERIFY(f_.w->SetDirectory(other.bytes()));
        f_.Action(QStringLiteral("menufav(0)"))->trigger();
        QCOMPARE(f_.w->CurrentDirectory(), f_.dir->bytes());
        // An empty slot does nothing in either menu. The message count stays at the single
        // duplicate message.
        f_.Action(QStringLiteral("menufav(7)"))->trigger(); // empty: nothing
        f_.Action(QStringLiteral("mnufav(7)"))->trigger();
        QCOMPARE(f_.prompt.messages.size(), 1);
    }

    // A favourite whose directory was removed, or whose volume is not mounted: a message,
    // the directory shown stays, the favourite stays.
    void goToMissing_data()
    {
        QTest::addColumn<QString>("favourite");
        QTest::addColumn<QString>("message");
        // "REMOVED" is a marker: goToMissing() replaces it with a directory it makes and then
        // removes.
        QTest::newRow("directory removed") << "REMOVED"
                                           << "Error - This directory doesn't not exist any more !";
        // The test expects this path not to exist, and expects the unavailable-drive message for
        // it.
        QTest::newRow("volume not mounted") << "/mnt/velmora-no-such-volume/photos"
                                            << "Error - This drive is unavailable !";
    }
    void goToMissing()
    {
        QFETCH(QString, favourite);
        QFETCH(QString, message);
        f_.Open({"a"});
        TempDir removed;
        if (favourite == QLatin1String("REMOVED")) {
            favourite = removed.path() + QStringLiteral("/sub");
            // The directory exists when it is stored and is removed afterwards, so the favourite
            // points at a directory that once existed.
            QCOMPARE(::mkdir(NameToBytes(favourite).constData(), 0755), 0);
            f_.w->Settings().Favourites[3] = favourite;
            QCOMPARE(::rmdir(NameToBytes(favourite).constData()), 0);
        } else {
            f_.w->Settings().Favourites[3] = favourite;
        }
        // The slot was changed directly in the settings, so the menus are rebuilt before the menu
        // action is triggered.
        f_.w->UpdateFavouriteMenus();
        f_.Action(QStringLiteral("mnufav(3)"))->trigger();
        QCOMPARE(f_.prompt.messages, QStringList{message});
        QCOMPARE(f_.w->CurrentDirectory(), f_.dir->bytes());
        QCOMPARE(f_.w->Settings().Favourites.at(3), favourite);
    }

    // The organiser: deletions reach the slots by OK (or Open), never by Cancel.
    void organiser_data()
    {
        // Each row is deleted from the list as it stands after the earlier deletions. Row 1
        // removes "/d2", and row 3 then removes "/d5", which was at index 4.
        QTest::addColumn<QList<int>>("deleteRows"); // deleted one after the other
        QTest::addColumn<QString>("close");
        QTest::addColumn<QStringList>("after");
        QStringList okAfter = Numbered(20);
        // The higher index is removed first so that index 1 still names "/d2". resize(20) then
        // pads the end with empty slots again.
        okAfter.removeAt(4);
        okAfter.removeAt(1);
        okAfter.resize(20);
        // Command3 is the OK button and Command4 the Cancel button.
        QTest::newRow("delete two, OK") << QList<int>{1, 3} << "Command3" << okAfter;
        QTest::newRow("delete two, Cancel") << QList<int>{1, 3} << "Command4" << Numbered(20);
    }
    void organiser()
    {
        QFETCH(QList<int>, deleteRows);
        QFETCH(QString, close);
        QFETCH(QStringList, after);
        f_.Open({"a"});
        f_.w->Settings().Favourites = Numbered(20);
        f_.w->UpdateFavouriteMenus();
        f_.Action(QStringLiteral("morganyze"))->trigger();
        QVERIFY(Organiser());
        QCOMPARE(Organiser()->windowTitle(), QStringLiteral("Organize your favourites"));
        QVERIFY(Organiser()->isModal());
        // All slots are listed, empty ones included.
        QCOMPARE(List1()->count(), 20);
        // It can be resized: the list takes the room.
        const QSize list = List1()->size();
        Organiser()->resize(Organiser()->width() + 200, Organiser()->height() + 150);
        // QTRY because the layout applies the new size later. The list takes exactly the added
        // width and height.
        QTRY_COMPARE(List1()->size(), list + QSize(200, 150));
        for (int row : deleteRows) {
            SelectLine(row);
            Press("Command2");
        }
        // A deletion takes its line out of the list instead of blanking it: 20 lines minus 2
        // leaves 18.
        QCOMPARE(List1()->count(), 18);
        Press(close.toLatin1().constData());
        QTRY_VERIFY(!Organiser());
        QCOMPARE(f_.w->Settings().Favourites, after);
        // After the dialog closes, both menus show the new slots.
        QCOMPARE(f_.Action(QStringLiteral("menufav(1)"))->text(), FavouriteCaption(1, after.at(1)));
        QCOMPARE(f_.Action(QStringLiteral("mnufav(19)"))->text(),
                 FavouriteCaption(19, after.at(19)));
        QVERIFY(f_.prompt.messages.isEmpty());
    }

    void organiserNeedsALine()
    {
        f_.Open({"a"});
        f_.w->Settings().Favourites = Numbered(2);
        f_.Action(QStringLiteral("morganyze"))->trigger();
        QCOMPARE(List1()->item(0)->text(), QStringLiteral("/d1"));
        // Slots past the two filled ones show as empty lines.
        QCOMPARE(List1()->item(5)->text(), QString());
        Press("Command1"); // nothing selected
        SelectLine(5);     // an empty line
        Press("Command2");
        Press("Command1");
        // Open with nothing selected, Delete on an empty line and Open on it again each give the
        // same message. Nothing is deleted and the dialog stays open.
        QCOMPARE(f_.prompt.messages, QStringList(3, QStringLiteral("Choose an element please !")));
        QCOMPARE(List1()->count(), 20);
        QVERIFY(Organiser()->isVisible());
        // Cancel closes the dialog before cleanup.
        Press("Command4");
    }

    // Open goes to the line's directory, keeps the deletions made before it and closes; a
    // removed directory keeps the organiser open and the slots as they were.
    void organiserOpen()
    {
        f_.Open({"a"});
        TempDir target;
        // This directory is never made.
        const QString gone = target.path() + QStringLiteral("/gone");
        f_.w->Settings().Favourites = Numbered(2);
        f_.w->Settings().Favourites[2] = gone;
        f_.w->Settings().Favourites[3] = target.path();
        f_.Action(QStringLiteral("morganyze"))->trigger();
        SelectLine(2);
        // Command1 is Open. On the missing directory it gives a message and leaves the dialog open
        // and the slot as it was.
        Press("Command1");
        QCOMPARE(f_.prompt.messages, QStringList{QStringLiteral(
                                         "Error - This directory doesn't not exist any more !")});
        QVERIFY(Organiser()->isVisible());
        QCOMPARE(f_.w->Settings().Favourites.at(2), gone);

        SelectLine(0);
        // Deleting row 0 moves the target from row 3 up to row 2.
        Press("Command2");
        // A double click on the target, moved up one line.
        const QPoint at = List1()->visualItemRect(List1()->item(2)).center();
        // The press and release select the row before the double click opens it.
        QTest::mousePress(List1()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(List1()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(List1()->viewport(), Qt::LeftButton, {}, at);
        // The recorded messages are printed if the dialog fails to close.
        QTRY_VERIFY2(!Organiser(), qPrintable(f_.prompt.messages.join(QLatin1Char('|'))));
        QCOMPARE(f_.w->CurrentDirectory(), target.bytes());
        // The deletion made before Open has reached the slots.
        QCOMPARE(f_.w->Settings().Favourites.mid(0, 4),
                 QStringList({QStringLiteral("/d2"), gone, target.path(), QString()}));
    }

    void screenshot()
    {
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        // Runs only when the screenshot folder is named in the environment.
        if (folder.isEmpty())
            QSKIP("VELMORA_SCREENSHOTS not set");
        QStringList favourites = Numbered(6);
        favourites[1] = QStringLiteral("/home/someone/Photos/2024 Holidays & Trips");
        favourites[2] = NameFromBytes("/home/someone/raw \xff name");
        RecordingPrompt prompt;
        // The dialog is built on its own, without a window, from a list that includes an "&" and a
        // raw byte.
        FavouritesDialog dialog(favourites, prompt, {});
        dialog.show();
        QVERIFY(dialog.grab().save(folder + QStringLiteral("/ffavoris.png")));
    }
};

QTEST_MAIN(TestFavourites)
#include "TestFavourites.moc"
