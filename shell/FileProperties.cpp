/*
 * Turns one path into the caption and value rows of a file properties window. ReadFileProperties
 * reads the file's status once, without following a final symbolic link, and gives each field to a
 * helper that formats it: the type from the mode, a link's target or the MIME type; the size; the
 * permissions in ls style with their octal value; the owner and group with their ids; and the
 * times in the locale's long format. The captions stay untranslated keys, listed in kCaptions only
 * so that they get translated, and Value finds a row by them.
 */
#include "shell/FileProperties.h"

#include "base/RawName.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QMimeDatabase>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

QString FilePropertyRows::Value(const QString& caption) const
{
    // A linear search in which the first row with the caption wins; an unknown caption gives an
    // empty text.
    for (const auto& row : rows) {
        if (row.first == caption)
            return row.second;
    }
    return QString();
}

QString PermissionText(unsigned mode)
{
    QString s(9, QLatin1Char('-'));
    const char letters[] = "rwxrwxrwx";
    // Bit 0400 shifted right by i walks owner r, w, x, then group, then others, so that position i
    // matches letters[i].
    for (int i = 0; i < 9; ++i) {
        if (mode & (0400u >> i))
            s[i] = QLatin1Char(letters[i]);
    }
    // Only when the special bit is set, an execute letter becomes withX and a dash becomes
    // withoutX. For example, 04755 gives "rwsr-xr-x (4755)" and 04644 gives "rwSr--r-- (4644)".
    const auto special = [&s](int at, bool on, char withX, char withoutX) {
        if (on)
            s[at] = QLatin1Char(s[at] == QLatin1Char('x') ? withX : withoutX);
    };
    special(2, mode & S_ISUID, 's', 'S');
    special(5, mode & S_ISGID, 's', 'S');
    special(8, mode & S_ISVTX, 't', 'T');
    return s + QStringLiteral(" (") + QString::number(mode & 07777, 8) + QLatin1Char(')');
}

QString ByteCountText(qint64 bytes)
{
    const QLocale locale;
    QString text = locale.toString(bytes) +
                   (bytes == 1 ? QCoreApplication::translate("FileProperties", " byte")
                               : QCoreApplication::translate("FileProperties", " bytes"));
    // Below 1024 only the exact count is shown; from 1024 up, the locale's binary data size comes
    // first with the count in parentheses.
    if (bytes >= 1024)
        text = locale.formattedDataSize(bytes) + QStringLiteral(" (") + text + QLatin1Char(')');
    return text;
}

namespace {

QString TimeText(qint64 seconds, qint64 nanoseconds, bool known)
{
    if (!known)
        return QCoreApplication::translate("FileProperties", "Unknown");
    // The nanoseconds are cut to whole milliseconds, the finest unit QDateTime keeps.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(seconds * 1000 + nanoseconds / 1000000);
    return QLocale().toString(t, QLocale::LongFormat);
}

QString UserName(uid_t uid)
{
    // The account name comes with its id, and an id without an entry shows as the bare number.
    if (const passwd* pw = ::getpwuid(uid))
        return QString::fromLocal8Bit(pw->pw_name) + QStringLiteral(" (") + QString::number(uid) +
               QLatin1Char(')');
    return QString::number(uid);
}

QString GroupName(gid_t gid)
{
    if (const group* gr = ::getgrgid(gid))
        return QString::fromLocal8Bit(gr->gr_name) + QStringLiteral(" (") + QString::number(gid) +
               QLatin1Char(')');
    return QString::number(gid);
}

QString TypeText(const QByteArray& path, mode_t mode)
{
    if (S_ISDIR(mode))
        return QCoreApplication::translate("FileProperties", "Folder");
    if (S_ISLNK(mode)) {
        QByteArray target(4096, '\0');
        // readlink does not add a terminator, and a target longer than 4096 bytes comes back cut;
        // a failure (-1) resizes to empty, which gives "Link to" an empty name.
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        target.resize(n > 0 ? n : 0);
        return QCoreApplication::translate("FileProperties", "Link to %1")
            .arg(ShownName(NameFromBytes(target)));
    }
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("FileProperties", "Named pipe");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("FileProperties", "Socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("FileProperties", "Device");
    // By the name first, then by the contents.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromLocal8Bit(path));
    return type.comment() + QStringLiteral(" (") + type.name() + QLatin1Char(')');
}

} // namespace

// The rows' captions are their keys; the window shows them translated.
[[maybe_unused]] const char* const kCaptions[] = {
    QT_TRANSLATE_NOOP("FileProperties", "Name"),
    QT_TRANSLATE_NOOP("FileProperties", "Folder"),
    QT_TRANSLATE_NOOP("FileProperties", "Type"),
    QT_TRANSLATE_NOOP("FileProperties", "Size"),
    QT_TRANSLATE_NOOP("FileProperties", "Permissions"),
    QT_TRANSLATE_NOOP("FileProperties", "Owner"),
    QT_TRANSLATE_NOOP("FileProperties", "Group"),
    QT_TRANSLATE_NOOP("FileProperties", "Created"),
    QT_TRANSLATE_NOOP("FileProperties", "Modified"),
    QT_TRANSLATE_NOOP("FileProperties", "Accessed")};

std::optional<FilePropertyRows> ReadFileProperties(const QByteArray& absolutePath)
{
    struct statx sx;
    // AT_SYMLINK_NOFOLLOW makes a link describe itself, so TypeText can see S_ISLNK. Any failure
    // gives no rows at all.
    if (::statx(AT_FDCWD, absolutePath.constData(), AT_SYMLINK_NOFOLLOW,
                STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return std::nullopt;
    FilePropertyRows out;
    const QString name = ShownName(NameFromBytes(FileNameOf(absolutePath)));
    out.rows << qMakePair(QStringLiteral("Name"), name);
    out.rows << qMakePair(QStringLiteral("Folder"),
                          ShownName(NameFromBytes(DirectoryOf(absolutePath))));
    out.rows << qMakePair(QStringLiteral("Type"), TypeText(absolutePath, sx.stx_mode));
    out.rows << qMakePair(QStringLiteral("Size"), ByteCountText(qint64(sx.stx_size)));
    out.rows << qMakePair(QStringLiteral("Permissions"), PermissionText(sx.stx_mode));
    out.rows << qMakePair(QStringLiteral("Owner"), UserName(sx.stx_uid));
    out.rows << qMakePair(QStringLiteral("Group"), GroupName(sx.stx_gid));
    // A file system may not supply the birth time even when asked, and stx_mask tells whether it
    // did; without it the row reads "Unknown".
    out.rows << qMakePair(
        QStringLiteral("Created"),
        TimeText(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec, (sx.stx_mask & STATX_BTIME) != 0));
    out.rows << qMakePair(QStringLiteral("Modified"),
                          TimeText(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec, true));
    out.rows << qMakePair(QStringLiteral("Accessed"),
                          TimeText(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec, true));
    return out;
}
