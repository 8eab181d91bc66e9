/*
 * A metadata reader that takes a file only when the request asks for some digest, and that hashes
 * the open file from its start.
 */
#include "meta/Digests.h"
#include "meta/MetadataReader.h"

#include <unistd.h>

namespace meta {

namespace {

class Digests : public MetadataReader
{
public:
    bool Takes(const FileAt&, const MetadataRequest& request) const override
    {
        return request.digests != 0;
    }
    void Read(const FileAt& file, const MetadataRequest& request, FileMetadata& out) const override
    {
        // ComputeDigests reads from the descriptor's current position, so the descriptor is
        // rewound first. On failure only `problem` is set, and `out.digests` keeps what it held.
        const int fd = file.Descriptor();
        ::lseek(fd, 0, SEEK_SET);
        if (!ComputeDigests(fd, request.digests, out.digests))
            out.problem = QStringLiteral("the file cannot be read");
    }
};

} // namespace

const MetadataReader& DigestReader()
{
    static const Digests reader;
    return reader;
}

} // namespace meta
