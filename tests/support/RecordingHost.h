#pragma once
// The main window in miniature for tests: a file list in memory and a rule editor that may
// refuse, driving a RunSession as the window does (the refusal shown and its field focused,
// the expression written back, the undo record and the statistics kept), with everything it
// shows recorded.
#include "naming/Expression.h"
#include "run/RunSession.h"
#include "run/Undo.h"
#include "support/RecordingPrompt.h"
#include <QList>
#include <QStringList>
#include <functional>

// What the rule editor read: a box may refuse its number (`focus` names it).
struct HostRules
{
    bool ok = true;
    RenameRules rules;
    QString message;
    QString focus;
};

class RecordingHost : public RunObserver, public UndoObserver
{
public:
    QStringList names;    // the file list, lossless names
    QList<bool> selected; // empty: all selected
    RenameRules rules;
    HostRules refusal; // ok == false: CaptureRules refuses with it
    RecordingPrompt prompt;
    RunSession session;

    QStringList panel1;
    QStringList panel2;
    QStringList previewLines;
    QStringList undoOld;
    QStringList undoNew;
    QStringList events; // "busy", "idle", "yield", "refresh", "preview-start", ...
    QString expressionText;
    QString focus;                     // the box a refused number names
    RuleField field = RuleField::None; // the field a refused rule names
    bool undoEnabled = false;
    bool stop = false;
    int yields = 0;
    std::function<void(RecordingHost&)> onYield;
    QList<RunStatistics> statistics;

    virtual ~RecordingHost() = default;
    virtual HostRules CaptureRules()
    {
        if (!refusal.ok)
            return refusal;
        return HostRules{true, rules, {}, {}};
    }
    virtual void SetExpressionText(const QString& trimmed) { expressionText = trimmed; }
    virtual void SetFocusTo(const QString& objectName) { focus = objectName; }
    virtual void FocusField(RuleField refused) { field = refused; }

    // Start (or Preview) of the selected names: what the window does when it is pressed.
    RunResult Start(const RunRequest& given)
    {
        stop = false;
        RunRequest request = given;
        request.names.clear();
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (selected.isEmpty() || selected.at(i))
                request.names << NameToBytes(names.at(i));
        }
        RunResult result;
        const auto show = [&]() {
            for (const QString& message : result.messages)
                prompt.Message(message);
            return result;
        };
        if (!request.names.isEmpty()) {
            const HostRules captured = CaptureRules();
            if (!captured.ok) {
                result.outcome = RunOutcome::RulesRefused;
                result.messages << captured.message;
                show();
                SetFocusTo(captured.focus);
                return result;
            }
            request.rules = captured.rules;
        }
        const bool passed = CheckRun(request, result).has_value();
        if (request.rules.Prefix.nAction == PrefixFreeForm && !request.names.isEmpty() &&
            (passed || result.outcome == RunOutcome::ExpressionRefused)) {
            const ParseResult parsed = ParseExpression(request.rules.sExpression);
            if (!parsed.trimmed.isEmpty() || parsed.ok)
                SetExpressionText(parsed.trimmed);
        }
        if (!passed) {
            show();
            FocusField(result.field);
            return result;
        }

        if (request.bPreviewMode) {
            previewLines.clear();
            events << QStringLiteral("preview-start");
        }
        events << QStringLiteral("busy");
        std::atomic<bool> stopNow{false};
        stop_ = &stopNow;
        result = session.Run(request, *this, stopNow);
        stop_ = nullptr;
        stop = false;
        if (result.touched) {
            undoOld = session.Undoable().oldNames;
            undoNew = session.Undoable().newNames;
        }
        if (result.outcome == RunOutcome::Completed)
            panel1 << QStringLiteral("Ok");
        events << QStringLiteral("idle");
        if (!request.bPreviewMode)
            events << QStringLiteral("refresh");
        if (result.statistics)
            statistics << *result.statistics;
        if (request.bPreviewMode && result.outcome == RunOutcome::Completed)
            events << QStringLiteral("preview-done");
        show();
        if (!result.undoOld.isEmpty())
            undoEnabled = true;
        return result;
    }

    // "Undo last rename" of a record.
    UndoResult Undo(const QByteArray& directory, const QStringList& oldNames,
                    const QStringList& newNames)
    {
        events << QStringLiteral("busy");
        const UndoResult result = UndoLastRename(directory, oldNames, newNames, this);
        panel1 << QStringLiteral("(UNDO) Ok !");
        events << QStringLiteral("refresh") << QStringLiteral("idle");
        if (!result.message.isEmpty())
            prompt.Message(result.message);
        return result;
    }

    // A turn of the event loop every tenth selected entry, as the window of old had.
    void BeforeFile(int k, int) override
    {
        if (k % 10 != 0)
            return;
        ++yields;
        events << QStringLiteral("yield");
        if (onYield)
            onYield(*this);
        if (stop && stop_)
            stop_->store(true);
    }
    void Progress(int k, int n, const QString& text) override
    {
        panel2 << QStringLiteral("%1/%2").arg(k).arg(n);
        panel1 << text;
    }
    void PreviewLine(const QString& line) override { previewLines << line; }

private:
    std::atomic<bool>* stop_ = nullptr;
};
