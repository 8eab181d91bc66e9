#pragma once
// The disk as a run would leave it, without touching it. Renames and copies are only
// recorded; every read goes to the file system underneath, seen through what was recorded: a
// name moved away reads as missing, a name moved to reads as the file moved there. A Preview
// and a batch run walk through it with the very code of a real run, so that they show the
// free names a collision gives, earlier files of the run and files on disk taken into account.
#include "base/FileSystem.h"
#include "base/NameHashSet.h"
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <memory>

struct DirectorySeed;

class PlannedFileSystem : public FileSystem
{
public:
    explicit PlannedFileSystem(FileSystem& base) : base_(base) {}
    // Reads the names of `directory` once (or takes them from the last reading, while the
    // directory has not changed): a name of it that was not there then (and that the plan
    // did not add) is missing without a lookup. Where the directory ignores letter case,
    // names are looked up as before.
    PlannedFileSystem(FileSystem& base, const QByteArray& directory);

    int Stat(const QByteArray& path, struct stat* st) override;
    int StatFollow(const QByteArray& path, struct stat* st) override;
    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override;
    int CopyNoReplace(const QByteArray& from, const QByteArray& to) override;
    int MoveToTrash(const QByteArray& path) override { return Remove(path); }
    int Remove(const QByteArray& path) override;
    int OpenRead(const QByteArray& path) override;
    // Nothing is written: times, modes and attributes are taken as set.
    int SetTimes(const QByteArray&, const struct timespec[2]) override { return 0; }
    int SetMode(const QByteArray&, mode_t) override { return 0; }
    int GetFatAttributes(const QByteArray& path, quint32* attributes) override;
    int SetFatAttributes(const QByteArray&, quint32) override { return 0; }
    int Volume(const QByteArray& directory, VolumeAnswer* answer) override
    {
        return base_.Volume(directory, answer);
    }

private:
    struct Entry
    {
        QByteArray origin; // where the file's contents really lie
        // Null: read from origin when first asked. Apart, so that 100,000 entries stay small.
        std::shared_ptr<const struct stat> st;
    };
    // The real path under which `path` lies now, or empty when it is missing.
    QByteArray Origin(const QByteArray& path);
    void Forget(const QByteArray& path, const struct stat& st);
    // Whether `path` lies in the directory read at the start, and then, surely missing.
    bool InSeed(const QByteArray& path) const;
    bool SurelyMissing(const QByteArray& path) const;
    std::shared_ptr<DirectorySeed> ReadSeed(const QByteArray& directory);

    FileSystem& base_;
    QHash<QByteArray, Entry> added_;
    QSet<QByteArray> removed_; // real names that no longer hold their file
    // Where letter case is ignored, "A" finds the real "a" that was moved away: the folded
    // names of what was moved, and the files themselves, tell such a name from a hard link.
    QSet<QByteArray> removedFolded_;
    QSet<QPair<quint64, quint64>> movedFiles_;
    quint64 nextInode_ = ~quint64(0);
    bool seeded_ = false;
    QByteArray seedPrefix_;                     // the directory with its final "/"
    std::shared_ptr<const DirectorySeed> seed_; // the directory's names when it was read
    struct stat seedDirectory_;
};
