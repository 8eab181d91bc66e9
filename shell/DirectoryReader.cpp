#include "shell/DirectoryReader.h"

#include "base/RawName.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

// The collator of the current default locale. The C locale compares code units and would
// ignore numbers, so it falls back to the root order of English. One per thread: a collator
// is not safe to share between threads.
QCollator& Collator()
{
    thread_local std::unique_ptr<QCollator> collator;
    thread_local QString localeName;
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    if (!collator || localeName != locale.name()) {
        collator = std::make_unique<QCollator>(locale);
        collator->setNumericMode(true);
        collator->setCaseSensitivity(Qt::CaseInsensitive);
        localeName = locale.name();
    }
    return *collator;
}

QList<uint> Folded(const QString& text)
{
    return text.toCaseFolded().toUcs4();
}

bool Match(const QList<uint>& name, const QList<uint>& pattern)
{
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// The patterns of a filter text, folded; empty when every name matches.
std::optional<QList<QList<uint>>> Patterns(const QString& text)
{
    QList<QList<uint>> out;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty())
            continue;
        if (pattern == QLatin1String("*") || pattern == QLatin1String("*.*"))
            return std::nullopt;
        out.append(Folded(pattern));
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

bool Matches(const QString& name, const std::optional<QList<QList<uint>>>& patterns)
{
    if (!patterns)
        return true;
    const QList<uint> folded = Folded(name);
    return std::any_of(patterns->begin(), patterns->end(),
                       [&](const QList<uint>& p) { return Match(folded, p); });
}

} // namespace

bool NaturalLess(const QString& a, const QString& b)
{
    const int c = Collator().compare(a, b);
    if (c != 0)
        return c < 0;
    return NameToBytes(a) < NameToBytes(b);
}

QList<DirEntry> ReadDirectory(const QByteArray& directory, const DirectoryFilter& filter,
                              int* error)
{
    if (error)
        *error = 0;
    QList<DirEntry> entries;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.constData()), ::closedir);
    if (!dir) {
        if (error)
            *error = errno;
        return entries;
    }
    const auto patterns = Patterns(filter.pattern);
    const int fd = ::dirfd(dir.get());
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir.get());
        if (!e) {
            if (errno != 0 && error)
                *error = errno;
            break;
        }
        const QByteArray raw(e->d_name);
        if (raw == "." || raw == ".." || e->d_type == DT_DIR)
            continue;
        if (!filter.hidden && raw.startsWith('.'))
            continue;

        // What the entry is; a symbolic link is what it points to.
        bool regular = e->d_type == DT_REG;
        mode_t mode = 0;
        const bool needMode = !filter.readonly || e->d_type == DT_LNK || e->d_type == DT_UNKNOWN;
        if (needMode) {
            struct stat st;
            if (::fstatat(fd, e->d_name, &st, 0) == 0) {
                if (S_ISDIR(st.st_mode))
                    continue;
                regular = S_ISREG(st.st_mode);
                mode = st.st_mode;
            } else if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                if (S_ISDIR(st.st_mode))
                    continue;
                regular = false; // a dangling link
                mode = st.st_mode;
            } else {
                continue; // gone meanwhile
            }
        }
        if (!regular && !filter.system)
            continue;
        if (!filter.readonly && (mode & 0222) == 0)
            continue;

        QString name = NameFromBytes(raw);
        if (!Matches(name, patterns))
            continue;
        entries.append(DirEntry{raw, std::move(name)});
    }

    // Sort keys once: comparing through the collator for every pair is far slower.
    QCollator& collator = Collator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(entries.size()));
    for (const DirEntry& entry : entries)
        keys.push_back(collator.sortKey(entry.name));
    std::vector<qsizetype> order(size_t(entries.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        if (c != 0)
            return c < 0;
        return entries[a].raw < entries[b].raw;
    });
    QList<DirEntry> sorted;
    sorted.reserve(entries.size());
    for (qsizetype i : order)
        sorted.append(std::move(entries[i]));
    return sorted;
}
