#include "meta/FileMetadata.h"

#include "base/FileSystem.h"
#include "meta/MetadataReader.h"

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

// Every kind of file, each reader in its turn.
class AllReaders : public MetadataReader
{
public:
    bool Takes(const FileAt&, const MetadataRequest& request) const override
    {
        return request.Any();
    }
    void Read(const FileAt& file, const MetadataRequest& request, FileMetadata& out) const override
    {
        for (const MetadataReader* reader :
             {&PictureReader(), &MovieReader(), &DocumentReader(), &EbookReader(), &SongReader(),
              &PlaceReader(), &DigestReader()}) {
            if (reader->Takes(file, request))
                reader->Read(file, request, out);
        }
    }
};

} // namespace

const QByteArray& FileAt::Head() const
{
    if (!head_) {
        head_.emplace();
        // A read that fails leaves no bytes behind to be taken for the file's.
        if (!ReadAt(0, std::min<qint64>(Size(), 16384), *head_))
            head_->clear();
    }
    return *head_;
}

bool FileAt::IsPdf() const
{
    const QByteArray& head = Head();
    // memmem: QByteArray's search costs more than the rest of a photo's reading.
    return ::memmem(head.constData(), size_t(std::min<qsizetype>(head.size(), 1024)), "%PDF-", 5) !=
           nullptr;
}

bool FileAt::IsZip() const
{
    return Head().startsWith("PK\x03\x04");
}

bool FileAt::ReadAt(qint64 offset, qint64 length, QByteArray& out) const
{
    // The boxes of a small picture or film lie in its head, already read.
    if (head_ && offset >= 0 && length >= 0 && offset <= head_->size() &&
        length <= head_->size() - offset) {
        out = head_->mid(offset, length);
        return true;
    }
    return meta::ReadAt(fd_, Size(), offset, length, out);
}

QString FromStd(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
}

QString DamagedText(const char* what, const std::exception& e)
{
    return QStringLiteral("damaged %1: %2")
        .arg(QLatin1String(what), QString::fromLocal8Bit(e.what()).trimmed());
}

bool ReadAt(int fd, qint64 size, qint64 offset, qint64 length, QByteArray& out)
{
    if (offset < 0 || length < 0 || offset > size || length > size - offset)
        return false;
    out.resize(length);
    return ReadExactly(fd, offset, out.data(), length);
}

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
