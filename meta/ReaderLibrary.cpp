/*
 * Looks up the reader table once per process. Readers hands LoadModuleTable the linked-in entry
 * together with the module's file and symbol names, and keeps the result. IsImageKey asks that
 * table.
 */
#include "meta/ReaderLibrary.h"

#include "base/Module.h"
#include "meta/FileMetadata.h"

// Defined when the readers are linked into the program itself.
extern "C" const meta::ReaderLibrary* velmora_reader_library() __attribute__((weak));

namespace meta {

const ReaderLibrary* Readers(QString* problem)
{
    // A function-local static, so the load is tried once and later calls reuse the result, a
    // failure included; the weak entry's address is null when the program does not define it.
    static const LoadedModule<ReaderLibrary> loaded = LoadModuleTable<ReaderLibrary>(
        velmora_reader_library, "velmora-metadata.so", "velmora_reader_library");
    if (!loaded.table && problem)
        *problem = QStringLiteral("the metadata readers cannot be loaded: %1").arg(loaded.problem);
    return loaded.table;
}

bool IsImageKey(const QString& key)
{
    const ReaderLibrary* library = Readers();
    // Without a loadable table no key counts as an image key.
    return library && library->knownImageKey(key);
}

} // namespace meta
