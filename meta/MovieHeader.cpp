#include "meta/MovieHeader.h"

namespace meta {

namespace {

// Seconds from 1904-01-01 to 1970-01-01, both UTC.
constexpr qint64 kMacEpochOffset = 2082844800;
// Boxes looked through before giving up: a file of a million empty boxes is not a film.
constexpr int kMaxBoxes = 4096;

quint32 Be32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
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

std::optional<Box> FindChild(qint64 from, qint64 limit, const char* type,
                             const ReadAtFunction& readAt, int& budget)
{
    qint64 offset = from;
    while (offset < limit && budget-- > 0) {
        const std::optional<Box> box = BoxAt(offset, limit, readAt);
        if (!box)
            return std::nullopt;
        if (box->type == type)
            return box;
        if (box->end <= offset)
            return std::nullopt;
        offset = box->end;
    }
    return std::nullopt;
}

} // namespace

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
    const std::optional<Box> mvhd = FindChild(moov->body, moov->end, "mvhd", readAt, budget);
    if (!mvhd)
        return std::nullopt;
    const qint64 length = mvhd->end - mvhd->body;
    QByteArray body;
    // Version and flags, then the times: 32-bit fields in version 0, 64-bit in version 1.
    if (length < 4 || !readAt(mvhd->body, std::min<qint64>(length, 32), body) || body.size() < 4)
        return std::nullopt;
    const int version = static_cast<unsigned char>(body.at(0));
    MovieHeader header;
    quint64 creation = 0;
    quint32 timescale = 0;
    quint64 duration = 0;
    if (version == 1) {
        if (body.size() < 32)
            return std::nullopt;
        creation = Be64(body, 4);
        timescale = Be32(body, 20);
        duration = Be64(body, 24);
    } else if (version == 0) {
        if (body.size() < 20)
            return std::nullopt;
        creation = Be32(body, 4);
        timescale = Be32(body, 12);
        duration = Be32(body, 16);
    } else {
        return std::nullopt;
    }
    // Some cameras write 0 or a time before 1970 where they know none.
    if (creation > quint64(kMacEpochOffset) && creation < quint64(kMacEpochOffset) + (1ull << 40))
        header.creationSecs = qint64(creation) - kMacEpochOffset;
    if (timescale != 0 && duration != ~quint64(0) && duration != 0xFFFFFFFFu &&
        duration / timescale < (1ull << 40))
        header.durationMs =
            qint64(duration / timescale * 1000 + duration % timescale * 1000 / timescale);
    return header;
}

std::optional<MovieHeader> ReadMovieHeaderBytes(const QByteArray& data)
{
    return ReadMovieHeader(data.size(), [&data](qint64 offset, qint64 length, QByteArray& out) {
        if (offset < 0 || length < 0 || offset > data.size() || length > data.size() - offset)
            return false;
        out = data.mid(offset, length);
        return true;
    });
}

} // namespace meta
