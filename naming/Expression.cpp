/*
 * Parses the free-form command language into tokens and evaluates them for one file.
 * ParseExpression checks that the counts of angle brackets agree, then splits the trimmed text
 * into literal runs and bracketed commands, looked up first among the built-in commands and then,
 * through ParseMetaCommand, among the metadata commands. EvaluateExpression walks the tokens in
 * order, appending literal text, prefix and extension forms, counters, dates and values drawn from
 * the file. Metadata is read at most once per file, from the context's read-ahead or directly.
 * Metadata values are tracked by position so that FitName can shorten them when the composed name
 * is too long in bytes.
 */
#include "naming/Expression.h"
#include <QCoreApplication>
#include <QTextBoundaryFinder>

#include "meta/MetadataAhead.h"
#include "naming/ContentNames.h"
#include "naming/Counter.h"
#include "naming/FileFacts.h"
#include "naming/MetaCommands.h"
#include "naming/TextOps.h"
#include "naming/TrueType.h"

namespace {

// Upper bound on the tokens of one expression; ParseExpression refuses the expression when a
// further token would pass it.
constexpr int kMaxTokens = 300;

// Numbers of the built-in commands, in the order of CommandTable: CurExt is 1 and each following
// name is one more, up to EXtrim at 28; the metadata commands go on from 29.
enum Command : int
{
    CurExt = 1,
    CurPrefix,
    Decimal,
    EXCapital,
    EXInvert,
    EXLower,
    EXToggle,
    EXUpper,
    FileContent,
    FileDate,
    FileTime,
    Hexadecimal,
    Octal,
    PRCapital,
    PRInvert,
    PRLower,
    PRToggle,
    PRUpper,
    SystDate,
    SystTime,
    TtfName,
    Html,
    PRrtrim,
    PRltrim,
    PRtrim,
    EXrtrim,
    EXltrim,
    EXtrim,
};

// The result is taken by value so that its trimmed text is kept, while any tokens gathered before
// the failure are dropped.
ParseResult ParseFailure(ParseResult result, const QString& message)
{
    result.ok = false;
    result.tokens.clear();
    result.message = message;
    return result;
}

// Characters of a token, a surrogate pair counted once.
int CharacterCount(QStringView text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A low surrogate counts as a character of its own unless a high surrogate stands right
        // before it.
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++count;
    }
    return count;
}

// The number of the command that `token` names, 0 when none. Both sides are put in upper case
// the same way; a plain ASCII comparison also holds, so that a locale whose upper case of "i"
// is not "I" still knows "<FILECONTENT>".
int CommandNumber(const QString& token, const QString& upper)
{
    // Linear search over the 28 rows; the first row that matches in either way wins.
    for (const CommandRow& row : CommandTable()) {
        const QString command = QString::fromLatin1(row.command);
        if (upper == UpperCase(command) || token.compare(command, Qt::CaseInsensitive) == 0)
            return row.number;
    }
    return 0;
}

// Where a value taken from a file's metadata stands in a composed name: its start and length.
using Span = std::pair<qsizetype, qsizetype>;

// Cuts the metadata values of `name`, the last first, each at a character boundary with the
// spaces at the cut dropped, until the name fits the bytes of a Linux name: a long title or
// album is what makes a name too long, while the counters, the literal text and the extension
// around it must stay. False when the name fits already, or when what stands around the
// values is too long in itself: such a name is refused as it is.
bool FitName(QString& name, const QList<Span>& values)
{
    // Measured with NameToBytes, so the limit applies to the encoded bytes rather than to the
    // QChar count.
    qsizetype bytes = NameToBytes(name).size();
    if (bytes <= kMaxNameBytes)
        return false;
    // valueBytes sums only the metadata spans; if dropping them all could not bring the name under
    // kMaxNameBytes, nothing is cut.
    qsizetype valueBytes = 0;
    for (const Span& value : values)
        valueBytes += NameToBytes(name.mid(value.first, value.second)).size();
    if (bytes - valueBytes > kMaxNameBytes)
        return false;
    // Walks the spans from the last to the first and stops as soon as the name fits; replacing a
    // later span leaves the offsets of the earlier spans valid, which is why the walk goes
    // backwards.
    for (auto it = values.crbegin(); it != values.crend() && bytes > kMaxNameBytes; ++it) {
        const QString value = name.mid(it->first, it->second);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, value);
        finder.toEnd();
        qsizetype keep = value.size();
        qsizetype over = bytes - kMaxNameBytes;
        // Steps back one grapheme at a time, taking its bytes off the excess, until the excess is
        // gone or the value is empty; with 6 bytes over and a value ending in three 2-byte
        // characters, three steps remove them.
        while (over > 0 && keep > 0) {
            const qsizetype before = finder.toPreviousBoundary();
            over -= NameToBytes(value.mid(before, keep - before)).size();
            keep = before;
        }
        // Trimming spaces can free more bytes than needed, so bytes is recomputed from the text
        // actually kept rather than from over.
        const QString kept = RTrim(value.left(keep));
        bytes -= NameToBytes(value).size() - NameToBytes(kept).size();
        name.replace(it->first, it->second, kept);
    }
    return true;
}

} // namespace

// The counter rows show five letters as an example only: the parser takes any command starting
// with <d, <x or <o, and its length sets the digits.
const std::array<CommandRow, 28>& CommandTable()
{
    static const std::array<CommandRow, 28> table{{
        {1, "<curext>", QT_TRANSLATE_NOOP("CommandHelp", "Take current file's extension")},
        {2, "<curprefix>", QT_TRANSLATE_NOOP("CommandHelp", "Take current file's prefix")},
        {3, "<ddddd>",
         QT_TRANSLATE_NOOP("CommandHelp",
                           "Counter in decimal, 'ddddd' make a counter with 5 digits")},
        {4, "<EXCapital>", QT_TRANSLATE_NOOP("CommandHelp", "Capitalize extension")},
        {5, "<EXInvert>", QT_TRANSLATE_NOOP("CommandHelp", "Invert extension's letters")},
        {6, "<EXLower>", QT_TRANSLATE_NOOP("CommandHelp", "Convert extension to lower cases")},
        {7, "<EXToggle>", QT_TRANSLATE_NOOP("CommandHelp", "Toggle cases of extension")},
        {8, "<EXUpper>", QT_TRANSLATE_NOOP("CommandHelp", "Convert extension to upper cases")},
        {9, "<filecontent>", QT_TRANSLATE_NOOP("CommandHelp", "Take file's content")},
        {10, "<filedate>", QT_TRANSLATE_NOOP("CommandHelp", "Take file's date")},
        {11, "<filetime>", QT_TRANSLATE_NOOP("CommandHelp", "Take file's time")},
        {12, "<xxxxx>",
         QT_TRANSLATE_NOOP("CommandHelp", "Counter in hexa, 'xxxxx' make a counter with 5 digits")},
        {13, "<ooooo>",
         QT_TRANSLATE_NOOP("CommandHelp",
                           "Counter in octal, 'ooooo' make a counter with 5 digits")},
        {14, "<PRCapital>", QT_TRANSLATE_NOOP("CommandHelp", "Convert prefix to capitals")},
        {15, "<PRInvert>", QT_TRANSLATE_NOOP("CommandHelp", "Invert letters in prefix")},
        {16, "<PRLower>", QT_TRANSLATE_NOOP("CommandHelp", "Convert prefix to lower cases")},
        {17, "<PRToggle>", QT_TRANSLATE_NOOP("CommandHelp", "Toggle cases of prefix")},
        {18, "<PRUpper>", QT_TRANSLATE_NOOP("CommandHelp", "Convert prefix to upper cases")},
        {19, "<systdate>", QT_TRANSLATE_NOOP("CommandHelp", "Take system date")},
        {20, "<systtime>", QT_TRANSLATE_NOOP("CommandHelp", "Take system time")},
        {21, "<ttfname>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take internal name for a truetype file")},
        {22, "<html>", QT_TRANSLATE_NOOP("CommandHelp", "Search document's name for an html file")},
        {23, "<PRrtrim>",
         QT_TRANSLATE_NOOP("CommandHelp", "Trim trailing space from right for prefix")},
        {24, "<PRltrim>",
         QT_TRANSLATE_NOOP("CommandHelp", "Trim trailing space from left for prefix")},
        {25, "<PRtrim>",
         QT_TRANSLATE_NOOP("CommandHelp", "Trim trailing space from right and left for prefix")},
        {26, "<EXrtrim>",
         QT_TRANSLATE_NOOP("CommandHelp", "Trim trailing space from right for extension")},
        {27, "<EXltrim>",
         QT_TRANSLATE_NOOP("CommandHelp", "Trim trailing space from left for extension")},
        {28, "<EXtrim>",
         QT_TRANSLATE_NOOP("CommandHelp", "Trim trailing space from right and left for extension")},
    }};
    return table;
}

QList<CommandRow> LanguageCommands()
{
    // Built-in rows first, then the metadata rows, so the numbers run from 1 to 28 and then on
    // from 29.
    QList<CommandRow> rows(CommandTable().begin(), CommandTable().end());
    rows.append(QList<CommandRow>(MetaCommandTable().begin(), MetaCommandTable().end()));
    return rows;
}

ParseResult ParseExpression(const QString& expression)
{
    ParseResult result;
    // Trimmed once here; both the tokens and the stored trimmed text come from this copy.
    result.trimmed = Trim(expression);
    const QString& text = result.trimmed;
    if (text.isEmpty())
        return ParseFailure(
            result, QCoreApplication::translate("RenameRules", "Error, expression is empty !"));

    // Only the totals are compared, so "a>b<" passes here; its last '<' finds no '>' after it and
    // fails below as an unknown command.
    const qsizetype opens = text.count(QLatin1Char('<'));
    const qsizetype closes = text.count(QLatin1Char('>'));
    if (opens > closes)
        return ParseFailure(
            result, QCoreApplication::translate(
                        "RenameRules", "Error, number of '>' is different from number of '<'"));
    if (closes > opens)
        return ParseFailure(
            result, QCoreApplication::translate(
                        "RenameRules", "Error, number of '<' is different from number of '>'"));

    qsizetype p = 0;
    while (p < text.size()) {
        // Checked before each token, so at most kMaxTokens tokens are ever produced.
        if (result.tokens.size() >= kMaxTokens)
            return ParseFailure(result, QCoreApplication::translate(
                                            "RenameRules", "Error, your expression is too long"));
        ExprToken token;
        if (text.at(p) == QLatin1Char('<')) {
            const qsizetype close = text.indexOf(QLatin1Char('>'), p + 1);
            // Without a '>' the command is the empty text, which names no command.
            const QString command = close < 0 ? QString() : text.mid(p, close - p + 1);
            const QString upper = UpperCase(command);
            // Counter commands are known by their first letter alone: the letters after it are
            // only counted, not checked.
            if (upper.startsWith(QLatin1String("<D")) || upper.startsWith(QLatin1String("<X")) ||
                upper.startsWith(QLatin1String("<O"))) {
                // upper holds at least two characters here, since it starts with "<D", "<X" or
                // "<O".
                const QChar kind = upper.at(1);
                token.nCommand = kind == QLatin1Char('D')   ? Decimal
                                 : kind == QLatin1Char('X') ? Hexadecimal
                                                            : Octal;
                // The digit count is the command's length less its two brackets: "<xxxx>" gives 4,
                // "<d>" gives 1.
                token.sArgument = QString::number(CharacterCount(command) - 2);
            } else {
                // Built-in names are tried first; only when none matches does the metadata parser
                // see the text, and it may set problem for a known name with an unsuitable
                // argument.
                token.nCommand = CommandNumber(command, upper);
                QString problem;
                if (token.nCommand == 0) {
                    if (const std::optional<ExprToken> metaToken =
                            ParseMetaCommand(command, &problem))
                        token = *metaToken;
                }
                // A command it knows, with an argument that does not suit it: say what is wrong,
                // with the argument as typed (a date format in upper case reads otherwise).
                if (token.nCommand == 0 && !problem.isEmpty())
                    return ParseFailure(
                        result, QCoreApplication::translate("RenameRules", "Error, %1: %2 !")
                                    .arg(command, problem));
                if (token.nCommand == 0)
                    return ParseFailure(
                        result, QCoreApplication::translate("RenameRules", "Error, ") + upper +
                                    QCoreApplication::translate("RenameRules",
                                                                " is not a valid command !"));
            }
            // Past the '>'; close is not -1 here, since an unclosed command has already failed
            // above as naming no command.
            p = close + 1;
        } else {
            // A literal runs up to the next '<' or to the end; a stray '>' stays inside the
            // literal.
            qsizetype next = text.indexOf(QLatin1Char('<'), p);
            if (next < 0)
                next = text.size();
            token.sArgument = text.mid(p, next - p);
            p = next;
        }
        result.tokens.append(token);
    }
    result.ok = true;
    return result;
}

EvalResult EvaluateExpression(const QList<ExprToken>& tokens, const FileAt& file,
                              const QString& name, const QString& prefix, const QString& extension,
                              int formChars, qint16 formStep, RunCounters& counters,
                              const NamingContext& context)
{
    EvalResult result;
    QString out;
    // What the file says about itself, read once, at the first command that needs it.
    std::optional<meta::FileMetadata> metadata;
    QList<Span> grown;
    // Snapshot of the counters, so that a file that keeps its name gives back every counter step
    // taken while composing it.
    const RunCounters before = counters;
    // Tokens are applied strictly in order and a counter steps each time it is written:
    // "<dd>-<dd>" with start 1 and step 1 gives "01-02" and leaves the counter at 3.
    for (const ExprToken& token : tokens) {
        switch (token.nCommand) {
        case 0:
            out += token.sArgument;
            break;
        case CurExt:
            out += extension;
            break;
        case CurPrefix:
            out += prefix;
            break;
        case Decimal:
        case Hexadecimal:
        case Octal: {
            // Checked before writing, since earlier steps may have pushed the running value out of
            // the 16-bit range; the run stops with ok left false.
            if (!CounterInRange(counters.nFormCounter)) {
                result.message = CounterRangeMessage(QStringLiteral("free form"), name);
                return result;
            }
            const int base = token.nCommand == Decimal       ? BaseDecimal
                             : token.nCommand == Hexadecimal ? BaseHexadecimal
                                                             : BaseOctal;
            // The cast loses nothing, because the range was just checked.
            out += CounterText(qint16(counters.nFormCounter), token.Digits(), base);
            counters.nFormCounter += formStep;
            break;
        }
        case EXCapital:
            out += ProperCase(extension);
            break;
        case EXInvert:
            out += InvertLetters(extension);
            break;
        case EXLower:
            out += LowerCase(extension);
            break;
        case EXToggle:
            out += ToggleCase(extension);
            break;
        case EXUpper:
            out += UpperCase(extension);
            break;
        case FileContent: {
            // A failing content read returns with ok false and the content's own message.
            const ContentResult content = ContentText(file, name, formChars);
            if (!content.ok) {
                result.message = content.message;
                return result;
            }
            out += content.text;
            break;
        }
        case FileDate:
            // The file is examined again for each date or time command; a file that cannot be
            // examined gives an invalid date, which DateText turns into empty text.
            out += DateText(ReadFileFacts(file).modified.date());
            break;
        case FileTime:
            out += TimeText(ReadFileFacts(file).modified.time());
            break;
        case PRCapital:
            out += ProperCase(prefix);
            break;
        case PRInvert:
            out += InvertLetters(prefix);
            break;
        case PRLower:
            out += LowerCase(prefix);
            break;
        case PRToggle:
            out += ToggleCase(prefix);
            break;
        case PRUpper:
            out += UpperCase(prefix);
            break;
        case SystDate:
            out += DateText(context.Now().date());
            break;
        case SystTime:
            out += TimeText(context.Now().time());
            break;
        case TtfName:
            out += TrueTypeName(file, name);
            break;
        case Html:
            out += HtmlTitle(file, name);
            break;
        case PRrtrim:
            out += RTrim(prefix);
            break;
        case PRltrim:
            out += LTrim(prefix);
            break;
        case PRtrim:
            out += Trim(prefix);
            break;
        case EXrtrim:
            out += RTrim(extension);
            break;
        case EXltrim:
            out += LTrim(extension);
            break;
        case EXtrim:
            out += Trim(extension);
            break;
        default:
            // A number outside both tables adds nothing to the name.
            if (IsMetaCommand(token.nCommand)) {
                // Empty metadata for commands that need none, so EvaluateMetaCommand always
                // receives a reference.
                static const meta::FileMetadata kNothingRead;
                // Metadata is fetched once, at the first command that needs it; <namedate> and
                // <parent> on their own never start a read.
                if (!metadata && !NeedsNoMetadata(token.nCommand)) {
                    // With a read-ahead in the context, this file's result is taken from it;
                    // otherwise the file is read here, asking only for what the whole token list
                    // needs.
                    metadata =
                        context.metadata
                            ? context.metadata->Take(file.name)
                            : meta::ReadFileMetadata(file.Path(), MetadataRequestFor(tokens));
                }
                const MetaValue value =
                    EvaluateMetaCommand(token, metadata ? *metadata : kNothingRead, &file, name);
                // A missing value makes the whole file keep its name, even when earlier tokens
                // succeeded; ok stays true so the run goes on.
                if (!value.reason.isEmpty()) {
                    // The file keeps its name; its counters are not spent on it.
                    counters = before;
                    result.ok = true;
                    result.name = name;
                    result.keep = value.reason;
                    return result;
                }
                // When several commands report a source, only the first is kept.
                if (result.source.isEmpty())
                    result.source = value.source;
                // Each span records where a non-empty value starts in out, taken before the value
                // is appended.
                if (!value.text.isEmpty())
                    grown.append(Span(out.size(), value.text.size()));
                out += value.text;
            }
            break;
        }
    }
    // Only names holding metadata values are fitted; a name built without them is returned
    // whatever its byte length.
    if (!grown.isEmpty())
        result.cut = FitName(out, grown);
    result.ok = true;
    result.name = out;
    return result;
}
