#pragma once
// Companion files stay together: the files of one folder whose names differ only in their
// extension (a camera's IMG_0001.CR2 and IMG_0001.JPG, an editor's IMG_0001.xmp) form a group,
// with the sidecars named after one of them plus one more extension (IMG_0001.CR2.xmp). The
// rules name one file of the group, its leader; every other member takes the leader's new
// prefix with its own extension, a whole-name sidecar its file's new name and its extension,
// and the counters count the group once.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

struct CompanionRole
{
    qsizetype leader = -1; // the index of the name it follows; -1: the rules name it
    qsizetype file = -1;   // a whole-name sidecar: the index of the file it is named after
    bool selected = true;  // false: not selected, brought along by its leader
};

struct CompanionBatch
{
    // The selection in its order, each group's members right after its leader (a sidecar
    // after its file): the leader's new name is known when theirs is made.
    QList<QByteArray> names;
    // One a name; empty when no selected file has a companion.
    std::vector<CompanionRole> roles;
    // The names the rules name: what the counters count.
    int counted = 0;
};

// `selected`: names in the run's directory in list order, each a bare name or a path below it
// ("2024/IMG_0001.JPG"). `listFolder` gives the names of the files of one of its folders (""
// for the directory itself, else "2024"), as on disk, in file-manager order. The leader of a
// group is its first selected member that is not a whole-name sidecar; a group whose selected
// members are all such sidecars follows no one and brings no one along.
CompanionBatch
GatherCompanions(const QList<QByteArray>& selected,
                 const std::function<QList<QByteArray>(const QByteArray&)>& listFolder);

// The same with the folders read from the disk below `directory` (files of every kind that
// a file list may show, hidden ones too).
CompanionBatch GatherCompanionsIn(const QByteArray& directory, const QList<QByteArray>& selected);

// The new name of a member: `named` is the new name of what it follows (the leader for a
// member of the same prefix, its file for a whole-name sidecar), `extension` its own extension
// as the rules make it, `ownExtension` as it is. A member of the same prefix takes the
// part of `named` before its last dot; a sidecar all of it. An extension the rules leave
// empty is kept as it is: the file would lose its type, and the group its pair.
QString CompanionName(const QString& named, bool wholeName, const QString& extension,
                      const QString& ownExtension);

// The folder part of a name of the run ("" for a bare name, "2024/trip/" for a path).
QByteArray FolderOfName(const QByteArray& name);
