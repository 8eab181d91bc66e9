#include "shell/DirectoryReader.h"

#include "base/RawName.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// The collator of the current default locale. The C locale compares code units and would
// ignore numbers, so it falls back to the root order of English. One per thread: a collator
// is not safe to share between threads.
struct ThreadCollator
{
    std::unique_ptr<QCollator> collator;
    QString localeName;
    // The order the collator gives to names of ASCII characters, as one byte a character
    // (see AsciiKey); made on first use.
    bool asciiKnown = false;
    bool asciiUsable = false;
    std::array<quint8, 128> rank{}; // 0: ignored
    quint8 numberRank = 0;          // where a number stands among the characters
};

ThreadCollator& CollatorState()
{
    thread_local ThreadCollator state;
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    if (!state.collator || state.localeName != locale.name()) {
        state.collator = std::make_unique<QCollator>(locale);
        state.collator->setNumericMode(true);
        state.collator->setCaseSensitivity(Qt::CaseInsensitive);
        state.localeName = locale.name();
        state.asciiKnown = false;
    }
    return state;
}

QCollator& Collator()
{
    return *CollatorState().collator;
}

// Learns from the collator itself where each ASCII character stands: the characters it
// ignores, the rest in its order (letters of either case together), a number where "0"
// stands. Only a guess at the order of whole names: ReadDirectory checks the result.
void LearnAsciiOrder(ThreadCollator& state)
{
    state.asciiKnown = true;
    state.asciiUsable = false;
    QCollator& collator = *state.collator;
    std::vector<char16_t> chars;
    const QString ab = QStringLiteral("ab");
    for (char16_t c = 1; c < 128; ++c) {
        if (c > u'0' && c <= u'9')
            continue; // numbers stand where "0" does
        const QString around = QLatin1Char('a') + QChar(c) + QLatin1Char('b');
        if (c != u'0' && collator.compare(around, ab) == 0)
            state.rank[c] = 0;
        else
            chars.push_back(c);
    }
    std::stable_sort(chars.begin(), chars.end(), [&](char16_t a, char16_t b) {
        return collator.compare(QString(QChar(a)), QString(QChar(b))) < 0;
    });
    quint8 next = 1;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i > 0 && collator.compare(QString(QChar(chars[i - 1])), QString(QChar(chars[i]))) != 0)
            ++next;
        if (next > 250)
            return;
        if (chars[i] == u'0')
            state.numberRank = next;
        else
            state.rank[chars[i]] = next;
    }
    state.asciiUsable = state.numberRank != 0;
}

// A byte string whose order is the collator's order of ASCII names, as far as it was learnt:
// each character its rank, a number its rank, then how many digits it has without leading
// zeros, then those digits. False when the name is not ASCII or a number is too long.
bool AsciiKey(const ThreadCollator& state, const QByteArray& raw, std::string& key)
{
    key.clear();
    const qsizetype n = raw.size();
    for (qsizetype i = 0; i < n;) {
        const uchar c = uchar(raw.at(i));
        if (c >= 0x80)
            return false;
        if (c >= '0' && c <= '9') {
            qsizetype end = i;
            while (end < n && raw.at(end) >= '0' && raw.at(end) <= '9')
                ++end;
            qsizetype first = i;
            while (first + 1 < end && raw.at(first) == '0')
                ++first;
            if (end - first > 200)
                return false;
            key += char(state.numberRank);
            key += char(end - first);
            key.append(raw.constData() + first, size_t(end - first));
            i = end;
            continue;
        }
        if (state.rank[c] != 0)
            key += char(state.rank[c]);
        ++i;
    }
    return true;
}

// An ASCII name as the collator reads it, widened into `room` (a name has at most 255 bytes).
QStringView AsciiView(const QByteArray& raw, std::array<char16_t, 256>& room)
{
    const qsizetype n = std::min<qsizetype>(raw.size(), qsizetype(room.size()));
    for (qsizetype i = 0; i < n; ++i)
        room[size_t(i)] = char16_t(uchar(raw.at(i)));
    return QStringView(room.data(), n);
}

// Sorts `order` by the learnt ASCII order and checks the result against the collator: each
// name before its neighbour, or equal to it and before it by bytes. False when a name is not
// ASCII or the check fails; `order` is then to be sorted the slow way.
bool SortAscii(const QList<DirEntry>& entries, std::vector<qsizetype>& order)
{
    ThreadCollator& state = CollatorState();
    if (!state.asciiKnown)
        LearnAsciiOrder(state);
    if (!state.asciiUsable)
        return false;
    // All keys in one buffer, each ended by a zero byte, which no key holds: a key that is
    // the start of another then comes first, as it must. Sized once: a key is never longer
    // than its name and two bytes a number.
    qsizetype total = 0;
    for (const DirEntry& e : entries)
        total += e.raw.size() + 1;
    std::string arena;
    arena.reserve(size_t(total) * 2 + 16);
    // The sort moves small items that carry the first eight bytes of their key, so that most
    // comparisons never leave the array.
    struct Item
    {
        quint64 head;
        quint32 offset;
        quint32 index;
    };
    std::vector<Item> items(size_t(entries.size()));
    std::string key;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!AsciiKey(state, entries.at(i).raw, key))
            return false;
        if (arena.size() + key.size() + 1 > 0xffffffffu)
            return false;
        quint64 head = 0;
        for (size_t b = 0; b < 8; ++b)
            head = (head << 8) | (b < key.size() ? uchar(key[b]) : 0u);
        items[size_t(i)] = {head, quint32(arena.size()), quint32(i)};
        arena += key;
        arena += '\0';
    }
    const auto less = [&](const Item& a, const Item& b) {
        if (a.head != b.head)
            return a.head < b.head;
        const int c = std::strcmp(arena.data() + a.offset, arena.data() + b.offset);
        if (c != 0)
            return c < 0;
        return entries[a.index].raw < entries[b.index].raw;
    };
    // A long list is sorted in two halves at once, then merged.
    constexpr size_t kSplitFrom = 20000;
    if (items.size() < kSplitFrom) {
        std::sort(items.begin(), items.end(), less);
    } else {
        const auto middle = items.begin() + std::ptrdiff_t(items.size() / 2);
        std::thread helper([&]() { std::sort(middle, items.end(), less); });
        std::sort(items.begin(), middle, less);
        helper.join();
        std::inplace_merge(items.begin(), middle, items.end(), less);
    }
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].index;
    std::vector<Item>().swap(items);
    std::string().swap(arena);
    // Each neighbour pair through the collator; a long list in two halves, the second on a
    // thread of its own with its own collator (one is not to be shared between threads).
    const auto check = [&](QCollator& collator, size_t from, size_t to) {
        std::array<char16_t, 256> roomA;
        std::array<char16_t, 256> roomB;
        for (size_t i = from; i < to; ++i) {
            const DirEntry& a = entries[order[i - 1]];
            const DirEntry& b = entries[order[i]];
            // Every name here is ASCII (else it has no key): its text is its bytes widened.
            const int c = collator.compare(AsciiView(a.raw, roomA), AsciiView(b.raw, roomB));
            if (c > 0 || (c == 0 && !(a.raw < b.raw)))
                return false;
        }
        return true;
    };
    if (order.size() < kSplitFrom)
        return check(*state.collator, 1, order.size());
    const size_t middle = order.size() / 2;
    bool secondHalf = false;
    const QLocale locale = state.collator->locale();
    std::thread helper([&]() {
        QCollator own(locale);
        own.setNumericMode(true);
        own.setCaseSensitivity(Qt::CaseInsensitive);
        secondHalf = check(own, middle, order.size());
    });
    const bool firstHalf = check(*state.collator, 1, middle);
    helper.join();
    return firstHalf && secondHalf;
}

QList<uint> Folded(const QString& text)
{
    return text.toCaseFolded().toUcs4();
}

// Wildcard match of a folded name: `name(i)` is its i-th character, `pattern` a folded
// pattern of `*` and `?`.
template <typename Name, typename Pattern>
bool Match(qsizetype size, const Name& name, const Pattern& pattern)
{
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < size) {
        if (p < pattern.size() && (pattern[p] == '?' || uint(pattern[p]) == uint(name(n)))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// The patterns of a filter text, folded; empty when every name matches.
std::optional<QList<QList<uint>>> Patterns(const QString& text)
{
    QList<QList<uint>> out;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty())
            continue;
        if (pattern == QLatin1String("*") || pattern == QLatin1String("*.*"))
            return std::nullopt;
        out.append(Folded(pattern));
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

// The patterns as bytes when each is ASCII: an ASCII name is then matched without a string
// made for it (ASCII letters fold to their lower case, and nothing else folds to ASCII from
// ASCII).
std::optional<QList<QByteArray>> AsciiPatterns(const std::optional<QList<QList<uint>>>& patterns)
{
    if (!patterns)
        return std::nullopt;
    QList<QByteArray> out;
    for (const QList<uint>& pattern : *patterns) {
        QByteArray bytes;
        for (const uint c : pattern) {
            if (c >= 0x80)
                return std::nullopt;
            bytes += char(c);
        }
        out << bytes;
    }
    return out;
}

// Match() over an ASCII name, its letters folded as it goes; nullopt when the name is not
// ASCII.
std::optional<bool> MatchesAscii(const char* name, const QList<QByteArray>& patterns)
{
    const size_t size = ::strlen(name);
    for (size_t i = 0; i < size; ++i) {
        if (uchar(name[i]) >= 0x80)
            return std::nullopt;
    }
    const auto folded = [name](qsizetype i) {
        const char c = name[i];
        return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    };
    return std::any_of(patterns.begin(), patterns.end(), [&](const QByteArray& pattern) {
        return Match(qsizetype(size), folded, pattern);
    });
}

bool Matches(const QString& name, const std::optional<QList<QList<uint>>>& patterns)
{
    if (!patterns)
        return true;
    const QList<uint> folded = Folded(name);
    const auto at = [&folded](qsizetype i) { return folded[i]; };
    return std::any_of(patterns->begin(), patterns->end(),
                       [&](const QList<uint>& p) { return Match(folded.size(), at, p); });
}

// `entries` into file-manager order; `texts`: their texts are made already.
void SortEntries(QList<DirEntry>& entries, bool texts)
{
    std::vector<qsizetype> order(size_t(entries.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    if (!SortAscii(entries, order)) {
        // Sort keys once: comparing through the collator for every pair is far slower.
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = qsizetype(i);
        QCollator& collator = Collator();
        std::vector<QCollatorSortKey> keys;
        keys.reserve(size_t(entries.size()));
        for (const DirEntry& entry : entries)
            keys.push_back(collator.sortKey(texts ? entry.name : NameFromBytes(entry.raw)));
        std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const int c = keys[size_t(a)].compare(keys[size_t(b)]);
            if (c != 0)
                return c < 0;
            return entries[a].raw < entries[b].raw;
        });
    }
    // Into that order in place (a second list would double the peak memory): each cycle of
    // the permutation rotated through one held entry.
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] < 0 || order[start] == qsizetype(start))
            continue;
        DirEntry held = std::move(entries[qsizetype(start)]);
        size_t at = start;
        for (;;) {
            const qsizetype from = order[at];
            order[at] = -1;
            if (size_t(from) == start) {
                entries[qsizetype(at)] = std::move(held);
                break;
            }
            entries[qsizetype(at)] = std::move(entries[from]);
            at = size_t(from);
        }
    }
}

} // namespace

bool NaturalLess(const QString& a, const QString& b)
{
    const int c = Collator().compare(a, b);
    if (c != 0)
        return c < 0;
    return NameToBytes(a) < NameToBytes(b);
}

namespace {

// The entries of an open directory that pass `filter`, in file-manager order; the folders met
// go to `folders` when it is given (real folders only: a link to one is never followed, and
// counts as a file of its own when `folders` is given). Takes `dir` over.
QList<DirEntry> ReadOpenDirectory(DIR* opened, const DirectoryFilter& filter, int* error,
                                  QList<DirEntry>* folders)
{
    QList<DirEntry> entries;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opened, ::closedir);
    const auto patterns = Patterns(filter.pattern);
    const auto asciiPatterns = AsciiPatterns(patterns);
    const int fd = ::dirfd(dir.get());
    // Gathered in chunks and moved into a list of the exact size at the end: a list grown
    // by doubling would hold up to twice the room a million entries need.
    constexpr size_t kChunk = 4096;
    std::vector<std::vector<DirEntry>> chunks;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir.get());
        if (!e) {
            if (errno != 0 && error)
                *error = errno;
            break;
        }
        const char* rawName = e->d_name;
        if (::strcmp(rawName, ".") == 0 || ::strcmp(rawName, "..") == 0)
            continue;
        if (!filter.hidden && rawName[0] == '.')
            continue;
        if (e->d_type == DT_DIR) {
            if (folders)
                folders->append(DirEntry{QByteArray(rawName), QString()});
            continue;
        }
        // A name the filter leaves out costs no allocation.
        std::optional<bool> asciiMatch;
        if (asciiPatterns) {
            asciiMatch = MatchesAscii(rawName, *asciiPatterns);
            if (asciiMatch == false && !(folders && e->d_type == DT_UNKNOWN))
                continue;
        }

        // What the entry is; a symbolic link is what it points to.
        bool regular = e->d_type == DT_REG;
        mode_t mode = 0;
        const bool needMode = !filter.readonly || e->d_type == DT_LNK || e->d_type == DT_UNKNOWN;
        if (needMode) {
            struct stat st;
            if (folders && ::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISDIR(st.st_mode)) {
                folders->append(DirEntry{QByteArray(rawName), QString()});
                continue;
            }
            if (asciiMatch == false)
                continue;
            if (::fstatat(fd, e->d_name, &st, 0) == 0) {
                if (S_ISDIR(st.st_mode)) {
                    if (!folders)
                        continue;
                    // Walking a tree, a link to a folder is a name like any other: never
                    // followed, renamed as the link it is.
                    regular = true;
                } else {
                    regular = S_ISREG(st.st_mode);
                }
                mode = st.st_mode;
            } else if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                if (S_ISDIR(st.st_mode))
                    continue;
                regular = false; // a dangling link
                mode = st.st_mode;
            } else {
                continue; // gone meanwhile
            }
        }
        if (!regular && !filter.system)
            continue;
        if (!filter.readonly && (mode & 0222) == 0)
            continue;

        // Without a pattern the texts are made after all the bytes: a caller that keeps only
        // the texts then frees the bytes as one stretch of memory, not as a hole between
        // each two names.
        const QByteArray raw(rawName);
        QString name;
        if (patterns && !asciiMatch) {
            name = NameFromBytes(raw);
            if (!Matches(name, patterns))
                continue;
        }
        if (!filter.texts)
            name = QString();
        else if (patterns && name.isNull())
            name = NameFromBytes(raw);
        if (chunks.empty() || chunks.back().size() == kChunk) {
            chunks.emplace_back();
            chunks.back().reserve(kChunk);
        }
        chunks.back().push_back(DirEntry{raw, std::move(name)});
    }
    qsizetype total = 0;
    for (const std::vector<DirEntry>& chunk : chunks)
        total += qsizetype(chunk.size());
    entries.reserve(total);
    for (std::vector<DirEntry>& chunk : chunks) {
        for (DirEntry& entry : chunk)
            entries.append(std::move(entry));
        std::vector<DirEntry>().swap(chunk);
    }
    chunks.clear();
    if (!patterns && filter.texts) {
        for (DirEntry& entry : entries)
            entry.name = NameFromBytes(entry.raw);
    }
    SortEntries(entries, filter.texts);
    return entries;
}

} // namespace

QList<DirEntry> ReadDirectory(const QByteArray& directory, const DirectoryFilter& filter,
                              int* error)
{
    if (error)
        *error = 0;
    DIR* dir = ::opendir(directory.constData());
    if (!dir) {
        if (error)
            *error = errno;
        return QList<DirEntry>();
    }
    return ReadOpenDirectory(dir, filter, error, nullptr);
}

namespace {

// A tree read folder by folder, each from its parent's descriptor: a folder renamed or
// replaced by a link meanwhile cannot send the walk elsewhere.
class TreeWalk
{
public:
    TreeWalk(const DirectoryFilter& filter, const TreeOptions& options)
        : filter_(filter), options_(options), patterns_(Patterns(filter.pattern))
    {}

    QList<DirEntry> Walk(const QByteArray& directory, int* error)
    {
        const int fd = ::open(directory.isEmpty() ? "." : directory.constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            error_ = errno;
        } else {
            struct stat st;
            if (::fstat(fd, &st) == 0)
                device_ = st.st_dev;
            Read(fd, QByteArray(), QString(), 0);
        }
        if (error)
            *error = error_;
        return std::move(out_);
    }

private:
    // The folder open as `fd` (taken over), `level` folders below the top, known as `prefix`
    // ("2024/trip/", empty at the top).
    void Read(int fd, const QByteArray& prefix, const QString& shownPrefix, int level)
    {
        const int readFd = ::dup(fd);
        DIR* dir = readFd >= 0 ? ::fdopendir(readFd) : nullptr;
        if (!dir) {
            if (readFd >= 0)
                ::close(readFd);
            ::close(fd);
            return;
        }
        QList<DirEntry> folders;
        int readError = 0;
        QList<DirEntry> files = ReadOpenDirectory(dir, filter_, &readError, &folders);
        if (readError != 0 && error_ == 0)
            error_ = readError;
        if (!options_.onlyFolders) {
            for (DirEntry& file : files) {
                file.raw.prepend(prefix);
                if (filter_.texts)
                    file.name.prepend(shownPrefix);
                out_.append(std::move(file));
            }
        }
        files = QList<DirEntry>();
        for (DirEntry& folder : folders)
            folder.name = NameFromBytes(folder.raw);
        SortEntries(folders, true);
        const bool enter = options_.depth < 0 || level < options_.depth;
        for (const DirEntry& folder : folders) {
            const QByteArray path = prefix + folder.raw;
            const QString shown = shownPrefix + folder.name;
            if (options_.folders && Matches(folder.name, patterns_))
                out_.append(
                    DirEntry{path + '/', filter_.texts ? shown + QLatin1Char('/') : QString()});
            if (!enter)
                continue;
            // Never through a link, and never onto another file system.
            const int sub = ::openat(fd, folder.raw.constData(),
                                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0)
                continue;
            struct stat st;
            if (::fstat(sub, &st) != 0 || st.st_dev != device_) {
                ::close(sub);
                continue;
            }
            Read(sub, path + '/', shown + QLatin1Char('/'), level + 1);
        }
        ::close(fd);
    }

    const DirectoryFilter& filter_;
    const TreeOptions& options_;
    const std::optional<QList<QList<uint>>> patterns_;
    dev_t device_ = 0;
    int error_ = 0;
    QList<DirEntry> out_;
};

} // namespace

QList<DirEntry> ReadTree(const QByteArray& directory, const DirectoryFilter& filter,
                         const TreeOptions& options, int* error)
{
    if (!options.recursive && !options.folders) {
        QList<DirEntry> files = ReadDirectory(directory, filter, error);
        return files;
    }
    TreeOptions walk = options;
    if (!walk.recursive)
        walk.depth = 0;
    return TreeWalk(filter, walk).Walk(directory, error);
}

QList<DirEntry> ReadSubdirectories(const QByteArray& directory, bool hidden)
{
    QList<DirEntry> out;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.constData()), ::closedir);
    if (!dir)
        return out;
    while (const dirent* e = ::readdir(dir.get())) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        if (!hidden && name.startsWith('.'))
            continue;
        bool isDirectory = e->d_type == DT_DIR;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st;
            isDirectory =
                ::fstatat(::dirfd(dir.get()), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        if (isDirectory)
            out.append(DirEntry{name, NameFromBytes(name)});
    }
    std::sort(out.begin(), out.end(),
              [](const DirEntry& a, const DirEntry& b) { return NaturalLess(a.name, b.name); });
    return out;
}
