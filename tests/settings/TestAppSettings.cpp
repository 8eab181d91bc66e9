/*
 * Checks the settings store and the first-run helpers against a private home that is set once for
 * the whole test case. Before each test the config folder is wiped, so every test starts with no
 * settings file. LoadSettings is fed a fixed moment, so the date and time texts in the
 * expectations never depend on when the test runs. The tests cover how a missing, empty, bad or
 * unreadable file is read, how each stored value converts and round-trips through SaveSettings,
 * and how the file-manager entry quotes the program path. Failed saves report themselves through a
 * non-empty returned string.
 */
#include "settings/AppSettings.h"
#include "support/PrivateHome.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

// Creates the parent folders first and truncates any old file. A failing QVERIFY returns from this
// helper and marks the test failed.
void WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray ReadText(const QString& path)
{
    QFile file(path);
    // An empty array when the file cannot be opened, so the `contains` checks that follow fail
    // instead of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fixed moment for every load and every defaults call.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 9));

} // namespace

class TestAppSettings : public QObject
{
    Q_OBJECT

private:
    // Created once and used as the private home by every test in this class.
    QTemporaryDir home_;
    QString Ini() const { return home_.path() + QStringLiteral("/config/Velmora/Velmora.ini"); }

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        // From here on, SettingsFilePath and DirectoryEntryPath resolve under home_, as
        // storeLivesInTheUserConfigFolder and filesOfTheFirstRun check.
        UsePrivateHome(home_.path());
    }
    // Removes only the config folder; the home itself and the "rows" files stay.
    void init() { QDir(home_.path() + QStringLiteral("/config")).removeRecursively(); }

    void storeLivesInTheUserConfigFolder() { QCOMPARE(SettingsFilePath(), Ini()); }

    void missingFileIsAFirstRunWithDefaults()
    {
        // No file means a first run, with nothing reported unreadable, the home as last directory
        // and the last-use date taken from kNow.
        const LoadedSettings loaded = LoadSettings(Ini(), kNow);
        QVERIFY(loaded.firstRun);
        QVERIFY(loaded.unreadable.isEmpty());
        QCOMPARE(loaded.settings.LastDirectory, QDir::homePath());
        QCOMPARE(loaded.settings.LastUseDate, QStringLiteral("3/5/24"));
    }

    // Only LastUseDate stored: a normal start in which every other key has its default.
    void lastUseDateAloneGivesEveryDefault()
    {
        WriteText(Ini(), "[Param]\nLastUseDate=1/2/23\n");
        const LoadedSettings loaded = LoadSettings(Ini(), kNow);
        QVERIFY(!loaded.firstRun);
        QVERIFY(loaded.badKeys.isEmpty());
        const AppSettings& s = loaded.settings;
        QCOMPARE(s.LastUseDate, QStringLiteral("1/2/23"));
        // The time comes from kNow even though the file stores a date.
        QCOMPARE(s.LastUseTime, QStringLiteral("2:07 PM"));
        QCOMPARE(s.FirstDateUse, QStringLiteral("3/5/24"));
        QCOMPARE(s.LogFile, QString());
        QCOMPARE(s.UndoFile, QString());
        QCOMPARE(s.batch, QString());
        QCOMPARE(s.Prog1 + s.Prog2 + s.Prog3, QString());
        QCOMPARE(s.NumberOFiles, 0);
        QCOMPARE(s.NumberOfRuns, 1);
        QCOMPARE(s.LastDirectory, QDir::homePath());
        QCOMPARE(s.CopyRename, true);
        QCOMPARE(s.hidden, true);
        QCOMPARE(s.system, true);
        QCOMPARE(s.readonly, true);
        QCOMPARE(s.CenterOrSave, qint16(1));
        QCOMPARE(s.left, 510);
        QCOMPARE(s.top, 150);
        // Twenty empty favourites.
        QCOMPARE(s.Favourites, QStringList(20));
    }

    void firstRunWhen_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("firstRun");
        // An empty or blank LastUseDate is a first run even when other keys are present; so are a
        // missing [Param] group and an empty file. Any non-blank value, even "x", is not.
        QTest::newRow("empty LastUseDate")
            << QByteArray("[Param]\nLastUseDate=\nhidden=False\n") << true;
        QTest::newRow("blank LastUseDate") << QByteArray("[Param]\nLastUseDate=\"  \"\n") << true;
        QTest::newRow("no Param group") << QByteArray("[Other]\nLastUseDate=1/1/20\n") << true;
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("date stored") << QByteArray("[Param]\nLastUseDate=x\n") << false;
    }
    void firstRunWhen()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, firstRun);
        WriteText(Ini(), contents);
        QCOMPARE(LoadSettings(Ini(), kNow).firstRun, firstRun);
    }

    // Values that do not convert take their defaults and are named; others are read the way
    // the store's texts mean them.
    void valuesThatDoNotConvert_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("bad");
        // `value` is the field printed with QString::number, so bools show as 1 or 0. "maybe" is
        // bad and keeps the default true; "False", "false" and "0" read as false; "-1" reads as
        // true and is not bad.
        QTest::newRow("bool word") << QByteArray("hidden=maybe") << "hidden"
                                   << "1" << true;
        QTest::newRow("bool False") << QByteArray("hidden=False") << "hidden"
                                    << "0" << false;
        QTest::newRow("bool lower") << QByteArray("system=false") << "system"
                                    << "0" << false;
        QTest::newRow("bool number") << QByteArray("readonly=0") << "readonly"
                                     << "0" << false;
        QTest::newRow("bool -1") << QByteArray("CopyRename=-1") << "CopyRename"
                                 << "1" << false;
        // A number with letters, even a trailing "abc", is bad and keeps its default; a negative
        // value is accepted as is.
        QTest::newRow("int letters") << QByteArray("left=abc") << "left"
                                     << "510" << true;
        QTest::newRow("int tail") << QByteArray("NumberOfRuns=12abc") << "NumberOfRuns"
                                  << "1" << true;
        QTest::newRow("int negative") << QByteArray("left=-3000") << "left"
                                      << "-3000" << false;
        // A value outside the field's range is bad: 70000 does not fit qint16, so CenterOrSave
        // stays 1, and 99999999999 does not fit an int, so top stays 150.
        QTest::newRow("int16 too big") << QByteArray("CenterOrSave=70000") << "CenterOrSave"
                                       << "1" << true;
        QTest::newRow("int32 too big") << QByteArray("top=99999999999") << "top"
                                       << "150" << true;
        QTest::newRow("int empty") << QByteArray("NumberOFiles=") << "NumberOFiles"
                                   << "0" << true;
        // A comma in a text value does not split it, although the INI format of QSettings
        // otherwise reads unquoted commas as a list.
        QTest::newRow("text with comma") << QByteArray("Prog1=echo a,b") << "Prog1"
                                         << "echo a,b" << false;
        QTest::newRow("portable modes") << QByteArray("Portable=windows,ascii") << "Portable"
                                        << "windows,ascii" << false;
    }
    void valuesThatDoNotConvert()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, bad);
        // A file of its own per row: QSettings keeps a file it has read while its size and
        // time stay the same, and two rows may differ in one letter within one second.
        const QString path = home_.path() + QStringLiteral("/rows/") +
                             QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".ini");
        // The stored LastUseDate makes each row a normal start, so only the tested key differs
        // from the defaults.
        WriteText(path, "[Param]\nLastUseDate=1/2/23\n" + line + "\n");
        const LoadedSettings loaded = LoadSettings(path, kNow);
        const AppSettings& s = loaded.settings;
        // Maps each field name to its printed value, so one comparison serves every row.
        const QHash<QString, QString> fields{
            {QStringLiteral("hidden"), QString::number(s.hidden)},
            {QStringLiteral("system"), QString::number(s.system)},
            {QStringLiteral("readonly"), QString::number(s.readonly)},
            {QStringLiteral("CopyRename"), QString::number(s.CopyRename)},
            {QStringLiteral("left"), QString::number(s.left)},
            {QStringLiteral("top"), QString::number(s.top)},
            {QStringLiteral("NumberOfRuns"), QString::number(s.NumberOfRuns)},
            {QStringLiteral("NumberOFiles"), QString::number(s.NumberOFiles)},
            {QStringLiteral("CenterOrSave"), QString::number(s.CenterOrSave)},
            {QStringLiteral("Prog1"), s.Prog1},
            {QStringLiteral("Portable"), s.Portable},
        };
        QCOMPARE(fields.value(field), value);
        QCOMPARE(loaded.badKeys.contains(field), bad);
    }

    void savedTextsAndRoundTrip()
    {
        AppSettings s = AppSettings::Defaults(kNow);
        // A comma and a non-ASCII favourite test that texts come back exactly as they were saved.
        s.LogFile = QStringLiteral("/tmp/log, with comma.txt");
        s.UndoFile = QStringLiteral("/tmp/undo.sh");
        s.NumberOFiles = 42;
        s.CopyRename = false;
        s.NumberOfRuns = 7;
        s.hidden = false;
        s.CenterOrSave = 2;
        s.left = -3000;
        s.top = 45;
        s.Favourites[0] = QStringLiteral("/home/me/Été");
        s.Favourites[19] = QStringLiteral("/srv/last");
        s.Prog2 = QStringLiteral("echo \"%1\"");
        s.Portable = QStringLiteral("windows,ascii");
        QCOMPARE(SaveSettings(s, Ini()), QString());

        const QByteArray text = ReadText(Ini());
        // Bools are saved as "True" and "False". Favourite keys count from 1, so Favourites[19] is
        // "fav20" and the empty Favourites[1] is saved as an empty "fav2=".
        for (const char* expected :
             {"[Param]", "CopyRename=False", "hidden=False", "system=True", "NumberOFiles=42",
              "NumberOfRuns=7", "CenterOrSave=2", "left=-3000", "top=45", "LastUseDate=3/5/24",
              "fav20=/srv/last", "fav2=\n"})
            QVERIFY2(text.contains(expected), expected);

        // Loaded three days later, LastUseDate is still the saved one and is not replaced by the
        // load time.
        const LoadedSettings loaded = LoadSettings(Ini(), kNow.addDays(3));
        QVERIFY(!loaded.firstRun);
        QVERIFY(loaded.badKeys.isEmpty());
        const AppSettings& r = loaded.settings;
        QCOMPARE(r.LogFile, s.LogFile);
        QCOMPARE(r.UndoFile, s.UndoFile);
        QCOMPARE(r.NumberOFiles, 42);
        QCOMPARE(r.CopyRename, false);
        QCOMPARE(r.NumberOfRuns, 7);
        QCOMPARE(r.hidden, false);
        QCOMPARE(r.CenterOrSave, qint16(2));
        QCOMPARE(r.left, -3000);
        QCOMPARE(r.top, 45);
        QCOMPARE(r.Favourites, s.Favourites);
        QCOMPARE(r.Prog2, s.Prog2);
        QCOMPARE(r.Portable, QStringLiteral("windows,ascii"));
        QCOMPARE(r.LastUseDate, QStringLiteral("3/5/24"));
    }

    // A settings "file" that cannot be read: defaults, not a first run, and never overwritten.
    void unreadableFile()
    {
        // A directory stands at the settings path, so the "file" cannot be read.
        QVERIFY(QDir().mkpath(Ini()));
        const LoadedSettings loaded = LoadSettings(Ini(), kNow);
        QVERIFY(!loaded.firstRun);
        QVERIFY(!loaded.unreadable.isEmpty());
        QCOMPARE(loaded.settings.left, 510);
        // Saving over it must fail, and the directory must still be there afterwards.
        QVERIFY(!SaveSettings(loaded.settings, Ini()).isEmpty());
        QVERIFY(QFileInfo(Ini()).isDir());
    }

    void unreadablePermissions()
    {
        // The test relies on a missing read permission, which root passes over.
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        WriteText(Ini(), "[Param]\nLastUseDate=1/2/23\nleft=5\n");
        // Write-only for the owner: LoadSettings cannot read the file, but writing to it would
        // still work.
        QFile::setPermissions(Ini(), QFileDevice::WriteOwner);
        const LoadedSettings loaded = LoadSettings(Ini(), kNow);
        QVERIFY(!loaded.unreadable.isEmpty());
        // Saving is refused even though the file is writable; read permission is restored
        // afterwards to show that "left=5" is untouched.
        QVERIFY(!SaveSettings(loaded.settings, Ini()).isEmpty());
        QFile::setPermissions(Ini(), QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        QVERIFY(ReadText(Ini()).contains("left=5"));
    }

    // The config folder cannot be made (a file stands where it should be, which even root
    // cannot write into): saving says so.
    void configFolderNotWritable()
    {
        // A plain file sits where the application's config folder must be created.
        WriteText(home_.path() + QStringLiteral("/config/Velmora"), "not a folder");
        const QString error = SaveSettings(AppSettings::Defaults(kNow), Ini());
        QVERIFY(!error.isEmpty());
    }

    void firstRunSettings()
    {
        // The arguments are the time, the working dir, the home, and the left and top values; the
        // working dir becomes LastDirectory and the home becomes the first favourite.
        const AppSettings s = FirstRunSettings(kNow, QStringLiteral("/work/dir"),
                                               QStringLiteral("/home/me"), 510, 150);
        QCOMPARE(s.NumberOfRuns, 1);
        QCOMPARE(s.LastDirectory, QStringLiteral("/work/dir"));
        QCOMPARE(s.Favourites.value(0), QStringLiteral("/home/me"));
        QCOMPARE(s.Favourites.size(), 20);
        QCOMPARE(s.Favourites.mid(1), QStringList(19));
        QCOMPARE(s.FirstDateUse, QStringLiteral("3/5/24"));
        QCOMPARE(s.LastUseDate, QStringLiteral("3/5/24"));
        QCOMPARE(s.LastUseTime, QStringLiteral("2:07 PM"));
        QCOMPARE(s.CenterOrSave, qint16(1));
        QCOMPARE(s.CopyRename, true);
        QCOMPARE(s.left, 510);
        QCOMPARE(s.top, 150);
    }

    // The file manager starts the program through env, which changes into the directory: the
    // path never reaches a shell or the program's arguments.
    void directoryEntryExecLine_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        // A plain path stays unquoted after "env -C %f", where %f is the desktop-entry code for
        // the chosen folder.
        QTest::newRow("plain") << "/usr/bin/velmora"
                               << "Exec=env -C %f /usr/bin/velmora";
        // A space makes the path double-quoted. Inside the quotes `"` and `$` get a backslash, and
        // the desktop-entry string escaping then doubles that backslash. The C++ literal therefore
        // holds `\\"` and `\\$`, and a single backslash in the path becomes four.
        QTest::newRow("space") << "/opt/my apps/velmora"
                               << "Exec=env -C %f \"/opt/my apps/velmora\"";
        QTest::newRow("quote and dollar") << "/opt/a\"b$c/velmora"
                                          << "Exec=env -C %f \"/opt/a\\\\\"b\\\\$c/velmora\"";
        QTest::newRow("backslash") << "/opt/a\\b/velmora"
                                   << "Exec=env -C %f \"/opt/a\\\\\\\\b/velmora\"";
        // "%" is doubled so it is not read as a field code; a single quote needs only the double
        // quotes.
        QTest::newRow("percent") << "/opt/100%/velmora"
                                 << "Exec=env -C %f /opt/100%%/velmora";
        QTest::newRow("single quote") << "/opt/it's/velmora"
                                      << "Exec=env -C %f \"/opt/it's/velmora\"";
    }
    void directoryEntryExecLine()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        // The entry's text is split into lines, so each expected line must appear whole.
        const QStringList lines = DirectoryEntryText(program).split(QLatin1Char('\n'));
        QVERIFY(lines.contains(exec));
        QVERIFY(lines.contains(QStringLiteral("MimeType=inode/directory;")));
        QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
    }

    void directoryEntryRefusesControlCharacters()
    {
        // A newline in the path yields no text at all, so no second Exec line can be slipped in;
        // writing such an entry returns an error text.
        QCOMPARE(DirectoryEntryText(QStringLiteral("/opt/a\nExec=rm/velmora")), QString());
        QVERIFY(!WriteDirectoryEntry(QStringLiteral("/opt/a\nb")).isEmpty());
    }

    void filesOfTheFirstRun()
    {
        // The entry goes into the private home's data/applications folder.
        QCOMPARE(DirectoryEntryPath(),
                 home_.path() +
                     QStringLiteral("/data/applications/velmora-open-directory.desktop"));
        // An empty string means the write succeeded.
        QCOMPARE(WriteDirectoryEntry(QStringLiteral("/usr/bin/velmora")), QString());
        QVERIFY(ReadText(DirectoryEntryPath()).contains("Exec=env -C %f /usr/bin/velmora\n"));

        const QString link = home_.path() + QStringLiteral("/Desktop/Velmora Home Page.desktop");
        QCOMPARE(WriteHomePageLink(link), QString());
        const QByteArray text = ReadText(link);
        QVERIFY(text.startsWith("[Desktop Entry]\nType=Link\n"));
        // The URL line must carry exactly what the home-page function returns.
        QVERIFY(text.contains(QByteArray("\nURL=" + VelmoraHomePage().toUtf8() + "\n")));
    }

    void firstRunTexts()
    {
        QVERIFY(FirstRunWelcomeText().startsWith(
            QStringLiteral("That's the first time you launch Velmora. I'm going to save defaults "
                           "parameters, add your home directory as your first Favourite and add "
                           "Velmora to the file manager's context menu.")));
        // The welcome text must end with the maintainer address followed by a full stop.
        QVERIFY(FirstRunWelcomeText().endsWith(VelmoraMaintainerMail() + QLatin1Char('.')));
        QCOMPARE(FirstRunWelcomeTitle(), QStringLiteral("Welcome to Velmora ..."));
        QCOMPARE(FirstRunHomePageTitle(), QStringLiteral("Velmora 's home page"));
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "TestAppSettings.moc"
