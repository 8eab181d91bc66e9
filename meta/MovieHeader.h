#pragma once
// The movie header ('mvhd' inside 'moov') of an MP4, MOV or 3GP file, found by walking the
// boxes. No length or offset in the file is trusted: every box must lie inside its parent.
#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace meta {

struct MovieHeader
{
    qint64 creationSecs = 0; // seconds since 1970-01-01 UTC; 0: not recorded
    qint64 durationMs = -1;  // -1: unknown
};

// Reads `length` bytes at `offset` into `out`; false when they cannot all be read.
using ReadAtFunction = std::function<bool(qint64 offset, qint64 length, QByteArray& out)>;

// `size` is the file's size. Nothing when the file is no such movie or its header is damaged.
std::optional<MovieHeader> ReadMovieHeader(qint64 size, const ReadAtFunction& readAt);
std::optional<MovieHeader> ReadMovieHeaderBytes(const QByteArray& data);

} // namespace meta
