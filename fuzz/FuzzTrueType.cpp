// TrueTypeNameFromBytes on any file: every offset and length in it is untrusted.
#include "naming/TrueType.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray font(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> name = TrueTypeNameFromBytes(font);
    if (name && (name->isEmpty() || name->contains(QLatin1Char('/'))))
        std::abort();
    return 0;
}
