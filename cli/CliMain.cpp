// velmora-cli from its options to its exit status: the files, the names given by hand, then
// one run through the run controller, shown by the observer.
#include "cli/CliOptions.h"

#include "base/FileSystem.h"
#include "base/Paths.h"
#include "base/RawName.h"
#include "cli/CliFiles.h"
#include "cli/CliOutput.h"
#include "cli/Editor.h"
#include "cli/FileOrder.h"
#include "cli/OptionTable.h"
#include "cli/StopSignals.h"
#include "naming/Counter.h"
#include "run/Companions.h"
#include "run/History.h"
#include "run/NameList.h"
#include "run/Presets.h"
#include "run/RunController.h"
#include "settings/AppSettings.h"
#include "shell/DirectoryReader.h"
#include <QCoreApplication>
#include <algorithm>
#include <sys/stat.h>

namespace {

// What the run is given, once the files and the names are known.
struct RunInput
{
    // The run's directory, as its source gives it; it is made absolute only when the request is
    // built.
    QByteArray directory;
    QList<QByteArray> names;
    QStringList givenNames; // --undo-run, --from-list, --edit: the names to give
    // Text kept with the run in the history, saying where the names came from.
    QString historyNote;
    int refusedFiles = 0;        // --undo-run: files that cannot get their old names back
    bool undoIncomplete = false; // --undo-run: the entry does not hold the whole run
    QString undoesEntry;         // --undo-run: the entry, held by the run
    QList<KeptName> keptBy;      // --edit: files the rules left with their names, left so
    std::optional<int> exit;     // set: end here with this status
};

// Prints the message and returns an input whose only set field is exit, so a caller can return it
// at once.
RunInput Refused(FILE* err, const QString& message)
{
    Say(err, message);
    RunInput input;
    input.exit = ExitRefused;
    return input;
}

// --undo-run N: the files of run N (its number in --history, which never shifts) and their
// old names.
RunInput FromHistory(const CliOptions& o, FILE* err)
{
    // Run N is found by its sequence number, not by its place in the list.
    const QList<HistoryEntry> headers = ReadHistory(HistoryDirectory(), nullptr, true);
    const auto found = std::find_if(headers.cbegin(), headers.cend(), [&o](const HistoryEntry& e) {
        return e.sequence == o.undoRun;
    });
    if (found == headers.cend())
        return Refused(
            err,
            QStringLiteral("There is no run %1 in the history (see --history).").arg(o.undoRun));
    QString why;
    const HistoryEntry entry = ReadHistoryEntry(found->path, &why);
    // A version of zero or less marks an entry that could not be read; why then holds the reason.
    if (entry.version <= 0)
        return Refused(
            err, QStringLiteral("Cannot read run %1 of the history: %2").arg(o.undoRun).arg(why));
    // The later runs, read whole: a file they renamed again is undone from its name now.
    QList<HistoryEntry> later;
    // Only runs after this one in the same directory count; a later entry that cannot be read is
    // skipped instead of refusing the undo.
    for (const HistoryEntry& e : headers) {
        if (e.sequence > entry.sequence && e.directory == entry.directory) {
            HistoryEntry whole = ReadHistoryEntry(e.path);
            if (whole.version > 0)
                later << std::move(whole);
        }
    }
    const UndoPlan plan = PlanUndo(entry, later);
    if (!plan.error.isEmpty())
        return Refused(err, plan.error);
    RunInput input;
    // A notice is printed and the undo goes on, but undoIncomplete later turns a completed run's
    // status into ExitRunStopped.
    if (!plan.notice.isEmpty()) {
        Say(err, plan.notice);
        input.undoIncomplete = true;
    }
    for (const KeptName& k : plan.refused)
        Say(err, ShownName(k.name) + QStringLiteral(": ") + k.reason);
    input.refusedFiles = int(plan.refused.size());
    // With no file left to give back, the status is ExitOk only when nothing was refused and the
    // entry was whole; for example two refused files give ExitRunStopped.
    if (plan.names.isEmpty()) {
        Say(err, QStringLiteral("Nothing to undo in run %1.").arg(o.undoRun));
        input.exit = input.refusedFiles > 0 || input.undoIncomplete ? ExitRunStopped : ExitOk;
        return input;
    }
    input.directory = entry.directory;
    input.names = plan.names;
    input.givenNames = plan.givenNames;
    input.historyNote = UndoNote(entry);
    // The entry's path travels with the request, which passes it on to the run as undoesEntry.
    input.undoesEntry = entry.path;
    return input;
}

// --from-list LIST: lines OLD<TAB>NEW, every OLD a file of the directory.
RunInput FromList(const CliOptions& o, FILE* in, FILE* err)
{
    int error = 0;
    const QByteArray data = ReadList(o.fromList, in, &error);
    const QString shownList = ListShown(o.fromList);
    if (error != 0)
        return Refused(err,
                       QStringLiteral("Cannot read \"%1\": %2").arg(shownList, ErrorText(error)));
    const EditedNames list = ReadRenameList(data);
    QString refusal = list.error;
    // Stops at the first line whose OLD name is missing or is a directory, or does not start when
    // the list itself was refused; nothing is renamed then.
    for (qsizetype i = 0; refusal.isEmpty() && i < list.oldNames.size(); ++i) {
        struct stat file;
        // Each old name is turned into bytes before it is looked up in the directory.
        if (Fs().Stat(JoinPath(o.directory, NameToBytes(list.oldNames.at(i))), &file) != 0 ||
            S_ISDIR(file.st_mode))
            refusal = QStringLiteral("line %1: there is no file \"%2\" in \"%3\"")
                          .arg(list.lines.at(i))
                          .arg(ShownName(list.oldNames.at(i)), Shown(o.directory));
    }
    if (!refusal.isEmpty())
        return Refused(err, shownList + QStringLiteral(", ") + refusal +
                                QStringLiteral("; nothing was renamed."));
    RunInput input;
    input.directory = o.directory;
    input.names.reserve(list.oldNames.size());
    for (const QString& name : list.oldNames)
        input.names << NameToBytes(name);
    input.givenNames = list.givenNames;
    input.historyNote = QStringLiteral("names from the list %1").arg(shownList);
    return input;
}

// FILE arguments and --files-from, else the directory's files that match --pattern.
RunInput FromFiles(const CliOptions& o, FILE* in, FILE* err)
{
    QList<QByteArray> paths = o.files;
    QByteArray listFrom = o.filesFrom;
    // With --null and neither FILE arguments nor --files-from, the names are read from standard
    // input, separated by NUL bytes.
    if (listFrom.isEmpty() && o.null && o.files.isEmpty())
        listFrom = "-";
    if (!listFrom.isEmpty()) {
        int error = 0;
        const QByteArray data = ReadList(listFrom, in, &error);
        if (error != 0)
            return Refused(err, QStringLiteral("Cannot read \"%1\": %2")
                                    .arg(ListShown(listFrom), ErrorText(error)));
        // The list is split on NUL or on newline; empty entries, such as the one after a trailing
        // separator, are dropped.
        for (const QByteArray& entry : data.split(o.null ? '\0' : '\n')) {
            if (!entry.isEmpty())
                paths << entry;
        }
        // A list that yields no name is refused instead of falling back to the pattern.
        if (paths.isEmpty())
            return Refused(
                err, QStringLiteral("No file name was read from \"%1\".").arg(ListShown(listFrom)));
    }
    RunInput input;
    // Given paths fix the directory themselves through ResolveFiles; otherwise the directory is
    // read with the pattern and the tree options.
    if (!paths.isEmpty()) {
        const FileSet set = ResolveFiles(o.directory, paths);
        if (!set.error.isEmpty())
            return Refused(err, set.error);
        input.directory = set.directory;
        input.names = set.names;
        return input;
    }
    DirectoryFilter filter;
    filter.pattern = o.pattern;
    filter.hidden = o.hidden;
    filter.system = true;
    filter.readonly = true;
    filter.texts = false; // the run takes the bytes
    TreeOptions tree;
    tree.recursive = o.recursive;
    tree.depth = o.depth;
    tree.folders = o.dirs;
    tree.onlyFolders = o.onlyDirs;
    int error = 0;
    {
        // The entries live only in this block; just their raw names are kept.
        const QList<DirEntry> entries = ReadTree(o.directory, filter, tree, &error);
        input.names.reserve(entries.size());
        for (const DirEntry& entry : entries)
            input.names << entry.raw;
    }
    // The error is checked after the names are copied, so a read error refuses the run even when
    // some entries came back.
    if (error != 0)
        return Refused(
            err,
            QStringLiteral("Cannot read \"%1\": %2").arg(Shown(o.directory), ErrorText(error)));
    if (input.names.isEmpty())
        return Refused(err, QStringLiteral("no file of %1 matches the pattern '%2'")
                                .arg(Shown(o.directory), o.pattern));
    input.directory = o.directory;
    return input;
}

// The language's refusal ("Error, ... !") as the option's; a script's as --script's.
QString ExpressionRefusal(QString message, const RenameRules& rules)
{
    // A script's messages keep their text and only get a prefix; the language's "Error, X !"
    // becomes "--expression: X", e.g. "Error, bad name !" gives "--expression: bad name".
    if (rules.Prefix.nAction == PrefixScript)
        return QStringLiteral("--script: ") + message;
    if (message.startsWith(QLatin1String("Error, ")))
        message.remove(0, 7);
    if (message.endsWith(QLatin1String(" !")))
        message.chop(2);
    return QStringLiteral("--expression: ") + message;
}

// --edit: the names one a line in the editor, starting from those the rules give. Files the
// rules leave with their names keep them unless their line is changed.
void EditNames(const CliOptions& o, RunInput& input, FILE* err)
{
    QStringList start;
    start.reserve(input.names.size());
    for (const QByteArray& name : input.names)
        start << NameFromBytes(name);
    // shown keeps the current names while start is replaced by the names the rules would give, so
    // the editor opens on the rules' results and the edit is read against the old names.
    const QStringList shown = start;
    WantedNames wanted;
    if (o.rulesGiven) {
        RunChoices rules;
        rules.directory = input.directory;
        // The rules run as a preview with no undo record and a stop flag that is never set, only
        // to fill wanted; a refusal ends the edit with ExitRefused.
        rules.preview = true;
        rules.names = input.names;
        rules.rules = o.rules;
        rules.substitutions = o.substitutions;
        rules.portable = o.portable;
        rules.keepUndoRecord = false;
        const std::atomic<bool> never{false};
        RunController preview;
        const RunResult looked = preview.Run(rules, wanted, never);
        if (looked.outcome != RunOutcome::Completed) {
            for (const QString& message : looked.messages)
                Say(err, looked.outcome == RunOutcome::ExpressionRefused
                             ? ExpressionRefusal(message, o.rules)
                             : message);
            input.exit = ExitRefused;
            return;
        }
        // A file the rules do not name keeps its current name as its editor line.
        for (QString& name : start)
            name = wanted.wanted.value(name, name);
    }
    QString error;
    const std::optional<QByteArray> text = EditText(WriteNameLines(start), &error);
    // If EditText fails, error holds the reason; if the text cannot be read against the old names,
    // edited.error does; either way nothing is renamed.
    const EditedNames edited = text ? ReadEditedNames(*text, shown) : EditedNames{};
    if (!text || !edited.error.isEmpty()) {
        Say(err, (text ? edited.error : error) + QStringLiteral("; nothing was renamed."));
        input.exit = ExitRefused;
        return;
    }
    // A file the rules kept that is not among the edited old names, so not renamed, is remembered
    // with the rules' reason for the final report.
    for (const QString& name : shown) {
        if (wanted.kept.contains(name) && !edited.oldNames.contains(name))
            input.keptBy << KeptName{name, wanted.kept.value(name)};
    }
    // Only the files the edit names go on to the run, with the names typed in the editor, in the
    // editor's order.
    input.names.clear();
    for (const QString& name : edited.oldNames)
        input.names << NameToBytes(name);
    input.givenNames = edited.givenNames;
    input.historyNote = QStringLiteral("names from an editor");
}

// The checks of the rule set that the window makes on its boxes, in the words of the options.
QString RulesRefusal(const RenameRules& rules, int n)
{
    // Checks one side's counter: a step or digit count of 0 is refused first, then, only when the
    // counter is on, whether its digits suffice for n files given its start, step and base.
    const auto counter = [n](const PartRules& side, bool extension) -> QString {
        const QString option = CliOptionName(CliOpt::Counter, extension);
        if (side.nCounterStep == 0)
            return option + QStringLiteral(": the step cannot be 0");
        if (side.nCounterDigits == 0)
            return option + QStringLiteral(": the digits cannot be 0");
        if (side.bCounter && !CounterDigitsSuffice(side.nCounterBegin, side.nCounterStep,
                                                   side.nCounterDigits, side.nCounterBase, n))
            return option + QStringLiteral(": the digits '%1' are too few for %2 files")
                                .arg(side.nCounterDigits)
                                .arg(n);
        return QString();
    };
    // The name part is checked before the extension and only the first refusal is returned.
    if (const QString refusal = counter(rules.Prefix, false); !refusal.isEmpty())
        return refusal;
    if (const QString refusal = counter(rules.Extension, true); !refusal.isEmpty())
        return refusal;
    // A character count must lie in 1..100; 0 or 101 gives "... is not between 1 and 100".
    const auto chars = [](qint16 value, CliOpt option) {
        return value >= 1 && value <= 100
                   ? QString()
                   : CliOptionName(option) +
                         QStringLiteral(": %1 is not between 1 and 100").arg(value);
    };
    // Only the prefix action in use decides which of the two counts is checked.
    if (rules.Prefix.nAction == PrefixContent)
        return chars(rules.nContentChars, CliOpt::ContentChars);
    if (rules.Prefix.nAction == PrefixFreeForm)
        return chars(rules.nFormChars, CliOpt::FormChars);
    return QString();
}

QString KeptList(const QList<KeptName>& kept, bool preview)
{
    QString text = preview ? QStringLiteral("These files would keep their names:")
                           : QStringLiteral("These files kept their names:");
    for (const KeptName& k : kept)
        text += QLatin1Char('\n') + k.name + QStringLiteral(": ") + k.reason;
    return text;
}

// The commands that list or save and end there; nothing when the options ask for a run.
std::optional<int> ListOrSave(const CliOptions& o, FILE* out, FILE* err)
{
    // Each command here ends the program; listing presets wins over saving one, which wins over
    // the history.
    if (o.listPresets) {
        for (const QString& name : PresetNames())
            WriteLine(out, name);
        return ExitOk;
    }
    if (!o.savePreset.isEmpty()) {
        // An existing preset is overwritten only with --replace-preset.
        if (!o.replacePreset && PresetExists(o.savePreset)) {
            Say(err, QStringLiteral("there is already a preset \"%1\": give --replace-preset to "
                                    "replace it")
                         .arg(o.savePreset));
            return ExitRefused;
        }
        const QString error = SavePreset(
            o.savePreset, Preset{o.rules, o.substitutions, o.sort, o.portable, o.companions});
        if (!error.isEmpty()) {
            Say(err, error);
            return ExitRefused;
        }
        return ExitOk;
    }
    if (o.history) {
        const QList<HistoryEntry> entries = ReadHistory(HistoryDirectory(), nullptr, true);
        for (const HistoryEntry& entry : entries)
            WriteLine(out,
                      (entry.sequence > 0 ? QString::number(entry.sequence) : QStringLiteral("-")) +
                          QStringLiteral("  ") + TerminalText(HistoryLine(entry)));
        return ExitOk;
    }
    return std::nullopt;
}

} // namespace

int CliMain(const QList<QByteArray>& args, FILE* in, FILE* out, FILE* err)
{
    // Help, version and the command list are answered before any warning is printed or any
    // directory is checked.
    const CliParse parsed = ParseCliArguments(args);
    if (!parsed.ok) {
        Say(err, parsed.message + QStringLiteral("\nTry 'velmora-cli --help'."));
        return ExitRefused;
    }
    const CliOptions& o = parsed.options;
    if (o.help) {
        Write(out, CliHelpText().toUtf8());
        return ExitOk;
    }
    if (o.version) {
        WriteLine(out, QStringLiteral("velmora-cli ") + QCoreApplication::applicationVersion());
        return ExitOk;
    }
    if (o.listCommands) {
        Write(out, CliCommandList().toUtf8());
        return ExitOk;
    }
    for (const QString& warning : o.warnings)
        Say(err, QStringLiteral("warning: ") + warning);
    if (const std::optional<int> listed = ListOrSave(o, out, err))
        return *listed;

    struct stat st;
    // The directory is checked only after the list and save commands, which need none.
    if (Fs().StatFollow(o.directory, &st) != 0 || !S_ISDIR(st.st_mode)) {
        Say(err, QStringLiteral("\"%1\" is not a directory.").arg(Shown(o.directory)));
        return ExitRefused;
    }
    // One source gives the files: --undo-run above zero first, then --from-list, else FILE
    // arguments, a list of files or the pattern.
    RunInput input = o.undoRun > 0           ? FromHistory(o, err)
                     : !o.fromList.isEmpty() ? FromList(o, in, err)
                                             : FromFiles(o, in, err);
    if (input.exit)
        return *input.exit;
    if (!o.sort.isEmpty() && input.givenNames.isEmpty()) // given names keep their files' order
        input.names = OrderFiles(input.directory, input.names, o.sort);
    // The counter and character checks run only when the rules make the names; with companions
    // each group counts once, so ten files in five groups are checked as 5.
    if (input.givenNames.isEmpty()) {
        // A group of companion files is counted once.
        const int counted = o.companions ? GatherCompanionsIn(input.directory, input.names).counted
                                         : int(input.names.size());
        if (const QString refusal = RulesRefusal(o.rules, counted); !refusal.isEmpty()) {
            Say(err, refusal);
            return ExitRefused;
        }
    }
    // The editor opens only when there are files; EditNames may replace the names or set exit.
    if (o.edit && !input.names.isEmpty()) {
        EditNames(o, input, err);
        if (input.exit)
            return *input.exit;
    }
    // An edit or list that leaves no file to rename ends here: files the rules kept make it
    // ExitRunStopped, otherwise ExitOk with a note when verbosity is above zero.
    if ((o.edit || !o.fromList.isEmpty()) && input.names.isEmpty()) {
        if (!input.keptBy.isEmpty()) {
            Say(err, KeptList(input.keptBy, o.preview));
            return ExitRunStopped;
        }
        if (o.verbosity > 0)
            Say(err, QStringLiteral("No name was changed: nothing to rename."));
        return ExitOk;
    }

    RunChoices request;
    // The log names full paths.
    const QByteArray cwd = WorkingDirectory();
    request.directory = Absolute(cwd, input.directory);
    request.settings = o.settings;
    request.preview = o.preview;
    request.names = input.names;
    request.rules = o.rules;
    request.substitutions = o.substitutions;
    request.portable = o.portable;
    // Companion files are gathered only when the rules make the names, never for given names.
    request.companions = o.companions && input.givenNames.isEmpty();
    request.counterPerFolder = o.counterPerFolder;
    request.keepUndoRecord = false; // no Undo command here: the undo script is the record
    request.givenNames = input.givenNames;
    request.settings.HistoryDirectory = HistoryDirectory();
    request.settings.HistoryLimit = LoadHistoryLimit();
    request.settings.HistoryNote = input.historyNote;
    if (o.undoRun > 0)
        request.settings.CopyRename = true; // an undo gives names back, it copies nothing
    request.undoesEntry = input.undoesEntry;
    // undoesAll holds only when no file was refused and the entry held the whole run.
    request.undoesAll = input.refusedFiles == 0 && !input.undoIncomplete;
    // On the command line a relative journal path means the working directory, as for any
    // other program; hooks still run in the files' directory and get bare names.
    for (QString* path :
         {&request.settings.UndoFile, &request.settings.LogFile, &request.settings.batch}) {
        // Only non-empty relative paths change; for example "log.txt" is joined to the working
        // directory.
        if (!path->isEmpty() && !path->startsWith(QLatin1Char('/')))
            *path = NameFromBytes(JoinPath(cwd, NameToBytes(*path)));
    }

    CliObserver observer(o.verbosity, o.preview, o.null, out, err);
    RunController controller;
    RunResult result;
    {
        // Signal handling lasts only as long as the run, whose stop flag it supplies to the
        // controller.
        StopOnSignals stopOnSignals;
        result = controller.Run(request, observer, StopOnSignals::Stop());
    }
    // n counts only the files sent to the run; those the edit kept are added back in the summary.
    const qsizetype n = request.names.size();
    std::fflush(out);
    // Expression refusals are reworded for the option, as the preview in EditNames does.
    if (result.outcome == RunOutcome::ExpressionRefused) {
        for (const QString& message : result.messages)
            Say(err, ExpressionRefusal(message, request.rules));
    } else {
        for (const QString& message : result.messages)
            Say(err, message);
    }
    if (!input.keptBy.isEmpty() && result.outcome == RunOutcome::Completed)
        Say(err, KeptList(input.keptBy, o.preview));
    // From verbosity 2 a completed run prints one summary; e.g. 8 changed of 10 sent plus 2 kept
    // by the edit reads "8 of 12 files ...", with "would change", "in the script", "renamed" or
    // "copied" chosen in that order.
    if (o.verbosity > 1 && result.outcome == RunOutcome::Completed) {
        const int kept = int(result.kept.size() + input.keptBy.size());
        WriteLine(out, QStringLiteral("%1 of %2 files %3, %4 unchanged, %5 kept their names.")
                           .arg(observer.renamed)
                           .arg(n + input.keptBy.size())
                           .arg(o.preview                     ? QStringLiteral("would change")
                                : !o.settings.batch.isEmpty() ? QStringLiteral("in the script")
                                : o.settings.CopyRename       ? QStringLiteral("renamed")
                                                              : QStringLiteral("copied"))
                           .arg(observer.unchanged)
                           .arg(kept));
        std::fflush(out);
    }
    // Stopped and failed runs give ExitRunStopped; refusals break out of the switch and end with
    // ExitRefused.
    switch (result.outcome) {
    case RunOutcome::Completed:
        // A run the history does not hold whole cannot be undone whole: not a success.
        return result.kept.isEmpty() && input.keptBy.isEmpty() && result.hookFailures.isEmpty() &&
                       input.refusedFiles == 0 && !input.undoIncomplete && !result.historyIncomplete
                   ? ExitOk
                   : ExitRunStopped;
    case RunOutcome::Stopped:
        Say(err, QStringLiteral("Interrupted: the run stopped after %1 of %2 files.")
                     .arg(observer.handled)
                     .arg(n));
        return ExitRunStopped;
    case RunOutcome::NameFailed:
    case RunOutcome::JournalFailed:
        return ExitRunStopped;
    case RunOutcome::NoSelection:
    case RunOutcome::JournalRefused:
    case RunOutcome::RulesRefused:
    case RunOutcome::ExpressionRefused:
        break;
    }
    // Refused outcomes reach this line through their break.
    return ExitRefused;
}
