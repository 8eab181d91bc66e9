#pragma once
#include "base/RawName.h"
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

struct FileFacts
{
    bool ok = false; // false when the file could not be examined
    qint64 size = 0;
    QDateTime modified; // local time
};

// Size and modification time of the file.
FileFacts ReadFileFacts(const FileAt& file);

QString SizeText(qint64 size);       // decimal digits, no separators: 0, 1024
QString DateText(const QDate& date); // yyyyMMdd: 19980515
// The locale's long time format without any time-zone part, then StripInvalidChars:
// 16:02:58 -> 160258; 4:02:58 PM -> 40258 PM.
QString TimeText(const QTime& time, const QLocale& locale = QLocale());
