#pragma once
#include <QByteArray>
#include <QDateTime>
#include <functional>
#include <memory>

namespace meta {
class MetadataAhead;
}

// Where ComposeName finds the files it reads, and the clock it reads for system dates.
struct NamingContext
{
    QByteArray directory;             // the listed files' directory, as raw bytes
    std::function<QDateTime()> now;   // empty: QDateTime::currentDateTime()
    // What files say about themselves, read ahead for this run; null: read when asked.
    std::shared_ptr<meta::MetadataAhead> metadata{};

    QDateTime Now() const { return now ? now() : QDateTime::currentDateTime(); }
};

// The three running counters of one run. Held wider than 16 bits so that a counter that
// has left the 16-bit range is caught when it is about to be used, instead of wrapping.
struct RunCounters
{
    qint32 nPrefixCounter = 1;
    qint32 nExtCounter = 1;
    qint32 nFormCounter = 1;
};
