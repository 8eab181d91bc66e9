#include "run/History.h"

#include "base/FileSystem.h"
#include "base/JoinBytes.h"
#include "base/RawName.h"
#include "run/NameList.h"
#include "run/Presets.h"
#include "run/RunEngine.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

const QByteArray kMagic = "velmora-history";
constexpr int kVersion = 1;
const char kSuffix[] = ".run";

QByteArray Absolute(const QByteArray& directory)
{
    if (directory.startsWith('/'))
        return directory;
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
        return directory;
    return directory.isEmpty() || directory == "." ? QByteArray(cwd)
                                                   : JoinPath(QByteArray(cwd), directory);
}

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + ShownName(text) + QLatin1Char('"');
}

QString SideSummary(const PartRules& side, const QList<ActionRow>& table, int modify)
{
    QString text;
    for (const ActionRow& row : table) {
        if (row.number == side.nAction)
            text = row.listText.trimmed();
    }
    if (side.nAction != modify)
        return text;
    QStringList parts;
    if (side.nTextMode == TextMode::TextReplace)
        parts << QStringLiteral("text ") + Quoted(side.sFixedText);
    else if (side.nTextMode == TextMode::TextAdd)
        parts << QStringLiteral("add ") + Quoted(side.sAddText);
    if (side.bCounter)
        parts << QStringLiteral("counter");
    if (side.bSize)
        parts << QStringLiteral("size");
    if (side.bDate)
        parts << QStringLiteral("date");
    if (side.bTime)
        parts << QStringLiteral("time");
    if (!side.sSearch.isEmpty())
        parts << QStringLiteral("search ") + Quoted(side.sSearch);
    if (parts.isEmpty())
        return text;
    return text + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString Summary(const RunRequest& request)
{
    QString text;
    if (!request.givenNames.isEmpty()) {
        text = request.settings.HistoryNote.isEmpty() ? QStringLiteral("names given")
                                                      : request.settings.HistoryNote;
    } else {
        const RenameRules& r = request.rules;
        if (r.Prefix.nAction == PrefixFreeForm)
            text = QStringLiteral("Free form ") + Quoted(r.sExpression);
        else if (r.Prefix.nAction == PrefixScript)
            text = QStringLiteral("Script");
        else
            text = SideSummary(r.Prefix, PrefixActions(), PrefixModify) + QStringLiteral(" / ") +
                   SideSummary(r.Extension, ExtensionActions(), ExtModify);
        if (!request.substitutions.isEmpty())
            text += QStringLiteral(" + %1 substitution%2")
                        .arg(request.substitutions.size())
                        .arg(request.substitutions.size() > 1 ? QStringLiteral("s") : QString());
    }
    if (!request.settings.CopyRename)
        text = QStringLiteral("copy: ") + text;
    return text;
}

// The state line's value is rewritten in place, so it always takes this many bytes: a disk
// that is full can still have it changed.
constexpr int kStateWidth = 48;
// Enough for the header of any entry (its rules included).
constexpr qint64 kHeaderLimit = 256 * 1024;

QByteArray StateValue(const QByteArray& word, qint64 moved, qint64 by = 0)
{
    QByteArray value = word;
    if (moved >= 0)
        value += " moved=" + QByteArray::number(moved);
    if (by > 0)
        value += " by=" + QByteArray::number(by);
    return value.leftJustified(kStateWidth, ' ', true);
}

QStringList EntryFiles(const QDir& dir)
{
    return dir.entryList({QString(QStringLiteral("*") + QLatin1String(kSuffix))},
                         QDir::Files | QDir::System, QDir::Name);
}

// The sequence number in an entry's first lines; 0 for an entry without one.
qint64 SequenceOf(const QByteArray& path)
{
    QByteArray start;
    if (ReadDataFileStart(path, 512, &start) != 0 || !start.startsWith(QByteArray(kMagic + ' ')))
        return 0;
    const qsizetype at = start.indexOf("\nsequence=");
    if (at < 0)
        return 0;
    const qsizetype end = start.indexOf('\n', at + 1);
    return end < 0 ? 0 : start.mid(at + 10, end - at - 10).toLongLong();
}

struct Numbered
{
    qint64 sequence;
    QString file;
};

// The entries' files, oldest first: by sequence, then (entries of older versions, all 0) by
// the time in their names.
QList<Numbered> NumberedFiles(const QString& directory)
{
    const QDir dir(directory);
    QList<Numbered> files;
    for (const QString& file : EntryFiles(dir))
        files.append({SequenceOf(NameToBytes(dir.filePath(file))), file});
    std::stable_sort(files.begin(), files.end(),
                     [](const Numbered& a, const Numbered& b) { return a.sequence < b.sequence; });
    return files;
}

// Removes the oldest entries until `keep` are left.
void Prune(const QString& directory, int keep)
{
    QDir dir(directory);
    const QList<Numbered> files = NumberedFiles(directory);
    for (qsizetype i = 0; i + keep < files.size(); ++i)
        dir.remove(files.at(i).file);
}

// Why `name` (from an entry) is not one file name of a folder, or an empty text.
QString NameProblem(const QByteArray& name)
{
    if (name.isEmpty())
        return QStringLiteral("an empty name");
    if (name == "." || name == "..")
        return QStringLiteral("\"%1\" is not a file name").arg(QString::fromLatin1(name));
    if (name.contains('\0'))
        return QStringLiteral("a name holds a NUL byte");
    // A run over a tree names its files by their paths below the folder: never above it.
    for (const QByteArray& part : name.split('/')) {
        if (part.isEmpty() || part == "." || part == "..")
            return QStringLiteral("\"%1\" is a path, not a name")
                .arg(ShownName(NameFromBytes(name)));
        if (part.size() > kMaxNameBytes)
            return QStringLiteral("a name is too long");
    }
    return QString();
}

QString FolderProblem(const QByteArray& directory)
{
    if (!directory.startsWith('/'))
        return QStringLiteral("the folder is not an absolute path");
    if (directory.contains('\0'))
        return QStringLiteral("the folder holds a NUL byte");
    for (const QByteArray& part : directory.split('/')) {
        if (part == "." || part == "..")
            return QStringLiteral("the folder holds \"%1\"").arg(QString::fromLatin1(part));
    }
    return QString();
}

// A lock on the history folder while a sequence number is taken and its entry made.
class FolderLock
{
public:
    explicit FolderLock(const QString& directory)
    {
        // The folder itself is locked: no file of its own to leave behind.
        fd_ = ::open(NameToBytes(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace

QString HistoryDirectory()
{
    QByteArray state = qgetenv("XDG_STATE_HOME");
    if (!state.startsWith('/')) {
        const QByteArray home = qgetenv("HOME");
        if (!home.startsWith('/'))
            return QString(); // no home: no history, rather than one in the root
        state = home + "/.local/state";
    }
    return NameFromBytes(state) + QStringLiteral("/velmora/history");
}

HistoryStart HistoryStartFor(const RunRequest& request)
{
    HistoryStart start;
    const RunSettings& s = request.settings;
    if (request.bPreviewMode || !s.batch.trimmed().isEmpty() || s.HistoryDirectory.isEmpty() ||
        s.HistoryLimit <= 0)
        return start;
    start.directory = s.HistoryDirectory;
    start.limit = s.HistoryLimit;
    QByteArray& h = start.header;
    h += "time=" + QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toUtf8() + '\n';
    // The folder itself, not the links that led to it: an undo must find this folder again.
    const QByteArray absolute = Absolute(request.directory);
    char real[PATH_MAX];
    const QByteArray directory =
        ::realpath(absolute.constData(), real) ? QByteArray(real) : absolute;
    h += "directory=" + EscapeBytes(directory) + '\n';
    h += HistoryFolderLines(directory);
    h += QByteArray("mode=") + (s.CopyRename ? "rename" : "copy") + '\n';
    h += "files=" + QByteArray::number(request.names.size()) + '\n';
    h += "summary=" + EscapeName(Summary(request)) + '\n';
    if (!s.HistoryNote.isEmpty())
        h += "note=" + EscapeName(s.HistoryNote) + '\n';
    if (request.givenNames.isEmpty()) {
        const QByteArray rules = PresetText(Preset{request.rules, request.substitutions});
        for (const QByteArray& line : rules.split('\n').mid(1)) {
            if (!line.isEmpty())
                h += "rule." + line + '\n';
        }
    }
    return start;
}

QByteArray HistoryFolderLines(const QByteArray& realDirectory)
{
    struct stat st;
    if (::stat(realDirectory.constData(), &st) != 0)
        return QByteArray();
    return "device=" + QByteArray::number(quint64(st.st_dev)) + '\n' +
           "inode=" + QByteArray::number(quint64(st.st_ino)) + '\n';
}

QString HistoryWriter::Open(const HistoryStart& start)
{
    Close();
    warning_.clear();
    if (start.directory.isEmpty())
        return QString();
    const QString failed = QStringLiteral("This run has no entry in the history (\"%1\"): %2");
    // The names of a user's files are for the user alone.
    const bool made = !QDir(start.directory).exists();
    if (made && QDir().mkpath(start.directory))
        ::chmod(NameToBytes(start.directory).constData(), 0700);
    if (!QDir().mkpath(start.directory))
        return failed.arg(ShownName(start.directory), QStringLiteral("the folder cannot be made"));
    struct timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct tm utc = {};
    ::gmtime_r(&now.tv_sec, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d.%09ld-", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  long(now.tv_nsec));
    QByteArray path = NameToBytes(start.directory) + '/' + stamp + "XXXXXX" + kSuffix;
    // The number is taken and the entry made under one lock: two runs never share a number.
    const FolderLock lock(start.directory);
    qint64 newest = 0;
    for (const Numbered& entry : NumberedFiles(start.directory))
        newest = std::max(newest, entry.sequence);
    const int fd = ::mkostemps(path.data(), int(sizeof kSuffix) - 1, O_CLOEXEC);
    if (fd < 0)
        return failed.arg(ShownName(start.directory), ErrorText(errno));
    fd_ = fd;
    failed_ = false;
    end_ = 0;
    starts_.clear();
    path_ = NameFromBytes(path);
    sequence_ = newest + 1;
    const QByteArray first = kMagic + ' ' + QByteArray::number(kVersion) + '\n' +
                             "sequence=" + QByteArray::number(sequence_) + '\n' + "state=";
    stateAt_ = off_t(first.size());
    if (!Append(first + StateValue("running", -1) + '\n' + start.header + "pairs\n")) {
        const QString why = warning_;
        ::close(fd_);
        fd_ = -1;
        failed_ = false;
        sequence_ = 0;
        ::unlink(path.constData());
        warning_.clear();
        return why;
    }
    directory_ = start.directory;
    limit_ = start.limit;
    return QString();
}

bool HistoryWriter::Append(const QByteArray& bytes)
{
    if (fd_ < 0 || failed_)
        return false;
    const int error = ::WriteAll(fd_, bytes.constData(), size_t(bytes.size()));
    if (error == 0) {
        end_ += off_t(bytes.size());
        return true;
    }
    if (::ftruncate(fd_, end_) == 0)
        ::lseek(fd_, end_, SEEK_SET);
    // The moves written so far stay undoable; the later ones are not recorded. The file stays
    // open: its state says it is incomplete when it is closed.
    warning_ = QStringLiteral("The history entry \"%1\" could not be written (%2): it lacks the "
                              "files moved after that.")
                   .arg(ShownName(path_), ErrorText(error));
    failed_ = true;
    return false;
}

void HistoryWriter::WritePair(const QByteArray& oldName, const QByteArray& newName)
{
    if (fd_ < 0 || failed_)
        return;
    const off_t start = end_;
    JoinBytes(line_, {EscapeBytes(oldName), "\t", EscapeBytes(newName), "\n"});
    if (Append(line_)) {
        starts_.push_back(start);
        lastPair_ = LastPair{true, chained_, false, qHash(newName)};
        chained_ = chained_ || oldName == newName || givenNames_.contains(qHash(oldName));
        if (!chained_ && !givenNames_.contains(lastPair_.hash)) {
            givenNames_.insert(lastPair_.hash);
            lastPair_.added = true;
        }
    }
}

void HistoryWriter::DropLast()
{
    if (fd_ < 0 || failed_ || starts_.empty())
        return;
    const off_t start = starts_.back();
    starts_.pop_back();
    // The last pair's mark on the chain check is taken back; an earlier one's stays, and at
    // worst the entry is read back to count its moves.
    if (lastPair_.valid) {
        if (lastPair_.added)
            givenNames_.remove(lastPair_.hash);
        chained_ = lastPair_.chainedBefore;
        lastPair_ = LastPair{};
    }
    if (::ftruncate(fd_, start) == 0 && ::lseek(fd_, start, SEEK_SET) == start)
        end_ = start;
    else
        Append("-\n");
}

void HistoryWriter::Rewind(const Mark& mark)
{
    while (fd_ >= 0 && !failed_ && qsizetype(starts_.size()) > mark.pairs)
        DropLast();
}

void HistoryWriter::Close()
{
    if (fd_ < 0)
        return;
    const bool empty = starts_.empty() && !failed_;
    Append("end\n");
    if (!empty) {
        // How many files the entry moved, in its state, so that a list of runs reads headers only.
        const qsizetype moved = chained_ || failed_ ? NetMoves(ReadHistoryEntry(path_)).size()
                                                    : qsizetype(starts_.size());
        const QByteArray state = StateValue(failed_ ? "incomplete" : "complete", moved);
        if (::pwrite(fd_, state.constData(), size_t(state.size()), stateAt_) != state.size() &&
            !failed_) {
            warning_ = QStringLiteral("The history entry \"%1\" could not be closed (%2).")
                           .arg(ShownName(path_), ErrorText(errno));
        }
    }
    ::close(fd_);
    fd_ = -1;
    failed_ = false;
    if (empty)
        ::unlink(NameToBytes(path_).constData());
    else
        Prune(directory_, limit_);
    starts_.clear();
    givenNames_.clear();
    chained_ = false;
    lastPair_ = LastPair{};
}

QString HistoryWriter::TakeWarning()
{
    QString warning = warning_;
    warning_.clear();
    return warning;
}

namespace {

// What the header holds, line by line up to "pairs"; the index of the line after it, or -1.
qsizetype ReadHeader(const QList<QByteArray>& lines, HistoryEntry& entry)
{
    entry.version = lines.first().mid(kMagic.size() + 1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (line == "pairs")
            return i + 1;
        const qsizetype eq = line.indexOf('=');
        const QByteArray key = line.left(eq);
        const std::optional<QByteArray> value = UnescapeBytes(line.mid(eq + 1));
        if (eq <= 0 || !value) {
            entry.skipped << QStringLiteral("line %1").arg(i + 1);
            continue;
        }
        if (key == "time") {
            entry.time = QDateTime::fromString(QString::fromUtf8(*value), Qt::ISODateWithMs);
        } else if (key == "sequence") {
            entry.sequence = std::max<qint64>(0, value->toLongLong());
        } else if (key == "state") {
            const QList<QByteArray> words = value->simplified().split(' ');
            entry.incomplete = words.first() == "incomplete";
            for (const QByteArray& word : words) {
                if (word.startsWith("moved="))
                    entry.moved = word.mid(6).toLongLong();
                else if (word.startsWith("by="))
                    entry.undoneBy = word.mid(3).toLongLong();
            }
            if (words.first() == "undone" && entry.undoneBy <= 0)
                entry.undoneBy = LLONG_MAX; // said so, by an unknown run
        } else if (key == "directory") {
            entry.directory = *value;
        } else if (key == "device") {
            entry.device = value->toULongLong(&entry.hasFolderId);
        } else if (key == "inode") {
            bool ok = false;
            entry.inode = value->toULongLong(&ok);
            entry.hasFolderId = entry.hasFolderId && ok;
        } else if (key == "mode") {
            entry.copy = *value == "copy";
        } else if (key == "files") {
            entry.files = value->toInt();
        } else if (key == "summary") {
            entry.summary = NameFromBytes(*value);
        } else if (key == "note") {
            entry.note = NameFromBytes(*value);
        }
        // rule.* and keys of later versions are left.
    }
    return -1;
}

QList<QByteArray> Lines(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    // A last line without its line feed was cut by a kill: it is not taken.
    if (!lines.isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

HistoryEntry ReadHistoryEntry(const QString& path, QString* error, bool headerOnly)
{
    HistoryEntry entry;
    entry.path = path;
    const QByteArray file = NameToBytes(path);
    auto fail = [&](const QString& why) {
        entry.version = 0;
        if (error)
            *error = why;
        return entry;
    };
    // An entry is a regular file of the history folder, never a link to one elsewhere.
    // Most headers fit in a few kilobytes; rules with long texts may take more.
    QByteArray text;
    QList<QByteArray> lines;
    qsizetype pairsAt = -1;
    // The header of what was read; false when it is not an entry's.
    const auto readHeader = [&]() {
        lines = Lines(text);
        if (lines.isEmpty() || !lines.first().startsWith(QByteArray(kMagic + ' ')))
            return false;
        entry = HistoryEntry{};
        entry.path = path;
        pairsAt = ReadHeader(lines, entry);
        if (entry.time.isValid())
            entry.time.setTimeSpec(Qt::UTC);
        return true;
    };
    for (const qint64 limit : {qint64(16384), kHeaderLimit}) {
        if (const int e = ReadDataFileStart(file, limit, &text); e != 0)
            return fail(DataFileErrorText(e));
        if (!readHeader())
            return fail(QStringLiteral("not a history entry"));
        if (pairsAt >= 0 || text.size() < limit)
            break;
    }
    if (headerOnly && pairsAt >= 0 && entry.moved >= 0) {
        entry.headerOnly = true;
        // The state leaves "running" once "end" was written.
        const QByteArray state = text.mid(text.indexOf("\nstate=") + 7, kStateWidth);
        entry.complete = !state.startsWith("running");
        return entry;
    }
    // The pairs, up to what the header's file count can hold: one line a move, a few for a
    // file that went through a temporary name, at most four bytes for each byte of a name.
    const qint64 limit =
        kHeaderLimit + (qint64(std::max(entry.files, 0)) + 16) * 4 * (2 * 4 * kMaxNameBytes + 4);
    if (const int e = ReadDataFile(file, limit, &text); e != 0)
        return fail(DataFileErrorText(e));
    if (!readHeader())
        return fail(QStringLiteral("not a history entry"));
    if (const QString why = FolderProblem(entry.directory); !why.isEmpty()) {
        qsizetype at = 0;
        while (at + 1 < lines.size() && !lines.at(at).startsWith("directory="))
            ++at;
        entry.invalid = QStringLiteral("line %1: %2").arg(at + 1).arg(why);
    }
    for (qsizetype i = pairsAt < 0 ? lines.size() : pairsAt; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (line == "end") {
            entry.complete = true;
            break;
        }
        if (line == "-") {
            if (!entry.pairs.isEmpty())
                entry.pairs.removeLast();
            continue;
        }
        const QList<QByteArray> fields = line.split('\t');
        const std::optional<QByteArray> from =
            fields.size() == 2 ? UnescapeBytes(fields.at(0)) : std::nullopt;
        const std::optional<QByteArray> to =
            fields.size() == 2 ? UnescapeBytes(fields.at(1)) : std::nullopt;
        QString why;
        if (!from || !to)
            why = QStringLiteral("not a pair of names");
        else if (why = NameProblem(*from); why.isEmpty())
            why = NameProblem(*to);
        if (!why.isEmpty()) {
            // Not a line this program writes: the entry was edited, and none of it is trusted.
            entry.skipped << QStringLiteral("line %1").arg(i + 1);
            if (entry.invalid.isEmpty())
                entry.invalid = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            continue;
        }
        entry.pairs.append({*from, *to});
    }
    return entry;
}

QList<HistoryEntry> ReadHistory(const QString& directory, QString* error, bool headersOnly)
{
    QList<HistoryEntry> entries;
    QDir dir(directory);
    if (directory.isEmpty() || !dir.exists())
        return entries; // no run yet
    const QStringList files = EntryFiles(dir);
    for (qsizetype i = files.size() - 1; i >= 0; --i) {
        const QString& file = files.at(i);
        QString why;
        HistoryEntry entry = ReadHistoryEntry(dir.filePath(file), &why, headersOnly);
        if (entry.version > 0)
            entries << std::move(entry);
        else if (error && error->isEmpty())
            *error = QStringLiteral("\"%1\" skipped: %2").arg(file, why);
    }
    // Newest first by number; entries of older versions (0), newest first by their names.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const HistoryEntry& a, const HistoryEntry& b) { return a.sequence > b.sequence; });
    return entries;
}

QString HistoryLine(const HistoryEntry& entry)
{
    const QString when =
        entry.time.isValid()
            ? entry.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            : QStringLiteral("(unknown time)");
    const qsizetype moved = entry.moved >= 0 ? qsizetype(entry.moved) : NetMoves(entry).size();
    QString line = QStringLiteral("%1  %2  %3 file%4  %5")
                       .arg(when, ShownName(NameFromBytes(entry.directory)))
                       .arg(moved)
                       .arg(moved == 1 ? QString() : QStringLiteral("s"))
                       .arg(entry.summary);
    if (entry.undoneBy > 0 && entry.undoneBy != LLONG_MAX)
        line += QStringLiteral("  (undone by %1)").arg(entry.undoneBy);
    else if (entry.undoneBy > 0)
        line += QStringLiteral("  (undone)");
    else if (entry.incomplete)
        line += QStringLiteral("  (incomplete: the history lacks some of its moves)");
    else if (!entry.complete)
        line += QStringLiteral("  (interrupted)");
    return line;
}

QList<QPair<QByteArray, QByteArray>> NetMoves(const HistoryEntry& entry)
{
    // current name -> (old name, order of the first move), followed through the run.
    QHash<QByteArray, QPair<QByteArray, qsizetype>> now;
    for (qsizetype i = 0; i < entry.pairs.size(); ++i) {
        const QByteArray& from = entry.pairs.at(i).first;
        const QByteArray& to = entry.pairs.at(i).second;
        QPair<QByteArray, qsizetype> origin{from, i};
        // A copy leaves its source where it is: each copy is a file of its own.
        if (!entry.copy) {
            const auto it = now.find(from);
            if (it != now.end()) {
                origin = it.value();
                now.erase(it);
            }
        }
        now.insert(to, origin);
    }
    QList<std::tuple<qsizetype, QByteArray, QByteArray>> ordered;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (it.key() != it.value().first)
            ordered.append({it.value().second, it.key(), it.value().first});
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    QList<QPair<QByteArray, QByteArray>> moves;
    moves.reserve(ordered.size());
    for (const auto& [order, current, old] : ordered)
        moves.append({current, old});
    return moves;
}

namespace {

// A killed run wrote its last move before making it: when its old name is still there, it
// did not happen (or cannot be undone anyway).
HistoryEntry MadeMoves(const HistoryEntry& entry)
{
    HistoryEntry made = entry;
    struct stat last;
    if (!made.complete && !made.copy && !made.pairs.isEmpty() &&
        Fs().Stat(JoinPath(made.directory, made.pairs.last().first), &last) == 0)
        made.pairs.removeLast();
    return made;
}

bool SameFolder(const HistoryEntry& a, const HistoryEntry& b)
{
    if (a.hasFolderId && b.hasFolderId)
        return a.device == b.device && a.inode == b.inode;
    return a.directory == b.directory;
}

bool RanAfter(const HistoryEntry& later, const HistoryEntry& entry)
{
    if (later.sequence > 0 && entry.sequence > 0)
        return later.sequence > entry.sequence;
    return later.time.isValid() && entry.time.isValid() && later.time > entry.time;
}

// Renames the current names of `net` (the moves of `entry`, as the entry left its files) as
// the later runs of that folder renamed them.
void FollowLaterRuns(const HistoryEntry& entry, const QList<HistoryEntry>& entries,
                     QList<QPair<QByteArray, QByteArray>>& net)
{
    QList<const HistoryEntry*> later;
    for (const HistoryEntry& e : entries) {
        if (&e != &entry && e.path != entry.path && !e.copy && !e.headerOnly &&
            e.invalid.isEmpty() && RanAfter(e, entry) && SameFolder(e, entry))
            later << &e;
    }
    std::sort(later.begin(), later.end(),
              [](const HistoryEntry* a, const HistoryEntry* b) { return RanAfter(*b, *a); });
    for (const HistoryEntry* e : later) {
        QHash<QByteArray, QByteArray> moved; // old name -> new
        for (const auto& [now, old] : NetMoves(MadeMoves(*e)))
            moved.insert(old, now);
        if (moved.isEmpty())
            continue;
        for (auto& move : net) {
            const auto it = moved.constFind(move.first);
            if (it != moved.cend())
                move.first = it.value();
        }
    }
}

} // namespace

QList<QPair<QByteArray, QByteArray>> NetMovesNow(const HistoryEntry& entry,
                                                 const QList<HistoryEntry>& entries)
{
    QList<QPair<QByteArray, QByteArray>> net = NetMoves(MadeMoves(entry));
    FollowLaterRuns(entry, entries, net);
    return net;
}

UndoPlan PlanUndo(const HistoryEntry& entry, const QList<HistoryEntry>& entries)
{
    UndoPlan plan;
    const QString entryName = FileNameOf(entry.path);
    if (entry.headerOnly) {
        plan.error = QStringLiteral("The history entry \"%1\" was not read whole.").arg(entryName);
        return plan;
    }
    // An entry is a file anyone with the user's rights may have edited: a name that is not
    // one name of the run's folder could reach a file outside it.
    if (!entry.invalid.isEmpty()) {
        plan.error = QStringLiteral("The history entry \"%1\" is damaged (%2); nothing was undone.")
                         .arg(ShownName(entryName), entry.invalid);
        return plan;
    }
    const QByteArray& dir = entry.directory;
    if (entry.hasFolderId) {
        struct stat folder;
        if (::stat(dir.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode) ||
            quint64(folder.st_dev) != entry.device || quint64(folder.st_ino) != entry.inode) {
            plan.error = QStringLiteral("The folder \"%1\" is no longer the folder of this run "
                                        "(it was moved or replaced); nothing was undone.")
                             .arg(ShownName(NameFromBytes(dir)));
            return plan;
        }
    }
    if (entry.undoneBy > 0) {
        plan.error =
            entry.undoneBy == LLONG_MAX
                ? QStringLiteral("This run was already undone.")
                : QStringLiteral("This run was already undone by entry %1.").arg(entry.undoneBy);
        return plan;
    }
    if (entry.incomplete)
        plan.notice = QStringLiteral("The history of this run is incomplete: the files it moved "
                                     "after its entry could not be written keep their names.");
    struct Move
    {
        QByteArray current;
        QByteArray old;
        struct stat st;
        bool on = true;
    };
    std::vector<Move> moves;
    const HistoryEntry made = MadeMoves(entry);
    // Last moved, first undone, as the undo script does: a chain then comes apart in order.
    QHash<QByteArray, qsizetype> arrived;
    for (qsizetype i = 0; i < made.pairs.size(); ++i)
        arrived.insert(made.pairs.at(i).second, i);
    QList<QPair<QByteArray, QByteArray>> net = NetMoves(made);
    std::stable_sort(net.begin(), net.end(), [&arrived](const auto& a, const auto& b) {
        return arrived.value(a.first) > arrived.value(b.first);
    });
    FollowLaterRuns(entry, entries, net);
    // In a tree a path names a file as it was when it moved: its folders may have moved since
    // (they move after what they hold). Where it lies now, to see whether it is there.
    QHash<QByteArray, qsizetype> leftFrom; // a path -> the last move that left it
    const bool tree = std::any_of(made.pairs.cbegin(), made.pairs.cend(), [](const auto& pair) {
        return pair.first.contains('/') || pair.second.contains('/');
    });
    for (qsizetype i = 0; tree && i < made.pairs.size(); ++i)
        leftFrom.insert(made.pairs.at(i).first, i);
    const auto nowAt = [&](const QByteArray& path, qsizetype since) {
        if (leftFrom.isEmpty() || !path.contains('/'))
            return path;
        QList<QByteArray> parts = path.split('/');
        for (qsizetype d = parts.size() - 2; d >= 0; --d) {
            qsizetype after = since;
            for (int hops = 0; hops < 4; ++hops) {
                const auto it = leftFrom.constFind(parts.mid(0, d + 1).join('/'));
                if (it == leftFrom.cend() || it.value() <= after)
                    break;
                after = it.value();
                parts[d] = FileNameOf(made.pairs.at(after).second);
            }
        }
        return parts.join('/');
    };
    for (const auto& [current, old] : net) {
        if (current == old)
            continue; // a later run gave it back already
        Move m{current, old, {}, true};
        if (Fs().Stat(JoinPath(dir, nowAt(current, arrived.value(current))), &m.st) != 0) {
            plan.refused << KeptName{NameFromBytes(current),
                                     QStringLiteral("missing: it cannot get back its old name "
                                                    "\"%1\"")
                                         .arg(ShownName(NameFromBytes(old))),
                                     ENOENT};
            continue;
        }
        moves.push_back(std::move(m));
    }
    auto refuse = [&](Move& m) {
        m.on = false;
        plan.refused << KeptName{
            NameFromBytes(m.current),
            entry.copy ? QStringLiteral("its old name \"%1\" is taken (by the file it was "
                                        "copied from)")
                             .arg(ShownName(NameFromBytes(m.old)))
                       : QStringLiteral("its old name \"%1\" is taken")
                             .arg(ShownName(NameFromBytes(m.old))),
            EEXIST};
    };
    // An old name is free when no file has it, or when the file that has it leaves it in this
    // same undo (a chain, a swap, a cycle). A file that stays frees nothing: the move whose
    // old name it holds is refused in turn, found with one look-up.
    QHash<QByteArray, size_t> leaving; // current name -> move
    for (size_t i = 0; i < moves.size(); ++i)
        leaving.insert(moves[i].current, i);
    std::vector<size_t> staying;
    for (Move& m : moves) {
        struct stat st;
        if (leaving.contains(m.old) || Fs().Stat(JoinPath(dir, m.old), &st) != 0)
            continue;
        // Where letter case is ignored, the old name may be the file itself.
        if (st.st_dev == m.st.st_dev && st.st_ino == m.st.st_ino)
            continue;
        refuse(m);
        staying.push_back(size_t(&m - moves.data()));
    }
    QHash<QByteArray, size_t> byOld; // old name -> move
    for (size_t i = 0; i < moves.size(); ++i)
        byOld.insert(moves[i].old, i);
    while (!staying.empty()) {
        const Move& stays = moves[staying.back()];
        staying.pop_back();
        const auto it = byOld.constFind(stays.current);
        if (it == byOld.cend() || !moves[it.value()].on)
            continue;
        Move& blocked = moves[it.value()];
        if (blocked.st.st_dev == stays.st.st_dev && blocked.st.st_ino == stays.st.st_ino)
            continue;
        refuse(blocked);
        staying.push_back(it.value());
    }
    for (const Move& m : moves) {
        if (!m.on)
            continue;
        plan.names << m.current;
        plan.givenNames << NameFromBytes(m.old);
    }
    return plan;
}

QString UndoNote(const HistoryEntry& entry)
{
    return QStringLiteral("undo of the run of %1")
        .arg(entry.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

HistoryUndoLock::~HistoryUndoLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QString HistoryUndoLock::Take(const HistoryEntry& entry)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = ::open(NameToBytes(entry.path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = fd_ < 0 ? errno : EINVAL;
        return QStringLiteral("The history entry \"%1\" cannot be opened: %2")
            .arg(ShownName(FileNameOf(entry.path)),
                 DataFileErrorText(error == ELOOP ? EINVAL : error));
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0)
        return QStringLiteral("This run is being undone by another process; nothing was done.");
    // Read again under the lock: an undo that ended just before has marked the entry.
    QByteArray start(int(kHeaderLimit), '\0');
    const ssize_t got = ::pread(fd_, start.data(), size_t(start.size()), 0);
    start.resize(got > 0 ? qsizetype(got) : 0);
    const QList<QByteArray> lines = Lines(start);
    if (lines.isEmpty() || !lines.first().startsWith(QByteArray(kMagic + ' ')))
        return QStringLiteral("The history entry \"%1\" cannot be read.")
            .arg(ShownName(FileNameOf(entry.path)));
    HistoryEntry now;
    ReadHeader(lines, now);
    if (now.undoneBy > 0)
        return now.undoneBy == LLONG_MAX
                   ? QStringLiteral("This run was already undone.")
                   : QStringLiteral("This run was already undone by entry %1.").arg(now.undoneBy);
    const qsizetype at = start.indexOf("\nstate=");
    stateAt_ = at < 0 ? -1 : off_t(at + 7);
    moved_ = now.moved;
    return QString();
}

bool HistoryUndoLock::MarkUndone(qint64 bySequence)
{
    if (fd_ < 0 || stateAt_ < 0)
        return false;
    const QByteArray state = StateValue("undone", moved_, std::max<qint64>(1, bySequence));
    return ::pwrite(fd_, state.constData(), size_t(state.size()), stateAt_) == state.size();
}
