#pragma once
// The portable step of a run: each composed name made portable (naming/PortableName.h), in
// list order. Under `windows` a name must also differ, letter case ignored, from every name of
// the directory (read once) and from every name given earlier in the run: one that does not
// gets the next free "name (k).ext", as a taken name does. The names of the files the run
// moves do not count: the run moves them out of the way as it does for any name. Exact
// collisions are left to the run, which finds them on disk.
#include "naming/PortableName.h"
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class PortableNames
{
public:
    // `directory` is read only when `modes` hold `windows`; `moving` are the old names of the
    // files the run renames (none for a copy).
    PortableNames(PortableModes modes, const QByteArray& directory,
                  const QList<QByteArray>& moving);

    // The name a file is to get in place of `composed`. Called once a file, in list order.
    // When a name that differs only in letter case holds the portable name, `taken` receives
    // that portable name (the one asked for), `holder` the name that holds it, and the result
    // is the next free one.
    QString Apply(const QString& composed, QString* taken = nullptr, QString* holder = nullptr);

private:
    bool Taken(const QString& key) const;
    QString Holder(const QString& key) const;

    PortableModes modes_;
    // Case-folded names of the directory, with the names that fold so (most often one).
    QHash<QString, QStringList> onDisk_;
    QHash<QString, QString> given_;  // case-folded names given in this run: the name given
    QHash<QString, int> nextNumber_; // a folded portable name: the k its next free name tries
};
