#pragma once
// Photos, songs, documents and films made by the tests: the smallest files the libraries take
// as real, with the metadata each test needs written by the same libraries that read it.
#include "support/Fixtures.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstring>
#include <optional>
#include <tuple>

#include <archive.h>
#include <archive_entry.h>
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/xiphcomment.h>

namespace metafixtures {

inline void Be16(QByteArray& out, unsigned v)
{
    out.append(char(v >> 8)).append(char(v));
}

inline void Be32(QByteArray& out, quint32 v)
{
    out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

// A grey baseline JPEG of 8 x 6 pixels: one block, Huffman tables of one code each.
inline QByteArray PlainJpeg()
{
    QByteArray j("\xFF\xD8", 2);
    j.append("\xFF\xDB", 2);
    Be16(j, 67);
    j.append('\0').append(QByteArray(64, '\1'));
    j.append("\xFF\xC0", 2);
    Be16(j, 11);
    j.append('\x08');
    Be16(j, 6); // height
    Be16(j, 8); // width
    j.append('\x01').append('\x01').append('\x11').append('\0');
    for (const char tableClass : {'\x00', '\x10'}) {
        j.append("\xFF\xC4", 2);
        Be16(j, 2 + 1 + 16 + 1);
        j.append(tableClass).append('\x01').append(QByteArray(15, '\0')).append('\0');
    }
    j.append("\xFF\xDA", 2);
    Be16(j, 8);
    j.append('\x01').append('\x01').append('\0').append('\0').append('\x3F').append('\0');
    j.append('\x3F');
    j.append("\xFF\xD9", 2);
    return j;
}

struct ImageValues
{
    QList<QPair<QByteArray, QByteArray>> exif; // key, value as Exiv2 parses it
    QList<QPair<QByteArray, QByteArray>> iptc;
    QList<QPair<QByteArray, QByteArray>> xmp;
};

// PlainJpeg() at `path` with the values written by Exiv2.
inline bool WriteJpeg(const QByteArray& path, const ImageValues& values)
{
    if (!fixtures::WriteFile(path, PlainJpeg()))
        return false;
    try {
        auto image = Exiv2::ImageFactory::open(path.toStdString());
        Exiv2::ExifData exif;
        for (const auto& [key, value] : values.exif)
            exif[key.toStdString()] = value.toStdString();
        Exiv2::IptcData iptc;
        for (const auto& [key, value] : values.iptc)
            iptc[key.toStdString()] = value.toStdString();
        Exiv2::XmpData xmp;
        for (const auto& [key, value] : values.xmp)
            xmp[key.toStdString()] = value.toStdString();
        image->setExifData(exif);
        image->setIptcData(iptc);
        image->setXmpData(xmp);
        image->writeMetadata();
        return true;
    } catch (...) {
        return false;
    }
}

// MPEG-1 layer III frames of 128 kbit/s at 44.1 kHz, silent: about `seconds` long.
inline QByteArray PlainMp3(int seconds)
{
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x00);
    QByteArray out;
    const int frames = seconds * 44100 / 1152 + 1;
    for (int i = 0; i < frames; ++i)
        out += frame;
    return out;
}

struct SongValues
{
    QString artist, album, title, genre;
    unsigned year = 0, track = 0;
    QList<QPair<QString, QString>> properties; // ALBUMARTIST, COMPOSER, ...
};

inline void SetProperties(TagLib::File& file, const SongValues& v)
{
    TagLib::Tag* tag = file.tag();
    const auto s = [](const QString& t) {
        return TagLib::String(t.toStdString(), TagLib::String::UTF8);
    };
    tag->setArtist(s(v.artist));
    tag->setAlbum(s(v.album));
    tag->setTitle(s(v.title));
    tag->setGenre(s(v.genre));
    tag->setYear(v.year);
    tag->setTrack(v.track);
    TagLib::PropertyMap map = file.properties();
    for (const auto& [name, value] : v.properties)
        map.replace(s(name), TagLib::StringList(s(value)));
    file.setProperties(map);
}

inline bool WriteMp3(const QByteArray& path, int seconds, const SongValues& values)
{
    if (!fixtures::WriteFile(path, PlainMp3(seconds)))
        return false;
    TagLib::MPEG::File file(path.constData());
    if (!file.isValid())
        return false;
    file.ID3v2Tag(true);
    SetProperties(file, values);
    return file.save(TagLib::MPEG::File::ID3v2);
}

// A FLAC stream of only its STREAMINFO block: 44.1 kHz, two channels, `seconds` long.
inline QByteArray PlainFlac(int seconds)
{
    QByteArray f("fLaC");
    f.append(char(0x80)).append('\0').append('\0').append(char(34));
    Be16(f, 4096);
    Be16(f, 4096);
    f.append(QByteArray(6, '\0'));
    const quint64 samples = quint64(seconds) * 44100;
    const quint64 packed = quint64(44100) << 44 | quint64(1) << 41 | quint64(15) << 36 | samples;
    Be32(f, quint32(packed >> 32));
    Be32(f, quint32(packed));
    f.append(QByteArray(16, '\0'));
    return f;
}

inline bool WriteFlac(const QByteArray& path, int seconds, const SongValues& values)
{
    if (!fixtures::WriteFile(path, PlainFlac(seconds)))
        return false;
    TagLib::FLAC::File file(path.constData());
    if (!file.isValid())
        return false;
    file.xiphComment(true);
    SetProperties(file, values);
    return file.save();
}

// A PDF of `pages` empty pages with an information dictionary of `info` (PDF literal strings).
inline QByteArray Pdf(int pages, const QByteArray& info)
{
    QList<QByteArray> objects;
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    QByteArray kids;
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(4 + i) + " 0 R ";
    objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    objects << "<< " + info + " >>";
    for (int i = 0; i < pages; ++i)
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>";
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A zip archive of the given entries, written by libarchive.
inline QByteArray Zip(const QList<QPair<QByteArray, QByteArray>>& entries)
{
    QByteArray buffer(1 << 20, '\0');
    size_t used = 0;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_memory(a, buffer.data(), size_t(buffer.size()), &used);
    for (const auto& [name, data] : entries) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.constData());
        archive_entry_set_size(e, data.size());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_write_header(a, e);
        archive_write_data(a, data.constData(), size_t(data.size()));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    buffer.truncate(qsizetype(used));
    return buffer;
}

inline QByteArray Odt(const QByteArray& title, const QByteArray& initialCreator,
                      const QByteArray& creator)
{
    const QByteArray meta =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" office:version=\"1.2\">"
        "<office:meta><meta:initial-creator>" +
        initialCreator + "</meta:initial-creator><dc:creator>" + creator +
        "</dc:creator><dc:title>" + title + "</dc:title></office:meta></office:document-meta>";
    return Zip({{"mimetype", "application/vnd.oasis.opendocument.text"},
                {"content.xml", "<office:document-content/>"},
                {"meta.xml", meta}});
}

inline QByteArray Docx(const QByteArray& title, const QByteArray& creator)
{
    const QByteArray core =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
        title + "</dc:title><dc:creator>" + creator + "</dc:creator></cp:coreProperties>";
    return Zip({{"[Content_Types].xml", "<Types/>"},
                {"word/document.xml", "<w:document/>"},
                {"docProps/core.xml", core}});
}

// ftyp, then moov with a movie header of version 0 (`creation` in seconds since 1904, UTC),
// then an empty mdat.
inline QByteArray Mp4(quint32 creation, quint32 timescale, quint32 duration)
{
    QByteArray ftyp;
    Be32(ftyp, 20);
    ftyp += "ftypisom";
    Be32(ftyp, 0x200);
    ftyp += "isom";
    QByteArray mvhd;
    Be32(mvhd, 108);
    mvhd += "mvhd";
    Be32(mvhd, 0); // version 0, no flags
    Be32(mvhd, creation);
    Be32(mvhd, creation);
    Be32(mvhd, timescale);
    Be32(mvhd, duration);
    Be32(mvhd, 0x00010000); // rate 1.0
    Be16(mvhd, 0x0100);     // volume 1.0
    mvhd.append(QByteArray(10, '\0'));
    for (const quint32 m : {0x10000u, 0u, 0u, 0u, 0x10000u, 0u, 0u, 0u, 0x40000000u})
        Be32(mvhd, m);
    mvhd.append(QByteArray(24, '\0'));
    Be32(mvhd, 2); // next track
    QByteArray moov;
    Be32(moov, quint32(8 + mvhd.size()));
    moov += "moov" + mvhd;
    QByteArray mdat;
    Be32(mdat, 8);
    mdat += "mdat";
    return ftyp + moov + mdat;
}

// An ISO box of `type` around `body`; a full box when `versionFlags` is given.
inline QByteArray IsoBox(const char* type, const QByteArray& body,
                         std::optional<quint32> versionFlags = std::nullopt)
{
    QByteArray inner;
    if (versionFlags)
        Be32(inner, *versionFlags);
    inner += body;
    QByteArray box;
    Be32(box, quint32(8 + inner.size()));
    return box + QByteArray(type, 4) + inner;
}

// A QuickTime film: ftyp of `brand`, then moov holding a movie header (`creation` in seconds
// since 1904, UTC) and `moovChildren`, then an empty mdat.
inline QByteArray Movie(const char* brand, quint32 creation, quint32 timescale, quint32 duration,
                        const QByteArray& moovChildren)
{
    QByteArray ftypBody(brand, 4);
    Be32(ftypBody, 0);
    ftypBody += QByteArray(brand, 4);
    QByteArray mvhd;
    Be32(mvhd, creation);
    Be32(mvhd, creation);
    Be32(mvhd, timescale);
    Be32(mvhd, duration);
    mvhd.append(QByteArray(80, '\0'));
    return IsoBox("ftyp", ftypBody) + IsoBox("moov", IsoBox("mvhd", mvhd, 0) + moovChildren) +
           IsoBox("mdat", QByteArray());
}

// A text of QuickTime's user data ("\xA9nam"): its length, a language, the text.
inline QByteArray UserText(const char* type, const QByteArray& text)
{
    QByteArray body;
    Be16(body, unsigned(text.size()));
    Be16(body, 0x55C4); // "und"
    return IsoBox(type, body + text);
}

// An item of an item list: a 'data' box of UTF-8 text.
inline QByteArray ListItem(const QByteArray& type, const QByteArray& text)
{
    QByteArray data;
    Be32(data, 1); // UTF-8
    Be32(data, 0); // no locale
    return IsoBox(type.constData(), IsoBox("data", data + text));
}

// Apple's 'meta' box of moov: keys by name, and their values.
inline QByteArray AppleMeta(const QList<QPair<QByteArray, QByteArray>>& values)
{
    QByteArray keys;
    Be32(keys, quint32(values.size()));
    QByteArray ilst;
    quint32 index = 0;
    for (const auto& [key, value] : values) {
        Be32(keys, quint32(8 + key.size()));
        keys += "mdta" + key;
        QByteArray type;
        Be32(type, ++index);
        ilst += ListItem(type, value);
    }
    QByteArray hdlr;
    hdlr += QByteArray(4, '\0') + "mdta" + QByteArray(12, '\0') + '\0';
    return IsoBox("meta", IsoBox("hdlr", hdlr, 0) + IsoBox("keys", keys, 0) + IsoBox("ilst", ilst));
}

// An EBML element: its ID as written, an eight-byte size, its body.
inline QByteArray Ebml(quint32 id, const QByteArray& body)
{
    QByteArray e;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (id >> shift || !e.isEmpty())
            e.append(char(id >> shift));
    }
    e.append('\x01');
    for (int shift = 48; shift >= 0; shift -= 8)
        e.append(char(quint64(body.size()) >> shift));
    return e + body;
}

inline QByteArray EbmlUint(quint32 id, quint64 value)
{
    QByteArray b;
    for (int shift = 56; shift >= 0; shift -= 8)
        b.append(char(value >> shift));
    return Ebml(id, b);
}

struct MatroskaValues
{
    QByteArray docType = "matroska";
    std::optional<qint64> dateUtcNs; // from 2001-01-01 UTC
    QByteArray title;
    double durationMs = -1;
    QList<QPair<QByteArray, QByteArray>> tags; // of the whole file
    bool tagsAfterClusters = false;            // found through the seek head
};

// A Matroska or WebM file: header, segment of information, tags, a cluster.
inline QByteArray Matroska(const MatroskaValues& v)
{
    const QByteArray header = Ebml(0x1A45DFA3, EbmlUint(0x4286, 1) + Ebml(0x4282, v.docType));
    QByteArray info = EbmlUint(0x2AD7B1, 1000000);
    if (v.durationMs >= 0) {
        quint64 bits;
        std::memcpy(&bits, &v.durationMs, 8);
        info += EbmlUint(0x4489, bits);
    }
    if (v.dateUtcNs)
        info += EbmlUint(0x4461, quint64(*v.dateUtcNs));
    if (!v.title.isEmpty())
        info += Ebml(0x7BA9, v.title);
    info = Ebml(0x1549A966, info);
    QByteArray tags;
    if (!v.tags.isEmpty()) {
        QByteArray tag = Ebml(0x63C0, EbmlUint(0x68CA, 50));
        for (const auto& [name, value] : v.tags)
            tag += Ebml(0x67C8, Ebml(0x45A3, name) + Ebml(0x4487, value));
        tags = Ebml(0x1254C367, Ebml(0x7373, tag));
    }
    const QByteArray cluster = Ebml(0x1F43B675, EbmlUint(0xE7, 0) + QByteArray(64, '\0'));
    QByteArray segment;
    if (v.tagsAfterClusters && !tags.isEmpty()) {
        // Positions count from the segment's contents; the seek head's size does not change
        // with the position it holds.
        const auto seekHead = [](qint64 at) {
            return Ebml(0x114D9B74, Ebml(0x4DBB, Ebml(0x53AB, QByteArray("\x12\x54\xC3\x67", 4)) +
                                                     EbmlUint(0x53AC, quint64(at))));
        };
        const qint64 tagsAt = seekHead(0).size() + info.size() + cluster.size();
        segment = seekHead(tagsAt) + info + cluster + tags;
    } else {
        segment = info + tags + cluster;
    }
    return header + Ebml(0x18538067, segment);
}

// A HEIF picture's boxes: a thumbnail item (1) of 6000 x 4000 and the primary item (2) of
// `width` x `height`, the thumbnail's property last, as a reader that takes the last one
// would get wrong.
inline QByteArray Heif(quint32 width, quint32 height)
{
    QByteArray ftyp("heic");
    Be32(ftyp, 0);
    ftyp += "mif1heic";
    QByteArray pitm;
    Be16(pitm, 2);
    const auto ispe = [](quint32 w, quint32 h) {
        QByteArray b;
        Be32(b, w);
        Be32(b, h);
        return IsoBox("ispe", b, 0);
    };
    QByteArray ipma;
    Be32(ipma, 2);
    Be16(ipma, 1);
    ipma.append('\x01').append('\x82');
    Be16(ipma, 2);
    ipma.append('\x01').append('\x81');
    QByteArray hdlr = QByteArray(4, '\0') + "pict" + QByteArray(13, '\0');
    const QByteArray meta = IsoBox("hdlr", hdlr, 0) + IsoBox("pitm", pitm, 0) +
                            IsoBox("iprp", IsoBox("ipco", ispe(width, height) + ispe(6000, 4000)) +
                                               IsoBox("ipma", ipma, 0));
    return IsoBox("ftyp", ftyp) + IsoBox("meta", meta, 0) + IsoBox("mdat", QByteArray(16, '\0'));
}

// The EXIF block of `values` as Exiv2 writes it: the TIFF header and its directories, without
// the "Exif\0\0" a JPEG puts before them.
inline QByteArray ExifTiff(const ImageValues& values)
{
    try {
        Exiv2::ExifData exif;
        for (const auto& [key, value] : values.exif)
            exif[key.toStdString()] = value.toStdString();
        Exiv2::Blob blob;
        Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
        return QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
    } catch (...) {
        return QByteArray();
    }
}

// A HEIC photo as a phone writes one: an hvc1 primary item (1) of `width` x `height` and an Exif
// item (2) holding `values`, both in mdat, found through iinf and iloc. The Exif item begins with
// the offset of its TIFF header: 0 and the header at once, or 6 and "Exif\0\0" before it when
// `exifHeader`. Empty when Exiv2 cannot write the values.
inline QByteArray HeicWithExif(const ImageValues& values, quint32 width = 300, quint32 height = 200,
                               bool exifHeader = false)
{
    const QByteArray tiff = ExifTiff(values);
    if (tiff.isEmpty())
        return QByteArray();
    QByteArray exif;
    Be32(exif, exifHeader ? 6 : 0);
    if (exifHeader)
        exif.append("Exif\0\0", 6);
    exif += tiff;
    const QByteArray coded(32, '\0'); // stands for the HEVC picture
    QByteArray ftyp("heic");
    Be32(ftyp, 0);
    ftyp += "mif1heic";
    ftyp = IsoBox("ftyp", ftyp);
    const QByteArray hdlr = IsoBox("hdlr", QByteArray(4, '\0') + "pict" + QByteArray(13, '\0'), 0);
    QByteArray pitm;
    Be16(pitm, 1);
    const auto infe = [](unsigned id, const char* type) {
        QByteArray b;
        Be16(b, id);
        Be16(b, 0); // no protection
        b.append(type, 4).append('\0');
        return IsoBox("infe", b, 0x02000000);
    };
    QByteArray iinf;
    Be16(iinf, 2);
    iinf += infe(1, "hvc1") + infe(2, "Exif");
    QByteArray ispe;
    Be32(ispe, width);
    Be32(ispe, height);
    QByteArray ipma;
    Be32(ipma, 1);
    Be16(ipma, 1);
    ipma.append('\x01').append('\x81'); // essential, property 1
    const QByteArray iprp =
        IsoBox("iprp", IsoBox("ipco", IsoBox("ispe", ispe, 0)) + IsoBox("ipma", ipma, 0));
    // Offsets and lengths in four bytes each; one extent an item, in the file itself.
    const auto meta = [&](quint32 codedAt, quint32 exifAt) {
        QByteArray iloc;
        iloc.append('\x44').append('\0');
        Be16(iloc, 2);
        for (const auto& [id, at, length] :
             {std::tuple<unsigned, quint32, qsizetype>{1, codedAt, coded.size()},
              std::tuple<unsigned, quint32, qsizetype>{2, exifAt, exif.size()}}) {
            Be16(iloc, id);
            Be16(iloc, 0); // this file
            Be16(iloc, 1); // one extent
            Be32(iloc, at);
            Be32(iloc, quint32(length));
        }
        return IsoBox("meta",
                      hdlr + IsoBox("pitm", pitm, 0) + IsoBox("iinf", iinf, 0) +
                          IsoBox("iloc", iloc, 0) + iprp,
                      0);
    };
    const quint32 mdatBody = quint32(ftyp.size() + meta(0, 0).size() + 8);
    return ftyp + meta(mdatBody, mdatBody + quint32(coded.size())) + IsoBox("mdat", coded + exif);
}

// An EPUB of `opf` at OEBPS/content.opf: the mimetype entry first and stored.
inline QByteArray Epub(const QByteArray& opf, const QByteArray& opfPath = "OEBPS/content.opf")
{
    const QByteArray container =
        "<?xml version=\"1.0\"?><container version=\"1.0\" "
        "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
        "<rootfile full-path=\"" +
        opfPath + "\" media-type=\"application/oebps-package+xml\"/></rootfiles></container>";
    QByteArray buffer(1 << 20, '\0');
    size_t used = 0;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_options(a, "zip:compression=store");
    archive_write_open_memory(a, buffer.data(), size_t(buffer.size()), &used);
    const QList<QPair<QByteArray, QByteArray>> entries = {{"mimetype", "application/epub+zip"},
                                                          {"META-INF/container.xml", container},
                                                          {"OEBPS/chapter1.xhtml", "<html/>"},
                                                          {opfPath, opf}};
    for (const auto& [name, data] : entries) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.constData());
        archive_entry_set_size(e, data.size());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_write_header(a, e);
        archive_write_data(a, data.constData(), size_t(data.size()));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    buffer.truncate(qsizetype(used));
    return buffer;
}

} // namespace metafixtures
