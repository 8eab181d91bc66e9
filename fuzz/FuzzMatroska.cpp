// ReadMatroskaBytes on any file: every element size and seek position in it is untrusted.
#include "meta/FileMetadata.h"
#include "meta/MovieHeader.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<meta::MovieHeader> header = meta::ReadMatroskaBytes(file);
    if (header && header->durationMs < -1)
        std::abort();
    meta::FileMetadata out;
    meta::ReadFilmBytes(file, out);
    return 0;
}
