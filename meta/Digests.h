#pragma once
// Digests of a file's bytes, read once for all that are asked.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <atomic>

namespace meta {

quint32 Crc32(quint32 crc, const char* data, qsizetype size); // start with 0
// Reads `fd` from its position to its end; `digests` gets a lower-case hexadecimal text for
// each Digest bit of `which`. False when the file could not be read to its end, or when a stop
// was asked (looked at between blocks). A sparse file's holes are not read from the disk.
bool ComputeDigests(int fd, unsigned which, QHash<unsigned, QString>& digests);
// The stop request of the run under way, for long reads of contents on any of its threads;
// in place for the lifetime of the guard.
class ScopedContentStop
{
public:
    explicit ScopedContentStop(const std::atomic<bool>* stop);
    ~ScopedContentStop();
    ScopedContentStop(const ScopedContentStop&) = delete;
    ScopedContentStop& operator=(const ScopedContentStop&) = delete;

private:
    const std::atomic<bool>* previous_;
};
bool ContentStopRequested();
QHash<unsigned, QString> DigestsOfBytes(const QByteArray& data, unsigned which);

} // namespace meta
