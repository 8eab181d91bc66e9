/*
 * Maps the kernel's answer for a directory onto a Volume kind. VolumeOfDirectory asks Fs().Volume,
 * and VolumeOf switches on statfs's f_type. Only FUSE mounts go on to FuseVolume, which decides
 * from the mountinfo type and source. VolumeName and VolumeNotice turn the kind into untranslated
 * text, and Other gives empty text from both.
 */
#include "base/Volumes.h"

#include "base/FileSystem.h"
#include <QList>

namespace {

// f_type values (linux/magic.h and the drivers that define their own).
constexpr quint64 kMsdosMagic = 0x4d44;
constexpr quint64 kExfatMagic = 0x2011bab0;
constexpr quint64 kNtfsMagic = 0x5346544e;  // the old ntfs driver
constexpr quint64 kNtfs3Magic = 0x7366746e; // ntfs3
constexpr quint64 kSmbMagic = 0x517b;
constexpr quint64 kCifsMagic = 0xff534d42;
constexpr quint64 kSmb2Magic = 0xfe534d42;
constexpr quint64 kFuseMagic = 0x65735546;

// The program behind a FUSE mount: "fuse.fusefat" and "fuseblk.exfat" name it after the dot.
Volume FuseVolume(const QByteArray& type, const QByteArray& source)
{
    // Everything after the first dot, lower-cased, names the driver: "fuse.fusefat" gives base
    // "fuse" and sub "fusefat", hence Fat. A bare "fuseblk" has an empty sub. The base is compared
    // exactly as given.
    const qsizetype dot = type.indexOf('.');
    const QByteArray base = dot < 0 ? type : type.left(dot);
    const QByteArray sub = dot < 0 ? QByteArray() : type.mid(dot + 1).toLower();
    if (sub == "fusefat" || sub == "vfat" || sub == "msdos" || sub == "fat")
        return Volume::Fat;
    if (sub == "exfat" || sub == "exfat-fuse")
        return Volume::ExFat;
    if (sub == "ntfs-3g" || sub == "lowntfs-3g" || sub == "ntfs" || sub == "ntfs3")
        return Volume::Ntfs;
    if (sub == "smbnetfs" || sub == "smb" || sub == "cifs")
        return Volume::Smb;
    // ntfs-3g mounts a disk as a bare "fuseblk"; exfat-fuse names itself in the source.
    if (base == "fuseblk" && sub.isEmpty())
        return source.toLower().contains("exfat") ? Volume::ExFat : Volume::Ntfs;
    // Any other FUSE program, for example "fuse.sshfs", counts as Other.
    return Volume::Other;
}

} // namespace

Volume VolumeOf(const VolumeAnswer& answer)
{
    switch (answer.magic) {
    case kMsdosMagic:
        return Volume::Fat;
    case kExfatMagic:
        return Volume::ExFat;
    case kNtfsMagic:
    case kNtfs3Magic:
        return Volume::Ntfs;
    case kSmbMagic:
    case kCifsMagic:
    case kSmb2Magic:
        return Volume::Smb;
    case kFuseMagic:
        return FuseVolume(answer.mountType, answer.mountSource);
    default:
        return Volume::Other;
    }
}

Volume VolumeOfDirectory(const QByteArray& directory)
{
    VolumeAnswer answer;
    // An empty directory means the working directory. Any nonzero return counts as unknown, so a
    // failed query gives Other and no notice.
    if (Fs().Volume(directory.isEmpty() ? QByteArray(".") : directory, &answer) != 0)
        return Volume::Other;
    return VolumeOf(answer);
}

QString VolumeName(Volume volume)
{
    switch (volume) {
    case Volume::Fat:
        return QStringLiteral("FAT");
    case Volume::ExFat:
        return QStringLiteral("exFAT");
    case Volume::Ntfs:
        return QStringLiteral("NTFS");
    case Volume::Smb:
        return QStringLiteral("SMB/CIFS");
    case Volume::Other:
        // Other leaves the switch and gets the empty string below.
        break;
    }
    return QString();
}

QString VolumeNotice(Volume volume)
{
    if (volume == Volume::Other)
        return QString();
    return QStringLiteral("This folder is on a %1 file system: names are made valid for it")
        .arg(VolumeName(volume));
}
