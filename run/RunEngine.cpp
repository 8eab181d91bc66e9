#include "run/RunEngine.h"

#include "naming/RawName.h"
#include "run/Hooks.h"
#include "run/Journal.h"
#include "shell/CSHFileOp.h"
#include "shell/FileSystem.h"
#include "shell/Prompt.h"
#include <QLocale>

namespace {

constexpr int kMaxListedLines = 50;

const QString& NoSelectionMessage()
{
    static const QString text = QStringLiteral("You must select files before renaming them !");
    return text;
}

// Installs the run's file system and free-name hints on the thread that walks it.
class RunScope
{
public:
    explicit RunScope(FileSystem* fs) : fs_(fs ? fs : &Fs()) {}

private:
    FileSystem* fs_;
    ScopedFileSystem scoped_{fs_};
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

QString DiskName(const QString& composed)
{
    QString name = composed;
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

QString InvalidNameReason(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("the new name is empty");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("the new name \"%1\" is not a file name").arg(name);
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("the new name contains \"/\"");
    if (name.contains(QChar(0)))
        return QStringLiteral("the new name contains a NUL character");
    const qsizetype bytes = NameToBytes(name).size();
    if (bytes > kMaxNameBytes)
        return QStringLiteral("the new name is %1 bytes long, more than %2")
            .arg(bytes)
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
    const Validation validation = ValidateRules(request.rules, n);
    if (!validation.ok)
        return refuse(RunOutcome::RulesRefused, validation.message, validation.focus);

    PreparedRun run{request, n, {}};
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
    return run;
}

RunResult ExecuteRun(const PreparedRun& run, RunObserver& observer, const std::atomic<bool>& stop)
{
    const RunRequest& request = run.request;
    const RunSettings& settings = request.settings;
    const bool preview = request.bPreviewMode;
    const bool batchMode = !settings.batch.isEmpty();
    const int n = run.n;
    const auto now = [&request]() {
        return request.now ? request.now() : QDateTime::currentDateTime();
    };

    RunScope scope(request.fileSystem);
    RunResult result;
    CSHFileOp fileOp; // no ParentWnd: its errors are kept and reported once at the end
    Journals journals;
    RunCounters counters = StartCounters(request.rules);
    const NamingContext context{request.directory, request.now};
    const QString directory = NameFromBytes(request.directory);

    // The one way out: whatever ended the run, the journals are closed and what kept its name
    // is listed.
    const auto finish = [&](RunOutcome outcome, const QString& message) {
        result.outcome = outcome;
        if (!message.isEmpty())
            result.messages << message;
        if (outcome == RunOutcome::Completed) {
            result.statistics = RunStatistics{now(), n, directory};
            if (!preview && HookIsOn(settings.Prog3)) {
                observer.HookRunning(settings.Prog3, true);
                RunAndWait(settings.Prog3, QString(), request.directory);
                observer.HookRunning(settings.Prog3, false);
            }
        }
        if (!journals.Close())
            result.messages << journals.Error();
        if (!result.kept.isEmpty())
            result.messages << ListMessage(QStringLiteral("These files kept their names:"),
                                           result.Problems());
        return result;
    };
    const auto keep = [&result](const QString& name, const QString& reason, int error) {
        result.kept << KeptName{name, reason, error};
    };

    int k = 0;
    for (const QString& oldName : request.names) {
        if (stop.load())
            return finish(RunOutcome::Stopped, QString());
        ++k;
        observer.BeforeFile(k, n);

        const ComposedName composed =
            ComposeName(oldName, request.rules, counters, run.tokens, context);
        if (composed.bStopRun)
            return finish(RunOutcome::NameFailed, composed.sMessage);
        const QString newName = composed.sName;
        observer.Progress(k, n, QStringLiteral("Rename ") + oldName + QStringLiteral(" to ") +
                                    newName);

        if (preview) {
            observer.PreviewLine(oldName + QStringLiteral("  => ") + newName);
            continue;
        }

        // Linux refuses what Windows would have refused differently: the file keeps its name.
        const QString diskName = DiskName(newName);
        const QString invalid = InvalidNameReason(diskName);
        if (!invalid.isEmpty()) {
            keep(oldName, invalid, 0);
            continue;
        }

        if (!result.touched) {
            // The journals of the last run are emptied only now that this one touches a file.
            const QStringList journalErrors = journals.Open(
                request.directory, JournalPaths{settings.UndoFile, settings.batch, settings.LogFile});
            if (!journalErrors.isEmpty()) {
                // A run the user asked to journal is not made without its journal.
                return finish(RunOutcome::JournalRefused, journalErrors.join(QLatin1Char('\n')));
            }
            result.touched = true;
        }

        const QString source = JoinPath(directory, oldName);
        // The journals name the file as the operation will really call it.
        // A copy never counts its own source as a free name.
        const QString planned =
            batchMode ? diskName
                      : FileNameOf(CSHFileOp::FreeName(settings.CopyRename ? source : QString(),
                                                       JoinPath(directory, diskName)));
        const QString logName = planned == diskName ? newName : planned;
        // Where letter case is ignored, a case-only rename is one the scripts must make
        // through a temporary name.
        const bool caseOnly =
            settings.CopyRename && planned != oldName &&
            planned.toCaseFolded() == oldName.toCaseFolded() &&
            SameFile(NameToBytes(source), NameToBytes(JoinPath(directory, planned)));

        // No file is renamed that its journal does not describe.
        if (!journals.WriteUndoLine(oldName, planned, caseOnly) ||
            !journals.WriteLogLine(directory, oldName, logName, now()) ||
            !journals.WriteBatchLine(oldName, planned, caseOnly)) {
            return finish(RunOutcome::JournalFailed,
                          journals.Error() + QStringLiteral("\nThe run stops before \"%1\".")
                                                 .arg(ShownName(oldName)));
        }

        QString finalName = planned;
        if (journals.BatchOpen()) {
            ++result.renamed;
        } else {
            if (HookIsOn(settings.Prog1)) {
                observer.HookRunning(settings.Prog1, true);
                RunAndWait(settings.Prog1, oldName, request.directory);
                observer.HookRunning(settings.Prog1, false);
            }
            fileOp.ClearSourceFiles();
            fileOp.ClearDestFiles();
            fileOp.AddSourceFile(source);
            // The name asked for, not the planned free one: if a hook took that meanwhile,
            // the next free name follows it, not "name (2) (2)".
            fileOp.AddDestFile(JoinPath(directory, diskName));
            if (settings.CopyRename)
                fileOp.RenameFiles();
            else
                fileOp.CopyFiles();
            const QStringList finals = fileOp.FinalNames();
            const QString finalPath = finals.isEmpty() ? QString() : finals.first();
            if (finalPath.isEmpty()) {
                if (journals.UndoOpen())
                    journals.DropLastUndoLine();
                const QString why = fileOp.Errors().isEmpty()
                                        ? QStringLiteral("the operation failed")
                                        : fileOp.Errors().join(QStringLiteral("; "));
                keep(oldName, why, fileOp.LastError());
                continue;
            }
            finalName = FileNameOf(finalPath);
            if (finalName != planned && journals.UndoOpen()) {
                // Someone took the planned name meanwhile: the script must name the real one.
                journals.DropLastUndoLine();
                if (!journals.WriteUndoLine(oldName, finalName))
                    keep(oldName, journals.Error(), 0);
            }
            result.undoOld << oldName;
            result.undoNew << finalName;
            ++result.renamed;
            // Moved, but not as asked (stranded under a temporary name): the user must know.
            if (!fileOp.Errors().isEmpty())
                keep(oldName, fileOp.Errors().join(QStringLiteral("; ")), fileOp.LastError());
        }

        if (HookIsOn(settings.Prog2)) {
            observer.HookRunning(settings.Prog2, true);
            RunAndWait(settings.Prog2, finalName, request.directory);
            observer.HookRunning(settings.Prog2, false);
        }
        if (!batchMode) {
            const QByteArray target = JoinPath(request.directory, NameToBytes(finalName));
            if (request.times.bChangeTimes)
                ApplyFileTimes(target, request.times);
            if (request.attributes.bChangeAttributes)
                ApplyAttributes(target, request.attributes.nAttributes);
        }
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
