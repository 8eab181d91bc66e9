// BenchSpawn FD PROGRAM [ARG...]: runs PROGRAM and writes to descriptor FD one line,
// "max_rss_kb cpu_us status". A child's peak resident size counts the pages of the process it
// was forked from, so BenchTable, itself tens of megabytes, measures through this small
// process instead of forking the case itself.
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const int fd = std::atoi(argv[1]);
    const pid_t pid = ::fork();
    if (pid < 0)
        return 3;
    if (pid == 0) {
        ::close(fd);
        ::execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (::wait4(pid, &status, 0, &usage) < 0)
        return 3;
    const long long cpu = (long long)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 +
                          usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%ld %lld %d\n", usage.ru_maxrss, cpu, status);
    return ::write(fd, line, size_t(n)) == n ? 0 : 3;
}
