#pragma once
#include <QByteArray>
#include <QDateTime>
#include <functional>
#include <memory>

namespace meta {
class MetadataAhead;
}
class ScriptRunner;

// What ComposeName reads besides the file: the clock for system dates, metadata read ahead.
struct NamingContext
{
    std::function<QDateTime()> now; // empty: QDateTime::currentDateTime()
    // What files say about themselves, read ahead for this run; null: read when asked.
    std::shared_ptr<meta::MetadataAhead> metadata{};
    // The run's rename script, compiled once; null when the rules have none.
    std::shared_ptr<ScriptRunner> script{};
    int count = 0; // how many files the run names

    QDateTime Now() const { return now ? now() : QDateTime::currentDateTime(); }
};

// The three running counters of one run. Held wider than 16 bits so that a counter that
// has left the 16-bit range is caught when it is about to be used, instead of wrapping.
struct RunCounters
{
    qint32 nPrefixCounter = 1;
    qint32 nExtCounter = 1;
    qint32 nFormCounter = 1;
    qint32 nScriptIndex = 0; // the place of the next file a script names, from 0
};
