#pragma once
// Paths as bytes against the process's working directory.
#include <QByteArray>

// The process's working directory, or `fallback` when it cannot be read (removed, no right).
QByteArray CurrentDirectory(const QByteArray& fallback);
// `path` made absolute against `workingDirectory`, without ".", ".." or doubled slashes; the
// root stays "/".
QByteArray CleanAbsolutePath(const QByteArray& path, const QByteArray& workingDirectory);
