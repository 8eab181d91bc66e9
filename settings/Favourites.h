#pragma once
// The twenty favourite directories: slot 1 (index 0) is the newest, empty slots stay in place.
// Paths are lossless names (base/RawName.h) and are taken as they are: on Linux a blank at
// the end of a directory's name belongs to it.
#include <QString>
#include <QStringList>

// "&A path" for index 0 to "&T path" for index 19; the letter is the access key, an "&" of
// the path is doubled so that it shows; an empty slot shows its letter alone.
QString FavouriteCaption(int index, const QString& slot);

// A slot that holds nothing but blanks is empty.
bool IsEmptySlot(const QString& slot);

enum class AddFavouriteResult
{
    Added,
    Duplicate, // already a favourite (letter case counts): nothing changed
};
// Puts `path` into slot 1 and moves the others down; the old slot 20 is lost.
AddFavouriteResult AddFavourite(QStringList& favourites, const QString& path);

enum class FavouriteState
{
    Ready,
    EmptySlot,
    VolumeMissing,    // the volume that held it is not mounted
    DirectoryMissing, // removed (or not a directory any more)
};
// Where removable volumes are mounted: /media, /media/$USER, /run/media/$USER, /mnt.
QStringList RemovableMountParents();
// Whether the favourite can be shown. A missing path whose first missing part is (or lies in)
// a folder of `mountParents`, or an empty mount-point folder there, belongs to a volume that
// is not mounted.
FavouriteState CheckFavourite(const QString& path,
                              const QStringList& mountParents = RemovableMountParents());
// The message for a favourite that cannot be shown; empty for Ready and EmptySlot.
QString FavouriteProblemText(FavouriteState state);

// The slots the organiser leaves: its lines from the top, then empty slots up to twenty.
QStringList SlotsFromLines(const QStringList& lines);
