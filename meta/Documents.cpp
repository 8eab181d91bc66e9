/*
 * Reads the title and author of PDF files through poppler, plus their page count, and the title
 * and author of zip-based office documents (OpenDocument meta.xml, Office Open XML
 * docProps/core.xml) through libarchive. Documents::Read picks the path from the file's head. A
 * PDF is loaded by poppler from its path, after poppler's error output is silenced once, and under
 * one process-wide lock. A zip is rewound and streamed entry by entry until the properties part is
 * met; ReadXmlPart collects it and ReadOfficeXml parses it. ReadPdfBytes and ReadOfficeBytes run
 * the same steps on bytes in memory, and failures end up as a text in FileMetadata::problem.
 */
#include "meta/MetadataReader.h"

#include <QXmlStreamReader>

#include <archive.h>
#include <archive_entry.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>

#include <mutex>
#include <unistd.h>

namespace meta {

namespace {

// The most read from one office document's XML part: its metadata is a few kilobytes.
constexpr qint64 kMaxOfficePart = 1 << 20;
// Bounds how many zip headers ReadOffice walks while looking for a properties part.
constexpr int kMaxOfficeEntries = 10000;

// Receives poppler's messages and drops them.
void SilentPoppler(const std::string&, void*) {}

// Once a process, before poppler reads anything: it must not write to the program's standard
// error.
void SetUpPoppler()
{
    static std::once_flag once;
    std::call_once(once, []() { poppler::set_debug_error_function(SilentPoppler, nullptr); });
}

// Collects the current entry's data in 16 KiB chunks. A read error or a part over kMaxOfficePart
// gives an empty string, never a truncated part: 64 full chunks fill exactly 1 MiB and pass, and
// one more byte fails.
QString ReadXmlPart(archive* a)
{
    QByteArray data;
    char buffer[16384];
    for (;;) {
        const la_ssize_t got = archive_read_data(a, buffer, sizeof buffer);
        if (got < 0)
            return QString();
        if (got == 0)
            break;
        if (data.size() + got > kMaxOfficePart)
            return QString();
        data.append(buffer, got);
    }
    return QString::fromUtf8(data);
}

// dc:title and the author of an OpenDocument meta.xml or an Office Open XML core.xml.
void ReadOfficeXml(const QString& xml, FileMetadata& out)
{
    static const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    static const QString odfMeta = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0");
    QXmlStreamReader reader(xml);
    QString creator;
    QString initialCreator;
    while (!reader.atEnd()) {
        // Only start elements matter; readElementText consumes an element's text and its end tag.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView ns = reader.namespaceUri();
        const QStringView name = reader.name();
        QString* target = nullptr;
        if (ns == dc && name == QLatin1String("title"))
            target = &out.title;
        else if (ns == dc && name == QLatin1String("creator"))
            target = &creator;
        else if (ns == odfMeta && name == QLatin1String("initial-creator"))
            target = &initialCreator;
        // The first non-empty value of each element wins, and a title already in `out` is kept.
        if (target && target->isEmpty())
            *target = reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    // The one who made an OpenDocument file is its author; dc:creator there is the last one
    // who saved it.
    if (out.author.isEmpty())
        out.author = initialCreator.isEmpty() ? creator : initialCreator;
}

// Stops at the first entry whose path is exactly meta.xml or docProps/core.xml, at the archive's
// root.
void ReadOffice(archive* a, FileMetadata& out)
{
    int entries = 0;
    archive_entry* entry = nullptr;
    bool found = false;
    while (entries++ < kMaxOfficeEntries && archive_read_next_header(a, &entry) == ARCHIVE_OK) {
        const char* path = archive_entry_pathname(entry);
        if (!path)
            continue;
        const QByteArray name(path);
        if (name == "meta.xml" || name == "docProps/core.xml") {
            ReadOfficeXml(ReadXmlPart(a), out);
            found = true;
            break;
        }
    }
    // A problem text set earlier is kept rather than replaced.
    if (!found && out.problem.isEmpty())
        out.problem = QStringLiteral("no document properties in this archive");
}

// Takes ownership of `document` and deletes it once read. A page count of zero or less is stored
// as -1, unknown.
void ReadPdf(poppler::document* document, FileMetadata& out)
{
    if (!document) {
        out.problem = QStringLiteral("the PDF document cannot be read");
        return;
    }
    const auto text = [](const poppler::ustring& u) {
        const poppler::byte_array bytes = u.to_utf8();
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).simplified();
    };
    out.title = text(document->get_title());
    out.author = text(document->get_author());
    out.pages = document->pages() > 0 ? document->pages() : -1;
    delete document;
}

// Poppler's global state is shared by every document: one at a time.
std::mutex& PopplerLock()
{
    static std::mutex lock;
    return lock;
}

class Documents : public MetadataReader
{
public:
    // An EPUB is a zip too; IsEpub on the head leaves it to the e-book reader.
    bool Takes(const FileAt& file, const MetadataRequest& request) const override
    {
        return request.document && (file.IsPdf() || (file.IsZip() && !IsEpub(file.Head())));
    }
    void Read(const FileAt& file, const MetadataRequest&, FileMetadata& out) const override
    {
        // The PDF test comes first because it searches the head for "%PDF-" rather than requiring
        // it at byte 0.
        if (file.IsPdf()) {
            SetUpPoppler();
            std::lock_guard<std::mutex> lock(PopplerLock());
            // poppler opens the file again by its path, not through the descriptor.
            ReadPdf(poppler::document::load_from_file(file.Self().toStdString()), out);
            return;
        }
        const int fd = file.Descriptor();
        archive* a = archive_read_new();
        archive_read_support_format_zip(a);
        // The head may already have been read through this descriptor, so it is rewound to 0
        // first; lseek returns the new offset, 0 on success.
        if (::lseek(fd, 0, SEEK_SET) == 0 && archive_read_open_fd(a, fd, 65536) == ARCHIVE_OK) {
            ReadOffice(a, out);
        } else {
            out.problem = QStringLiteral("the archive cannot be read");
        }
        // Freed on every path, including when the open failed.
        archive_read_free(a);
    }
};

} // namespace

const MetadataReader& DocumentReader()
{
    static const Documents reader;
    return reader;
}

void ReadPdfBytes(const QByteArray& data, FileMetadata& out)
{
    SetUpPoppler();
    std::lock_guard<std::mutex> lock(PopplerLock());
    // poppler takes the length as an int.
    ReadPdf(poppler::document::load_from_raw_data(data.constData(), int(data.size())), out);
}

void ReadOfficeBytes(const QByteArray& data, FileMetadata& out)
{
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    if (archive_read_open_memory(a, data.constData(), size_t(data.size())) == ARCHIVE_OK)
        ReadOffice(a, out);
    else
        out.problem = QStringLiteral("the archive cannot be read");
    archive_read_free(a);
}

} // namespace meta
