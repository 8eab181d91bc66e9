#pragma once
// Small file fixtures for tests: files with given raw names and contents in a directory.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

namespace fixtures {

inline QByteArray Join(const QByteArray& dir, const QByteArray& name)
{
    return dir.endsWith('/') ? dir + name : dir + '/' + name;
}

inline bool WriteFile(const QByteArray& path, const QByteArray& contents)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, contents.constData(), size_t(contents.size()))
                    == ssize_t(contents.size());
    ::close(fd);
    return ok;
}

inline QByteArray ReadFile(const QByteArray& path)
{
    QByteArray out;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return out;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        out.append(buf, n);
    ::close(fd);
    return out;
}

inline bool Exists(const QByteArray& path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// Sorted raw names of the directory's entries (no "." and "..").
inline QList<QByteArray> Names(const QByteArray& dir)
{
    QList<QByteArray> out;
    DIR* d = ::opendir(dir.constData());
    if (!d)
        return out;
    while (dirent* e = ::readdir(d)) {
        const QByteArray n(e->d_name);
        if (n != "." && n != "..")
            out << n;
    }
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

// name -> contents of every file of the directory, sorted by name.
inline QList<QPair<QByteArray, QByteArray>> Snapshot(const QByteArray& dir)
{
    QList<QPair<QByteArray, QByteArray>> out;
    for (const QByteArray& n : Names(dir))
        out.append({n, ReadFile(Join(dir, n))});
    return out;
}

} // namespace fixtures
