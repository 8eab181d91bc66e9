// The office document reader (a zip archive through libarchive, its XML through
// QXmlStreamReader) on any file.
#include "meta/FileMetadata.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    meta::FileMetadata values;
    meta::ReadOfficeBytes(file, values);
    // The texts are simplified: no line break survives.
    if (values.title.contains(QLatin1Char('\n')) || values.author.contains(QLatin1Char('\n')))
        std::abort();
    return 0;
}
