/*
 * Sorts the start paths into the directory to open, its files to select and the paths left out.
 * Paths are made absolute and clean and checked for existence. Then the first file, or else the
 * first existing path, picks the directory, and a second pass places each path.
 */
#include "settings/StartPaths.h"

#include "base/Paths.h"

#include "base/RawName.h"
#include <QSet>
#include <sys/stat.h>

QByteArray CleanStartPath(const QByteArray& path, const QByteArray& workingDirectory)
{
    return CleanAbsolutePath(path, workingDirectory);
}

StartPaths SortStartPaths(const QList<QByteArray>& paths, const QByteArray& workingDirectory)
{
    struct Found
    {
        QByteArray given;
        QByteArray clean;
        bool directory = false;
    };
    StartPaths out;
    QList<Found> found;
    for (const QByteArray& given : paths) {
        // An empty path is dropped without being reported as missing or elsewhere.
        if (given.isEmpty())
            continue;
        const QByteArray clean = CleanStartPath(given, workingDirectory);
        struct stat st;
        // A dangling symbolic link is still an entry of its directory.
        if (::lstat(clean.constData(), &st) != 0) {
            out.missing << given;
            continue;
        }
        // stat follows the link and overwrites st, which lstat's result is no longer needed for.
        const bool directory =
            S_ISDIR(st.st_mode) ||
            (S_ISLNK(st.st_mode) && ::stat(clean.constData(), &st) == 0 && S_ISDIR(st.st_mode));
        found << Found{given, clean, directory};
    }
    for (const Found& f : found) {
        if (!f.directory) {
            out.directory = DirectoryOf(f.clean);
            break;
        }
    }
    if (out.directory.isEmpty() && !found.isEmpty())
        out.directory = found.first().clean;
    QSet<QByteArray> named;
    for (const Found& f : found) {
        // The opened directory itself lands in neither list.
        if (f.directory) {
            if (f.clean != out.directory)
                out.elsewhere << f.given;
        } else if (DirectoryOf(f.clean) != out.directory) {
            out.elsewhere << f.given;
        } else if (const QByteArray name = FileNameOf(f.clean); !named.contains(name)) {
            named.insert(name);
            out.names << name;
        }
    }
    return out;
}
