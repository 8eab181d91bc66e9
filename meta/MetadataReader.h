#pragma once
// The readers behind ReadFileMetadata, one a kind of file: pictures, films, songs, documents and
// digests, and the cache in front of them. Internal to meta/: no library they use shows here.
#include "meta/FileMetadata.h"

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>
#include <exception>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace meta {

// A regular file opened once and examined: every reader reads through its descriptor, never
// through its name again, and no read goes past the size it had.
class FileAt
{
public:
    FileAt(int fd, const struct stat& st, const QByteArray& path) : fd_(fd), st_(st), path_(path) {}

    int Descriptor() const { return fd_; }
    const struct stat& Stat() const { return st_; }
    qint64 Size() const { return qint64(st_.st_size); }
    // The name it was opened by: libraries show it in their messages.
    const QByteArray& Path() const { return path_; }
    // A path the libraries open by name that is this very file, never what the name may
    // point to now.
    QByteArray Self() const { return "/proc/self/fd/" + QByteArray::number(fd_); }

    // The first bytes (16 KiB, all of a smaller file), read when first asked for: a JPEG's
    // EXIF block is near its start and often all that is read of it.
    const QByteArray& Head() const;
    bool IsPdf() const;
    bool IsZip() const;

    // `length` bytes at `offset`; false when they are not all inside the file or cannot be read.
    bool ReadAt(qint64 offset, qint64 length, QByteArray& out) const;

private:
    int fd_;
    struct stat st_;
    QByteArray path_;
    mutable std::optional<QByteArray> head_;
};

// One kind of file: whether a file is one it takes for what is asked, and its values.
class MetadataReader
{
public:
    virtual ~MetadataReader() = default;
    virtual bool Takes(const FileAt& file, const MetadataRequest& request) const = 0;
    // Adds what it finds to `values`, and a problem text when the file is damaged; it never
    // throws.
    virtual void Read(const FileAt& file, const MetadataRequest& request,
                      FileMetadata& values) const = 0;
};

// In the order they run: a later one may fill what an earlier one left empty.
const MetadataReader& PictureReader();  // Exiv2, and a JPEG's EXIF block read directly
const MetadataReader& MovieReader();    // MP4, MOV, 3GP, Matroska and WebM films; HEIF sizes
const MetadataReader& DocumentReader(); // PDF through poppler, office documents through libarchive
const MetadataReader& EbookReader();    // EPUB 2 and 3, through libarchive
const MetadataReader& SongReader();     // TagLib
const MetadataReader& PlaceReader();    // the town nearest a GPS position
const MetadataReader& DigestReader();

// What `inner` read, kept while a file does not change (same device and inode, size and
// modification time) when KeepMetadataCache is on.
class CachedReader : public MetadataReader
{
public:
    explicit CachedReader(const MetadataReader& inner) : inner_(inner) {}
    bool Takes(const FileAt& file, const MetadataRequest& request) const override;
    void Read(const FileAt& file, const MetadataRequest& request,
              FileMetadata& values) const override;

private:
    const MetadataReader& inner_;
};

// Helpers the readers share.
QString FromStd(const std::string& text);
QString DamagedText(const char* what, const std::exception& e);
bool ReadAt(int fd, qint64 size, qint64 offset, qint64 length, QByteArray& out);
// "2024:05:17 14:03:09", "2024-05-17T14:03:09+02:00", "2024-05-17": the clock time written,
// held as UTC; any offset beside it is left out.
std::optional<QDateTime> ParseTakenText(const QString& text);
// The town, state and country nearest the position in `out`, when it has one.
void FindPlace(FileMetadata& out);
// What a film's XMP packet says (title, artist, album, year, date), where `out` knows nothing
// yet; a packet that does not parse gives nothing.
void TakeFilmXmp(const QByteArray& packet, FileMetadata& out);
// Whether Exiv2 knows `key` ("Exif.Photo.FNumber").
bool KnownImageKey(const QString& key);
// Whether a file's first bytes are an EPUB's.
bool IsEpub(const QByteArray& head);

} // namespace meta
