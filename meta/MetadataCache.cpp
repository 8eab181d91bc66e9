/*
 * Stores, while switched on, what a reader produced for a file, so an unchanged file asked for
 * again with the same request is not read a second time. KeepMetadataCache switches it and empties
 * it; CachedReader::Read looks its key up, calls the inner reader on a miss and stores the result.
 * One mutex guards the hash, and the atomic flag lets Read skip building the key while it is off.
 */
#include "meta/MetadataReader.h"

#include <QHash>

#include <atomic>
#include <mutex>

namespace meta {

namespace {

// What was read, by file (device and inode, so that a renamed file is still known; size and
// modification time) and by what was asked.
struct MetadataCache
{
    std::atomic<bool> on{false};
    std::mutex mutex;
    QHash<QByteArray, FileMetadata> values;
};
constexpr qsizetype kMaxCached = 20000;

MetadataCache& Cache()
{
    static MetadataCache cache;
    return cache;
}

QByteArray CacheKey(const struct stat& st, const MetadataRequest& request)
{
    QByteArray key;
    for (const qint64 v : {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
                           qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)})
        key += QByteArray::number(v) + ':';
    // The six kinds asked for become one bit each: image and place give 1 | 32 = 33.
    key += QByteArray::number(int(request.image) | int(request.lens) << 1 |
                              int(request.audio) << 2 | int(request.document) << 3 |
                              int(request.film) << 4 | int(request.place) << 5) +
           ':' + QByteArray::number(request.digests) + ':' +
           request.imageKeys.join(QLatin1Char(',')).toUtf8() + ':' +
           request.tagNames.join(QLatin1Char(',')).toUtf8();
    return key;
}

} // namespace

void KeepMetadataCache(bool keep)
{
    MetadataCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.on = keep;
    // Switching on or off always empties it.
    cache.values.clear();
}

bool CachedReader::Takes(const FileAt& file, const MetadataRequest& request) const
{
    return inner_.Takes(file, request);
}

void CachedReader::Read(const FileAt& file, const MetadataRequest& request, FileMetadata& out) const
{
    MetadataCache& cache = Cache();
    const QByteArray key = cache.on ? CacheKey(file.Stat(), request) : QByteArray();
    if (cache.on) {
        std::lock_guard<std::mutex> lock(cache.mutex);
        const auto it = cache.values.constFind(key);
        if (it != cache.values.constEnd()) {
            out = *it;
            return;
        }
    }
    inner_.Read(file, request, out);
    if (cache.on) {
        std::lock_guard<std::mutex> lock(cache.mutex);
        // At the cap everything is dropped, not one entry, so the hash never passes 20000 entries.
        if (cache.values.size() >= kMaxCached)
            cache.values.clear();
        cache.values.insert(key, out);
    }
}

} // namespace meta
