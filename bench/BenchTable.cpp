// One table: Velmora against the system-call floor and the command-line renamers, on
// directories of N empty files, each case a whole process timed with its peak memory.
//
//   BenchTable [--files 10000,100000] [--repeat 5] [--dir PARENT] [--bin BUILD]
//              [--cases floor,cli,counter,free,script,renumber,perl,mmv,window,compose,
//                       treefloor,tree,treeperl,treefind]
//
// BUILD is the build tree that holds velmora-cli and bench/ (default: the one this program
// lies in). Before every repetition of every case the files are made again in a new
// directory, and sync(2) runs so that no write-back of their creation falls into the timing.
// Cases, each given the same N names ("a-photo 000123.txt"...; the first letter splits them
// into four groups):
//   floor    bench/BenchFloor: readdir, then per file its undo and log line, each with one
//            write(2) before its renameat2(RENAME_NOREPLACE); the undo script rewritten in
//            reverse order at the end
//   cli      velmora-cli -p upper --undo-file U --log-file L (lines to /dev/null)
//   counter  velmora-cli "Modify prefix" with a counter and a search, both journals; a counter
//            holds 16 bits, so this runs as four processes, one a group (--pattern 'a-*'...)
//   free     velmora-cli -e 'x-<PRUpper>.<curext>', both journals
//   script   velmora-cli --script with a newName(file) that upper-cases the prefix, both
//            journals
//   renumber velmora-cli "Modify prefix" to the same text and a counter one higher, both
//            journals, over files "a-00001.txt"... in four groups (four processes): each
//            group is a chain whose every new name is the old name of the next file
//   perl     Debian's perl rename fed by find -print0 (no journals)
//   mmv      mmv '*.txt' '#u1.txt' (no journals)
//   window   bench/BenchWindow: the main window offscreen (list, selections, Preview, Start
//            with both journals, Escape)
//   compose  ComposeName alone, per action family, in this process
// and on a tree: the same N names spread over 1,000 folders ("f000"..., a tenth of N when N is
// below 10,000), the folders themselves left as they are:
//   treefloor bench/BenchFloor -r: the floor, folder by folder, each from the top's descriptor
//   tree      velmora-cli -r -p upper --undo-file U --log-file L
//   treeperl  Debian's perl rename fed by find -type f -print0 (no journals)
//   treefind  find -type f -exec perl rename {} + (no journals)
// Times are medians of the repetitions (their spread beside them); peak memory is the
// maximum resident set size that wait4(2) reports for the whole process, which BenchSpawn
// runs so that none of this program's own pages count.
#include "naming/RenameRules.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

// Prints one line on standard error and ends the whole program with status 1. Callers build the
// full message, with any strerror text already in it, so every setup or check failure stops the
// table before anything is printed.
[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "BenchTable: %s\n", what.c_str());
    std::exit(1);
}

// Reads the monotonic clock as seconds in a double. Changes to the wall clock during a case do not
// move it. Only differences of two readings are used.
double Now()
{
    struct timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Builds the i-th of n test names, with the group letter in front. Example: i = 5, n = 100 picks
// the pattern "scan_%d_page" (5 % 4 = 1) and group 5 * 4 / 100 = 0, giving "a-scan_5_page.txt".
// Each name carries i, so no two are equal. For 0 <= i < n the group runs from 'a' to 'd', which
// matches the four "a-*" to "d-*" patterns of the grouped cases.
std::string Name(int i, int n)
{
    // The four patterns take turns by i % 4. Only "photo" names contain the text that the counter
    // case searches for.
    static const char* const kinds[] = {"photo %06d", "scan_%d_page", "notes-%d draft", "img%d"};
    char stem[64];
    std::snprintf(stem, sizeof stem, kinds[i % 4], i);
    // The long long product keeps i * 4 from overflowing an int when i is large.
    const char group = char('a' + int((long long)i * 4 / n));
    return std::string(1, group) + "-" + stem + ".txt";
}

// Creates a new directory, failing if it already exists, then one empty file per name. O_EXCL
// turns a name that already exists, such as a duplicate in the list, into a failure instead of a
// silent reuse.
void MakeFiles(const std::string& dir, const std::vector<std::string>& names)
{
    if (::mkdir(dir.c_str(), 0755) != 0)
        Fail("mkdir " + dir + ": " + std::strerror(errno));
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const std::string& name : names) {
        // openat resolves each name against the open directory, not through the full path again.
        const int fd = ::openat(dfd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            Fail("create " + name + ": " + std::strerror(errno));
        ::close(fd);
    }
    ::close(dfd);
}

// Removes a path and everything below it. If the path cannot be opened as a directory, it is
// unlinked as a file. Errors of unlink and rmdir are ignored.
void RemoveTree(const std::string& path)
{
    DIR* d = ::opendir(path.c_str());
    if (!d) {
        ::unlink(path.c_str());
        return;
    }
    // All names are read first and removed afterwards, so the directory is not changed while
    // readdir is still walking it.
    std::vector<std::string> entries;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            entries.emplace_back(e->d_name);
    }
    ::closedir(d);
    // unlink fails on a directory, and that failure is what sends a folder into the recursive
    // call.
    for (const std::string& e : entries) {
        const std::string p = path + "/" + e;
        if (::unlink(p.c_str()) != 0)
            RemoveTree(p);
    }
    ::rmdir(path.c_str());
}

// Calls `visit` with the name of each entry of `dir` but the hidden ones.
template <typename Visit> void ForEachEntry(const std::string& dir, Visit visit)
{
    // A directory that cannot be opened yields no calls. Any name that starts with '.' is skipped,
    // which covers ".", ".." and hidden files.
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] != '.')
            visit(e->d_name);
    }
    ::closedir(d);
}

// The number of files in `dir`, and how many still bear one of `before`.
std::pair<size_t, size_t> Census(const std::string& dir,
                                 const std::unordered_set<std::string>& before)
{
    // Counts every visible entry and, of those, the ones whose name is still in `before`. After a
    // full rename run, unchanged is expected to be 0.
    size_t files = 0;
    size_t unchanged = 0;
    ForEachEntry(dir, [&](const char* name) {
        ++files;
        if (before.count(name))
            ++unchanged;
    });
    return {files, unchanged};
}

// Census over the folders of a tree.
std::pair<size_t, size_t> TreeCensus(const std::string& dir,
                                     const std::unordered_set<std::string>& before)
{
    // Treats each entry at the top as a folder and adds up its counts. An entry that is not a
    // directory adds 0 and 0, because Census cannot open it.
    size_t files = 0;
    size_t unchanged = 0;
    ForEachEntry(dir, [&](const char* name) {
        const auto [f, u] = Census(dir + "/" + name, before);
        files += f;
        unchanged += u;
    });
    return {files, unchanged};
}

// The outcome of one process run: wall time, processor time and peak memory from the spawner, plus
// the figures parsed from its output.
struct Sample
{
    double seconds = 0;
    double cpuSeconds = 0; // user + system
    double maxRssMb = 0;
    // Filled only when standard output went to a real file; see the parsing at the end of
    // RunProcess.
    std::map<std::string, double> figures; // "key value" lines a program printed
};

// The small program that runs each case and reports its peak memory and processor time.
std::string g_spawn;

// Runs argv in `cwd` with standard output to `out`, and times it.
Sample RunProcess(const std::vector<std::string>& argv, const std::string& cwd,
                  const std::string& out, const std::vector<std::string>& env = {})
{
    // BenchSpawn gets this number as its first argument and writes its report line there. So the
    // write end of the report pipe must sit on exactly this descriptor in the child.
    constexpr int kReportFd = 3;
    // The spawner's argument list is its own path, the descriptor number, and then the case's
    // argv, which it runs through execvp.
    std::vector<std::string> spawned = {g_spawn, std::to_string(kReportFd)};
    spawned.insert(spawned.end(), argv.begin(), argv.end());
    std::vector<char*> args;
    for (const std::string& a : spawned)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Both ends are close-on-exec. The read end and the original write end therefore do not reach
    // the spawned programs; only the copy placed on descriptor 3 survives the exec.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        Fail("pipe");
    // The clock starts before fork, so the measured seconds include starting BenchSpawn as well as
    // the case.
    const double start = Now();
    const pid_t pid = ::fork();
    if (pid < 0)
        Fail("fork");
    // Child side: it enters the case's working directory, sends standard output to `out`, and
    // exits with 126 if any of these steps fails.
    if (pid == 0) {
        if (::chdir(cwd.c_str()) != 0)
            _exit(126);
        // The file itself is opened close-on-exec. The copy made by dup2 on descriptor 1 does not
        // carry the flag and stays open across exec.
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::dup2(fd, 1) < 0)
            _exit(126);
        // dup2 onto itself would keep close-on-exec.
        if (report[1] == kReportFd ? ::fcntl(kReportFd, F_SETFD, 0) < 0
                                   : ::dup2(report[1], kReportFd) < 0)
            _exit(126);
        // putenv changes only the child's environment, which execv hands on. The strings are the
        // child's copies of `env`, and they stay alive until the exec.
        for (const std::string& e : env)
            ::putenv(const_cast<char*>(e.c_str()));
        ::execv(args[0], args.data());
        // This is reached only if execv failed. The parent then sees a non-zero status and an
        // empty pipe, and fails.
        _exit(127);
    }
    ::close(report[1]);
    int spawnStatus = 0;
    // Waiting before reading does not block the spawner: its single line is under 96 bytes, far
    // below what a pipe buffers.
    if (::waitpid(pid, &spawnStatus, 0) < 0)
        Fail("waitpid");
    Sample s;
    // Wall time is taken when the spawner has been reaped, which happens after it has waited for
    // the case.
    s.seconds = Now() - start;
    // The buffer starts zeroed and read takes at most 95 bytes, so sscanf always sees a terminated
    // string.
    char line[96] = {};
    const ssize_t got = ::read(report[0], line, sizeof line - 1);
    ::close(report[0]);
    long maxRssKb = 0;
    long long cpuUs = 0;
    int status = -1;
    // The spawner's exit code is 0 only when it wrote the whole line. Codes 2 and 3, or a short or
    // unparsable line, all mean the case could not be measured.
    if (!WIFEXITED(spawnStatus) || WEXITSTATUS(spawnStatus) != 0 || got <= 0 ||
        std::sscanf(line, "%ld %lld %d", &maxRssKb, &cpuUs, &status) != 3)
        Fail(argv[0] + " could not be run through " + g_spawn);
    s.maxRssMb = double(maxRssKb) / 1024.0;
    s.cpuSeconds = double(cpuUs) / 1e6;
    // `status` is the raw wait status that the spawner got for the case itself, so the wait macros
    // are applied to it here as well.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(argv[0] + " failed with status " + std::to_string(status));
    // Reads whitespace-separated "key value" pairs until the first pair that does not parse. A key
    // seen twice keeps its last value.
    if (out != "/dev/null") {
        if (FILE* f = std::fopen(out.c_str(), "r")) {
            char key[128];
            double value = 0;
            // %127s leaves room for the terminating byte in the 128-byte key.
            while (std::fscanf(f, "%127s %lf", key, &value) == 2)
                s.figures[key] = value;
            std::fclose(f);
        }
    }
    return s;
}

// Median and range of one column over the repetitions.
struct Stat
{
    double median = 0;
    double low = 0;
    double high = 0;
};

// Takes its vector by value, so sorting does not reorder the caller's data. Example: {3, 1, 2, 4}
// sorts to 1 2 3 4, m = 2, and the even count gives median (2 + 3) / 2 = 2.5, low 1, high 4. An
// empty vector gives all zeros.
Stat Summary(std::vector<double> v)
{
    Stat s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    s.median = v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    s.low = v.front();
    s.high = v.back();
    return s;
}

// A case is built by aggregate initialisation, so the field order matters. Example: the renumber
// entry ends with "false, true", which means checkRenamed false and numbered true. The tree
// entries end with "true, false, true".
struct Case
{
    std::string key;
    std::string label;
    bool journals = true;
    // Runs the case on the files of `dir` (journals beside it in `work`).
    std::function<Sample(const std::string& dir, const std::string& work)> run;
    // When set, any file still bearing one of its original names fails the repetition.
    bool checkRenamed = true;
    // Its files are "a-00001.txt"... in four groups of numbers that follow each other, and
    // each group moves up by one: a chain a group, every name but the first taken.
    bool numbered = false;
    // Its files lie in folders below the directory.
    bool tree = false;
};

// Example: n = 100000 gives 1000 folders, n = 5000 gives 500, and n = 4 gives max(1, 0) = 1. The
// count never exceeds n, so the first `folders` files make every folder.
int TreeFolders(int n)
{
    return n >= 10000 ? 1000 : std::max(1, n / 10);
}

// `names` spread over TreeFolders(n) folders of `dir`, one after another.
void MakeTree(const std::string& dir, const std::vector<std::string>& names)
{
    if (::mkdir(dir.c_str(), 0755) != 0)
        Fail("mkdir " + dir + ": " + std::strerror(errno));
    // Files are dealt out in turn: file i goes to folder i % folders. With 1000 folders, file 1234
    // lands in f234. Names up to f999 fit the "f%03d" pattern and its 16-byte buffer.
    const int folders = TreeFolders(int(names.size()));
    int folderFd = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        const int f = int(i % size_t(folders));
        char folder[16];
        std::snprintf(folder, sizeof folder, "f%03d", f);
        const std::string path = dir + "/" + folder;
        // Only while i < folders is i % folders a folder not yet made, so each folder is created
        // exactly once, by its first file.
        if (i < size_t(folders) && ::mkdir(path.c_str(), 0755) != 0)
            Fail("mkdir " + path + ": " + std::strerror(errno));
        // The folder is opened again for each file, and the file is created with openat relative
        // to it.
        folderFd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int fd =
            ::openat(folderFd, names[i].c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            Fail("create " + names[i] + ": " + std::strerror(errno));
        ::close(fd);
        ::close(folderFd);
    }
}

// The files of a numbered case: four groups, "a-00001.txt" to "a-0NNNN.txt" and so on.
std::vector<std::string> NumberedNames(int n)
{
    std::vector<std::string> names;
    // The group size is n / 4 rounded up. Example: n = 10 gives group 3, so names run a-00001 to
    // a-00003, b-00001 to b-00003, c-00001 to c-00003 and d-00001. In the renumber case each group
    // moves up by one, which leaves 10 - 4 = 6 of the original names in use.
    const int group = (n + 3) / 4;
    for (int i = 0; i < n; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%c-%05d.txt", 'a' + i / group, i % group + 1);
        names.push_back(name);
    }
    return names;
}

// Per N and case, one entry per repetition in each vector. figures holds one vector per key that
// the program printed.
struct Result
{
    std::vector<double> seconds;
    std::vector<double> cpu;
    std::vector<double> rss;
    std::map<std::string, std::vector<double>> figures;
};

// One row of the ComposeName table: the family label and its best time per name in nanoseconds.
struct ComposeFigure
{
    std::string label;
    double nsPerName = 0;
};

// ComposeName alone over `names`, the best of `repeat` passes (ns a name).
std::vector<ComposeFigure> ComposeBench(const std::vector<std::string>& raw, int repeat)
{
    // Both forms of every name are built once, before any timing starts, so the passes measure
    // only the ComposeName calls.
    QStringList names;
    std::vector<FileAt> files;
    for (const std::string& s : raw) {
        names << QString::fromStdString(s);
        files.push_back(FileAt{QByteArrayLiteral("/nonexistent"), QByteArray::fromStdString(s)});
    }
    struct Family
    {
        const char* label;
        std::function<void(RenameRules&)> set;
    };
    // Each family starts from a default RenameRules and sets only the fields of its own action.
    // The extension is set to be kept before the family's setter runs.
    const std::vector<Family> families = {
        {"Upper Case", [](RenameRules& r) { r.Prefix.nAction = PrefixUpper; }},
        {"Lower Case", [](RenameRules& r) { r.Prefix.nAction = PrefixLower; }},
        {"Toggle Case", [](RenameRules& r) { r.Prefix.nAction = PrefixToggle; }},
        {"Capitalize", [](RenameRules& r) { r.Prefix.nAction = PrefixCapitalize; }},
        {"Invert", [](RenameRules& r) { r.Prefix.nAction = PrefixInvert; }},
        {"Modify: add text",
         [](RenameRules& r) {
             r.Prefix.nAction = PrefixModify;
             r.Prefix.nTextMode = TextMode::TextAdd;
             r.Prefix.sAddText = QStringLiteral("new ");
         }},
        {"Modify: counter + search",
         [](RenameRules& r) {
             r.Prefix.nAction = PrefixModify;
             r.Prefix.bCounter = true;
             r.Prefix.nCounterDigits = 6;
             r.Prefix.nCounterBegin = -32768;
             r.Prefix.nCounterPlace = Place::PlaceLeft;
             r.Prefix.sSearch = QStringLiteral("photo");
             r.Prefix.sReplace = QStringLiteral("pic");
         }},
        {"System date", [](RenameRules& r) { r.Prefix.nAction = PrefixSysDate; }},
        {"Free form (no counter)",
         [](RenameRules& r) {
             r.Prefix.nAction = PrefixFreeForm;
             r.sExpression = QStringLiteral("x-<PRUpper>.<curext>");
         }},
    };
    std::vector<ComposeFigure> out;
    const NamingContext context{};
    for (const Family& f : families) {
        RenameRules rules;
        rules.Extension.nAction = ExtKeep;
        f.set(rules);
        QList<ExprToken> tokens;
        // Only free-form rules need an expression. It is parsed once per family, outside the timed
        // loop.
        if (rules.Prefix.nAction == PrefixFreeForm)
            tokens = ParseExpression(rules.sExpression).tokens;
        // A counter holds 16 bits: a pass is cut into runs of 60,000 names.
        double best = 1e18;
        // Over `repeat` passes, the fastest pass per name is kept, so one slow pass does not raise
        // the figure.
        for (int r = 0; r < repeat; ++r) {
            // Counters restart at each pass and at every 60,000th name. With 100,000 names a pass
            // restarts them at 0 and at 60,000.
            RunCounters counters = StartCounters(rules);
            // The name lengths are summed so the results are used. A total of zero ends the bench.
            qsizetype sink = 0;
            QElapsedTimer t;
            t.start();
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (i % 60000 == 0)
                    counters = StartCounters(rules);
                sink += ComposeName(files[size_t(i)], names.at(i), rules, counters, tokens, context)
                            .sName.size();
            }
            // Per-name time is the elapsed nanoseconds of the pass divided by the number of names.
            best = std::min(best, double(t.nsecsElapsed()) / double(names.size()));
            if (sink == 0)
                Fail("ComposeName gave nothing");
        }
        out.push_back({f.label, best});
    }
    return out;
}

// Keeps empty fields: "a,,b" gives {"a", "", "b"}, and "" gives {""}. For the last field end is
// npos, and substr clamps the length to the rest of the string.
std::vector<std::string> Split(const std::string& s, char by)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = s.find(by, start);
        out.push_back(s.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

// The directory part of this program's resolved path, or of argv0 when /proc cannot be read.
// readlink does not terminate its output, so the string is built from the returned length. A path
// without '/' is returned whole.
std::string ProgramDirectory(const char* argv0)
{
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string self = n > 0 ? std::string(buffer, size_t(n)) : std::string(argv0);
    return self.substr(0, self.rfind('/'));
}

// Checks execute permission for the current user, as access(2) does.
bool Executable(const std::string& path)
{
    return ::access(path.c_str(), X_OK) == 0;
}

// "NO " has a trailing space so it is as wide as "yes" and the report columns stay aligned.
const char* Mark(bool ok)
{
    return ok ? "yes" : "NO ";
}

} // namespace

int main(int argc, char** argv)
{
    // Sets the default QLocale so any locale-dependent text built through Qt here reads the same
    // on every machine.
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Two sizes by default: 10,000 and 100,000 files.
    std::vector<int> sizes = {10000, 100000};
    int repeat = 5;
    std::string parent = "/tmp";
    std::string benchDir = ProgramDirectory(argv[0]);
    // The build tree is taken as the parent of this program's directory. Example: /x/build/bench
    // gives /x/build.
    std::string build = benchDir.substr(0, benchDir.rfind('/'));
    std::unordered_set<std::string> chosen = {"floor",     "cli",  "counter",  "free",    "script",
                                              "renumber",  "perl", "mmv",      "window",  "compose",
                                              "treefloor", "tree", "treeperl", "treefind"};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        // atoi gives 0 for a size that is not a number, and the at-least-4 check below then
        // rejects it.
        if (arg == "--files" && more) {
            sizes.clear();
            for (const std::string& s : Split(argv[++i], ','))
                sizes.push_back(std::atoi(s.c_str()));
        } else if (arg == "--repeat" && more) {
            // A repetition count below 1, or one that does not parse, becomes 1.
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--dir" && more) {
            parent = argv[++i];
        } else if (arg == "--bin" && more) {
            // --bin moves both the build tree and its bench directory.
            build = argv[++i];
            benchDir = build + "/bench";
        } else if (arg == "--cases" && more) {
            chosen.clear();
            for (const std::string& s : Split(argv[++i], ','))
                chosen.insert(s);
        } else {
            std::fprintf(stderr,
                         "usage: BenchTable [--files N,N...] [--repeat R] [--dir PARENT] "
                         "[--bin BUILD] [--cases floor,cli,counter,free,script,renumber,perl,"
                         "mmv,window,compose]\n");
            return 2;
        }
    }
    // Each N must allow four groups, and Name and NumberedNames divide by it.
    for (int n : sizes) {
        if (n < 4)
            Fail("--files: at least 4 files");
    }
    // Absolute: each case runs in its own working directory.
    if (char* real = ::realpath(build.c_str(), nullptr)) {
        // If the bench directory lies under the build path, its remainder is kept and rejoined to
        // the resolved path. Example: build "../b" and bench "../b/bench" become "/abs/b" and
        // "/abs/b/bench".
        const bool defaultBench = benchDir.rfind(build, 0) == 0;
        const std::string rest = defaultBench ? benchDir.substr(build.size()) : std::string();
        build = real;
        if (defaultBench)
            benchDir = build + rest;
        std::free(real);
    }
    const std::string cli = build + "/velmora-cli";
    const std::string floorProgram = benchDir + "/BenchFloor";
    g_spawn = benchDir + "/BenchSpawn";
    const std::string windowProgram = benchDir + "/BenchWindow";
    // The three programs every run needs are checked up front; BenchWindow and the outside tools
    // only when a chosen case uses them.
    if (!Executable(cli) || !Executable(floorProgram) || !Executable(g_spawn))
        Fail("velmora-cli, BenchFloor or BenchSpawn is missing in " + build);
    if (chosen.count("window") && !Executable(windowProgram))
        Fail("BenchWindow is missing in " + benchDir);
    if (((chosen.count("perl") || chosen.count("treeperl") || chosen.count("treefind")) &&
         !Executable("/usr/bin/file-rename")) ||
        (chosen.count("mmv") && !Executable("/usr/bin/mmv")))
        Fail("perl rename (file-rename) or mmv is missing: apt-get install rename mmv");

    // mkdtemp replaces the trailing XXXXXX in place, which is why the buffer of `root` is passed.
    std::string root = parent + "/velmora-table-XXXXXX";
    if (!::mkdtemp(root.data()))
        Fail("mkdtemp");
    const std::string upperScript = root + "/upper.js";
    // The script gives back the prefix in upper case and the extension unchanged, the same result
    // as "-p upper".
    if (FILE* f = std::fopen(upperScript.c_str(), "w")) {
        std::fputs("function newName(file) {\n"
                   "    return file.prefix.toUpperCase() + \".\" + file.extension;\n}\n",
                   f);
        std::fclose(f);
    } else {
        Fail("cannot write " + upperScript);
    }

    // The inner lambda copies `rules` and refers to the other locals of main, which outlive every
    // call. Output goes to /dev/null, so these cases report no figures.
    const auto cliCase = [&](std::vector<std::string> rules) {
        return [&, rules](const std::string& dir, const std::string& work) {
            std::vector<std::string> args = {cli, "-C", dir};
            args.insert(args.end(), rules.begin(), rules.end());
            args.insert(args.end(),
                        {"--undo-file", work + "/undo.sh", "--log-file", work + "/log"});
            return RunProcess(args, work, "/dev/null");
        };
    };
    // A counter holds 16 bits: one process a group of names ("a-*"...), each with its own
    // journals.
    const auto groupCase = [&](std::function<std::vector<std::string>(char)> rules) {
        // Runs four processes, one per group, each with its own journals. Their times add up,
        // while peak memory is the largest of the four, since they run one after another.
        return [&, rules](const std::string& dir, const std::string& work) {
            Sample total;
            for (char g = 'a'; g <= 'd'; ++g) {
                std::vector<std::string> args = {cli, "-C", dir, "--pattern",
                                                 std::string(1, g) + "-*"};
                const std::vector<std::string> r = rules(g);
                args.insert(args.end(), r.begin(), r.end());
                args.insert(args.end(), {"--undo-file", work + "/undo-" + g + ".sh", "--log-file",
                                         work + "/log-" + g});
                const Sample s = RunProcess(args, work, "/dev/null");
                total.seconds += s.seconds;
                total.cpuSeconds += s.cpuSeconds;
                total.maxRssMb = std::max(total.maxRssMb, s.maxRssMb);
            }
            return total;
        };
    };
    // The order of this list is the order of the rows in every table.
    std::vector<Case> cases = {
        {"floor", "floor: renameat2 + undo and log lines", true,
         [&](const std::string& dir, const std::string& work) {
             return RunProcess({floorProgram, dir, work + "/undo.sh", work + "/log"}, work,
                               "/dev/null");
         }},
        {"cli", "velmora-cli -p upper", true, cliCase({"-p", "upper"})},
        {"counter", "velmora-cli modify: counter + search", true,
         groupCase([](char) -> std::vector<std::string> {
             return {"-p",       "modify", "--counter", "1:1:5:dec:left",
                     "--search", "photo",  "--replace", "pic"};
         })},
        {"free", "velmora-cli -e 'x-<PRUpper>.<curext>'", true,
         cliCase({"-e", "x-<PRUpper>.<curext>"})},
        {"script", "velmora-cli --script (upper case)", true, cliCase({"--script", upperScript})},
        {"perl", "perl rename (find -print0), no journal", false,
         [&](const std::string& dir, const std::string& work) {
             // Runs in the files' own directory. -maxdepth 1 restricts find to that one folder.
             return RunProcess({"/bin/sh", "-c",
                                "find . -maxdepth 1 -type f -print0 | /usr/bin/file-rename -0 "
                                "'s/^(.*)\\.txt$/\\U$1\\E.txt/'"},
                               dir, work + "/perl.out");
         }},
        {"mmv", "mmv '*.txt' '#u1.txt', no journal", false,
         [&](const std::string& dir, const std::string& work) {
             // No shell is involved, so the "*.txt" pattern reaches mmv as written.
             return RunProcess({"/usr/bin/mmv", "*.txt", "#u1.txt"}, dir, work + "/mmv.out");
         }},
        {"renumber", "velmora-cli renumber by one (chains)", true,
         groupCase([](char g) -> std::vector<std::string> {
             // Keeps the group's own letter and dash as the text, so only the number part changes.
             return {"-p",        "modify",         "--text", std::string(1, g) + "-",
                     "--counter", "2:1:5:dec:right"};
         }),
         false, true},
        {"treefloor", "tree floor: renameat2 + lines, folder by folder", true,
         [&](const std::string& dir, const std::string& work) {
             return RunProcess({floorProgram, "-r", dir, work + "/undo.sh", work + "/log"}, work,
                               "/dev/null");
         },
         true, false, true},
        {"tree", "velmora-cli -r -p upper (tree)", true,
         [&](const std::string& dir, const std::string& work) {
             return RunProcess({cli, "-C", dir, "-r", "-p", "upper", "--undo-file",
                                work + "/undo.sh", "--log-file", work + "/log"},
                               work, "/dev/null");
         },
         true, false, true},
        {"treeperl", "perl rename (find -type f -print0), tree", false,
         [&](const std::string& dir, const std::string& work) {
             return RunProcess({"/bin/sh", "-c",
                                "find . -type f -print0 | /usr/bin/file-rename -0 "
                                "'s{([^/]*)\\.txt$}{\\U$1\\E.txt}'"},
                               dir, work + "/perl.out");
         },
         true, false, true},
        {"treefind", "find -type f -exec perl rename {} +, tree", false,
         [&](const std::string& dir, const std::string& work) {
             return RunProcess({"/bin/sh", "-c",
                                "find . -type f -exec /usr/bin/file-rename "
                                "'s{([^/]*)\\.txt$}{\\U$1\\E.txt}' {} +"},
                               dir, work + "/find.out");
         },
         true, false, true},
        {"window", "window offscreen (whole process)", true,
         [&](const std::string& dir, const std::string& work) {
             // The window's output file is parsed into the step figures used below. The
             // environment entry selects the offscreen platform. checkRenamed is false.
             return RunProcess({windowProgram, dir, work + "/undo.sh", work + "/log"}, work,
                               work + "/window.out", {"QT_QPA_PLATFORM=offscreen"});
         },
         false},
    };

    std::printf("BenchTable: N = ");
    for (int n : sizes)
        std::printf("%d ", n);
    std::printf("files, %d repetitions, in %s\n", repeat, root.c_str());
    std::fflush(stdout);

    std::map<int, std::map<std::string, Result>> results;
    std::map<int, std::vector<ComposeFigure>> composed;
    // The names and their set are built once per N and shared by all repetitions and cases.
    for (int n : sizes) {
        std::vector<std::string> names;
        std::unordered_set<std::string> before;
        for (int i = 0; i < n; ++i) {
            names.push_back(Name(i, n));
            before.insert(names.back());
        }
        const std::vector<std::string> numbered = NumberedNames(n);
        const std::unordered_set<std::string> numberedBefore(numbered.begin(), numbered.end());
        // Each repetition runs every chosen case once. Cases therefore alternate, instead of all
        // repetitions of one case running back to back.
        for (int r = 0; r < repeat; ++r) {
            for (const Case& c : cases) {
                if (!chosen.count(c.key))
                    continue;
                // Each case works in its own folder: the files in "files", the journals and output
                // beside them.
                const std::string work = root + "/" + c.key;
                const std::string dir = work + "/files";
                ::mkdir(work.c_str(), 0755);
                // Tree cases spread the same names over folders. Numbered cases use the chain
                // names instead.
                if (c.tree)
                    MakeTree(dir, names);
                else
                    MakeFiles(dir, c.numbered ? numbered : names);
                ::sync();
                // Example of the check that follows: with n = 10, a numbered case must leave 10
                // files of which 6 keep an original name.
                const Sample s = c.run(dir, work);
                const auto [files, unchanged] =
                    c.tree ? TreeCensus(dir, before)
                           : Census(dir, c.numbered ? numberedBefore : before);
                // A chain leaves every name of its group taken again but the first.
                if (files != size_t(n) || (c.checkRenamed && unchanged != 0) ||
                    (c.numbered && unchanged != size_t(n - 4)))
                    Fail(c.label + ": " + std::to_string(files) + " files, " +
                         std::to_string(unchanged) + " not renamed");
                Result& res = results[n][c.key];
                res.seconds.push_back(s.seconds);
                res.cpu.push_back(s.cpuSeconds);
                res.rss.push_back(s.maxRssMb);
                for (const auto& [k, v] : s.figures)
                    res.figures[k].push_back(v);
                // The work folder is removed after every run, so the next repetition starts from a
                // fresh directory.
                RemoveTree(work);
                std::fprintf(stderr, "  N=%d run %d %-8s %.3f s\n", n, r + 1, c.key.c_str(),
                             s.seconds);
            }
        }
        // Timed in this process after the repetitions, on the same names.
        if (chosen.count("compose"))
            composed[n] = ComposeBench(names, repeat);
    }
    // All test files are gone before any table line is printed.
    RemoveTree(root);

    // The table.
    const auto median = [&](int n, const std::string& key) {
        const auto it = results[n].find(key);
        return it == results[n].end() ? Stat{} : Summary(it->second.seconds);
    };
    // Figures come only from the window case. A missing key gives zeros.
    const auto figure = [&](int n, const std::string& key) {
        const auto it = results[n].find("window");
        if (it == results[n].end() || !it->second.figures.count(key))
            return Stat{};
        return Summary(it->second.figures.at(key));
    };
    std::map<int, double> floorSeconds;
    for (int n : sizes) {
        // Stays 0 when the floor case was not chosen, which leaves the ratio columns blank.
        floorSeconds[n] = median(n, "floor").median;
        std::printf("\n== N = %d files, medians of %d runs [min-max] ==\n", n, repeat);
        const double floorCpu =
            results[n].count("floor") ? Summary(results[n]["floor"].cpu).median : 0;
        std::printf("%-42s %9s %17s %8s %8s %8s %9s\n", "whole process", "time s", "[min-max]",
                    "x floor", "cpu s", "x floor", "peak MB");
        for (const Case& c : cases) {
            if (!results[n].count(c.key))
                continue;
            const Stat t = Summary(results[n][c.key].seconds);
            const Stat cpu = Summary(results[n][c.key].cpu);
            const Stat m = Summary(results[n][c.key].rss);
            char ratio[32] = "";
            char cpuRatio[32] = "";
            if (floorSeconds[n] > 0)
                std::snprintf(ratio, sizeof ratio, "%.2f", t.median / floorSeconds[n]);
            if (floorCpu > 0)
                std::snprintf(cpuRatio, sizeof cpuRatio, "%.2f", cpu.median / floorCpu);
            std::printf("%-42s %9.3f   [%6.3f-%6.3f] %8s %8.3f %8s %9.1f\n", c.label.c_str(),
                        t.median, t.low, t.high, ratio, cpu.median, cpuRatio, m.median);
        }
        if (results[n].count("window")) {
            std::printf("%-42s %9s %17s %8s\n", "window step (in the process)", "ms", "[min-max]",
                        "x floor");
            // Window steps are in milliseconds. For the ratio they are divided by 1000 first.
            // Example: a 500 ms preview against a 2 s floor gives 0.25.
            const struct
            {
                const char* key;
                const char* label;
                bool versusFloor;
            } steps[] = {
                {"bare_list_ms", "readdir + fstatat + sort (list floor)", false},
                {"list_ms", "list into File1", false},
                {"selectall_ms", "Select All", false},
                {"unselect_ms", "Unselect", false},
                {"step_ms", "Step 2", false},
                {"invert_ms", "Invert (of a stepped selection)", false},
                {"preview_ms", "Preview of all", true},
                {"start_ms", "Start of all (undo + log)", true},
                {"start_gap_ms", "  longest gap without repaint", false},
                {"escape_ms", "Escape until the run ended", false},
            };
            for (const auto& step : steps) {
                const Stat s = figure(n, step.key);
                char ratio[32] = "";
                if (step.versusFloor && floorSeconds[n] > 0)
                    std::snprintf(ratio, sizeof ratio, "%.2f", s.median / 1000.0 / floorSeconds[n]);
                std::printf("%-42s %9.1f   [%6.1f-%6.1f] %8s\n", step.label, s.median, s.low,
                            s.high, ratio);
            }
            // Printed as a plain count, with no range or ratio.
            std::printf("%-42s %9.0f\n", "  panel 2 changes seen during Start",
                        figure(n, "start_panels").median);
            std::printf("%-42s %9.1f\n", "peak MB with N listed",
                        figure(n, "rss_listed_kb").median / 1024.0);
        }
        if (composed.count(n)) {
            std::printf("%-42s %9s %17s %8s\n", "ComposeName alone (best pass)", "ns/name",
                        "names/s", "% floor");
            for (const ComposeFigure& f : composed[n]) {
                // The floor's time per file in nanoseconds. Example: 2 s for 100,000 files is
                // 20,000 ns, so a name composed in 400 ns shows 2.0 %.
                const double perFile = floorSeconds[n] > 0 ? floorSeconds[n] * 1e9 / n : 0;
                char share[32] = "";
                if (perFile > 0)
                    std::snprintf(share, sizeof share, "%.1f", 100.0 * f.nsPerName / perFile);
                // Names per second is 1e9 divided by the nanoseconds per name.
                std::printf("%-42s %9.0f %17.0f %8s\n", f.label.c_str(), f.nsPerName,
                            1e9 / f.nsPerName, share);
            }
        }
    }

    // The figures to reach, at the largest N.
    const int big = *std::max_element(sizes.begin(), sizes.end());
    const double fl = floorSeconds[big];
    std::printf("\n== Figures at N = %d ==\n", big);
    const auto line = [](bool ok, const std::string& text) {
        std::printf("  %s  %s\n", Mark(ok), text.c_str());
    };
    char buf[256];
    // Each line prints "yes" or "NO " against its stated bound. Here the command-line renamer with
    // both journals must stay within 1.2 times the floor's wall time.
    if (fl > 0 && results[big].count("cli")) {
        const double c = median(big, "cli").median;
        const double rss = Summary(results[big]["cli"].rss).median;
        std::snprintf(buf, sizeof buf, "velmora-cli with undo and log %.2f x floor (<= 1.2)",
                      c / fl);
        line(c <= 1.2 * fl, buf);
        const double cc = Summary(results[big]["cli"].cpu).median;
        // The floor is present here, because fl > 0 requires its results.
        const double fc = Summary(results[big]["floor"].cpu).median;
        std::snprintf(buf, sizeof buf, "  (in processor time, user + system: %.2f x the floor's)",
                      cc / fc);
        std::printf("       %s\n", buf);
        if (results[big].count("perl") && results[big].count("mmv")) {
            const double p = median(big, "perl").median;
            const double m = median(big, "mmv").median;
            std::snprintf(buf, sizeof buf,
                          "velmora-cli ahead of perl rename (%.2f x) and mmv (%.2f x)", p / fl,
                          m / fl);
            // Passes only if the command-line run is faster than both outside tools.
            line(c < p && c < m, buf);
        }
        std::snprintf(buf, sizeof buf, "velmora-cli peak memory %.1f MB (<= 35)", rss);
        line(rss <= 35, buf);
    }
    if (fl > 0 && results[big].count("script")) {
        const double s = median(big, "script").median;
        std::snprintf(buf, sizeof buf, "velmora-cli --script (upper case) %.2f x floor (<= 1.5)",
                      s / fl);
        line(s <= 1.5 * fl, buf);
    }
    // The recursive run is compared with the tree's own floor, not the flat one.
    if (results[big].count("tree") && results[big].count("treefloor")) {
        const double t = median(big, "tree").median;
        const double tf = median(big, "treefloor").median;
        const double rss = Summary(results[big]["tree"].rss).median;
        std::snprintf(buf, sizeof buf, "velmora-cli -r %.2f x the tree's floor (<= 1.3)", t / tf);
        line(t <= 1.3 * tf, buf);
        std::snprintf(buf, sizeof buf, "velmora-cli -r peak memory %.1f MB (< 100)", rss);
        line(rss < 100, buf);
    }
    if (fl > 0 && results[big].count("window")) {
        const double start = figure(big, "start_ms").median / 1000;
        std::snprintf(buf, sizeof buf, "Start from the window %.2f x floor (<= 2)", start / fl);
        line(start <= 2 * fl, buf);
        // Uses the highest value over the repetitions, so one bad run is enough to fail the line.
        const double gap = figure(big, "start_gap_ms").high;
        std::snprintf(buf, sizeof buf, "longest gap without repaint %.0f ms, worst run (<= 500)",
                      gap);
        line(gap <= 500, buf);
        const double esc = figure(big, "escape_ms").high;
        std::snprintf(buf, sizeof buf, "Escape stopped the run in %.0f ms, worst run (<= 1000)",
                      esc);
        // A negative value fails the line as well.
        line(esc >= 0 && esc <= 1000, buf);
        const double list = figure(big, "list_ms").median;
        const double bare = figure(big, "bare_list_ms").median;
        std::snprintf(buf, sizeof buf, "listing %.2f x readdir + fstatat + sort (<= 2)",
                      list / bare);
        line(list <= 2 * bare, buf);
        const double all = figure(big, "selectall_ms").median;
        const double none = figure(big, "unselect_ms").median;
        std::snprintf(buf, sizeof buf, "Select All %.1f ms, Unselect %.1f ms (<= 50)", all, none);
        line(all <= 50 && none <= 50, buf);
        const double inv = figure(big, "invert_ms").median;
        const double step = figure(big, "step_ms").median;
        std::snprintf(buf, sizeof buf, "Invert %.1f ms, Step %.1f ms (<= 200)", inv, step);
        line(inv <= 200 && step <= 200, buf);
        const double prev = figure(big, "preview_ms").median / 1000;
        std::snprintf(buf, sizeof buf, "Preview of all %.2f x floor (<= 0.5)", prev / fl);
        line(prev <= 0.5 * fl, buf);
        const double mem = figure(big, "rss_listed_kb").median / 1024;
        std::snprintf(buf, sizeof buf, "peak memory with N listed %.1f MB (<= 200)", mem);
        line(mem <= 200, buf);
    }
    if (fl > 0 && composed.count(big)) {
        const double perFile = fl * 1e9 / big;
        for (const ComposeFigure& f : composed[big]) {
            // Labels starting with "System" or "Free" are left out of this check.
            if (f.label.rfind("System", 0) == 0 || f.label.rfind("Free", 0) == 0)
                continue;
            std::snprintf(buf, sizeof buf, "ComposeName %s %.1f %% of the floor per file (<= 5)",
                          f.label.c_str(), 100 * f.nsPerName / perFile);
            // Passes when composing one name costs at most 5 % of the floor's time per file.
            line(f.nsPerName <= 0.05 * perFile, buf);
        }
    }
    if (sizes.size() > 1) {
        const int small = *std::min_element(sizes.begin(), sizes.end());
        // Example: from 10,000 to 100,000 files the factor is 10, so any growth up to 12 times
        // passes.
        const double factor = double(big) / small;
        std::printf("\n== Growth from N = %d to N = %d (<= %.0f x for linear + 20 %%) ==\n", small,
                    big, factor * 1.2);
        for (const Case& c : cases) {
            if (!results[big].count(c.key) || !results[small].count(c.key))
                continue;
            // Growth is the ratio of the two median wall times of the same case.
            const double g = median(big, c.key).median / median(small, c.key).median;
            std::snprintf(buf, sizeof buf, "%-40s %6.1f x", c.label.c_str(), g);
            line(g <= factor * 1.2, buf);
        }
        // A step whose figure at the small N is zero or absent is skipped, which also avoids
        // dividing by zero.
        for (const char* key : {"list_ms", "preview_ms", "start_ms", "invert_ms", "step_ms"}) {
            const double s = figure(small, key).median;
            if (s <= 0)
                continue;
            const double g = figure(big, key).median / s;
            std::snprintf(buf, sizeof buf, "window %-33s %6.1f x", key, g);
            line(g <= factor * 1.2, buf);
        }
    }
    return 0;
}
