// The main window, offscreen, on a directory of many files: each step a person would take,
// timed on the window's own thread with its repaints.
//
//   BenchWindow DIR UNDO LOG
//
// DIR holds the files (made by the caller, every name's part before its last dot in lower
// case); UNDO and LOG are the journals of the real run. Prints one "key value" a line:
//   bare_list_ms    readdir + fstatat of each entry + a byte sort, the floor of a listing
//   list_ms         DIR shown in File1 (read, sorted, laid out, painted)
//   rss_listed_kb   peak resident memory once the list is shown
//   selectall_ms, unselect_ms, step_ms (step 2 of an empty selection), invert_ms (of that)
//   preview_ms      a Preview of all files, until its window lists every line
//   start_ms        a real Start of all files (journals, panels, the list read again)
//   start_gap_ms    the longest time the window's thread went without a turn of its event
//                   loop (so without a repaint) during that Start
//   start_panels    how often panel 2 was seen to change during it
//   newname_visible_ms  from a change of the rules (all selected) to the visible rows of
//                   the "New name" column showing the new names (after its 100 ms pause)
//   newname_all_ms  ... to every row showing them
//   newname_gap_ms  the longest time the window's thread was busy meanwhile
//   escape_ms       Escape once a quarter of a second Start of all is done: until the run
//                   ended (-1: it had walked every file before that report came)
// Exits 1 when a step did not do what it should (the figures are then worthless).
#include "naming/RenameRules.h"
#include "shell/Prompt.h"
#include "ui/MainWindow.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class BenchPrompt : public Prompt
{
public:
    void Message(const QString& text, const QString& = QString()) override
    {
        std::fprintf(stderr, "BenchWindow: message: %s\n", qPrintable(text));
        ++messages;
    }
    bool Question(const QString&, const QString& = QString()) override { return true; }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override
    {
        return QStringLiteral("2"); // the step
    }
    int messages = 0;
};

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "BenchWindow: %s\n", what);
    std::exit(1);
}

void Print(const char* key, double value)
{
    std::printf("%s %.3f\n", key, value);
    std::fflush(stdout);
}

double Ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// What any file list must at least do: read the names, ask what each one is, sort them.
size_t BareList(const QByteArray& dir)
{
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.constData());
    if (!d)
        Fail("opendir");
    const int fd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        struct stat st;
        if (::fstatat(fd, e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
            names.emplace_back(e->d_name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names.size();
}

long PeakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void ProcessEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString ActionText(const QList<ActionRow>& table, int number)
{
    for (const ActionRow& row : table) {
        if (row.number == number)
            return row.listText;
    }
    return QString();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: BenchWindow DIR UNDO LOG\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QByteArray dir = argv[1];
    const QString undo = QFile::decodeName(argv[2]);
    const QString log = QFile::decodeName(argv[3]);

    QTemporaryDir home;
    if (!home.isValid())
        Fail("no temporary directory");
    const QString ini = home.path() + QStringLiteral("/Velmora.ini");
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly))
            Fail("cannot write the settings");
        f.write("[Param]\nLastUseDate=1/1/24\n");
    }
    BenchPrompt prompt;
    MainWindow::Options options;
    options.settingsPath = ini;
    options.programPath = QStringLiteral("/usr/bin/velmora");
    options.startDirectory = QFile::encodeName(home.path());
    MainWindow w(prompt, options);
    w.Settings().UndoFile = undo;
    w.Settings().LogFile = log;
    w.show();
    ProcessEvents();

    auto* file1 = w.findChild<QAbstractItemView*>(QStringLiteral("File1"));
    auto* combo1 = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
    auto* combo2 = w.findChild<QComboBox*>(QStringLiteral("Combo2"));
    if (!file1 || !combo1 || !combo2)
        Fail("a control is missing");
    const auto choose = [&](int prefix, int extension) {
        combo1->setCurrentIndex(combo1->findText(ActionText(PrefixActions(), prefix)));
        combo2->setCurrentIndex(combo2->findText(ActionText(ExtensionActions(), extension)));
        if (combo1->currentIndex() < 0 || combo2->currentIndex() < 0)
            Fail("an action is missing");
    };
    const auto waitForRun = [&]() {
        if (!w.Running())
            return;
        QEventLoop loop;
        QObject::connect(&w, &MainWindow::runFinished, &loop, &QEventLoop::quit);
        loop.exec();
    };

    // The floor twice: the first warms the directory cache for both.
    BareList(dir);
    QElapsedTimer t;
    t.start();
    const size_t n = BareList(dir);
    Print("bare_list_ms", Ms(t));

    t.restart();
    if (!w.SetDirectory(dir))
        Fail("the directory was refused");
    ProcessEvents();
    Print("list_ms", Ms(t));
    if (size_t(file1->model()->rowCount()) != n)
        Fail("the list does not hold every file");
    Print("rss_listed_kb", double(PeakRssKb()));

    t.restart();
    w.SelectAll();
    ProcessEvents();
    Print("selectall_ms", Ms(t));
    if (w.Panel(4) != QString::number(n))
        Fail("Select All did not select every file");

    t.restart();
    w.Unselect();
    ProcessEvents();
    Print("unselect_ms", Ms(t));

    t.restart();
    w.SelectByStep();
    ProcessEvents();
    Print("step_ms", Ms(t));

    t.restart();
    w.InvertSelection();
    ProcessEvents();
    Print("invert_ms", Ms(t));

    choose(PrefixUpper, ExtKeep);
    w.SelectAll();
    ProcessEvents();
    t.restart();
    w.Preview();
    waitForRun();
    ProcessEvents();
    Print("preview_ms", Ms(t));
    auto* preview = w.findChild<QWidget*>(QStringLiteral("preview"));
    auto* lines =
        preview ? preview->findChild<QAbstractItemView*>(QStringLiteral("listPreview")) : nullptr;
    if (!lines || size_t(lines->model()->rowCount()) != n)
        Fail("the preview does not list every file");
    if (auto* ok = preview->findChild<QPushButton*>(QStringLiteral("Command1")))
        ok->click();
    ProcessEvents();

    // The "New name" column: all files selected, the prefix's action changed as a keystroke
    // would; until the visible rows and then every row show the new rules' names, with a
    // heartbeat on the window's thread.
    {
        const auto planned = [&]() { return !w.Planner().Busy(); };
        while (!planned())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        const QAbstractItemModel* model = file1->model();
        const auto shows = [&](int row) {
            // Keep prefix: the new name is the old one.
            return model->index(row, 1).data().toString() == model->index(row, 0).data().toString();
        };
        const QModelIndex bottom = file1->indexAt(QPoint(1, file1->viewport()->height() - 2));
        const int lastVisible = bottom.isValid() ? bottom.row() : 0;
        if (shows(0))
            Fail("the column shows the names before the rules change");
        QTimer heartbeat;
        heartbeat.setInterval(5);
        QElapsedTimer sinceBeat;
        qint64 gap = 0;
        QObject::connect(&heartbeat, &QTimer::timeout,
                         [&]() { gap = std::max(gap, sinceBeat.restart()); });
        t.restart();
        choose(PrefixKeep, ExtKeep);
        sinceBeat.start();
        heartbeat.start();
        while (!(shows(0) && shows(lastVisible)))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        Print("newname_visible_ms", Ms(t));
        while (!planned() || !shows(int(n) - 1))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        Print("newname_all_ms", Ms(t));
        heartbeat.stop();
        Print("newname_gap_ms", double(gap));
    }

    // A real Start of all, with a heartbeat on the window's thread.
    w.SelectAll();
    ProcessEvents();
    QTimer beat;
    beat.setInterval(5);
    QElapsedTimer sinceBeat;
    qint64 longest = 0;
    int panelChanges = 0;
    QString lastPanel = w.Panel(2);
    QObject::connect(&beat, &QTimer::timeout, [&]() {
        longest = std::max(longest, sinceBeat.nsecsElapsed());
        sinceBeat.restart();
        if (w.Panel(2) != lastPanel) {
            lastPanel = w.Panel(2);
            ++panelChanges;
        }
    });
    beat.start();
    sinceBeat.start();
    t.restart();
    w.Start();
    waitForRun();
    const double startMs = Ms(t);
    longest = std::max(longest, sinceBeat.nsecsElapsed());
    beat.stop();
    Print("start_ms", startMs);
    Print("start_gap_ms", double(longest) / 1e6);
    Print("start_panels", panelChanges);
    if (w.Panel(1) != QLatin1String("Ok") || size_t(file1->model()->rowCount()) != n)
        Fail("the Start did not complete");

    // Escape once a quarter of a second Start of all is done (panel 2 reads "k/n").
    choose(PrefixLower, ExtKeep);
    w.SelectAll();
    ProcessEvents();
    QElapsedTimer sinceEscape;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&]() {
        const QStringList kn = w.Panel(2).split(QLatin1Char('/'));
        if (sinceEscape.isValid() || kn.size() != 2 || kn[0].toLongLong() * 4 < qint64(n))
            return;
        sinceEscape.start();
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(file1, &release);
    });
    w.SetPanel(2, QString());
    watch.start();
    w.Start();
    waitForRun();
    watch.stop();
    // -1: the run had walked every file before the report that Escape waited for.
    const bool completed = w.Panel(1) == QLatin1String("Ok");
    Print("escape_ms", !sinceEscape.isValid() || completed ? -1.0 : Ms(sinceEscape));
    return prompt.messages == 0 ? 0 : 1;
}
