// How long the file list, a preview, a real rename run and its undo take on a large
// directory, each beside the bare system calls that do the same work.
//
//   BenchRun [--files N] [--dir PARENT]
//
// Makes N empty files (default 100000) in a new directory under PARENT (default /tmp), times
// the steps and removes the directory again. The steps: the file list (read and sorted in
// file-manager order), a preview with a counter expression, the real run with the undo
// script on, its undo, and a run that gives every file the same name.
#include "base/RawName.h"
#include "run/RunController.h"
#include "run/RunEngine.h"
#include "shell/DirectoryReader.h"
#include "shell/Prompt.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

// A free-form counter is 16 bits wide, so one run names at most this many files.
constexpr int kFilesPerRun = 30000;

class PrintingPrompt : public Prompt
{
public:
    void Message(const QString& text, const QString& = QString()) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(ShownName(text)));
    }
    bool Question(const QString&, const QString& = QString()) override { return false; }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

// The least the window does: a file list, a selection range, a session and its undo record.
class BenchHost : public RunObserver
{
public:
    QList<QByteArray> names;
    int first = 0; // entries [first, end) are selected
    int end = 0;
    RenameRules rules;
    QStringList undoOld;
    QStringList undoNew;
    qsizetype previewLines = 0;
    PrintingPrompt prompt;
    RunController session;

    RunResult Start(RunChoices request)
    {
        request.names = names.mid(first, end - first);
        request.rules = rules;
        previewLines = 0;
        const std::atomic<bool> stop{false};
        const RunResult result = session.Run(request, *this, stop);
        if (result.touched) {
            undoOld << session.Undoable().oldNames;
            undoNew << session.Undoable().newNames;
        }
        for (const QString& message : result.messages)
            prompt.Message(message);
        return result;
    }
    // The record of every run, given back in one run through the plan, as an undo is.
    UndoResult Undo(const QByteArray& directory, const QStringList& oldNames,
                    const QStringList& newNames)
    {
        RunChoices undo;
        undo.directory = directory;
        for (const QString& name : newNames)
            undo.names << NameToBytes(name);
        undo.givenNames = oldNames;
        undo.keepUndoRecord = false;
        const std::atomic<bool> stop{false};
        const RunResult r = session.Run(undo, *this, stop);
        UndoResult result;
        result.restored = r.renamed;
        for (const KeptName& k : r.kept)
            result.notRestored << k.name + QStringLiteral(": ") + k.reason;
        return result;
    }
    void Progress(const RunProgress&) override {}
    bool ProgressDue(int, int) override { return false; }
    void PreviewLine(const QString&) override { ++previewLines; }
};

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "BenchRun: %s: %s\n", what, std::strerror(errno));
    std::exit(1);
}

int RemoveOne(const char* path, const struct stat*, int, struct FTW*)
{
    return ::remove(path);
}

// Works on any bytes: QDir would skip the names that are not UTF-8.
void RemoveTree(const QByteArray& path)
{
    ::nftw(path.constData(), RemoveOne, 32, FTW_DEPTH | FTW_PHYS);
}

// Names of the kinds a photo or download folder holds: numbers that sort by value, upper
// and lower case, spaces, accents, a few bytes that are not UTF-8, hidden files excluded.
QByteArray MakeName(int i)
{
    const QByteArray n = QByteArray::number(i);
    switch (i % 8) {
    case 0:
        return "photo " + n + ".jpg";
    case 1:
        return "Scan_" + n.rightJustified(6, '0') + ".PNG";
    case 2:
        return "\xc3\xa9t\xc3\xa9 " + n + " notes.txt"; // été
    case 3:
        return "file" + n;
    case 4:
        return "DSC" + n + " (copy).jpeg";
    case 5:
        return "raw\xff" + n + ".bin"; // not UTF-8
    case 6:
        return "Report-" + n + ".v2.tar.gz";
    default:
        return "song " + n + " - Artist.mp3";
    }
}

QList<QByteArray> BareReadAndSort(const QByteArray& dir)
{
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.constData());
    if (!d)
        Fail("opendir");
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && !e->d_name[2])))
            continue;
        names.emplace_back(e->d_name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    QList<QByteArray> out;
    out.reserve(qsizetype(names.size()));
    for (const std::string& s : names)
        out << QByteArray(s.data(), qsizetype(s.size()));
    return out;
}

// Renames each from[i] to to[i] with renameat2(RENAME_NOREPLACE); the number that failed.
int BareRenames(const QByteArray& dir, const QList<QByteArray>& from, const QList<QByteArray>& to)
{
    const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        Fail("open directory");
    int failed = 0;
    for (qsizetype i = 0; i < from.size(); ++i)
        if (::syscall(SYS_renameat2, dfd, from.at(i).constData(), dfd, to.at(i).constData(),
                      RENAME_NOREPLACE) != 0)
            ++failed;
    ::close(dfd);
    return failed;
}

QList<QByteArray> Bytes(const QStringList& names)
{
    QList<QByteArray> out;
    out.reserve(names.size());
    for (const QString& n : names)
        out << NameToBytes(n);
    return out;
}

void Report(const char* what, qint64 ns, qint64 baselineNs, const char* baseline)
{
    const double s = double(ns) / 1e9;
    if (baselineNs > 0)
        std::printf("%-15s %8.3f s = %6.1f x %s (%.3f s)\n", what, s,
                    double(ns) / double(baselineNs), baseline, double(baselineNs) / 1e9);
    else
        std::printf("%-15s %8.3f s\n", what, s);
    std::fflush(stdout);
}

void Usage()
{
    std::fprintf(stderr, "usage: BenchRun [--files N] [--dir PARENT]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    int files = 100000;
    QByteArray parent = "/tmp";
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--files" && i + 1 < argc) {
            bool ok = false;
            files = QByteArray(argv[++i]).toInt(&ok);
            if (!ok || files < 1)
                Usage();
        } else if (arg == "--dir" && i + 1 < argc) {
            parent = argv[++i];
        } else {
            Usage();
        }
    }

    QByteArray root = parent + "/velmora-bench-XXXXXX";
    if (!::mkdtemp(root.data()))
        Fail("mkdtemp");
    const QByteArray dir = root + "/files";
    const QByteArray undoFile = root + "/undo.sh";
    if (::mkdir(dir.constData(), 0755) != 0)
        Fail("mkdir");

    std::printf("BenchRun: %d files in %s\n", files, dir.constData());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < files; ++i) {
        const int fd = ::open(QByteArray(dir + '/' + MakeName(i)).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            Fail("create");
        ::close(fd);
    }
    std::printf("%-15s %8.3f s\n", "create files:", double(timer.nsecsElapsed()) / 1e9);

    // (a) the file list against readdir and a byte sort; the bare loop runs first and warms
    // the directory cache for both.
    BareReadAndSort(dir);
    timer.restart();
    const QList<QByteArray> bare = BareReadAndSort(dir);
    const qint64 bareListNs = timer.nsecsElapsed();
    timer.restart();
    const QList<DirEntry> entries = ReadDirectory(dir, DirectoryFilter());
    const qint64 listNs = timer.nsecsElapsed();
    if (entries.size() != files || bare.size() != files) {
        std::fprintf(stderr, "BenchRun: listed %lld files, expected %d\n",
                     static_cast<long long>(entries.size()), files);
        RemoveTree(root);
        return 1;
    }
    Report("file list:", listNs, bareListNs, "readdir + std::sort");

    BenchHost host;
    host.names.reserve(entries.size());
    for (const DirEntry& e : entries)
        host.names << e.raw;
    host.rules.Prefix.nAction = PrefixFreeForm;
    host.rules.Extension.nAction = ExtKeep;

    RunChoices request;
    request.directory = dir;
    request.settings.UndoFile = QString::fromUtf8(undoFile);

    // A run per kFilesPerRun files, each with its own letter: "IMG_A00001.jpg"...
    const auto runAll = [&](bool preview, int* renamed) {
        qint64 ns = 0;
        for (int first = 0, run = 0; first < files; first += kFilesPerRun, ++run) {
            host.first = first;
            host.end = std::min(files, first + kFilesPerRun);
            host.rules.sExpression =
                QStringLiteral("IMG_%1<ddddd>.<curext>").arg(QChar(QLatin1Char('A' + run)));
            request.preview = preview;
            timer.restart();
            const RunResult r = host.Start(request);
            ns += timer.nsecsElapsed();
            if (r.outcome != RunOutcome::Completed) {
                std::fprintf(stderr, "BenchRun: the run did not complete\n");
                RemoveTree(root);
                std::exit(1);
            }
            *renamed += preview ? int(host.previewLines) : r.renamed;
        }
        return ns;
    };

    // (b) a preview with a counter expression.
    int previewed = 0;
    const qint64 previewNs = runAll(true, &previewed);
    if (previewed != files) {
        std::fprintf(stderr, "BenchRun: previewed %d files, expected %d\n", previewed, files);
        RemoveTree(root);
        return 1;
    }
    Report("preview:", previewNs, 0, nullptr);

    int renamed = 0;

    // (c) the real run with the undo script, and (d) its undo; then the same pairs with bare
    // renameat2 calls, there and back.
    const qint64 runNs = runAll(false, &renamed);
    if (renamed != files || host.undoOld.size() != files) {
        std::fprintf(stderr, "BenchRun: renamed %d files, expected %d\n", renamed, files);
        RemoveTree(root);
        return 1;
    }
    timer.restart();
    const UndoResult undone = host.Undo(dir, host.undoOld, host.undoNew);
    const qint64 undoNs = timer.nsecsElapsed();
    if (undone.restored != files) {
        std::fprintf(stderr, "BenchRun: undo restored %d files, expected %d\n", undone.restored,
                     files);
        RemoveTree(root);
        return 1;
    }
    const QList<QByteArray> oldBytes = Bytes(host.undoOld);
    const QList<QByteArray> newBytes = Bytes(host.undoNew);
    timer.restart();
    const int failedThere = BareRenames(dir, oldBytes, newBytes);
    const qint64 bareRunNs = timer.nsecsElapsed();
    timer.restart();
    const int failedBack = BareRenames(dir, newBytes, oldBytes);
    const qint64 bareUndoNs = timer.nsecsElapsed();
    if (failedThere != 0 || failedBack != 0)
        std::fprintf(stderr, "BenchRun: %d bare renames failed\n", failedThere + failedBack);
    Report("rename run:", runNs, bareRunNs, "bare renameat2 loop");
    Report("undo:", undoNs, bareUndoNs, "bare renameat2 loop");

    // (e) every file onto one name, in one run: each file after the first needs the next free
    // "IMG (k).jpg".
    host.first = 0;
    host.end = files;
    host.undoOld.clear();
    host.undoNew.clear();
    host.rules.sExpression = QStringLiteral("IMG.jpg");
    request.preview = false;
    timer.restart();
    const RunResult same = host.Start(request);
    const qint64 sameNs = timer.nsecsElapsed();
    if (same.outcome != RunOutcome::Completed || same.renamed != files) {
        std::fprintf(stderr, "BenchRun: the run onto one name renamed %d files\n", same.renamed);
        RemoveTree(root);
        return 1;
    }
    const QList<QByteArray> sameOld = Bytes(host.undoOld);
    const QList<QByteArray> sameNew = Bytes(host.undoNew);
    BareRenames(dir, sameNew, sameOld);
    timer.restart();
    const int failedSame = BareRenames(dir, sameOld, sameNew);
    const qint64 bareSameNs = timer.nsecsElapsed();
    if (failedSame != 0)
        std::fprintf(stderr, "BenchRun: %d bare renames failed\n", failedSame);
    Report("onto one name:", sameNs, bareSameNs, "bare renameat2 loop");

    RemoveTree(root);
    return 0;
}
