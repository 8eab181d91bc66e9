#include "cli/FileOrder.h"

#include "base/RawName.h"
#include "meta/MetadataAhead.h"
#include "naming/FileFacts.h"
#include "shell/DirectoryReader.h"

#include <algorithm>
#include <limits>
#include <vector>

QStringList FileOrderWords()
{
    return {QStringLiteral("name"), QStringLiteral("taken"), QStringLiteral("date"),
            QStringLiteral("size"), QStringLiteral("given")};
}

bool IsFileOrder(const QString& word)
{
    static const QStringList words = FileOrderWords();
    return words.contains(word);
}

QList<QByteArray> OrderFiles(const QByteArray& directory, const QList<QByteArray>& names,
                             const QString& word)
{
    if (word == QLatin1String("given") || names.size() < 2)
        return names;
    QList<QByteArray> byName;
    {
        // Compared as the file list shows them: the text made once for each.
        std::vector<std::pair<QString, qsizetype>> shown;
        shown.reserve(size_t(names.size()));
        for (qsizetype i = 0; i < names.size(); ++i)
            shown.emplace_back(NameFromBytes(names.at(i)), i);
        std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
            return NaturalLess(a.first, b.first);
        });
        byName.reserve(names.size());
        for (const auto& entry : shown)
            byName << names.at(entry.second);
    }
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
            const FileFacts facts = ReadFileFacts(FileAt{directory, byName.at(i)});
            const qint64 key = !facts.ok ? kLast
                               : size    ? facts.size
                                         : facts.modified.toMSecsSinceEpoch();
            keyed.push_back({key, i});
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    QList<QByteArray> out;
    out.reserve(byName.size());
    for (const Keyed& k : keyed)
        out << byName.at(k.index);
    return out;
}
