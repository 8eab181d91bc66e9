/*
 * Handles the commands that draw on a file's own data (photo, song, document and film tags,
 * checksums, places, the date in the file's name, the parent folder) from parsing to evaluation.
 * ParseMetaCommand checks a bracketed command's name and argument against kShapes and yields a
 * token; MetadataRequestFor turns a token list into the readers and keys a read needs, which
 * ReadMetadataAhead hands to a read-ahead object; EvaluateMetaCommand then renders one token from
 * the metadata read for a file. A value that is absent comes back as a reason rather than as text,
 * so the caller can leave the file's name as it is.
 */
#include "naming/MetaCommands.h"

#include "meta/MetadataAhead.h"
#include "naming/FileFacts.h"
#include "naming/TextOps.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <array>

namespace {

// Numbered from 29 so they follow the 28 built-in commands; IsMetaCommand takes the range from
// Taken to Parent, so a command added after Parent falls outside it unless that range moves.
enum MetaCommand : int
{
    Taken = 29,
    Camera,
    Lens,
    Width,
    Height,
    Meta,
    Artist,
    AlbumArtist,
    Album,
    Title,
    Genre,
    Year,
    Track,
    Length,
    Tag,
    Author,
    Pages,
    Md5,
    Sha1,
    Sha256,
    Crc32,
    When,
    NameDate,
    City,
    State,
    Country,
    CountryCode,
    Parent,
};

// How a command treats text after a colon: None refuses it, Optional accepts its absence, Required
// refuses its absence.
enum class Argument
{
    None,
    Optional,
    Required,
};

struct CommandShape
{
    int number;
    const char* name; // lower case, as typed between the brackets
    Argument argument;
};

// ParseMetaCommand compares names here without case; each name appears once, so the order of rows
// does not change what is found.
constexpr CommandShape kShapes[] = {
    {Taken, "taken", Argument::Optional},
    {Camera, "camera", Argument::None},
    {Lens, "lens", Argument::None},
    {Width, "width", Argument::None},
    {Height, "height", Argument::None},
    {Meta, "meta", Argument::Required},
    {Artist, "artist", Argument::None},
    {AlbumArtist, "albumartist", Argument::None},
    {Album, "album", Argument::None},
    {Title, "title", Argument::None},
    {Genre, "genre", Argument::None},
    {Year, "year", Argument::None},
    {Track, "track", Argument::Optional},
    {Length, "length", Argument::Optional},
    {Tag, "tag", Argument::Required},
    {Author, "author", Argument::None},
    {Pages, "pages", Argument::None},
    {Md5, "md5", Argument::Optional},
    {Sha1, "sha1", Argument::Optional},
    {Sha256, "sha256", Argument::Optional},
    {Crc32, "crc32", Argument::Optional},
    {When, "when", Argument::Optional},
    {NameDate, "namedate", Argument::Optional},
    {City, "city", Argument::None},
    {State, "state", Argument::None},
    {Country, "country", Argument::None},
    {CountryCode, "countrycode", Argument::None},
    {Parent, "parent", Argument::Optional},
};

// Maps a checksum command to its digest flag and anything else to 0, so callers also use it as the
// test for being a checksum command.
unsigned DigestOf(int number)
{
    switch (number) {
    case Md5:
        return meta::DigestMd5;
    case Sha1:
        return meta::DigestSha1;
    case Sha256:
        return meta::DigestSha256;
    case Crc32:
        return meta::DigestCrc32;
    default:
        return 0;
    }
}

// Length in hex characters of each digest: 128, 160 and 256 bits give 32, 40 and 64, and CRC-32
// gives 8; it bounds the digits a checksum argument may keep.
int DigestLength(int number)
{
    switch (number) {
    case Md5:
        return 32;
    case Sha1:
        return 40;
    case Sha256:
        return 64;
    case Crc32:
        return 8;
    default:
        return 0;
    }
}

// A small count written in decimal digits only: 1 to `most`.
int Count(const QString& text, int most)
{
    // More than three characters is refused before toInt, so the value stays small; "007" with
    // most 10 gives 7, while "0" and "1000" give 0.
    if (text.isEmpty() || text.size() > 3)
        return 0;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    const int value = text.toInt();
    return value >= 1 && value <= most ? value : 0;
}

// As a content text is made safe for a name: no character a name cannot hold (control
// characters, line breaks included), no spaces around it. Whole: a title or a camera is not
// cut at the characters a run takes from a file's contents.
QString SafeText(const QString& text)
{
    // ASCII from a table: a value is read for every file of a run.
    static const std::array<bool, 128> kAscii = [] {
        // Built once on first use: for each ASCII code, whether a name must drop it.
        std::array<bool, 128> table{};
        for (char16_t c = 0; c < 128; ++c)
            table[c] = QChar(c).category() == QChar::Other_Control || IsInvalidNameChar(QChar(c));
        return table;
    }();
    const auto removed = [](QChar c) {
        return c.unicode() < 128 ? kAscii[c.unicode()]
                                 : c.category() == QChar::Other_Control || IsInvalidNameChar(c);
    };
    // Most values (a town, a camera, a title) have nothing to remove: shared, not copied.
    qsizetype first = 0;
    // Scans to the first character to drop; when there is none, the text goes straight to Trim.
    while (first < text.size() && !removed(text.at(first)))
        ++first;
    if (first == text.size())
        return Trim(text);
    QString out;
    out.reserve(text.size());
    // The clean head is copied in one go, and the loop starts after first because that character
    // is the one being dropped.
    out.append(text.constData(), first);
    for (qsizetype i = first + 1; i < text.size(); ++i) {
        if (!removed(text.at(i)))
            out += text.at(i);
    }
    return Trim(out);
}

QString Problem(const char* text)
{
    // The text must be a literal marked with QT_TRANSLATE_NOOP in the "RenameRules" context for a
    // translation to be found.
    return QCoreApplication::translate("RenameRules", text);
}

// What is wrong with a date or length format, empty when nothing: each letter must be one of
// `letters` (the am/pm "p" only after its "a"); text in single quotes is literal.
QString FormatProblem(const QString& format, QLatin1String letters)
{
    // quoted flips at each single quote, so a doubled quote flips twice and leaves the state as it
    // was.
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        // Only ASCII letters are checked; digits, punctuation and other letters pass as literal
        // text.
        if (quoted || !(c.isLetter() && c.unicode() < 128))
            continue;
        // An a or A right before lets p or P through as the second letter of the am/pm marker; any
        // other p must be in letters.
        const bool pm =
            (c == QLatin1Char('p') || c == QLatin1Char('P')) && i > 0 &&
            (format.at(i - 1) == QLatin1Char('a') || format.at(i - 1) == QLatin1Char('A'));
        if (!pm && !letters.contains(c))
            return Problem(QT_TRANSLATE_NOOP(
                               "RenameRules",
                               "unknown format letter \"%1\" (text goes between single quotes)"))
                .arg(c);
    }
    return QString();
}

} // namespace

QString LengthText(int seconds, const QString& format)
{
    if (seconds < 0)
        return QString();
    // With no format: minutes and two-digit seconds, with the hours in front and the minutes
    // padded to two digits once there is an hour; 187 s gives "3m07s", 3727 s gives "1h02m07s".
    if (format.isEmpty()) {
        const int h = seconds / 3600;
        const QString ms =
            QStringLiteral("%1m%2s")
                .arg(h > 0 ? seconds / 60 % 60 : seconds / 60, h > 0 ? 2 : 1, 10, QLatin1Char('0'))
                .arg(seconds % 60, 2, 10, QLatin1Char('0'));
        return h > 0 ? QString::number(h) + QLatin1Char('h') + ms : ms;
    }
    // The largest unit the format shows takes what the units above it would have held.
    bool quoted = false;
    bool hours = false;
    bool minutes = false;
    // This first pass only records which units appear outside quotes.
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('h') || c == QLatin1Char('H')))
            hours = true;
        else if (!quoted && c == QLatin1Char('m'))
            minutes = true;
    }
    const int h = seconds / 3600;
    // With "mm.ss" and 3727 s no hours are shown, so m is 62 and s is 7, giving "62.07".
    const int m = hours ? seconds / 60 % 60 : seconds / 60;
    const int s = hours || minutes ? seconds % 60 : seconds;
    QString out;
    quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // '' is a quote; anything else between quotes is literal.
            if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('\'')) {
                out += c;
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
            continue;
        }
        if (quoted) {
            out += c;
            ++i;
            continue;
        }
        // As QTime reads its letters: at most two of h, m and s at a time, three of z.
        const bool z = c == QLatin1Char('z');
        const bool unit = z || c == QLatin1Char('h') || c == QLatin1Char('H') ||
                          c == QLatin1Char('m') || c == QLatin1Char('s');
        if (!unit) {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c && run < (z ? 3 : 2))
            ++run;
        if (z) {
            out += run == 3 ? QStringLiteral("000") : QStringLiteral("0"); // whole seconds
        } else {
            const int value = c == QLatin1Char('m') ? m : c == QLatin1Char('s') ? s : h;
            // The run sets the width, zero-padded: 7 seconds are "7" for "s" and "07" for "ss";
            // larger values are never cut.
            out += QStringLiteral("%1").arg(value, int(run), 10, QLatin1Char('0'));
        }
        i += run;
    }
    return out;
}

// The example arguments in the command column serve the help text only; each row's number matches
// its MetaCommand value.
const std::array<CommandRow, 28>& MetaCommandTable()
{
    static const std::array<CommandRow, 28> table{{
        {Taken, "<taken>",
         QT_TRANSLATE_NOOP(
             "CommandHelp",
             "Take the date the photo or video was taken, <taken:yyyy-MM-dd HH.mm> gives date and "
             "time")},
        {Camera, "<camera>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take the make and model of the camera")},
        {Lens, "<lens>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take the lens the photo was taken with")},
        {Width, "<width>", QT_TRANSLATE_NOOP("CommandHelp", "Take the picture's width in pixels")},
        {Height, "<height>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take the picture's height in pixels")},
        {Meta, "<meta:Exif.Photo.FNumber>",
         QT_TRANSLATE_NOOP(
             "CommandHelp",
             "Take any EXIF, IPTC or XMP value by its Exiv2 key, as Exiv2 prints it")},
        {Artist, "<artist>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take the artist of a song or video")},
        {AlbumArtist, "<albumartist>", QT_TRANSLATE_NOOP("CommandHelp", "Take the album's artist")},
        {Album, "<album>", QT_TRANSLATE_NOOP("CommandHelp", "Take the album of a song or video")},
        {Title, "<title>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take the title of a song, video, document or e-book")},
        {Genre, "<genre>", QT_TRANSLATE_NOOP("CommandHelp", "Take the song's genre")},
        {Year, "<year>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take the year of a song, video or e-book")},
        {Track, "<track>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take the track number, <track:2> make it 2 digits")},
        {Length, "<length>",
         QT_TRANSLATE_NOOP(
             "CommandHelp",
             "Take the length of a song or video, 3m07s or 1h02m07s, <length:mm.ss> gives 03.07")},
        {Tag, "<tag:COMPOSER>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take any tag of a song by its name")},
        {Author, "<author>",
         QT_TRANSLATE_NOOP("CommandHelp",
                           "Take the author of a document or the authors of an e-book")},
        {Pages, "<pages>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take the number of pages of a PDF document")},
        {Md5, "<md5>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take the file's MD5 checksum, <md5:8> keeps 8 digits")},
        {Sha1, "<sha1>",
         QT_TRANSLATE_NOOP("CommandHelp",
                           "Take the file's SHA-1 checksum, <sha1:8> keeps 8 digits")},
        {Sha256, "<sha256>",
         QT_TRANSLATE_NOOP("CommandHelp",
                           "Take the file's SHA-256 checksum, <sha256:8> keeps 8 digits")},
        {Crc32, "<crc32>", QT_TRANSLATE_NOOP("CommandHelp", "Take the file's CRC-32 checksum")},
        {When, "<when>",
         QT_TRANSLATE_NOOP(
             "CommandHelp",
             "Take the date the photo or video was taken, else the date in the file's name, else "
             "the file's date, <when:yyyy-MM-dd> gives it so")},
        {NameDate, "<namedate>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take the date written in the file's name "
                                          "(IMG_20200101_123456), <namedate:yyyy-MM-dd> "
                                          "gives it so")},
        {City, "<city>",
         QT_TRANSLATE_NOOP("CommandHelp",
                           "Take the town nearest where the photo or video was taken, e.g. Lyon")},
        {State, "<state>",
         QT_TRANSLATE_NOOP(
             "CommandHelp",
             "Take the region of the town nearest where the photo or video was taken, e.g. "
             "Auvergne-Rhone-Alpes")},
        {Country, "<country>",
         QT_TRANSLATE_NOOP("CommandHelp",
                           "Take the country where the photo or video was taken, e.g. France")},
        {CountryCode, "<countrycode>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take the two-letter code of the country where the photo "
                                          "or video was taken, e.g. FR")},
        {Parent, "<parent>",
         QT_TRANSLATE_NOOP("CommandHelp", "Take the name of the folder that holds the file, "
                                          "<parent:2> the folder above it")},
    }};
    return table;
}

bool IsMetaCommand(int number)
{
    // Holds only while MetaCommand stays contiguous from Taken to Parent.
    return number >= Taken && number <= Parent;
}

bool NeedsNoMetadata(int number)
{
    // These two use only the file's name or its folders, so evaluating them needs no metadata
    // read.
    return number == NameDate || number == Parent;
}

std::optional<QDateTime> DateInName(const QString& name)
{
    // A year of 1970 to 2099 not inside a longer number, then month and day either run
    // together or each after the same separator; then, after a separator (or none, when the
    // date is written without one), hours, minutes and seconds run together (with three digits
    // of milliseconds after them, as Pixel phones write them) or each after the same separator.
    static const QRegularExpression pattern(QStringLiteral(
        "(?<!\\d)(19[7-9]\\d|20\\d\\d)(?:(\\d\\d)(\\d\\d)|([-_.])(\\d\\d)\\4(\\d\\d))"
        "(?:(?:[ _T.-]|\\s+at\\s+|(?<=\\d{8}))"
        "(?:(\\d\\d)(\\d\\d)(\\d\\d)(\\d{3})?|(\\d\\d)([-_.])(\\d\\d)\\12(\\d\\d)))?"
        "(?!\\d)"));
    // Matches are tried left to right and the first whose date is valid wins, so "20201399" is
    // passed over for a later date in the name.
    QRegularExpressionMatchIterator it = pattern.globalMatch(name);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const auto number = [&m](int group) { return m.capturedView(group).toInt(); };
        // Group 2 is set only for a run-together date; otherwise groups 5 and 6 hold month and
        // day, and the backreference demands the same separator, so "2020-01.05" gives no date.
        const bool compact = m.capturedLength(2) > 0;
        // IMG_20200101_123456 gives year 2020, month 01 and day 01 from groups 1 to 3, then
        // 12:34:56 from groups 7 to 9 after the underscore.
        const QDate date(number(1), number(compact ? 2 : 5), number(compact ? 3 : 6));
        if (!date.isValid())
            continue;
        // Midnight unless a valid time follows the date.
        QTime time(0, 0);
        // A time that is not a valid QTime, such as 25:61:00, leaves midnight while the date is
        // kept.
        if (m.capturedLength(7) > 0) {
            const QTime written(number(7), number(8), number(9),
                                m.capturedLength(10) > 0 ? number(10) : 0);
            if (written.isValid())
                time = written;
        } else if (m.capturedLength(11) > 0) {
            int hour = number(11);
            // A 12-hour clock ("at 10.11.12 PM", as screenshots of some desktops are named).
            static const QRegularExpression half(QStringLiteral("\\s*([AaPp])[Mm](?![A-Za-z])"));
            const QRegularExpressionMatch ampm =
                half.match(name, m.capturedEnd(), QRegularExpression::NormalMatch,
                           QRegularExpression::AnchorAtOffsetMatchOption);
            // Only hours 1 to 12 are converted: 12 AM becomes 0, 12 PM stays 12 and 10 PM becomes
            // 22; a larger hour followed by a marker is left as written.
            if (ampm.hasMatch() && hour >= 1 && hour <= 12) {
                const bool pm = ampm.capturedView(1).compare(u"p", Qt::CaseInsensitive) == 0;
                hour = hour % 12 + (pm ? 12 : 0);
            }
            const QTime written(hour, number(13), number(14));
            if (written.isValid())
                time = written;
        }
        return QDateTime(date, time);
    }
    return std::nullopt;
}

std::optional<ExprToken> ParseMetaCommand(const QString& command, QString* problem)
{
    // Anything not shaped as a bracketed command with at least one character inside is no metadata
    // command, and no problem is set.
    if (command.size() < 3 || !command.startsWith(QLatin1Char('<')) ||
        !command.endsWith(QLatin1Char('>')))
        return std::nullopt;
    const QString inner = command.mid(1, command.size() - 2);
    const qsizetype colon = inner.indexOf(QLatin1Char(':'));
    // Only the first colon splits: in <meta:a:b> the argument is "a:b".
    const QString name = colon < 0 ? inner : inner.left(colon);
    // No colon and an empty argument such as "<taken:>" are kept apart: the first may be allowed,
    // the second is always refused.
    const std::optional<QString> argument =
        colon < 0 ? std::nullopt : std::optional<QString>(inner.mid(colon + 1));
    const CommandShape* shape = nullptr;
    // Names compare without case, so <TITLE> and <Title> are the same command.
    for (const CommandShape& s : kShapes) {
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            shape = &s;
    }
    // An unknown name returns without a problem, so the caller reports it as not a valid command.
    if (!shape)
        return std::nullopt;
    // refuse writes the reason only when the caller gave a place to put it.
    const auto refuse = [problem](const QString& why) -> std::optional<ExprToken> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    // A date or a length is written as the user likes it, spaces included: only what would
    // end the command or make a folder of the name is refused.
    const bool format = shape->number == Taken || shape->number == Length ||
                        shape->number == When || shape->number == NameDate;
    if (argument) {
        if (shape->argument == Argument::None)
            return refuse(Problem(QT_TRANSLATE_NOOP("RenameRules", "takes no argument")));
        if (argument->isEmpty())
            return refuse(format ? Problem(QT_TRANSLATE_NOOP("RenameRules", "the format is empty"))
                                 : Problem(QT_TRANSLATE_NOOP("RenameRules",
                                                             "the argument after \":\" is empty")));
        // Spaces pass only for the four format commands; for <meta:...> or <tag:...> a space is
        // refused like the three signs.
        for (const QChar c : *argument) {
            if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('/') ||
                (!format && c.isSpace()))
                return refuse(
                    c.isSpace()
                        ? Problem(QT_TRANSLATE_NOOP("RenameRules", "the argument holds a space"))
                        : Problem(QT_TRANSLATE_NOOP("RenameRules", "the argument holds \"%1\""))
                              .arg(c));
        }
    } else if (shape->argument == Argument::Required) {
        return refuse(shape->number == Meta
                          ? Problem(QT_TRANSLATE_NOOP(
                                "RenameRules", "needs a key, as in <meta:Exif.Photo.FNumber>"))
                          : Problem(QT_TRANSLATE_NOOP("RenameRules",
                                                      "needs a tag name, as in <tag:COMPOSER>")));
    }
    // The argument is stored as typed, so a format keeps its case; tag names are put in upper case
    // only where they are used.
    ExprToken token;
    token.nCommand = shape->number;
    token.sArgument = argument.value_or(QString());
    if (argument) {
        // Counts are checked only when an argument is given; without one the evaluator takes 1
        // level, 1 digit or the whole checksum.
        if (shape->number == Parent && Count(*argument, 99) == 0)
            return refuse(
                Problem(QT_TRANSLATE_NOOP("RenameRules", "the number of levels must be 1 to 99")));
        if (shape->number == Track && Count(*argument, 10) == 0)
            return refuse(
                Problem(QT_TRANSLATE_NOOP("RenameRules", "the number of digits must be 1 to 10")));
        // <md5:40> is refused, since an MD5 checksum has 32 hex digits, while <sha1:40> passes.
        if (DigestOf(shape->number) && Count(*argument, DigestLength(shape->number)) == 0)
            return refuse(
                Problem(QT_TRANSLATE_NOOP("RenameRules", "the number of digits must be 1 to %1"))
                    .arg(DigestLength(shape->number)));
        if (shape->number == Meta && !meta::IsImageKey(*argument))
            return refuse(
                Problem(QT_TRANSLATE_NOOP("RenameRules", "Exiv2 knows no key %1")).arg(*argument));
        // Date formats take the letters of day, month, year, hours, minutes, seconds,
        // milliseconds, am/pm and time zone; lengths take only hours, minutes, seconds and z.
        if (shape->number == Taken || shape->number == When || shape->number == NameDate) {
            if (const QString why = FormatProblem(*argument, QLatin1String("dMyhHmszaAt"));
                !why.isEmpty())
                return refuse(why);
        }
        if (shape->number == Length) {
            if (const QString why = FormatProblem(*argument, QLatin1String("hHmsz"));
                !why.isEmpty())
                return refuse(why);
        }
    }
    return token;
}

meta::MetadataRequest MetadataRequestFor(const QList<ExprToken>& tokens)
{
    // Flags and keys are joined over all tokens, so one read serves every command of the
    // expression; each key and tag name is listed once.
    meta::MetadataRequest request;
    for (const ExprToken& token : tokens) {
        switch (token.nCommand) {
        case Lens:
            request.lens = true;
            request.image = true;
            break;
        // Every date command asks for the image reader; <when> does so even when its date will
        // come from the name.
        case Taken:
        case When:
        case Camera:
        case Width:
        case Height:
            request.image = true;
            break;
        case Meta:
            request.image = true;
            if (!request.imageKeys.contains(token.sArgument))
                request.imageKeys << token.sArgument;
            break;
        case Artist:
        case Album:
            // A film's tags are in its container.
            request.audio = true;
            request.film = true;
            break;
        case Year:
            request.audio = true;
            request.film = true;
            request.document = true;
            break;
        case AlbumArtist:
        case Genre:
        case Track:
            request.audio = true;
            break;
        case City:
        case State:
        case Country:
        case CountryCode:
            request.image = true;
            // Places come from the photo's position, so the image reader is asked for along with
            // them.
            request.place = true;
            break;
        case Length:
            // A film's length is in its movie header.
            request.audio = true;
            request.image = true;
            break;
        case Tag: {
            request.audio = true;
            // Tag names are gathered in upper case, as EvaluateMetaCommand looks them up.
            const QString name = token.sArgument.toUpper();
            if (!request.tagNames.contains(name))
                request.tagNames << name;
            break;
        }
        // A title may come from songs, documents or films, so all three readers are asked.
        case Title:
            request.audio = true;
            request.document = true;
            request.film = true;
            break;
        case Author:
        case Pages:
            request.document = true;
            break;
        case NameDate:
        case Parent:
            break;
        default:
            // Any other number adds its digest flag, which is 0 for a command that is no checksum,
            // so only the four checksum commands change digests.
            request.digests |= DigestOf(token.nCommand);
            break;
        }
    }
    return request;
}

std::shared_ptr<meta::MetadataAhead> ReadMetadataAhead(const QList<ExprToken>& tokens,
                                                       const QByteArray& directory,
                                                       const QList<QByteArray>& names)
{
    const meta::MetadataRequest request = MetadataRequestFor(tokens);
    // nullptr when no token needs anything read or the list of names is empty, so an expression
    // such as <parent> starts no read-ahead.
    if (!request.Any() || names.isEmpty())
        return nullptr;
    return std::make_shared<meta::MetadataAhead>(directory, names, request);
}

namespace {

// `format` applied to `when` as QLocale().toString() applies it, for the numeric fields (yyyy
// yy M MM d dd H HH m mm s ss) and text without letters, written here: Qt parses the format
// again for every file at several times the cost. Anything else is left to QLocale.
QString FormatTaken(const QDateTime& when, const QString& format)
{
    // Decided once: a locale whose zero digit is not '0' writes its own digits, so every date goes
    // to QLocale there.
    static const bool asciiDigits = QLocale().zeroDigit() == QLatin1String("0");
    const QDate date = when.date();
    const QTime time = when.time();
    // Years outside four digits go to QLocale too, since put writes at most four digits.
    if (!asciiDigits || date.year() < 1000 || date.year() > 9999)
        return QLocale().toString(when, format);
    QString out;
    out.reserve(format.size() + 8);
    // put writes at least digits and at most four digits, zero-padded: put(7, 2) writes "07" and
    // put(2024, 2) writes "2024".
    const auto put = [&out](int value, int digits) {
        char16_t text[4];
        int n = 0;
        for (int v = value; n < 4 && (v > 0 || n < digits); v /= 10)
            text[n++] = char16_t(u'0' + v % 10);
        while (n > 0)
            out += QChar(text[--n]);
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        // Runs of the same character are taken together, since a letter's count chooses its field:
        // "yyyy" is the full year, "MM" a zero-padded month.
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        const char16_t u = c.unicode();
        // Non-letters are copied as they are; a quote counts as a letter here, so quoted text
        // falls back to QLocale.
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'\'')) {
            out += QStringView(format).mid(i, run);
        } else if (u == u'y' && run == 4) {
            put(date.year(), 4);
        } else if (u == u'y' && run == 2) {
            put(date.year() % 100, 2);
        } else if (run <= 2 && (u == u'M' || u == u'd' || u == u'H' || u == u'm' || u == u's')) {
            const int value = u == u'M'   ? date.month()
                              : u == u'd' ? date.day()
                              : u == u'H' ? time.hour()
                              : u == u'm' ? time.minute()
                                          : time.second();
            put(value, int(run));
        } else {
            // Any other letter or count, such as "MMM", "ap" or "yyy", hands the whole format to
            // QLocale.
            return QLocale().toString(when, format);
        }
        i += run;
    }
    return out;
}

} // namespace

MetaValue EvaluateMetaCommand(const ExprToken& token, const meta::FileMetadata& values,
                              const FileAt* file, const QString& name)
{
    // A value comes back as text, or as a reason when it is missing; the caller keeps the file's
    // name on any reason.
    MetaValue out;
    // Reasons and sources in the user's language where a catalogue is installed (the window),
    // in English elsewhere (velmora-cli).
    const auto said = [](const char* text) {
        return QCoreApplication::translate("MetaCommands", text);
    };
    // missing clears any text already set and adds the reader's problem, if any, in brackets.
    const auto missing = [&out, &values, &said](const QString& what) {
        out.text.clear();
        out.reason = said(QT_TRANSLATE_NOOP("MetaCommands", "no %1 in this file")).arg(what);
        if (!values.problem.isEmpty())
            out.reason += QStringLiteral(" (") + values.problem + QLatin1Char(')');
        return out;
    };
    // text takes the name of what is missing as given, for <meta:...> keys and tag names.
    const auto text = [&](const QString& value, const QString& what) {
        out.text = SafeText(value);
        return out.text.isEmpty() ? missing(what) : out;
    };
    // The same for a value named by a noun of the catalogue, translated only when missing.
    const auto named = [&](const QString& value, const char* what) {
        out.text = SafeText(value);
        return out.text.isEmpty() ? missing(said(what)) : out;
    };
    // With no format a date is written as yyyyMMdd, so 2021-03-05 gives 20210305; a format goes
    // through FormatTaken and then loses the characters a name cannot hold.
    const auto dated = [&](const QDateTime& when) {
        out.text = token.sArgument.isEmpty() ? DateText(when.date())
                                             : SafeText(FormatTaken(when, token.sArgument));
        return out;
    };
    switch (token.nCommand) {
    case Parent: {
        // The folders of the file's path, the nearest first; "." and ".." as they resolve.
        const int levels = token.sArgument.isEmpty() ? 1 : token.sArgument.toInt();
        // Without a file the list is empty, so any level gives a reason.
        const QStringList parts =
            file ? QDir::cleanPath(QDir(NameFromBytes(file->directory)).absolutePath())
                       .split(QLatin1Char('/'), Qt::SkipEmptyParts)
                 : QStringList();
        // The root has no name, so a file directly in / has no folder to give.
        if (levels > parts.size()) {
            out.reason = levels == 1 ? QStringLiteral("no folder above the file")
                                     : QStringLiteral("no folder %1 levels up").arg(levels);
            return out;
        }
        // The folder's name is cleaned like any value; a name made only of dropped characters
        // gives a reason rather than empty text.
        out.text = SafeText(parts.at(parts.size() - levels));
        if (out.text.isEmpty())
            out.reason = QStringLiteral("the folder's name gives no text");
        return out;
    }
    case Taken:
        if (!values.taken)
            return missing(said(QT_TRANSLATE_NOOP("MetaCommands", "date taken")));
        return dated(*values.taken);
    case NameDate: {
        const std::optional<QDateTime> written = DateInName(name);
        if (!written) {
            out.reason = said(QT_TRANSLATE_NOOP("MetaCommands", "no date in the name"));
            return out;
        }
        return dated(*written);
    }
    case When: {
        // The order is fixed: the date taken, then a date in the name, then the modification time;
        // source tells which one was used.
        if (values.taken) {
            out.source = said(QT_TRANSLATE_NOOP("MetaCommands", "date taken"));
            return dated(*values.taken);
        }
        if (const std::optional<QDateTime> written = DateInName(name)) {
            out.source = said(QT_TRANSLATE_NOOP("MetaCommands", "date from the name"));
            return dated(*written);
        }
        // Called without a file, the facts stay empty and the command gives a reason.
        const FileFacts facts = file ? ReadFileFacts(*file) : FileFacts();
        if (!facts.ok || !facts.modified.isValid()) {
            out.reason = said(QT_TRANSLATE_NOOP("MetaCommands", "the file cannot be read"));
            return out;
        }
        out.source = said(QT_TRANSLATE_NOOP("MetaCommands", "date of last change"));
        return dated(facts.modified);
    }
    case Camera:
        return named(values.camera, QT_TRANSLATE_NOOP("MetaCommands", "camera"));
    case Lens:
        return named(values.lens, QT_TRANSLATE_NOOP("MetaCommands", "lens"));
    case Width:
    case Height: {
        // Zero or a negative number means the reader found no size.
        const int pixels = token.nCommand == Width ? values.width : values.height;
        if (pixels <= 0)
            return missing(said(QT_TRANSLATE_NOOP("MetaCommands", "picture size")));
        out.text = QString::number(pixels);
        return out;
    }
    case Meta:
        // A key that was not read gives empty text, and so a reason naming the key.
        return text(values.imageKeys.value(token.sArgument), token.sArgument);
    case Artist:
        return named(values.artist, QT_TRANSLATE_NOOP("MetaCommands", "artist"));
    case AlbumArtist:
        return named(values.albumArtist, QT_TRANSLATE_NOOP("MetaCommands", "album artist"));
    case Album:
        return named(values.album, QT_TRANSLATE_NOOP("MetaCommands", "album"));
    case Title:
        return named(values.title, QT_TRANSLATE_NOOP("MetaCommands", "title"));
    case Genre:
        return named(values.genre, QT_TRANSLATE_NOOP("MetaCommands", "genre"));
    case Year:
        if (values.year <= 0)
            return missing(said(QT_TRANSLATE_NOOP("MetaCommands", "year")));
        out.text = QString::number(values.year);
        return out;
    case Track: {
        if (values.track <= 0)
            return missing(said(QT_TRANSLATE_NOOP("MetaCommands", "track number")));
        // The digit count pads but never cuts: track 12 with <track:1> stays "12".
        const int digits = token.sArgument.isEmpty() ? 1 : token.sArgument.toInt();
        out.text = QStringLiteral("%1").arg(values.track, digits, 10, QLatin1Char('0'));
        return out;
    }
    case Length:
        // Zero seconds is a length; only a negative one means none was read.
        if (values.lengthSeconds < 0)
            return missing(said(QT_TRANSLATE_NOOP("MetaCommands", "length")));
        out.text = SafeText(LengthText(values.lengthSeconds, token.sArgument));
        return out;
    case Tag:
        return text(
            values.tags.value(token.sArgument.toUpper()),
            said(QT_TRANSLATE_NOOP("MetaCommands", "%1 tag")).arg(token.sArgument.toUpper()));
    case Author:
        return named(values.author, QT_TRANSLATE_NOOP("MetaCommands", "author"));
    case City:
    case State:
    case Country:
    case CountryCode: {
        // A position of exactly 0, 0 counts as no position at all.
        if (!values.hasPosition || (values.latitude == 0 && values.longitude == 0))
            return missing(said(QT_TRANSLATE_NOOP("MetaCommands", "position")));
        const QString& place = token.nCommand == City      ? values.city
                               : token.nCommand == State   ? values.state
                               : token.nCommand == Country ? values.country
                                                           : values.countryCode;
        // The same noun "country" names both the country and the country code when missing.
        return named(place, token.nCommand == City ? QT_TRANSLATE_NOOP("MetaCommands", "town")
                            : token.nCommand == State
                                ? QT_TRANSLATE_NOOP("MetaCommands", "state")
                                : QT_TRANSLATE_NOOP("MetaCommands", "country"));
    }
    case Pages:
        if (values.pages <= 0)
            return missing(said(QT_TRANSLATE_NOOP("MetaCommands", "page count")));
        out.text = QString::number(values.pages);
        return out;
    default: {
        // The remaining values are the four checksum commands; an absent digest gives the reason
        // that the file cannot be read.
        const unsigned digest = DigestOf(token.nCommand);
        const QString hex = values.digests.value(digest);
        if (hex.isEmpty()) {
            out.reason = said(QT_TRANSLATE_NOOP("MetaCommands", "the file cannot be read"));
            if (!values.problem.isEmpty())
                out.reason += QStringLiteral(" (") + values.problem + QLatin1Char(')');
            return out;
        }
        // A digit count keeps the first characters: <sha256:8> gives the first 8 of 64.
        out.text = token.sArgument.isEmpty() ? hex : hex.left(token.sArgument.toInt());
        return out;
    }
    }
}
