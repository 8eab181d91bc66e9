#include "run/RunEngine.h"

#include "base/FileSystem.h"
#include "base/NameHashSet.h"
#include "base/RawName.h"
#include "meta/Digests.h"
#include "naming/MetaCommands.h"
#include "naming/RenameScript.h"
#include "naming/TextOps.h"
#include "run/BatchOrder.h"
#include "run/History.h"
#include "run/Hooks.h"
#include "run/Journal.h"
#include "run/PlannedFileSystem.h"
#include "run/PortableNames.h"
#include "shell/FileOperation.h"
#include <QCoreApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMaxListedLines = 50;

// One file's new name, worked out before its turn.
struct PlannedName
{
    bool stopRun = false; // the rules cannot name this file: the run ends before it
    QString message;
    QString wanted;
    QByteArray wantedBytes;
    QByteArray oldBytes;
    QString oldName;    // oldBytes as text, made once, to compose from and to show
    QString invalid;    // why Linux would refuse `wanted`; empty when it would not
    QString caseTaken;  // the portable name a name of other letter case holds, `wanted` the
                        // free one given for it; empty when none does
    QString caseHolder; // the name that holds it
    bool cut = false;   // metadata values were cut to fit the bytes of a name
    QString source;     // where a date of the name came from, when the rules chose
    QString follows;    // a companion: the old name of the file it follows
    bool brought = false;
};

// Hands out the new names in list order. With `ahead`, a thread of its own composes them a
// few blocks before their turn, so that the next names are ready while the run waits on the
// disk. Only for runs whose names cannot depend on what happened to the files before
// (no hook runs between files; composing reads a file's own facts, never another's) and that
// read the real disk, which both threads may use at once.
class NamesAhead
{
public:
    using Plan = std::function<PlannedName(qsizetype)>;

    NamesAhead(qsizetype n, Plan plan, bool ahead) : n_(n), plan_(std::move(plan))
    {
        if (ahead && n_ > 1)
            worker_ = std::thread([this]() { Work(); });
    }
    ~NamesAhead()
    {
        if (!worker_.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_.store(true);
        }
        room_.notify_all();
        worker_.join();
    }
    NamesAhead(const NamesAhead&) = delete;
    NamesAhead& operator=(const NamesAhead&) = delete;

    // Valid until the next call. Never asked past the last name, nor past one that stops
    // the run.
    const PlannedName& Next()
    {
        if (!worker_.joinable()) {
            inline_ = plan_(next_++);
            return inline_;
        }
        if (at_ == current_.size()) {
            std::unique_lock<std::mutex> lock(mutex_);
            ready_.wait(lock, [this]() { return !blocks_.empty(); });
            // A spent block goes back to be freed where it was made: freeing another thread's
            // memory would contend for its allocator's lock file by file.
            spent_.push_back(std::move(current_));
            current_ = std::move(blocks_.front());
            blocks_.pop_front();
            at_ = 0;
            lock.unlock();
            room_.notify_one();
        }
        return current_[at_++];
    }

private:
    void Work()
    {
        // A small first block: the first rename need not wait for a whole one.
        size_t size = 16;
        qsizetype i = 0;
        while (i < n_ && !quit_.load()) {
            std::vector<PlannedName> block;
            block.reserve(size);
            bool last = false;
            while (i < n_ && block.size() < size && !last) {
                block.push_back(plan_(i++));
                last = block.back().stopRun;
            }
            std::vector<std::vector<PlannedName>> spent;
            std::unique_lock<std::mutex> lock(mutex_);
            room_.wait(lock, [this]() { return quit_.load() || blocks_.size() < kBlocksAhead; });
            if (quit_.load())
                return;
            blocks_.push_back(std::move(block));
            spent.swap(spent_);
            lock.unlock();
            ready_.notify_one();
            spent.clear();
            if (last)
                return;
            size = kBlock;
        }
    }

    static constexpr size_t kBlock = 128;
    static constexpr size_t kBlocksAhead = 2;
    const qsizetype n_;
    const Plan plan_;
    qsizetype next_ = 0; // the inline way
    PlannedName inline_;
    std::vector<PlannedName> current_;
    size_t at_ = 0;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::deque<std::vector<PlannedName>> blocks_;
    std::vector<std::vector<PlannedName>> spent_;
    std::atomic<bool> quit_{false};
    std::thread worker_; // last: started once everything above is in place
};

const QString& NoSelectionMessage()
{
    static const QString text =
        QCoreApplication::translate("RunEngine", "You must select files before renaming them !");
    return text;
}

// Installs the run's file system and free-name hints on the thread that walks it; for a
// run that only plans (a Preview, a batch script), a plan over that file system.
class RunScope
{
public:
    RunScope(FileSystem* fs, bool planned, const QByteArray& directory)
        : fs_(fs ? fs : &Fs()),
          planned_(planned ? std::make_unique<PlannedFileSystem>(*fs_, directory) : nullptr)
    {}

private:
    FileSystem* fs_;
    std::unique_ptr<PlannedFileSystem> planned_;
    ScopedFileSystem scoped_{planned_ ? planned_.get() : fs_};
    // Many files given one name must not each probe every "name (k)" from 2 again.
    FreeNameHints hints_;
};

} // namespace

QStringList RunResult::Problems() const
{
    QStringList lines;
    lines.reserve(kept.size());
    for (const KeptName& k : kept)
        lines << k.name + QStringLiteral(": ") + k.reason;
    return lines;
}

QString ListMessage(const QString& title, const QStringList& lines)
{
    QString text = title;
    for (qsizetype i = 0; i < lines.size() && i < kMaxListedLines; ++i)
        text += QLatin1Char('\n') + ShownName(lines.at(i));
    if (lines.size() > kMaxListedLines)
        text += QStringLiteral("\n… and %1 more.").arg(lines.size() - kMaxListedLines);
    return text;
}

QString DiskName(const QString& composed, const QString& oldName)
{
    if (oldName.endsWith(QLatin1Char('.')))
        return composed; // the dot was there before: the composition did not add it
    QString name = composed;
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

QString PreviewMarks(const FileOutcome& o)
{
    if (!o.kept.isEmpty())
        return QStringLiteral("  [kept: ") + o.kept + QLatin1Char(']');
    QString marks;
    if (o.collided)
        marks +=
            QStringLiteral("  [") + o.wanted +
            (o.holder.isEmpty() ? QStringLiteral(" is taken]")
                                : QStringLiteral(" is taken by ") + o.holder + QLatin1Char(']'));
    if (o.altered)
        marks +=
            QStringLiteral("  [the file system named it so, asked: ") + o.wanted + QLatin1Char(']');
    if (o.hidden)
        marks += QStringLiteral("  [hidden: begins with \".\"]");
    if (o.cut)
        marks += QStringLiteral("  [cut to %1 bytes]").arg(kMaxNameBytes);
    if (!o.source.isEmpty())
        marks += QStringLiteral("  [") + o.source + QLatin1Char(']');
    if (!o.follows.isEmpty())
        marks += QStringLiteral("  [follows ") + o.follows +
                 (o.brought ? QStringLiteral(", not selected]") : QStringLiteral("]"));
    return marks;
}

QString PreviewLineText(const FileOutcome& o)
{
    return o.oldName + QStringLiteral("  => ") + o.newName + PreviewMarks(o);
}

QString InvalidNameReason(const QString& name)
{
    return InvalidNameReason(name, NameToBytes(name));
}

QString InvalidNameReason(const QString& name, const QByteArray& bytes)
{
    if (name.isEmpty())
        return QCoreApplication::translate("RunEngine", "the new name is empty");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QCoreApplication::translate("RunEngine", "the new name \"%1\" is not a file name")
            .arg(name);
    if (name.contains(QLatin1Char('/')))
        return QCoreApplication::translate("RunEngine", "the new name contains \"/\"");
    if (name.contains(QChar(0)))
        return QCoreApplication::translate("RunEngine", "the new name contains a NUL character");
    if (bytes.size() > kMaxNameBytes)
        return QCoreApplication::translate("RunEngine",
                                           "the new name is %1 bytes long, more than %2")
            .arg(bytes.size())
            .arg(kMaxNameBytes);
    return QString();
}

QString ScriptRefusal(const QString& problem)
{
    return QCoreApplication::translate("RunEngine", "The script cannot run: %1.").arg(problem);
}

namespace {

// The folders that hold `path`, from the top down: "a", "a/b" for "a/b/c".
template <typename Each> void EachFolderOf(const QByteArray& path, const Each& each)
{
    for (qsizetype slash = path.indexOf('/'); slash > 0; slash = path.indexOf('/', slash + 1))
        each(QByteArrayView(path.constData(), slash));
}

// A tree run: the folders' marks dropped, the names in the order they are renamed (files as
// listed, then folders, deeper ones first, so that a path is never stale when its turn comes),
// and the runs of names that may be planned as one batch.
void PrepareTree(PreparedRun& run)
{
    RunRequest& r = run.request;
    bool anyFolder = false;
    for (const QByteArray& name : r.names) {
        if (name.contains('/')) {
            run.tree = true;
            anyFolder = anyFolder || name.endsWith('/');
        }
    }
    if (!run.tree)
        return;
    const qsizetype n = r.names.size();
    if (anyFolder) {
        const auto depth = [](const QByteArray& name) { return name.count('/'); };
        std::vector<qsizetype> order;
        order.reserve(size_t(n));
        for (qsizetype i = 0; i < n; ++i) {
            if (!r.names.at(i).endsWith('/'))
                order.push_back(i);
        }
        const size_t files = order.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (r.names.at(i).endsWith('/'))
                order.push_back(i);
        }
        std::stable_sort(
            order.begin() + std::ptrdiff_t(files), order.end(),
            [&](qsizetype a, qsizetype b) { return depth(r.names.at(a)) > depth(r.names.at(b)); });
        QList<QByteArray> names;
        QStringList given;
        names.reserve(n);
        run.folders.assign(size_t(n), false);
        for (size_t i = 0; i < order.size(); ++i) {
            QByteArray name = r.names.at(order[i]);
            if (name.endsWith('/')) {
                run.folders[i] = true;
                const auto typed = r.editedNames.constFind(name);
                const std::optional<QString> typedName = typed == r.editedNames.constEnd()
                                                             ? std::nullopt
                                                             : std::optional<QString>(*typed);
                while (name.endsWith('/'))
                    name.chop(1);
                if (typedName) // a folder's typed name, under the name the run knows it by
                    r.editedNames.insert(name, *typedName);
            }
            names << name;
            if (!r.givenNames.isEmpty())
                given << r.givenNames.at(order[i]);
        }
        r.names = std::move(names);
        if (!r.givenNames.isEmpty())
            r.givenNames = std::move(given);
    }
    // Only folders (or names given, which may be an undo that renames folders first) can lie
    // in one another.
    if (!anyFolder && r.givenNames.isEmpty())
        return;
    QSet<QByteArray> paths;   // the names of the batch, old and given
    QSet<QByteArray> holders; // the folders that hold them
    for (qsizetype i = 0; i < n; ++i) {
        QList<QByteArray> own{r.names.at(i)};
        if (!r.givenNames.isEmpty())
            own << NameToBytes(r.givenNames.at(i));
        bool clash = false;
        for (const QByteArray& path : own) {
            clash = clash || holders.contains(path);
            EachFolderOf(path, [&](QByteArrayView folder) {
                clash = clash || paths.contains(folder.toByteArray());
            });
        }
        if (clash) {
            run.segmentEnds.push_back(i);
            paths.clear();
            holders.clear();
        }
        for (const QByteArray& path : own) {
            paths.insert(path);
            EachFolderOf(path,
                         [&](QByteArrayView folder) { holders.insert(folder.toByteArray()); });
        }
    }
}

} // namespace

std::optional<PreparedRun> CheckRun(const RunRequest& request, RunResult& result)
{
    const auto refuse = [&result](RunOutcome outcome, const QString& message,
                                  RuleField field) -> std::optional<PreparedRun> {
        result.outcome = outcome;
        result.messages << message;
        result.field = field;
        return std::nullopt;
    };
    const int n = int(request.names.size());
    if (n == 0)
        return refuse(RunOutcome::NoSelection, NoSelectionMessage(), RuleField::None);
    PreparedRun run{request, n, {}, {}, {}, false, {}, {}};
    // A journal path of blanks is no journal, as the labels of the window say.
    for (QString* path : {&run.request.settings.UndoFile, &run.request.settings.batch,
                          &run.request.settings.LogFile}) {
        if (path->trimmed().isEmpty())
            path->clear();
    }
    if (!request.givenNames.isEmpty()) {
        if (request.givenNames.size() != request.names.size())
            return refuse(RunOutcome::RulesRefused,
                          QCoreApplication::translate(
                              "RunEngine", "The list of new names does not match the files."),
                          RuleField::None);
        PrepareTree(run);
        return run;
    }
    int counted = n;
    if (request.companions) {
        // Folders have no companions: they go after the files, as a tree renames them.
        QList<QByteArray> files;
        QList<QByteArray> folders;
        for (const QByteArray& name : request.names)
            (name.endsWith('/') ? folders : files) << name;
        CompanionBatch batch = GatherCompanionsIn(request.directory, files);
        if (!batch.roles.empty()) {
            run.request.names = std::move(batch.names) + folders;
            run.companions = std::move(batch.roles);
            run.companions.resize(size_t(run.request.names.size()));
            run.n = int(run.request.names.size());
            counted = batch.counted + int(folders.size()); // a group is counted once
        }
    }
    const Validation validation = ValidateRules(request.rules, counted);
    if (!validation.ok)
        return refuse(RunOutcome::RulesRefused, validation.message, validation.field);

    if (request.rules.Prefix.nAction == PrefixFreeForm) {
        const ParseResult parsed = ParseExpression(request.rules.sExpression);
        if (!parsed.ok)
            return refuse(RunOutcome::ExpressionRefused, parsed.message, RuleField::None);
        run.tokens = parsed.tokens;
    }
    if (request.rules.Prefix.nAction == PrefixScript) {
        if (const QString problem = ScriptProblem(request.rules.sScript); !problem.isEmpty())
            return refuse(RunOutcome::ExpressionRefused, ScriptRefusal(problem), RuleField::None);
    }
    for (const Substitution& substitution : request.substitutions) {
        QString error;
        std::optional<CompiledSubstitution> step =
            CompiledSubstitution::Compile(substitution, &error);
        if (!step)
            return refuse(RunOutcome::RulesRefused, error, RuleField::None);
        run.substitutions << std::move(*step);
    }
    PrepareTree(run);
    return run;
}

namespace {

// Names one after another in blocks that never move: a million names cost their bytes and
// eight more each, not an allocation each. A name ends where the next one of its block
// begins, or at the block's end.
class NameArena
{
public:
    void Reserve(qsizetype count) { at_.reserve(size_t(count)); }
    void Append(QByteArrayView name)
    {
        if (blocks_.empty() ||
            (!blocks_.back().isEmpty() && blocks_.back().size() + name.size() > kBlock)) {
            blocks_.emplace_back();
            blocks_.back().reserve(std::max<qsizetype>(kBlock, name.size()));
        }
        QByteArray& block = blocks_.back();
        at_.push_back(Where{quint32(blocks_.size() - 1), quint32(block.size())});
        block.append(name.data(), name.size());
    }
    QByteArrayView At(qsizetype i) const
    {
        const Where& w = at_[size_t(i)];
        const QByteArray& block = blocks_[w.block];
        const size_t next = size_t(i) + 1;
        const quint32 end = next < at_.size() && at_[next].block == w.block ? at_[next].offset
                                                                            : quint32(block.size());
        return QByteArrayView(block.constData() + w.offset, end - w.offset);
    }
    qsizetype Size() const { return qsizetype(at_.size()); }

private:
    static constexpr qsizetype kBlock = 1 << 20;
    struct Where
    {
        quint32 block;
        quint32 offset;
    };
    std::vector<QByteArray> blocks_;
    std::vector<Where> at_;
};

// Whether the directory ignores letter case, learnt from the first name with a letter among
// the files from `first` on (those still under their names).
bool IgnoresCase(const QByteArray& directory, const QList<QByteArray>& names, qsizetype first,
                 qsizetype count)
{
    for (qsizetype i = first; i < count; ++i) {
        const QByteArray& name = names.at(i);
        const QByteArray other = OtherCase(name);
        if (other.isEmpty())
            continue;
        return SameFile(JoinPath(directory, name), JoinPath(directory, other));
    }
    return false;
}

// `name` as Windows compares names: letter case ignored, final dots and blanks dropped.
QString WindowsKey(const QString& name)
{
    qsizetype end = name.size();
    while (end > 0 &&
           (name.at(end - 1) == QLatin1Char('.') || name.at(end - 1) == QLatin1Char(' ')))
        --end;
    return name.left(end).toCaseFolded();
}

// The name `directory` lists for the file just given `asked`: `asked` when it lists that,
// else the one name that Windows would take for it, else `asked`.
QByteArray NameOnDisk(const QByteArray& directory, const QByteArray& asked)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(
        ::opendir(directory.isEmpty() ? "." : directory.constData()), ::closedir);
    if (!dir)
        return asked;
    const QString key = WindowsKey(NameFromBytes(asked));
    QByteArray found;
    int matches = 0;
    while (const dirent* e = ::readdir(dir.get())) {
        const QByteArrayView name(e->d_name);
        if (name == asked)
            return asked;
        if (WindowsKey(NameFromBytes(name.toByteArray())) == key) {
            found = name.toByteArray();
            ++matches;
        }
    }
    return matches == 1 ? found : asked;
}

QByteArray Folded(const QByteArray& name)
{
    return NameToBytes(NameFromBytes(name).toCaseFolded());
}

// A name in the run's directory that no file has, for a file of a cycle on its way.
QByteArray TemporaryName()
{
    return QStringLiteral(".velmora-cycle-%1")
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
        .toLatin1();
}

const std::array<QString, 3>& HookLabels()
{
    static const std::array<QString, 3> labels = {QStringLiteral("Before each file"),
                                                  QStringLiteral("After each file"),
                                                  QStringLiteral("At the end")};
    return labels;
}

// One run, as named steps: journal lines, before-hook, rename or copy, after-hook, times and
// attributes, progress. The same steps serve the file-by-file walk (hooks run between
// files, which may change the directory; copies) and the walk of a batch planned as a
// whole.
class RunWalk
{
public:
    RunWalk(const PreparedRun& run, RunObserver& observer, const std::atomic<bool>& stop)
        : run_(run), request_(run.request), settings_(run.request.settings), observer_(observer),
          stop_(stop), preview_(request_.bPreviewMode),
          batchMode_(!preview_ && !settings_.batch.isEmpty()),
          copy_(!settings_.CopyRename && !batchMode_), n_(run.n),
          directoryBytes_(request_.directory), directory_(NameFromBytes(request_.directory)),
          changeTimes_(!batchMode_ && request_.times.bChangeTimes),
          changeAttributes_(!batchMode_ && request_.attributes.bChangeAttributes),
          beforeHook_(!batchMode_ && HookIsOn(settings_.Prog1)),
          afterHook_(HookIsOn(settings_.Prog2)),
          scope_(request_.fileSystem, preview_ || batchMode_, request_.directory)
    {
        // A real run renames relative to its directory held open (a Preview's plan knows
        // paths).
        if (!preview_ && !batchMode_)
            directoryFd_ = ::open(directoryBytes_.isEmpty() ? "." : directoryBytes_.constData(),
                                  O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    ~RunWalk()
    {
        if (directoryFd_ >= 0)
            ::close(directoryFd_);
    }
    RunWalk(const RunWalk&) = delete;
    RunWalk& operator=(const RunWalk&) = delete;

    RunResult Walk()
    {
        result_.volume = volume_;
        if (volume_ != Volume::Other)
            observer_.VolumeFound(volume_);
        // Long reads of contents (digests) stop at once when the run is asked to.
        const meta::ScopedContentStop contentStop(&stop_);
        counters_ = StartCounters(request_.rules);
        // Hooks between files may change the directory, and a copy frees no name: those go
        // file by file. Every other run is planned as a whole before a file is touched; so are
        // names given in advance (an undo, a list), which no hook changes: their swaps and
        // cycles need the plan, and the hooks still run around each file.
        const bool hooks = HookIsOn(settings_.Prog1) || HookIsOn(settings_.Prog2);
        HistoryUndoLock undoLock;
        const bool undo = !request_.undoesEntry.isEmpty() && !preview_;
        if (undo) {
            HistoryEntry entry;
            entry.path = request_.undoesEntry;
            if (const QString busy = undoLock.Take(entry); !busy.isEmpty())
                return Finish(RunOutcome::JournalRefused, busy);
        }
        RunResult result =
            copy_ || (hooks && request_.givenNames.isEmpty()) ? FileByFile() : Planned();
        if (undo && request_.undoesAll && result.outcome == RunOutcome::Completed &&
            result.kept.isEmpty())
            undoLock.MarkUndone(result.historySequence);
        return result;
    }

private:
    enum class Step
    {
        Next,
        End,
        Taken // the name was taken and nothing happened: the plan decides (see Planned)
    };

    QDateTime Now() const { return request_.now ? request_.now() : QDateTime::currentDateTime(); }

    PlannedName Compose(qsizetype i)
    {
        PlannedName planned;
        planned.oldBytes = request_.names.at(i);
        planned.oldName = NameFromBytes(planned.oldBytes);
        // In a tree the rules see the last part of the path; the folder stays as it is.
        const qsizetype slash = run_.tree ? planned.oldBytes.lastIndexOf('/') : -1;
        const QByteArray folderBytes = slash < 0 ? QByteArray() : planned.oldBytes.left(slash + 1);
        const QString folder = slash < 0 ? QString() : NameFromBytes(folderBytes);
        const QString leafName =
            slash < 0 ? planned.oldName : NameFromBytes(planned.oldBytes.mid(slash + 1));
        if (slash >= 0 && !IsPathBelow(planned.oldBytes)) {
            planned.wanted = planned.oldName;
            planned.wantedBytes = planned.oldBytes;
            planned.invalid =
                QCoreApplication::translate("RunEngine", "not a path below the directory");
            return planned;
        }
        const bool companions = !run_.companions.empty();
        if (companions && run_.companions[size_t(i)].leader >= 0) {
            // Named with its leader.
            const auto member = followers_.find(i);
            if (member != followers_.end()) {
                planned = std::move(member.value());
                followers_.erase(member);
                return planned;
            }
        }
        RunCounters& counters = request_.counterPerFolder ? FolderCounters(folderBytes) : counters_;
        const RunCounters before = counters;
        QString leaf;
        if (!request_.givenNames.isEmpty()) {
            leaf = request_.givenNames.at(i);
            if (slash >= 0 || leaf.contains(QLatin1Char('/'))) {
                // A given name keeps its file in its folder.
                if (!leaf.startsWith(folder) || leaf.indexOf(QLatin1Char('/'), folder.size()) >= 0)
                    planned.invalid =
                        QCoreApplication::translate("RunEngine", "the new name contains \"/\"");
                else
                    leaf = leaf.mid(folder.size());
            }
        } else {
            const ComposedName composed = ComposeName(
                FileAt{slash < 0 ? directoryBytes_
                                 : JoinPath(directoryBytes_, planned.oldBytes.left(slash)),
                       slash < 0 ? planned.oldBytes : planned.oldBytes.mid(slash + 1)},
                leafName, request_.rules, counters, run_.tokens, context_,
                !run_.folders.empty() && run_.folders[size_t(i)]);
            const auto typed = request_.editedNames.isEmpty()
                                   ? request_.editedNames.constEnd()
                                   : request_.editedNames.constFind(planned.oldBytes);
            if (typed != request_.editedNames.constEnd()) {
                // Composed all the same: the files after it keep the numbers the rules give.
                leaf = *typed;
            } else {
                if (composed.bStopRun) {
                    planned.stopRun = true;
                    planned.message = composed.sMessage;
                    return planned;
                }
                leaf = DiskName(ApplySubstitutions(composed.sName, run_.substitutions), leafName);
                // A file that lacks a value its name is made of keeps its name.
                planned.invalid = composed.sKeep;
                planned.cut = composed.bCut;
                planned.source = composed.sSource;
                if (planned.invalid.isEmpty()) {
                    leaf = portable_.Apply(leaf, &planned.caseTaken, &planned.caseHolder);
                    if (!planned.caseTaken.isEmpty()) {
                        planned.caseTaken.prepend(folder);
                        planned.caseHolder.prepend(folder);
                    }
                }
            }
        }
        const QByteArray leafBytes = NameToBytes(leaf);
        // Linux refuses what Windows would have refused differently: the file keeps its name.
        if (planned.invalid.isEmpty())
            planned.invalid = InvalidNameReason(leaf, leafBytes);
        if (slash < 0) {
            planned.wanted = std::move(leaf);
            planned.wantedBytes = leafBytes;
        } else {
            planned.wanted = folder + leaf;
            planned.wantedBytes = folderBytes + leafBytes;
        }
        if (companions) {
            if (size_t(i) + 1 < run_.companions.size() &&
                run_.companions[size_t(i) + 1].leader == i)
                NameCompanions(i, planned, before);
            else if (planned.invalid.isEmpty())
                namedSoFar_.insert(planned.wantedBytes);
        }
        return planned;
    }

    // The extension a companion gets from the rules, counted as its leader was (`counters`):
    // empty where it keeps its own (a free form names whole names).
    QString CompanionExtension(const QByteArray& nameBytes, const QString& name,
                               RunCounters counters) const
    {
        if (request_.rules.Prefix.nAction == PrefixFreeForm)
            return QString();
        RenameRules rules = request_.rules;
        rules.Prefix.nAction = PrefixKeep;
        const qsizetype slash = nameBytes.lastIndexOf('/');
        const ComposedName composed = ComposeName(
            FileAt{slash < 0 ? directoryBytes_ : JoinPath(directoryBytes_, nameBytes.left(slash)),
                   nameBytes.mid(slash + 1)},
            name.mid(name.lastIndexOf(QLatin1Char('/')) + 1), rules, counters, {}, context_);
        if (composed.bStopRun || !composed.sKeep.isEmpty())
            return QString();
        return composed.sExtension;
    }

    // The names of the companions that follow the leader `i`, kept until their turn. A group
    // moves whole or not at all: when one of its new names is refused, or taken by a file
    // outside the run that no earlier file of the run asked for, every member keeps its name
    // (a free name "(2)" for one of them would part it from the others).
    void NameCompanions(qsizetype i, PlannedName& leader, const RunCounters& before)
    {
        const QByteArray folder = FolderOfName(leader.oldBytes);
        if (batchNames_.isEmpty())
            batchNames_ = QSet<QByteArray>(request_.names.cbegin(), request_.names.cend());
        std::vector<PlannedName> members;
        for (qsizetype j = i + 1;
             size_t(j) < run_.companions.size() && run_.companions[size_t(j)].leader == i; ++j) {
            const CompanionRole& role = run_.companions[size_t(j)];
            PlannedName m;
            m.oldBytes = request_.names.at(j);
            m.oldName = NameFromBytes(m.oldBytes);
            // In a tree a name is a path: the rules, the portable step and the checks see its
            // last part, and the file stays in its folder.
            const QString inFolder = NameFromBytes(FolderOfName(m.oldBytes));
            const auto typed = request_.editedNames.constFind(m.oldBytes);
            if (typed != request_.editedNames.constEnd()) {
                m.wanted = inFolder + *typed; // typed by hand: it leaves the group
            } else {
                m.follows = leader.oldName;
                m.brought = !role.selected;
                const QString own = FileNameOf(m.oldName);
                const qsizetype file = role.file;
                const QString& named = file > i && size_t(file - i - 1) < members.size()
                                           ? members[size_t(file - i - 1)].wanted
                                           : leader.wanted;
                m.wanted = CompanionName(named, file >= 0,
                                         CompanionExtension(m.oldBytes, m.oldName, before),
                                         GetExtension(own));
                m.wanted = inFolder + portable_.Apply(m.wanted.mid(inFolder.size()), &m.caseTaken);
            }
            m.wantedBytes = NameToBytes(m.wanted);
            const QString leaf = m.wanted.mid(inFolder.size());
            m.invalid = InvalidNameReason(leaf, NameToBytes(leaf));
            members.push_back(std::move(m));
        }

        QString blocked;
        const auto check = [&](const PlannedName& m) {
            if (!blocked.isEmpty())
                return;
            if (!m.invalid.isEmpty()) {
                blocked = QStringLiteral("%1: %2").arg(ShownName(FileNameOf(m.oldName)), m.invalid);
                return;
            }
            const QByteArray& key = m.wantedBytes; // a path in a tree
            if (m.wantedBytes == FileNameOf(m.oldBytes) || batchNames_.contains(key) ||
                namedSoFar_.contains(key))
                return;
            struct stat there;
            struct stat own;
            if (Fs().Stat(JoinPath(directoryBytes_, key), &there) != 0)
                return;
            // Letter case alone changed where the directory ignores it: its own file.
            if (Fs().Stat(JoinPath(directoryBytes_, m.oldBytes), &own) == 0 &&
                own.st_dev == there.st_dev && own.st_ino == there.st_ino)
                return;
            blocked = QCoreApplication::translate("RunEngine", "\"%1\" is taken")
                          .arg(ShownName(m.wanted));
        };
        // A member with a name typed by hand has left the group.
        check(leader);
        for (const PlannedName& m : members)
            if (!m.follows.isEmpty())
                check(m);
        if (!blocked.isEmpty()) {
            const QString why =
                QCoreApplication::translate("RunEngine", "the group keeps its names: %1")
                    .arg(blocked);
            if (leader.invalid.isEmpty())
                leader.invalid = why;
            for (PlannedName& m : members)
                if (!m.follows.isEmpty())
                    m.invalid = why;
        } else {
            namedSoFar_.insert(leader.wantedBytes);
            for (const PlannedName& m : members)
                namedSoFar_.insert(m.wantedBytes);
        }
        for (size_t k = 0; k < members.size(); ++k)
            followers_.insert(i + 1 + qsizetype(k), std::move(members[k]));
    }

    // A path of a tree: names below the directory, never "." or ".." nor empty.
    static bool IsPathBelow(const QByteArray& path)
    {
        if (path.startsWith('/'))
            return false;
        for (const QByteArray& part : path.split('/')) {
            if (part.isEmpty() || part == "." || part == "..")
                return false;
        }
        return true;
    }

    RunCounters& FolderCounters(const QByteArray& folder)
    {
        auto at = folderCounters_.find(folder);
        if (at == folderCounters_.end())
            at = folderCounters_.insert(folder, StartCounters(request_.rules));
        return *at;
    }

    // `name` (a name of a tree's folder, or a path ending in one) as the path of `old`'s folder.
    QString InFolderOf(const QByteArray& old, const QString& name) const
    {
        const qsizetype slash = run_.tree ? old.lastIndexOf('/') : -1;
        const QString leaf = FileNameOf(name);
        return slash < 0 ? leaf : NameFromBytes(old.left(slash + 1)) + leaf;
    }

    bool Moves(const PlannedName& named) const
    {
        return named.invalid.isEmpty() && named.wantedBytes != named.oldBytes;
    }

    // The walk of old: each file in list order, its name composed ahead where nothing between
    // files can change what the next name is.
    RunResult FileByFile()
    {
        const bool ahead = !HookIsOn(settings_.Prog1) && !HookIsOn(settings_.Prog2) && FsIsReal();
        NamesAhead names(
            request_.names.size(), [this](qsizetype i) { return Compose(i); }, ahead);
        for (int k = 1; k <= n_; ++k) {
            if (stop_.load())
                return Finish(RunOutcome::Stopped, QString());
            observer_.BeforeFile(k, n_);
            const PlannedName& named = names.Next();
            const QString& oldName = named.oldName;
            if (named.stopRun)
                return Finish(RunOutcome::NameFailed, named.message);
            if (!Moves(named) && !copy_) {
                if (Stay(k, oldName, named) == Step::End)
                    return result_;
                continue;
            }
            if (!named.invalid.isEmpty()) {
                Stay(k, oldName, named);
                continue;
            }
            if (MoveFile(k, oldName, named, named.oldBytes, false) == Step::End)
                return result_;
        }
        return Finish(RunOutcome::Completed, QString());
    }

    // The batch as a whole: chains from their free end, cycles through one temporary name, a
    // name asked for twice to the first file that asked. While each file finds its new name
    // free, the files go in list order as their names come, composed ahead on a thread of
    // their own: no file of the batch held that name (its name would still be there) and no
    // earlier file took it, so that is the order the plan would give them. From the first
    // file that finds its name taken (renameat2 refuses and nothing has happened), the rest
    // is planned as a whole.
    RunResult Planned()
    {
        wholeBatch_ = true;
        const qsizetype total = request_.names.size();
        // Every new name kept compactly as bytes (the names already taken count as asked for
        // when the rest is planned), and why Linux would refuse a new name, for the few it
        // would.
        NameArena newNames;
        newNames.Reserve(total);
        QHash<qsizetype, QString> invalid;
        QHash<qsizetype, QString> caseTaken;
        QHash<qsizetype, QString> caseHolders;
        QSet<qsizetype> cut;
        QHash<qsizetype, QString> sources;
        QHash<qsizetype, std::pair<QString, bool>> follows;
        QString failure;
        NamesAhead names(
            total, [this](qsizetype i) { return Compose(i); }, FsIsReal());
        const auto take = [&](const PlannedName& named) {
            if (named.stopRun) {
                failure = named.message; // the run ends before this file, as it always did
                return false;
            }
            if (!named.invalid.isEmpty())
                invalid.insert(newNames.Size(), named.invalid);
            if (!named.caseTaken.isEmpty()) {
                caseTaken.insert(newNames.Size(), named.caseTaken);
                caseHolders.insert(newNames.Size(), named.caseHolder);
            }
            if (named.cut)
                cut.insert(newNames.Size());
            if (!named.source.isEmpty())
                sources.insert(newNames.Size(), named.source);
            if (!named.follows.isEmpty())
                follows.insert(newNames.Size(), {named.follows, named.brought});
            newNames.Append(named.wantedBytes);
            return true;
        };

        qsizetype done = 0;
        int k = 0;
        // A tree's batch is planned in runs in which no name lies in a folder of another.
        std::vector<qsizetype> ends = run_.segmentEnds;
        ends.push_back(total);
        size_t segment = 0;
        for (;;) {
            streaming_ = true;
            while (done < total) {
                if (stop_.load())
                    return Finish(RunOutcome::Stopped, QString());
                const PlannedName& named = names.Next();
                if (!take(named))
                    break;
                const QString& oldName = named.oldName;
                observer_.BeforeFile(++k, n_);
                const Step next = Moves(named) ? MoveFile(k, oldName, named, named.oldBytes, false)
                                               : Stay(k, oldName, named);
                if (next == Step::End)
                    return result_;
                if (next == Step::Taken) {
                    --k; // told again when its step comes
                    break;
                }
                ++done;
            }
            streaming_ = false;
            while (ends[segment] <= done && segment + 1 < ends.size())
                ++segment;
            const qsizetype end = ends[segment];
            if (failure.isEmpty() && done < end) {
                while (newNames.Size() < end && take(names.Next())) {
                }
            }
            const qsizetype count = newNames.Size();
            if (done == count) {
                if (!failure.isEmpty())
                    return Finish(RunOutcome::NameFailed, failure);
                return Finish(RunOutcome::Completed, QString());
            }

            const QList<QByteArray>& oldNames = request_.names;
            NameArena foldedOld;
            NameArena foldedNew;
            const bool folded = IgnoresCase(directoryBytes_, oldNames, done, count);
            if (folded) {
                for (qsizetype i = 0; i < count; ++i) {
                    foldedOld.Append(Folded(oldNames.at(i)));
                    foldedNew.Append(Folded(newNames.At(i).toByteArray()));
                }
            }
            const auto oldKey = [&](qsizetype i) {
                return folded ? foldedOld.At(i) : QByteArrayView(oldNames.at(i));
            };
            const auto newKey = [&](qsizetype i) {
                return folded ? foldedNew.At(i) : newNames.At(i);
            };
            const auto moves = [&](qsizetype i) {
                return !invalid.contains(i) && QByteArrayView(oldNames.at(i)) != newNames.At(i);
            };
            const BatchOrder order = OrderBatch(count, moves, oldKey, newKey, done);
            const auto nameOf = [&](qsizetype i) {
                PlannedName named;
                named.oldBytes = oldNames.at(i);
                named.oldName = NameFromBytes(named.oldBytes);
                named.wantedBytes = newNames.At(i).toByteArray();
                named.wanted = NameFromBytes(named.wantedBytes);
                named.invalid = invalid.value(i);
                named.caseTaken = caseTaken.value(i);
                named.caseHolder = caseHolders.value(i);
                named.cut = cut.contains(i);
                named.source = sources.value(i);
                const auto followed = follows.constFind(i);
                if (followed != follows.constEnd()) {
                    named.follows = followed->first;
                    named.brought = followed->second;
                }
                return named;
            };
            // A Preview shows its lines in list order, whatever order the moves take.
            if (preview_ && !order.inListOrder)
                held_.resize(size_t(count));

            QByteArray temporary; // the cycle's file on its way; empty outside a cycle
            for (const BatchStep& step : order.steps) {
                // A cycle is finished before a stop: no file is left under a temporary name.
                if (temporary.isEmpty() && step.kind != BatchStep::FromTemporary && stop_.load())
                    return Finish(RunOutcome::Stopped, QString());
                const PlannedName named = nameOf(step.file);
                const QString& oldName = named.oldName;
                heldAt_ = step.file;
                Step next = Step::Next;
                switch (step.kind) {
                case BatchStep::Stay:
                    observer_.BeforeFile(++k, n_);
                    next = Stay(k, oldName, named);
                    break;
                case BatchStep::Move:
                case BatchStep::Free:
                    observer_.BeforeFile(++k, n_);
                    next =
                        MoveFile(k, oldName, named, named.oldBytes, step.kind == BatchStep::Free);
                    break;
                case BatchStep::ToTemporary:
                    next = ToTemporary(k + 1, oldName, named, &temporary);
                    break;
                case BatchStep::FromTemporary:
                    observer_.BeforeFile(++k, n_);
                    if (!temporary.isEmpty())
                        next = MoveFile(k, oldName, named, temporary, false);
                    temporary.clear();
                    break;
                }
                if (next == Step::End)
                    return result_;
            }
            done = count;
            if (done >= total || !failure.isEmpty())
                break;
            // The next run of the tree: what this one held back is shown first.
            FlushHeld();
        }
        if (!failure.isEmpty())
            return Finish(RunOutcome::NameFailed, failure);
        return Finish(RunOutcome::Completed, QString());
    }

    // A file that keeps its name: a name Linux refuses, or the rules gave the name it has.
    // What else the run does to a file still happens to it.
    Step Stay(int k, const QString& oldName, const PlannedName& named)
    {
        FileOutcome outcome;
        outcome.oldName = oldName;
        outcome.copy = copy_;
        outcome.wanted = named.wanted;
        outcome.newName = oldName;
        outcome.follows = named.follows;
        outcome.brought = named.brought;
        if (!named.invalid.isEmpty()) {
            outcome.kept = named.invalid;
            Progress(k, [&]() { return RunProgress{0, 0, oldName, QString(), named.invalid}; });
            Keep(oldName, named.invalid, 0);
            Report(outcome);
            return Step::Next;
        }
        outcome.unchanged = true;
        ++result_.unchanged;
        Progress(k, [&]() { return RunProgress{0, 0, oldName, oldName, QString()}; });
        Report(outcome);
        if (!preview_ && (beforeHook_ || afterHook_ || changeTimes_ || changeAttributes_)) {
            const QString refused = Touch();
            if (!refused.isEmpty()) {
                Finish(RunOutcome::JournalRefused, refused);
                return Step::End;
            }
            if (beforeHook_)
                RunHook(0, settings_.Prog1, oldName);
            if (afterHook_)
                RunHook(1, settings_.Prog2, oldName);
            ApplyChoices(named.oldBytes, oldName);
        }
        return Step::Next;
    }

    // Journal lines: no file is renamed that its journal does not describe.
    bool WriteJournals(const QByteArray& from, const QByteArray& to)
    {
        return journals_.WriteUndoLine(from, to, false) &&
               journals_.WriteLogLine(directoryBytes_, from, to, LogStamp()) &&
               journals_.WriteBatchLine(from, to);
    }

    // The name a file just renamed to `asked` really got, where the file system may store
    // another than it was asked for (those of Windows); else `asked` without a look. One read
    // of the directory a file, only on such a file system and only in a real run.
    QByteArray ReadBack(const QByteArray& asked) const
    {
        if (volume_ == Volume::Other || preview_ || batchMode_)
            return asked;
        return NameOnDisk(directoryBytes_, asked);
    }

    // The journal lines of a file named otherwise than asked, written again with the name it
    // got, so that the undo gives the file its old name back.
    bool Rejournal(const Journals::Mark& mark, const QByteArray& source, const QByteArray& real,
                   bool throughTemporary)
    {
        journals_.Rewind(mark);
        result_.altered << ShownName(NameFromBytes(source)) + QStringLiteral(" => ") +
                               ShownName(NameFromBytes(real));
        return journals_.WriteUndoLine(source, real, throughTemporary) &&
               journals_.WriteLogLine(directoryBytes_, source, real, LogStamp());
    }

    Step JournalFailed(const QString& oldName)
    {
        Finish(RunOutcome::JournalFailed,
               journals_.Error() +
                   QCoreApplication::translate("RunEngine", "\nThe run stops before \"%1\".")
                       .arg(ShownName(oldName)));
        return Step::End;
    }

    // The first file of a cycle moves out of the way, under a name nobody has.
    Step ToTemporary(int k, const QString& oldName, const PlannedName& named, QByteArray* temporary)
    {
        Progress(k, [&]() { return RunProgress{0, 0, oldName, named.wanted, QString()}; });
        if (!preview_) {
            const QString refused = Touch();
            if (!refused.isEmpty()) {
                Finish(RunOutcome::JournalRefused, refused);
                return Step::End;
            }
        }
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            const qsizetype slash = run_.tree ? named.oldBytes.lastIndexOf('/') : -1;
            const QByteArray candidate = named.oldBytes.left(slash + 1) + TemporaryName();
            const Journals::Mark mark = journals_.Position();
            if (!preview_ && !WriteJournals(named.oldBytes, candidate))
                return JournalFailed(oldName);
            error = FileOperation::RenameIfFree(directoryFd_, directoryBytes_, named.oldBytes,
                                                candidate);
            if (error == 0)
                *temporary = candidate;
            else if (!preview_)
                journals_.Rewind(mark);
        }
        if (error != 0) {
            // The cycle stays closed: the others find their names taken and take free ones.
            const QString why =
                FileOperation::FailureText(FileOperation::Rename, JoinPath(directory_, oldName),
                                           JoinPath(directory_, named.wanted), error);
            Keep(oldName, why, error);
            FileOutcome outcome;
            outcome.oldName = oldName;
            outcome.newName = oldName;
            outcome.wanted = named.wanted;
            outcome.kept = why;
            Report(outcome);
        }
        return Step::Next;
    }

    // Renames (or copies) one file from `source` (its name, or a cycle's temporary name) to
    // the name it asked for, or to the next free name when that is taken (at once with
    // `takeFree`).
    Step MoveFile(int k, const QString& oldName, const PlannedName& named,
                  const QByteArray& sourceBytes, bool takeFree)
    {
        FileOutcome outcome;
        outcome.oldName = oldName;
        outcome.copy = copy_;
        outcome.wanted = named.wanted;
        outcome.cut = named.cut;
        outcome.source = named.source;
        outcome.follows = named.follows;
        outcome.brought = named.brought;
        const QByteArray& wantedBytes = named.wantedBytes;
        const QString sourceName =
            sourceBytes == named.oldBytes ? oldName : NameFromBytes(sourceBytes);
        QString finalName;
        bool beforeHookRan = false;
        bool careful = takeFree || copy_ || (!wholeBatch_ && given_.Contains(wantedBytes));

        // The usual case: the name asked for is tried as it is, its journal lines written
        // first; when renameat2 finds it taken, the lines are taken back and the file goes
        // the careful way below. No lookup is made for a name that is free.
        if (!careful) {
            Progress(k, [&]() { return RunProgress{0, 0, oldName, outcome.wanted, QString()}; });
            Journals::Mark mark;
            if (!preview_) {
                const QString refused = Touch();
                if (!refused.isEmpty()) {
                    Finish(RunOutcome::JournalRefused, refused);
                    return Step::End;
                }
                mark = journals_.Position();
                if (!WriteJournals(sourceBytes, wantedBytes))
                    return JournalFailed(oldName);
                if (beforeHook_) {
                    RunHook(0, settings_.Prog1, oldName);
                    beforeHookRan = true;
                }
            }
            const int error = FileOperation::RenameIfFree(directoryFd_, directoryBytes_,
                                                          sourceBytes, wantedBytes);
            if (error == 0) {
                finalName = outcome.wanted;
                outcome.oldBytes = named.oldBytes;
                outcome.newBytes = wantedBytes;
                if (!wholeBatch_)
                    given_.Insert(wantedBytes);
                const QByteArray real = ReadBack(wantedBytes);
                if (real != wantedBytes) {
                    if (!Rejournal(mark, sourceBytes, real, false))
                        return JournalFailed(oldName);
                    finalName = NameFromBytes(real);
                    outcome.newBytes = real;
                    outcome.altered = true;
                }
            } else if (error == EEXIST) {
                if (!preview_)
                    journals_.Rewind(mark);
                if (streaming_)
                    return Step::Taken;
                careful = true;
            } else {
                if (journals_.UndoOpen())
                    journals_.DropLastUndoLine();
                const QString why = FileOperation::FailureText(
                    FileOperation::Rename, JoinPath(directory_, sourceName),
                    JoinPath(directory_, outcome.wanted), error);
                return Failed(outcome, named.oldBytes, sourceBytes, why, error);
            }
        }

        std::optional<FileOperation> fileOp; // no prompt: its errors are reported at the end
        if (careful) {
            const QByteArray sourcePathBytes = JoinPath(directoryBytes_, sourceBytes);
            const QString source = NameFromBytes(sourcePathBytes);
            const QString wantedPath = JoinPath(directory_, outcome.wanted);
            // The journals name the file as the operation will really call it.
            // A copy never counts its own source as a free name.
            const QString planned = InFolderOf(
                named.oldBytes, FileOperation::FreeName(copy_ ? QString() : source, wantedPath));
            if (!beforeHookRan) // else told already
                Progress(k, [&]() { return RunProgress{0, 0, oldName, planned, QString()}; });
            Journals::Mark carefulMark;
            if (!preview_) {
                const QString refused = Touch();
                if (!refused.isEmpty()) {
                    Finish(RunOutcome::JournalRefused, refused);
                    return Step::End;
                }
                carefulMark = journals_.Position();
                // Where letter case is ignored, a case-only rename is one the scripts must
                // make through a temporary name.
                const QByteArray plannedBytes = NameToBytes(planned);
                const bool caseOnly =
                    !copy_ && planned != sourceName &&
                    planned.toCaseFolded() == sourceName.toCaseFolded() &&
                    SameFile(sourcePathBytes, JoinPath(directoryBytes_, plannedBytes));
                if (!journals_.WriteUndoLine(sourceBytes, plannedBytes, caseOnly) ||
                    !journals_.WriteLogLine(directoryBytes_, sourceBytes, plannedBytes,
                                            LogStamp()) ||
                    !journals_.WriteBatchLine(sourceName, planned, caseOnly))
                    return JournalFailed(oldName);
                if (!beforeHookRan && beforeHook_)
                    RunHook(0, settings_.Prog1, oldName);
            }

            // On disk in a real run; in the plan in a Preview and a batch run.
            fileOp.emplace();
            fileOp->AddSource(source);
            // The name asked for, not the planned free one: if a hook took that meanwhile,
            // the next free name follows it, not "name (2) (2)".
            fileOp->AddDestination(wantedPath);
            if (copy_)
                fileOp->CopyFiles();
            else
                fileOp->RenameFiles();
            const QStringList finals = fileOp->FinalNames();
            const QString finalPath = finals.isEmpty() ? QString() : finals.first();
            if (finalPath.isEmpty()) {
                if (journals_.UndoOpen())
                    journals_.DropLastUndoLine();
                const QString why =
                    fileOp->Errors().isEmpty()
                        ? QCoreApplication::translate("RunEngine", "the operation failed")
                        : fileOp->Errors().join(QStringLiteral("; "));
                return Failed(outcome, named.oldBytes, sourceBytes, why, fileOp->LastError());
            }
            finalName = InFolderOf(named.oldBytes, finalPath);
            if (!preview_ && finalName != planned && journals_.UndoOpen()) {
                // Someone took the planned name meanwhile: the script must name the real one.
                journals_.DropLastUndoLine();
                if (!journals_.WriteUndoLine(sourceName, finalName))
                    Keep(oldName, journals_.Error(), 0);
            }
            if (!copy_ && !wholeBatch_)
                given_.Insert(NameToBytes(finalName));
            const QByteArray finalBytes = NameToBytes(finalName);
            const QByteArray real = ReadBack(finalBytes);
            if (real != finalBytes) {
                const QString realName = NameFromBytes(real);
                const bool caseOnly = !copy_ && realName != sourceName &&
                                      realName.toCaseFolded() == sourceName.toCaseFolded();
                if (!Rejournal(carefulMark, sourceBytes, real, caseOnly))
                    return JournalFailed(oldName);
                outcome.wanted = finalName; // what was asked of the file system
                finalName = realName;
                outcome.altered = true;
            }
        }

        outcome.newName = finalName;
        outcome.collided = !outcome.altered && finalName != outcome.wanted;
        if (!named.caseTaken.isEmpty()) {
            // Its portable name differs only in letter case from one in use: it is taken too.
            outcome.collided = true;
            outcome.wanted = named.caseTaken;
            if (named.caseHolder != named.caseTaken)
                outcome.holder = named.caseHolder;
        }
        outcome.hidden =
            finalName.startsWith(QLatin1Char('.')) && !oldName.startsWith(QLatin1Char('.'));
        if (preview_) {
            Report(outcome);
            return Step::Next;
        }
        if (!batchMode_ && request_.keepUndoRecord) {
            result_.undoOld << oldName;
            result_.undoNew << finalName;
        }
        ++result_.renamed;
        // Moved, but not as asked (stranded under a temporary name): the user must know.
        if (fileOp && !fileOp->Errors().isEmpty())
            Keep(oldName, fileOp->Errors().join(QStringLiteral("; ")), fileOp->LastError());
        Report(outcome); // done with its name; the after-hook may print about it

        if (afterHook_)
            RunHook(1, settings_.Prog2, finalName);
        ApplyChoices(outcome.newBytes.isEmpty() ? NameToBytes(finalName) : outcome.newBytes,
                     finalName);
        return Step::Next;
    }

    // The file could not get its new name. A file of a cycle goes back to its own name when
    // it can; else it is named where it lies.
    Step Failed(FileOutcome& outcome, const QByteArray& oldBytes, const QByteArray& sourceBytes,
                QString why, int error)
    {
        if (sourceBytes != oldBytes) {
            const Journals::Mark mark = journals_.Position();
            const bool journaled = preview_ || WriteJournals(sourceBytes, oldBytes);
            if (journaled && FileOperation::RenameIfFree(directoryFd_, directoryBytes_, sourceBytes,
                                                         oldBytes) == 0) {
                given_.Insert(oldBytes);
            } else {
                if (journaled && !preview_)
                    journals_.Rewind(mark);
                why += QCoreApplication::translate("RunEngine", "; it stays under the name \"%1\"")
                           .arg(ShownName(NameFromBytes(sourceBytes)));
            }
        }
        Keep(outcome.oldName, why, error);
        outcome.newName = outcome.oldName;
        outcome.kept = why;
        Report(outcome);
        return Step::Next;
    }

    void RunHook(int which, const QString& commandLine, const QString& fileName)
    {
        observer_.HookRunning(commandLine, true);
        QString why;
        const int status = RunAndWait(commandLine, fileName, request_.directory, &why);
        observer_.HookRunning(commandLine, false);
        if (status == -1 && !why.isEmpty() && !hookTold_[size_t(which)]) {
            hookTold_[size_t(which)] = true;
            const QString message =
                QCoreApplication::translate(
                    "RunEngine", "The program of the hook \"%1\" (%2) could not be started: %3")
                    .arg(HookLabels()[size_t(which)], commandLine, why);
            result_.hookFailures << message;
            observer_.HookFailed(message);
        }
    }

    // The one way out: whatever ended the run, the journals are closed and what kept its name
    // is listed.
    RunResult Finish(RunOutcome outcome, const QString& message)
    {
        FlushHeld();
        result_.outcome = outcome;
        if (!message.isEmpty())
            result_.messages << message;
        if (outcome == RunOutcome::Completed) {
            result_.statistics = RunStatistics{Now(), n_, directory_};
            if (!preview_ && HookIsOn(settings_.Prog3))
                RunHook(2, settings_.Prog3, QString());
        }
        if (!journals_.Close())
            result_.messages << journals_.Error();
        result_.messages << journals_.Warnings();
        result_.historyIncomplete = !journals_.Warnings().isEmpty();
        result_.historySequence = journals_.HistorySequence();
        if (!result_.choicesNotApplied.isEmpty())
            result_.messages << ListMessage(
                QCoreApplication::translate(
                    "RunEngine", "These files did not get their new times or attributes:"),
                result_.choicesNotApplied);
        if (!result_.altered.isEmpty())
            result_.messages << ListMessage(
                QCoreApplication::translate("RunEngine",
                                            "The file system gave these files other names than "
                                            "asked (the undo gives them their old names back):"),
                result_.altered);
        if (!result_.kept.isEmpty())
            result_.messages << ListMessage(
                preview_
                    ? QCoreApplication::translate("RunEngine", "These files would keep their "
                                                               "names:")
                    : QCoreApplication::translate("RunEngine", "These files kept their names:"),
                result_.Problems());
        return result_;
    }

    // A Preview's outcomes held back to be shown in list order, shown.
    void FlushHeld()
    {
        for (const std::optional<FileOutcome>& held : held_) {
            if (held) {
                observer_.PreviewLine(PreviewLineText(*held));
                observer_.FileDone(*held);
            }
        }
        held_.clear();
    }

    void ApplyChoices(const QByteArray& nameBytes, const QString& name)
    {
        if (!changeTimes_ && !changeAttributes_)
            return;
        const QByteArray target = JoinPath(directoryBytes_, nameBytes);
        if (changeTimes_) {
            if (const int error = ApplyFileTimes(target, request_.times))
                result_.choicesNotApplied << name + QStringLiteral(": times: ") + ErrorText(error);
        }
        if (changeAttributes_) {
            if (const int error = ApplyAttributes(target, request_.attributes.nAttributes))
                result_.choicesNotApplied
                    << name + QStringLiteral(": attributes: ") + ErrorText(error);
        }
    }

    void Keep(const QString& name, const QString& reason, int error)
    {
        result_.kept << KeptName{name, reason, error};
    }

    void Report(const FileOutcome& outcome)
    {
        if (!held_.empty()) {
            held_[size_t(heldAt_)] = outcome;
            return;
        }
        if (preview_)
            observer_.PreviewLine(PreviewLineText(outcome));
        observer_.FileDone(outcome);
    }

    // The journals of the last run are emptied only when this one touches its first file.
    QString Touch()
    {
        if (result_.touched)
            return QString();
        const QStringList journalErrors = journals_.Open(
            request_.directory, JournalPaths{settings_.UndoFile, settings_.batch, settings_.LogFile,
                                             HistoryStartFor(request_)});
        if (!journalErrors.isEmpty())
            return journalErrors.join(QLatin1Char('\n'));
        result_.touched = true;
        return QString();
    }

    // The log's date and time, made again only when the second changes.
    const QByteArray& LogStamp()
    {
        if (!journals_.LogOpen())
            return stamp_;
        if (request_.now) {
            stamp_ = Journals::LogStamp(request_.now());
        } else {
            // The coarse clock is a read of memory; the stamp only shows whole seconds.
            timespec clock = {0, 0};
            ::clock_gettime(CLOCK_REALTIME_COARSE, &clock);
            const qint64 second = qint64(clock.tv_sec);
            if (second != stampSecond_) {
                stampSecond_ = second;
                stamp_ = Journals::LogStamp(QDateTime::fromSecsSinceEpoch(second));
            }
        }
        return stamp_;
    }

    // The names are copied only for the entry a report will show.
    template <typename Make> void Progress(int k, const Make& make)
    {
        if (observer_.ProgressDue(k, n_) || k == n_) {
            RunProgress progress = make();
            progress.k = k;
            progress.n = n_;
            observer_.Progress(progress);
        }
    }

    const PreparedRun& run_;
    const RunRequest& request_;
    const RunSettings& settings_;
    RunObserver& observer_;
    const std::atomic<bool>& stop_;
    const bool preview_;
    const bool batchMode_;
    const bool copy_; // the batch script moves what the run would copy: planned as a rename
    const int n_;
    const QByteArray directoryBytes_;
    const QString directory_;
    const bool changeTimes_;
    const bool changeAttributes_;
    const bool beforeHook_;
    const bool afterHook_;
    // A Preview and a batch run go through the file operation too, over a plan of the disk.
    RunScope scope_;
    int directoryFd_ = -1;
    RunResult result_;
    Journals journals_;
    RunCounters counters_;
    // A tree's files are read as their turn comes: the reading ahead knows one folder.
    const NamingContext context_{
        request_.now,
        ReadMetadataAhead(run_.tokens, request_.directory,
                          run_.tree ? QList<QByteArray>() : request_.names),
        request_.rules.Prefix.nAction == PrefixScript&& request_.givenNames.isEmpty()
            ? std::make_shared<ScriptRunner>(request_.rules.sScript, n_)
            : nullptr,
        n_};
    QHash<QByteArray, RunCounters> folderCounters_; // by folder, when each counts alone
    // What holds the directory: one statfs a directory, before any name is made.
    const Volume volume_ = VolumeOfDirectory(request_.directory);
    // The last step of each composed name; a copy moves no file out of a name's way. A file
    // system of Windows gets names it takes, letter case ignored, whatever was ticked.
    PortableNames portable_{volume_ == Volume::Other ? request_.portable
                                                     : request_.portable | Portable::Windows,
                            request_.directory, copy_ ? QList<QByteArray>() : request_.names};
    std::array<bool, 3> hookTold_ = {false, false, false};
    QByteArray stamp_;
    qint64 stampSecond_ = -1;
    // The names this run gave: a file sent to one of them goes the careful way at once.
    // Any other name is tried as it is, and renameat2 itself says when it is taken. A
    // planned batch needs none: its plan gives each name once, and free names come last.
    NameHashSet given_;
    bool wholeBatch_ = false;
    bool streaming_ = false; // a planned batch's files in list order while their names are free
    // Companions: the names of the members of a group, made with its leader's; the run's
    // names; the new names given so far (with their folder).
    QHash<qsizetype, PlannedName> followers_;
    QSet<QByteArray> batchNames_;
    QSet<QByteArray> namedSoFar_;
    // A Preview's outcomes held back to be shown in list order, and where the next goes.
    std::vector<std::optional<FileOutcome>> held_;
    qsizetype heldAt_ = 0;
};

} // namespace

RunResult ExecuteRun(const PreparedRun& run, RunObserver& observer, const std::atomic<bool>& stop)
{
    RunWalk walk(run, observer, stop);
    return walk.Walk();
}
