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
    QString name;   // NameFromBytes(raw); empty when the filter asked for no texts
};

struct DirectoryFilter
{
    // Wildcards * and ? (one character); several patterns split by ';' (spaces around each
    // are dropped). Letter case is ignored, as in a file manager. "*.*" and an empty pattern
    // match every name, a name without a dot too.
    QString pattern = QStringLiteral("*");
    bool hidden = false;  // list names that begin with "."
    bool system = false;  // list what is not a regular file (FIFO, socket, device)
    bool readonly = true; // list files without a write bit
    // Make each entry's text (DirEntry::name). A caller that works on the bytes alone says
    // no: a million texts are some 60 MB and a tenth of a second it would not use.
    bool texts = true;
};

// Files only (no directories; a symbolic link counts as what it points to, a dangling one as
// a system entry); an unreadable directory gives an empty list and sets *error (else 0).
QList<DirEntry> ReadDirectory(const QByteArray& directory, const DirectoryFilter& filter,
                              int* error = nullptr);
// What a tree listing takes beyond one directory's files.
struct TreeOptions
{
    bool recursive = false;   // the files of the folders below too
    int depth = -1;           // levels below the directory to enter; -1: all
    bool folders = false;     // the folders met are entries too, their paths ending in "/"
    bool onlyFolders = false; // the folders alone (with `folders`)
};

// The files of `directory` and, as `options` say, of the folders below it, each known by its
// path below `directory` ("2024/trip/IMG_0001.jpg"): a folder's files in file-manager order,
// then each of its folders (the folder itself, when listed, then what it holds). Names that
// begin with "." and their folders only with `filter.hidden`; a link to a folder is never
// followed (it is listed as a file), another file system never entered. Each folder is read
// once, opened from its parent's descriptor. Without `recursive` and `folders`: ReadDirectory.
QList<DirEntry> ReadTree(const QByteArray& directory, const DirectoryFilter& filter,
                         const TreeOptions& options, int* error = nullptr);
// The subdirectories of `directory` (a symbolic link counts as what it points to) in
// file-manager order; hidden ones when `hidden`. An unreadable directory gives none.
QList<DirEntry> ReadSubdirectories(const QByteArray& directory, bool hidden);
// File-manager order of two names: locale-aware, letter case ignored, numbers by value; names
// equal in that order are ordered by their bytes, so the order is total.
bool NaturalLess(const QString& a, const QString& b);
