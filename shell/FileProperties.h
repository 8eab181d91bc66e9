#pragma once
// What Velmora's own properties window shows of a file when no file manager answers.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

struct FilePropertyRows
{
    // (caption, value) in the order shown: Name, Folder, Type, Size, Permissions, Owner,
    // Group, Created, Modified, Accessed. A time the file system does not keep is "Unknown".
    QList<QPair<QString, QString>> rows;
    QString Value(const QString& caption) const;
};

// Reads the file (a link itself, not its target); nothing when it cannot be read.
std::optional<FilePropertyRows> ReadFileProperties(const QByteArray& absolutePath);

// "rw-r--r-- (644)" from a mode's permission bits (set-id and sticky bits shown as ls does).
QString PermissionText(unsigned mode);
// "1 234 bytes" style: the size in the locale's digits and, from 1 KiB on, a short size.
QString ByteCountText(qint64 bytes);
