#include "base/FileSystem.h"
#include "meta/MetadataReader.h"

#include <algorithm>
#include <cstring>

// What the readers share, in the program and in the module of the readers that need large
// libraries alike.
namespace meta {

const QByteArray& FileAt::Head() const
{
    if (!head_) {
        head_.emplace();
        // A read that fails leaves no bytes behind to be taken for the file's.
        if (!ReadAt(0, std::min<qint64>(Size(), 16384), *head_))
            head_->clear();
    }
    return *head_;
}

bool FileAt::IsPdf() const
{
    const QByteArray& head = Head();
    // memmem: QByteArray's search costs more than the rest of a photo's reading.
    return ::memmem(head.constData(), size_t(std::min<qsizetype>(head.size(), 1024)), "%PDF-", 5) !=
           nullptr;
}

bool FileAt::IsZip() const
{
    return Head().startsWith("PK\x03\x04");
}

bool FileAt::ReadAt(qint64 offset, qint64 length, QByteArray& out) const
{
    // The boxes of a small picture or film lie in its head, already read.
    if (head_ && offset >= 0 && length >= 0 && offset <= head_->size() &&
        length <= head_->size() - offset) {
        out = head_->mid(offset, length);
        return true;
    }
    return meta::ReadAt(fd_, Size(), offset, length, out);
}

QString FromStd(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
}

QString DamagedText(const char* what, const std::exception& e)
{
    return QStringLiteral("damaged %1: %2")
        .arg(QLatin1String(what), QString::fromLocal8Bit(e.what()).trimmed());
}

bool ReadAt(int fd, qint64 size, qint64 offset, qint64 length, QByteArray& out)
{
    if (offset < 0 || length < 0 || offset > size || length > size - offset)
        return false;
    out.resize(length);
    return ReadExactly(fd, offset, out.data(), length);
}

// "2024:05:17 14:03:09", "2024-05-17T14:03:09+02:00", "2024-05-17": the clock time written,
// any offset beside it left out. Read by hand: it runs once a photo.
std::optional<QDateTime> ParseTakenText(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    const auto number = [&text, &at](int digits, int& value) {
        if (at + digits > text.size())
            return false;
        value = 0;
        for (int i = 0; i < digits; ++i) {
            const char16_t c = text.at(at + i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        at += digits;
        return true;
    };
    const auto separator = [&text, &at](QLatin1StringView any) {
        if (at >= text.size() || !any.contains(text.at(at)))
            return false;
        ++at;
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(4, year) || !separator(QLatin1StringView(":-")) || !number(2, month) ||
        !separator(QLatin1StringView(":-")) || !number(2, day))
        return std::nullopt;
    // The time is there only when hours and minutes both are; seconds may be left out.
    const qsizetype dateEnd = at;
    if (separator(QLatin1StringView(" T")) && number(2, hour) &&
        separator(QLatin1StringView(":")) && number(2, minute)) {
        const qsizetype minutesEnd = at;
        if (!(separator(QLatin1StringView(":")) && number(2, second))) {
            second = 0;
            at = minutesEnd;
        }
    } else {
        at = dateEnd;
        hour = minute = second = 0;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // Held as UTC so that no daylight-saving gap of this machine moves the camera's clock.
    return QDateTime(date, time, Qt::UTC);
}

} // namespace meta
