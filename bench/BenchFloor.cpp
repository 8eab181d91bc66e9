// The system-call floor of an upper-case rename with journals: what any program that keeps
// Velmora's promises must at least do, written with nothing in the way.
//
//   BenchFloor [-r] DIR UNDO LOG
//
// With -r, the files of DIR's folders (one level down) instead, renamed folder by folder
// from each folder's descriptor, the journal lines naming them by their path below DIR.
//
// Reads DIR, and for each file whose name changes when the part before its last dot is put
// in upper case (ASCII): writes its undo line and its log line (each with one write(2), so
// each reaches its file before the rename), then renameat2(RENAME_NOREPLACE). At the end the
// undo script is rewritten in reverse order through a temporary file (fsync, rename), as
// Velmora does. No Qt, no sort, no collision handling beyond counting refusals. Prints the
// number of files renamed; exits 1 when a rename was refused.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "BenchFloor: %s: %s\n", what, std::strerror(errno));
    std::exit(2);
}

void WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("write");
        }
        data += n;
        size -= size_t(n);
    }
}

void Quote(std::string& out, const char* name)
{
    out += '\'';
    for (const char* c = name; *c; ++c) {
        if (*c == '\'')
            out += "'\\''";
        else
            out += *c;
    }
    out += '\'';
}

// "date time" of the log line, made again only when the second changes.
const std::string& Stamp()
{
    static time_t last = 0;
    static std::string text;
    const time_t now = ::time(nullptr);
    if (now != last || text.empty()) {
        last = now;
        struct tm tm;
        ::localtime_r(&now, &tm);
        char buffer[64];
        const size_t n = ::strftime(buffer, sizeof buffer, "%m/%d/%y %I:%M %p", &tm);
        text.assign(buffer, n);
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const bool tree = argc == 5 && std::strcmp(argv[1], "-r") == 0;
    if (argc != 4 && !tree) {
        std::fprintf(stderr, "usage: BenchFloor [-r] DIR UNDO LOG\n");
        return 2;
    }
    const int first = tree ? 2 : 1;
    const std::string dir = argv[first];
    const char* undoPath = argv[first + 1];
    const char* logPath = argv[first + 2];

    // (folder below DIR, "" for DIR itself; name).
    std::vector<std::pair<std::string, std::string>> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        Fail("opendir");
    std::vector<std::string> subfolders;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        if (e->d_type == DT_DIR)
            subfolders.emplace_back(e->d_name);
        else if (!tree)
            names.emplace_back(std::string(), e->d_name);
    }
    const int dfd = ::dirfd(d);
    for (size_t f = 0; tree && f < subfolders.size(); ++f) {
        const int fd = ::openat(dfd, subfolders[f].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* sub = fd < 0 ? nullptr : ::fdopendir(fd);
        if (!sub)
            Fail("open folder");
        while (const dirent* e = ::readdir(sub)) {
            if (e->d_name[0] != '.' && e->d_type != DT_DIR)
                names.emplace_back(subfolders[f], e->d_name);
        }
        ::closedir(sub);
    }
    const int undo = ::open(undoPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    const int log = ::open(logPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (undo < 0 || log < 0)
        Fail("open journal");
    std::string header = "#!/bin/sh\n# undo\ncd ";
    Quote(header, dir.c_str());
    header += " || exit 1\n";
    WriteAll(undo, header.data(), header.size());

    std::vector<std::string> undoLines;
    undoLines.reserve(names.size());
    std::string upper;
    std::string line;
    long renamed = 0;
    long refused = 0;
    std::string folder;
    int folderFd = dfd;
    std::string path;
    std::string upperPath;
    for (const auto& [in, name] : names) {
        if (in != folder) {
            // Each folder opened once, from DIR's descriptor, as a tree's walk does.
            if (folderFd != dfd)
                ::close(folderFd);
            folder = in;
            folderFd =
                in.empty() ? dfd : ::openat(dfd, in.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folderFd < 0)
                Fail("open folder");
        }
        upper = name;
        const size_t dot = upper.rfind('.');
        const size_t stemEnd = dot == std::string::npos || dot == 0 ? upper.size() : dot;
        for (size_t i = 0; i < stemEnd; ++i) {
            if (upper[i] >= 'a' && upper[i] <= 'z')
                upper[i] = char(upper[i] - 'a' + 'A');
        }
        if (upper == name)
            continue;
        path = in.empty() ? name : in + '/' + name;
        upperPath = in.empty() ? upper : in + '/' + upper;

        line.assign("mv -n -T -- ");
        Quote(line, upperPath.c_str());
        line += ' ';
        Quote(line, path.c_str());
        line += '\n';
        WriteAll(undo, line.data(), line.size());
        undoLines.push_back(line);

        line.assign(Stamp());
        line += " => ";
        line += dir;
        line += '/';
        line += path;
        line += " is rename to ";
        line += dir;
        line += '/';
        line += upperPath;
        line += '\n';
        WriteAll(log, line.data(), line.size());

        if (::syscall(SYS_renameat2, folderFd, name.c_str(), folderFd, upper.c_str(),
                      RENAME_NOREPLACE) == 0)
            ++renamed;
        else
            ++refused;
    }

    if (folderFd != dfd)
        ::close(folderFd);
    // The undo script in reverse order, replaced whole.
    std::string text = header;
    for (auto it = undoLines.rbegin(); it != undoLines.rend(); ++it)
        text += *it;
    std::string temp = std::string(undoPath) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        Fail("mkostemp");
    ::fchmod(fd, 0755);
    WriteAll(fd, text.data(), text.size());
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), undoPath) != 0)
        Fail("rewrite undo");
    ::close(undo);
    ::close(log);
    ::closedir(d);
    std::printf("%ld\n", renamed);
    return refused == 0 ? 0 : 1;
}
