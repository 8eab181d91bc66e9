/*
 * Reads a song's tags and length with TagLib, either from a duplicate of an open file's descriptor
 * or from bytes held in memory. Both paths first silence TagLib's messages, then hand a FileRef to
 * ReadAudio. ReadAudio fills the text fields, the year, the track, the album artist, the requested
 * tag names and the length into FileMetadata.
 */
#include "meta/MetadataReader.h"

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tdebuglistener.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace meta {

namespace {

class SilentTagLib : public TagLib::DebugListener
{
public:
    // Every message is dropped.
    void printMessage(const TagLib::String&) override {}
};

// Once a process, before TagLib reads anything: it must not write to the program's standard
// error.
void SetUpTagLib()
{
    static std::once_flag once;
    std::call_once(once, []() {
        static SilentTagLib silent;
        TagLib::setDebugListener(&silent);
    });
}

QString FromTagLib(const TagLib::String& text)
{
    // to8Bit(true) yields UTF-8.
    return FromStd(text.to8Bit(true));
}

void ReadAudio(TagLib::FileRef& ref, const MetadataRequest& request, FileMetadata& out)
{
    if (ref.isNull() || !ref.file() || !ref.file()->isValid())
        return;
    // A film's own tags, read before, are kept where TagLib finds none.
    const auto fill = [](QString& value, const TagLib::String& text) {
        // An empty value leaves the field as it was.
        if (const QString found = FromTagLib(text); !found.isEmpty())
            value = found;
    };
    if (const TagLib::Tag* tag = ref.tag()) {
        fill(out.artist, tag->artist());
        fill(out.album, tag->album());
        fill(out.title, tag->title());
        fill(out.genre, tag->genre());
        // A year of zero is taken as none; larger years are capped at 99999.
        if (tag->year() > 0)
            out.year = int(std::min(tag->year(), 99999u));
        // Written even when the tag has no track, which gives zero.
        out.track = int(std::min(tag->track(), 999999u));
    }
    const TagLib::PropertyMap properties = ref.file()->properties();
    // Looks a property up by its UTF-8 name; several values are joined with ", ", and a missing
    // property gives an empty string.
    const auto property = [&properties](const QString& name) {
        const auto it =
            properties.find(TagLib::String(name.toUtf8().constData(), TagLib::String::UTF8));
        return it == properties.end() ? QString() : FromTagLib(it->second.toString(", "));
    };
    // Assigned directly, so it is emptied when the file has no ALBUMARTIST, unlike the fields
    // filled above.
    out.albumArtist = property(QStringLiteral("ALBUMARTIST"));
    // Only the names the request lists are read, and empty values are not stored.
    for (const QString& name : request.tagNames) {
        const QString value = property(name);
        if (!value.isEmpty())
            out.tags.insert(name, value);
    }
    if (const TagLib::AudioProperties* audio = ref.audioProperties()) {
        if (audio->lengthInSeconds() > 0)
            out.lengthSeconds = audio->lengthInSeconds();
    }
}

class Songs : public MetadataReader
{
public:
    bool Takes(const FileAt& file, const MetadataRequest& request) const override
    {
        // PDFs and zip archives go to other readers.
        return request.audio && !file.IsPdf() && !file.IsZip();
    }
    void Read(const FileAt& file, const MetadataRequest& request, FileMetadata& out) const override
    {
        SetUpTagLib();
        // A close-on-exec duplicate, so the stream can close its own descriptor while the file's
        // original stays open.
        const int copy = ::fcntl(file.Descriptor(), F_DUPFD_CLOEXEC, 0);
        if (copy >= 0) {
            // The stream owns its descriptor and closes it.
            ::lseek(copy, 0, SEEK_SET);
            TagLib::FileStream stream(copy, true);
            // True asks for audio properties, with average accuracy.
            TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Average);
            const int movieLength = out.lengthSeconds;
            ReadAudio(ref, request, out);
            if (out.lengthSeconds < 0)
                out.lengthSeconds = movieLength;
        }
    }
};

} // namespace

const MetadataReader& SongReader()
{
    static const Songs reader;
    return reader;
}

void ReadAudioBytes(const QByteArray& data, const MetadataRequest& request, FileMetadata& out)
{
    SetUpTagLib();
    TagLib::ByteVector bytes(data.constData(), unsigned(data.size()));
    TagLib::ByteVectorStream stream(bytes);
    TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Average);
    ReadAudio(ref, request, out);
}

} // namespace meta
