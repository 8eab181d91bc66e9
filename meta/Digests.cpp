#include "meta/Digests.h"

#include "meta/FileMetadata.h"

#include <QCryptographicHash>

#include <array>
#include <cerrno>
#include <memory>
#include <unistd.h>

namespace meta {

namespace {

const std::array<quint32, 256>& CrcTable()
{
    static const std::array<quint32, 256> table = []() {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

class DigestSet
{
public:
    explicit DigestSet(unsigned which) : which_(which)
    {
        if (which & DigestMd5)
            md5_ = std::make_unique<QCryptographicHash>(QCryptographicHash::Md5);
        if (which & DigestSha1)
            sha1_ = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha1);
        if (which & DigestSha256)
            sha256_ = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    }
    void Add(const char* data, qsizetype size)
    {
        const QByteArrayView view(data, size);
        for (QCryptographicHash* h : {md5_.get(), sha1_.get(), sha256_.get()})
            if (h)
                h->addData(view);
        if (which_ & DigestCrc32)
            crc_ = Crc32(crc_, data, size);
    }
    QHash<unsigned, QString> Result() const
    {
        QHash<unsigned, QString> out;
        if (md5_)
            out.insert(DigestMd5, QString::fromLatin1(md5_->result().toHex()));
        if (sha1_)
            out.insert(DigestSha1, QString::fromLatin1(sha1_->result().toHex()));
        if (sha256_)
            out.insert(DigestSha256, QString::fromLatin1(sha256_->result().toHex()));
        if (which_ & DigestCrc32)
            out.insert(DigestCrc32, QStringLiteral("%1").arg(crc_, 8, 16, QLatin1Char('0')));
        return out;
    }

private:
    unsigned which_;
    std::unique_ptr<QCryptographicHash> md5_;
    std::unique_ptr<QCryptographicHash> sha1_;
    std::unique_ptr<QCryptographicHash> sha256_;
    quint32 crc_ = 0;
};

} // namespace

quint32 Crc32(quint32 crc, const char* data, qsizetype size)
{
    const auto& table = CrcTable();
    crc = ~crc;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool ComputeDigests(int fd, unsigned which, QHash<unsigned, QString>& digests)
{
    DigestSet set(which);
    std::unique_ptr<char[]> buffer(new char[1 << 16]);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.get(), 1 << 16);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        set.Add(buffer.get(), got);
    }
    digests = set.Result();
    return true;
}

QHash<unsigned, QString> DigestsOfBytes(const QByteArray& data, unsigned which)
{
    DigestSet set(which);
    set.Add(data.constData(), data.size());
    return set.Result();
}

} // namespace meta
