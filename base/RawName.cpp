/*
 * Converts file names between their bytes on disk and QString so that the round trip keeps every
 * byte. NameFromBytes decodes valid UTF-8 and turns every other byte b into the lone unit
 * U+DC00+b; NameToBytes turns those units back into the bytes. ShownName and TerminalText make
 * such text fit for display, and TerminalText relies on the same mapping to catch raw bytes
 * 0x80..0x9F. The rest split and join paths at slashes and swap ASCII letter case.
 */
#include "base/RawName.h"

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one.
int ValidSequenceLength(const unsigned char* s, qsizetype i, qsizetype n)
{
    const unsigned char c = s[i];
    if (c < 0x80)
        return 1;
    int len = 0;
    char32_t min = 0;
    char32_t cp = 0;
    // The lead byte fixes the length and the smallest code point allowed for it. For C0 80, cp is
    // 0, below 0x80, so this overlong form gets 0.
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        min = 0x80;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        min = 0x800;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        min = 0x10000;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + len > n)
        return 0;
    for (int k = 1; k < len; ++k) {
        const unsigned char t = s[i + k];
        if ((t & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF (F4 90 80 80 gives 0x110000) and encoded
    // surrogates such as ED B2 80, which would clash with the escape units.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

QString NameFromBytes(const QByteArray& raw)
{
    const auto* s = reinterpret_cast<const unsigned char*>(raw.constData());
    const qsizetype n = raw.size();
    // Most names are ASCII: one unit a byte.
    qsizetype ascii = 0;
    while (ascii < n && s[ascii] < 0x80)
        ++ascii;
    if (ascii == n)
        return QString::fromLatin1(raw);

    // At most one UTF-16 unit a byte: written in place, then cut to size.
    QString out(n, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    qsizetype o = 0;
    for (qsizetype i = 0; i < ascii; ++i)
        d[o++] = s[i];
    qsizetype i = ascii;
    while (i < n) {
        const int len = ValidSequenceLength(s, i, n);
        if (len == 0) {
            // Only bytes >= 0x80 can fail, since smaller ones have length 1, so escapes lie in
            // U+DC80..U+DCFF. For example, 0xFF becomes U+DCFF.
            d[o++] = char16_t(0xDC00 + s[i]);
            ++i;
        } else if (len == 1) {
            d[o++] = s[i];
            ++i;
        } else {
            char32_t cp = len == 2 ? (s[i] & 0x1F) : len == 3 ? (s[i] & 0x0F) : (s[i] & 0x07);
            for (int k = 1; k < len; ++k)
                cp = (cp << 6) | (s[i + k] & 0x3F);
            // F0 9F 98 80 gives 0x1F600, written as D83D DE00.
            if (cp >= 0x10000) {
                d[o++] = QChar::highSurrogate(cp);
                d[o++] = QChar::lowSurrogate(cp);
            } else {
                d[o++] = char16_t(cp);
            }
            i += len;
        }
    }
    out.truncate(o);
    return out;
}

QByteArray NameToBytes(const QString& name)
{
    const char16_t* u = reinterpret_cast<const char16_t*>(name.constData());
    const qsizetype n = name.size();
    qsizetype ascii = 0;
    while (ascii < n && u[ascii] < 0x80)
        ++ascii;
    // At most three bytes a UTF-16 unit (a surrogate pair gives four for two).
    QByteArray out(ascii == n ? n : n * 3, Qt::Uninitialized);
    char* d = out.data();
    qsizetype o = 0;
    for (qsizetype i = 0; i < ascii; ++i)
        d[o++] = char(u[i]);
    for (qsizetype i = ascii; i < n; ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            d[o++] = char(c);
        } else if (c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !QChar::isHighSurrogate(u[i - 1]))) {
            d[o++] = char(c - 0xDC00);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
            const char32_t cp = QChar::surrogateToUcs4(c, u[i + 1]);
            d[o++] = char(0xF0 | (cp >> 18));
            d[o++] = char(0x80 | ((cp >> 12) & 0x3F));
            d[o++] = char(0x80 | ((cp >> 6) & 0x3F));
            d[o++] = char(0x80 | (cp & 0x3F));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            d[o++] = char(0xEF); // a stray surrogate that no byte made: U+FFFD
            d[o++] = char(0xBF);
            d[o++] = char(0xBD);
        } else if (c < 0x800) {
            d[o++] = char(0xC0 | (c >> 6));
            d[o++] = char(0x80 | (c & 0x3F));
        } else {
            d[o++] = char(0xE0 | (c >> 12));
            d[o++] = char(0x80 | ((c >> 6) & 0x3F));
            d[o++] = char(0x80 | (c & 0x3F));
        }
    }
    out.truncate(o);
    return out;
}

QString ShownName(const QString& name)
{
    QString out = name;
    // A valid pair is stepped over whole. Every other surrogate, including the escapes, becomes
    // U+FFFD, so feeding the result to NameToBytes would give EF BF BD and not the original byte.
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t u = out.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < out.size() &&
            QChar::isLowSurrogate(out.at(i + 1).unicode())) {
            ++i;
        } else if (QChar::isSurrogate(u)) {
            out[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    return out;
}

namespace {

// The byte a character stands for when a terminal would take it as a control, else -1.
int ControlByte(char16_t u, bool keepLineFeeds)
{
    // C0 controls (line feed exempt on request), DEL and C1 0x80..0x9F count as controls.
    if ((u < 0x20 && !(keepLineFeeds && u == '\n')) || (u >= 0x7f && u <= 0x9f))
        return u;
    if (u >= 0xdc80 && u <= 0xdc9f) // a raw byte 0x80..0x9f (see NameFromBytes)
        return u - 0xdc00;
    return -1;
}

} // namespace

QString TerminalText(const QString& text, bool keepLineFeeds)
{
    // The first pass avoids a copy in the common case where nothing needs escaping. Text with a
    // backslash but no control character therefore keeps its backslash single.
    bool any = false;
    for (const QChar c : text)
        any = any || ControlByte(c.unicode(), keepLineFeeds) >= 0;
    if (!any)
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        const int byte = ControlByte(c.unicode(), keepLineFeeds);
        // Only \n, \t and \r get short forms. ESC becomes \x1B, and the escaped raw byte U+DC85
        // becomes \x85.
        if (byte == '\n')
            out += QStringLiteral("\\n");
        else if (byte == '\t')
            out += QStringLiteral("\\t");
        else if (byte == '\r')
            out += QStringLiteral("\\r");
        else if (byte >= 0)
            out += QStringLiteral("\\x") +
                   QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else if (c == QLatin1Char('\\') && !keepLineFeeds)
            out += QStringLiteral("\\\\");
        else
            out += c;
    }
    return out;
}

QByteArray JoinPath(const QByteArray& directory, const QByteArray& name)
{
    // An empty directory yields the bare name, not "/name". A directory of "/" with name "a" gives
    // "/a".
    if (directory.isEmpty())
        return name;
    if (directory.endsWith('/'))
        return directory + name;
    return directory + '/' + name;
}

QString JoinPath(const QString& directory, const QString& name)
{
    if (directory.isEmpty())
        return name;
    if (directory.endsWith(QLatin1Char('/')))
        return directory + name;
    return directory + QLatin1Char('/') + name;
}

QByteArray FileAt::Path() const
{
    // "" and "a/b" give an empty path. "." and ".." pass, since neither contains a slash.
    if (name.isEmpty() || name.contains('/'))
        return QByteArray();
    return JoinPath(directory, name);
}

QByteArray DirectoryOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // "a" gives ".", "/a" gives "/", "/a/b" gives "/a", and "a/" gives "a".
    if (slash < 0)
        return ".";
    if (slash == 0)
        return "/";
    return path.left(slash);
}

QByteArray FileNameOf(const QByteArray& path)
{
    // With no slash, -1 + 1 = 0 keeps the whole path. A trailing slash gives an empty name.
    return path.mid(path.lastIndexOf('/') + 1);
}

QString FileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QByteArray OtherCase(const QByteArray& name)
{
    QByteArray other = name;
    bool changed = false;
    for (char& c : other) {
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
            changed = true;
        } else if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
            changed = true;
        }
    }
    // "Ab1" gives "aB1", while "123" gives empty, so callers can tell that the name has no letter.
    return changed ? other : QByteArray();
}
