/*
 * Converts names to escaped text lines and back, and parses the two edited-list formats.
 * EscapeName writes a lossless QString as UTF-8, with escapes for raw bytes, controls, tab, line
 * feed and backslash. EscapeBytes passes plain ASCII through and sends anything else through
 * EscapeName. UnescapeBytes reverses the escapes. Both readers split the text with Lines, unescape
 * and validate each name, and refuse duplicates through byte-keyed hashes. They keep only lines
 * that change a name, and the public wrappers return just the error when one occurs.
 */
#include "run/NameList.h"

#include "base/RawName.h"
#include "run/RunEngine.h"
#include <QHash>

namespace {

// Uppercase digits, so AppendHexByte turns byte 0xE9 into the four characters \xE9.
const char kHex[] = "0123456789ABCDEF";

void AppendHexByte(QByteArray& out, uchar byte)
{
    out.append("\\x");
    out.append(kHex[byte >> 4]);
    out.append(kHex[byte & 15]);
}

// Either case is accepted, so \xe9 and \xE9 read back as the same byte; -1 marks a non-hex
// character.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The lines of a text: a final line feed ends the last line, it does not begin another; a
// carriage return before a line feed (an editor's CR LF) is not part of the line.
QList<QByteArray> Lines(const QByteArray& text)
{
    // For "a\nb\n" the split gives a, b and an empty last piece, which is then removed; "a\n\n"
    // keeps a real blank second line.
    QList<QByteArray> lines = text.split('\n');
    if (!text.isEmpty() && text.endsWith('\n'))
        lines.removeLast();
    // Splitting empty text yields one empty piece; clearing it makes empty text zero lines, so it
    // matches an empty list of old names.
    if (text.isEmpty())
        lines.clear();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QString LineError(int line, const QString& text)
{
    return QStringLiteral("line %1: %2").arg(line).arg(text);
}

EditedNames ReadEditedLines(const QByteArray& text, const QStringList& oldNames);
EditedNames ReadListLines(const QByteArray& text);

} // namespace

QByteArray EscapeName(const QString& name)
{
    QByteArray out;
    out.reserve(name.size() + 8);
    // Reads UTF-16 code units directly so that lone surrogates, which carry raw bytes, are seen
    // one by one.
    const char16_t* s = reinterpret_cast<const char16_t*>(name.constData());
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c >= 0xDC80 && c <= 0xDCFF) { // a byte that is not UTF-8 (RawName.h)
            // Subtracting 0xDC00 restores the byte: 0xDCE9 becomes \xE9.
            AppendHexByte(out, uchar(c - 0xDC00));
        } else if (c == '\\') {
            out.append("\\\\");
        } else if (c == '\t') {
            out.append("\\t");
        } else if (c == '\n') {
            out.append("\\n");
        } else if (c < 0x20 || c == 0x7F) {
            // Remaining control bytes and DEL get hex escapes, e.g. ESC becomes \x1B.
            AppendHexByte(out, uchar(c));
        } else if (c < 0x80) {
            out.append(char(c));
        } else if (c < 0x800) {
            // Two-byte UTF-8: U+00E9 gives 0xC3 0xA9.
            out.append(char(0xC0 | (c >> 6)));
            out.append(char(0x80 | (c & 0x3F)));
        } else if (!QChar::isSurrogate(c)) {
            out.append(char(0xE0 | (c >> 12)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
            out.append(char(0x80 | (c & 0x3F)));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            const char32_t cp = QChar::surrogateToUcs4(c, s[i + 1]);
            out.append(char(0xF0 | (cp >> 18)));
            out.append(char(0x80 | ((cp >> 12) & 0x3F)));
            out.append(char(0x80 | ((cp >> 6) & 0x3F)));
            out.append(char(0x80 | (cp & 0x3F)));
            ++i;
        } else {
            // Any other surrogate falls through to QString::toUtf8.
            out.append(QString(QChar(c)).toUtf8());
        }
    }
    return out;
}

QByteArray EscapeBytes(const QByteArray& bytes)
{
    // Most names need no escape: printable ASCII without a backslash stays as it is.
    for (const char c : bytes) {
        // Whether char is signed or not, every byte from 0x80 up fails one of these tests. Only
        // 0x20..0x7E other than backslash is returned unchanged.
        if (c < 0x20 || c >= 0x7F || c == '\\')
            return EscapeName(NameFromBytes(bytes));
    }
    return bytes;
}

std::optional<QByteArray> UnescapeBytes(const QByteArray& text, QString* error)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c != '\\') {
            out.append(c);
            continue;
        }
        // A backslash as the last character sees '\0' here and is refused below.
        const char next = i + 1 < text.size() ? text.at(i + 1) : '\0';
        if (next == '\\') {
            out.append('\\');
        } else if (next == 't') {
            out.append('\t');
        } else if (next == 'n') {
            out.append('\n');
        } else if (next == 'x' && i + 3 < text.size() && HexValue(text.at(i + 2)) >= 0 &&
                   HexValue(text.at(i + 3)) >= 0) {
            out.append(char(HexValue(text.at(i + 2)) * 16 + HexValue(text.at(i + 3))));
            i += 2;
        } else {
            if (error)
                *error = next == '\0'
                             ? QStringLiteral("a \"\\\" ends the line (write \"\\\\\" for a "
                                              "backslash)")
                             : QStringLiteral("\"\\%1\" is not an escape (\\\\, \\t, \\n, \\xHH)")
                                   .arg(QString::fromUtf8(text.mid(i + 1, next == 'x' ? 3 : 1)));
            return std::nullopt;
        }
        // Steps over the escape letter the backslash introduced.
        ++i;
    }
    return out;
}

QByteArray WriteNameLines(const QStringList& names)
{
    QByteArray text;
    for (const QString& name : names)
        text += EscapeName(name) + '\n';
    return text;
}

EditedNames ReadEditedNames(const QByteArray& text, const QStringList& oldNames)
{
    EditedNames result = ReadEditedLines(text, oldNames);
    // Partial lists are discarded so a caller sees only the message, never a half-read result.
    if (!result.error.isEmpty())
        result = EditedNames{result.error, {}, {}, {}};
    return result;
}

EditedNames ReadRenameList(const QByteArray& text)
{
    EditedNames result = ReadListLines(text);
    if (!result.error.isEmpty())
        result = EditedNames{result.error, {}, {}, {}};
    return result;
}

namespace {

EditedNames ReadEditedLines(const QByteArray& text, const QStringList& oldNames)
{
    EditedNames result;
    const QList<QByteArray> lines = Lines(text);
    if (lines.size() != oldNames.size()) {
        const int first = int(std::min(lines.size(), oldNames.size())) + 1;
        result.error = LineError(first, QStringLiteral("the list has %1 lines for %2 files: a "
                                                       "line was added or deleted")
                                            .arg(lines.size())
                                            .arg(oldNames.size()));
        return result;
    }
    QHash<QByteArray, int> taken; // new name -> its line
    taken.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = int(i) + 1;
        QString why;
        const std::optional<QByteArray> bytes = UnescapeBytes(lines.at(i), &why);
        if (!bytes) {
            result.error = LineError(line, why);
            return result;
        }
        const QString name = NameFromBytes(*bytes);
        const QString invalid = InvalidNameReason(name, *bytes);
        if (!invalid.isEmpty()) {
            result.error = LineError(line, invalid);
            return result;
        }
        // Duplicates are compared as exact bytes, so names that differ only in case are distinct
        // here.
        const auto seen = taken.constFind(*bytes);
        if (seen != taken.cend()) {
            result.error = LineError(line, QStringLiteral("\"%1\" is also the name on line %2")
                                               .arg(ShownName(name))
                                               .arg(seen.value()));
            return result;
        }
        // Every line is recorded, changed or not. A new name equal to an unchanged line's name is
        // therefore refused.
        taken.insert(*bytes, line);
        // Unchanged lines are left out of the result but keep their line numbers for messages.
        if (*bytes != NameToBytes(oldNames.at(i))) {
            result.oldNames << oldNames.at(i);
            result.givenNames << name;
            result.lines << line;
        }
    }
    return result;
}

EditedNames ReadListLines(const QByteArray& text)
{
    EditedNames result;
    const QList<QByteArray> lines = Lines(text);
    QHash<QByteArray, int> olds;
    QHash<QByteArray, int> news;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = int(i) + 1;
        // A blank line is skipped but still counted, so reported line numbers match the file.
        if (lines.at(i).isEmpty())
            continue;
        // Tabs inside names are written \t, so a raw tab can only be the separator and a valid
        // line has exactly two fields.
        const QList<QByteArray> fields = lines.at(i).split('\t');
        if (fields.size() != 2) {
            result.error = LineError(line, QStringLiteral("expected OLD, a tab and NEW (a tab "
                                                          "inside a name is written \\t)"));
            return result;
        }
        QByteArray names[2];
        for (int f = 0; f < 2; ++f) {
            QString why;
            const std::optional<QByteArray> bytes = UnescapeBytes(fields.at(f), &why);
            if (!bytes) {
                result.error = LineError(line, why);
                return result;
            }
            const QString invalid = InvalidNameReason(NameFromBytes(*bytes), *bytes);
            if (!invalid.isEmpty()) {
                result.error =
                    LineError(line, f == 0 ? QString(invalid).replace(QLatin1String("new name"),
                                                                      QLatin1String("old name"))
                                           : invalid);
                return result;
            }
            names[f] = *bytes;
        }
        // Old names and new names are checked in separate tables. One name may be old on one line
        // and new on another, as in a chain or swap.
        const auto oldSeen = olds.constFind(names[0]);
        if (oldSeen != olds.cend()) {
            result.error = LineError(line, QStringLiteral("\"%1\" is also listed on line %2")
                                               .arg(ShownName(NameFromBytes(names[0])))
                                               .arg(oldSeen.value()));
            return result;
        }
        const auto newSeen = news.constFind(names[1]);
        if (newSeen != news.cend()) {
            result.error = LineError(line, QStringLiteral("\"%1\" is also the new name on line %2")
                                               .arg(ShownName(NameFromBytes(names[1])))
                                               .arg(newSeen.value()));
            return result;
        }
        olds.insert(names[0], line);
        news.insert(names[1], line);
        // Lines with equal names are still entered in both tables above, so they can clash with
        // other lines.
        if (names[0] != names[1]) {
            result.oldNames << NameFromBytes(names[0]);
            result.givenNames << NameFromBytes(names[1]);
            result.lines << line;
        }
    }
    return result;
}

} // namespace
