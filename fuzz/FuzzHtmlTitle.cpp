// HtmlTitleFromBytes on any document.
#include "naming/ContentNames.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray document(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString title = HtmlTitleFromBytes(document, QStringLiteral("page.htm"));
    // The result never keeps a line end or a character a name may not hold.
    for (const QChar c : title) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('<') ||
            c == QLatin1Char('>') || c == QLatin1Char('/'))
            std::abort();
    }
    return 0;
}
