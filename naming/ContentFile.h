#pragma once
// A file opened only to read a name out of it: its contents, a font's name table, a title.
#include "base/RawName.h"
#include <QByteArray>
#include <QString>
#include <QtGlobal>

class ContentFile
{
public:
    // Only regular files are opened: a FIFO or a device could block the run forever.
    explicit ContentFile(const FileAt& file);
    ~ContentFile();
    ContentFile(const ContentFile&) = delete;
    ContentFile& operator=(const ContentFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    qint64 Size() const { return size_; }
    // Up to `length` bytes from the current position; fewer at the end of the file or on an
    // error. Empty at the end.
    QByteArray Read(qint64 length);
    // Exactly `length` bytes at `offset`, or false.
    bool ReadAt(qint64 offset, qint64 length, QByteArray& out) const;

private:
    int fd_ = -1;
    qint64 size_ = 0;
};
