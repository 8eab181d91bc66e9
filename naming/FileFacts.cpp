/*
 * Reads a file's size and modification time and writes dates, times and sizes as text for a name.
 * TimeText takes the locale's long time format, removes its time-zone field, formats the time with
 * what remains and strips characters a name cannot hold. SplitFormat, ServesZone and
 * WithoutTimeZone do that removal together: the format is split into pieces, each zone piece goes
 * with the spaces, commas and brackets beside it, and one space is put back where the zone stood
 * between other parts.
 */
#include "naming/FileFacts.h"

#include "base/FileSystem.h"
#include "base/RawName.h"
#include "naming/TextOps.h"

#include <sys/stat.h>

#include <vector>

FileFacts ReadFileFacts(const FileAt& file)
{
    FileFacts facts;
    const QByteArray path = file.Path();
    // An empty path gives facts with ok false, the same as a file that cannot be examined.
    if (path.isEmpty())
        return facts;
    struct stat st;
    // A symbolic link gives the facts of what it points to, as the file list shows it and as
    // its contents are read; a dangling one its own.
    if (Fs().StatFollow(path, &st) != 0 && Fs().Stat(path, &st) != 0)
        return facts;
    facts.ok = true;
    facts.size = qint64(st.st_size);
    // Seconds and nanoseconds are joined into milliseconds, dropping the rest: 5 s and 999999999
    // ns give 5999 ms.
    facts.modified = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                                    st.st_mtim.tv_nsec / 1000000);
    return facts;
}

QString SizeText(qint64 size)
{
    return QString::number(size);
}

QString DateText(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1%2%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

namespace {

// One piece of a time format: a field or literal character, a quoted literal, or a run of
// 't' (the time zone).
struct FormatPiece
{
    QString text;
    bool quoted = false;
    bool zone = false;
};

std::vector<FormatPiece> SplitFormat(const QString& format)
{
    std::vector<FormatPiece> pieces;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < format.size()) {
                if (format.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < format.size() && format.at(j + 1) == QLatin1Char('\''))
                        j += 2; // '' stands for a quote
                    else
                        break;
                } else {
                    ++j;
                }
            }
            // An unclosed quote runs to the end of the format, so end is capped at its size.
            const qsizetype end = std::min(j + 1, format.size());
            pieces.push_back({format.mid(i, end - i), true, false});
            i = end;
        } else if (c == QLatin1Char('t')) {
            qsizetype j = i;
            while (j < format.size() && format.at(j) == QLatin1Char('t'))
                ++j;
            pieces.push_back({format.mid(i, j - i), false, true});
            i = j;
        } else {
            pieces.push_back({QString(c), false, false});
            ++i;
        }
    }
    return pieces;
}

bool ServesZone(const FormatPiece& piece, bool leftOfZone)
{
    if (piece.quoted || piece.zone || piece.text.size() != 1)
        return false;
    const QChar c = piece.text.at(0);
    if (c.isSpace() || c == QLatin1Char(','))
        return true;
    // Opening brackets are taken only on the left of a zone and closing ones only on the right, so
    // "(t)" goes whole.
    return leftOfZone ? (c == QLatin1Char('(') || c == QLatin1Char('['))
                      : (c == QLatin1Char(')') || c == QLatin1Char(']'));
}

// "h:mm:ss AP t" -> "h:mm:ss AP", "H.mm:ss (t)" -> "H.mm:ss", "t HH:mm:ss" -> "HH:mm:ss".
QString WithoutTimeZone(const QString& format)
{
    std::vector<FormatPiece> pieces = SplitFormat(format);
    for (std::size_t k = 0; k < pieces.size();) {
        if (!pieces[k].zone) {
            ++k;
            continue;
        }
        std::size_t first = k;
        std::size_t last = k + 1;
        bool hadSpace = false;
        while (first > 0 && ServesZone(pieces[first - 1], true)) {
            --first;
            hadSpace = hadSpace || pieces[first].text.at(0).isSpace();
        }
        while (last < pieces.size() && ServesZone(pieces[last], false)) {
            hadSpace = hadSpace || pieces[last].text.at(0).isSpace();
            ++last;
        }
        // A space is put back only when the zone stood between other pieces and a space was
        // removed, so "h t mm" becomes "h mm".
        const bool between = first > 0 && last < pieces.size();
        pieces.erase(pieces.begin() + std::ptrdiff_t(first), pieces.begin() + std::ptrdiff_t(last));
        if (between && hadSpace)
            pieces.insert(pieces.begin() + std::ptrdiff_t(first), FormatPiece{QStringLiteral(" ")});
        // Resuming at first re-examines the piece now there, which may be another zone, as in "t
        // t".
        k = first;
    }
    QString out;
    for (const FormatPiece& piece : pieces)
        out += piece.text;
    return out;
}

} // namespace

QString TimeText(const QTime& time, const QLocale& locale)
{
    if (!time.isValid())
        return QString();
    const QString format = WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    return StripInvalidChars(locale.toString(time, format));
}
