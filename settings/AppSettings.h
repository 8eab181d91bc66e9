#pragma once
// The settings and statistics of the desktop program, kept for the whole process and stored
// as texts ("True", "False", decimal digits) in ~/.config/Velmora/Velmora.ini, group Param.
#include <QDateTime>
#include <QString>
#include <QStringList>

constexpr int kFavouriteSlots = 20;

// Addresses shown in the welcome message, the home-page link and the about box.
QString VelmoraHomePage();
QString VelmoraMaintainerMail();

struct AppSettings
{
    QString LogFile;
    QString UndoFile;
    qint32 NumberOFiles = 0;
    QString LastDirectory; // default: the home directory
    bool CopyRename = true;
    QString LastUseDate; // default: today
    QString LastUseTime; // default: now
    qint32 NumberOfRuns = 1;
    QString FirstDateUse; // default: today
    bool hidden = true;
    bool system = true;
    bool readonly = true;
    qint16 CenterOrSave = 1; // 1: centred at start-up; otherwise at left/top
    QStringList Favourites = QStringList(kFavouriteSlots); // fav1..fav20 at 0..19
    qint32 left = 510;                                     // twips
    qint32 top = 150;                                      // twips
    QString batch;
    QString Prog1;
    QString Prog2;
    QString Prog3;
    qint32 HistoryLimit = 100; // entries kept in the history of runs; 0: none recorded
    // The portable modes, the last step of every new name, as velmora-cli --portable takes
    // them ("windows,ascii"); empty: none. Read by the windows (naming/PortableName.h).
    QString Portable;
    // Companion files follow: files of one folder whose names differ only in their extension
    // (IMG_0001.CR2, IMG_0001.JPG, IMG_0001.CR2.xmp) take the new name of the one the rules name.
    bool Companions = false;
    // The window's pane of details beside the file list is shown.
    bool DetailsPane = false;
    // The file list's "Date taken" column is shown.
    bool TakenColumn = false;
    // The file list takes the files of the folders below too, Subfolders levels down (0: all),
    // and lists folders to rename; each folder's files count from the counters' begin values.
    bool Subfolders = false;
    qint32 SubfolderDepth = 0;
    bool Folders = false;
    bool CounterPerFolder = false;

    // Every field at the value a missing key gives.
    static AppSettings Defaults(const QDateTime& now = QDateTime::currentDateTime());
};

// The date and time texts of the statistics: the locale's short forms.
QString StatisticsDate(const QDate& date);
QString StatisticsTime(const QTime& time);

// $XDG_CONFIG_HOME/Velmora/Velmora.ini (read again at each call, so tests can move HOME).
QString SettingsFilePath();

struct LoadedSettings
{
    AppSettings settings;
    bool firstRun = false; // no (or an empty) LastUseDate
    QString unreadable;    // why the file could not be read; settings are the defaults
    QStringList badKeys;   // keys whose values did not convert; they took their defaults
};

// Reads every key with its default. A file that cannot be read gives the defaults and is not
// taken for a first run (its settings are still there).
LoadedSettings LoadSettings(const QString& path = SettingsFilePath(),
                            const QDateTime& now = QDateTime::currentDateTime());

// HistoryLimit alone, for velmora-cli (its default when the file or the key is missing).
qint32 LoadHistoryLimit(const QString& path = SettingsFilePath());

// Writes every key. Returns an empty text, or why the settings could not be saved.
QString SaveSettings(const AppSettings& settings, const QString& path = SettingsFilePath());

// The fields a first run sets: defaults, today, the working directory as LastDirectory and
// the home directory as first favourite; left/top are the window's current place in twips.
AppSettings FirstRunSettings(const QDateTime& now, const QString& workingDirectory,
                             const QString& homeDirectory, qint32 left, qint32 top);

// The welcome and closing texts of the first run, and the home-page question.
QString FirstRunWelcomeText();
QString FirstRunWelcomeTitle();
QString FirstRunHomePageQuestion();
QString FirstRunHomePageTitle();
QString FirstRunDoneText();

// The desktop entry that offers Velmora on directories in the file manager and starts it in
// the chosen directory. `program` is the executable's absolute path.
QString DirectoryEntryText(const QString& program);
// $XDG_DATA_HOME/applications/velmora-open-directory.desktop
QString DirectoryEntryPath();
// Writes the entry; returns an empty text or why it could not.
QString WriteDirectoryEntry(const QString& program, const QString& path = DirectoryEntryPath());

// A link to the home page on the user's desktop ("Velmora Home Page.desktop").
QString HomePageLinkPath();
QString WriteHomePageLink(const QString& path = HomePageLinkPath());
