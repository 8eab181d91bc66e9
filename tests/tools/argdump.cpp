// argdump: records how it was started, for tests of programs that Velmora starts.
//
// Appends one record to the file named by the environment variable ARGDUMP_OUT, in a single
// write:
//
//     argc=<n>\n
//     cwd=<len>:<bytes>\n
//     <len>:<bytes>\n          one line for each of argv[0] .. argv[n-1]
//
// <len> is the decimal byte count of the raw bytes that follow the colon; the bytes are
// written as they are (they may hold line feeds or bytes that are not UTF-8), so a reader
// takes <len> bytes after the colon and then skips the "\n".
//
// Exits with the number in ARGDUMP_EXIT (0 when unset), or 2 when ARGDUMP_OUT is unset or
// cannot be written.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

void AppendField(std::string& out, const char* bytes, size_t size)
{
    out += std::to_string(size);
    out += ':';
    out.append(bytes, size);
    out += '\n';
}

} // namespace

int main(int argc, char** argv)
{
    const char* target = std::getenv("ARGDUMP_OUT");
    if (!target || !*target)
        return 2;

    std::string record = "argc=" + std::to_string(argc) + "\n";
    std::string cwd(4096, '\0');
    while (!::getcwd(cwd.data(), cwd.size())) {
        if (errno != ERANGE) {
            cwd.clear();
            break;
        }
        cwd.resize(cwd.size() * 2);
    }
    cwd.resize(std::strlen(cwd.c_str()));
    record += "cwd=";
    AppendField(record, cwd.data(), cwd.size());
    for (int i = 0; i < argc; ++i)
        AppendField(record, argv[i], std::strlen(argv[i]));

    const int fd = ::open(target, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return 2;
    const char* p = record.data();
    size_t left = record.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return 2;
        }
        p += n;
        left -= size_t(n);
    }
    ::close(fd);

    const char* code = std::getenv("ARGDUMP_EXIT");
    return code ? std::atoi(code) : 0;
}
