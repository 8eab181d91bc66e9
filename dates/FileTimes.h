#pragma once
#include <QByteArray>
#include <QDateTime>

struct FileTimeChoice
{
    bool bChangeTimes = false;
    bool bSetCreated = false;
    QDateTime dtCreated;
    bool bSetAccessed = false;
    QDateTime dtAccessed;
    bool bSetWritten = false;
    QDateTime dtWritten;
};

// 100-nanosecond units since 1601-01-01 UTC of a local date-time, with the offset in force
// on that date.
qint64 DateToFileTime(const QDateTime& local);
// Gives the file the chosen access and write times and keeps the others. Linux cannot set a
// creation time: that choice is ignored. A file that cannot be changed keeps its times.
// Returns 0 or an errno value.
int ApplyFileTimes(const QByteArray& path, const FileTimeChoice& choice);
