#include "run/PlannedFileSystem.h"

#include "base/RawName.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <time.h>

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

// The names a directory held when it was last read, kept while the directory stays as it
// was: the window plans the same directory again at every change of the rules. Its times
// change with every name made, renamed or removed in it, but only as finely as the
// kernel's clock ticks: a directory changed within the last seconds is read again each time.
struct DirectorySeed
{
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec modified = {0, 0};
    struct timespec changed = {0, 0};
    bool ignoresCase = false;
    qsizetype count = 0;
    NameHashSet names;
};

namespace {

bool SameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Describes(const DirectorySeed& seed, const struct stat& st)
{
    return seed.device == st.st_dev && seed.inode == st.st_ino &&
           SameTime(seed.modified, st.st_mtim) && SameTime(seed.changed, st.st_ctim);
}

std::mutex g_seedMutex;
std::shared_ptr<const DirectorySeed> g_lastSeed;

} // namespace

PlannedFileSystem::PlannedFileSystem(FileSystem& base, const QByteArray& directory) : base_(base)
{
    if (directory.isEmpty() || base_.StatFollow(directory, &seedDirectory_) != 0 ||
        !S_ISDIR(seedDirectory_.st_mode))
        return;
    seedPrefix_ = directory.endsWith('/') ? directory : directory + '/';
    const bool system = IsSystemFileSystem(base_);
    if (system) {
        std::lock_guard<std::mutex> lock(g_seedMutex);
        if (g_lastSeed && Describes(*g_lastSeed, seedDirectory_))
            seed_ = g_lastSeed;
    }
    if (!seed_) {
        std::shared_ptr<DirectorySeed> seed = ReadSeed(directory);
        if (!seed)
            return;
        struct timespec now = {0, 0};
        ::clock_gettime(CLOCK_REALTIME, &now);
        if (system && now.tv_sec - seedDirectory_.st_mtim.tv_sec > 2 &&
            now.tv_sec - seedDirectory_.st_ctim.tv_sec > 2) {
            std::lock_guard<std::mutex> lock(g_seedMutex);
            g_lastSeed = seed;
        }
        seed_ = std::move(seed);
    }
    if (seed_->ignoresCase)
        return;
    seeded_ = true;
    // A Preview of the whole directory moves each name once: no table grows on the way.
    added_.reserve(seed_->count);
    removed_.reserve(seed_->count);
}

std::shared_ptr<DirectorySeed> PlannedFileSystem::ReadSeed(const QByteArray& directory)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.constData()), ::closedir);
    if (!dir)
        return nullptr;
    auto seed = std::make_shared<DirectorySeed>();
    seed->device = seedDirectory_.st_dev;
    seed->inode = seedDirectory_.st_ino;
    seed->modified = seedDirectory_.st_mtim;
    seed->changed = seedDirectory_.st_ctim;
    QByteArray probe; // a name with letters, to learn whether the directory ignores case
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir.get());
        if (!e) {
            if (errno != 0)
                return nullptr; // not read whole: no seed
            break;
        }
        const QByteArray name = QByteArray::fromRawData(e->d_name, qsizetype(::strlen(e->d_name)));
        seed->names.Insert(name);
        ++seed->count;
        if (probe.isEmpty() && !OtherCase(name).isEmpty())
            probe = QByteArray(name.constData(), name.size());
    }
    if (!probe.isEmpty()) {
        // The same file under the other spelling: letter case is ignored here.
        struct stat a;
        struct stat b;
        if (base_.Stat(seedPrefix_ + probe, &a) != 0)
            return nullptr;
        seed->ignoresCase = base_.Stat(seedPrefix_ + OtherCase(probe), &b) == 0 &&
                            a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }
    return seed;
}

bool PlannedFileSystem::InSeed(const QByteArray& path) const
{
    return seeded_ && path.size() > seedPrefix_.size() && path.startsWith(seedPrefix_) &&
           path.indexOf('/', seedPrefix_.size()) < 0;
}

bool PlannedFileSystem::SurelyMissing(const QByteArray& path) const
{
    return InSeed(path) &&
           !seed_->names.Contains(QByteArray::fromRawData(path.constData() + seedPrefix_.size(),
                                                        path.size() - seedPrefix_.size()));
}

int PlannedFileSystem::Stat(const QByteArray& path, struct stat* st)
{
    const auto it = added_.find(path);
    if (it != added_.end()) {
        if (!it->st) {
            struct stat known;
            if (const int r = base_.Stat(it->origin, &known))
                return r;
            it->st = std::make_shared<const struct stat>(known);
        }
        *st = *it->st;
        return 0;
    }
    if (removed_.contains(path))
        return ENOENT;
    if (SurelyMissing(path))
        return ENOENT;
    if (seeded_ && path.size() + 1 == seedPrefix_.size() && seedPrefix_.startsWith(path)) {
        *st = seedDirectory_; // the directory itself: the plan never moves it
        return 0;
    }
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
    if (InSeed(path))
        return; // letter case counts here: another spelling is another name
    removedFolded_.insert(Folded(path));
    movedFiles_.insert(FileId(st));
}

int PlannedFileSystem::RenameNoReplace(const QByteArray& from, const QByteArray& to)
{
    // A name of the directory read at the start, untouched by the plan, is there: what it
    // is is read only if someone asks (most files of a Preview are only renamed once).
    struct stat source = {};
    const auto moved = added_.constFind(from);
    const bool listed = moved == added_.constEnd() && InSeed(from) && !removed_.contains(from) &&
                        !SurelyMissing(from);
    if (!listed) {
        if (const int r = Stat(from, &source))
            return r;
    }
    struct stat target;
    if (Stat(to, &target) == 0)
        return EEXIST;
    if (!InSeed(to)) {
        struct stat directory;
        if (const int r = Stat(DirectoryOf(to), &directory))
            return r;
        if (!S_ISDIR(directory.st_mode))
            return ENOTDIR;
    }
    Entry entry{moved != added_.constEnd() ? moved->origin : from,
                listed ? nullptr : std::make_shared<const struct stat>(source)};
    if (listed)
        removed_.insert(from); // what Forget() does for a name of the directory read
    else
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
    source.st_ino = ino_t(nextInode_--); // a new file
    source.st_nlink = 1;
    Entry entry{Origin(from), std::make_shared<const struct stat>(source)};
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
