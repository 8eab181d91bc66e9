/*
 * Finds the first occurrence of a search text in a name and replaces or removes it, skipping any
 * match whose start or end would split a surrogate pair. ReplaceFirst compares with case.
 * DeleteFirst compares both texts after an upper-casing that keeps every length, so an index found
 * there is an index in the original. DeleteAll repeats DeleteFirst from the start until nothing
 * changes.
 */
#include "naming/SearchReplace.h"

namespace {

// A match must not cut a surrogate pair in two, or the rest would carry half a character.
bool SplitsPair(const QString& text, qsizetype at)
{
    // A cut at either end of the text cannot split a pair.
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() &&
           text.at(at).isLowSurrogate();
}

qsizetype FindWhole(const QString& text, const QString& search)
{
    if (search.isEmpty())
        return -1;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(search, from, Qt::CaseSensitive);
        if (at < 0)
            return -1;
        if (!SplitsPair(text, at) && !SplitsPair(text, at + search.size()))
            return at;
        // Restarting one past the rejected match still finds a later match, even one that overlaps
        // it.
        from = at + 1;
    }
}

// Upper case character for character, so that positions in it are positions in the text.
QString UpperSameLength(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t u = out.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < out.size() && out.at(i + 1).isLowSurrogate()) {
            const char32_t upper =
                QChar::toUpper(QChar::surrogateToUcs4(u, out.at(i + 1).unicode()));
            // An upper case that would change the number of code units is skipped, so lengths stay
            // equal.
            if (QChar::requiresSurrogates(upper)) {
                out[i] = QChar(QChar::highSurrogate(upper));
                out[i + 1] = QChar(QChar::lowSurrogate(upper));
            }
            ++i;
        } else if (!QChar::isSurrogate(u)) {
            const char32_t upper = QChar::toUpper(char32_t(u));
            if (!QChar::requiresSurrogates(upper))
                out[i] = QChar(char16_t(upper));
        }
    }
    return out;
}

} // namespace

QString ReplaceFirst(const QString& text, const QString& search, const QString& replacement)
{
    const qsizetype at = FindWhole(text, search);
    if (at < 0)
        return text;
    QString out = text;
    out.replace(at, search.size(), replacement);
    return out;
}

QString DeleteFirst(const QString& text, const QString& search)
{
    const qsizetype at = FindWhole(UpperSameLength(text), UpperSameLength(search));
    if (at < 0)
        return text;
    QString out = text;
    out.remove(at, search.size());
    return out;
}

QString DeleteAll(const QString& text, const QString& search)
{
    if (search.isEmpty())
        return text;
    // Every pass removes search.size() characters, so the loop ends.
    QString out = text;
    for (;;) {
        const QString next = DeleteFirst(out, search);
        // The search restarts from the start, so removals can join into a new match: "aabb" less
        // "ab" gives "ab", then "".
        if (next.size() == out.size())
            return out;
        out = next;
    }
}
