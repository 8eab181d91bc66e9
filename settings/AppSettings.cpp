/*
 * Loads and saves the program's settings as text values in one group of an INI file through
 * QSettings, and writes the desktop entries that a first run offers. LoadSettings and SaveSettings
 * both call ReadProblem first, so an existing file that cannot be opened is neither taken for a
 * first run nor overwritten. A Reader turns each stored text into a field; when a text does not
 * convert, the field keeps its default and the key is recorded. Booleans are written as "True" or
 * "False" and numbers as decimal text, which the Reader accepts back.
 */
#include "settings/AppSettings.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <limits>

namespace {

// Every key lives in this one group, and beginGroup with it comes before any read or write.
const QString kGroup = QStringLiteral("Param");

QString FavKey(int slot)
{
    return QStringLiteral("fav%1").arg(slot);
}

QString BoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// QSettings reads an unquoted value with commas as a list; the store means one text.
QString Text(const QVariant& v)
{
    // For example, the stored text a,b,c comes back as a three-item list and is joined back into
    // "a,b,c".
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

// Reads typed values from a store already placed in its group. Each failed conversion adds its key
// to badKeys, so after a load the caller can tell which keys took their defaults.
class Reader
{
public:
    explicit Reader(QSettings& store) : store_(store) {}

    QString String(const QString& key, const QString& fallback)
    {
        const QVariant v = store_.value(key);
        // A missing key gives the fallback; a value that is present, even an empty one, is taken
        // as text.
        return v.isValid() ? Text(v) : fallback;
    }
    bool Bool(const QString& key, bool fallback)
    {
        const QVariant v = store_.value(key);
        if (!v.isValid())
            return fallback;
        const QString t = Text(v).trimmed();
        // Accepts "True" and "False" in any letter case, then any whole number: "0" gives false,
        // and "2" or "-1" give true. A text such as "yes" is recorded in badKeys and gives the
        // fallback.
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok)
            return n != 0;
        badKeys << key;
        return fallback;
    }
    template <typename Int> Int Number(const QString& key, Int fallback)
    {
        const QVariant v = store_.value(key);
        if (!v.isValid())
            return fallback;
        bool ok = false;
        const qlonglong n = Text(v).trimmed().toLongLong(&ok);
        // The range check uses the target type, so a text that parses as a 64-bit number but does
        // not fit is rejected. For example, 40000 read as qint16 exceeds 32767, so it gives the
        // fallback and a bad key.
        if (ok && n >= std::numeric_limits<Int>::min() && n <= std::numeric_limits<Int>::max())
            return Int(n);
        badKeys << key;
        return fallback;
    }

    QStringList badKeys;

private:
    QSettings& store_;
};

// Why the file cannot be read, or empty.
QString ReadProblem(const QString& path)
{
    // A file that does not exist gives no problem, so the caller goes on with the defaults, and a
    // load goes on to a first run.
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    if (info.isDir())
        return QCoreApplication::translate("AppSettings", "it is a directory");
    QFile file(path);
    // Opening for reading is the whole check; the file is closed when the QFile goes out of scope.
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return QString();
}

// Exec arguments are quoted as the desktop entry format asks, then escaped as a string value.
QString ExecArgument(const QString& arg)
{
    // An argument is quoted if it holds any of these characters, or if it is empty.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = arg.isEmpty();
    for (const QChar c : arg)
        quote = quote || reserved.contains(c);
    QString out;
    if (quote) {
        out += QLatin1Char('"');
        for (const QChar c : arg) {
            // Inside the double quotes, only these four characters get a backslash.
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += c;
        }
        out += QLatin1Char('"');
    } else {
        out = arg;
    }
    // This second escaping covers the whole result, quotes included. The program /a$b becomes
    // "/a\$b" after quoting and then "/a\\$b" in the file, and 50% becomes 50%% so the % is not
    // read as a field code.
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return out;
}

// Codes below 0x20 and DEL are refused, because a newline in the program path would end the Exec
// line and start a new key of the entry.
bool HasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

QString WriteText(const QString& path, const QByteArray& contents)
{
    // The result of mkpath is not checked here: if the folder is missing, the open fails and its
    // error text is returned.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a separate file and puts it in place only at commit, so a failed or
    // short write leaves any earlier file unchanged.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit())
        return file.errorString();
    return QString();
}

} // namespace

QString VelmoraHomePage()
{
    return QStringLiteral("https://velmora.example.org/");
}

QString VelmoraMaintainerMail()
{
    return QStringLiteral("velmora@example.org");
}

QString StatisticsDate(const QDate& date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString StatisticsTime(const QTime& time)
{
    return QLocale().toString(time, QLocale::ShortFormat);
}

// Only the fields whose defaults depend on the home directory or the current moment are set here;
// the others keep their member initialisers.
AppSettings AppSettings::Defaults(const QDateTime& now)
{
    AppSettings s;
    s.LastDirectory = QDir::homePath();
    s.LastUseDate = StatisticsDate(now.date());
    s.LastUseTime = StatisticsTime(now.time());
    s.FirstDateUse = StatisticsDate(now.date());
    return s;
}

QString SettingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Velmora/Velmora.ini");
}

LoadedSettings LoadSettings(const QString& path, const QDateTime& now)
{
    LoadedSettings loaded;
    loaded.settings = AppSettings::Defaults(now);
    // ReadProblem runs before QSettings, so a directory or a file without read permission is
    // reported with its own reason and firstRun stays false.
    loaded.unreadable = ReadProblem(path);
    if (!loaded.unreadable.isEmpty())
        return loaded;

    QSettings store(path, QSettings::IniFormat);
    // Any status other than NoError right after opening leaves the defaults in place.
    if (store.status() != QSettings::NoError) {
        loaded.unreadable =
            QCoreApplication::translate("AppSettings", "its contents are not a settings file");
        return loaded;
    }
    store.beginGroup(kGroup);
    Reader read(store);
    AppSettings& s = loaded.settings;
    // An empty or missing LastUseDate ends the load at once: no other key is read, and the result
    // holds the values of Defaults(now).
    if (read.String(QStringLiteral("LastUseDate"), QString()).trimmed().isEmpty()) {
        loaded.firstRun = true;
        return loaded;
    }
    s.Prog1 = read.String(QStringLiteral("Prog1"), s.Prog1);
    s.Prog2 = read.String(QStringLiteral("Prog2"), s.Prog2);
    s.Prog3 = read.String(QStringLiteral("Prog3"), s.Prog3);
    s.LastUseDate = read.String(QStringLiteral("LastUseDate"), s.LastUseDate);
    s.LastUseTime = read.String(QStringLiteral("LastUseTime"), s.LastUseTime);
    s.NumberOfRuns = read.Number<qint32>(QStringLiteral("NumberOfRuns"), s.NumberOfRuns);
    s.FirstDateUse = read.String(QStringLiteral("FirstDateUse"), s.FirstDateUse);
    s.hidden = read.Bool(QStringLiteral("hidden"), s.hidden);
    s.system = read.Bool(QStringLiteral("system"), s.system);
    s.readonly = read.Bool(QStringLiteral("readonly"), s.readonly);
    s.CenterOrSave = read.Number<qint16>(QStringLiteral("CenterOrSave"), s.CenterOrSave);
    // Favourite slots fall back to empty text instead of the current value, so a missing favN key
    // clears that slot.
    for (int slot = 1; slot <= kFavouriteSlots; ++slot)
        s.Favourites[slot - 1] = read.String(FavKey(slot), QString());
    s.LogFile = read.String(QStringLiteral("LogFile"), s.LogFile);
    s.UndoFile = read.String(QStringLiteral("UndoFile"), s.UndoFile);
    s.NumberOFiles = read.Number<qint32>(QStringLiteral("NumberOFiles"), s.NumberOFiles);
    s.LastDirectory = read.String(QStringLiteral("LastDirectory"), s.LastDirectory);
    s.CopyRename = read.Bool(QStringLiteral("CopyRename"), s.CopyRename);
    s.left = read.Number<qint32>(QStringLiteral("left"), s.left);
    s.top = read.Number<qint32>(QStringLiteral("top"), s.top);
    s.batch = read.String(QStringLiteral("batch"), s.batch);
    s.HistoryLimit = read.Number<qint32>(QStringLiteral("HistoryLimit"), s.HistoryLimit);
    s.Portable = read.String(QStringLiteral("Portable"), s.Portable);
    s.Companions = read.Bool(QStringLiteral("Companions"), s.Companions);
    s.DetailsPane = read.Bool(QStringLiteral("DetailsPane"), s.DetailsPane);
    s.TakenColumn = read.Bool(QStringLiteral("TakenColumn"), s.TakenColumn);
    s.Subfolders = read.Bool(QStringLiteral("Subfolders"), s.Subfolders);
    // A negative depth from the file is raised to 0; for example, "-3" is kept as 0, which means
    // all levels.
    s.SubfolderDepth = std::max<qint32>(
        0, read.Number<qint32>(QStringLiteral("SubfolderDepth"), s.SubfolderDepth));
    s.Folders = read.Bool(QStringLiteral("Folders"), s.Folders);
    s.CounterPerFolder = read.Bool(QStringLiteral("CounterPerFolder"), s.CounterPerFolder);
    // Only failed conversions are listed; keys absent from the file are not.
    loaded.badKeys = read.badKeys;
    return loaded;
}

qint32 LoadHistoryLimit(const QString& path)
{
    // A default-constructed AppSettings gives the member default without the date fields that
    // Defaults fills in.
    const qint32 fallback = AppSettings().HistoryLimit;
    if (!ReadProblem(path).isEmpty())
        return fallback;
    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(kGroup);
    Reader read(store);
    // A value that does not convert also gives the fallback; the badKeys of this Reader are
    // dropped.
    return read.Number<qint32>(QStringLiteral("HistoryLimit"), fallback);
}

QString SaveSettings(const AppSettings& s, const QString& path)
{
    const QString unreadable = ReadProblem(path);
    if (!unreadable.isEmpty())
        return unreadable; // writing would throw away what the file holds besides Param

    const QFileInfo info(path);
    // The folder is created before QSettings writes, so a first save into a new configuration
    // folder can succeed.
    if (!QDir().mkpath(info.absolutePath()))
        return QCoreApplication::translate("AppSettings", "the folder %1 cannot be created")
            .arg(info.absolutePath());

    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(kGroup);
    // Each value is stored as text through QString::number or BoolText, so the file holds plain
    // digits and True/False that the Reader parses back.
    store.setValue(QStringLiteral("LogFile"), s.LogFile);
    store.setValue(QStringLiteral("UndoFile"), s.UndoFile);
    store.setValue(QStringLiteral("NumberOFiles"), QString::number(s.NumberOFiles));
    store.setValue(QStringLiteral("LastDirectory"), s.LastDirectory);
    store.setValue(QStringLiteral("CopyRename"), BoolText(s.CopyRename));
    store.setValue(QStringLiteral("LastUseDate"), s.LastUseDate);
    store.setValue(QStringLiteral("LastUseTime"), s.LastUseTime);
    store.setValue(QStringLiteral("NumberOfRuns"), QString::number(s.NumberOfRuns));
    store.setValue(QStringLiteral("FirstDateUse"), s.FirstDateUse);
    store.setValue(QStringLiteral("hidden"), BoolText(s.hidden));
    store.setValue(QStringLiteral("system"), BoolText(s.system));
    store.setValue(QStringLiteral("readonly"), BoolText(s.readonly));
    store.setValue(QStringLiteral("CenterOrSave"), QString::number(s.CenterOrSave));
    for (int slot = 1; slot <= kFavouriteSlots; ++slot)
        store.setValue(FavKey(slot), s.Favourites.value(slot - 1));
    store.setValue(QStringLiteral("left"), QString::number(s.left));
    store.setValue(QStringLiteral("top"), QString::number(s.top));
    store.setValue(QStringLiteral("batch"), s.batch);
    store.setValue(QStringLiteral("Prog1"), s.Prog1);
    store.setValue(QStringLiteral("Prog2"), s.Prog2);
    store.setValue(QStringLiteral("Prog3"), s.Prog3);
    store.setValue(QStringLiteral("HistoryLimit"), QString::number(s.HistoryLimit));
    store.setValue(QStringLiteral("Portable"), s.Portable);
    store.setValue(QStringLiteral("Companions"), BoolText(s.Companions));
    store.setValue(QStringLiteral("DetailsPane"), BoolText(s.DetailsPane));
    store.setValue(QStringLiteral("TakenColumn"), BoolText(s.TakenColumn));
    store.setValue(QStringLiteral("Subfolders"), BoolText(s.Subfolders));
    store.setValue(QStringLiteral("SubfolderDepth"), QString::number(s.SubfolderDepth));
    store.setValue(QStringLiteral("Folders"), BoolText(s.Folders));
    store.setValue(QStringLiteral("CounterPerFolder"), BoolText(s.CounterPerFolder));
    store.endGroup();
    // sync writes the file now, so the status checked below reflects this save.
    store.sync();
    switch (store.status()) {
    case QSettings::NoError:
        return QString();
    case QSettings::AccessError:
        return QCoreApplication::translate("AppSettings", "%1 cannot be written").arg(path);
    case QSettings::FormatError:
        break;
    }
    // A FormatError, and any status the switch does not name, end here.
    return QCoreApplication::translate("AppSettings", "%1 is not a settings file").arg(path);
}

AppSettings FirstRunSettings(const QDateTime& now, const QString& workingDirectory,
                             const QString& homeDirectory, qint32 left, qint32 top)
{
    // Unlike a load, a first run resets the favourites to twenty empty slots and puts the home
    // directory first.
    AppSettings s = AppSettings::Defaults(now);
    s.NumberOfRuns = 1;
    s.left = left;
    s.top = top;
    s.Favourites = QStringList(kFavouriteSlots);
    s.Favourites[0] = homeDirectory;
    s.LastDirectory = workingDirectory;
    return s;
}

QString FirstRunWelcomeTitle()
{
    return QCoreApplication::translate("AppSettings", "Welcome to Velmora ...");
}

QString FirstRunWelcomeText()
{
    return QCoreApplication::translate(
               "AppSettings",
               "That's the first time you launch Velmora. I'm going to save defaults "
               "parameters, add your home directory as your first Favourite and add "
               "Velmora to the file manager's context menu. Enjoy my program. Report "
               "bugs and suggestions to ") +
           VelmoraMaintainerMail() + QLatin1Char('.');
}

QString FirstRunHomePageTitle()
{
    return QCoreApplication::translate("AppSettings", "Velmora 's home page");
}

QString FirstRunHomePageQuestion()
{
    return QCoreApplication::translate(
        "AppSettings",
        "Would you like to add an internet shortcut in your Favourites to Velmora home page ?");
}

QString FirstRunDoneText()
{
    return QCoreApplication::translate(
        "AppSettings", "Defaults parameters have been saved. Don't forget that you can call "
                       "Velmora from the file manager with a right clic and that you can do "
                       "drag an drop between the file manager and Velmora.");
}

QString DirectoryEntryText(const QString& program)
{
    // An empty program, or one with control characters, gives an empty text, which
    // WriteDirectoryEntry turns into an error message.
    if (program.isEmpty() || HasControlCharacter(program))
        return QString();
    // env changes into the chosen directory: the path never passes through a shell and
    // never reaches Velmora as an argument.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Velmora\n"
                          "Icon=velmora\n"
                          "GenericName=Rename files\n"
                          "Comment=Rename many files of this directory at once\n"
                          "Exec=env -C %f ") +
           ExecArgument(program) +
           QStringLiteral("\n"
                          "MimeType=inode/directory;\n"
                          "NoDisplay=true\n"
                          "Terminal=false\n");
}

QString DirectoryEntryPath()
{
    // The file name is fixed, so writing the entry again replaces the previous one.
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) +
           QStringLiteral("/velmora-open-directory.desktop");
}

QString WriteDirectoryEntry(const QString& program, const QString& path)
{
    const QString text = DirectoryEntryText(program);
    if (text.isEmpty())
        return QCoreApplication::translate(
            "AppSettings", "the program's path cannot be written into a desktop entry");
    return WriteText(path, text.toUtf8());
}

QString HomePageLinkPath()
{
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Falls back to the home directory when the platform reports no desktop folder.
    if (desktop.isEmpty())
        desktop = QDir::homePath();
    return desktop + QStringLiteral("/Velmora Home Page.desktop");
}

QString WriteHomePageLink(const QString& path)
{
    // A Type=Link entry takes its target from the URL key.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Link\n"
                                        "Name=Velmora Home Page\n"
                                        "Icon=text-html\n"
                                        "URL=") +
                         VelmoraHomePage() + QLatin1Char('\n');
    // This goes through WriteText, so a failed write leaves any earlier link as it was.
    return WriteText(path, text.toUtf8());
}
