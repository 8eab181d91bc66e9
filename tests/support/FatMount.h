#pragma once
// A FAT image made with mkfs.vfat and mounted through FUSE (fusefat: no loop device, no root
// needed where /dev/fuse is usable), for the tests that need a file system of Windows.
// Unmounted when it goes.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace fixtures {

// Runs a tool; its output, and in *ok whether it ran and exited with 0.
inline QString RunTool(const QString& program, const QStringList& arguments, bool* ok)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    *ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAll()).trimmed();
}

class FatMount
{
public:
    FatMount() = default;
    ~FatMount() { Unmount(); }
    FatMount(const FatMount&) = delete;
    FatMount& operator=(const FatMount&) = delete;

    // Makes `folder`/fat.img (4 MB) and mounts it on `folder`/mnt. An empty text: mounted;
    // else why not, with *missing set when a tool or /dev/fuse is missing (a test skips then).
    QString Mount(const QByteArray& folder, bool* missing)
    {
        *missing = true;
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return QStringLiteral("/dev/fuse is missing or not usable here");
        const QString fusefat = QStandardPaths::findExecutable(QStringLiteral("fusefat"));
        if (fusefat.isEmpty())
            return QStringLiteral("fusefat is not installed");
        const QString mkfs = QStandardPaths::findExecutable(
            QStringLiteral("mkfs.vfat"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                          QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
        if (mkfs.isEmpty())
            return QStringLiteral("mkfs.vfat (dosfstools) is not installed");
        *missing = false;
        const QString image = QFile::decodeName(folder + "/fat.img");
        {
            QFile file(image);
            if (!file.open(QIODevice::WriteOnly) || !file.resize(4 << 20))
                return QStringLiteral("cannot make %1").arg(image);
        }
        bool ok = false;
        QString out = RunTool(mkfs, {image}, &ok);
        if (!ok)
            return out;
        const QByteArray mount = folder + "/mnt";
        if (::mkdir(mount.constData(), 0755) != 0)
            return QStringLiteral("cannot make %1").arg(QFile::decodeName(mount));
        // No caching of lookups: FAT ignores letter case, and a name cached in one spelling
        // would outlive a rename to another.
        out = RunTool(fusefat,
                      {QStringLiteral("-o"),
                       QStringLiteral("rw+,entry_timeout=0,negative_timeout=0,attr_timeout=0"),
                       image, QFile::decodeName(mount)},
                      &ok);
        if (!ok)
            return out;
        mounted_ = mount;
        return QString();
    }

    QByteArray Path() const { return mounted_; }

    // True when nothing is mounted any more; *out: what the tools said.
    bool Unmount(QString* out = nullptr)
    {
        if (mounted_.isEmpty())
            return true;
        bool ok = false;
        QString said = RunTool(QStringLiteral("fusermount"), {QFile::decodeName(mounted_)}, &ok);
        if (!ok)
            said = RunTool(QStringLiteral("umount"), {QFile::decodeName(mounted_)}, &ok);
        if (out)
            *out = said;
        if (ok)
            mounted_.clear();
        return ok;
    }

private:
    QByteArray mounted_;
};

} // namespace fixtures
