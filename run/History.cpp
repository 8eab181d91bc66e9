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

// Removes the oldest entries until `keep` are left.
void Prune(const QString& directory, int keep)
{
    QDir dir(directory);
    QStringList files = dir.entryList({QString(QStringLiteral("*") + QLatin1String(kSuffix))},
                                      QDir::Files, QDir::Name);
    for (qsizetype i = 0; i + keep < files.size(); ++i)
        dir.remove(files.at(i));
}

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
    h += "directory=" + EscapeBytes(Absolute(request.directory)) + '\n';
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
    const int fd = ::mkostemps(path.data(), int(sizeof kSuffix) - 1, O_CLOEXEC);
    if (fd < 0)
        return failed.arg(ShownName(start.directory), ErrorText(errno));
    fd_ = fd;
    end_ = 0;
    starts_.clear();
    path_ = NameFromBytes(path);
    if (!Append(kMagic + ' ' + QByteArray::number(kVersion) + '\n' + start.header + "pairs\n")) {
        const QString why = warning_;
        ::close(fd_);
        fd_ = -1;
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
    if (fd_ < 0)
        return false;
    const int error = ::WriteAll(fd_, bytes.constData(), size_t(bytes.size()));
    if (error == 0) {
        end_ += off_t(bytes.size());
        return true;
    }
    if (::ftruncate(fd_, end_) == 0)
        ::lseek(fd_, end_, SEEK_SET);
    // The moves written so far stay undoable; the later ones are not recorded.
    warning_ = QStringLiteral("The history entry \"%1\" could not be written (%2): it lacks the "
                              "files moved after that.")
                   .arg(ShownName(path_), ErrorText(error));
    ::close(fd_);
    fd_ = -1;
    return false;
}

void HistoryWriter::WritePair(const QByteArray& oldName, const QByteArray& newName)
{
    if (fd_ < 0)
        return;
    const off_t start = end_;
    JoinBytes(line_, {EscapeBytes(oldName), "\t", EscapeBytes(newName), "\n"});
    if (Append(line_))
        starts_.push_back(start);
}

void HistoryWriter::DropLast()
{
    if (fd_ < 0 || starts_.empty())
        return;
    const off_t start = starts_.back();
    starts_.pop_back();
    if (::ftruncate(fd_, start) == 0 && ::lseek(fd_, start, SEEK_SET) == start)
        end_ = start;
    else
        Append("-\n");
}

void HistoryWriter::Rewind(const Mark& mark)
{
    while (fd_ >= 0 && qsizetype(starts_.size()) > mark.pairs)
        DropLast();
}

void HistoryWriter::Close()
{
    if (fd_ < 0)
        return;
    const bool empty = starts_.empty();
    Append("end\n");
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (empty)
        ::unlink(NameToBytes(path_).constData());
    else
        Prune(directory_, limit_);
    starts_.clear();
}

QString HistoryWriter::TakeWarning()
{
    QString warning = warning_;
    warning_.clear();
    return warning;
}

HistoryEntry ReadHistoryEntry(const QString& path, QString* error)
{
    HistoryEntry entry;
    entry.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return entry;
    }
    const QByteArray text = file.readAll();
    QList<QByteArray> lines = text.split('\n');
    // A last line without its line feed was cut by a kill: it is not taken.
    if (!lines.isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || !lines.first().startsWith(QByteArray(kMagic + ' '))) {
        if (error)
            *error = QStringLiteral("not a history entry");
        return entry;
    }
    entry.version = lines.first().mid(kMagic.size() + 1).toInt();
    bool inPairs = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const QString where = QStringLiteral("line %1").arg(i + 1);
        if (!inPairs) {
            if (line == "pairs") {
                inPairs = true;
                continue;
            }
            const qsizetype eq = line.indexOf('=');
            const QByteArray key = line.left(eq);
            const std::optional<QByteArray> value = UnescapeBytes(line.mid(eq + 1));
            if (eq <= 0 || !value) {
                entry.skipped << where;
                continue;
            }
            if (key == "time")
                entry.time = QDateTime::fromString(QString::fromUtf8(*value), Qt::ISODateWithMs);
            else if (key == "directory")
                entry.directory = *value;
            else if (key == "mode")
                entry.copy = *value == "copy";
            else if (key == "files")
                entry.files = value->toInt();
            else if (key == "summary")
                entry.summary = NameFromBytes(*value);
            else if (key == "note")
                entry.note = NameFromBytes(*value);
            continue; // rule.* and keys of later versions
        }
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
        if (!from || !to || from->isEmpty() || to->isEmpty()) {
            entry.skipped << where;
            continue;
        }
        entry.pairs.append({*from, *to});
    }
    if (entry.time.isValid())
        entry.time.setTimeSpec(Qt::UTC);
    return entry;
}

QList<HistoryEntry> ReadHistory(const QString& directory, QString* error)
{
    QList<HistoryEntry> entries;
    QDir dir(directory);
    if (directory.isEmpty() || !dir.exists())
        return entries; // no run yet
    const QStringList files = dir.entryList({QString(QStringLiteral("*") + QLatin1String(kSuffix))},
                                            QDir::Files, QDir::Name | QDir::Reversed);
    for (const QString& file : files) {
        QString why;
        HistoryEntry entry = ReadHistoryEntry(dir.filePath(file), &why);
        if (entry.version > 0)
            entries << std::move(entry);
        else if (error && error->isEmpty())
            *error = QStringLiteral("\"%1\" skipped: %2").arg(file, why);
    }
    return entries;
}

QString HistoryLine(const HistoryEntry& entry)
{
    const QString when =
        entry.time.isValid()
            ? entry.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            : QStringLiteral("(unknown time)");
    const qsizetype moved = NetMoves(entry).size();
    QString line = QStringLiteral("%1  %2  %3 file%4  %5")
                       .arg(when, ShownName(NameFromBytes(entry.directory)))
                       .arg(moved)
                       .arg(moved == 1 ? QString() : QStringLiteral("s"))
                       .arg(entry.summary);
    if (!entry.complete)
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

UndoPlan PlanUndo(const HistoryEntry& entry)
{
    UndoPlan plan;
    const QByteArray& dir = entry.directory;
    struct Move
    {
        QByteArray current;
        QByteArray old;
        struct stat st;
        bool on = true;
    };
    std::vector<Move> moves;
    // A killed run wrote its last move before making it: when its old name is still there,
    // it did not happen (or cannot be undone anyway).
    HistoryEntry made = entry;
    struct stat last;
    if (!made.complete && !made.copy && !made.pairs.isEmpty() &&
        Fs().Stat(JoinPath(dir, made.pairs.last().first), &last) == 0)
        made.pairs.removeLast();
    // Last moved, first undone, as the undo script does: a chain then comes apart in order.
    QHash<QByteArray, qsizetype> arrived;
    for (qsizetype i = 0; i < made.pairs.size(); ++i)
        arrived.insert(made.pairs.at(i).second, i);
    QList<QPair<QByteArray, QByteArray>> net = NetMoves(made);
    std::stable_sort(net.begin(), net.end(), [&arrived](const auto& a, const auto& b) {
        return arrived.value(a.first) > arrived.value(b.first);
    });
    for (const auto& [current, old] : net) {
        Move m{current, old, {}, true};
        if (Fs().Stat(JoinPath(dir, current), &m.st) != 0) {
            plan.refused << KeptName{NameFromBytes(current),
                                     QStringLiteral("missing: it cannot get back its old name "
                                                    "\"%1\"")
                                         .arg(ShownName(NameFromBytes(old))),
                                     ENOENT};
            continue;
        }
        moves.push_back(std::move(m));
    }
    // An old name is free when no file has it, or when the file that has it leaves it in this
    // same undo (a chain, a swap, a cycle). A file that stays frees nothing: look again until
    // nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        QSet<QByteArray> leaving;
        for (const Move& m : moves) {
            if (m.on)
                leaving.insert(m.current);
        }
        for (Move& m : moves) {
            if (!m.on)
                continue;
            struct stat st;
            if (Fs().Stat(JoinPath(dir, m.old), &st) != 0 || leaving.contains(m.old))
                continue;
            // Where letter case is ignored, the old name may be the file itself.
            if (st.st_dev == m.st.st_dev && st.st_ino == m.st.st_ino)
                continue;
            m.on = false;
            changed = true;
            plan.refused << KeptName{
                NameFromBytes(m.current),
                entry.copy ? QStringLiteral("its old name \"%1\" is taken (by the file it was "
                                            "copied from)")
                                 .arg(ShownName(NameFromBytes(m.old)))
                           : QStringLiteral("its old name \"%1\" is taken")
                                 .arg(ShownName(NameFromBytes(m.old))),
                EEXIST};
        }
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
