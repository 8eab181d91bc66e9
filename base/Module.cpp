/*
 * Finds a module's shared library from the running program's own location and returns one named
 * entry symbol from it. ProgramFolder reads the /proc/self/exe link, and LoadModuleEntry tries the
 * build-tree path and then the installed path, in that order. The reason from the last failing
 * candidate is what the caller receives.
 */
#include "base/Module.h"

#include <QByteArray>
#include <QFile>
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#ifndef VELMORA_MODULE_DIR
#define VELMORA_MODULE_DIR "../lib/velmora"
#endif

namespace {

QByteArray ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // n <= 0 covers both a failed readlink (-1) and an empty link.
    if (n <= 0)
        return QByteArray();
    const QByteArray exe(path, qsizetype(n));
    const qsizetype slash = exe.lastIndexOf('/');
    // A program in the root ("/prog") has its slash at 0, so the result is "/" and not the empty
    // array the caller treats as failure.
    return slash > 0 ? exe.left(slash) : QByteArray("/");
}

} // namespace

void* LoadModuleEntry(const char* file, const char* entry, QString* problem)
{
    const QByteArray folder = ProgramFolder();
    if (folder.isEmpty()) {
        *problem = QStringLiteral("cannot find the program's own folder");
        return nullptr;
    }
    QString why;
    // The build tree first, where the module sits beside the program; then the installed one.
    const QByteArray candidates[] = {folder + '/' + file,
                                     folder + '/' + VELMORA_MODULE_DIR + '/' + file};
    for (const QByteArray& candidate : candidates) {
        // An absent file leaves `why` untouched, so "is not installed" is reported only when no
        // candidate exists at all.
        if (::access(candidate.constData(), F_OK) != 0)
            continue;
        void* handle = ::dlopen(candidate.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            why = QString::fromLocal8Bit(::dlerror());
            continue;
        }
        // On success the handle is never closed, which keeps the symbol valid for the rest of the
        // process.
        if (void* symbol = ::dlsym(handle, entry))
            return symbol;
        why =
            QStringLiteral("%1 has no %2").arg(QFile::decodeName(candidate), QLatin1String(entry));
        ::dlclose(handle);
    }
    *problem = why.isEmpty() ? QStringLiteral("%1 is not installed").arg(QLatin1String(file)) : why;
    return nullptr;
}
