#include "run/PlannedFileSystem.h"

#include "base/RawName.h"

#include <cerrno>

namespace {

QByteArray Folded(const QByteArray& path)
{
    return NameToBytes(NameFromBytes(path).toCaseFolded());
}

QPair<quint64, quint64> FileId(const struct stat& st)
{
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

} // namespace

int PlannedFileSystem::Stat(const QByteArray& path, struct stat* st)
{
    const auto it = added_.constFind(path);
    if (it != added_.constEnd()) {
        *st = it->st;
        return 0;
    }
    if (removed_.contains(path))
        return ENOENT;
    const int r = base_.Stat(path, st);
    if (r == 0 && movedFiles_.contains(FileId(*st)) && removedFolded_.contains(Folded(path)))
        return ENOENT; // another letter case of a name that was moved away
    return r;
}

int PlannedFileSystem::StatFollow(const QByteArray& path, struct stat* st)
{
    struct stat own;
    if (const int r = Stat(path, &own))
        return r;
    const QByteArray origin = Origin(path);
    if (const int r = base_.StatFollow(origin, st))
        return r;
    if (!S_ISLNK(own.st_mode))
        *st = own; // a copy has an identity of its own
    return 0;
}

QByteArray PlannedFileSystem::Origin(const QByteArray& path)
{
    const auto it = added_.constFind(path);
    if (it != added_.constEnd())
        return it->origin;
    struct stat st;
    return Stat(path, &st) == 0 ? path : QByteArray();
}

void PlannedFileSystem::Forget(const QByteArray& path, const struct stat& st)
{
    if (added_.remove(path))
        return;
    removed_.insert(path);
    removedFolded_.insert(Folded(path));
    movedFiles_.insert(FileId(st));
}

int PlannedFileSystem::RenameNoReplace(const QByteArray& from, const QByteArray& to)
{
    struct stat source;
    if (const int r = Stat(from, &source))
        return r;
    struct stat target;
    if (Stat(to, &target) == 0)
        return EEXIST;
    struct stat directory;
    if (const int r = Stat(DirectoryOf(to), &directory))
        return r;
    if (!S_ISDIR(directory.st_mode))
        return ENOTDIR;
    Entry entry{Origin(from), source};
    Forget(from, source);
    added_.insert(to, entry);
    return 0;
}

int PlannedFileSystem::CopyNoReplace(const QByteArray& from, const QByteArray& to)
{
    struct stat source;
    if (const int r = StatFollow(from, &source))
        return r;
    if (S_ISDIR(source.st_mode))
        return EISDIR;
    struct stat target;
    if (Stat(to, &target) == 0)
        return EEXIST;
    Entry entry{Origin(from), source};
    entry.st.st_ino = ino_t(nextInode_--); // a new file
    entry.st.st_nlink = 1;
    added_.insert(to, entry);
    return 0;
}

int PlannedFileSystem::Remove(const QByteArray& path)
{
    struct stat st;
    if (const int r = Stat(path, &st))
        return r;
    Forget(path, st);
    return 0;
}

int PlannedFileSystem::OpenRead(const QByteArray& path)
{
    const QByteArray origin = Origin(path);
    if (origin.isEmpty())
        return -ENOENT;
    return base_.OpenRead(origin);
}

int PlannedFileSystem::GetFatAttributes(const QByteArray& path, quint32* attributes)
{
    const QByteArray origin = Origin(path);
    if (origin.isEmpty())
        return ENOENT;
    return base_.GetFatAttributes(origin, attributes);
}
