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

} // namespace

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

RunResult StartRun(const RunRequest& request, RunHost& host)
{
    RunResult result;
    const bool preview = request.bPreviewMode;
    const RunSettings& settings = request.settings;
    const auto now = [&request]() {
        return request.now ? request.now() : QDateTime::currentDateTime();
    };
    const auto endEarly = [&result](RunOutcome outcome) {
        result.outcome = outcome;
        return result;
    };

    host.ClearStopRequested();

    // The journals are emptied by every Start, a Preview included, before any check; the
    // destructor closes them on every way out.
    Journals journals;
    const QStringList journalErrors = journals.Open(
        request.directory, JournalPaths{settings.UndoFile, settings.batch, settings.LogFile});
    const bool batchMode = !settings.batch.isEmpty();

    const int n = host.SelectedCount();
    if (n == 0) {
        host.Messages().Message(QStringLiteral("You must select files before renaming them !"));
        return endEarly(RunOutcome::NoSelection);
    }
    if (!preview && !journalErrors.isEmpty()) {
        // A run the user asked to journal is not made without its journal.
        host.Messages().Message(journalErrors.join(QLatin1Char('\n')));
        return endEarly(RunOutcome::JournalRefused);
    }

    const CapturedRules captured = host.CaptureRules();
    if (!captured.ok) {
        host.Messages().Message(captured.message);
        if (!captured.focus.isEmpty())
            host.SetFocusTo(captured.focus);
        return endEarly(RunOutcome::RulesRefused);
    }
    const RenameRules& rules = captured.rules;
    const Validation validation = ValidateRules(rules, n);
    if (!validation.ok) {
        host.Messages().Message(validation.message);
        if (!validation.focus.isEmpty())
            host.SetFocusTo(validation.focus);
        return endEarly(RunOutcome::RulesRefused);
    }

    int k = 0;
    host.ClearUndoRecord();
    // No ParentWnd: the operation's errors are kept (Errors()) and reported once at the end.
    CSHFileOp fileOp;
    // Many files given one name must not each probe every "name (k)" from 2 again.
    FreeNameHints freeNameHints;
    fileOp.ClearSourceFiles();
    fileOp.ClearDestFiles();
    if (preview)
        host.PreviewStart();

    QList<ExprToken> tokens;
    if (rules.Prefix.nAction == PrefixFreeForm) {
        const ParseResult parsed = ParseExpression(rules.sExpression);
        if (!parsed.trimmed.isEmpty() || parsed.ok)
            host.SetExpressionText(parsed.trimmed);
        if (!parsed.ok) {
            host.Messages().Message(parsed.message);
            return endEarly(RunOutcome::ExpressionRefused);
        }
        tokens = parsed.tokens;
    }

    RunCounters counters = StartCounters(rules);
    const NamingContext context{request.directory, request.now};
    const QString directory = NameFromBytes(request.directory);
    bool undoPairs = false;
    int yieldCounter = 0;
    host.SetBusy(true);

    const auto reportProblems = [&]() {
        if (!result.problems.isEmpty())
            host.Messages().Message(
                ListMessage(QStringLiteral("These files kept their names:"), result.problems));
    };

    const int count = host.EntryCount();
    for (int i = 0; i < count; ++i) {
        if (host.StopRequested()) {
            host.ClearStopRequested();
            host.SetBusy(false);
            host.RefreshFileList();
            if (undoPairs)
                host.EnableUndo();
            reportProblems();
            return endEarly(RunOutcome::Stopped);
        }
        if (!host.EntrySelected(i))
            continue;
        ++k;
        if (++yieldCounter == 10) {
            yieldCounter = 0;
            host.Yield();
        }

        const QString oldName = host.EntryName(i);
        const ComposedName composed = ComposeName(oldName, rules, counters, tokens, context);
        if (composed.bStopRun) {
            host.Messages().Message(composed.sMessage);
            host.SetBusy(false);
            if (!preview)
                host.RefreshFileList();
            if (undoPairs)
                host.EnableUndo();
            reportProblems();
            return endEarly(RunOutcome::NameFailed);
        }
        const QString newName = composed.sName;
        host.SetPanel2(QStringLiteral("%1/%2").arg(k).arg(n));
        host.SetPanel1(QStringLiteral("Rename ") + oldName + QStringLiteral(" to ") + newName);

        if (preview) {
            host.PreviewLine(oldName + QStringLiteral("  => ") + newName);
            continue;
        }

        // Linux refuses what Windows would have refused differently: the file keeps its name.
        const QString diskName = DiskName(newName);
        const QString invalid = InvalidNameReason(diskName);
        if (!invalid.isEmpty()) {
            result.problems << oldName + QStringLiteral(": ") + invalid;
            continue;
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
            host.Messages().Message(
                journals.Error() +
                QStringLiteral("\nThe run stops before \"%1\".").arg(ShownName(oldName)));
            host.SetBusy(false);
            host.RefreshFileList();
            if (undoPairs)
                host.EnableUndo();
            reportProblems();
            return endEarly(RunOutcome::JournalFailed);
        }

        QString finalName = planned;
        if (journals.BatchOpen()) {
            ++result.renamed;
        } else {
            if (HookIsOn(settings.Prog1))
                RunAndWait(settings.Prog1, oldName, request.directory);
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
            fileOp.ClearSourceFiles();
            fileOp.ClearDestFiles();
            if (finalPath.isEmpty()) {
                if (journals.UndoOpen())
                    journals.DropLastUndoLine();
                const QString why = fileOp.Errors().isEmpty()
                                        ? QStringLiteral("the operation failed")
                                        : fileOp.Errors().join(QStringLiteral("; "));
                result.problems << oldName + QStringLiteral(": ") + why;
                continue;
            }
            finalName = FileNameOf(finalPath);
            if (finalName != planned && journals.UndoOpen()) {
                // Someone took the planned name meanwhile: the script must name the real one.
                journals.DropLastUndoLine();
                if (!journals.WriteUndoLine(oldName, finalName))
                    result.problems << oldName + QStringLiteral(": ") + journals.Error();
            }
            host.AppendUndoPair(oldName, finalName);
            undoPairs = true;
            ++result.renamed;
            // Moved, but not as asked (stranded under a temporary name): the user must know.
            if (!fileOp.Errors().isEmpty())
                result.problems << oldName + QStringLiteral(": ") +
                                       fileOp.Errors().join(QStringLiteral("; "));
        }

        if (HookIsOn(settings.Prog2))
            RunAndWait(settings.Prog2, finalName, request.directory);
        if (!batchMode) {
            const QByteArray target = JoinPath(request.directory, NameToBytes(finalName));
            if (request.times.bChangeTimes)
                ApplyFileTimes(target, request.times);
            if (request.attributes.bChangeAttributes)
                ApplyAttributes(target, request.attributes.nAttributes);
        }
    }

    if (!preview)
        host.RefreshFileList();
    host.SetPanel1(QStringLiteral("Ok"));
    host.SetBusy(false);
    const QDateTime end = now();
    host.StoreStatistics(RunStatistics{QLocale().toString(end.date(), QLocale::ShortFormat),
                                       QLocale().toString(end.time(), QLocale::ShortFormat), n,
                                       directory});
    if (preview)
        host.PreviewDone();
    else if (HookIsOn(settings.Prog3))
        RunAndWait(settings.Prog3, QString(), request.directory);
    if (!journals.Close())
        host.Messages().Message(journals.Error());
    if (undoPairs)
        host.EnableUndo();
    reportProblems();
    return result;
}
