/*
 * Groups the selected files with the other files of their folders that share their name before the
 * last dot (their stem), so that renaming one file can carry its companions along.
 * GatherCompanions reads each folder once through the caller's listing function and groups its
 * files by stem with GroupsOf, keeping only groups of two or more. It picks one leader per group
 * and rebuilds the batch so that each leader is followed by its companions. GatherCompanionsIn
 * supplies the listing from disk, and CompanionName builds a companion's new name from the name
 * its leader was given.
 */
#include "run/Companions.h"

#include "base/RawName.h"
#include "naming/TextOps.h"
#include "shell/DirectoryReader.h"
#include <QHash>
#include <QSet>

namespace {

// What lies before the last dot, or the whole name without one.
QByteArray Stem(const QByteArray& name)
{
    // The last dot only: "a.tar.gz" has the stem "a.tar".
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? name : name.left(dot);
}

// One file of a group, as GroupsOf records it.
struct Member
{
    QByteArray name; // bare
    QByteArray file; // a whole-name sidecar: the file it is named after; else empty
};

// The groups of one folder, by stem, each with its members in file-manager order.
QHash<QByteArray, QList<Member>> GroupsOf(const QList<QByteArray>& files)
{
    // A name whose stem is itself a file of the folder is told apart from one that only shares a
    // prefix by looking that stem up here.
    const QSet<QByteArray> present(files.cbegin(), files.cend());
    QHash<QByteArray, QList<Member>> groups;
    for (const QByteArray& name : files) {
        const QByteArray stem = Stem(name);
        if (stem.isEmpty())
            continue; // ".profile" and ".bashrc" share no prefix
        if (stem.contains('.') && present.contains(stem)) {
            // IMG_0001.CR2.xmp: IMG_0001.CR2's sidecar, in that file's group.
            const QByteArray key = Stem(stem);
            // ".x.xmp" beside ".x" gives the key Stem(".x"), which is empty, so that sidecar joins
            // no group.
            if (!key.isEmpty())
                groups[key].append(Member{name, stem});
            continue;
        }
        groups[stem].append(Member{name, QByteArray()});
    }
    return groups;
}

} // namespace

// "a/b/c.jpg" gives "a/b/", with the slash kept so that folder + bare name rebuilds the path; a
// name without a slash gives an empty folder.
QByteArray FolderOfName(const QByteArray& name)
{
    const qsizetype slash = name.lastIndexOf('/');
    return slash < 0 ? QByteArray() : name.left(slash + 1);
}

CompanionBatch
GatherCompanions(const QList<QByteArray>& selected,
                 const std::function<QList<QByteArray>(const QByteArray&)>& listFolder)
{
    CompanionBatch batch;
    // Until a group with a leader is found, the batch is the selection unchanged: every name
    // counted and roles left empty.
    batch.counted = int(selected.size());
    batch.names = selected;

    // Each folder of the selection is read once.
    struct Folder
    {
        QHash<QByteArray, QList<Member>> groups;
        QHash<QByteArray, QByteArray> groupOf; // member -> stem of its group
    };
    QHash<QByteArray, Folder> folders;
    const QSet<QByteArray> chosen(selected.cbegin(), selected.cend());
    const auto folderOf = [&](const QByteArray& folder) -> Folder& {
        auto it = folders.find(folder);
        if (it != folders.end())
            return *it;
        Folder f;
        QList<QByteArray> files = listFolder(folder);
        // A selected file the listing left out (a filter, a name made meanwhile) still counts.
        const QSet<QByteArray> listed(files.cbegin(), files.cend());
        for (const QByteArray& name : selected) {
            if (FolderOfName(name) == folder) {
                const QByteArray bare = name.mid(folder.size());
                if (!listed.contains(bare))
                    files << bare;
            }
        }
        f.groups = GroupsOf(files);
        // A group of one file has no companions; only members of the groups kept here get an entry
        // in groupOf.
        for (auto g = f.groups.begin(); g != f.groups.end();) {
            if (g->size() < 2) {
                g = f.groups.erase(g);
                continue;
            }
            for (const Member& m : *g)
                f.groupOf.insert(m.name, g.key());
            ++g;
        }
        return *folders.insert(folder, std::move(f));
    };

    // The leader of each group: its first selected member that is not a whole-name sidecar.
    QHash<QByteArray, QByteArray> leaders; // folder + stem -> the leader's name
    bool any = false;
    for (const QByteArray& name : selected) {
        const QByteArray folder = FolderOfName(name);
        Folder& f = folderOf(folder);
        const QByteArray bare = name.mid(folder.size());
        const auto stem = f.groupOf.constFind(bare);
        if (stem == f.groupOf.constEnd())
            continue;
        const QByteArray key = folder + *stem;
        if (leaders.contains(key))
            continue;
        // A selected whole-name sidecar cannot lead, so a later selected member of its group may
        // still become the leader.
        for (const Member& m : f.groups.value(*stem)) {
            if (m.name == bare && m.file.isEmpty()) {
                leaders.insert(key, name);
                any = true;
            }
        }
    }
    if (!any)
        return batch;

    // From here `counted` covers only the entries that are not companions: the leaders and the
    // selected files outside any led group.
    batch.names.clear();
    batch.counted = 0;
    QSet<QByteArray> placed;
    for (const QByteArray& name : selected) {
        if (placed.contains(name))
            continue;
        const QByteArray folder = FolderOfName(name);
        Folder& f = folderOf(folder);
        const auto stem = f.groupOf.constFind(name.mid(folder.size()));
        const QByteArray leader =
            stem == f.groupOf.constEnd() ? QByteArray() : leaders.value(folder + *stem);
        if (leader.isEmpty()) {
            batch.names << name;
            batch.roles.push_back(CompanionRole{});
            ++batch.counted;
            placed.insert(name);
            continue;
        }
        // A selected member that is not its group's leader is skipped, even when it comes before
        // the leader in the selection; it is added with the leader, and `placed` keeps it from
        // appearing twice.
        if (leader != name)
            continue; // placed with its leader
        const qsizetype at = batch.names.size();
        batch.names << name;
        batch.roles.push_back(CompanionRole{});
        ++batch.counted;
        placed.insert(name);
        // The members of the same prefix, then the sidecars, each after its file.
        QHash<QByteArray, qsizetype> indexOf;
        indexOf.insert(name.mid(folder.size()), at);
        const QList<Member>& members = f.groups.value(*stem);
        // Pass 0 adds the members sharing the stem and pass 1 the whole-name sidecars, so a
        // sidecar's file already has an index in indexOf when the sidecar is added.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Member& m : members) {
                const QByteArray path = folder + m.name;
                if (m.file.isEmpty() != (pass == 0) || path == name)
                    continue;
                CompanionRole role;
                role.leader = at;
                // -1 when the file the sidecar is named after was not added before it within this
                // group.
                role.file = m.file.isEmpty() ? -1 : indexOf.value(m.file, -1);
                role.selected = chosen.contains(path);
                indexOf.insert(m.name, batch.names.size());
                batch.names << path;
                batch.roles.push_back(role);
                placed.insert(path);
            }
        }
    }
    return batch;
}

CompanionBatch GatherCompanionsIn(const QByteArray& directory, const QList<QByteArray>& selected)
{
    // A folder part of a selected name is taken relative to `directory`: the empty folder reads
    // `top` itself, and any other folder is joined to it without its trailing slash.
    const QByteArray top = directory.isEmpty() ? QByteArray(".") : directory;
    return GatherCompanions(selected, [&top](const QByteArray& folder) {
        DirectoryFilter filter;
        filter.hidden = true;
        filter.texts = false;
        const QList<DirEntry> entries =
            ReadDirectory(folder.isEmpty() ? top : JoinPath(top, folder.chopped(1)), filter);
        QList<QByteArray> files;
        files.reserve(entries.size());
        for (const DirEntry& entry : entries)
            files << entry.raw;
        return files;
    });
}

QString CompanionName(const QString& named, bool wholeName, const QString& extension,
                      const QString& ownExtension)
{
    // With named "Trip.jpg", no extension and ownExtension "xmp": "Trip.xmp" normally,
    // "Trip.jpg.xmp" when wholeName is set.
    const QString base = wholeName ? named : GetPrefix(named);
    const QString& ext = extension.isEmpty() ? ownExtension : extension;
    return ext.isEmpty() ? base : base + QLatin1Char('.') + ext;
}
