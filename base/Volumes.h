#pragma once
// What holds a directory, as far as its names go: the file systems of Windows (FAT, exFAT,
// NTFS, a Windows share) refuse or change names Linux takes, and ignore letter case. The
// kernel is asked through FileSystem::Volume (a seam tests script); VolumeOf reads its answer.
#include <QByteArray>
#include <QString>

// The kernel's answer for a directory: statfs's f_type and, for a FUSE file system (whose
// f_type says only "FUSE"), the type and source of its line in /proc/self/mountinfo.
struct VolumeAnswer
{
    quint64 magic = 0;
    QByteArray mountType;   // "fuse.fusefat", "fuseblk", ...; empty unless FUSE
    QByteArray mountSource; // "/dev/sdb1", "fusefat", ...
};

enum class Volume
{
    Other, // names as Linux takes them
    Fat,   // msdos, vfat
    ExFat,
    Ntfs, // ntfs, ntfs3, ntfs-3g
    Smb,  // smb, cifs, smb2
};

Volume VolumeOf(const VolumeAnswer& answer);
// One call to the kernel (statfs; FUSE also reads mountinfo) through Fs(); Other when it
// cannot tell.
Volume VolumeOfDirectory(const QByteArray& directory);
// "FAT", "exFAT", "NTFS", "SMB/CIFS"; empty for Other. Names of file systems: never translated.
QString VolumeName(Volume volume);
// The line velmora-cli prints once for such a folder (the window has its own, translated).
QString VolumeNotice(Volume volume);
