/*
 * Two path helpers working on raw bytes: reading the working directory, and cleaning a path purely
 * by text, with no file system lookups.
 */
#include "base/Paths.h"

#include "base/RawName.h"
#include <QList>
#include <cerrno>
#include <unistd.h>

QByteArray CurrentDirectory(const QByteArray& fallback)
{
    QByteArray buffer(4096, '\0');
    // getcwd fails with ERANGE while the buffer is too small, so the buffer doubles from 4096
    // until the path fits. Any other error gives `fallback`.
    while (!::getcwd(buffer.data(), size_t(buffer.size()))) {
        if (errno != ERANGE)
            return fallback;
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.constData());
}

QByteArray CleanAbsolutePath(const QByteArray& path, const QByteArray& workingDirectory)
{
    const QByteArray absolute = path.startsWith('/') ? path : JoinPath(workingDirectory, path);
    QList<QByteArray> parts;
    for (const QByteArray& part : absolute.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        // ".." only drops the previous text part, even if that part is a symbolic link. At the
        // root it is ignored, so "/.." gives "/".
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << part;
    }
    QByteArray out;
    for (const QByteArray& part : parts)
        out += '/' + part;
    return out.isEmpty() ? QByteArray("/") : out;
}
