#include "run/PortableNames.h"

#include "base/RawName.h"
#include <algorithm>
#include <dirent.h>
#include <memory>

namespace {

constexpr int kMaxNumber = 100000; // "name (k).ext" tried up to this k, as for any taken name

QString Key(const QString& name)
{
    return name.toCaseFolded();
}

// "name (k).ext", split at the last dot; the stem gives up whole characters so that the name
// keeps within what Windows and Linux allow.
QString NumberedName(const QString& name, int k)
{
    const qsizetype lastDot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype dot = lastDot <= 0 ? name.size() : lastDot;
    QString stem = name.left(dot);
    const QString tail = QStringLiteral(" (%1)").arg(k) + name.mid(dot);
    while (!stem.isEmpty() &&
           (stem.size() + tail.size() > 255 || NameToBytes(stem + tail).size() > kMaxNameBytes)) {
        stem.chop(1);
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return stem + tail;
}

} // namespace

PortableNames::PortableNames(PortableModes modes, const QByteArray& directory,
                             const QList<QByteArray>& moving)
    : modes_(modes)
{
    if (!modes_.testFlag(Portable::Windows))
        return;
    // A directory that cannot be read leaves the exact collisions to the rename.
    const QByteArray path = directory.isEmpty() ? QByteArray(".") : directory;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.constData()), ::closedir);
    if (!dir)
        return;
    while (const dirent* e = ::readdir(dir.get())) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        const QString shown = NameFromBytes(name);
        onDisk_[Key(shown)] << shown;
    }
    for (const QByteArray& name : moving) {
        const QString shown = NameFromBytes(name);
        const auto held = onDisk_.find(Key(shown));
        if (held != onDisk_.end())
            held->removeOne(shown);
    }
}

bool PortableNames::Taken(const QString& key) const
{
    return !onDisk_.value(key).isEmpty() || given_.contains(key);
}

QString PortableNames::Holder(const QString& key) const
{
    const QStringList held = onDisk_.value(key);
    return held.isEmpty() ? given_.value(key) : held.first();
}

QString PortableNames::Apply(const QString& composed, QString* taken, QString* holder)
{
    if (!modes_)
        return composed;
    const QString portable = PortableName(composed, modes_);
    if (!modes_.testFlag(Portable::Windows))
        return portable;
    QString name = portable;
    if (Taken(Key(name))) {
        if (taken)
            *taken = portable;
        if (holder)
            *holder = Holder(Key(portable));
        // What is taken stays taken for the rest of the run: many files given one name do
        // not each try every "name (k)" from 2 again.
        int& next = nextNumber_[Key(portable)];
        for (int k = std::max(next, 2); k <= kMaxNumber; ++k) {
            name = NumberedName(portable, k);
            next = k + 1;
            if (!Taken(Key(name)))
                break;
        }
    }
    given_.insert(Key(name), name);
    return name;
}
