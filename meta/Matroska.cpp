// Matroska and WebM: the EBML header, then the segment's information (DateUTC, title, length)
// and its tags, found directly or through the seek head. Elements are read by their sizes;
// clusters are never read.
#include "meta/MovieHeader.h"

#include <QList>

#include <cmath>
#include <cstring>

namespace meta {

namespace {

// EBML IDs keep their length-marker bits, as ElementAt assembles them.
constexpr quint32 kEbml = 0x1A45DFA3;
constexpr quint32 kDocType = 0x4282;
constexpr quint32 kSegment = 0x18538067;
constexpr quint32 kSeekHead = 0x114D9B74;
constexpr quint32 kSeek = 0x4DBB;
constexpr quint32 kSeekId = 0x53AB;
constexpr quint32 kSeekPosition = 0x53AC;
constexpr quint32 kInfo = 0x1549A966;
constexpr quint32 kTimestampScale = 0x2AD7B1;
constexpr quint32 kDuration = 0x4489;
constexpr quint32 kDateUtc = 0x4461;
constexpr quint32 kTitle = 0x7BA9;
constexpr quint32 kTags = 0x1254C367;
constexpr quint32 kTag = 0x7373;
constexpr quint32 kTargets = 0x63C0;
constexpr quint32 kTargetTypeValue = 0x68CA;
constexpr quint32 kTagTrackUid = 0x63C5;
constexpr quint32 kSimpleTag = 0x67C8;
constexpr quint32 kTagName = 0x45A3;
constexpr quint32 kTagString = 0x4487;
constexpr quint32 kCluster = 0x1F43B675;

// Seconds from 1970-01-01 to 2001-01-01, both UTC: Matroska counts its dates from the latter.
constexpr qint64 kMatroskaEpoch = 978307200;
// One budget of elements for the whole file, shared by every ForEachElement call at every depth,
// so deep or repeated structures stay bounded.
constexpr int kMaxElements = 4096;
// The most read of the information or the tags: a few kilobytes in a real file.
constexpr qint64 kMaxPart = 4 << 20;

// `body` is the offset just after the ID and size; `end` is one past the body.
struct Element
{
    quint32 id = 0;
    qint64 body = 0;
    qint64 end = 0; // limit of the parent when the size is unknown
};

// The element at `offset` inside [offset, limit), or nothing when its header does not fit or
// its size leaves the parent (with `clip`, it ends where the parent ends).
std::optional<Element> ElementAt(qint64 offset, qint64 limit, const ReadAtFunction& readAt,
                                 bool clip = false)
{
    QByteArray head;
    // At most 12 header bytes, a 4-byte ID plus an 8-byte size; fewer near the parent's end.
    const qint64 available = std::min<qint64>(limit - offset, 12);
    if (available < 2 || !readAt(offset, available, head) || head.size() != available)
        return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(head.constData());
    // An ID keeps its length marker; 1 to 4 bytes.
    int idLength = 1;
    // The first set bit gives the length: 0x1A (00011010) has 0x10 as its top set bit, so
    // 0x1A45DFA3 is 4 bytes long.
    while (idLength <= 4 && !(p[0] & (0x80 >> (idLength - 1))))
        ++idLength;
    // At least one size byte must follow the ID.
    if (idLength > 4 || idLength >= available)
        return std::nullopt;
    Element e;
    for (int i = 0; i < idLength; ++i)
        e.id = e.id << 8 | p[i];
    // A size loses its marker; 1 to 8 bytes, all ones meaning unknown.
    const unsigned char first = p[idLength];
    int sizeLength = 1;
    while (sizeLength <= 8 && !(first & (0x80 >> (sizeLength - 1))))
        ++sizeLength;
    if (sizeLength > 8 || idLength + sizeLength > available)
        return std::nullopt;
    // The marker bit is masked off: 0x82 gives sizeLength 1 and size 2. A lone 0xFF gives 0x7F
    // with all bits set, which is unknown.
    quint64 size = first & (0xFF >> sizeLength);
    bool unknown = size == (0xFFu >> sizeLength);
    for (int i = 1; i < sizeLength; ++i) {
        size = size << 8 | p[idLength + i];
        unknown = unknown && p[idLength + i] == 0xFF;
    }
    e.body = offset + idLength + sizeLength;
    // With `clip`, a size running past the limit is cut to it; without `clip`, such an element is
    // rejected.
    if (unknown || (clip && size > quint64(limit - e.body))) {
        e.end = limit;
    } else {
        if (size > quint64(limit - e.body))
            return std::nullopt;
        e.end = e.body + qint64(size);
    }
    return e;
}

template <typename Each>
void ForEachElement(qint64 from, qint64 limit, const ReadAtFunction& readAt, int& budget, Each each)
{
    qint64 offset = from;
    // Stops at the first element that cannot be read, when `each` returns false, when the budget
    // runs out, or when an element fails to move past its own start.
    while (offset < limit && budget-- > 0) {
        const std::optional<Element> e = ElementAt(offset, limit, readAt);
        if (!e || !each(*e) || e->end <= offset)
            return;
        offset = e->end;
    }
}

// Big-endian, using at most the first 8 body bytes; an empty body gives 0.
quint64 Unsigned(const QByteArray& data, const Element& e)
{
    quint64 v = 0;
    for (qint64 i = e.body; i < e.end && i < e.body + 8; ++i)
        v = v << 8 | static_cast<unsigned char>(data.at(i));
    return v;
}

// A body of 4 or 8 bytes is an IEEE float; any other size gives -1, which ReadInfo takes as no
// duration.
double Float(const QByteArray& data, const Element& e)
{
    const quint64 bits = Unsigned(data, e);
    if (e.end - e.body == 4) {
        const quint32 b = quint32(bits);
        float f;
        std::memcpy(&f, &b, 4);
        return f;
    }
    if (e.end - e.body == 8) {
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    return -1;
}

// Cut at the first NUL, since strings may be padded with zero bytes.
QString Text(const QByteArray& data, const Element& e)
{
    QByteArray bytes = data.mid(e.body, e.end - e.body);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes).trimmed();
}

// The returned function holds `data` by reference, so `data` must outlive it; every caller keeps
// it as a local for the whole walk.
ReadAtFunction InMemory(const QByteArray& data)
{
    return [&data](qint64 offset, qint64 length, QByteArray& out) {
        if (offset < 0 || length < 0 || offset > data.size() || length > data.size() - offset)
            return false;
        out = data.mid(offset, length);
        return true;
    };
}

void ReadInfo(const QByteArray& info, MovieHeader& out, int& budget)
{
    const ReadAtFunction at = InMemory(info);
    // The default of 1,000,000 ns a tick makes the duration count milliseconds.
    quint64 scale = 1000000; // nanoseconds a tick
    double duration = -1;
    ForEachElement(0, info.size(), at, budget, [&](const Element& e) {
        if (e.id == kTimestampScale) {
            scale = Unsigned(info, e);
        } else if (e.id == kDuration) {
            duration = Float(info, e);
        } else if (e.id == kDateUtc && e.end - e.body == 8) {
            // Nanoseconds from 2001; 0 is a date no one wrote.
            const qint64 ns = qint64(Unsigned(info, e));
            // Keeping ns above -epoch seconds keeps creationSecs above zero, so dates before 1970
            // are dropped.
            if (ns != 0 && ns > -kMatroskaEpoch * 1000000000LL)
                out.creationSecs = kMatroskaEpoch + ns / 1000000000LL;
        } else if (e.id == kTitle) {
            out.title = Text(info, e);
        }
        return true;
    });
    // For example, duration 5000.0 with scale 1000000 gives 5000 ms. The finite and upper checks
    // come before the cast to qint64.
    const double ms = duration * double(scale) / 1e6;
    if (duration >= 0 && std::isfinite(ms) && ms < 1e15)
        out.durationMs = qint64(ms);
}

void ReadTags(const QByteArray& tags, MovieHeader& out, int& budget)
{
    const ReadAtFunction at = InMemory(tags);
    ForEachElement(0, tags.size(), at, budget, [&](const Element& tag) {
        if (tag.id != kTag)
            return true;
        // The tags of the whole file (level 50, the default), not of one of its tracks.
        bool wholeFile = true;
        QList<QPair<QString, QString>> simple;
        ForEachElement(tag.body, tag.end, at, budget, [&](const Element& e) {
            if (e.id == kTargets) {
                ForEachElement(e.body, e.end, at, budget, [&](const Element& t) {
                    // A TargetTypeValue other than 50, or any TagTrackUID, makes the tag belong to
                    // part of the file.
                    if ((t.id == kTargetTypeValue && Unsigned(tags, t) != 50) ||
                        t.id == kTagTrackUid)
                        wholeFile = false;
                    return true;
                });
            } else if (e.id == kSimpleTag) {
                QString name, value;
                ForEachElement(e.body, e.end, at, budget, [&](const Element& s) {
                    if (s.id == kTagName)
                        name = Text(tags, s).toUpper();
                    else if (s.id == kTagString)
                        value = Text(tags, s);
                    return true;
                });
                // Kept even with no name; such a pair matches no field below.
                simple.append({name, value});
            }
            return true;
        });
        if (!wholeFile)
            return true;
        // The first value wins for each field, and a title already read from Info is kept. The
        // year comes from the first four characters, so "2015-06" gives 2015, and a negative
        // number becomes 0.
        for (const auto& [name, value] : simple) {
            if (name == QLatin1String("TITLE") && out.title.isEmpty())
                out.title = value;
            else if (name == QLatin1String("ARTIST") && out.artist.isEmpty())
                out.artist = value;
            else if (name == QLatin1String("ALBUM") && out.album.isEmpty())
                out.album = value;
            else if ((name == QLatin1String("DATE_RELEASED") ||
                      name == QLatin1String("DATE_RECORDED")) &&
                     out.year == 0 && value.size() >= 4)
                out.year = std::max(0, value.left(4).toInt());
        }
        return true;
    });
}

bool ReadPart(const Element& e, const ReadAtFunction& readAt, QByteArray& out)
{
    // A part over kMaxPart is not read at all.
    return e.end - e.body <= kMaxPart && readAt(e.body, e.end - e.body, out);
}

} // namespace

// Checks the EBML header's DocType, then walks the segment's top-level elements up to the first
// cluster. It reads Info and Tags where they lie and notes the Tags position from the seek head.
// When the walk met no Tags, it reads Tags at that noted position.
std::optional<MovieHeader> ReadMatroska(qint64 size, const ReadAtFunction& readAt)
{
    int budget = kMaxElements;
    const std::optional<Element> ebml = ElementAt(0, size, readAt);
    if (!ebml || ebml->id != kEbml)
        return std::nullopt;
    QByteArray header;
    if (!ReadPart(*ebml, readAt, header))
        return std::nullopt;
    QString docType;
    const ReadAtFunction inHeader = InMemory(header);
    ForEachElement(0, header.size(), inHeader, budget, [&](const Element& e) {
        if (e.id == kDocType)
            docType = Text(header, e);
        return true;
    });
    // Only these two doc types are accepted.
    if (docType != QLatin1String("matroska") && docType != QLatin1String("webm"))
        return std::nullopt;
    // A film still being downloaded or copied: what it has of its segment is read.
    const std::optional<Element> segment = ElementAt(ebml->end, size, readAt, true);
    if (!segment || segment->id != kSegment)
        return std::nullopt;

    MovieHeader out;
    bool info = false;
    bool tags = false;
    qint64 tagsAt = -1;
    // Info and Tags are each read at most once, the first that reads well.
    const auto take = [&](const Element& e) {
        QByteArray part;
        if (e.id == kInfo && !info && ReadPart(e, readAt, part)) {
            info = true;
            ReadInfo(part, out, budget);
        } else if (e.id == kTags && !tags && ReadPart(e, readAt, part)) {
            tags = true;
            ReadTags(part, out, budget);
        }
    };
    ForEachElement(segment->body, segment->end, readAt, budget, [&](const Element& e) {
        if (e.id == kSeekHead) {
            QByteArray seek;
            if (!ReadPart(e, readAt, seek))
                return true;
            const ReadAtFunction inSeek = InMemory(seek);
            ForEachElement(0, seek.size(), inSeek, budget, [&](const Element& s) {
                if (s.id != kSeek)
                    return true;
                quint64 id = 0;
                qint64 position = -1;
                ForEachElement(s.body, s.end, inSeek, budget, [&](const Element& f) {
                    if (f.id == kSeekId)
                        id = Unsigned(seek, f);
                    else if (f.id == kSeekPosition && Unsigned(seek, f) < quint64(size))
                        position = qint64(Unsigned(seek, f));
                    return true;
                });
                // Only Tags is looked up through the seek head; Info must lie before the first
                // cluster.
                if (id == kTags && position >= 0)
                    tagsAt = segment->body + position;
                return true;
            });
        } else {
            take(e);
        }
        // The clusters hold the pictures and sound: what comes after them is found by seeking.
        return e.id != kCluster;
    });
    // The position must lie strictly inside the segment, after its start.
    if (!tags && tagsAt > segment->body && tagsAt < segment->end) {
        if (const std::optional<Element> e = ElementAt(tagsAt, segment->end, readAt))
            take(*e);
    }
    // Without Info there is no header, even when tags were read.
    if (!info)
        return std::nullopt;
    return out;
}

std::optional<MovieHeader> ReadMatroskaBytes(const QByteArray& data)
{
    // The whole buffer is taken as the file.
    return ReadMatroska(data.size(), InMemory(data));
}

} // namespace meta
