// ParseExpression and EvaluateExpression on any text, with files looked up in an empty folder.
#include "base/RawName.h"
#include "naming/Expression.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

QByteArray g_directory;

void RemoveDirectory()
{
    if (!g_directory.isEmpty())
        ::rmdir(g_directory.constData());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/velmora-fuzz-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        std::abort();
    g_directory = pattern;
    std::atexit(RemoveDirectory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString expression =
        NameFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const ParseResult parsed = ParseExpression(expression);
    if (!parsed.ok) {
        if (!parsed.tokens.isEmpty() || parsed.message.isEmpty())
            std::abort();
        return 0;
    }
    if (parsed.tokens.isEmpty() || parsed.tokens.size() > 300)
        std::abort();

    NamingContext context;
    context.now = [] { return QDateTime(QDate(1998, 5, 15), QTime(16, 2, 58)); };
    RunCounters counters;
    counters.nFormCounter = size > 0 ? qint32(int8_t(data[0])) * 256 : 1;
    const qint16 step = size > 1 ? qint16(int8_t(data[size - 1])) * 64 : 1;
    for (const char* name : {"File1.exe", "README", " a . b ", ".hidden"}) {
        const QString listed = QString::fromLatin1(name);
        const int dot = int(listed.lastIndexOf(QLatin1Char('.')));
        const QString prefix = dot < 0 ? listed : listed.left(dot);
        const QString extension = dot < 0 ? QString() : listed.mid(dot + 1);
        const EvalResult result =
            EvaluateExpression(parsed.tokens, FileAt{g_directory, QByteArray(name)}, listed, prefix,
                               extension, 25, step, counters, context);
        if (result.ok == !result.message.isEmpty())
            std::abort();
        if (!result.ok)
            break;
    }
    return 0;
}
