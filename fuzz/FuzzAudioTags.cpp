// The song reader (TagLib, the kind of file found from its contents) on any file.
#include "meta/FileMetadata.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    meta::MetadataRequest request;
    request.audio = true;
    request.tagNames = {QStringLiteral("COMPOSER"), QStringLiteral("DISCNUMBER")};
    meta::FileMetadata values;
    meta::ReadAudioBytes(file, request, values);
    if (values.lengthSeconds < -1 || values.year < 0 || values.track < 0)
        std::abort();
    return 0;
}
