// The PDF reader (poppler) on any file.
#include "meta/FileMetadata.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    meta::FileMetadata values;
    meta::ReadPdfBytes(file, values);
    // A page count of 0, or one below -1, aborts; -1 and any positive count pass.
    if (values.pages == 0 || values.pages < -1)
        std::abort();
    return 0;
}
