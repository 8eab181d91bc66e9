#pragma once
// File names travel as QString inside Velmora but must reach the disk byte for byte.
// Bytes that are not valid UTF-8 are carried as the lone surrogates U+DC80..U+DCFF
// (one per byte), so that every QString made here turns back into the same bytes.
#include <QByteArray>
#include <QString>

// The longest file name Linux file systems take, in bytes.
constexpr int kMaxNameBytes = 255;

QString NameFromBytes(const QByteArray& raw);
QByteArray NameToBytes(const QString& name);
// For widgets and terminals: escaped bytes shown as U+FFFD.
QString ShownName(const QString& name);
// For a terminal: control characters (and the raw bytes 0x80..0x9f, which some terminals take
// as controls) written as \n, \t, \r or \xHH, so that a name can neither drive the terminal
// nor forge a line; a backslash is then written \\ too. Text without them is left as it is.
// `keepLineFeeds`: a message of several lines keeps its line feeds.
QString TerminalText(const QString& text, bool keepLineFeeds = false);
// Directory and name joined with exactly one "/" (the root stays "/").
QByteArray JoinPath(const QByteArray& directory, const QByteArray& name);
QString JoinPath(const QString& directory, const QString& name);
// A file as the system knows it: the directory it is listed in and its own name, both as the
// bytes on disk; text is made of them only to compose and to show.
struct FileAt
{
    QByteArray directory;
    QByteArray name;
    // The path, or empty when the name is not one path component (it would name some other
    // file).
    QByteArray Path() const;
};
// What lies before the last "/" ("." without one, "/" for a file of the root).
QByteArray DirectoryOf(const QByteArray& path);
// What lies after the last "/".
QByteArray FileNameOf(const QByteArray& path);
QString FileNameOf(const QString& path);

// The name spelled with each ASCII letter's case swapped, or empty when it has none: where
// both spellings reach one file, the directory ignores letter case.
QByteArray OtherCase(const QByteArray& name);
