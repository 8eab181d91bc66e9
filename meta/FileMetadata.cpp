#include "meta/FileMetadata.h"

#include "base/FileSystem.h"
#include "meta/MetadataReader.h"
#include "meta/ReaderLibrary.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace meta {

namespace {

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Every kind of file, each reader in its turn. The readers of pictures, documents, songs and
// places are in the module, loaded when a request first needs one of them.
class AllReaders : public MetadataReader
{
public:
    bool Takes(const FileAt&, const MetadataRequest& request) const override
    {
        return request.Any();
    }
    void Read(const FileAt& file, const MetadataRequest& request, FileMetadata& out) const override
    {
        // A module not needed, or that cannot be loaded, gives no reader (its readers null).
        static const ReaderLibrary kNone{};
        const ReaderLibrary* loaded = nullptr;
        if (request.image || request.audio || request.document || request.place)
            loaded = Readers(&out.problem);
        const ReaderLibrary& l = loaded ? *loaded : kNone;
        for (const MetadataReader* reader : {l.pictures, &MovieReader(), l.documents, l.ebooks,
                                             l.songs, l.places, &DigestReader()}) {
            if (reader && reader->Takes(file, request))
                reader->Read(file, request, out);
        }
    }
};

} // namespace

QString LengthText(int seconds)
{
    if (seconds < 0)
        return QString();
    const int h = seconds / 3600;
    const int m = seconds / 60 % 60;
    const int s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

FileMetadata ReadFileMetadata(const QByteArray& path, const MetadataRequest& request)
{
    FileMetadata out;
    if (!request.Any())
        return out;
    // Non-blocking, so that a FIFO put in the file's place cannot hold the open.
    const FileDescriptor file(
        ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st;
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0) {
        out.problem = QStringLiteral("the file cannot be opened");
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.problem = QStringLiteral("not a regular file");
        return out;
    }
    static const AllReaders readers;
    static const CachedReader cached(readers);
    cached.Read(FileAt(file.get(), st, path), request, out);
    return out;
}

} // namespace meta
