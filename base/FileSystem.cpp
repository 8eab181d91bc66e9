#include "base/FileSystem.h"

#include "base/RawName.h"
#include "base/Volumes.h"

#include <QDateTime>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <memory>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A file descriptor closed when it goes out of scope.
class Fd
{
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now and returns 0 or the errno of close (a late write error shows up here).
    int Reset()
    {
        int r = 0;
        if (fd_ >= 0 && ::close(fd_) != 0)
            r = errno;
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

int Errno()
{
    return errno != 0 ? errno : EIO;
}

// Whether `to` is `from` in other letter case in the same folder, and the folder lists no file
// under `to` itself: where letter case is ignored, `to` then finds `from`, the file itself.
// For a file system whose inode numbers cannot tell (FAT through FUSE gives each lookup one).
bool IsCaseOnlyRename(const QByteArray& from, const QByteArray& to)
{
    const qsizetype fromSlash = from.lastIndexOf('/');
    const qsizetype toSlash = to.lastIndexOf('/');
    if (from.left(fromSlash + 1) != to.left(toSlash + 1))
        return false;
    const QByteArray fromName = from.mid(fromSlash + 1);
    const QByteArray toName = to.mid(toSlash + 1);
    if (fromName == toName ||
        NameFromBytes(fromName).toCaseFolded() != NameFromBytes(toName).toCaseFolded())
        return false;
    const QByteArray folder =
        fromSlash < 0 ? QByteArray(".") : from.left(std::max<qsizetype>(fromSlash, 1));
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return false;
    bool fromListed = false;
    bool toListed = false;
    while (const dirent* e = ::readdir(dir)) {
        fromListed = fromListed || fromName == e->d_name;
        toListed = toListed || toName == e->d_name;
    }
    ::closedir(dir);
    return fromListed && !toListed;
}

// A case-only rename: a plain rename, then a look whether it happened (a file system may take
// it and leave the name as it was); if not, through a name of its own in the same folder.
int RenameCaseOnly(const QByteArray& from, const QByteArray& to)
{
    if (::rename(from.constData(), to.constData()) != 0)
        return Errno();
    if (!IsCaseOnlyRename(from, to))
        return 0;
    const QByteArray temporary =
        from.left(from.lastIndexOf('/') + 1) + ".velmora-case-" + QByteArray::number(::getpid());
    struct stat st;
    if (::lstat(temporary.constData(), &st) == 0)
        return EEXIST;
    if (::rename(from.constData(), temporary.constData()) != 0)
        return Errno();
    if (::rename(temporary.constData(), to.constData()) != 0) {
        const int e = Errno();
        ::rename(temporary.constData(), from.constData());
        return e;
    }
    return 0;
}

int CopyByReadWrite(int in, int out)
{
    static constexpr size_t kBuffer = 1 << 17;
    std::unique_ptr<char[]> buffer(new char[kBuffer]);
    for (;;) {
        const ssize_t n = ::read(in, buffer.get(), kBuffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Errno();
        }
        if (n == 0)
            return 0;
        if (const int r = WriteAll(out, buffer.get(), size_t(n)))
            return r;
    }
}

// Copies the rest of `in` to `out`, in the kernel where it can.
int CopyData(int in, int out, off_t size)
{
    off_t copied = 0;
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (copied == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                                errno == EOPNOTSUPP || errno == EBADF || errno == EPERM))
                return CopyByReadWrite(in, out);
            return Errno();
        }
        if (n == 0) {
            // Some file systems (procfs, sysfs) report 0 for data they do have.
            if (copied == 0 || copied < size)
                return CopyByReadWrite(in, out);
            return 0;
        }
        copied += n;
    }
}

int MakeDirectory(const QByteArray& path, mode_t mode)
{
    if (::mkdir(path.constData(), mode) == 0)
        return 0;
    const int e = errno;
    struct stat st;
    if (e == EEXIST && ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return 0;
    return e;
}

// mkdir -p, each new directory with `mode`.
int MakePath(const QByteArray& path, mode_t mode)
{
    for (qsizetype i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path.at(i) == '/') {
            if (path.at(i - 1) == '/')
                continue;
            if (const int r = MakeDirectory(path.left(i), mode))
                return r;
        }
    }
    return 0;
}

QByteArray BaseName(const QByteArray& path)
{
    QByteArray p = path;
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    return p.mid(p.lastIndexOf('/') + 1);
}

QByteArray AbsolutePath(const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd)
        return QByteArray();
    QByteArray out(cwd);
    ::free(cwd);
    if (!out.endsWith('/'))
        out += '/';
    return out + path;
}

// The top directory of the mount that holds `absolute` (whose device is `device`).
QByteArray MountTop(const QByteArray& absolute, dev_t device)
{
    QByteArray top = DirectoryOf(absolute);
    while (top != "/") {
        const QByteArray up = DirectoryOf(top);
        struct stat st;
        if (::stat(up.constData(), &st) != 0 || st.st_dev != device)
            break;
        top = up;
    }
    return top;
}

// A trash directory usable for a file on `device`, made when needed; empty when none.
QByteArray TrashFor(const QByteArray& absolute, dev_t device, int* error)
{
    QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    if (!dataHome.startsWith('/')) {
        QByteArray home = qgetenv("HOME");
        if (home.isEmpty()) {
            if (const passwd* pw = ::getpwuid(::getuid()))
                home = pw->pw_dir;
        }
        if (!home.startsWith('/')) {
            *error = ENOENT;
            return QByteArray();
        }
        dataHome = home + (home.endsWith('/') ? "" : "/") + ".local/share";
    }
    const QByteArray homeTrash = dataHome + "/Trash";
    struct stat st;
    // Make the home trash's parent first: without it the home trash cannot be placed.
    if (MakePath(dataHome, 0700) == 0 && MakeDirectory(homeTrash, 0700) == 0 &&
        ::stat(homeTrash.constData(), &st) == 0 && st.st_dev == device)
        return homeTrash;

    // A volume of its own: its top directory's trash.
    const QByteArray top = MountTop(absolute, device);
    const QByteArray uid = QByteArray::number(qulonglong(::getuid()));
    const QByteArray shared = (top == "/" ? QByteArray() : top) + "/.Trash";
    if (::lstat(shared.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) &&
        st.st_dev == device) {
        const QByteArray mine = shared + '/' + uid;
        if (MakeDirectory(mine, 0700) == 0 && ::lstat(mine.constData(), &st) == 0 &&
            S_ISDIR(st.st_mode) && st.st_uid == ::getuid())
            return mine;
    }
    const QByteArray own = (top == "/" ? QByteArray() : top) + "/.Trash-" + uid;
    if (const int r = MakeDirectory(own, 0700)) {
        *error = r;
        return QByteArray();
    }
    if (::lstat(own.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        st.st_dev != device) {
        *error = EACCES;
        return QByteArray();
    }
    return own;
}

// "name", "name.2", "name.3"...: the info file's name must stay within 255 bytes too.
QByteArray TrashName(const QByteArray& base, int k)
{
    const QByteArray suffix = k < 2 ? QByteArray() : '.' + QByteArray::number(k);
    static constexpr qsizetype kMax = 255 - qsizetype(sizeof(".trashinfo") - 1);
    QByteArray stem = base;
    if (stem.size() + suffix.size() > kMax) {
        stem.truncate(kMax - suffix.size());
        // Never end in the middle of a UTF-8 sequence.
        qsizetype lead = stem.size();
        while (lead > 0 && (uchar(stem.at(lead - 1)) & 0xC0) == 0x80)
            --lead;
        if (lead > 0 && uchar(stem.at(lead - 1)) >= 0xC0) {
            const uchar c = uchar(stem.at(lead - 1));
            const qsizetype need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            if (stem.size() - (lead - 1) < need)
                stem.truncate(lead - 1);
        }
    }
    return stem + suffix;
}

thread_local FileSystem* g_current = nullptr;

// The file system itself. Seams derive from FileSystem, so that their RenameNoReplace sees
// every rename.
class SystemFileSystem final : public FileSystem
{
public:
    int RenameInDirectory(int directoryFd, const QByteArray& directory, const QByteArray& name,
                          const QByteArray& newName) override
    {
        if (directoryFd >= 0 && ::syscall(SYS_renameat2, directoryFd, name.constData(), directoryFd,
                                          newName.constData(), RENAME_NOREPLACE) == 0)
            return 0;
        const int e = directoryFd >= 0 ? Errno() : EINVAL;
        if (e != EINVAL && e != ENOSYS)
            return e;
        return FileSystem::RenameInDirectory(directoryFd, directory, name, newName);
    }
};

} // namespace

int FileSystem::RenameInDirectory(int, const QByteArray& directory, const QByteArray& name,
                                  const QByteArray& newName)
{
    return RenameNoReplace(JoinPath(directory, name), JoinPath(directory, newName));
}

int FileSystem::Stat(const QByteArray& path, struct stat* st)
{
    return ::lstat(path.constData(), st) == 0 ? 0 : Errno();
}

int FileSystem::StatFollow(const QByteArray& path, struct stat* st)
{
    return ::stat(path.constData(), st) == 0 ? 0 : Errno();
}

int FileSystem::RenameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(),
                  RENAME_NOREPLACE) == 0)
        return 0;
    const int e = Errno();
    if (e != EINVAL && e != ENOSYS)
        return e;
    // A file system without the flag: a hard link is just as unable to replace.
    struct stat st;
    if (::lstat(from.constData(), &st) != 0)
        return Errno();
    if (S_ISDIR(st.st_mode))
        return e;
    if (::link(from.constData(), to.constData()) != 0) {
        const int le = Errno();
        if (le != EPERM && le != EOPNOTSUPP && le != EMLINK)
            return le;
        // Neither the flag nor hard links (FAT through FUSE): a plain rename once the name is
        // seen free is all such a file system allows. Where letter case is ignored the lookup
        // also finds the file itself, as renameat2 would: a case-only rename is EEXIST too.
        struct stat held;
        if (::lstat(to.constData(), &held) == 0)
            return IsCaseOnlyRename(from, to) ? RenameCaseOnly(from, to) : EEXIST;
        if (errno != ENOENT)
            return Errno();
        return ::rename(from.constData(), to.constData()) == 0 ? 0 : Errno();
    }
    if (::unlink(from.constData()) != 0) {
        const int ue = Errno();
        ::unlink(to.constData());
        return ue;
    }
    return 0;
}

int FileSystem::Volume(const QByteArray& directory, VolumeAnswer* answer)
{
    struct statfs fs;
    if (::statfs(directory.constData(), &fs) != 0)
        return Errno();
    *answer = VolumeAnswer{};
    answer->magic = quint64(quint32(fs.f_type));
    if (VolumeOf(*answer) != ::Volume::Other || answer->magic != 0x65735546)
        return 0;
    // FUSE: the mount whose device is the directory's names its program.
    struct stat st;
    if (::stat(directory.constData(), &st) != 0)
        return 0;
    const QByteArray device =
        QByteArray::number(major(st.st_dev)) + ':' + QByteArray::number(minor(st.st_dev));
    QByteArray table;
    if (ReadDataFile("/proc/self/mountinfo", 4 << 20, &table, true) != 0)
        return 0;
    for (const QByteArray& line : table.split('\n')) {
        // id parent major:minor root point options [tags...] - type source options
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3 || fields.at(2) != device)
            continue;
        const qsizetype dash = fields.indexOf(QByteArray("-"));
        if (dash < 0 || dash + 2 >= fields.size())
            continue;
        answer->mountType = fields.at(dash + 1);
        answer->mountSource = fields.at(dash + 2);
        break;
    }
    return 0;
}

int FileSystem::CopyNoReplace(const QByteArray& from, const QByteArray& to)
{
    // O_NONBLOCK: opening a FIFO must not hang; it is refused below.
    Fd in(::open(from.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.Valid())
        return Errno();
    struct stat st;
    if (::fstat(in.Get(), &st) != 0)
        return Errno();
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    const int flags = ::fcntl(in.Get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(in.Get(), F_SETFL, flags & ~O_NONBLOCK);

    Fd out(::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.Valid())
        return Errno();

    int r = CopyData(in.Get(), out.Get(), st.st_size);
    // A file system that cannot store Unix modes (FAT) refuses some of them: not an error.
    if (r == 0 && ::fchmod(out.Get(), st.st_mode & 07777) != 0 && errno != EPERM)
        r = Errno();
    if (r == 0) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (::futimens(out.Get(), times) != 0)
            r = Errno();
    }
    const int closed = out.Reset();
    if (r == 0)
        r = closed;
    if (r != 0)
        ::unlink(to.constData());
    return r;
}

int FileSystem::MoveToTrash(const QByteArray& path)
{
    lastTrashPath_.clear();
    struct stat st;
    if (::lstat(path.constData(), &st) != 0)
        return Errno();
    const QByteArray absolute = AbsolutePath(path);
    if (absolute.isEmpty())
        return Errno();
    int error = 0;
    const QByteArray trash = TrashFor(absolute, st.st_dev, &error);
    if (trash.isEmpty())
        return error ? error : EXDEV;
    const QByteArray files = trash + "/files";
    const QByteArray info = trash + "/info";
    if (const int r = MakeDirectory(files, 0700))
        return r;
    if (const int r = MakeDirectory(info, 0700))
        return r;

    const QByteArray base = BaseName(absolute);
    const QByteArray contents =
        "[Trash Info]\nPath=" + absolute.toPercentEncoding("/") + "\nDeletionDate=" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8() +
        '\n';
    for (int k = 1; k < 10000; ++k) {
        const QByteArray name = TrashName(base, k);
        const QByteArray infoPath = info + '/' + name + ".trashinfo";
        // The info file is created first and exclusively: it reserves the name.
        Fd fd(::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!fd.Valid()) {
            if (errno == EEXIST)
                continue;
            return Errno();
        }
        int r = WriteAll(fd.Get(), contents.constData(), size_t(contents.size()));
        const int closed = fd.Reset();
        if (r == 0)
            r = closed;
        if (r == 0) {
            const QByteArray target = files + '/' + name;
            r = RenameNoReplace(path, target);
            if (r == 0) {
                lastTrashPath_ = target;
                return 0;
            }
        }
        ::unlink(infoPath.constData());
        if (r != EEXIST)
            return r;
    }
    return EEXIST;
}

int FileSystem::Remove(const QByteArray& path)
{
    if (::unlink(path.constData()) == 0)
        return 0;
    if (errno == EISDIR)
        return ::rmdir(path.constData()) == 0 ? 0 : Errno();
    return Errno();
}

int FileSystem::OpenRead(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    return fd >= 0 ? fd : -Errno();
}

int FileSystem::SetTimes(const QByteArray& path, const struct timespec times[2])
{
    return ::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : Errno();
}

int FileSystem::SetMode(const QByteArray& path, mode_t mode)
{
    return ::chmod(path.constData(), mode) == 0 ? 0 : Errno();
}

int FileSystem::GetFatAttributes(const QByteArray& path, quint32* attributes)
{
    Fd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid())
        return Errno();
    __u32 value = 0;
    if (::ioctl(fd.Get(), FAT_IOCTL_GET_ATTRIBUTES, &value) != 0)
        return Errno();
    *attributes = value;
    return 0;
}

int FileSystem::SetFatAttributes(const QByteArray& path, quint32 attributes)
{
    Fd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid())
        return Errno();
    __u32 value = attributes;
    return ::ioctl(fd.Get(), FAT_IOCTL_SET_ATTRIBUTES, &value) == 0 ? 0 : Errno();
}

FileSystem& Fs()
{
    // Per thread, as the seam put in place: a run on its own thread has its own.
    thread_local SystemFileSystem real;
    return g_current ? *g_current : real;
}

bool FsIsReal()
{
    return !g_current || dynamic_cast<SystemFileSystem*>(g_current) != nullptr;
}

bool IsSystemFileSystem(const FileSystem& fs)
{
    return dynamic_cast<const SystemFileSystem*>(&fs) != nullptr;
}

ScopedFileSystem::ScopedFileSystem(FileSystem* fs) : previous_(g_current)
{
    g_current = fs;
}

ScopedFileSystem::~ScopedFileSystem()
{
    g_current = previous_;
}

QString ErrorText(int error)
{
    // The untranslated text: the program's messages are English whatever LANG says.
    if (const char* text = ::strerrordesc_np(error))
        return QString::fromUtf8(text);
    return QStringLiteral("Unknown error %1").arg(error);
}

bool SameFile(const QByteArray& a, const QByteArray& b)
{
    struct stat sa;
    struct stat sb;
    if (Fs().Stat(a, &sa) != 0 || Fs().Stat(b, &sb) != 0 || sa.st_dev != sb.st_dev)
        return false;
    if (sa.st_ino == sb.st_ino)
        return true;
    // FAT through FUSE numbers each lookup anew: there "A" is "a" when the folder lists only
    // one of them. Asked of the disk itself only, never of a plan of it.
    return IsSystemFileSystem(Fs()) && IsCaseOnlyRename(a, b);
}

namespace {

int ReadDataFileUpTo(const QByteArray& path, qint64 limit, QByteArray* data, bool followLink,
                     bool whole)
{
    data->clear();
    // O_NONBLOCK: a FIFO put in the file's place is refused below, not waited on.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLink ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.constData(), flags);
    if (fd < 0)
        return errno == ELOOP && !followLink ? EINVAL : errno;
    struct stat st;
    int error = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (error == 0 && !S_ISREG(st.st_mode))
        error = EINVAL;
    if (error == 0 && whole && st.st_size > limit)
        error = EFBIG;
    // Read to the limit whatever the size said: the file may grow while it is read.
    if (error == 0) {
        const qint64 want = std::min<qint64>(limit, whole ? st.st_size : limit);
        data->reserve(qsizetype(std::min<qint64>(want, 1 << 20)) + 1);
        char buffer[65536];
        for (;;) {
            const qint64 room = limit - data->size() + (whole ? 1 : 0);
            if (room <= 0)
                break;
            const ssize_t got = ::read(fd, buffer, size_t(std::min<qint64>(room, sizeof buffer)));
            if (got == 0)
                break;
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            data->append(buffer, got);
        }
        if (error == 0 && data->size() > limit) {
            if (whole)
                error = EFBIG;
            data->truncate(qsizetype(limit));
        }
    }
    ::close(fd);
    if (error != 0)
        data->clear();
    return error;
}

} // namespace

int ReadDataFile(const QByteArray& path, qint64 limit, QByteArray* data, bool followLink)
{
    return ReadDataFileUpTo(path, limit, data, followLink, true);
}

int ReadDataFileStart(const QByteArray& path, qint64 limit, QByteArray* data, bool followLink)
{
    return ReadDataFileUpTo(path, limit, data, followLink, false);
}

QString DataFileErrorText(int error)
{
    if (error == EINVAL)
        return QStringLiteral("not a regular file");
    if (error == EFBIG)
        return QStringLiteral("too large");
    return ErrorText(error);
}

bool ReadExactly(int fd, qint64 offset, char* data, qint64 length)
{
    qint64 got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, data + got, size_t(length - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}

int WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Errno();
        }
        data += n;
        size -= size_t(n);
    }
    return 0;
}
