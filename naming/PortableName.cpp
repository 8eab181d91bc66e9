#include "naming/PortableName.h"

#include <QStringList>
#include <QTextBoundaryFinder>
#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace {

constexpr qsizetype kMaxUnits = 255; // UTF-16 units, what Windows allows
constexpr qsizetype kMaxBytes = 255; // UTF-8 bytes, what Linux allows

const QLatin1Char kUnderscore('_');

struct ModeWord
{
    Portable mode;
    QLatin1String word;
};
constexpr ModeWord kModeWords[] = {
    {Portable::Posix, QLatin1String("posix")},
    {Portable::Windows, QLatin1String("windows")},
    {Portable::Ascii, QLatin1String("ascii")},
};

// A byte that is not UTF-8, carried as a lone surrogate U+DC80..U+DCFF (RawName.h).
bool IsEscapedByte(const QString& s, qsizetype i)
{
    const QChar c = s.at(i);
    if (!c.isLowSurrogate())
        return false;
    return i == 0 || !s.at(i - 1).isHighSurrogate();
}

// Escaped bytes stand for no character another system could store: "_" where a mode puts
// "_" for what it refuses, else (ascii alone) nothing.
QString WithoutEscapedBytes(const QString& name, bool keepPlace)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (IsEscapedByte(name, i)) {
            if (keepPlace)
                out += kUnderscore;
        } else if (name.at(i).isHighSurrogate() &&
                   (i + 1 == name.size() || !name.at(i + 1).isLowSurrogate())) {
            if (keepPlace)
                out += kUnderscore;
        } else {
            out += name.at(i);
        }
    }
    return out;
}

// One transliterator a thread: ICU's are not to be shared between threads, and making one
// takes milliseconds.
icu::Transliterator* ToAscii()
{
    thread_local std::unique_ptr<icu::Transliterator> transliterator = []() {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            made.reset();
        return made;
    }();
    return transliterator.get();
}

QString Ascii(const QString& name)
{
    QString text = name;
    if (icu::Transliterator* t = ToAscii()) {
        icu::UnicodeString u(reinterpret_cast<const UChar*>(name.utf16()), int32_t(name.size()));
        t->transliterate(u);
        text = QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
    } else {
        // Without ICU's data: at least the accented Latin letters keep their base letter.
        text = name.normalized(QString::NormalizationForm_KD);
    }
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            out += c;
    }
    return out;
}

bool IsPosixPortable(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

QString Posix(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            ++i; // one character outside the BMP, one "_"
        const char32_t code = c.unicode();
        const bool keep = !c.isSurrogate() && IsPosixPortable(code);
        const QChar put = keep ? c : QChar(kUnderscore);
        if (put == kUnderscore && out.endsWith(kUnderscore))
            continue;
        out += put;
    }
    return out;
}

void DropTrailingDotsAndSpaces(QString& name)
{
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back() == QLatin1Char(' ')))
        name.chop(1);
}

bool IsDeviceName(const QString& word)
{
    static const QStringList plain = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                      QStringLiteral("AUX"), QStringLiteral("NUL")};
    const QString upper = word.toUpper();
    if (plain.contains(upper))
        return true;
    return upper.size() == 4 &&
           (upper.startsWith(QLatin1String("COM")) || upper.startsWith(QLatin1String("LPT"))) &&
           upper.at(3) >= QLatin1Char('1') && upper.at(3) <= QLatin1Char('9');
}

qsizetype Utf8Size(const QString& s)
{
    return s.toUtf8().size();
}

bool Fits(const QString& s)
{
    return s.size() <= kMaxUnits && Utf8Size(s) <= kMaxBytes;
}

// `text` without its last characters (whole user-perceived characters) until `fits` holds.
template <typename Fits> QString CutToFit(const QString& text, Fits fits)
{
    if (fits(text))
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    for (qsizetype end = finder.toPreviousBoundary(); end > 0; end = finder.toPreviousBoundary()) {
        if (fits(text.left(end)))
            return text.left(end);
    }
    return QString();
}

QString Windows(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const bool refused =
            c.category() == QChar::Other_Control || QStringView(u"<>:\"\\|?*").contains(c);
        out += refused ? QChar(kUnderscore) : c;
    }
    DropTrailingDotsAndSpaces(out);

    // A device name stays one with an extension ("aux.txt") and with blanks after it.
    const qsizetype firstDot = out.indexOf(QLatin1Char('.'));
    qsizetype deviceEnd = firstDot < 0 ? out.size() : firstDot;
    while (deviceEnd > 0 && out.at(deviceEnd - 1) == QLatin1Char(' '))
        --deviceEnd;
    if (IsDeviceName(out.left(deviceEnd)))
        out.insert(deviceEnd, kUnderscore);
    return out;
}

// At most 255 UTF-16 units and 255 bytes, cut at a character boundary; the extension is kept
// when the stem can give up enough.
QString CutLength(const QString& name)
{
    if (Fits(name))
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString cut;
    if (dot > 0) {
        const QString extension = name.mid(dot);
        const QString stem = CutToFit(
            name.left(dot), [&extension](const QString& s) { return Fits(s + extension); });
        if (!stem.isEmpty())
            cut = stem + extension;
    }
    if (cut.isEmpty())
        cut = CutToFit(name, Fits);
    DropTrailingDotsAndSpaces(cut);
    return cut;
}

} // namespace

std::optional<PortableModes> ParsePortableModes(const QString& text, QString* error)
{
    PortableModes modes;
    const QStringList words = text.split(QLatin1Char(','));
    for (const QString& raw : words) {
        const QString word = raw.trimmed().toLower();
        if (word.isEmpty() || word == QLatin1String("none"))
            continue;
        bool known = false;
        for (const ModeWord& m : kModeWords) {
            if (word == m.word) {
                modes |= m.mode;
                known = true;
            }
        }
        if (!known) {
            if (error)
                *error = QStringLiteral("unknown portable mode \"%1\" (posix, windows or ascii)")
                             .arg(raw.trimmed());
            return std::nullopt;
        }
    }
    return modes;
}

QString PortableModesText(PortableModes modes)
{
    QStringList words;
    for (const ModeWord& m : kModeWords) {
        if (modes.testFlag(m.mode))
            words << m.word;
    }
    return words.join(QLatin1Char(','));
}

QString PortableName(const QString& name, PortableModes modes)
{
    if (!modes)
        return name;
    const bool underscores = modes & (Portable::Posix | Portable::Windows);
    QString out = WithoutEscapedBytes(name, underscores).normalized(QString::NormalizationForm_C);
    if (modes.testFlag(Portable::Ascii))
        out = Ascii(out);
    if (modes.testFlag(Portable::Posix))
        out = Posix(out);
    if (modes.testFlag(Portable::Windows))
        out = Windows(out);
    // No system takes these; transliteration can make a "/" ("½" gives " 1/2").
    out.replace(QLatin1Char('/'), kUnderscore);
    out.replace(QChar(0), kUnderscore);
    // Nothing left, or only an extension: the file would lose its name or be hidden.
    if (out.isEmpty() || (out.startsWith(QLatin1Char('.')) && !name.startsWith(QLatin1Char('.'))))
        out.prepend(kUnderscore);
    if (modes.testFlag(Portable::Windows))
        out = CutLength(out);
    return out;
}
