#include "meta/MovieHeader.h"
#include "meta/MetadataReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace meta {

namespace {

// Seconds from 1904-01-01 to 1970-01-01, both UTC.
constexpr qint64 kMacEpochOffset = 2082844800;
// Boxes looked through before giving up: a file of a million empty boxes is not a film.
constexpr int kMaxBoxes = 4096;
// The most read of one box of tags (udta, meta): a few kilobytes in a real film, cover art
// included rarely past a megabyte.
constexpr qint64 kMaxTagBox = 4 << 20;

quint32 Be32(const char* bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

quint32 Be32(const QByteArray& b, qsizetype at)
{
    return Be32(b.constData() + at);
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

// A box's four letters, kept without an allocation.
struct BoxType
{
    char letters[4] = {};
    bool operator==(const char* type) const { return std::memcmp(letters, type, 4) == 0; }
    QByteArray Bytes() const { return QByteArray(letters, 4); }
};

struct Box
{
    BoxType type;
    qint64 body = 0;   // offset of the box's contents
    qint64 end = 0;    // offset just past the box
    bool open = false; // its length was 0: to the end of its parent
};

// `length` bytes at `offset` of a file, or of bytes already read (without a copy made of them).
bool ReadBytes(const ReadAtFunction& readAt, qint64 offset, qint64 length, char* out)
{
    QByteArray bytes;
    if (!readAt(offset, length, bytes) || bytes.size() != length)
        return false;
    std::memcpy(out, bytes.constData(), size_t(length));
    return true;
}

bool ReadBytes(const QByteArray& data, qint64 offset, qint64 length, char* out)
{
    if (offset < 0 || length < 0 || offset > data.size() || length > data.size() - offset)
        return false;
    std::memcpy(out, data.constData() + offset, size_t(length));
    return true;
}

// The box at `offset` inside [offset, limit), or nothing when its header does not fit or its
// length leaves the parent.
template <typename Source>
std::optional<Box> BoxAt(qint64 offset, qint64 limit, const Source& source)
{
    char head[8];
    if (limit - offset < 8 || !ReadBytes(source, offset, 8, head))
        return std::nullopt;
    Box box;
    std::memcpy(box.type.letters, head + 4, 4);
    quint64 length = Be32(head);
    box.body = offset + 8;
    if (length == 1) {
        char large[8];
        if (limit - offset < 16 || !ReadBytes(source, offset + 8, 8, large))
            return std::nullopt;
        length = quint64(Be32(large)) << 32 | Be32(large + 4);
        box.body = offset + 16;
    } else if (length == 0) {
        length = quint64(limit - offset); // to the end of its parent
        box.open = true;
    }
    if (length < quint64(box.body - offset) || length > quint64(limit - offset))
        return std::nullopt;
    box.end = offset + qint64(length);
    return box;
}

// Calls `each` for every child box in [from, limit) until it returns false or the budget or
// the boxes run out.
template <typename Source, typename Each>
void ForEachBox(qint64 from, qint64 limit, const Source& source, int& budget, Each each)
{
    qint64 offset = from;
    while (offset < limit && budget-- > 0) {
        const std::optional<Box> box = BoxAt(offset, limit, source);
        if (!box || box->end <= offset || !each(*box))
            return;
        offset = box->end;
    }
}

template <typename Source>
std::optional<Box> FindChild(qint64 from, qint64 limit, const char* type, const Source& source,
                             int& budget)
{
    std::optional<Box> found;
    ForEachBox(from, limit, source, budget, [&](const Box& box) {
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
    const QByteArray& at = item;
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
    const QByteArray& at = meta;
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
        QByteArray name = ClassicName(item.type.Bytes());
        if (name.isEmpty() && !keys.isEmpty()) {
            const quint32 index = Be32(item.type.letters);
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
    const QByteArray& at = udta;
    ForEachBox(0, udta.size(), at, budget, [&](const Box& box) {
        const QByteArray body = udta.mid(box.body, box.end - box.body);
        if (box.type == "meta") {
            ReadMetaBox(body, out, budget);
        } else if (box.type == "XMP_") {
            if (out.xmp.isEmpty())
                out.xmp = body;
        } else if (const QByteArray name = ClassicName(box.type.Bytes()); !name.isEmpty()) {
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

namespace {

// Every child box of [from, limit), or nothing when one leaves its parent, runs to the end of
// it unsaid, or the budget runs out: Exiv2 refuses such a picture whole.
template <typename Source>
std::optional<QList<Box>> AllBoxes(qint64 from, qint64 limit, const Source& source, int& budget)
{
    QList<Box> boxes;
    boxes.reserve(8);
    for (qint64 offset = from; offset < limit; offset = boxes.constLast().end) {
        const std::optional<Box> box = BoxAt(offset, limit, source);
        if (budget-- <= 0 || !box || box->open)
            return std::nullopt;
        boxes << *box;
    }
    return boxes;
}

// Boxes from which Exiv2 takes metadata or item numbers wherever it meets them.
bool ReadByExiv2(const BoxType& type)
{
    for (const char* t : {"meta", "moov", "iinf", "infe", "iloc", "uuid", "Exif", "xml ", "CMT1",
                          "CMT2", "CMT3", "CMT4", "ftyp"}) {
        if (type == t)
            return true;
    }
    return false;
}

// Whether `boxes` of a meta box hold nothing Exiv2 would take besides its item information and
// locations, looking into item properties as Exiv2 does; `visited` counts the boxes seen.
bool PlainBoxes(const QList<Box>& boxes, const QByteArray& meta, int depth, int& budget,
                qsizetype& visited)
{
    for (const Box& box : boxes) {
        // Exiv2 refuses a file with a short ispe anywhere it looks.
        if (ReadByExiv2(box.type) || (box.type == "ispe" && box.end - box.body < 12))
            return false;
        if (box.type != "iprp" && box.type != "ipco")
            continue;
        const std::optional<QList<Box>> inner = AllBoxes(box.body, box.end, meta, budget);
        if (depth > 2 || !inner)
            return false;
        visited += inner->size();
        if (!PlainBoxes(*inner, meta, depth + 1, budget, visited))
            return false;
    }
    return true;
}

// The size in the `ispe` property of the primary item of a HEIF file's meta box (its body).
std::optional<PictureSize> PrimarySize(const QByteArray& meta, int& budget)
{
    const QByteArray& at = meta;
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

} // namespace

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
    return PrimarySize(meta, budget);
}

std::optional<HeifExif> ReadHeifExif(qint64 size, const ReadAtFunction& readAt)
{
    int budget = kMaxBoxes;
    qsizetype visited = 0;
    std::optional<Box> metaBox;
    // The file's own boxes: its type, then one meta box and the pictures' data. A film's moov,
    // an XMP or Canon uuid, a second meta ends the walk at once: a long film is not walked.
    for (qint64 offset = 0; offset < size; ++visited) {
        const std::optional<Box> box = BoxAt(offset, size, readAt);
        if (budget-- <= 0 || !box || box->open)
            return std::nullopt;
        if (visited == 0) {
            if (box->type != "ftyp" || box->end - box->body < 4)
                return std::nullopt;
        } else if (box->type == "meta" && !metaBox) {
            metaBox = box;
        } else if (box->type != "mdat" && box->type != "free" && box->type != "skip") {
            return std::nullopt;
        }
        offset = box->end;
    }
    QByteArray meta;
    if (!metaBox || !ReadBody(*metaBox, readAt, meta) || meta.size() < 4 || meta.at(0) != 0)
        return std::nullopt;
    const QByteArray& at = meta;
    const std::optional<QList<Box>> children = AllBoxes(4, meta.size(), at, budget);
    if (!children)
        return std::nullopt;
    visited += children->size();
    std::optional<Box> iinf;
    std::optional<Box> iloc;
    QList<Box> others;
    for (const Box& box : *children) {
        if (box.type == "iinf" && !iinf)
            iinf = box;
        else if (box.type == "iloc" && !iloc)
            iloc = box;
        else
            others << box;
    }
    if (!PlainBoxes(others, meta, 0, budget, visited))
        return std::nullopt;
    if (!iinf || !iloc)
        return std::nullopt;

    // The item information: version 0, a 16-bit count, as Exiv2 reads any version.
    if (iinf->end - iinf->body < 6 || meta.at(iinf->body) != 0)
        return std::nullopt;
    const quint32 entryCount = Be16(meta, iinf->body + 4);
    const std::optional<QList<Box>> entries = AllBoxes(iinf->body + 6, iinf->end, at, budget);
    if (!entries || entries->size() != qsizetype(entryCount))
        return std::nullopt;
    visited += entries->size();
    std::optional<quint32> exifId;
    for (const Box& infe : *entries) {
        // Version 2: a 16-bit number, a protection index, the type, the name.
        if (infe.type != "infe" || infe.end - infe.body < 13 || meta.at(infe.body) != 2)
            return std::nullopt;
        const quint32 id = Be16(meta, infe.body + 4);
        // Exiv2 takes for EXIF any item whose type and name, read as one text, hold "Exif".
        const char* text = meta.constData() + infe.body + 8;
        const size_t room = size_t(infe.end - infe.body - 8);
        const size_t length = qstrnlen(text, room);
        if (length >= room)
            return std::nullopt;
        if (std::string_view(text, length).find("Exif") == std::string_view::npos)
            continue;
        if (exifId || std::string_view(text, 4) != "Exif" || id == 0xFFFF)
            return std::nullopt;
        exifId = id;
    }
    // Exiv2 refuses a file of more boxes than a sixteenth of its bytes.
    if (!exifId || visited > size / 16)
        return std::nullopt;

    // The item locations: four-byte offsets and lengths, no base offset, one extent each, the
    // one layout Exiv2 reads. Exiv2 takes the last byte of the flags for the version: no flags.
    const qint64 body = iloc->body;
    if (iloc->end - body < 8)
        return std::nullopt;
    const int version = static_cast<unsigned char>(meta.at(body));
    if (version > 1 || (Be32(meta, body) & 0xFFFFFF) != 0 ||
        static_cast<unsigned char>(meta.at(body + 4)) != 0x44 || meta.at(body + 5) != 0)
        return std::nullopt;
    const qint64 itemCount = Be16(meta, body + 6);
    const qint64 step = version == 0 ? 14 : 16;
    if (itemCount == 0 || iloc->end - body - 8 != itemCount * step)
        return std::nullopt;
    qint64 exifAt = -1;
    qint64 exifLength = 0;
    for (qint64 i = 0; i < itemCount; ++i) {
        const qint64 item = body + 8 + i * step;
        const quint32 id = Be16(meta, item);
        // Version 1 says how the item is stored: 0, in the file at its offset.
        const quint32 method = version == 1 ? Be16(meta, item + 2) & 0xF : 0;
        const qint64 rest = item + step - 12; // data reference, extent count, offset, length
        if (Be16(meta, rest + 2) != 1)
            return std::nullopt;
        if (id != *exifId)
            continue;
        if (exifAt >= 0 || method != 0 || Be16(meta, rest) != 0)
            return std::nullopt;
        exifAt = Be32(meta, rest + 4);
        exifLength = Be32(meta, rest + 8);
    }
    if (exifAt <= 0 || exifLength <= 8 || exifLength > kMaxTagBox || exifAt > size ||
        exifLength > size - exifAt)
        return std::nullopt;
    QByteArray exif;
    if (!readAt(exifAt, exifLength, exif) || exif.size() != exifLength)
        return std::nullopt;
    // Exiv2 ignores the offset the item begins with and takes the first "II" or "MM" at an even
    // position: both must agree.
    const qint64 tiffAt = 4 + qint64(Be32(exif, 0));
    qint64 found = -1;
    for (qint64 i = 0; i < exif.size() - 8 && found < 0; i += 2) {
        if (exif.at(i) == exif.at(i + 1) && (exif.at(i) == 'I' || exif.at(i) == 'M'))
            found = i;
    }
    if (found != tiffAt)
        return std::nullopt;
    const std::optional<PictureSize> primary = PrimarySize(meta, budget);
    if (!primary)
        return std::nullopt;
    return HeifExif{exif.mid(tiffAt), *primary};
}

} // namespace meta
