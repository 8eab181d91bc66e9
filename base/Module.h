#pragma once
// Parts of the program that need large libraries (Exiv2, poppler, TagLib, the JavaScript
// engine) live in modules of their own, loaded the first time a run needs them: a run that
// only changes letter case maps none of those libraries.
#include <QString>

// The entry `entry` of the module `file` (e.g. "velmora-metadata.so"), found beside the
// running program (the build tree) or in the program's own library folder (installed); never
// through the environment or the working directory. Null with the reason in `problem`.
void* LoadModuleEntry(const char* file, const char* entry, QString* problem);
