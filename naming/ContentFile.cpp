/*
 * Opens a regular file read-only so a name can be read from its contents. The type is checked by
 * path before opening and again on the descriptor afterwards. Read reads sequentially from the
 * current position; ReadAt reads at an offset, bounded by the size taken when the file was opened.
 */
#include "naming/ContentFile.h"

#include "base/FileSystem.h"
#include "base/RawName.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ContentFile::ContentFile(const FileAt& file)
{
    const QByteArray path = file.Path();
    // Any failure here leaves the object closed, with fd_ at -1 and a size of zero.
    if (path.isEmpty())
        return;
    struct stat st;
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    const int fd = Fs().OpenRead(path);
    if (fd < 0)
        return;
    // The name may have been replaced by something else since the stat above.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    size_ = qint64(st.st_size);
}

ContentFile::~ContentFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QByteArray ContentFile::Read(qint64 length)
{
    QByteArray out;
    if (fd_ < 0 || length <= 0)
        return out;
    out.resize(length);
    qint64 got = 0;
    while (got < length) {
        // An interrupted read is retried; end of file (zero) or another error stops the loop.
        const ssize_t n = ::read(fd_, out.data() + got, size_t(length - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    // Keeps only the bytes read: for example, a 10-byte file read for 64 gives 10.
    out.truncate(got);
    return out;
}

bool ContentFile::ReadAt(qint64 offset, qint64 length, QByteArray& out) const
{
    // Written as length > size_ - offset so that offset + length cannot overflow; for example,
    // size 100, offset 90, length 20 is refused, because 20 > 10.
    if (fd_ < 0 || offset < 0 || length < 0 || offset > size_ || length > size_ - offset)
        return false;
    out.resize(length);
    return ReadExactly(fd_, offset, out.data(), length);
}
