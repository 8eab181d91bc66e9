#include "naming/ContentNames.h"

#include "base/RawName.h"
#include "naming/ContentFile.h"
#include "naming/SearchReplace.h"
#include "naming/TextOps.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>

namespace {

constexpr int kMaxContentChars = 1 << 16;
// One character of UTF-8 takes at most four bytes; a byte that is not UTF-8 is a character.
constexpr qint64 kMaxBytesPerChar = 4;

// The first n characters of text, a surrogate pair counted as one character and never cut.
QString FirstCharacters(const QString& text, int n)
{
    qsizetype i = 0;
    for (int taken = 0; taken < n && i < text.size(); ++taken) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            i += 2;
        else
            i += 1;
    }
    return text.left(i);
}

int ClampChars(int n)
{
    return std::clamp(n, 0, kMaxContentChars);
}

ContentResult Failure(const QString& name, const char* reason)
{
    ContentResult result;
    result.message = QCoreApplication::translate("RenameRules", "Error, unable to rename file ") +
                     ShownName(name) + QLatin1String(reason);
    return result;
}

// Finds "<title>" and the title after it in a stream of bytes, line by line: a line ends at
// CR or CRLF, a lone LF does not end it. Only ASCII letters are folded, so byte positions and
// character positions agree and the document never has to be decoded as a whole.
class TitleScanner
{
public:
    // False once the answer is known and no more bytes are needed.
    bool Feed(const char* data, qsizetype size)
    {
        for (qsizetype i = 0; i < size && phase_ != Phase::Done; ++i)
            Step(static_cast<unsigned char>(data[i]));
        return phase_ != Phase::Done;
    }

    // The title as it stands in the document (line ends removed), or nothing.
    std::optional<QString> Title() const
    {
        if (!found_)
            return std::nullopt;
        return title_;
    }

private:
    enum class Phase
    {
        SeekOpen,
        InTitle,
        Done
    };

    static constexpr char kOpen[] = "<title>";
    static constexpr char kClose[] = "</title>";
    static constexpr int kOpenSize = 7;
    static constexpr int kCloseSize = 8;
    // A title this long cannot become a file name; past it the document counts as untitled
    // rather than filling memory with a file of any size.
    static constexpr qsizetype kMaxTitleBytes = 16 * 1024 * 1024;

    // Pattern characters are lower case ASCII letters or symbols; '<' starts both patterns
    // and occurs nowhere else in them, so a mismatch can only restart at a '<'.
    static int Advance(int state, unsigned char c, const char* pattern)
    {
        const unsigned char want = static_cast<unsigned char>(pattern[state]);
        const bool letter = want >= 'a' && want <= 'z';
        if ((letter ? (c | 0x20) : c) == want)
            return state + 1;
        return c == '<' ? 1 : 0;
    }

    void Step(unsigned char c)
    {
        if (afterCR_) {
            afterCR_ = false;
            if (c == '\n')
                return; // CRLF is one line end
        }
        if (c == '\r') {
            afterCR_ = true;
            LineEnd();
            return;
        }
        if (phase_ == Phase::SeekOpen) {
            openState_ = Advance(openState_, c, kOpen);
            if (openState_ == kOpenSize)
                phase_ = Phase::InTitle;
            return;
        }
        // InTitle: the title runs to the first "</title>" of the joined lines, but only a line
        // that holds a whole "</title>" of its own ends the search.
        if (!closedInJoin_) {
            line_.append(char(c));
            joinedState_ = Advance(joinedState_, c, kClose);
            if (joinedState_ == kCloseSize) {
                closedInJoin_ = true;
                // The tag may have begun on earlier lines; its characters are ASCII, one
                // character for each byte, at the end of what those lines gave.
                const qsizetype here = std::min<qsizetype>(kCloseSize, line_.size());
                line_.chop(here);
                title_.chop(kCloseSize - here);
                title_ += NameFromBytes(line_);
                line_.clear();
            } else if (++titleBytes_ > kMaxTitleBytes) {
                phase_ = Phase::Done;
                return;
            }
        }
        lineState_ = Advance(lineState_, c, kClose);
        if (lineState_ == kCloseSize) {
            found_ = true;
            phase_ = Phase::Done;
        }
    }

    void LineEnd()
    {
        openState_ = 0;
        lineState_ = 0;
        if (phase_ == Phase::InTitle && !closedInJoin_) {
            // Each line is decoded on its own, as it would be when read line by line.
            title_ += NameFromBytes(line_);
            line_.clear();
        }
    }

    Phase phase_ = Phase::SeekOpen;
    bool afterCR_ = false;
    int openState_ = 0;
    int joinedState_ = 0;
    int lineState_ = 0;
    bool closedInJoin_ = false;
    bool found_ = false;
    QByteArray line_; // bytes of the title's current line
    QString title_;   // the title's earlier lines, decoded
    qsizetype titleBytes_ = 0;
};

QString TitleOrName(const std::optional<QString>& title, const QString& name)
{
    QString text = title ? *title : name;
    for (const EntityRow& row : EntityTable())
        text = ReplaceFirst(text, QLatin1String(row.entity), QString(QChar(row.character)));
    return StripInvalidChars(text);
}

} // namespace

ContentResult ContentTextFromBytes(const QByteArray& data, const QString& name, int n)
{
    n = ClampChars(n);
    const QString read =
        FirstCharacters(NameFromBytes(data.left(qsizetype(n) * kMaxBytesPerChar)), n);
    if (Trim(read).isEmpty())
        return Failure(name, " because file's content is equal to zero !");
    QString text = read;
    const qsizetype crlf = text.indexOf(QLatin1String("\r\n"));
    if (crlf >= 0)
        text.truncate(crlf);
    text = Trim(StripInvalidChars(text));
    if (text.isEmpty())
        return Failure(name, " because file's content is equal to zero after removing unavailable "
                             "characters !");
    ContentResult result;
    result.ok = true;
    result.text = text;
    return result;
}

ContentResult ContentText(const FileAt& where, const QString& name, int n)
{
    n = ClampChars(n);
    QByteArray data;
    {
        // Only as many bytes as n characters can take; closed before the text is examined.
        ContentFile file(where);
        data = file.Read(qint64(n) * kMaxBytesPerChar);
    }
    return ContentTextFromBytes(data, name, n);
}

QString HtmlTitleFromBytes(const QByteArray& data, const QString& name)
{
    TitleScanner scanner;
    scanner.Feed(data.constData(), data.size());
    return TitleOrName(scanner.Title(), name);
}

QString HtmlTitle(const FileAt& where, const QString& name)
{
    TitleScanner scanner;
    {
        ContentFile file(where);
        constexpr qint64 kChunk = 64 * 1024;
        for (;;) {
            const QByteArray chunk = file.Read(kChunk);
            if (chunk.isEmpty() || !scanner.Feed(chunk.constData(), chunk.size()))
                break;
        }
    }
    return TitleOrName(scanner.Title(), name);
}

const std::array<EntityRow, 21>& EntityTable()
{
    static const std::array<EntityRow, 21> table{{
        {"&amp;", u'&'},         {"&eacute;", u'\u00E9'}, {"&egrave;", u'\u00E8'},
        {"&ccedil;", u'\u00E7'}, {"&agrave;", u'\u00E0'}, {"&ugrave;", u'\u00F9'},
        {"&icirc;", u'\u00EE'},  {"&ocirc;", u'\u00F4'},  {"&ucirc;", u'\u00FB'},
        {"&acirc;", u'\u00E2'},  {"&ouml;", u'\u00F6'},   {"&euml;", u'\u00EB'},
        {"&ugrave;", u'\u00F9'}, {"&lt;", u'<'},          {"&gt;", u'>'},
        {"&pound;", u'\u00A3'},  {"&acirc;", u'\u00E2'},  {"&ecirc;", u'\u00EA'},
        {"&ucirc;", u'\u00FB'},  {"&icirc;", u'\u00EE'},  {"&ocirc;", u'\u00F4'},
    }};
    return table;
}
