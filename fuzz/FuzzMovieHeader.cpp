// ReadMovieHeaderBytes, and the HEIF readers of a picture's size and EXIF block, on any file:
// every box length and offset in it is untrusted.
#include "meta/MovieHeader.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<meta::MovieHeader> header = meta::ReadMovieHeaderBytes(file);
    if (header && (header->creationSecs < 0 || header->durationMs < -1))
        std::abort();
    // The same boxes read for a HEIF picture's stored size.
    const auto picture = meta::ReadPrimaryItemSize(
        file.size(), [&file](qint64 offset, qint64 length, QByteArray& out) {
            if (offset < 0 || length < 0 || offset > file.size() || length > file.size() - offset)
                return false;
            out = file.mid(offset, length);
            return true;
        });
    if (picture && (picture->width <= 0 || picture->height <= 0))
        std::abort();
    // And for a HEIF picture's EXIF block: it lies inside the file, behind a TIFF header.
    const auto exif =
        meta::ReadHeifExif(file.size(), [&file](qint64 offset, qint64 length, QByteArray& out) {
            if (offset < 0 || length < 0 || offset > file.size() || length > file.size() - offset)
                return false;
            out = file.mid(offset, length);
            return true;
        });
    if (exif && (exif->tiff.size() < 2 || exif->tiff.size() >= file.size() ||
                 (!exif->tiff.startsWith("II") && !exif->tiff.startsWith("MM")) ||
                 exif->primarySize.width <= 0))
        std::abort();
    return 0;
}
