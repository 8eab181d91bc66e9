// PlaceTable::Parse on any file kept as a table of towns: its counts, offsets, texts and points
// are untrusted. Each input is read as it is and again with its checksum made right, so that
// the checks behind the checksum are reached; a table that passes is searched and named.
#include "meta/PlaceCache.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Use(const QByteArray& bytes, const QByteArray& key)
{
    const std::unique_ptr<meta::PlaceTable> table = meta::PlaceTable::Parse(bytes, key);
    if (!table)
        return;
    if (table->Count() < 0)
        std::abort();
    meta::PlaceFinder finder(*table);
    for (int i = 0; i < 64; ++i) {
        const double latitude = -90 + i * 2.9;
        const double longitude = -180 + i * 5.7;
        const int town = finder.Find(latitude, longitude);
        if (town != table->Nearest(latitude, longitude) || town >= table->Count() ||
            (town < 0 && table->Count() > 0))
            std::abort();
        const meta::PlaceNames names = table->Names(town);
        if (names.city.size() + names.state.size() + names.country.size() < 0)
            std::abort();
    }
    for (int town = 0; town < table->Count() && town < 4096; ++town)
        table->Names(town);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The key the file says it has, where it says it is: the one it is checked against.
    QByteArray key;
    if (bytes.size() >= 32) {
        quint32 length;
        std::memcpy(&length, bytes.constData() + 16, sizeof length);
        if (length <= quint32(bytes.size() - 32))
            key = bytes.mid(32, qsizetype(length));
    }
    Use(bytes, key);
    meta::PlaceTable::Seal(bytes);
    Use(bytes, key);
    return 0;
}
