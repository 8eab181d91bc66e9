#pragma once
#include <QByteArray>

enum FileAttribute : int { AttrReadOnly = 1, AttrHidden = 2, AttrSystem = 4, AttrArchive = 32 };

struct AttributeChoice
{
    bool bChangeAttributes = false;
    int nAttributes = 0;
};

// Read-only: all write bits cleared / the owner's write bit given back. Hidden, system and
// archive: kept on FAT file systems through the FAT attribute ioctl, ignored elsewhere.
// Returns 0 or an errno value.
int ApplyAttributes(const QByteArray& path, int nAttributes);
