#pragma once
// The files of a velmora-cli run: FILE arguments, lists, and where they lie.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>

// All that `fd` gives until its end, or the errno value in `error` (and what came before it).
QByteArray ReadAll(int fd, int* error);
// All of `path` ("-": `in`), or the errno value in `error`.
QByteArray ReadList(const QByteArray& path, FILE* in, int* error);
// How a list is named in messages: its path, or "standard input".
QString ListShown(const QByteArray& path);

// The files of the run: their directory and bare names, in run order.
struct FileSet
{
    QByteArray directory; // as the user gave it (relative to the working directory)
    QList<QByteArray> names;
    QString error; // refused: nothing is touched
};

// FILE arguments and listed names are paths, taken from `directory` (-C) when relative; all
// must lie in one directory, which becomes the run's. A file named twice is taken once.
FileSet ResolveFiles(const QByteArray& directory, const QList<QByteArray>& paths);

QByteArray WorkingDirectory();
// `path` from `cwd` when it is relative.
QByteArray Absolute(const QByteArray& cwd, const QByteArray& path);
