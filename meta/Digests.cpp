/*
 * Computes MD5, SHA-1, SHA-256 and CRC-32, chosen by bit flags, over an open file or a byte array.
 * DigestSet holds one hasher for each chosen kind and feeds every block to all of them.
 * ComputeDigests reads the file in 64 KiB blocks, adding the zeros of a sparse file's holes from
 * memory. Before each block it checks a stop flag that is shared by the whole process;
 * ScopedContentStop installs that flag, and nested scopes each restore the one they replaced.
 */
#include "meta/Digests.h"

#include "meta/FileMetadata.h"

#include <QCryptographicHash>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace meta {

namespace {

const std::array<quint32, 256>& CrcTable()
{
    // Built once, on first use, from the reflected CRC-32 polynomial 0xEDB88320, the one zip uses;
    // entry 0 is 0.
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
    // The CRC carries on from its last value, so adding "ab" and then "c" gives the same result as
    // adding "abc".
    void Add(const char* data, qsizetype size)
    {
        const QByteArrayView view(data, size);
        for (QCryptographicHash* h : {md5_.get(), sha1_.get(), sha256_.get()})
            if (h)
                h->addData(view);
        if (which_ & DigestCrc32)
            crc_ = Crc32(crc_, data, size);
    }
    // Kinds that were not asked for are missing from the hash. The CRC is written as 8 lowercase
    // hex digits, zero-padded; over no data it gives "00000000".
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

// The flag checked before each block; null means that nothing can stop a computation.
std::atomic<const std::atomic<bool>*> g_contentStop{nullptr};

constexpr qsizetype kBlock = 1 << 16;

} // namespace

// exchange keeps the flag it replaces, so nested scopes, ended in reverse order, put each earlier
// flag back.
ScopedContentStop::ScopedContentStop(const std::atomic<bool>* stop)
    : previous_(g_contentStop.exchange(stop))
{}

ScopedContentStop::~ScopedContentStop()
{
    g_contentStop.store(previous_);
}

bool ContentStopRequested()
{
    const std::atomic<bool>* stop = g_contentStop.load();
    return stop && stop->load();
}

quint32 Crc32(quint32 crc, const char* data, qsizetype size)
{
    const auto& table = CrcTable();
    // The complement on the way in and on the way out lets one result be passed back in for the
    // next chunk; starting from 0, "123456789" gives 0xCBF43926.
    crc = ~crc;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool ComputeDigests(int fd, unsigned which, QHash<unsigned, QString>& digests)
{
    DigestSet set(which);
    std::unique_ptr<char[]> buffer(new char[kBlock]);
    static const QByteArray zeros(kBlock, '\0');
    // A hole reads as zeros: they are added from memory, not read from the disk.
    auto addZeros = [&](off_t length) {
        for (; length > 0; length -= kBlock) {
            if (ContentStopRequested())
                return false;
            set.Add(zeros.constData(), qsizetype(std::min<off_t>(length, kBlock)));
        }
        return true;
    };
    // `end` is an absolute offset. With the position at 100000 and end at 131072, one read asks
    // for 31072 bytes. EINTR is retried, and a read of 0 ends the loop.
    auto readTo = [&](off_t end) { // from the position; end < 0: to the end of the file
        for (;;) {
            if (ContentStopRequested())
                return false;
            const off_t at = ::lseek(fd, 0, SEEK_CUR);
            const qsizetype want = end < 0 ? kBlock : qsizetype(std::min<off_t>(end - at, kBlock));
            if (want <= 0)
                return true;
            const ssize_t got = ::read(fd, buffer.get(), size_t(want));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return false;
            if (got == 0)
                return true;
            set.Add(buffer.get(), got);
        }
    };
    struct stat st;
    off_t at = ::lseek(fd, 0, SEEK_CUR);
    // Allocated blocks smaller than the size mark a sparse regular file: for instance a 1 MiB file
    // with 8 blocks (4096 bytes) on disk.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && at >= 0 &&
        off_t(st.st_blocks) * 512 < st.st_size) {
        // Sparse: its data, and zeros for its holes, up to the size it had.
        while (at < st.st_size) {
            off_t data = ::lseek(fd, at, SEEK_DATA);
            // ENXIO means there is no data after `at`, so the rest of the file up to its size is
            // one hole.
            if (data < 0 && errno == ENXIO)
                data = st.st_size; // a hole to the end
            else if (data < 0)
                break; // no hole support here: read on
            if (!addZeros(std::min(data, st.st_size) - at))
                return false;
            if (data >= st.st_size) {
                at = st.st_size;
                break;
            }
            off_t hole = ::lseek(fd, data, SEEK_HOLE);
            // SEEK_HOLE moves the file position, so it is set back to the data's start before
            // reading.
            if (hole < 0 || ::lseek(fd, data, SEEK_SET) != data)
                return false;
            // Clipped to the size seen by fstat; bytes written later are left to the final read.
            hole = std::min(hole, st.st_size);
            if (!readTo(hole))
                return false;
            at = hole;
        }
        // The position is set back to where hashing reached, whether the loop ended normally or
        // broke off without hole support.
        if (::lseek(fd, at, SEEK_SET) != at)
            return false;
    }
    if (!readTo(-1)) // what is left, and what was added since
        return false;
    // `digests` is replaced only when the whole file has been read without a stop request.
    digests = set.Result();
    return true;
}

// The same result for bytes held in memory, with no stop check.
QHash<unsigned, QString> DigestsOfBytes(const QByteArray& data, unsigned which)
{
    DigestSet set(which);
    set.Add(data.constData(), data.size());
    return set.Result();
}

} // namespace meta
