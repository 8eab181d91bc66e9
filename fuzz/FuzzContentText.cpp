// ContentTextFromBytes on any file contents; the first byte chooses how many characters.
#include "naming/ContentNames.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no first byte to choose the count from, so it is skipped.
    if (size == 0)
        return 0;
    // n lies between 1 and 100: a first byte of 0 gives 1, and 255 gives 56.
    const int n = 1 + data[0] % 100;
    const QByteArray contents(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const ContentResult result = ContentTextFromBytes(contents, QStringLiteral("about.txt"), n);
    // A success must give one nonempty line without a space at either end; a failure must carry
    // the message that names the file.
    if (result.ok) {
        if (result.text.isEmpty() || result.text.startsWith(QLatin1Char(' ')) ||
            result.text.endsWith(QLatin1Char(' ')) || result.text.contains(QLatin1Char('\n')))
            std::abort();
    } else if (!result.message.startsWith(
                   QLatin1String("Error, unable to rename file about.txt"))) {
        std::abort();
    }
    return 0;
}
