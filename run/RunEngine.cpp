#include "run/RunEngine.h"

#include "base/FileSystem.h"
#include "base/NameHashSet.h"
#include "base/RawName.h"
#include "run/Hooks.h"
#include "run/Journal.h"
#include "run/PlannedFileSystem.h"
#include "run/PortableNames.h"
#include "shell/CSHFileOp.h"
#include "shell/Prompt.h"
#include <QLocale>
#include <QScopeGuard>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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
    QString invalid; // why Linux would refuse `wanted`; empty when it would not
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
    static const QString text = QStringLiteral("You must select files before renaming them !");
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

QString RunStatistics::LastUseDate() const
{
    return QLocale().toString(end.date(), QLocale::ShortFormat);
}

QString RunStatistics::LastUseTime() const
{
    return QLocale().toString(end.time(), QLocale::ShortFormat);
}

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

QString PreviewLineText(const FileOutcome& o)
{
    QString line = o.oldName + QStringLiteral("  => ") + o.newName;
    if (!o.kept.isEmpty())
        return line + QStringLiteral("  [kept: ") + o.kept + QLatin1Char(']');
    if (o.collided)
        line += QStringLiteral("  [") + o.wanted + QStringLiteral(" is taken]");
    if (o.hidden)
        line += QStringLiteral("  [hidden: begins with \".\"]");
    return line;
}

QString InvalidNameReason(const QString& name)
{
    return InvalidNameReason(name, NameToBytes(name));
}

QString InvalidNameReason(const QString& name, const QByteArray& bytes)
{
    if (name.isEmpty())
        return QStringLiteral("the new name is empty");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("the new name \"%1\" is not a file name").arg(name);
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("the new name contains \"/\"");
    if (name.contains(QChar(0)))
        return QStringLiteral("the new name contains a NUL character");
    if (bytes.size() > kMaxNameBytes)
        return QStringLiteral("the new name is %1 bytes long, more than %2")
            .arg(bytes.size())
            .arg(kMaxNameBytes);
    return QString();
}

std::optional<PreparedRun> CheckRun(const RunRequest& request, RunResult& result)
{
    const auto refuse = [&result](RunOutcome outcome, const QString& message,
                                  const QString& focus) -> std::optional<PreparedRun> {
        result.outcome = outcome;
        result.messages << message;
        result.focus = focus;
        return std::nullopt;
    };
    const int n = int(request.names.size());
    if (n == 0)
        return refuse(RunOutcome::NoSelection, NoSelectionMessage(), QString());
    PreparedRun run{request, n, {}, {}};
    // A journal path of blanks is no journal, as the labels of the window say.
    for (QString* path : {&run.request.settings.UndoFile, &run.request.settings.batch,
                          &run.request.settings.LogFile}) {
        if (path->trimmed().isEmpty())
            path->clear();
    }
    if (!request.givenNames.isEmpty()) {
        if (request.givenNames.size() != request.names.size())
            return refuse(RunOutcome::RulesRefused,
                          QStringLiteral("The list of new names does not match the files."),
                          QString());
        return run;
    }
    const Validation validation = ValidateRules(request.rules, n);
    if (!validation.ok)
        return refuse(RunOutcome::RulesRefused, validation.message, validation.focus);

    if (request.rules.Prefix.nAction == PrefixFreeForm) {
        const ParseResult parsed = ParseExpression(request.rules.sExpression);
        if (!parsed.trimmed.isEmpty() || parsed.ok) {
            result.expressionText = parsed.trimmed;
            result.setExpression = true;
        }
        if (!parsed.ok)
            return refuse(RunOutcome::ExpressionRefused, parsed.message, QString());
        run.tokens = parsed.tokens;
    }
    for (const Substitution& substitution : request.substitutions) {
        QString error;
        std::optional<CompiledSubstitution> step =
            CompiledSubstitution::Compile(substitution, &error);
        if (!step)
            return refuse(RunOutcome::RulesRefused, error, QString());
        run.substitutions << std::move(*step);
    }
    return run;
}

RunResult ExecuteRun(const PreparedRun& run, RunObserver& observer, const std::atomic<bool>& stop)
{
    const RunRequest& request = run.request;
    const RunSettings& settings = request.settings;
    const bool preview = request.bPreviewMode;
    const bool batchMode = !preview && !settings.batch.isEmpty();
    // The batch script moves what the run would copy: it is planned as a rename.
    const bool copy = !settings.CopyRename && !batchMode;
    const int n = run.n;
    const auto now = [&request]() {
        return request.now ? request.now() : QDateTime::currentDateTime();
    };

    // A Preview and a batch run go through the file operation too, over a plan of the disk.
    RunScope scope(request.fileSystem, preview || batchMode, request.directory);
    RunResult result;
    Journals journals;
    RunCounters counters = StartCounters(request.rules);
    const NamingContext context{request.directory, request.now};
    const QString directory = NameFromBytes(request.directory);
    const bool changeTimes = !batchMode && request.times.bChangeTimes;
    const bool changeAttributes = !batchMode && request.attributes.bChangeAttributes;

    const std::array<QString, 3> hookLabels = {QStringLiteral("Before each file"),
                                               QStringLiteral("After each file"),
                                               QStringLiteral("At the end")};
    std::array<bool, 3> hookTold = {false, false, false};
    const auto runHook = [&](int which, const QString& commandLine, const QString& fileName) {
        observer.HookRunning(commandLine, true);
        QString why;
        const int status = RunAndWait(commandLine, fileName, request.directory, &why);
        observer.HookRunning(commandLine, false);
        if (status == -1 && !why.isEmpty() && !hookTold[size_t(which)]) {
            hookTold[size_t(which)] = true;
            const QString message =
                QStringLiteral("The program of the hook \"%1\" (%2) could not be started: %3")
                    .arg(hookLabels[size_t(which)], commandLine, why);
            result.hookFailures << message;
            observer.HookFailed(message);
        }
    };

    // The one way out: whatever ended the run, the journals are closed and what kept its name
    // is listed.
    const auto finish = [&](RunOutcome outcome, const QString& message) {
        result.outcome = outcome;
        if (!message.isEmpty())
            result.messages << message;
        if (outcome == RunOutcome::Completed) {
            result.statistics = RunStatistics{now(), n, directory};
            if (!preview && HookIsOn(settings.Prog3))
                runHook(2, settings.Prog3, QString());
        }
        if (!journals.Close())
            result.messages << journals.Error();
        if (!result.choicesNotApplied.isEmpty())
            result.messages << ListMessage(
                QStringLiteral("These files did not get their new times or attributes:"),
                result.choicesNotApplied);
        if (!result.kept.isEmpty())
            result.messages << ListMessage(preview
                                               ? QStringLiteral("These files would keep their "
                                                                "names:")
                                               : QStringLiteral("These files kept their names:"),
                                           result.Problems());
        return result;
    };
    const auto applyChoices = [&](const QString& name) {
        if (!changeTimes && !changeAttributes)
            return;
        const QByteArray target = JoinPath(request.directory, NameToBytes(name));
        if (changeTimes) {
            if (const int error = ApplyFileTimes(target, request.times))
                result.choicesNotApplied << name + QStringLiteral(": times: ") + ErrorText(error);
        }
        if (changeAttributes) {
            if (const int error = ApplyAttributes(target, request.attributes.nAttributes))
                result.choicesNotApplied
                    << name + QStringLiteral(": attributes: ") + ErrorText(error);
        }
    };
    const auto keep = [&result](const QString& name, const QString& reason, int error) {
        result.kept << KeptName{name, reason, error};
    };
    const auto report = [&](const FileOutcome& outcome) {
        if (preview)
            observer.PreviewLine(PreviewLineText(outcome));
        observer.FileDone(outcome);
    };
    // The journals of the last run are emptied only when this one touches its first file.
    const auto touch = [&]() -> QString {
        if (result.touched)
            return QString();
        const QStringList journalErrors = journals.Open(
            request.directory, JournalPaths{settings.UndoFile, settings.batch, settings.LogFile});
        if (!journalErrors.isEmpty())
            return journalErrors.join(QLatin1Char('\n'));
        result.touched = true;
        return QString();
    };

    // The log's date and time, made again only when the second changes.
    QByteArray stamp;
    qint64 stampSecond = -1;
    const auto logStamp = [&]() -> const QByteArray& {
        if (!journals.LogOpen())
            return stamp;
        if (request.now) {
            stamp = Journals::LogStamp(request.now());
        } else {
            // The coarse clock is a read of memory; the stamp only shows whole seconds.
            timespec clock = {0, 0};
            ::clock_gettime(CLOCK_REALTIME_COARSE, &clock);
            const qint64 second = qint64(clock.tv_sec);
            if (second != stampSecond) {
                stampSecond = second;
                stamp = Journals::LogStamp(QDateTime::fromSecsSinceEpoch(second));
            }
        }
        return stamp;
    };
    const auto progress = [&](int k, const auto& text) {
        if (observer.ProgressDue(k, n) || k == n)
            observer.Progress(k, n, text());
    };
    const QByteArray directoryBytes = request.directory;
    // A real run renames relative to its directory held open (a Preview's plan knows paths).
    const int directoryFd =
        preview || batchMode ? -1
                             : ::open(directoryBytes.isEmpty() ? "." : directoryBytes.constData(),
                                      O_PATH | O_DIRECTORY | O_CLOEXEC);
    const auto closeDirectory = qScopeGuard([directoryFd]() {
        if (directoryFd >= 0)
            ::close(directoryFd);
    });
    // The names this run gave: a file sent to one of them goes the careful way at once.
    // Any other name is tried as it is, and renameat2 itself says when it is taken.
    NameHashSet given;

    // A Preview and a batch run work over a plan of the disk, which FsIsReal() refuses.
    const bool ahead = !HookIsOn(settings.Prog1) && !HookIsOn(settings.Prog2) && FsIsReal();
    PortableNames portable(request.portable, request.directory);
    NamesAhead names(
        request.names.size(),
        [&](qsizetype i) {
            const QString& oldName = request.names.at(i);
            if (!request.givenNames.isEmpty()) {
                PlannedName planned;
                planned.wanted = request.givenNames.at(i);
                planned.wantedBytes = NameToBytes(planned.wanted);
                planned.oldBytes = NameToBytes(oldName);
                planned.invalid = InvalidNameReason(planned.wanted, planned.wantedBytes);
                return planned;
            }
            const ComposedName composed =
                ComposeName(oldName, request.rules, counters, run.tokens, context);
            PlannedName planned;
            if (composed.bStopRun) {
                planned.stopRun = true;
                planned.message = composed.sMessage;
                return planned;
            }
            planned.wanted = portable.Apply(
                oldName, DiskName(ApplySubstitutions(composed.sName, run.substitutions), oldName));
            planned.wantedBytes = NameToBytes(planned.wanted);
            planned.oldBytes = NameToBytes(oldName);
            // Linux refuses what Windows would have refused differently: the file keeps its
            // name.
            planned.invalid = InvalidNameReason(planned.wanted, planned.wantedBytes);
            return planned;
        },
        ahead);

    int k = 0;
    for (const QString& oldName : request.names) {
        if (stop.load())
            return finish(RunOutcome::Stopped, QString());
        ++k;
        observer.BeforeFile(k, n);

        const PlannedName& named = names.Next();
        if (named.stopRun)
            return finish(RunOutcome::NameFailed, named.message);
        FileOutcome outcome;
        outcome.oldName = oldName;
        outcome.copy = copy;
        outcome.wanted = named.wanted;
        const QByteArray& wantedBytes = named.wantedBytes;
        const QString& invalid = named.invalid;
        if (!invalid.isEmpty()) {
            outcome.newName = oldName;
            outcome.kept = invalid;
            progress(k, [&]() -> QString {
                return oldName + QStringLiteral(" keeps its name: ") + invalid;
            });
            keep(oldName, invalid, 0);
            report(outcome);
            continue;
        }

        // A name that does not change is not renamed and not journaled; what else the run
        // does to a file still happens to it.
        const QByteArray& oldBytes = named.oldBytes;
        if (!copy && wantedBytes == oldBytes) {
            outcome.newName = oldName;
            outcome.unchanged = true;
            ++result.unchanged;
            progress(k, [&]() -> QString {
                return QStringLiteral("Rename ") + oldName + QStringLiteral(" to ") + oldName;
            });
            report(outcome);
            const bool before = !batchMode && HookIsOn(settings.Prog1);
            const bool after = HookIsOn(settings.Prog2);
            if (!preview && (before || after || changeTimes || changeAttributes)) {
                const QString refused = touch();
                if (!refused.isEmpty())
                    return finish(RunOutcome::JournalRefused, refused);
                if (before)
                    runHook(0, settings.Prog1, oldName);
                if (after)
                    runHook(1, settings.Prog2, oldName);
                applyChoices(oldName);
            }
            continue;
        }

        const auto journalFailed = [&]() {
            return finish(
                RunOutcome::JournalFailed,
                journals.Error() +
                    QStringLiteral("\nThe run stops before \"%1\".").arg(ShownName(oldName)));
        };
        QString finalName;
        bool beforeHookRan = false;
        // A Preview and a batch run take the same way over their plan.
        bool careful = copy || given.Contains(wantedBytes);

        // The usual case: the name asked for is tried as it is, its journal lines written
        // first; when renameat2 finds it taken, the lines are taken back and the file goes
        // the careful way below. No lookup is made for a name that is free.
        if (!careful) {
            progress(k, [&]() -> QString {
                return QStringLiteral("Rename ") + oldName + QStringLiteral(" to ") +
                       outcome.wanted;
            });
            Journals::Mark mark;
            if (!preview) {
                const QString refused = touch();
                if (!refused.isEmpty())
                    return finish(RunOutcome::JournalRefused, refused);
                mark = journals.Position();
                // No file is renamed that its journal does not describe.
                if (!journals.WriteUndoLine(oldBytes, wantedBytes, false) ||
                    !journals.WriteLogLine(directoryBytes, oldBytes, wantedBytes, logStamp()) ||
                    !journals.WriteBatchLine(oldBytes, wantedBytes))
                    return journalFailed();
                if (!batchMode && HookIsOn(settings.Prog1)) {
                    runHook(0, settings.Prog1, oldName);
                    beforeHookRan = true;
                }
            }
            const int error =
                CSHFileOp::RenameIfFree(directoryFd, directoryBytes, oldBytes, wantedBytes);
            if (error == 0) {
                finalName = outcome.wanted;
                outcome.oldBytes = oldBytes;
                outcome.newBytes = wantedBytes;
                given.Insert(wantedBytes);
            } else if (error == EEXIST) {
                if (!preview)
                    journals.Rewind(mark);
                careful = true;
            } else {
                if (journals.UndoOpen())
                    journals.DropLastUndoLine();
                const QString why = CSHFileOp::FailureText(
                    CSHFileOp::FO_RENAME, JoinPath(directory, oldName),
                    JoinPath(NameFromBytes(directoryBytes), outcome.wanted), error);
                keep(oldName, why, error);
                outcome.newName = oldName;
                outcome.kept = why;
                report(outcome);
                continue;
            }
        }

        std::optional<CSHFileOp> fileOp; // no ParentWnd: its errors are reported at the end
        if (careful) {
            const QByteArray sourceBytes = JoinPath(directoryBytes, oldBytes);
            const QString source = NameFromBytes(sourceBytes);
            const QString wantedPath = JoinPath(directory, outcome.wanted);
            // The journals name the file as the operation will really call it.
            // A copy never counts its own source as a free name.
            const QString planned =
                FileNameOf(CSHFileOp::FreeName(copy ? QString() : source, wantedPath));
            outcome.collided = planned != outcome.wanted;
            if (!beforeHookRan) // else told already
                progress(k, [&]() -> QString {
                    return QStringLiteral("Rename ") + oldName + QStringLiteral(" to ") + planned;
                });

            if (!preview) {
                const QString refused = touch();
                if (!refused.isEmpty())
                    return finish(RunOutcome::JournalRefused, refused);
                // Where letter case is ignored, a case-only rename is one the scripts must make
                // through a temporary name.
                const bool caseOnly =
                    !copy && planned != oldName &&
                    planned.toCaseFolded() == oldName.toCaseFolded() &&
                    SameFile(sourceBytes, NameToBytes(JoinPath(directory, planned)));
                const QByteArray plannedBytes = NameToBytes(planned);
                // No file is renamed that its journal does not describe.
                if (!journals.WriteUndoLine(oldBytes, plannedBytes, caseOnly) ||
                    !journals.WriteLogLine(directoryBytes, oldBytes, plannedBytes, logStamp()) ||
                    !journals.WriteBatchLine(oldName, planned, caseOnly))
                    return journalFailed();
                if (!batchMode && !beforeHookRan && HookIsOn(settings.Prog1))
                    runHook(0, settings.Prog1, oldName);
            }

            // On disk in a real run; in the plan in a Preview and a batch run.
            fileOp.emplace();
            fileOp->AddSourceFile(source);
            // The name asked for, not the planned free one: if a hook took that meanwhile,
            // the next free name follows it, not "name (2) (2)".
            fileOp->AddDestFile(wantedPath);
            if (copy)
                fileOp->CopyFiles();
            else
                fileOp->RenameFiles();
            const QStringList finals = fileOp->FinalNames();
            const QString finalPath = finals.isEmpty() ? QString() : finals.first();
            if (finalPath.isEmpty()) {
                if (journals.UndoOpen())
                    journals.DropLastUndoLine();
                const QString why = fileOp->Errors().isEmpty()
                                        ? QStringLiteral("the operation failed")
                                        : fileOp->Errors().join(QStringLiteral("; "));
                keep(oldName, why, fileOp->LastError());
                outcome.newName = oldName;
                outcome.kept = why;
                report(outcome);
                continue;
            }
            finalName = FileNameOf(finalPath);
            if (!preview && finalName != planned && journals.UndoOpen()) {
                // Someone took the planned name meanwhile: the script must name the real one.
                journals.DropLastUndoLine();
                if (!journals.WriteUndoLine(oldName, finalName))
                    keep(oldName, journals.Error(), 0);
            }
            if (!copy)
                given.Insert(NameToBytes(finalName));
        }

        outcome.newName = finalName;
        outcome.collided = finalName != outcome.wanted;
        outcome.hidden =
            finalName.startsWith(QLatin1Char('.')) && !oldName.startsWith(QLatin1Char('.'));
        if (preview) {
            report(outcome);
            continue;
        }
        if (!batchMode && request.keepUndoRecord) {
            result.undoOld << oldName;
            result.undoNew << finalName;
        }
        ++result.renamed;
        // Moved, but not as asked (stranded under a temporary name): the user must know.
        if (fileOp && !fileOp->Errors().isEmpty())
            keep(oldName, fileOp->Errors().join(QStringLiteral("; ")), fileOp->LastError());
        report(outcome); // done with its name; the after-hook may print about it

        if (HookIsOn(settings.Prog2))
            runHook(1, settings.Prog2, finalName);
        applyChoices(finalName);
    }
    return finish(RunOutcome::Completed, QString());
}

namespace {

// Reports a walk to a RunHost as the window of old did: a turn of the event loop every tenth
// selected entry, the stop request read there.
class HostObserver : public RunObserver
{
public:
    HostObserver(RunHost& host, std::atomic<bool>& stop) : host_(host), stop_(stop) {}

    void BeforeFile(int k, int) override
    {
        if (k % 10 == 0) {
            host_.Yield();
            if (host_.StopRequested())
                stop_.store(true);
        }
    }
    void Progress(int k, int n, const QString& panel1) override
    {
        host_.SetPanel2(QStringLiteral("%1/%2").arg(k).arg(n));
        host_.SetPanel1(panel1);
    }
    void PreviewLine(const QString& line) override { host_.PreviewLine(line); }

private:
    RunHost& host_;
    std::atomic<bool>& stop_;
};

} // namespace

RunResult StartRun(const RunRequest& given, RunHost& host)
{
    host.ClearStopRequested();
    RunResult result;
    const auto showRefusal = [&]() {
        for (const QString& message : result.messages)
            host.Messages().Message(message);
        if (!result.focus.isEmpty())
            host.SetFocusTo(result.focus);
        return result;
    };

    RunRequest request = given;
    const int count = host.EntryCount();
    request.names.clear();
    for (int i = 0; i < count; ++i) {
        if (host.EntrySelected(i))
            request.names << host.EntryName(i);
    }
    if (request.names.isEmpty()) {
        result.outcome = RunOutcome::NoSelection;
        result.messages << NoSelectionMessage();
        return showRefusal();
    }
    const CapturedRules captured = host.CaptureRules();
    if (!captured.ok) {
        result.outcome = RunOutcome::RulesRefused;
        result.messages << captured.message;
        result.focus = captured.focus;
        return showRefusal();
    }
    request.rules = captured.rules;

    const std::optional<PreparedRun> prepared = CheckRun(request, result);
    if (result.setExpression)
        host.SetExpressionText(result.expressionText);
    if (!prepared)
        return showRefusal();

    if (request.bPreviewMode)
        host.PreviewStart();
    host.SetBusy(true);
    std::atomic<bool> stop{false};
    HostObserver observer(host, stop);
    result = ExecuteRun(*prepared, observer, stop);

    if (result.outcome == RunOutcome::Stopped)
        host.ClearStopRequested();
    if (result.touched) {
        host.ClearUndoRecord();
        for (qsizetype i = 0; i < result.undoOld.size(); ++i)
            host.AppendUndoPair(result.undoOld.at(i), result.undoNew.at(i));
    }
    if (result.outcome == RunOutcome::Completed)
        host.SetPanel1(QStringLiteral("Ok"));
    host.SetBusy(false);
    if (!request.bPreviewMode)
        host.RefreshFileList();
    if (result.statistics)
        host.StoreStatistics(*result.statistics);
    if (request.bPreviewMode && result.outcome == RunOutcome::Completed)
        host.PreviewDone();
    for (const QString& message : result.messages)
        host.Messages().Message(message);
    if (!result.undoOld.isEmpty())
        host.EnableUndo();
    return result;
}
