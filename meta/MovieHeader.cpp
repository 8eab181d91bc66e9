#include "meta/MovieHeader.h"
#include "meta/MetadataReader.h"

#include <algorithm>
#include <cmath>

namespace meta {

namespace {

// Seconds from 1904-01-01 to 1970-01-01, both UTC.
constexpr qint64 kMacEpochOffset = 2082844800;
// Boxes looked through before giving up: a file of a million empty boxes is not a film.
constexpr int kMaxBoxes = 4096;
// The most read of one box of tags (udta, meta): a few kilobytes in a real film, cover art
// included rarely past a megabyte.
constexpr qint64 kMaxTagBox = 4 << 20;

quint32 Be32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

quint32 Be16(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return quint32(p[0]) << 8 | quint32(p[1]);
}

quint64 Be64(const QByteArray& b, qsizetype at)
{
    return quint64(Be32(b, at)) << 32 | Be32(b, at + 4);
}

struct Box
{
    QByteArray type;
    qint64 body = 0; // offset of the box's contents
    qint64 end = 0;  // offset just past the box
};

// The box at `offset` inside [offset, limit), or nothing when its header does not fit or its
// length leaves the parent.
std::optional<Box> BoxAt(qint64 offset, qint64 limit, const ReadAtFunction& readAt)
{
    if (limit - offset < 8)
        return std::nullopt;
    QByteArray head;
    if (!readAt(offset, 8, head) || head.size() != 8)
        return std::nullopt;
    Box box;
    box.type = head.mid(4, 4);
    quint64 length = Be32(head, 0);
    box.body = offset + 8;
    if (length == 1) {
        if (limit - offset < 16)
            return std::nullopt;
        QByteArray large;
        if (!readAt(offset + 8, 8, large) || large.size() != 8)
            return std::nullopt;
        length = Be64(large, 0);
        box.body = offset + 16;
    } else if (length == 0) {
        length = quint64(limit - offset); // to the end of its parent
    }
    if (length < quint64(box.body - offset) || length > quint64(limit - offset))
        return std::nullopt;
    box.end = offset + qint64(length);
    return box;
}

// Calls `each` for every child box in [from, limit) until it returns false or the budget or
// the boxes run out.
template <typename Each>
void ForEachBox(qint64 from, qint64 limit, const ReadAtFunction& readAt, int& budget, Each each)
{
    qint64 offset = from;
    while (offset < limit && budget-- > 0) {
        const std::optional<Box> box = BoxAt(offset, limit, readAt);
        if (!box || box->end <= offset || !each(*box))
            return;
        offset = box->end;
    }
}

std::optional<Box> FindChild(qint64 from, qint64 limit, const char* type,
                             const ReadAtFunction& readAt, int& budget)
{
    std::optional<Box> found;
    ForEachBox(from, limit, readAt, budget, [&](const Box& box) {
        if (box.type == type)
            found = box;
        return !found;
    });
    return found;
}

ReadAtFunction InMemory(const QByteArray& data)
{
    return [&data](qint64 offset, qint64 length, QByteArray& out) {
        if (offset < 0 || length < 0 || offset > data.size() || length > data.size() - offset)
            return false;
        out = data.mid(offset, length);
        return true;
    };
}

// A box read whole, when it is small enough to be tags.
bool ReadBody(const Box& box, const ReadAtFunction& readAt, QByteArray& out)
{
    return box.end - box.body <= kMaxTagBox && readAt(box.body, box.end - box.body, out);
}

// Where the children of a 'meta' box begin: ISO's is a full box (four bytes of version and
// flags first), QuickTime's is not.
qint64 MetaChildren(const QByteArray& meta)
{
    return meta.size() >= 12 && meta.mid(4, 4) != "hdlr" && meta.mid(4, 4) != "keys" &&
                   meta.mid(4, 4) != "ilst"
               ? 4
               : 0;
}

QString Utf8(const QByteArray& bytes)
{
    QByteArray text = bytes;
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    return QString::fromUtf8(text).trimmed();
}

int YearOf(const QString& text)
{
    if (text.size() < 4)
        return 0;
    bool ok = false;
    const int year = text.left(4).toInt(&ok);
    return ok && year > 0 ? year : 0;
}

// A value of an item list: the payload of its first 'data' box (type and locale skipped).
QByteArray ItemData(const QByteArray& item, int& budget)
{
    QByteArray payload;
    const ReadAtFunction at = InMemory(item);
    ForEachBox(0, item.size(), at, budget, [&](const Box& box) {
        if (box.type != "data")
            return true;
        if (box.end - box.body >= 8)
            payload = item.mid(box.body + 8, box.end - box.body - 8);
        return false;
    });
    return payload;
}

// A value by its name: "title", "artist", "album", "date", "position".
void TakeTag(const QByteArray& what, const QByteArray& value, MovieHeader& out)
{
    if (what == "title" && out.title.isEmpty())
        out.title = Utf8(value);
    else if (what == "artist" && out.artist.isEmpty())
        out.artist = Utf8(value);
    else if (what == "album" && out.album.isEmpty())
        out.album = Utf8(value);
    else if (what == "year" && out.year == 0)
        out.year = YearOf(Utf8(value));
    else if (what == "creationdate" && !out.clockTime)
        out.clockTime = ParseTakenText(Utf8(value));
    else if (what == "position" && !out.position)
        out.position = ParseIso6709(value);
}

QByteArray ClassicName(const QByteArray& type)
{
    if (type == "\xA9nam")
        return "title";
    if (type == "\xA9"
                "ART")
        return "artist";
    if (type == "\xA9"
                "alb")
        return "album";
    if (type == "\xA9"
                "day")
        return "year";
    if (type == "\xA9xyz")
        return "position";
    return QByteArray();
}

QByteArray AppleName(const QByteArray& key)
{
    static const QByteArray prefix("com.apple.quicktime.");
    if (!key.startsWith(prefix))
        return QByteArray();
    const QByteArray name = key.mid(prefix.size());
    if (name == "location.ISO6709")
        return "position";
    if (name == "title" || name == "artist" || name == "album" || name == "creationdate")
        return name;
    if (name == "year")
        return "year";
    return QByteArray();
}

// A 'meta' box: an item list named by four letters (iTunes) or by the keys beside it (Apple).
void ReadMetaBox(const QByteArray& meta, MovieHeader& out, int& budget)
{
    const ReadAtFunction at = InMemory(meta);
    QList<QByteArray> keys;
    std::optional<Box> ilst;
    ForEachBox(MetaChildren(meta), meta.size(), at, budget, [&](const Box& box) {
        if (box.type == "keys" && box.end - box.body >= 8) {
            // Version and flags, a count, then each key: its length, its namespace, its name.
            const quint32 count = Be32(meta, box.body + 4);
            qint64 offset = box.body + 8;
            for (quint32 i = 0; i < count && i < 1024 && box.end - offset >= 8; ++i) {
                const qint64 length = Be32(meta, offset);
                if (length < 8 || length > box.end - offset)
                    break;
                keys << meta.mid(offset + 8, length - 8);
                offset += length;
            }
        } else if (box.type == "ilst") {
            ilst = box;
        }
        return true;
    });
    if (!ilst)
        return;
    ForEachBox(ilst->body, ilst->end, at, budget, [&](const Box& item) {
        QByteArray name = ClassicName(item.type);
        if (name.isEmpty() && !keys.isEmpty()) {
            const quint32 index = Be32(item.type, 0);
            if (index >= 1 && index <= quint32(keys.size()))
                name = AppleName(keys.at(int(index - 1)));
        }
        if (!name.isEmpty()) {
            const QByteArray body = meta.mid(item.body, item.end - item.body);
            TakeTag(name, ItemData(body, budget), out);
        }
        return true;
    });
}

// QuickTime's user data: ©-named texts (each a length, a language and the text) and an iTunes
// 'meta' box.
void ReadUserData(const QByteArray& udta, MovieHeader& out, int& budget)
{
    const ReadAtFunction at = InMemory(udta);
    ForEachBox(0, udta.size(), at, budget, [&](const Box& box) {
        const QByteArray body = udta.mid(box.body, box.end - box.body);
        if (box.type == "meta") {
            ReadMetaBox(body, out, budget);
        } else if (box.type == "XMP_") {
            if (out.xmp.isEmpty())
                out.xmp = body;
        } else if (const QByteArray name = ClassicName(box.type); !name.isEmpty()) {
            if (body.size() >= 4) {
                const qint64 length = Be16(body, 0);
                TakeTag(name, body.mid(4, std::min<qint64>(length, body.size() - 4)), out);
            }
        }
        return true;
    });
}

// The times of a movie header box's body.
void ReadMvhd(const QByteArray& body, MovieHeader& header, bool& ok)
{
    ok = false;
    if (body.size() < 4)
        return;
    const int version = static_cast<unsigned char>(body.at(0));
    quint64 creation = 0;
    quint32 timescale = 0;
    quint64 duration = 0;
    if (version == 1) {
        if (body.size() < 32)
            return;
        creation = Be64(body, 4);
        timescale = Be32(body, 20);
        duration = Be64(body, 24);
    } else if (version == 0) {
        if (body.size() < 20)
            return;
        creation = Be32(body, 4);
        timescale = Be32(body, 12);
        duration = Be32(body, 16);
    } else {
        return;
    }
    ok = true;
    // Some cameras write 0 (the 1904 epoch itself) or a time before 1970 where they know none.
    if (creation > quint64(kMacEpochOffset) && creation < quint64(kMacEpochOffset) + (1ull << 40))
        header.creationSecs = qint64(creation) - kMacEpochOffset;
    if (timescale != 0 && duration != ~quint64(0) && duration != 0xFFFFFFFFu &&
        duration / timescale < (1ull << 40))
        header.durationMs =
            qint64(duration / timescale * 1000 + duration % timescale * 1000 / timescale);
}

} // namespace

std::optional<GeoPosition> ParseIso6709(const QByteArray& text)
{
    // Two signed decimal numbers, each beginning with its sign, then anything.
    qsizetype at = 0;
    const auto number = [&text, &at](double& value) {
        if (at >= text.size() || (text.at(at) != '+' && text.at(at) != '-'))
            return false;
        qsizetype end = at + 1;
        while (end < text.size() &&
               ((text.at(end) >= '0' && text.at(end) <= '9') || text.at(end) == '.'))
            ++end;
        bool ok = false;
        value = text.mid(at, end - at).toDouble(&ok);
        at = end;
        return ok && std::isfinite(value);
    };
    GeoPosition p;
    if (!number(p.latitude) || !number(p.longitude) || std::abs(p.latitude) > 90 ||
        std::abs(p.longitude) > 180)
        return std::nullopt;
    return p;
}

std::optional<MovieHeader> ReadMovieHeader(qint64 size, const ReadAtFunction& readAt)
{
    if (size < 16)
        return std::nullopt;
    // A film begins with its file type box (or, in old QuickTime files, with any of a few
    // known boxes); anything else is not read further.
    const std::optional<Box> first = BoxAt(0, size, readAt);
    if (!first)
        return std::nullopt;
    static const char* const kFirstBoxes[] = {"ftyp", "moov", "mdat", "wide", "free", "skip"};
    bool known = false;
    for (const char* type : kFirstBoxes)
        known = known || first->type == type;
    if (!known)
        return std::nullopt;

    int budget = kMaxBoxes;
    const std::optional<Box> moov = FindChild(0, size, "moov", readAt, budget);
    if (!moov)
        return std::nullopt;
    MovieHeader header;
    bool movie = false;
    ForEachBox(moov->body, moov->end, readAt, budget, [&](const Box& box) {
        QByteArray body;
        if (box.type == "mvhd") {
            // Version and flags, then the times: 32-bit fields in version 0, 64-bit in 1.
            if (readAt(box.body, std::min<qint64>(box.end - box.body, 32), body))
                ReadMvhd(body, header, movie);
        } else if (box.type == "udta" && ReadBody(box, readAt, body)) {
            ReadUserData(body, header, budget);
        } else if (box.type == "meta" && ReadBody(box, readAt, body)) {
            ReadMetaBox(body, header, budget);
        }
        return true;
    });
    if (!movie)
        return std::nullopt;
    if (header.xmp.isEmpty()) {
        // Adobe's XMP box beside moov.
        static const QByteArray kXmpUuid = QByteArray::fromHex("be7acfcb97a942e89c71999491e3afac");
        ForEachBox(0, size, readAt, budget, [&](const Box& box) {
            QByteArray body;
            if (box.type != "uuid" || box.end - box.body < 16 || !ReadBody(box, readAt, body) ||
                !body.startsWith(kXmpUuid))
                return true;
            header.xmp = body.mid(16);
            return false;
        });
    }
    return header;
}

std::optional<MovieHeader> ReadMovieHeaderBytes(const QByteArray& data)
{
    return ReadMovieHeader(data.size(), InMemory(data));
}

std::optional<PictureSize> ReadPrimaryItemSize(qint64 size, const ReadAtFunction& readAt)
{
    const std::optional<Box> first = BoxAt(0, size, readAt);
    if (!first || first->type != "ftyp")
        return std::nullopt;
    int budget = kMaxBoxes;
    const std::optional<Box> metaBox = FindChild(0, size, "meta", readAt, budget);
    QByteArray meta;
    if (!metaBox || !ReadBody(*metaBox, readAt, meta) || meta.size() < 4)
        return std::nullopt;
    const ReadAtFunction at = InMemory(meta);
    std::optional<quint32> primary;
    std::optional<Box> iprp;
    ForEachBox(4, meta.size(), at, budget, [&](const Box& box) {
        // Version 0 numbers items in 16 bits, version 1 in 32.
        if (box.type == "pitm" && box.end - box.body >= 6 && meta.at(box.body) == 0)
            primary = Be16(meta, box.body + 4);
        else if (box.type == "pitm" && box.end - box.body >= 8)
            primary = Be32(meta, box.body + 4);
        else if (box.type == "iprp")
            iprp = box;
        return true;
    });
    if (!primary || !iprp)
        return std::nullopt;
    QList<Box> properties; // ipco's, numbered from 1
    QList<int> associated; // property numbers of the primary item
    ForEachBox(iprp->body, iprp->end, at, budget, [&](const Box& box) {
        if (box.type == "ipco") {
            ForEachBox(box.body, box.end, at, budget, [&](const Box& property) {
                properties << property;
                return true;
            });
        } else if (box.type == "ipma" && box.end - box.body >= 8) {
            const int version = static_cast<unsigned char>(meta.at(box.body));
            const bool wide = (meta.at(box.body + 3) & 1) != 0;
            const quint32 count = Be32(meta, box.body + 4);
            qint64 p = box.body + 8;
            for (quint32 i = 0; i < count; ++i) {
                const int idSize = version < 1 ? 2 : 4;
                if (box.end - p < idSize + 1)
                    break;
                const quint32 item = idSize == 2 ? Be16(meta, p) : Be32(meta, p);
                p += idSize;
                const int n = static_cast<unsigned char>(meta.at(p++));
                const int each = wide ? 2 : 1;
                if (box.end - p < qint64(n) * each)
                    break;
                for (int k = 0; k < n && item == *primary; ++k) {
                    const quint32 v = wide ? Be16(meta, p + qint64(k) * 2) & 0x7FFF
                                           : static_cast<unsigned char>(meta.at(p + k)) & 0x7F;
                    associated << int(v);
                }
                p += qint64(n) * each;
            }
        }
        return true;
    });
    for (const int number : associated) {
        if (number < 1 || number > properties.size())
            continue;
        const Box& property = properties.at(number - 1);
        if (property.type == "ispe" && property.end - property.body >= 12) {
            const quint32 w = Be32(meta, property.body + 4);
            const quint32 h = Be32(meta, property.body + 8);
            if (w == 0 || h == 0 || w > 1u << 30 || h > 1u << 30)
                return std::nullopt;
            return PictureSize{int(w), int(h)};
        }
    }
    return std::nullopt;
}

} // namespace meta
