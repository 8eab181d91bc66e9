#include "run/RunController.h"

#include "base/FileSystem.h"
#include "base/RawName.h"
#include "naming/Expression.h"
#include "run/History.h"
#include "run/RunJob.h"
#include "settings/AppSettings.h"
#include "shell/FileOperation.h"
#include "shell/Prompt.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <utility>

RunChoices ChoicesFrom(const AppSettings& settings, const QByteArray& directory)
{
    RunChoices c;
    c.directory = directory;
    c.settings.UndoFile = settings.UndoFile;
    c.settings.batch = settings.batch;
    c.settings.LogFile = settings.LogFile;
    c.settings.CopyRename = settings.CopyRename;
    c.settings.Prog1 = settings.Prog1;
    c.settings.Prog2 = settings.Prog2;
    c.settings.Prog3 = settings.Prog3;
    c.settings.HistoryDirectory = HistoryDirectory();
    c.settings.HistoryLimit = settings.HistoryLimit;
    c.portable = ParsePortableModes(settings.Portable).value_or(PortableModes());
    c.companions = settings.Companions;
    c.counterPerFolder = settings.CounterPerFolder;
    return c;
}

void StoreStatistics(const RunStatistics& statistics, AppSettings& settings)
{
    settings.LastUseDate = StatisticsDate(statistics.end.date());
    settings.LastUseTime = StatisticsTime(statistics.end.time());
    settings.NumberOFiles = statistics.NumberOFiles;
    settings.LastDirectory = statistics.LastDirectory;
}

RunController::RunController(QObject* parent) : QObject(parent) {}

RunController::~RunController()
{
    delete job_; // waits for its walk
}

void RunController::SetState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

void RunController::Keep(const RunResult& result, const QByteArray& directory)
{
    // A run that touched a file replaces the last run's record, which it may have overwritten.
    if (result.touched)
        undo_ =
            UndoRecord{directory, result.undoOld, result.undoNew, historyDirectory_, historyLimit_};
    if (result.statistics)
        statistics_ = result.statistics;
}

std::optional<RunRequest> RunController::Request(const RunChoices& c)
{
    focus_.clear();
    expressionRead_.reset();
    RunRequest r;
    r.directory = c.directory;
    r.settings = c.settings;
    r.times = c.times;
    r.attributes = c.attributes;
    r.bPreviewMode = c.preview;
    r.now = c.now;
    r.fileSystem = c.fileSystem;
    r.names = c.names;
    r.rules = c.rules;
    r.substitutions = c.substitutions;
    r.portable = c.portable;
    r.counterPerFolder = c.counterPerFolder;
    r.givenNames = c.givenNames;
    r.keepUndoRecord = c.keepUndoRecord;
    r.undoesEntry = c.undoesEntry;
    r.undoesAll = c.undoesAll;
    r.companions = c.companions;
    // Only the typed names of the files selected count (and name the run in the history).
    if (!c.editedNames.isEmpty()) {
        for (const QByteArray& name : c.names) {
            const auto typed = c.editedNames.constFind(name);
            if (typed != c.editedNames.constEnd())
                r.editedNames.insert(typed.key(), typed.value());
        }
        if (!r.editedNames.isEmpty() && r.settings.HistoryNote.isEmpty())
            r.settings.HistoryNote =
                QStringLiteral("%1 name(s) typed by hand").arg(r.editedNames.size());
    }
    // The rule editor is read only once something is selected.
    if (!r.names.isEmpty() && c.readRules) {
        const CapturedRules captured = c.readRules();
        if (!captured.ok) {
            result_ = RunResult{};
            result_.outcome = RunOutcome::RulesRefused;
            result_.messages << captured.message;
            focus_ = captured.focus;
            return std::nullopt;
        }
        r.rules = captured.rules;
    }
    return r;
}

std::optional<PreparedRun> RunController::Prepare(const RunChoices& choices)
{
    const std::optional<RunRequest> request = Request(choices);
    if (!request)
        return std::nullopt;
    RunResult refusal;
    std::optional<PreparedRun> prepared = CheckRun(*request, refusal);
    // The expression box shows what was read, without its blanks, once the rules passed.
    if (request->rules.Prefix.nAction == PrefixFreeForm && !request->names.isEmpty() &&
        (prepared || refusal.outcome == RunOutcome::ExpressionRefused)) {
        const ParseResult parsed = ParseExpression(request->rules.sExpression);
        if (!parsed.trimmed.isEmpty() || parsed.ok)
            expressionRead_ = parsed.trimmed;
    }
    if (!prepared)
        result_ = refusal;
    return prepared;
}

RunResult RunController::Run(const RunChoices& choices, RunObserver& observer,
                             const std::atomic<bool>& stop)
{
    if (IsRunning())
        return result_;
    std::optional<PreparedRun> prepared = Prepare(choices);
    if (!prepared)
        return result_;
    kind_ = choices.preview ? Kind::Preview : Kind::Run;
    historyDirectory_ = choices.settings.HistoryDirectory;
    historyLimit_ = choices.settings.HistoryLimit;
    result_ = ExecuteRun(*prepared, observer, stop);
    Keep(result_, choices.directory);
    return result_;
}

bool RunController::Start(const RunChoices& choices)
{
    if (IsRunning())
        return false;
    std::optional<PreparedRun> prepared = Prepare(choices);
    if (!prepared)
        return false;
    historyDirectory_ = choices.settings.HistoryDirectory;
    historyLimit_ = choices.settings.HistoryLimit;
    return StartJob(std::move(*prepared), choices.preview ? Kind::Preview : Kind::Run);
}

bool RunController::StartJob(PreparedRun prepared, Kind kind)
{
    delete job_;
    kind_ = kind;
    jobDirectory_ = prepared.request.directory;
    job_ = new RunJob(std::move(prepared), this);
    connect(job_, &RunJob::progress, this, &RunController::progress);
    connect(job_, &RunJob::previewOutcomes, this, &RunController::previewOutcomes);
    connect(job_, &RunJob::hookRunning, this, &RunController::hookRunning);
    connect(job_, &RunJob::finished, this, &RunController::JobFinished);
    SetState(State::Running);
    job_->Start();
    return true;
}

void RunController::JobFinished()
{
    result_ = job_->Result();
    job_->deleteLater();
    job_ = nullptr;
    if (kind_ == Kind::UndoLast) {
        UndoRecord next;
        while (UndoPassEnded(result_, &next)) {
            std::optional<PreparedRun> again = PrepareUndo(next);
            if (again) {
                StartJob(std::move(*again), Kind::UndoLast);
                return;
            }
        }
        SetState(State::Idle);
        emit undoFinished();
        return;
    }
    SetState(State::Idle);
    Keep(result_, jobDirectory_);
    emit finished();
}

void RunController::RequestStop()
{
    // An undo is not cut short: what it leaves half done is what it was to take back.
    if (!job_ || state_ != State::Running || kind_ == Kind::UndoLast)
        return;
    job_->RequestStop();
    SetState(State::Stopping);
}

QString RunController::RunningHook() const
{
    return job_ ? job_->RunningHook() : QString();
}

RunRequest RunController::UndoRequest(const UndoRecord& record, QStringList* refused) const
{
    // Each pair of the record is a file of its own (what a copy entry says): no chain is
    // followed, and an old name that a file which stays has is not taken from it.
    HistoryEntry entry;
    entry.directory = record.directory;
    entry.copy = true;
    entry.complete = true;
    const qsizetype n = std::min(record.oldNames.size(), record.newNames.size());
    QHash<QByteArray, qsizetype> at; // current name -> place in the run
    for (qsizetype i = 0; i < n; ++i) {
        // Names are used exactly as recorded: trimming them could rename a different file.
        const QByteArray current = NameToBytes(record.newNames.at(i));
        entry.pairs.append({NameToBytes(record.oldNames.at(i)), current});
        at.insert(current, i);
    }
    const UndoPlan plan = PlanUndo(entry);

    QStringList reasons(n);
    for (const KeptName& k : plan.refused) {
        const qsizetype i = at.value(NameToBytes(k.name), -1);
        if (i >= 0)
            reasons[i] = k.error == ENOENT
                             ? QCoreApplication::translate("Undo", "the file is missing")
                             : QCoreApplication::translate("Undo", "the old name is taken");
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (!reasons.at(i).isEmpty())
            *refused << record.newNames.at(i) + QStringLiteral(" => ") + record.oldNames.at(i) +
                            QStringLiteral(": ") + reasons.at(i);
    }

    // In the order of the run: the first file renamed is the first renamed back. In a tree the
    // last is the first: a folder gets its name back before the paths of its files hold again.
    QList<qsizetype> order;
    bool tree = false;
    for (const QByteArray& name : plan.names) {
        order << at.value(name);
        tree = tree || name.contains('/');
    }
    if (tree)
        std::sort(order.begin(), order.end(), std::greater<qsizetype>());
    else
        std::sort(order.begin(), order.end());

    RunRequest r;
    r.directory = record.directory;
    // The names alone: no journal of the user's (an undo leaves the undo script and the log of
    // the run it undoes as they are), no hook, times or attributes; its own history entry.
    r.settings.CopyRename = true;
    r.settings.HistoryDirectory = record.historyDirectory;
    r.settings.HistoryLimit = record.historyLimit;
    r.settings.HistoryNote = QStringLiteral("undo of the last rename");
    r.keepUndoRecord = false;
    for (const qsizetype i : order) {
        r.names << NameToBytes(record.newNames.at(i));
        r.givenNames << record.oldNames.at(i);
    }
    return r;
}

std::optional<PreparedRun> RunController::PrepareUndo(const UndoRecord& record)
{
    undoPass_ = record;
    const RunRequest request = UndoRequest(record, &undone_.notRestored);
    undoing_.clear();
    for (qsizetype i = 0; i < request.names.size(); ++i)
        undoing_.insert(request.names.at(i), request.givenNames.at(i));
    result_ = RunResult{};
    if (request.names.isEmpty())
        return std::nullopt;
    return CheckRun(request, result_);
}

bool RunController::UndoPassEnded(const RunResult& pass, UndoRecord* next)
{
    undone_.restored += pass.renamed;
    // What could not move may have waited for a file that has moved since: it is tried
    // again while something moves.
    if (pass.outcome == RunOutcome::Completed && pass.renamed > 0 && !pass.kept.isEmpty()) {
        *next = undoPass_;
        next->oldNames.clear();
        next->newNames.clear();
        for (const KeptName& k : pass.kept) {
            next->newNames << k.name;
            next->oldNames << undoing_.value(NameToBytes(k.name), k.name);
        }
        return true;
    }
    for (const KeptName& k : pass.kept)
        undone_.notRestored << k.name + QStringLiteral(" => ") +
                                   undoing_.value(NameToBytes(k.name), k.name) +
                                   QStringLiteral(": ") + k.reason;
    QStringList messages;
    if (!undone_.notRestored.isEmpty())
        messages << ListMessage(
            QCoreApplication::translate("Undo", "These files could not get their old names back:"),
            undone_.notRestored);
    // The engine's own list of the files that kept their names (its last message) is the
    // one above.
    messages << pass.messages.mid(0, pass.messages.size() - (pass.kept.isEmpty() ? 0 : 1));
    messages.removeAll(QString());
    undone_.message = messages.join(QStringLiteral("\n\n"));
    return false;
}

UndoResult RunController::UndoLast(RunObserver& observer)
{
    if (IsRunning())
        return {};
    kind_ = Kind::UndoLast;
    undone_ = {};
    UndoRecord record = std::exchange(undo_, {});
    for (;;) {
        const std::optional<PreparedRun> prepared = PrepareUndo(record);
        if (prepared) {
            const std::atomic<bool> never{false};
            result_ = ExecuteRun(*prepared, observer, never);
        }
        if (!UndoPassEnded(result_, &record))
            break;
    }
    return undone_;
}

bool RunController::StartUndo()
{
    if (IsRunning())
        return false;
    kind_ = Kind::UndoLast;
    undone_ = {};
    UndoRecord record = std::exchange(undo_, {});
    for (;;) {
        std::optional<PreparedRun> prepared = PrepareUndo(record);
        if (prepared)
            return StartJob(std::move(*prepared), Kind::UndoLast);
        if (!UndoPassEnded(result_, &record))
            return false;
    }
}

bool RunController::StartHistoryUndo(const HistoryEntry& entry, const UndoPlan& plan,
                                     const RunSettings& settings, const QByteArray& shownDirectory)
{
    if (IsRunning())
        return false;
    RunChoices c;
    c.directory = entry.directory;
    // The journals of `settings`, and only the names: no new times or attributes, no hooks.
    c.settings.UndoFile = settings.UndoFile;
    c.settings.batch = settings.batch;
    c.settings.LogFile = settings.LogFile;
    c.settings.CopyRename = true; // an undo gives names back, it copies nothing
    c.settings.HistoryDirectory = settings.HistoryDirectory;
    c.settings.HistoryLimit = settings.HistoryLimit;
    c.settings.HistoryNote = UndoNote(entry);
    c.names = plan.names;
    c.givenNames = plan.givenNames;
    // "Undo last rename" works in the directory shown: it keeps only a run made there.
    c.keepUndoRecord = entry.directory == shownDirectory;
    // Held for the whole undo: no second undo of this run at once, none once it is undone.
    c.undoesEntry = entry.path;
    c.undoesAll = plan.refused.isEmpty() && plan.notice.isEmpty();
    std::optional<PreparedRun> prepared = Prepare(c);
    if (!prepared)
        return false;
    historyDirectory_ = c.settings.HistoryDirectory;
    historyLimit_ = c.settings.HistoryLimit;
    return StartJob(std::move(*prepared), Kind::UndoHistory);
}

bool RunController::RenameManually(const QByteArray& directory, const QString& oldName,
                                   const QString& newName, Prompt& messages)
{
    const QString invalid = InvalidNameReason(newName);
    if (!invalid.isEmpty()) {
        messages.Message(QCoreApplication::translate("RunEngine", "%1 keeps its name: %2.")
                             .arg(ShownName(oldName), invalid));
        return false;
    }
    const QString dir = NameFromBytes(directory);
    FileOperation op;
    op.SetPrompt(&messages);
    op.AddSource(JoinPath(dir, oldName));
    op.AddDestination(JoinPath(dir, newName));
    return op.RenameFiles();
}

void RunController::EndManualRenaming(const QByteArray& directory, int count)
{
    statistics_ = RunStatistics{QDateTime::currentDateTime(), count, NameFromBytes(directory)};
}
