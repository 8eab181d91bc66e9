// ReadEpubBytes on any archive: its entries, container.xml and package document are untrusted.
#include "meta/FileMetadata.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    meta::FileMetadata out;
    meta::ReadEpubBytes(file, out);
    return 0;
}
