#pragma once
// The files of a directory as the file list shows them: regular files and the rest that
// pass the filters, names kept byte for byte, in file-manager order (letter case ignored,
// numbers by value: file2 before file10).
#include <QByteArray>
#include <QList>
#include <QString>

struct DirEntry
{
    QByteArray raw; // the name on disk
    QString name;   // NameFromBytes(raw)
};

struct DirectoryFilter
{
    QString pattern = QStringLiteral("*"); // wildcards * and ?; several patterns split by ';'
    bool hidden = false;   // list names that begin with "."
    bool system = false;   // list what is not a regular file (FIFO, socket, device)
    bool readonly = true;  // list files without a write bit
};

// Files only (no directories); an unreadable directory gives an empty list and sets *error.
QList<DirEntry> ReadDirectory(const QByteArray& directory, const DirectoryFilter& filter,
                              int* error = nullptr);
// File-manager order of two names.
bool NaturalLess(const QString& a, const QString& b);
