/*
 * Builds the reader table once, in a function-local static, and returns its address, so every
 * caller gets the same pointer.
 */
#include "meta/ReaderLibrary.h"

// Default visibility keeps the symbol findable by name when this is built as a shared module.
extern "C" __attribute__((visibility("default"))) const meta::ReaderLibrary*
velmora_reader_library()
{
    static const meta::ReaderLibrary library = [] {
        meta::ReaderLibrary l;
        l.pictures = &meta::PictureReader();
        l.documents = &meta::DocumentReader();
        l.ebooks = &meta::EbookReader();
        l.songs = &meta::SongReader();
        l.places = &meta::PlaceReader();
        l.takeFilmXmp = &meta::TakeFilmXmp;
        l.knownImageKey = &meta::KnownImageKey;
        return l;
    }();
    return &library;
}
