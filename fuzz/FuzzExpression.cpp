// ParseExpression and EvaluateExpression on any text, over names that carry dates and a folder
// that holds one of them; the same text as a name to find a date in, and as the replacement of
// a substitution (groups and letter-case commands).
#include "base/RawName.h"
#include "naming/Expression.h"
#include "naming/MetaCommands.h"
#include "naming/Substitution.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray g_directory;
// The one file in the folder: <when> finds neither a date taken nor one in its name and takes
// its last change.
constexpr char kRealFile[] = "File1.exe";

void RemoveDirectory()
{
    if (g_directory.isEmpty())
        return;
    ::unlink(FileAt{g_directory, QByteArray(kRealFile)}.Path().constData());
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
    const int fd = ::open(FileAt{g_directory, QByteArray(kRealFile)}.Path().constData(),
                          O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        std::abort();
    ::close(fd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString expression =
        NameFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    if (const std::optional<QDateTime> when = DateInName(expression)) {
        if (!when->isValid() || when->date().year() < 1970 || when->date().year() > 2099)
            std::abort();
    }
    QString error;
    if (const auto step = CompiledSubstitution::Compile(
            Substitution{QStringLiteral("(\\w)(\\w*)|\\d+"), expression, false, false}, &error)) {
        step->Apply(QStringLiteral("ab cd 12 \u00e9t\u00e9 stra\u00dfe"));
    } else if (error.isEmpty()) {
        std::abort();
    }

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
    for (const char* name : {kRealFile, "README", " a . b ", ".hidden", "IMG_20200101_123456.jpg",
                             "Screenshot 2023-01-05 at 10.11.12.png"}) {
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
