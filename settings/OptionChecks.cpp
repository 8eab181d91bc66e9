/*
 * Checks option values before a run uses them: the paths of the journal files, the command lines
 * of the programs launched for a run, and the quoting of a path into such a command line. Paths
 * are turned into raw bytes and tested with stat and access, so each answer follows the current
 * file system and this process's permissions. Every check returns an empty text when it finds
 * nothing to report, or else a sentence that names the option and the value as the user sees it.
 */
#include "settings/OptionChecks.h"

#include "base/CommandLine.h"
#include "base/RawName.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Shown(const QByteArray& bytes)
{
    return ShownName(NameFromBytes(bytes));
}

// strerror gives its text in the C library's locale, so it is read as local 8-bit text.
QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A program file that exec can start: ELF, or a script with an interpreter line.
bool HasProgramHeader(const QByteArray& path)
{
    // O_NONBLOCK keeps the open from waiting, and only the first four bytes are read.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return true; // unreadable but executable: exec may still start it
    char head[4] = {};
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    if (n >= 2 && head[0] == '#' && head[1] == '!')
        return true;
    // An ELF match needs all four bytes read, while an interpreter line needs only two, so a file
    // holding just "#!" passes.
    return n == 4 && head[0] == '\x7f' && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
}

} // namespace

QString JournalPathProblem(const QString& what, const QString& path)
{
    const QString shown = ShownName(path);
    if (path.trimmed().isEmpty())
        return QString(); // no journal: a run writes none
    const QByteArray bytes = NameToBytes(path);
    // Only a leading "~/" or a lone "~" is refused; a "~" elsewhere in the path is an ordinary
    // character.
    if (bytes.startsWith("~/") || bytes == "~")
        return QStringLiteral("The %1 \"%2\" begins with \"~\", which is not replaced by your "
                              "home folder: type the full path.")
            .arg(what, shown);
    // A trailing slash, or a last part "." or "..", names a folder before anything is looked up.
    if (bytes.endsWith('/') || FileNameOf(bytes) == "." || FileNameOf(bytes) == "..")
        return QStringLiteral("The %1 \"%2\" names a folder, not a file.").arg(what, shown);
    if (!bytes.startsWith('/'))
        return QString(); // written in each run's directory

    struct stat st;
    // For an existing file the checks run in order: folder, then any other non-regular kind, then
    // write permission for this process.
    if (::stat(bytes.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return QStringLiteral("The %1 \"%2\" is a folder, not a file.").arg(what, shown);
        if (!S_ISREG(st.st_mode))
            return QStringLiteral("The %1 \"%2\" is not a regular file.").arg(what, shown);
        if (::access(bytes.constData(), W_OK) != 0)
            return QStringLiteral("The %1 \"%2\" cannot be written: %3.")
                .arg(what, shown, ErrorText(errno));
        return QString();
    }
    const QByteArray dir = DirectoryOf(bytes);
    if (::stat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QStringLiteral("The %1 \"%2\" cannot be created: the folder %3 does not exist.")
            .arg(what, shown, Shown(dir));
    // Creating a file needs both write and search permission on its folder.
    if (::access(dir.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("The %1 \"%2\" cannot be created in %3: %4.")
            .arg(what, shown, Shown(dir), ErrorText(errno));
    return QString();
}

QList<JournalProblem> JournalProblems(const QList<JournalChoice>& ticked)
{
    QList<JournalProblem> out;
    // Each problem carries the index of its choice in `ticked`, so the caller can point at that
    // option.
    for (qsizetype i = 0; i < ticked.size(); ++i) {
        if (ticked.at(i).path.trimmed().isEmpty())
            continue; // no journal, so no file to share
        const QString problem = JournalPathProblem(ticked.at(i).what, ticked.at(i).path);
        if (!problem.isEmpty()) {
            out.append(JournalProblem{i, problem});
            continue;
        }
        // Each path is compared only with earlier ones, so of two equal paths only the later is
        // reported. The comparison is by exact text, so "/tmp/a" and "/tmp//a" are not taken as
        // the same, and a path that already has its own problem is not compared.
        for (qsizetype k = 0; k < i; ++k) {
            if (ticked.at(k).path == ticked.at(i).path) {
                out.append(JournalProblem{
                    i,
                    QCoreApplication::translate("OptionChecks",
                                                "The %1 and the %2 are the same file \"%3\".")
                        .arg(ticked.at(k).what, ticked.at(i).what, ShownName(ticked.at(i).path))});
                break;
            }
        }
    }
    return out;
}

QString HookProblem(const QString& when, const QString& commandLine)
{
    if (!HookIsOn(commandLine))
        return QString();
    const QString subject =
        QCoreApplication::translate("OptionChecks", "The program to launch %1").arg(when);
    bool ok = false;
    const QStringList words = SplitCommandLine(commandLine, &ok);
    if (!ok)
        return QCoreApplication::translate("OptionChecks", "%1 has a quote that is not closed: %2")
            .arg(subject, commandLine);
    if (words.isEmpty() || words.first().isEmpty())
        return QCoreApplication::translate("OptionChecks", "%1 names no program: %2")
            .arg(subject, commandLine);
    const QString first = words.first();
    if (first.contains(QLatin1String("%1")))
        return QString(); // the program is the file itself
    const QByteArray program = NameToBytes(first);
    const QString shown = ShownName(first);

    QByteArray found;
    // A word that holds a slash is used as a path and is not searched on PATH, as exec does.
    if (program.contains('/')) {
        if (!program.startsWith('/'))
            return QString(); // relative to each run's directory
        found = program;
        struct stat st;
        if (::stat(program.constData(), &st) != 0)
            return QStringLiteral("%1, \"%2\", does not exist.").arg(subject, shown);
        if (!S_ISREG(st.st_mode))
            return QStringLiteral("%1, \"%2\", is not a program file.").arg(subject, shown);
        if (::access(program.constData(), X_OK) != 0)
            return QStringLiteral("%1, \"%2\", is not executable.").arg(subject, shown);
    } else {
        QByteArray path = qgetenv("PATH");
        // An unset PATH is searched as "/bin:/usr/bin". A PATH that is set but empty is kept; it
        // splits into one empty entry, which counts as relative.
        if (path.isNull())
            path = "/bin:/usr/bin";
        bool relativeEntry = false;
        bool notExecutable = false;
        // Entries are tried in order and the first regular, executable match wins. A regular file
        // without execute permission is noted, and the search goes on.
        for (const QByteArray& dir : path.split(':')) {
            if (dir.isEmpty() || !dir.startsWith('/')) {
                relativeEntry = true; // the run's directory is searched too
                continue;
            }
            const QByteArray candidate = JoinPath(dir, program);
            struct stat st;
            if (::stat(candidate.constData(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            if (::access(candidate.constData(), X_OK) != 0) {
                notExecutable = true;
                continue;
            }
            found = candidate;
            break;
        }
        if (found.isEmpty()) {
            // With a relative or empty entry the program may still be found in the run's
            // directory, so nothing is reported.
            if (relativeEntry)
                return QString();
            if (notExecutable)
                return QStringLiteral("%1, \"%2\", is not executable.").arg(subject, shown);
            return QCoreApplication::translate(
                       "OptionChecks", "%1 cannot be found: there is no program \"%2\" on PATH.")
                .arg(subject, shown);
        }
    }
    // The header is read only from an absolute path that stat and access have already accepted.
    if (!HasProgramHeader(found))
        return QStringLiteral("%1, \"%2\", cannot be started: a script needs a first line such "
                              "as #!/bin/sh.")
            .arg(subject, Shown(found));
    return QString();
}

QString QuoteForCommandLine(const QString& path)
{
    // A path is single-quoted if it holds any of these characters, or if it is empty.
    static const QString special = QStringLiteral(" \t\n'\"\\$`");
    bool plain = !path.isEmpty();
    for (const QChar c : path) {
        if (special.contains(c)) {
            plain = false;
            break;
        }
    }
    if (plain)
        return path;
    // Inside single quotes nothing is special but the quote itself, which is written as '\'' :
    // it's becomes 'it'\''s', and an empty path becomes ''.
    QString out = QStringLiteral("'");
    for (const QChar c : path) {
        if (c == QLatin1Char('\''))
            out += QStringLiteral("'\\''");
        else
            out += c;
    }
    return out + QLatin1Char('\'');
}
