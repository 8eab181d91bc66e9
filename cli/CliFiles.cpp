/*
 * Reads lists of names whole from a path or from standard input, and turns the file paths a user
 * gives into one directory plus bare file names. ReadList opens the path, or takes the stream's
 * descriptor for "-", and hands it to ReadAll, which reads until end of file. ResolveFiles checks
 * each path's folder and file through the file-system layer and stops at the first problem,
 * leaving its message in the set's error. Absolute joins a relative path to a working directory
 * such as WorkingDirectory returns.
 */
#include "cli/CliFiles.h"

#include "base/FileSystem.h"
#include "base/Paths.h"
#include "cli/CliOutput.h"
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray ReadAll(int fd, int* error)
{
    QByteArray data;
    // A 64 KiB stack buffer is reused for each read; only a read of 0 bytes ends the loop, so a
    // short read just leads to another turn.
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        // An interrupted read is tried again; any other error ends the loop and keeps the bytes
        // read before it.
        if (got < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            break;
        }
        data.append(buffer, got);
    }
    return data;
}

QByteArray ReadList(const QByteArray& path, FILE* in, int* error)
{
    if (path == "-") {
        std::fflush(in);
        return ReadAll(::fileno(in), error);
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return QByteArray();
    }
    QByteArray data = ReadAll(fd, error);
    ::close(fd);
    return data;
}

QString ListShown(const QByteArray& path)
{
    return path == "-" ? QStringLiteral("standard input") : Shown(path);
}

FileSet ResolveFiles(const QByteArray& directory, const QList<QByteArray>& paths)
{
    FileSet set;
    bool haveDirectory = false;
    struct stat chosen = {};
    QSet<QByteArray> seen;
    for (const QByteArray& path : paths) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray name = slash < 0 ? path : path.mid(slash + 1);
        QByteArray folder = directory;
        if (slash >= 0) {
            // A slash at index 0, as in "/a", makes the folder the root; "x/a" gives "x".
            const QByteArray part = slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
            // An absolute folder is kept as it is; with directory "." a relative folder stays as
            // given instead of being joined to ".".
            folder = part.startsWith('/') || directory == "." ? part : JoinPath(directory, part);
        }
        if (name.isEmpty() || name == "." || name == "..") {
            set.error = QStringLiteral("\"%1\" is not a file.").arg(Shown(path));
            return set;
        }
        struct stat dirStat;
        if (Fs().StatFollow(folder, &dirStat) != 0 || !S_ISDIR(dirStat.st_mode)) {
            set.error = QStringLiteral("\"%1\" is not a directory.").arg(Shown(folder));
            return set;
        }
        // The first file's folder becomes the run's directory; later folders are compared by
        // device and inode, so two spellings of the same directory are accepted.
        if (!haveDirectory) {
            haveDirectory = true;
            chosen = dirStat;
            set.directory = folder;
        } else if (dirStat.st_dev != chosen.st_dev || dirStat.st_ino != chosen.st_ino) {
            set.error = QStringLiteral("The files lie in more than one directory (\"%1\" and "
                                       "\"%2\"); give the files of one directory at a time.")
                            .arg(Shown(set.directory), Shown(folder));
            return set;
        }
        struct stat st;
        // The file itself must exist and must not be a directory; it is looked up inside the
        // folder just checked.
        if (Fs().Stat(JoinPath(folder, name), &st) != 0 || S_ISDIR(st.st_mode)) {
            set.error = QStringLiteral("There is no file \"%1\" in \"%2\".")
                            .arg(Shown(name), Shown(folder));
            return set;
        }
        // A file named twice is renamed once, where it is named first.
        if (seen.contains(name))
            continue;
        seen.insert(name);
        set.names << name;
    }
    return set;
}

QByteArray WorkingDirectory()
{
    return CurrentDirectory(QByteArrayLiteral("."));
}

QByteArray Absolute(const QByteArray& cwd, const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    if (path == ".")
        return cwd;
    return JoinPath(cwd, path);
}
