#include "naming/TextOps.h"

#include <QLocale>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

bool IsWordSeparator(char32_t c)
{
    return c == U' ' || c == 0 || (c >= 9 && c <= 13);
}

// The code point at i (a surrogate pair counts as one) and how many units it takes.
// A lone surrogate, such as a raw byte of a name, is a unit of its own.
char32_t CodePointAt(const QString& text, qsizetype i, qsizetype* units)
{
    const char16_t u = text.at(i).unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
        QChar::isLowSurrogate(text.at(i + 1).unicode())) {
        *units = 2;
        return QChar::surrogateToUcs4(u, text.at(i + 1).unicode());
    }
    *units = 1;
    return u;
}

// Upper case of one letter that begins a word. The locale decides (Turkish i -> İ), but a
// letter whose upper case is two letters (ß -> SS) takes its single title-case form instead.
QString UpperFirstLetter(char32_t c)
{
    const QString one = QString::fromUcs4(&c, 1);
    const QString upper = QLocale().toUpper(one);
    qsizetype units = 0;
    if (!upper.isEmpty()) {
        CodePointAt(upper, 0, &units);
        if (units == upper.size())
            return upper;
    }
    const char32_t title = QChar::toTitleCase(c);
    return QString::fromUcs4(&title, 1);
}

} // namespace

int CountChar(const QString& text, QChar c)
{
    return int(text.count(c));
}

int NthCharPos(const QString& text, QChar c, int n)
{
    if (n <= 0)
        return 0;
    int seen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == c && ++seen == n)
            return int(i + 1);
    }
    return 0;
}

namespace {

// QString::lastIndexOf costs more than the whole rest of a case change on a short name.
qsizetype LastDot(const QString& name)
{
    const QChar* const begin = name.constData();
    for (const QChar* p = begin + name.size(); p != begin;) {
        if (*--p == u'.')
            return p - begin;
    }
    return -1;
}

} // namespace

QString GetPrefix(const QString& name)
{
    const qsizetype dot = LastDot(name);
    return dot < 0 ? name : name.left(dot);
}

QString GetExtension(const QString& name)
{
    const qsizetype dot = LastDot(name);
    return dot < 0 ? QString() : name.mid(dot + 1);
}

namespace {

// Letter case of an ASCII text is the same in every locale but those that have a dotless i:
// there it is the locale's to say.
bool PlainAsciiCase(const QString& text, const QLocale& locale)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    const QLocale::Language language = locale.language();
    return language != QLocale::Turkish && language != QLocale::Azerbaijani &&
           language != QLocale::Tatar && language != QLocale::Kazakh;
}

QString AsciiCase(const QString& text, char16_t from, char16_t to)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= from && u < from + 26)
            c = QChar(char16_t(u - from + to));
    }
    return out;
}

} // namespace

QString UpperCase(const QString& text)
{
    const QLocale locale;
    if (PlainAsciiCase(text, locale))
        return AsciiCase(text, u'a', u'A');
    return locale.toUpper(text);
}

QString LowerCase(const QString& text)
{
    const QLocale locale;
    if (PlainAsciiCase(text, locale))
        return AsciiCase(text, u'A', u'a');
    return locale.toLower(text);
}

QString ToggleCase(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + 32));
        else if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
    }
    return out;
}

QString ProperCase(const QString& text)
{
    const QLocale locale;
    if (PlainAsciiCase(text, locale)) {
        // Building each capital through the locale costs more than the rest of the name.
        QString out = text;
        bool wordStart = true;
        for (QChar& c : out) {
            char16_t u = c.unicode();
            const bool upper = u >= u'A' && u <= u'Z';
            const bool lower = u >= u'a' && u <= u'z';
            if (wordStart && lower)
                u = char16_t(u - 32);
            else if (!wordStart && upper)
                u = char16_t(u + 32);
            c = QChar(u);
            wordStart = IsWordSeparator(u);
        }
        return out;
    }
    const QString lower = locale.toLower(text);
    QString out;
    out.reserve(lower.size());
    bool wordStart = true;
    for (qsizetype i = 0; i < lower.size();) {
        qsizetype units = 0;
        const char32_t c = CodePointAt(lower, i, &units);
        if (wordStart && QChar::isLetter(c))
            out += UpperFirstLetter(c);
        else
            out += QStringView(lower).mid(i, units);
        wordStart = IsWordSeparator(c);
        i += units;
    }
    return out;
}

QString InvertLetters(const QString& text)
{
    // Printable ASCII: every character is a cluster of its own.
    if (std::all_of(text.cbegin(), text.cend(),
                    [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; })) {
        QString out = text;
        std::reverse(out.begin(), out.end());
        return out;
    }
    // Units in text order: grapheme clusters, and every lone surrogate on its own so that
    // a raw byte of a name never merges with a neighbour.
    std::vector<QStringView> units;
    const QStringView view(text);
    auto addClusters = [&](qsizetype from, qsizetype to) {
        if (from >= to)
            return;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from,
                                   to - from);
        qsizetype previous = 0;
        qsizetype next;
        while ((next = finder.toNextBoundary()) != -1) {
            // Qt 6.4 puts a boundary inside some surrogate pairs (U+111E6): never cut one.
            const qsizetype at = from + next;
            if (at < to && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
                continue;
            if (next > previous)
                units.push_back(view.mid(from + previous, next - previous));
            previous = next;
        }
        if (previous < to - from) // cannot happen, but never drop characters
            units.push_back(view.mid(from + previous, to - from - previous));
    };
    qsizetype segment = 0;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype n = 0;
        const char32_t c = CodePointAt(text, i, &n);
        if (n == 1 && QChar::isSurrogate(c)) {
            addClusters(segment, i);
            units.push_back(view.mid(i, 1));
            segment = i + 1;
        }
        i += n;
    }
    addClusters(segment, text.size());

    QString out;
    out.reserve(text.size());
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        out += *it;
    return out;
}

QString LTrim(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString RTrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString Trim(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    // Most texts have no blank at either end: shared, not copied.
    return from == 0 && to == text.size() ? text : text.mid(from, to - from);
}

bool IsInvalidNameChar(QChar c)
{
    switch (c.unicode()) {
    case u'\\':
    case u'/':
    case u':':
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
    case u'\n':
    case u'\r':
        return true;
    default:
        return false;
    }
}

QString StripInvalidChars(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!IsInvalidNameChar(c))
            out += c;
    }
    return out;
}
