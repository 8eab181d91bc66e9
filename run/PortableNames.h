#pragma once
// The portable step of a run: each composed name made portable (naming/PortableName.h), in
// list order. Under `windows` a name must also differ, letter case ignored, from every name of
// the directory (read once) and from every name given earlier in the run: one that does not
// gets the next free "name (k).ext", as a taken name does. Exact collisions are left to the
// rename, which finds them on disk.
#include "naming/PortableName.h"
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

class PortableNames
{
public:
    // `directory` is read only when `modes` hold `windows`.
    PortableNames(PortableModes modes, const QByteArray& directory);

    // The name the file now called `oldName` is to get in place of `composed`. Called once a
    // file, in list order.
    QString Apply(const QString& oldName, const QString& composed);

private:
    bool Taken(const QString& key) const;

    PortableModes modes_;
    QHash<QString, int> onDisk_; // case-folded names of the directory, with their count
    QSet<QString> given_;        // case-folded names given in this run
};
