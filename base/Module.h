#pragma once
// Parts of the program that need large libraries (Exiv2, poppler, TagLib, the JavaScript
// engine) live in modules of their own, loaded the first time a run needs them: a run that
// only changes letter case maps none of those libraries.
#include <QString>

// The entry `entry` of the module `file` (e.g. "velmora-metadata.so"), found beside the
// running program (the build tree) or in the program's own library folder (installed); never
// through the environment or the working directory. Null with the reason in `problem`.
void* LoadModuleEntry(const char* file, const char* entry, QString* problem);

// A module's table of entries, as its entry function gives it.
template <typename Table> struct LoadedModule
{
    const Table* table = nullptr;
    QString problem; // why there is none
};

// The table of the module `file`: from `linked` when the program holds the module's code itself
// (tests, fuzzers), else from the module's entry `entry`; refused when its version (the table's
// `version`, against Table::kVersion) is another build's.
template <typename Table>
LoadedModule<Table> LoadModuleTable(const Table* (*linked)(), const char* file, const char* entry)
{
    using Entry = const Table* (*)();
    LoadedModule<Table> loaded;
    Entry function = linked;
    if (!function)
        function = reinterpret_cast<Entry>(LoadModuleEntry(file, entry, &loaded.problem));
    if (!function)
        return loaded;
    const Table* table = function();
    if (table && table->version == Table::kVersion)
        loaded.table = table;
    else
        loaded.problem = QStringLiteral("%1 is of another version").arg(QLatin1String(file));
    return loaded;
}
