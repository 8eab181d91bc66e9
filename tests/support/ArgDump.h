/*
 * Parses what argdump appended to a file into records, in order: each is a line "argc=N", then
 * "cwd=" and a field, then N fields. A missing or empty file gives no records.
 */
#pragma once
// Reads the records that tests/tools/argdump appends (see the top of argdump.cpp).
#include "support/Fixtures.h"
#include <QByteArray>
#include <QList>

struct ArgRecord
{
    QByteArray cwd;
    QList<QByteArray> argv;
};

inline QString ArgDumpPath()
{
    return QStringLiteral(VELMORA_TEST_TOOLS_DIR "/argdump");
}

inline QList<ArgRecord> ReadArgDump(const QByteArray& path)
{
    const QByteArray data = fixtures::ReadFile(path);
    QList<ArgRecord> records;
    qsizetype pos = 0;
    // A field is a decimal length, ':', that many raw bytes and one byte after them, so a newline
    // inside an argument never ends it early.
    const auto field = [&data, &pos]() {
        const qsizetype colon = data.indexOf(':', pos);
        const qsizetype len = data.mid(pos, colon - pos).toLongLong();
        const QByteArray bytes = data.mid(colon + 1, len);
        pos = colon + 1 + len + 1;
        return bytes;
    };
    while (pos < data.size() && data.mid(pos, 5) == "argc=") {
        const qsizetype nl = data.indexOf('\n', pos);
        const int argc = data.mid(pos + 5, nl - pos - 5).toInt();
        pos = nl + 1;
        ArgRecord record;
        pos += 4; // "cwd="
        record.cwd = field();
        for (int i = 0; i < argc; ++i)
            record.argv << field();
        records << record;
    }
    return records;
}
