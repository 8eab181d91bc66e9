#pragma once
// What a film says about itself in its container: the movie header and user data of an MP4,
// MOV or 3GP file (ISO boxes), the segment information and tags of a Matroska or WebM file
// (EBML), and the size of a HEIF or AVIF picture's primary item. No length or offset in the
// file is trusted: every box or element must lie inside its parent, and no more than a few
// parts of a file are looked at.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace meta {

struct GeoPosition
{
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
};

struct MovieHeader
{
    qint64 creationSecs = 0; // seconds since 1970-01-01 UTC; 0: not recorded
    qint64 durationMs = -1;  // -1: unknown
    // The clock time the camera wrote beside its offset (Apple's creation date), held as UTC as
    // a photo's date is; preferred to creationSecs.
    std::optional<QDateTime> clockTime;
    QString title;
    QString artist;
    QString album;
    int year = 0;
    std::optional<GeoPosition> position;
    // The film's XMP packet (a top-level uuid box, or QuickTime's udta/XMP_), for what the
    // container's own tags leave unsaid.
    QByteArray xmp;
};

// Reads `length` bytes at `offset` into `out`; false when they cannot all be read.
using ReadAtFunction = std::function<bool(qint64 offset, qint64 length, QByteArray& out)>;

// `size` is the file's size. Nothing when the file is no such movie or its header is damaged.
std::optional<MovieHeader> ReadMovieHeader(qint64 size, const ReadAtFunction& readAt);
std::optional<MovieHeader> ReadMovieHeaderBytes(const QByteArray& data);

// A Matroska or WebM file: DateUTC, the title, the length and the tags of the whole file.
std::optional<MovieHeader> ReadMatroska(qint64 size, const ReadAtFunction& readAt);
std::optional<MovieHeader> ReadMatroskaBytes(const QByteArray& data);

struct PictureSize
{
    int width = 0;
    int height = 0;
};
// The `ispe` property of a HEIF or AVIF file's primary item: the picture as stored, before any
// rotation; nothing when the file has none.
std::optional<PictureSize> ReadPrimaryItemSize(qint64 size, const ReadAtFunction& readAt);

// A HEIF picture's EXIF block and its primary item's size, for reading them without Exiv2. Found
// only where Exiv2 would find the same block: one meta box, items numbered in 16 bits, each in one
// extent of four-byte offset and length, the TIFF header where the Exif item's first four bytes
// say, no box Exiv2 reads beside them. Anything else gives nothing and is left to Exiv2.
struct HeifExif
{
    QByteArray tiff; // from the TIFF header to the end of the Exif item
    PictureSize primarySize;
};
std::optional<HeifExif> ReadHeifExif(qint64 size, const ReadAtFunction& readAt);

// "+48.8577+002.2950+035.000/" (ISO 6709, as QuickTime's ©xyz and Apple's location key give a
// place); nothing when it is not one.
std::optional<GeoPosition> ParseIso6709(const QByteArray& text);

} // namespace meta
