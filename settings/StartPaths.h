#pragma once
// `velmora [PATH]...`: which directory the window opens and which of its files it selects.
// The first path that exists decides: a file opens its directory, a directory opens itself;
// when files are given, the directory of the first file is opened and a directory among the
// paths counts only when it is that one. Paths are bytes, as the file manager hands them over.
#include <QByteArray>
#include <QList>

struct StartPaths
{
    QByteArray directory;        // to open (absolute, clean); empty: no path exists
    QList<QByteArray> names;     // files of `directory` to select, in the order given, once each
    QList<QByteArray> elsewhere; // paths left out: not in `directory` (as given)
    QList<QByteArray> missing;   // paths that do not exist (as given)
};

// Relative paths are taken from `workingDirectory`.
StartPaths SortStartPaths(const QList<QByteArray>& paths, const QByteArray& workingDirectory);

// `path` absolute (from `workingDirectory`), without ".", ".." or doubled slashes.
QByteArray CleanStartPath(const QByteArray& path, const QByteArray& workingDirectory);
