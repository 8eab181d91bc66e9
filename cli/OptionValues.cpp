/*
 * Reads the values of velmora-cli's options into rule values; each reader returns an empty text
 * when the value is accepted, or a message that names the option and the value. ReadCounter splits
 * its value at colons and gives each of the first three parts to ReadInt16. It writes to `side`
 * only after every part has passed, so a refused value leaves the rules as they were.
 */
#include "cli/OptionValues.h"

#include "naming/Numbers.h"
#include <QRegularExpression>
#include <tuple>

std::optional<Place> ParsePlace(const QString& word)
{
    // The word is lower-cased first, so "LEFT" and "Left" match as well; any other word, the empty
    // one included, gives nullopt.
    const QString w = word.toLower();
    if (w == QLatin1String("left"))
        return Place::PlaceLeft;
    if (w == QLatin1String("right"))
        return Place::PlaceRight;
    if (w == QLatin1String("replace"))
        return Place::PlaceReplace;
    return std::nullopt;
}

int ActionOfWord(const QList<ActionWord>& words, const QString& word)
{
    // The first entry in list order whose word matches wins; when none matches, the empty word
    // included, the result is 0.
    for (const ActionWord& w : words) {
        if (word.compare(QLatin1String(w.word), Qt::CaseInsensitive) == 0)
            return w.action;
    }
    return 0;
}

QString ReadInt16(const QString& text, const QString& what, qint16* value)
{
    // Read as the window reads its boxes (" 7abc" is 7, "2.5" is 2), so that the same values
    // give the same names; a text that does not begin with a number is refused, where the box
    // would read 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\.?[0-9]"));
    // "abc" and "" stop here. " -.5" and "2.5" pass this check (space, sign, dot, digit), and
    // ReadNumberBox decides the rest.
    if (!number.match(text).hasMatch())
        return QStringLiteral("%1 '%2' is not a number").arg(what, text);
    const NumberReading reading = ReadNumberBox(text, what);
    // Any reading that ReadNumberBox refuses is reported as lying outside the qint16 range;
    // `*value` is written only on success.
    if (!reading.ok)
        return QStringLiteral("%1 '%2' must lie between -32768 and 32767").arg(what, text);
    *value = reading.value;
    return QString();
}

QString ReadPortableModes(const QString& option, const QString& text, PortableModes* modes)
{
    // A text of spaces alone counts as empty and is refused before it is split.
    if (text.trimmed().isEmpty())
        return QStringLiteral("%1 needs a mode: posix, windows or ascii (several joined by "
                              "commas), or none")
            .arg(option);
    for (const QString& word : text.split(QLatin1Char(','))) {
        // "posix,,ascii" and "posix," each leave an empty word and are refused here, quoting the
        // whole text.
        if (word.trimmed().isEmpty())
            return QStringLiteral("%1: an empty mode in '%2' (posix, windows or ascii, joined by "
                                  "commas)")
                .arg(option, text);
    }
    QString error;
    const std::optional<PortableModes> read = ParsePortableModes(text, &error);
    // Any other fault is reported in ParsePortableModes' own words, and `*modes` is left
    // unchanged.
    if (!read)
        return error;
    *modes = *read;
    return QString();
}

QString ReadCounter(const QString& option, const QString& text, PartRules& side)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    // "1:1:3" has three parts and "1:1:3:hex:left" has five; "1:1", or six parts, is refused.
    if (parts.size() < 3 || parts.size() > 5)
        return QStringLiteral("option \"%1\" takes BEGIN:STEP:DIGITS[:dec|hex|oct][:left|right|"
                              "replace], not \"%2\"")
            .arg(option, text);
    qint16 begin = 0;
    qint16 step = 0;
    qint16 digits = 0;
    // Begin, step and digits are read in that order, and the first refusal is returned, e.g.
    // "--counter: the step 'b' is not a number".
    for (const auto& [part, what, value] :
         {std::tuple{0, "begin", &begin}, {1, "step", &step}, {2, "digits", &digits}}) {
        const QString error = ReadInt16(
            parts.at(part), option + QStringLiteral(": the ") + QLatin1String(what), value);
        if (!error.isEmpty())
            return error;
    }
    // Base and place start from the side's current ones, so leaving them out keeps them. Their
    // words may come in any order, and a later word overrides an earlier one: "0:1:2:hex:dec" ends
    // with base 0.
    int base = side.nCounterBase;
    Place place = side.nCounterPlace;
    for (qsizetype i = 3; i < parts.size(); ++i) {
        const QString w = parts.at(i).toLower();
        if (w == QLatin1String("dec"))
            base = 0;
        else if (w == QLatin1String("hex"))
            base = 1;
        else if (w == QLatin1String("oct"))
            base = 2;
        else if (const auto p = ParsePlace(w))
            place = *p;
        else
            return QStringLiteral("option \"%1\": unknown counter word \"%2\"").arg(option, w);
    }
    side.bCounter = true;
    side.nCounterBegin = begin;
    side.nCounterStep = step;
    side.nCounterDigits = digits;
    side.nCounterBase = base;
    side.nCounterPlace = place;
    return QString();
}
