#include "cli/Editor.h"

#include "base/CommandLine.h"
#include "base/FileSystem.h"
#include "base/Paths.h"
#include "base/RawName.h"
#include "cli/CliFiles.h"
#include "cli/CliOutput.h"
#include "run/Hooks.h"
#include <QScopeGuard>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The editor's words split as a shell would, the file one more argument, started by the
// spawner of the hook programs: no shell, and a file without an interpreter line is not
// handed to /bin/sh. The exit status, or -1 with `error` set.
int RunEditor(const QByteArray& path, QString* error)
{
    QByteArray command = qgetenv("VISUAL");
    if (command.trimmed().isEmpty())
        command = qgetenv("EDITOR");
    if (command.trimmed().isEmpty())
        command = "vi";
    bool ok = true;
    const QStringList words = SplitCommandLine(NameFromBytes(command), &ok);
    if (!ok || words.isEmpty()) {
        *error = QStringLiteral("the editor \"%1\" cannot be read as a command line")
                     .arg(Shown(command));
        return -1;
    }
    QList<QByteArray> args;
    for (const QString& word : words)
        args << NameToBytes(word);
    args << path;

    // Names read from a pipe (--files-from -, -0): the editor gets the terminal.
    ProgramStreams streams;
    int tty = -1;
    if (!::isatty(0) || !::isatty(1)) {
        tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
        if (tty >= 0) {
            if (!::isatty(0))
                streams.input = tty;
            if (!::isatty(1))
                streams.output = tty;
        }
    }
    const auto closeTty = qScopeGuard([tty]() {
        if (tty >= 0)
            ::close(tty);
    });
    std::fflush(nullptr);
    // As system(3) does: Ctrl-C is the editor's while it runs (and the list is then left).
    // The editor itself starts with default signal handling.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldInt = {};
    struct sigaction oldQuit = {};
    ::sigaction(SIGINT, &ignore, &oldInt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);
    const auto restore = qScopeGuard([&]() {
        ::sigaction(SIGINT, &oldInt, nullptr);
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
    });
    QString notStarted;
    const int status = RunProgramAndWait(args, QByteArray(), &notStarted, streams);
    if (status < 0) {
        *error = QStringLiteral("the editor \"%1\" could not be started: %2")
                     .arg(words.first(), notStarted);
        return -1;
    }
    return status;
}

} // namespace

std::optional<QByteArray> EditText(const QByteArray& lines, QString* error)
{
    QByteArray tmp = qgetenv("TMPDIR");
    if (!tmp.startsWith('/'))
        tmp = "/tmp";
    QByteArray path = JoinPath(tmp, "velmora-names-XXXXXX.txt");
    const int fd = ::mkostemps(path.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        *error = QStringLiteral("cannot make a temporary file in \"%1\": %2")
                     .arg(Shown(tmp), ErrorText(errno));
        return std::nullopt;
    }
    const auto removeFile = qScopeGuard([&path]() { ::unlink(path.constData()); });
    const int written = ::WriteAll(fd, lines.constData(), size_t(lines.size()));
    ::close(fd);
    if (written != 0) {
        *error = QStringLiteral("cannot write \"%1\": %2").arg(Shown(path), ErrorText(written));
        return std::nullopt;
    }
    const int status = RunEditor(path, error);
    if (status != 0) {
        if (status > 0)
            *error = QStringLiteral("the editor ended with status %1").arg(status);
        return std::nullopt;
    }
    // Read back by path: an editor may have written a new file in its place.
    const int in = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *error = QStringLiteral("cannot read \"%1\": %2").arg(Shown(path), ErrorText(errno));
        return std::nullopt;
    }
    int readError = 0;
    QByteArray text = ReadAll(in, &readError);
    ::close(in);
    if (readError != 0) {
        *error = QStringLiteral("cannot read \"%1\": %2").arg(Shown(path), ErrorText(readError));
        return std::nullopt;
    }
    return text;
}
