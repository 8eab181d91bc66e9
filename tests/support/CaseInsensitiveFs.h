#pragma once
// A seam for runs over a directory that ignores letter case.
#include "base/FileSystem.h"
#include "base/RawName.h"
#include "support/Fixtures.h"
#include <cerrno>

// A directory that ignores letter case, as FAT, exFAT and SMB do: a name reaches the entry
// spelled with other letter case, and a rename onto it says "exists" even when it is the
// source itself. A chosen call can be made to fail.
class CaseInsensitiveFs : public FileSystem
{
public:
    int renames = 0;
    int failRename = 0; // the n-th call of RenameNoReplace fails with `error` (1-based)
    int failRenameToo = 0;
    int error = EIO;

    int Stat(const QByteArray& path, struct stat* st) override
    {
        return FileSystem::Stat(Resolve(path), st);
    }
    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        ++renames;
        if (renames == failRename || renames == failRenameToo)
            return error;
        if (fixtures::Exists(Resolve(to)))
            return EEXIST;
        return FileSystem::RenameNoReplace(Resolve(from), to);
    }
    int CopyNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        if (fixtures::Exists(Resolve(to)))
            return EEXIST;
        return FileSystem::CopyNoReplace(Resolve(from), to);
    }
    int Remove(const QByteArray& path) override { return FileSystem::Remove(Resolve(path)); }

private:
    static QByteArray Resolve(const QByteArray& path)
    {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray dir = path.left(slash);
        const QString folded = NameFromBytes(path.mid(slash + 1)).toCaseFolded();
        for (const QByteArray& entry : fixtures::Names(dir)) {
            if (NameFromBytes(entry).toCaseFolded() == folded)
                return fixtures::Join(dir, entry);
        }
        return path;
    }
};
