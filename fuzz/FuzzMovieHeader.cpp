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
    return 0;
}
