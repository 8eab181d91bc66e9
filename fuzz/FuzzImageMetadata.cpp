// The picture reader (Exiv2, then the movie header) on any file: it must never crash, and a
// date it gives must be a real one. Asked for Exiv2's keys and then for the date and camera
// alone, which the EXIF block of a JPEG or a HEIF picture gives without Exiv2.
#include "meta/FileMetadata.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    meta::MetadataRequest request;
    request.image = true;
    request.lens = true;
    request.imageKeys = {QStringLiteral("Exif.Photo.FNumber"),
                         QStringLiteral("Iptc.Application2.City"), QStringLiteral("Xmp.dc.title")};
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            request.lens = false;
            request.imageKeys.clear();
        }
        meta::FileMetadata values;
        meta::ReadImageBytes(file, request, values);
        if (values.taken && !values.taken->isValid())
            std::abort();
        if (values.width < 0 || values.height < 0)
            std::abort();
    }
    return 0;
}
