#include "run/Hooks.h"

#include "base/CommandLine.h"
#include "base/FileSystem.h"
#include "base/RawName.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// posix_spawn can change the directory of the child since glibc 2.29; before, fork and exec.
#ifndef VELMORA_HAVE_SPAWN_CHDIR
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 29))
#define VELMORA_HAVE_SPAWN_CHDIR 1
#else
#define VELMORA_HAVE_SPAWN_CHDIR 0
#endif
#endif

QString ReplaceAll(QString& text, const QString& find, const QString& replacement)
{
    if (find.isEmpty())
        return text; // an empty find text occurs nowhere in full
    QString result;
    result.reserve(qMax<qsizetype>(2048, text.size()));
    const QStringView source(text);
    qsizetype i = 0;
    while (i < source.size()) {
        if (source.mid(i).startsWith(find)) {
            result += replacement;
            i += find.size();
        } else {
            result += source.at(i);
            ++i;
        }
    }
    text = result;
    return result;
}

namespace {

// Starts argv[0] (searched on PATH as execvp does) in `workingDirectory` (empty: ours), with
// `streams` as its standard input and output. Returns the process id, or -1 with *error set.
pid_t Spawn(const std::vector<char*>& argv, const QByteArray& workingDirectory,
            const ProgramStreams& streams, int* error)
{
    *error = 0;
    // The child starts with default signal handling and no blocked signal, whatever the
    // program's own settings are.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigfillset(&defaults);
    sigdelset(&defaults, SIGKILL);
    sigdelset(&defaults, SIGSTOP);

#if VELMORA_HAVE_SPAWN_CHDIR
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    pid_t pid = -1;
    bool ready =
        posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
        posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
    if (ready && !workingDirectory.isEmpty())
        ready = posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.constData()) == 0;
    if (ready && streams.input >= 0)
        ready = posix_spawn_file_actions_adddup2(&actions, streams.input, 0) == 0;
    if (ready && streams.output >= 0)
        ready = posix_spawn_file_actions_adddup2(&actions, streams.output, 1) == 0;
    if (!ready) {
        *error = ENOMEM;
    } else if (const int r =
                   posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ)) {
        *error = r; // the child's failure to change directory or to exec comes back here
        pid = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return ready ? pid : -1;
#else
    // The candidates of the PATH search are made before fork: the child only calls execv.
    // execvp is not used because it hands a file without an interpreter line to /bin/sh.
    std::vector<QByteArray> candidates;
    const QByteArray program(argv[0]);
    if (program.contains('/')) {
        candidates.push_back(program);
    } else {
        QByteArray path = qgetenv("PATH");
        if (path.isNull())
            path = "/bin:/usr/bin";
        for (const QByteArray& dir : path.split(':'))
            candidates.push_back(JoinPath(dir.isEmpty() ? QByteArray(".") : dir, program));
    }
    // A pipe that closes on exec tells whether the program was started.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        *error = errno;
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        *error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return -1;
    }
    if (pid == 0) {
        for (int sig = 1; sig < NSIG; ++sig) {
            if (sigismember(&defaults, sig) == 1)
                ::signal(sig, SIG_DFL);
        }
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (streams.input >= 0)
            ::dup2(streams.input, 0);
        if (streams.output >= 0)
            ::dup2(streams.output, 1);
        int failure = ENOENT;
        if (!workingDirectory.isEmpty() && ::chdir(workingDirectory.constData()) != 0) {
            failure = errno;
        } else {
            bool denied = false;
            for (const QByteArray& candidate : candidates) {
                ::execv(candidate.constData(), argv.data());
                failure = errno;
                if (failure == EACCES)
                    denied = true;
                else if (failure != ENOENT && failure != ENOTDIR && failure != ESTALE)
                    break; // as the PATH search of posix_spawnp
            }
            if (denied && (failure == ENOENT || failure == ENOTDIR || failure == ESTALE))
                failure = EACCES;
        }
        while (::write(report[1], &failure, sizeof failure) < 0 && errno == EINTR) {
        }
        ::_exit(127);
    }
    ::close(report[1]);
    ssize_t got;
    do {
        got = ::read(report[0], error, sizeof *error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got > 0) { // the child could not start the program: reap it
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return -1;
    }
    return pid;
#endif
}

} // namespace

int RunAndWait(const QString& commandLine, const QString& fileName,
               const QByteArray& workingDirectory, QString* notStarted)
{
    const auto refuse = [notStarted](const QString& why) {
        if (notStarted)
            *notStarted = why;
        return -1;
    };
    bool ok = false;
    const QStringList words = SplitCommandLine(commandLine, &ok);
    if (!ok)
        return refuse(QStringLiteral("a quote is not closed"));

    QList<QByteArray> arguments;
    for (QString word : words) {
        const bool placeholderAlone = word == QLatin1String("%1");
        ReplaceAll(word, QStringLiteral("%1"), fileName);
        if (placeholderAlone && word.isEmpty())
            continue; // the end hook gets no name, not an empty argument
        arguments << NameToBytes(word);
    }
    return RunProgramAndWait(arguments, workingDirectory, notStarted);
}

int RunProgramAndWait(QList<QByteArray> arguments, const QByteArray& workingDirectory,
                      QString* notStarted, const ProgramStreams& streams)
{
    const auto refuse = [notStarted](const QString& why) {
        if (notStarted)
            *notStarted = why;
        return -1;
    };
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return refuse(QStringLiteral("there is no program to start"));

    std::vector<char*> argv;
    argv.reserve(size_t(arguments.size()) + 1);
    for (QByteArray& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int error = 0;
    const pid_t pid = Spawn(argv, workingDirectory, streams, &error);
    if (pid < 0)
        return refuse(ErrorText(error ? error : ENOENT));
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1; // it was started; what became of it cannot be known
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}
