#include "naming/TrueType.h"

#include "naming/ContentFile.h"
#include "naming/TextOps.h"

#include <algorithm>
#include <functional>

namespace {

// Reads exactly `length` bytes at `offset` into `out`, or answers false. Every read of the
// font goes through it, so no offset taken from the file is ever trusted.
using ReadFn = std::function<bool(qint64 offset, qint64 length, QByteArray& out)>;

constexpr quint32 Tag(char a, char b, char c, char d)
{
    return (quint32(quint8(a)) << 24) | (quint32(quint8(b)) << 16) | (quint32(quint8(c)) << 8) |
           quint32(quint8(d));
}

// A name table is addressed with 16-bit offsets: it cannot usefully be larger than this.
constexpr qint64 kMaxNameTable = 6 + 12 * 65535 + 2 * 65535;
constexpr int kMaxTables = 4096;

quint16 U16(const QByteArray& b, qsizetype at)
{
    return quint16((quint8(b[at]) << 8) | quint8(b[at + 1]));
}

quint32 U32(const QByteArray& b, qsizetype at)
{
    return (quint32(U16(b, at)) << 16) | U16(b, at + 2);
}

// Big-endian UTF-16; a surrogate without its partner becomes U+FFFD, so that it can never be
// taken for one of the raw bytes a name carries (RawName.h). The text ends at a NUL.
QString DecodeUtf16BE(const QByteArray& b)
{
    QString out;
    const qsizetype units = b.size() / 2;
    out.reserve(units);
    for (qsizetype k = 0; k < units; ++k) {
        const char16_t u = U16(b, 2 * k);
        if (u == 0)
            break;
        if (QChar::isHighSurrogate(u) && k + 1 < units &&
            QChar::isLowSurrogate(U16(b, 2 * (k + 1)))) {
            out.append(QChar(u));
            out.append(QChar(U16(b, 2 * (k + 1))));
            ++k;
        } else if (QChar::isSurrogate(u)) {
            out.append(QChar(QChar::ReplacementCharacter));
        } else {
            out.append(QChar(u));
        }
    }
    return out;
}

// The upper half of Mac OS Roman.
constexpr char16_t kMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

QString DecodeMacRoman(const QByteArray& b)
{
    QString out;
    out.reserve(b.size());
    for (const char ch : b) {
        const quint8 c = quint8(ch);
        if (c == 0)
            break;
        out.append(c < 0x80 ? QChar(char16_t(c)) : QChar(kMacRoman[c - 0x80]));
    }
    return out;
}

// Lower is better; -1 for a record that is not used.
int Rank(quint16 platform, quint16 encoding, quint16 language)
{
    if (platform == 3 && (encoding == 0 || encoding == 1 || encoding == 10))
        return language == 0x0409 ? 0 : 1;
    if (platform == 1 && encoding == 0 && language == 0)
        return 2;
    if (platform == 0)
        return 3;
    return -1;
}

struct Best
{
    int rank = -1;
    QString text;
};

// The offset of the name table and its length, from the font's table directory at `base`.
bool FindNameTable(const ReadFn& read, qint64 base, qint64& offset, qint64& length)
{
    QByteArray header;
    if (!read(base, 12, header))
        return false;
    const quint32 version = U32(header, 0);
    if (version != 0x00010000 && version != Tag('t', 'r', 'u', 'e') &&
        version != Tag('O', 'T', 'T', 'O'))
        return false;
    const int numTables = U16(header, 4);
    if (numTables == 0 || numTables > kMaxTables)
        return false;
    QByteArray records;
    if (!read(base + 12, qint64(numTables) * 16, records))
        return false;
    for (int k = 0; k < numTables; ++k) {
        if (U32(records, k * 16) == Tag('n', 'a', 'm', 'e')) {
            offset = U32(records, k * 16 + 8);
            length = U32(records, k * 16 + 12);
            return true;
        }
    }
    return false;
}

std::optional<QString> NameFromFont(const ReadFn& read, qint64 size)
{
    QByteArray head;
    if (!read(0, 4, head))
        return std::nullopt;
    qint64 base = 0;
    if (U32(head, 0) == Tag('t', 't', 'c', 'f')) {
        // A collection: its first face.
        QByteArray ttc;
        if (!read(0, 16, ttc) || U32(ttc, 8) == 0)
            return std::nullopt;
        base = U32(ttc, 12);
    }
    qint64 offset = 0;
    qint64 length = 0;
    if (!FindNameTable(read, base, offset, length))
        return std::nullopt;
    // A length that runs past the end of the file is taken as far as the file goes.
    if (offset >= size)
        return std::nullopt;
    length = std::min({length, size - offset, kMaxNameTable});
    QByteArray table;
    if (length < 6 || !read(offset, length, table))
        return std::nullopt;

    const int count = U16(table, 2);
    const qint64 storage = U16(table, 4);
    Best best[2]; // name IDs 1 (family) and 2 (subfamily)
    for (int k = 0; k < count; ++k) {
        const qint64 at = 6 + qint64(k) * 12;
        if (at + 12 > table.size())
            break;
        const quint16 nameId = U16(table, at + 6);
        if (nameId != 1 && nameId != 2)
            continue;
        const int rank = Rank(U16(table, at), U16(table, at + 2), U16(table, at + 4));
        Best& slot = best[nameId - 1];
        if (rank < 0 || (slot.rank >= 0 && slot.rank <= rank))
            continue;
        const qint64 stringLength = U16(table, at + 8);
        const qint64 stringOffset = storage + U16(table, at + 10);
        if (stringOffset + stringLength > table.size())
            continue;
        const QByteArray raw = table.mid(stringOffset, stringLength);
        slot.rank = rank;
        slot.text = rank == 2 ? DecodeMacRoman(raw) : DecodeUtf16BE(raw);
    }
    // A slash would make the name a path into another directory.
    const QString family = QString(best[0].text).remove(QLatin1Char('/'));
    const QString subfamily = QString(best[1].text).remove(QLatin1Char('/'));
    if (family.isEmpty())
        return std::nullopt;
    if (subfamily.isEmpty())
        return family;
    return family + QLatin1String(" - ") + subfamily;
}

} // namespace

std::optional<QString> TrueTypeNameFromBytes(const QByteArray& data)
{
    const qint64 size = data.size();
    const ReadFn read = [&data, size](qint64 offset, qint64 length, QByteArray& out) {
        if (offset < 0 || length < 0 || offset > size || length > size - offset)
            return false;
        out = data.mid(offset, length);
        return true;
    };
    return NameFromFont(read, size);
}

QString TrueTypeName(const FileAt& where, const QString& name)
{
    const ContentFile file(where);
    if (file.IsOpen()) {
        const ReadFn read = [&file](qint64 offset, qint64 length, QByteArray& out) {
            return file.ReadAt(offset, length, out);
        };
        if (const std::optional<QString> font = NameFromFont(read, file.Size()))
            return *font;
    }
    return GetPrefix(name);
}
