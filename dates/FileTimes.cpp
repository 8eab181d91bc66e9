#include "dates/FileTimes.h"

#include "base/FileSystem.h"

#include <optional>

namespace {

// Seconds from 1601-01-01 to 1970-01-01 (UTC).
constexpr qint64 kEpochDifference = 11644473600LL;

// The local date-time to the second (milliseconds are not part of a chosen time).
std::optional<qint64> SecondsSinceEpoch(const QDateTime& local)
{
    if (!local.isValid())
        return std::nullopt;
    QDateTime whole = local;
    whole.setTime(QTime(local.time().hour(), local.time().minute(), local.time().second()));
    return whole.toSecsSinceEpoch();
}

struct timespec Chosen(bool chosen, const QDateTime& local)
{
    struct timespec t = {};
    t.tv_nsec = UTIME_OMIT;
    if (!chosen)
        return t;
    if (const auto seconds = SecondsSinceEpoch(local)) {
        t.tv_sec = time_t(*seconds);
        t.tv_nsec = 0;
    }
    return t;
}

} // namespace

qint64 DateToFileTime(const QDateTime& local)
{
    // The offset in force on that date (summer or winter time), not the one of today.
    const auto seconds = SecondsSinceEpoch(local);
    if (!seconds)
        return 0;
    return (*seconds + kEpochDifference) * 10000000LL;
}

int ApplyFileTimes(const QByteArray& path, const FileTimeChoice& choice)
{
    const struct timespec times[2] = {Chosen(choice.bSetAccessed, choice.dtAccessed),
                                      Chosen(choice.bSetWritten, choice.dtWritten)};
    if (times[0].tv_nsec == UTIME_OMIT && times[1].tv_nsec == UTIME_OMIT)
        return 0;
    return Fs().SetTimes(path, times);
}
