#include "cli/FileOrder.h"

#include "meta/MetadataAhead.h"
#include "naming/FileFacts.h"
#include "shell/DirectoryReader.h"

#include <algorithm>
#include <limits>
#include <vector>

bool IsFileOrder(const QString& word)
{
    static const QStringList words = {QStringLiteral("name"), QStringLiteral("taken"),
                                      QStringLiteral("date"), QStringLiteral("size"),
                                      QStringLiteral("given")};
    return words.contains(word);
}

QStringList OrderFiles(const QByteArray& directory, const QStringList& names, const QString& word)
{
    if (word == QLatin1String("given") || names.size() < 2)
        return names;
    QStringList byName = names;
    std::stable_sort(byName.begin(), byName.end(), NaturalLess);
    if (word == QLatin1String("name"))
        return byName;

    struct Keyed
    {
        qint64 key;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(byName.size()));
    constexpr qint64 kLast = std::numeric_limits<qint64>::max();
    if (word == QLatin1String("taken")) {
        meta::MetadataRequest request;
        request.image = true;
        meta::MetadataAhead ahead(directory, byName, request);
        for (qsizetype i = 0; i < byName.size(); ++i) {
            const meta::FileMetadata values = ahead.Take(byName.at(i));
            // The clock time the camera wrote, compared as written.
            keyed.push_back({values.taken ? values.taken->toMSecsSinceEpoch() : kLast, i});
        }
    } else {
        const bool size = word == QLatin1String("size");
        for (qsizetype i = 0; i < byName.size(); ++i) {
            const FileFacts facts = ReadFileFacts(directory, byName.at(i));
            const qint64 key = !facts.ok ? kLast
                               : size    ? facts.size
                                         : facts.modified.toMSecsSinceEpoch();
            keyed.push_back({key, i});
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    QStringList out;
    out.reserve(byName.size());
    for (const Keyed& k : keyed)
        out << byName.at(k.index);
    return out;
}
