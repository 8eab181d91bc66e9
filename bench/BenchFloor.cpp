// The system-call floor of an upper-case rename with journals: what any program that keeps
// Velmora's promises must at least do, written with nothing in the way.
//
//   BenchFloor DIR UNDO LOG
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: BenchFloor DIR UNDO LOG\n");
        return 2;
    }
    const std::string dir = argv[1];
    const char* undoPath = argv[2];
    const char* logPath = argv[3];

    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        Fail("opendir");
    while (const dirent* e = ::readdir(d)) {
        if (e->d_type == DT_DIR || e->d_name[0] == '.')
            continue;
        names.emplace_back(e->d_name);
    }
    const int dfd = ::dirfd(d);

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
    for (const std::string& name : names) {
        upper = name;
        const size_t dot = upper.rfind('.');
        const size_t stemEnd = dot == std::string::npos || dot == 0 ? upper.size() : dot;
        for (size_t i = 0; i < stemEnd; ++i) {
            if (upper[i] >= 'a' && upper[i] <= 'z')
                upper[i] = char(upper[i] - 'a' + 'A');
        }
        if (upper == name)
            continue;

        line.assign("mv -n -T -- ");
        Quote(line, upper.c_str());
        line += ' ';
        Quote(line, name.c_str());
        line += '\n';
        WriteAll(undo, line.data(), line.size());
        undoLines.push_back(line);

        line.assign(Stamp());
        line += " => ";
        line += dir;
        line += '/';
        line += name;
        line += " is rename to ";
        line += dir;
        line += '/';
        line += upper;
        line += '\n';
        WriteAll(log, line.data(), line.size());

        if (::syscall(SYS_renameat2, dfd, name.c_str(), dfd, upper.c_str(), RENAME_NOREPLACE) == 0)
            ++renamed;
        else
            ++refused;
    }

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
