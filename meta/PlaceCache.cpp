// GLib's headers first: Qt's keywords are macros.
#include <glib.h>

#include "meta/PlaceCache.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace meta {

namespace {

// The file: a header, the key, the towns in k-d order, where each text begins and how long it
// is, and the texts themselves, each part at a multiple of four bytes. Numbers in the machine's
// own order: the file never leaves it, and another order fails the version's check.
//
//   "VLMPLACE" version checksum keyLength townCount stringCount textLength   (32 bytes)
//   key, padded to four bytes
//   townCount × (x y z as float; name state country countryCode as text numbers)
//   stringCount × (offset length) into the texts
//   textLength bytes of UTF-8
//
// The checksum (CRC-32) covers everything from keyLength to the end.
constexpr char kMagic[8] = {'V', 'L', 'M', 'P', 'L', 'A', 'C', 'E'};
constexpr quint32 kVersion = 2;
constexpr qint64 kHeaderSize = 32;
constexpr qint64 kChecked = 16; // where the checksum's bytes begin
constexpr qint64 kTownSize = 28;
constexpr qint64 kStringSize = 8;
// Far above GeoNames' 24,361 towns of 15,000 people and its larger dumps, far below what would
// overflow an int or take memory that matters.
constexpr quint64 kMaxTowns = 1u << 22;
constexpr quint64 kMaxText = 1u << 28;
constexpr qint64 kMaxFile = 512 << 20;

quint32 U32(const char* at)
{
    quint32 v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void Point(const char* town, float* p)
{
    std::memcpy(p, town, 3 * sizeof(float));
}

void Put(QByteArray& out, quint32 v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void Pad(QByteArray& out)
{
    while (out.size() % 4)
        out.append('\0');
}

} // namespace

std::array<float, 3> PlaceTable::OnSphere(double latitude, double longitude)
{
    const double la = latitude * M_PI / 180;
    const double lo = longitude * M_PI / 180;
    return {float(std::cos(la) * std::cos(lo)), float(std::cos(la) * std::sin(lo)),
            float(std::sin(la))};
}

namespace {

// Finds a damaged file, not a crafted one (whoever can write the user's cache can write any
// table there): a multiply-and-rotate hash over eight bytes at a time, a tenth of the time of a
// CRC-32 over the table.
quint32 Checksum(const QByteArray& bytes)
{
    constexpr quint64 k1 = 0x9E3779B97F4A7C15ull;
    constexpr quint64 k2 = 0xC2B2AE3D27D4EB4Full;
    const char* at = bytes.constData() + kChecked;
    const qint64 length = std::max<qint64>(0, bytes.size() - kChecked);
    quint64 h = k2 ^ quint64(length);
    qint64 i = 0;
    for (; i + 8 <= length; i += 8) {
        quint64 word;
        std::memcpy(&word, at + i, sizeof word);
        h = std::rotl(h ^ (word * k1), 31) * k2;
    }
    quint64 tail = 0;
    std::memcpy(&tail, at + i, size_t(length - i));
    h = std::rotl(h ^ (tail * k1), 31) * k2;
    h ^= h >> 33;
    h *= k1;
    h ^= h >> 29;
    return quint32(h ^ (h >> 32));
}

struct Order
{
    std::array<float, 3> at;
    size_t city;
};

// The median of [from, to) by axis `depth % 3` at its middle, and so on down each half.
void KdOrder(std::vector<Order>& towns, size_t from, size_t to, int depth)
{
    if (to - from < 2)
        return;
    const size_t mid = from + (to - from) / 2;
    const size_t axis = size_t(depth % 3);
    std::nth_element(towns.begin() + long(from), towns.begin() + long(mid),
                     towns.begin() + long(to),
                     [axis](const Order& a, const Order& b) { return a.at[axis] < b.at[axis]; });
    KdOrder(towns, from, mid, depth + 1);
    KdOrder(towns, mid + 1, to, depth + 1);
}

// Whether the towns of [from, to) are in the order KdOrder gives, which the search relies on to
// leave out a half: each town within the bounds its forebears set on their axes.
bool InKdOrder(const char* towns, int from, int to, int depth, float* low, float* high)
{
    const int mid = from + (to - from) / 2;
    float m[3];
    Point(towns + mid * kTownSize, m);
    if (!(low[0] <= m[0] && m[0] <= high[0] && low[1] <= m[1] && m[1] <= high[1] &&
          low[2] <= m[2] && m[2] <= high[2]))
        return false;
    // The halves' bounds in place, put back after each; an empty half is not visited.
    const int axis = depth % 3;
    if (from < mid) {
        const float highBound = high[axis];
        high[axis] = m[axis];
        const bool left = InKdOrder(towns, from, mid, depth + 1, low, high);
        high[axis] = highBound;
        if (!left)
            return false;
    }
    if (mid + 1 < to) {
        const float lowBound = low[axis];
        low[axis] = m[axis];
        const bool right = InKdOrder(towns, mid + 1, to, depth + 1, low, high);
        low[axis] = lowBound;
        return right;
    }
    return true;
}

// Whether `text` is UTF-8 without a NUL. ASCII, most of GeoNames' names, eight bytes at a time;
// each run of other bytes through GLib (an ASCII byte is never part of a longer character).
bool IsUtf8(const char* text, qint64 length)
{
    constexpr quint64 kHigh = 0x8080808080808080ull;
    constexpr quint64 kOnes = 0x0101010101010101ull;
    qint64 i = 0;
    while (i < length) {
        if (i + 8 <= length) {
            quint64 word;
            std::memcpy(&word, text + i, sizeof word);
            if (!(word & kHigh) && !((word - kOnes) & ~word & kHigh)) {
                i += 8;
                continue;
            }
        }
        if (uchar(text[i]) < 0x80) {
            if (text[i] == 0)
                return false;
            ++i;
            continue;
        }
        qint64 end = i;
        while (end < length && uchar(text[end]) >= 0x80)
            ++end;
        if (!g_utf8_validate_len(text + i, gsize(end - i), nullptr))
            return false;
        i = end;
    }
    return true;
}

bool IsContinuation(char c)
{
    return (uchar(c) & 0xC0) == 0x80;
}

QByteArray ReadWhole(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= kMaxFile) {
        bytes.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        if (got != bytes.size())
            bytes.clear();
    }
    ::close(fd);
    return bytes;
}

// Through a file beside it and a rename, so that a reader never sees half of it; readable by
// its owner alone, like the rest of what is kept of the user's files.
void WriteWhole(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

} // namespace

QByteArray PlaceTable::Make(const std::vector<CityRecord>& cities, const QByteArray& key)
{
    std::vector<Order> towns;
    towns.reserve(cities.size());
    for (size_t i = 0; i < cities.size() && i < kMaxTowns; ++i) {
        const CityRecord& c = cities[i];
        if (!std::isfinite(c.latitude) || !std::isfinite(c.longitude) ||
            std::abs(c.latitude) > 90 || std::abs(c.longitude) > 180)
            continue;
        towns.push_back({OnSphere(c.latitude, c.longitude), i});
    }
    KdOrder(towns, 0, towns.size(), 0);

    // Each text once: most towns share their state's and country's names.
    QHash<QByteArray, quint32> numbers;
    QByteArray strings;
    QByteArray text;
    numbers.reserve(qsizetype(cities.size()) * 5 / 4);
    const auto number = [&](const QByteArray& raw) {
        // Whole UTF-8 (a faulty sequence becomes U+FFFD) without outer spaces; most names are
        // that already.
        const bool plain =
            raw.isEmpty() ||
            (uchar(raw.front()) > 0x20 && uchar(raw.front()) < 0x7F && uchar(raw.back()) > 0x20 &&
             uchar(raw.back()) < 0x7F && IsUtf8(raw.constData(), raw.size()));
        const QByteArray clean = plain ? raw : QString::fromUtf8(raw).trimmed().toUtf8();
        auto it = numbers.constFind(clean);
        if (it != numbers.constEnd())
            return *it;
        const quint32 n = quint32(numbers.size());
        Put(strings, quint32(text.size()));
        Put(strings, quint32(clean.size()));
        text += clean;
        numbers.insert(clean, n);
        return n;
    };
    QByteArray records;
    records.reserve(qsizetype(towns.size()) * kTownSize);
    for (const Order& town : towns) {
        records.append(reinterpret_cast<const char*>(town.at.data()), 3 * sizeof(float));
        const CityRecord& c = cities[town.city];
        Put(records, number(c.name));
        Put(records, number(c.state));
        Put(records, number(c.country));
        Put(records, number(c.countryCode));
    }

    QByteArray out(kMagic, sizeof kMagic);
    Put(out, kVersion);
    Put(out, 0); // the checksum, below
    Put(out, quint32(key.size()));
    Put(out, quint32(towns.size()));
    Put(out, quint32(numbers.size()));
    Put(out, quint32(text.size()));
    out += key;
    Pad(out);
    out += records;
    out += strings;
    out += text;
    Seal(out);
    return out;
}

void PlaceTable::Seal(QByteArray& bytes)
{
    if (bytes.size() < kHeaderSize)
        return;
    const quint32 checksum = Checksum(bytes);
    std::memcpy(bytes.data() + 12, &checksum, sizeof checksum);
}

std::unique_ptr<PlaceTable> PlaceTable::Parse(const QByteArray& bytes, const QByteArray& key)
{
    const char* at = bytes.constData();
    if (bytes.size() < kHeaderSize || std::memcmp(at, kMagic, sizeof kMagic) != 0 ||
        U32(at + 8) != kVersion)
        return nullptr;
    const quint64 keyLength = U32(at + 16);
    const quint64 towns = U32(at + 20);
    const quint64 strings = U32(at + 24);
    const quint64 textLength = U32(at + 28);
    if (keyLength != quint64(key.size()) || towns > kMaxTowns || strings > 4 * towns ||
        textLength > kMaxText)
        return nullptr;
    const quint64 keyRoom = (keyLength + 3) / 4 * 4;
    const quint64 townsAt = quint64(kHeaderSize) + keyRoom;
    const quint64 stringsAt = townsAt + towns * quint64(kTownSize);
    const quint64 textAt = stringsAt + strings * quint64(kStringSize);
    if (textAt + textLength != quint64(bytes.size()))
        return nullptr;
    if (std::memcmp(at + kHeaderSize, key.constData(), size_t(keyLength)) != 0 ||
        U32(at + 12) != Checksum(bytes))
        return nullptr;

    const char* text = at + textAt;
    if (!IsUtf8(text, qint64(textLength)))
        return nullptr;
    const char* stringTable = at + stringsAt;
    for (quint64 i = 0; i < strings; ++i) {
        const quint64 offset = U32(stringTable + i * kStringSize);
        const quint64 length = U32(stringTable + i * kStringSize + 4);
        // The whole is UTF-8: a text is too when it neither begins nor ends inside a character.
        if (offset + length > textLength || (offset < textLength && IsContinuation(text[offset])) ||
            (offset + length < textLength && IsContinuation(text[offset + length])))
            return nullptr;
    }
    const char* townTable = at + townsAt;
    for (quint64 i = 0; i < towns; ++i) {
        const char* town = townTable + i * kTownSize;
        float p[3];
        Point(town, p);
        const float norm = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        if (!(std::abs(norm - 1) < 1e-3f))
            return nullptr;
        for (int n = 0; n < 4; ++n) {
            if (U32(town + 12 + 4 * n) >= strings)
                return nullptr;
        }
    }
    float low[3] = {-2, -2, -2};
    float high[3] = {2, 2, 2};
    if (towns > 0 && !InKdOrder(townTable, 0, int(towns), 0, low, high))
        return nullptr;
    return std::unique_ptr<PlaceTable>(
        new PlaceTable(bytes, int(towns), townTable, stringTable, text));
}

PlaceTable::PlaceTable(const QByteArray& bytes, int count, const char* towns, const char* strings,
                       const char* text)
    : bytes_(bytes), count_(count), towns_(towns), strings_(strings), text_(text)
{}

int PlaceTable::Nearest(double latitude, double longitude) const
{
    float clearance;
    return Nearest(OnSphere(latitude, longitude), clearance);
}

int PlaceTable::Nearest(const std::array<float, 3>& p, float& clearance) const
{
    int best = -1;
    float bestDistance = INFINITY;
    float secondDistance = INFINITY;
    Search(0, count_, 0, p.data(), best, bestDistance, secondDistance);
    // A position that moves by e comes at most e nearer to any other town and goes at most e
    // further from this one: the town stays the nearest while e is under half the difference,
    // less some metres, far more than the rounding of floats.
    clearance = std::max(0.f, (std::sqrt(secondDistance) - std::sqrt(bestDistance)) / 2 - 1e-6f);
    return best;
}

// The nearest and the distance of the second nearest (squared): the second is needed to know
// how far the answer holds.
void PlaceTable::Search(int from, int to, int depth, const float* p, int& best, float& bestDistance,
                        float& secondDistance) const
{
    if (from >= to)
        return;
    const int mid = from + (to - from) / 2;
    float m[3];
    Point(towns_ + mid * kTownSize, m);
    const float x = m[0] - p[0], y = m[1] - p[1], z = m[2] - p[2];
    const float d = x * x + y * y + z * z;
    if (d < bestDistance) {
        secondDistance = bestDistance;
        bestDistance = d;
        best = mid;
    } else if (d < secondDistance) {
        secondDistance = d;
    }
    const int axis = depth % 3;
    const float delta = p[axis] - m[axis];
    // The side the point is on first; the other only when it may hold a nearer town.
    if (delta < 0) {
        Search(from, mid, depth + 1, p, best, bestDistance, secondDistance);
        if (delta * delta < secondDistance)
            Search(mid + 1, to, depth + 1, p, best, bestDistance, secondDistance);
    } else {
        Search(mid + 1, to, depth + 1, p, best, bestDistance, secondDistance);
        if (delta * delta < secondDistance)
            Search(from, mid, depth + 1, p, best, bestDistance, secondDistance);
    }
}

int PlaceFinder::Find(double latitude, double longitude)
{
    if (latitude == latitude_ && longitude == longitude_)
        return town_;
    const std::array<float, 3> p = PlaceTable::OnSphere(latitude, longitude);
    const float x = p[0] - at_[0], y = p[1] - at_[1], z = p[2] - at_[2];
    if (std::sqrt(x * x + y * y + z * z) < clearance_)
        return town_;
    ++searches_;
    latitude_ = latitude;
    longitude_ = longitude;
    at_ = p;
    town_ = table_.Nearest(p, clearance_);
    return town_;
}

PlaceNames PlaceTable::Names(int town) const
{
    if (town < 0 || town >= count_)
        return {};
    const char* record = towns_ + qint64(town) * kTownSize;
    const auto text = [&](int n) {
        const char* string = strings_ + qint64(U32(record + 12 + 4 * n)) * kStringSize;
        return QString::fromUtf8(text_ + U32(string), qsizetype(U32(string + 4)));
    };
    return {text(0), text(1), text(2), text(3)};
}

std::unique_ptr<PlaceTable> LoadPlaceTable(const QString& cacheFile, const QByteArray& key,
                                           const std::function<std::vector<CityRecord>()>& cities)
{
    // A kept table of no town is one this program never writes: made again too.
    if (!cacheFile.isEmpty()) {
        std::unique_ptr<PlaceTable> table = PlaceTable::Parse(ReadWhole(cacheFile), key);
        if (table && table->Count() > 0)
            return table;
    }
    const QByteArray bytes = PlaceTable::Make(cities(), key);
    std::unique_ptr<PlaceTable> table = PlaceTable::Parse(bytes, key);
    if (!table || table->Count() == 0)
        return nullptr;
    if (!cacheFile.isEmpty())
        WriteWhole(cacheFile, bytes);
    return table;
}

} // namespace meta
