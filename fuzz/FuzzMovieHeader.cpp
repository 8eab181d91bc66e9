// ReadMovieHeaderBytes on any file: every box length and offset in it is untrusted.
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
    return 0;
}
