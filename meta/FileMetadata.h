#pragma once
// What a file says about itself: the moment a photo or film was taken, its camera, a song's
// tags, a document's title, and digests of its bytes. Every reader takes untrusted bytes: a
// damaged file gives fewer values and a problem text, never a crash.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace meta {

enum Digest : unsigned
{
    DigestMd5 = 1,
    DigestSha1 = 2,
    DigestSha256 = 4,
    DigestCrc32 = 8,
};

// Which readers a file is put through; a reader not asked for is never started.
struct MetadataRequest
{
    bool image = false;    // EXIF, IPTC, XMP, and a film's movie header for the date taken
    bool lens = false;     // also the lens, looked for in the maker notes too
    bool audio = false;    // tags and length
    bool document = false; // PDF, OpenDocument, Office Open XML, EPUB
    bool film = false;     // a film's own tags: title, artist, album, year
    bool place = false;    // the town nearest the GPS position of a photo or film
    unsigned digests = 0;  // Digest bits
    QStringList imageKeys; // Exiv2 keys read as printed for people ("Exif.Photo.FNumber")
    QStringList tagNames;  // audio properties by their common name, upper case ("COMPOSER")

    bool Any() const { return image || audio || document || film || place || digests != 0; }
};

struct FileMetadata
{
    // Photos and films. `taken` is the clock time the camera wrote (an offset beside it is
    // not applied); a film's UTC creation time is given in local time.
    std::optional<QDateTime> taken;
    QString camera;
    QString lens;
    int width = 0; // pixels as stored; 0: unknown
    int height = 0;
    QHash<QString, QString> imageKeys;
    // Where a photo or film was taken, and the town nearest it.
    bool hasPosition = false;
    double latitude = 0; // degrees, north positive
    double longitude = 0;
    QString city;
    QString state;
    QString country;
    QString countryCode;

    // Music; `title` and `author` also of documents.
    QString artist;
    QString albumArtist;
    QString album;
    QString title;
    QString genre;
    int year = 0;
    int track = 0;
    int lengthSeconds = -1; // -1: unknown
    QHash<QString, QString> tags;

    QString author;
    int pages = -1; // -1: unknown

    QHash<unsigned, QString> digests; // Digest bit -> lower-case hexadecimal

    // Why a reader found nothing, e.g. "the file cannot be opened" or "damaged picture: ...".
    QString problem;
};

// Reads `path` (raw bytes) for what `request` asks. Only a regular file is opened: a FIFO or a
// device could block the run forever. Safe to call from several threads at once.
FileMetadata ReadFileMetadata(const QByteArray& path, const MetadataRequest& request);

// For the window: what was read is kept while a file does not change (same device and inode,
// size and modification time), so that the next preview reads nothing again.
// Off by default; switching it clears it.
void KeepMetadataCache(bool keep);

// Whether `key` is a key Exiv2 knows ("Exif.Photo.FNumber", "Iptc.Application2.City",
// "Xmp.dc.title").
bool IsImageKey(const QString& key);

// "m:ss", "h:mm:ss" from an hour.
QString LengthText(int seconds);

// The readers on bytes in memory, for the fuzz targets.
void ReadImageBytes(const QByteArray& data, const MetadataRequest& request, FileMetadata& out);
void ReadAudioBytes(const QByteArray& data, const MetadataRequest& request, FileMetadata& out);
void ReadPdfBytes(const QByteArray& data, FileMetadata& out);
void ReadOfficeBytes(const QByteArray& data, FileMetadata& out);
void ReadFilmBytes(const QByteArray& data, FileMetadata& out);
void ReadEpubBytes(const QByteArray& data, FileMetadata& out);

} // namespace meta
