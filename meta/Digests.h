#pragma once
// Digests of a file's bytes, read once for all that are asked.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace meta {

quint32 Crc32(quint32 crc, const char* data, qsizetype size); // start with 0
// Reads `fd` from its position to its end; `digests` gets a lower-case hexadecimal text for
// each Digest bit of `which`. False when the file could not be read to its end.
bool ComputeDigests(int fd, unsigned which, QHash<unsigned, QString>& digests);
QHash<unsigned, QString> DigestsOfBytes(const QByteArray& data, unsigned which);

} // namespace meta
