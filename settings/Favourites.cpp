/*
 * Keeps the twenty favourite slots and judges whether each saved path can still be opened. Each
 * path is turned into raw bytes and checked with stat. When a path is missing, CheckFavourite
 * walks up to the nearest folder that is still there and compares it with the removable mount
 * folders, to tell an unmounted volume from a deleted directory.
 */
#include "settings/Favourites.h"

#include "base/RawName.h"
#include "settings/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <sys/stat.h>

QString FavouriteCaption(int index, const QString& slot)
{
    QString caption = QStringLiteral("&") + QChar(char16_t(u'A' + index));
    caption += QLatin1Char(' ') + ShownName(slot).replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

bool IsEmptySlot(const QString& slot)
{
    return slot.trimmed().isEmpty();
}

AddFavouriteResult AddFavourite(QStringList& favourites, const QString& path)
{
    // The first resize makes the list exactly twenty long before the duplicate check. The second
    // drops the 21st entry that prepend pushes out, even when that entry is empty.
    favourites.resize(kFavouriteSlots);
    if (favourites.contains(path))
        return AddFavouriteResult::Duplicate;
    favourites.prepend(path);
    favourites.resize(kFavouriteSlots);
    return AddFavouriteResult::Added;
}

QStringList RemovableMountParents()
{
    QStringList out{QStringLiteral("/media"), QStringLiteral("/mnt")};
    const QString user = qEnvironmentVariable("USER");
    // A user name that holds a slash is left out, so it cannot point outside /media or /run/media.
    if (!user.isEmpty() && !user.contains(QLatin1Char('/'))) {
        out << QStringLiteral("/media/") + user;
        out << QStringLiteral("/run/media/") + user;
    }
    return out;
}

namespace {

bool Stat(const QByteArray& path, struct stat& st)
{
    return ::stat(path.constData(), &st) == 0;
}

QByteArray Clean(const QString& path)
{
    QByteArray bytes = NameToBytes(path);
    // Trailing slashes are removed but a lone "/" is kept, so "/media/usb//" becomes "/media/usb";
    // blanks are left as they are.
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    return bytes;
}

} // namespace

FavouriteState CheckFavourite(const QString& path, const QStringList& mountParents)
{
    if (IsEmptySlot(path))
        return FavouriteState::EmptySlot;
    const QByteArray target = Clean(path);
    struct stat st;
    if (Stat(target, st))
        return S_ISDIR(st.st_mode) ? FavouriteState::Ready : FavouriteState::DirectoryMissing;

    QList<QByteArray> parents;
    for (const QString& p : mountParents)
        parents << Clean(p);
    // The nearest folder of the path that is still there.
    QByteArray existing = target;
    // For a missing /media/$USER/STICK/photos whose STICK folder is gone too, the walk stops at
    // /media/$USER, which is a mount parent.
    do
        existing = DirectoryOf(existing);
    while (existing != "/" && existing != "." && !Stat(existing, st));
    if (parents.contains(existing))
        return FavouriteState::VolumeMissing; // its mount-point folder went with the volume
    const QByteArray above = DirectoryOf(existing);
    struct stat up;
    // If a folder and its parent have the same device number, no file system is mounted on that
    // folder.
    if (parents.contains(above) && Stat(existing, st) && Stat(above, up) && st.st_dev == up.st_dev)
        return FavouriteState::VolumeMissing; // an empty mount point: nothing mounted on it
    return FavouriteState::DirectoryMissing;
}

QString FavouriteProblemText(FavouriteState state)
{
    switch (state) {
    case FavouriteState::VolumeMissing:
        return QCoreApplication::translate("Favourites", "Error - This drive is unavailable !");
    case FavouriteState::DirectoryMissing:
        return QCoreApplication::translate("Favourites",
                                           "Error - This directory doesn't not exist any more !");
    default:
        return QString();
    }
}

QStringList SlotsFromLines(const QStringList& lines)
{
    // Lines past the twentieth are dropped, and a shorter list is padded with empty slots.
    QStringList favourites = lines.mid(0, kFavouriteSlots);
    favourites.resize(kFavouriteSlots);
    return favourites;
}
