#include "meta/MetadataReader.h"
#include "meta/MovieHeader.h"

#include <QDateTime>

#include <algorithm>

namespace meta {

namespace {

// After the pictures, for what they left unknown: a film's date and length are in its movie
// header, which Exiv2's film readers are not trusted with.
class Movies : public MetadataReader
{
public:
    bool Takes(const FileAt& file, const MetadataRequest& request) const override
    {
        // A JPEG is never a film: no movie header to look for.
        return request.image && !file.IsPdf() && !file.IsZip() &&
               !file.Head().startsWith("\xFF\xD8");
    }
    void Read(const FileAt& file, const MetadataRequest&, FileMetadata& out) const override
    {
        if (out.taken && out.lengthSeconds >= 0)
            return;
        const auto movie =
            ReadMovieHeader(file.Size(), [&file](qint64 offset, qint64 length, QByteArray& bytes) {
                return file.ReadAt(offset, length, bytes);
            });
        if (movie) {
            if (!out.taken && movie->creationSecs > 0) {
                const QDateTime local =
                    QDateTime::fromSecsSinceEpoch(movie->creationSecs).toLocalTime();
                out.taken = QDateTime(local.date(), local.time(), Qt::UTC);
            }
            if (movie->durationMs >= 0)
                out.lengthSeconds = int(std::min<qint64>(movie->durationMs / 1000, 1 << 30));
        }
    }
};

} // namespace

const MetadataReader& MovieReader()
{
    static const Movies reader;
    return reader;
}

} // namespace meta
