#include "meta/MetadataReader.h"
#include "meta/MovieHeader.h"
#include "meta/ReaderLibrary.h"

#include <QDateTime>

#include <algorithm>

namespace meta {

namespace {

// A UTC time in this machine's clock time, held as UTC as a photo's date is.
QDateTime LocalClock(qint64 secs)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(secs).toLocalTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

// What a film's container says, for what the pictures' reader left unknown.
void TakeFilm(const MovieHeader& movie, FileMetadata& out)
{
    if (!out.taken) {
        // Apple's creation date is the clock time where the film was taken.
        if (movie.clockTime)
            out.taken = movie.clockTime;
        else if (movie.creationSecs > 0)
            out.taken = LocalClock(movie.creationSecs);
    }
    if (out.lengthSeconds < 0 && movie.durationMs >= 0)
        out.lengthSeconds = int(std::min<qint64>(movie.durationMs / 1000, 1 << 30));
    if (out.title.isEmpty())
        out.title = movie.title;
    if (out.artist.isEmpty())
        out.artist = movie.artist;
    if (out.album.isEmpty())
        out.album = movie.album;
    if (out.year <= 0)
        out.year = movie.year;
    if (!out.hasPosition && movie.position) {
        out.hasPosition = true;
        out.latitude = movie.position->latitude;
        out.longitude = movie.position->longitude;
    }
    if (!movie.xmp.isEmpty() && (out.title.isEmpty() || out.artist.isEmpty() ||
                                 out.album.isEmpty() || out.year <= 0 || !out.taken))
        if (const ReaderLibrary* library = Readers())
            library->takeFilmXmp(movie.xmp, out);
}

// After the pictures, for what they left unknown: a film's date, length and tags are in its
// container, which Exiv2's film readers are not trusted with; a HEIF picture's stored size is
// its primary item's, not the size EXIF gives for the camera's original.
class Movies : public MetadataReader
{
public:
    bool Takes(const FileAt& file, const MetadataRequest& request) const override
    {
        // A JPEG is never a film: no movie header to look for.
        return (request.image || request.film || request.place) && !file.IsPdf() && !file.IsZip() &&
               !file.Head().startsWith("\xFF\xD8");
    }
    void Read(const FileAt& file, const MetadataRequest& request, FileMetadata& out) const override
    {
        const auto readAt = [&file](qint64 offset, qint64 length, QByteArray& bytes) {
            return file.ReadAt(offset, length, bytes);
        };
        const QByteArray& head = file.Head();
        if (head.startsWith("\x1A\x45\xDF\xA3")) {
            if (const auto movie = ReadMatroska(file.Size(), readAt))
                TakeFilm(*movie, out);
            else if (out.problem.isEmpty())
                out.problem = QStringLiteral("damaged Matroska film");
            return;
        }
        if (head.size() < 8 || head.mid(4, 4) != "ftyp") {
            // Old QuickTime files begin with other boxes; nothing else is read further.
            if (const auto movie = ReadMovieHeader(file.Size(), readAt))
                TakeFilm(*movie, out);
            return;
        }
        if (request.image) {
            if (const auto size = ReadPrimaryItemSize(file.Size(), readAt)) {
                out.width = size->width;
                out.height = size->height;
            }
        }
        if (const auto movie = ReadMovieHeader(file.Size(), readAt))
            TakeFilm(*movie, out);
    }
};

} // namespace

const MetadataReader& MovieReader()
{
    static const Movies reader;
    return reader;
}

void ReadFilmBytes(const QByteArray& data, FileMetadata& out)
{
    if (const auto movie = ReadMatroskaBytes(data))
        TakeFilm(*movie, out);
    if (const auto movie = ReadMovieHeaderBytes(data))
        TakeFilm(*movie, out);
    const auto size = ReadPrimaryItemSize(data.size(), [&data](qint64 o, qint64 n, QByteArray& b) {
        if (o < 0 || n < 0 || o > data.size() || n > data.size() - o)
            return false;
        b = data.mid(o, n);
        return true;
    });
    if (size) {
        out.width = size->width;
        out.height = size->height;
    }
}

} // namespace meta
