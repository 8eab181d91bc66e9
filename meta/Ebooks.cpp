// EPUB 2 and 3: the package document (OPF) that META-INF/container.xml names, read from the
// archive as it streams by, for its title, its authors and its date.
#include "meta/MetadataReader.h"

#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

#include <archive.h>
#include <archive_entry.h>

#include <cstring>
#include <unistd.h>

namespace meta {

namespace {

// The most read of one XML part: a package document is tens of kilobytes.
constexpr qint64 kMaxPart = 1 << 20;
// Bounds how many zip headers ReadEpub walks.
constexpr int kMaxEntries = 10000;
// Caps how many .opf parts are buffered while container.xml has not yet named the package.
constexpr int kMaxPackages = 4;

// Replaces `data` with the current entry's bytes. Returns false on a read error or past kMaxPart,
// leaving a partial `data` that callers do not use.
bool ReadEntry(archive* a, QByteArray& data)
{
    data.clear();
    char buffer[16384];
    for (;;) {
        const la_ssize_t got = archive_read_data(a, buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (data.size() + got > kMaxPart)
            return false;
        data.append(buffer, got);
    }
}

// The package document's path in the archive: the first rootfile of container.xml.
QString RootFile(const QByteArray& xml)
{
    // Matches rootfile by its local name in any namespace. Returns an empty string when there is
    // none or the XML breaks before it.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == QLatin1String("rootfile"))
            return reader.attributes().value(QLatin1String("full-path")).toString();
    }
    return QString();
}

// One dc:creator: its id lets an EPUB 3 meta element give it a role.
struct Creator
{
    QString id;
    QString name;
    QString role; // "aut", "edt", ...; empty when none is given
};

void ReadPackage(const QByteArray& xml, FileMetadata& out)
{
    static const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    static const QString opf = QStringLiteral("http://www.idpf.org/2007/opf");
    QXmlStreamReader reader(xml);
    QList<Creator> creators;
    QHash<QString, QString> roles; // EPUB 3: "#id" -> the role a meta element refines it with
    QString title, date, published;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView ns = reader.namespaceUri();
        const QStringView name = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        // Only the first title is kept.
        if (ns == dc && name == QLatin1String("title") && title.isEmpty()) {
            title = reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        } else if (ns == dc && name == QLatin1String("creator")) {
            Creator c;
            c.id = attributes.value(QLatin1String("id")).toString();
            // EPUB 2 puts the role on the creator itself as opf:role.
            c.role = attributes.value(opf, QLatin1String("role")).toString();
            c.name = reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            if (!c.name.isEmpty())
                creators << c;
        } else if (ns == dc && name == QLatin1String("date")) {
            // A date with opf:event="publication" is preferred; the first other date is the
            // fallback.
            const QString event = attributes.value(opf, QLatin1String("event")).toString();
            const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            if (event == QLatin1String("publication") && published.isEmpty())
                published = text.trimmed();
            else if (date.isEmpty())
                date = text.trimmed();
        } else if (name == QLatin1String("meta") &&
                   attributes.value(QLatin1String("property")) == QLatin1String("role")) {
            const QString refines = attributes.value(QLatin1String("refines")).toString();
            // A later role for the same "#id" replaces an earlier one.
            roles.insert(refines, reader.readElementText().trimmed());
        }
    }
    QStringList authors, everyone;
    // A creator with no role of its own takes the refined one keyed "#" + id. Authors are creators
    // marked "aut"; when none is marked, every creator is listed. For example, A (aut) and B (edt)
    // give "A", while A and B with no roles give "A, B".
    for (Creator& c : creators) {
        if (c.role.isEmpty() && !c.id.isEmpty())
            c.role = roles.value(QLatin1Char('#') + c.id);
        if (c.role == QLatin1String("aut"))
            authors << c.name;
        everyone << c.name;
    }
    if (out.title.isEmpty())
        out.title = title;
    if (out.author.isEmpty())
        out.author = (authors.isEmpty() ? everyone : authors).join(QStringLiteral(", "));
    const QString when = published.isEmpty() ? date : published;
    bool ok = false;
    // Only the first four characters count: "2019-03-01" gives 2019, while "c. 2019" fails toInt
    // and sets no year.
    const int year = when.left(4).toInt(&ok);
    if (ok && year > 0 && out.year <= 0)
        out.year = year;
}

// Each entry streams by once, and container.xml may come before or after the package. Until a root
// is named, .opf parts are buffered, up to kMaxPackages of them. Once it is named, the matching
// entry is read and the walk stops.
void ReadEpub(archive* a, FileMetadata& out)
{
    QString root;
    QHash<QString, QByteArray> packages; // the .opf parts met before container.xml named one
    archive_entry* entry = nullptr;
    int entries = 0;
    QByteArray data;
    while (entries++ < kMaxEntries && archive_read_next_header(a, &entry) == ARCHIVE_OK) {
        const char* path = archive_entry_pathname(entry);
        if (!path)
            continue;
        const QString name = QString::fromUtf8(path);
        if (name == QLatin1String("META-INF/container.xml")) {
            if (ReadEntry(a, data))
                root = RootFile(data);
            // A container naming no package ends the walk, which then reports a damaged e-book.
            if (root.isEmpty())
                break;
            // The named package was buffered earlier, so nothing more needs to be read.
            if (packages.contains(root))
                break;
        } else if ((!root.isEmpty() && name == root) ||
                   (root.isEmpty() && name.endsWith(QLatin1String(".opf"), Qt::CaseInsensitive) &&
                    packages.size() < kMaxPackages)) {
            // A part that fails to read is not stored.
            if (ReadEntry(a, data))
                packages.insert(name, data);
            if (!root.isEmpty())
                break;
        }
    }
    // The root was never named, or its part was missing, beyond the limits, or unreadable.
    if (root.isEmpty() || !packages.contains(root)) {
        out.problem = QStringLiteral("damaged e-book: no package document");
        return;
    }
    ReadPackage(packages.value(root), out);
}

class Ebooks : public MetadataReader
{
public:
    bool Takes(const FileAt& file, const MetadataRequest& request) const override
    {
        return request.document && IsEpub(file.Head());
    }
    void Read(const FileAt& file, const MetadataRequest&, FileMetadata& out) const override
    {
        const int fd = file.Descriptor();
        archive* a = archive_read_new();
        archive_read_support_format_zip(a);
        // Rewinds past any earlier read of the head before libarchive streams the descriptor.
        if (::lseek(fd, 0, SEEK_SET) == 0 && archive_read_open_fd(a, fd, 65536) == ARCHIVE_OK)
            ReadEpub(a, out);
        else
            out.problem = QStringLiteral("the archive cannot be read");
        archive_read_free(a);
    }
};

} // namespace

// Reads the zip local file header: the name length is at offset 26 and the extra length at 28,
// both little-endian; the name starts at 30. With nameLength 8 and extraLength 0, the type is
// compared at offset 38 for 20 bytes. A head too short for it yields a shorter mid, which does not
// match.
bool IsEpub(const QByteArray& head)
{
    // Its first entry is "mimetype", stored, holding the type: the signature EPUB asks for.
    if (!head.startsWith("PK\x03\x04") || head.size() < 30)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(head.constData());
    const qsizetype nameLength = p[26] | p[27] << 8;
    const qsizetype extraLength = p[28] | p[29] << 8;
    static const QByteArray type("application/epub+zip");
    return nameLength == 8 && head.mid(30, 8) == "mimetype" &&
           head.mid(30 + nameLength + extraLength, type.size()) == type;
}

const MetadataReader& EbookReader()
{
    static const Ebooks reader;
    return reader;
}

void ReadEpubBytes(const QByteArray& data, FileMetadata& out)
{
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    if (archive_read_open_memory(a, data.constData(), size_t(data.size())) == ARCHIVE_OK)
        ReadEpub(a, out);
    else
        out.problem = QStringLiteral("the archive cannot be read");
    archive_read_free(a);
}

} // namespace meta
