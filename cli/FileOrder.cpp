/*
 * Checks and applies the --sort keys. IsFileOrder accepts a word only when every comma-separated
 * key is one of FileOrderWords. OrderFiles first ranks the names in natural order by their shown
 * text. For each key up to the first "name" or "given", it builds one 64-bit value per file,
 * indexed by the file's place in `names`. It then stable-sorts the natural ranking on those value
 * vectors, key by key. The smallest qint64 marks a missing value, and such files sort after the
 * others.
 */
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
    // An empty word, or one with an empty part such as "name,", gives an empty key that no word
    // equals, so it is refused; a repeated key is accepted.
    const QStringList keys = word.split(QLatin1Char(','));
    return std::all_of(keys.cbegin(), keys.cend(),
                       [](const QString& key) { return words.contains(key); });
}

QList<QByteArray> OrderFiles(const QByteArray& directory, const QList<QByteArray>& names,
                             const QString& word)
{
    const QStringList keys = word.split(QLatin1Char(','));
    // A first key of "given" gives every file its own value, so later keys could never decide and
    // the list is returned untouched; so is a list of zero or one name.
    if (keys.first() == QLatin1String("given") || names.size() < 2)
        return names;
    // File-manager order first: equal keys keep it.
    std::vector<qsizetype> byName(size_t(names.size()));
    {
        // Compared as the file list shows them: the text made once for each.
        std::vector<QString> shown;
        shown.reserve(size_t(names.size()));
        for (qsizetype i = 0; i < names.size(); ++i) {
            shown.push_back(NameFromBytes(names.at(i)));
            byName[size_t(i)] = i;
        }
        // Stable, so names the natural comparison finds equal keep the order they were given in.
        std::stable_sort(byName.begin(), byName.end(), [&shown](qsizetype a, qsizetype b) {
            return NaturalLess(shown[size_t(a)], shown[size_t(b)]);
        });
    }

    // For each key, a value a file (by its place in `names`); a file without one comes after
    // those with one, and the next key decides between two without.
    constexpr qint64 kNone = std::numeric_limits<qint64>::min();
    std::vector<std::vector<qint64>> values;
    for (const QString& key : keys) {
        // Every slot starts as kNone, so a file whose value cannot be read stays without one.
        std::vector<qint64> v(size_t(names.size()), kNone);
        if (key == QLatin1String("name")) {
            // The value is the file's rank in natural order: the first name shown gets 0, the next
            // 1, and so on.
            for (size_t at = 0; at < byName.size(); ++at)
                v[size_t(byName[at])] = qint64(at);
        } else if (key == QLatin1String("given")) {
            for (qsizetype i = 0; i < names.size(); ++i)
                v[size_t(i)] = i;
        } else if (key == QLatin1String("taken")) {
            meta::MetadataRequest request;
            request.image = true;
            QList<QByteArray> ordered;
            ordered.reserve(names.size());
            for (const qsizetype i : byName)
                ordered << names.at(i);
            // The metadata is asked for in natural order and taken back in that same order below.
            meta::MetadataAhead ahead(directory, ordered, request);
            for (const qsizetype i : byName) {
                const meta::FileMetadata facts = ahead.Take(names.at(i));
                // The clock time the camera wrote, compared as written.
                if (facts.taken)
                    v[size_t(i)] = facts.taken->toMSecsSinceEpoch();
            }
        } else {
            // Any key other than "size" here is read as the last modification time.
            const bool size = key == QLatin1String("size");
            for (qsizetype i = 0; i < names.size(); ++i) {
                const FileFacts facts = ReadFileFacts(FileAt{directory, names.at(i)});
                if (facts.ok)
                    v[size_t(i)] = size ? facts.size : facts.modified.toMSecsSinceEpoch();
            }
        }
        values.push_back(std::move(v));
        if (key == QLatin1String("name") || key == QLatin1String("given"))
            break; // every file has its own: no later key can decide
    }
    std::vector<qsizetype> order = byName;
    // Example with "taken,name": when a has no date (kNone) and b has 100, the comparison of a
    // against b returns false and b against a returns true, so b comes first; two files without a
    // date tie on "taken" and fall through to their "name" ranks.
    std::stable_sort(order.begin(), order.end(), [&values](qsizetype a, qsizetype b) {
        for (const std::vector<qint64>& v : values) {
            const qint64 x = v[size_t(a)];
            const qint64 y = v[size_t(b)];
            if (x == y)
                continue;
            if (x == kNone || y == kNone)
                return y == kNone;
            return x < y;
        }
        // All keys equal: not less, and the stable sort keeps natural order.
        return false;
    });
    QList<QByteArray> out;
    out.reserve(names.size());
    for (const qsizetype i : order)
        out << names.at(i);
    return out;
}
