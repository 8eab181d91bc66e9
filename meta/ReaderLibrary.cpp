#include "meta/ReaderLibrary.h"

#include "base/Module.h"
#include "meta/FileMetadata.h"

// Defined when the readers are linked into the program itself.
extern "C" const meta::ReaderLibrary* velmora_reader_library() __attribute__((weak));

namespace meta {

namespace {

struct Loaded
{
    const ReaderLibrary* library = nullptr;
    QString problem;
};

const Loaded& Load()
{
    static const Loaded loaded = [] {
        Loaded l;
        using Entry = const ReaderLibrary* (*)();
        Entry entry = velmora_reader_library;
        if (!entry)
            entry = reinterpret_cast<Entry>(
                LoadModuleEntry("velmora-metadata.so", "velmora_reader_library", &l.problem));
        if (!entry)
            return l;
        const ReaderLibrary* library = entry();
        if (!library || library->version != ReaderLibrary::kVersion)
            l.problem = QStringLiteral("velmora-metadata.so is of another version");
        else
            l.library = library;
        return l;
    }();
    return loaded;
}

} // namespace

const ReaderLibrary* Readers(QString* problem)
{
    const Loaded& loaded = Load();
    if (!loaded.library && problem)
        *problem = QStringLiteral("the metadata readers cannot be loaded: %1").arg(loaded.problem);
    return loaded.library;
}

bool IsImageKey(const QString& key)
{
    const ReaderLibrary* library = Readers();
    return library && library->knownImageKey(key);
}

} // namespace meta
