#include "dates/Attributes.h"

#include "base/FileSystem.h"

#include <cerrno>
#include <linux/msdos_fs.h>

namespace {

constexpr quint32 kFatBits = ATTR_RO | ATTR_HIDDEN | ATTR_SYS | ATTR_ARCH;

// The file system keeps no FAT attributes: hidden, system and archive are ignored there.
bool NotFat(int error)
{
    return error == ENOTTY || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS ||
           error == 515 /* ENOIOCTLCMD, kernel-internal */;
}

} // namespace

int ApplyAttributes(const QByteArray& path, int nAttributes)
{
    struct stat st;
    if (const int r = Fs().Stat(path, &st))
        return r;
    // A symbolic link has no mode of its own to change.
    if (S_ISLNK(st.st_mode))
        return 0;

    const mode_t mode = st.st_mode & 07777;
    const mode_t wanted =
        (nAttributes & AttrReadOnly) ? mode_t(mode & ~mode_t(0222)) : mode_t(mode | S_IWUSR);
    if (wanted != mode) {
        if (const int r = Fs().SetMode(path, wanted))
            return r;
    }

    // Opening a device or a FIFO for the ioctl could block or act on the device.
    if (!S_ISREG(st.st_mode))
        return 0;
    quint32 current = 0;
    int r = Fs().GetFatAttributes(path, &current);
    if (r != 0)
        return NotFat(r) ? 0 : r;
    const quint32 next = (current & ~kFatBits) | (quint32(nAttributes) & kFatBits);
    if (next == current)
        return 0;
    r = Fs().SetFatAttributes(path, next);
    return NotFat(r) ? 0 : r;
}
