#pragma once
// The operating-system calls that touch files, behind one seam so that tests can make any of
// them fail (EACCES, EXDEV, ENOSPC, EROFS, ENOENT...). Every call returns 0 or an errno value.
// Paths are raw bytes.
#include <QByteArray>
#include <QString>
#include <ctime>
#include <sys/stat.h>
#include <sys/types.h>

struct VolumeAnswer;

class FileSystem
{
public:
    virtual ~FileSystem() = default;
    virtual int Stat(const QByteArray& path, struct stat* st); // lstat
    // stat: through a symbolic link to what it points to.
    virtual int StatFollow(const QByteArray& path, struct stat* st);
    // renameat2(RENAME_NOREPLACE); EEXIST when `to` is taken.
    virtual int RenameNoReplace(const QByteArray& from, const QByteArray& to);
    // The same for `name` and `newName` in `directory`, which `directoryFd` holds open (O_PATH,
    // or -1). Here through RenameNoReplace with the whole paths; the real file system renames
    // relative to the descriptor instead, so that the kernel does not walk the directory's
    // path again for each file.
    virtual int RenameInDirectory(int directoryFd, const QByteArray& directory,
                                  const QByteArray& name, const QByteArray& newName);
    // Copies contents, mode and times to a new file; never replaces (EEXIST); no partial
    // file is left behind on failure.
    virtual int CopyNoReplace(const QByteArray& from, const QByteArray& to);
    // The freedesktop.org desktop trash: the home trash when the file
    // lies on its volume, else the volume's own ".Trash/$uid" or ".Trash-$uid". Never deletes.
    virtual int MoveToTrash(const QByteArray& path);
    virtual int Remove(const QByteArray& path);
    // Opens for reading; returns a file descriptor >= 0, or -errno.
    virtual int OpenRead(const QByteArray& path);
    // utimensat; a timespec with tv_nsec == UTIME_OMIT leaves that time.
    virtual int SetTimes(const QByteArray& path, const struct timespec times[2]);
    virtual int SetMode(const QByteArray& path, mode_t mode);
    // FAT attribute bits through FAT_IOCTL_{GET,SET}_ATTRIBUTES; ENOTTY elsewhere.
    virtual int GetFatAttributes(const QByteArray& path, quint32* attributes);
    virtual int SetFatAttributes(const QByteArray& path, quint32 attributes);
    // What holds `directory`: statfs, and for FUSE the mount's line in /proc/self/mountinfo.
    virtual int Volume(const QByteArray& directory, VolumeAnswer* answer);

    // Where the last successful MoveToTrash put the file (absolute), else empty.
    const QByteArray& LastTrashPath() const { return lastTrashPath_; }

protected:
    QByteArray lastTrashPath_;
};

// The file system every operation on this thread uses: the one a ScopedFileSystem put in
// place on this thread, else the real one. A run installs its own on the thread that walks it.
FileSystem& Fs();
// Whether Fs() on this thread is the real file system, which another thread may use at the same
// time through its own; a seam or a plan of the disk is this thread's alone.
bool FsIsReal();
// Whether `fs` is the system's own file system, not a plan or a test's stand-in.
bool IsSystemFileSystem(const FileSystem& fs);
// Puts `fs` in place on this thread for the lifetime of the guard.
class ScopedFileSystem
{
public:
    explicit ScopedFileSystem(FileSystem* fs);
    ~ScopedFileSystem();
    ScopedFileSystem(const ScopedFileSystem&) = delete;
    ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

private:
    FileSystem* previous_;
};

// Whether two paths name one file (same device and inode): "a" and "A" where letter case is
// ignored, or two hard links.
bool SameFile(const QByteArray& a, const QByteArray& b);

// write(2) until all is written (again after a short write or EINTR); 0 or an errno value.
int WriteAll(int fd, const char* data, size_t size);
// pread(2) of exactly `length` bytes at `offset` into `data` (again after a short read or
// EINTR); false on an error or when the file ends first.
bool ReadExactly(int fd, qint64 offset, char* data, qint64 length);

// Reads a file that holds data for the program (a history entry, a preset, a list): only a
// regular file (a FIFO, a device or a directory is refused at once, never waited on), through
// a symbolic link only with `followLink`, and at most `limit` bytes (EFBIG beyond). 0 or an
// errno value; EINVAL for a file that is not a regular one.
int ReadDataFile(const QByteArray& path, qint64 limit, QByteArray* data, bool followLink = false);
// The same, for the first bytes only: up to `limit`, a longer file is not an error.
int ReadDataFileStart(const QByteArray& path, qint64 limit, QByteArray* data,
                      bool followLink = false);
// Why ReadDataFile failed, as a reader is told ("not a regular file", "too large", ...).
QString DataFileErrorText(int error);

// A readable text for an errno value ("Permission denied").
QString ErrorText(int error);
