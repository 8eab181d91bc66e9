#pragma once
// Small file fixtures for tests: files with given raw names and contents in a directory.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fixtures {

inline QByteArray Join(const QByteArray& dir, const QByteArray& name)
{
    return dir.endsWith('/') ? QByteArray(dir + name) : QByteArray(dir + '/' + name);
}

inline bool WriteFile(const QByteArray& path, const QByteArray& contents)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok =
        ::write(fd, contents.constData(), size_t(contents.size())) == ssize_t(contents.size());
    ::close(fd);
    return ok;
}

// Files with the given names in `dir`, each holding "contents of NAME".
inline bool MakeNamedFiles(const QByteArray& dir, const QList<QByteArray>& names)
{
    for (const QByteArray& n : names) {
        if (!WriteFile(Join(dir, n), "contents of " + n))
            return false;
    }
    return true;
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

using Files = QMap<QByteArray, QByteArray>; // name -> contents

// The directory's files as a map, name -> contents.
inline Files SnapshotMap(const QByteArray& dir)
{
    Files files;
    for (const auto& [name, contents] : Snapshot(dir))
        files.insert(name, contents);
    return files;
}

// A number from the environment (a seed, a count of rounds), or `fallback`.
inline quint32 EnvNumber(const char* name, quint32 fallback)
{
    bool ok = false;
    const uint value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

namespace detail {
inline int RemoveOne(const char* path, const struct stat*, int, struct FTW*)
{
    return ::remove(path);
}
inline int MakeWritable(const char* path, const struct stat* st, int type, struct FTW*)
{
    if (type == FTW_D || type == FTW_DP)
        ::chmod(path, st->st_mode | S_IRWXU);
    return 0;
}
} // namespace detail

// Removes a tree whatever bytes its names hold (QDir skips names that are not UTF-8).
inline void RemoveTree(const QByteArray& path)
{
    ::nftw(path.constData(), detail::MakeWritable, 16, FTW_PHYS);
    ::nftw(path.constData(), detail::RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

// A temporary directory that is removed completely, non-UTF-8 names included.
class TempDir
{
public:
    TempDir()
    {
        QByteArray base = qgetenv("TMPDIR");
        if (base.isEmpty())
            base = "/tmp";
        QByteArray templ = base + "/velmora-test-XXXXXX";
        if (::mkdtemp(templ.data()))
            path_ = templ;
    }
    ~TempDir()
    {
        if (!path_.isEmpty())
            RemoveTree(path_);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    bool isValid() const { return !path_.isEmpty(); }
    QByteArray bytes() const { return path_; }
    QString path() const { return QString::fromUtf8(path_); }
    // The path with symbolic links resolved (TMPDIR may be one), as the journals write it.
    QByteArray realBytes() const
    {
        char real[PATH_MAX];
        return ::realpath(path_.constData(), real) ? QByteArray(real) : path_;
    }

private:
    QByteArray path_;
};

} // namespace fixtures
