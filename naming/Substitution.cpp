#include "naming/Substitution.h"
#include <QCoreApplication>

#include "base/RawName.h"
#include "naming/TextOps.h"

namespace {

// A name's bytes that are not UTF-8 are lone surrogates (RawName.h), which PCRE refuses to
// match against. While a step runs they stand as the last 128 code points of plane 16
// (private use), which every pattern treats as ordinary characters, and go back afterwards.
// A real name holding one of those code points together with such a byte would come back
// with it as a byte; no text in use holds them.
constexpr char16_t kRawFirst = 0xDC80;
constexpr char16_t kRawLast = 0xDCFF;
constexpr char16_t kStandInHigh = 0xDBFF;
constexpr char16_t kStandInLowFirst = 0xDF80;
constexpr char16_t kLiteralNul = 0xFFFF;
// Letter-case commands of the replacement, as Perl and sed write them: \U and \L up to \E or
// the end of the replacement, \u and \l for the next character only.
constexpr char16_t kCaseUpper = 0xFFF0;
constexpr char16_t kCaseLower = 0xFFF1;
constexpr char16_t kCaseEnd = 0xFFF2;
constexpr char16_t kCaseUpperOne = 0xFFF3;
constexpr char16_t kCaseLowerOne = 0xFFF4;

char16_t CaseCommand(QChar c)
{
    switch (c.unicode()) {
    case u'U':
        return kCaseUpper;
    case u'L':
        return kCaseLower;
    case u'E':
        return kCaseEnd;
    case u'u':
        return kCaseUpperOne;
    case u'l':
        return kCaseLowerOne;
    default:
        return 0;
    }
}

bool HasRawBytes(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= kRawFirst && c.unicode() <= kRawLast)
            return true;
    }
    return false;
}

// Lone surrogates only: a valid pair of the name is left alone.
QString ToMatchable(const QString& text)
{
    if (!HasRawBytes(text))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool paired = i > 0 && text.at(i - 1).isHighSurrogate();
        if (c >= kRawFirst && c <= kRawLast && !paired) {
            out += QChar(kStandInHigh);
            out += QChar(char16_t(kStandInLowFirst + (c - kRawFirst)));
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString FromMatchable(const QString& text, bool hadRawBytes)
{
    if (!hadRawBytes)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == kStandInHigh && i + 1 < text.size() &&
            text.at(i + 1).unicode() >= kStandInLowFirst) {
            out += QChar(char16_t(kRawFirst + (text.at(i + 1).unicode() - kStandInLowFirst)));
            ++i;
        } else {
            out += QChar(c);
        }
    }
    return out;
}

// The replacement as pieces: literal text, or a group number (0: the whole match), kept in
// one text where a group is written as U+0000 followed by the number as one character.
// A NUL of the replacement itself is written as U+0000 U+FFFF, a letter-case command as U+0000
// and one of the kCase codes.
QString ParseReplacement(const QString& replacement, int groups, int* missingGroup,
                         bool* changesCase)
{
    QString out;
    *missingGroup = -1;
    *changesCase = false;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        if (c.unicode() == 0) {
            out += QChar(char16_t(0));
            out += QChar(kLiteralNul);
            continue;
        }
        if (c != QLatin1Char('\\') || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        const QChar next = replacement.at(i + 1);
        if (const char16_t command = CaseCommand(next)) {
            out += QChar(char16_t(0));
            out += QChar(command);
            *changesCase = true;
            ++i;
            continue;
        }
        if (next.unicode() < '0' || next.unicode() > '9') {
            out += next; // \\ is a backslash; \x any other character stands for itself
            ++i;
            continue;
        }
        int number = next.unicode() - '0';
        ++i;
        // Two digits where the pattern has that many groups, as Perl and QString::replace.
        if (i + 1 < replacement.size() && replacement.at(i + 1).unicode() >= '0' &&
            replacement.at(i + 1).unicode() <= '9') {
            const int two = number * 10 + (replacement.at(i + 1).unicode() - '0');
            if (two <= groups) {
                number = two;
                ++i;
            }
        }
        if (number > groups && *missingGroup < 0)
            *missingGroup = number;
        out += QChar(char16_t(0));
        out += QChar(char16_t(number));
    }
    return out;
}

} // namespace

std::optional<CompiledSubstitution> CompiledSubstitution::Compile(const Substitution& s,
                                                                  QString* error)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (s.ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    CompiledSubstitution step;
    step.regex_ = QRegularExpression(ToMatchable(s.pattern), options);
    if (!step.regex_.isValid()) {
        if (error)
            *error = QCoreApplication::translate(
                         "RenameRules", "The pattern \"%1\" is not valid: %2 (at offset %3).")
                         .arg(ShownName(s.pattern), step.regex_.errorString())
                         .arg(step.regex_.patternErrorOffset());
        return std::nullopt;
    }
    const int groups = step.regex_.captureCount();
    int missing = -1;
    step.replacement_ =
        ParseReplacement(ToMatchable(s.replacement), groups, &missing, &step.changesCase_);
    if (missing >= 0) {
        if (error)
            *error =
                QCoreApplication::translate(
                    "RenameRules", "The replacement \"%1\" refers to group \\%2, but the pattern "
                                   "\"%3\" has %4.")
                    .arg(ShownName(s.replacement))
                    .arg(missing)
                    .arg(ShownName(s.pattern),
                         groups == 0   ? QCoreApplication::translate("RenameRules", "no group")
                         : groups == 1 ? QStringLiteral("1 group")
                                       : QStringLiteral("%1 groups").arg(groups));
        return std::nullopt;
    }
    step.regex_.optimize();
    step.firstOnly_ = s.firstOnly;
    step.rawReplacement_ = HasRawBytes(s.replacement);
    return step;
}

namespace {

// Writes the pieces of one match's replacement under the letter-case commands met so far: a
// range (\U, \L) holds to \E or the end of the replacement; \u and \l change the next
// character written, whatever range holds, so that \u\L\1 gives "Word".
class CaseWriter
{
public:
    explicit CaseWriter(QString& out) : out_(out) {}

    void Command(char16_t command)
    {
        switch (command) {
        case kCaseUpper:
        case kCaseLower:
            range_ = command;
            break;
        case kCaseEnd:
            range_ = 0;
            break;
        default:
            once_ = command;
            break;
        }
    }

    void Write(QStringView text)
    {
        if (text.isEmpty())
            return;
        if (once_) {
            // One character: a surrogate pair stays whole.
            const qsizetype first =
                text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2
                                                                                               : 1;
            const QString head = text.left(first).toString();
            out_ += once_ == kCaseUpperOne ? UpperCase(head) : LowerCase(head);
            once_ = 0;
            text = text.mid(first);
            if (text.isEmpty())
                return;
        }
        if (range_ == kCaseUpper)
            out_ += UpperCase(text.toString());
        else if (range_ == kCaseLower)
            out_ += LowerCase(text.toString());
        else
            out_ += text;
    }

private:
    QString& out_;
    char16_t range_ = 0;
    char16_t once_ = 0;
};

} // namespace

QString CompiledSubstitution::Apply(const QString& name) const
{
    const bool raw = rawReplacement_ || HasRawBytes(name);
    const QString subject = ToMatchable(name);
    QString out;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = regex_.globalMatch(subject);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(subject).mid(last, match.capturedStart() - last);
        if (changesCase_) {
            static constexpr QChar kNul = QChar(char16_t(0));
            CaseWriter writer(out);
            for (qsizetype i = 0; i < replacement_.size(); ++i) {
                if (replacement_.at(i).unicode() == 0 && i + 1 < replacement_.size()) {
                    const char16_t code = replacement_.at(i + 1).unicode();
                    if (code == kLiteralNul)
                        writer.Write(QStringView(&kNul, 1));
                    else if (code >= kCaseUpper && code <= kCaseLowerOne)
                        writer.Command(code);
                    else
                        writer.Write(match.capturedView(int(code)));
                    ++i;
                } else {
                    // Literal text up to the next group or command, in one piece.
                    qsizetype end = replacement_.indexOf(QChar(char16_t(0)), i);
                    if (end < 0 || end + 1 >= replacement_.size())
                        end = replacement_.size();
                    writer.Write(QStringView(replacement_).mid(i, end - i));
                    i = end - 1;
                }
            }
        } else {
            for (qsizetype i = 0; i < replacement_.size(); ++i) {
                if (replacement_.at(i).unicode() == 0 && i + 1 < replacement_.size()) {
                    const char16_t group = replacement_.at(i + 1).unicode();
                    if (group == kLiteralNul)
                        out += QChar(char16_t(0));
                    else
                        out += match.capturedView(int(group));
                    ++i;
                } else {
                    out += replacement_.at(i);
                }
            }
        }
        last = match.capturedEnd();
        if (firstOnly_)
            break;
    }
    out += QStringView(subject).mid(last);
    return FromMatchable(out, raw);
}

QString ApplySubstitutions(const QString& name, const QList<CompiledSubstitution>& steps)
{
    QString out = name;
    for (const CompiledSubstitution& step : steps)
        out = step.Apply(out);
    return out;
}
