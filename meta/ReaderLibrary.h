#pragma once
// The readers that need large libraries (Exiv2, TagLib, poppler, libarchive, libgeonames) are
// built into a module of their own, velmora-metadata.so, loaded the first time a run asks for
// what only they read. Internal to meta/.
#include "meta/MetadataReader.h"

namespace meta {

struct ReaderLibrary
{
    // Raised whenever this table changes shape: a module of another build is refused.
    static constexpr int kVersion = 1;
    int version = kVersion;
    const MetadataReader* pictures = nullptr;
    const MetadataReader* documents = nullptr;
    const MetadataReader* ebooks = nullptr;
    const MetadataReader* songs = nullptr;
    const MetadataReader* places = nullptr;
    void (*takeFilmXmp)(const QByteArray& packet, FileMetadata& out) = nullptr;
    bool (*knownImageKey)(const QString& key) = nullptr;
};

// The module's readers, loaded at the first call; null when it cannot be loaded, with the
// reason in `problem` when given.
const ReaderLibrary* Readers(QString* problem = nullptr);

} // namespace meta

// The module's one entry. Programs that link the readers in (tests, fuzzers) define it too,
// and are then given their own.
extern "C" const meta::ReaderLibrary* velmora_reader_library();
