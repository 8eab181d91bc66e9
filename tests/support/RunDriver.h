#pragma once
// The main window in miniature for tests: a file list in memory and a rule editor that may
// refuse, over the RunController the window uses, with everything the window would show
// recorded (its panels in the window's English texts, the refusal and the field it focuses,
// the expression written back, the undo record).
#include "run/RunController.h"
#include "settings/AppSettings.h"
#include "support/RecordingPrompt.h"
#include <QList>
#include <QStringList>
#include <functional>

class RunDriver : public RunObserver
{
public:
    QStringList names;    // the file list, lossless names
    QList<bool> selected; // empty: all selected
    RenameRules rules;
    CapturedRules refusal; // ok == false: CaptureRules refuses with it
    RecordingPrompt prompt;
    RunController controller;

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
    std::function<void(RunDriver&)> onYield;
    QList<RunStatistics> statistics;
    AppSettings settings; // where the window keeps the statistics

    virtual ~RunDriver() = default;
    virtual CapturedRules CaptureRules()
    {
        if (!refusal.ok)
            return refusal;
        return CapturedRules{true, rules, {}, {}};
    }
    virtual void SetExpressionText(const QString& trimmed) { expressionText = trimmed; }
    virtual void SetFocusTo(const QString& objectName) { focus = objectName; }
    virtual void FocusField(RuleField refused) { field = refused; }

    // Start (or Preview) of the selected names: what the window does when it is pressed.
    RunResult Start(const RunChoices& given)
    {
        stop = false;
        RunChoices choices = given;
        choices.names.clear();
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (selected.isEmpty() || selected.at(i))
                choices.names << NameToBytes(names.at(i));
        }
        choices.readRules = [this]() { return CaptureRules(); };
        if (choices.preview && !choices.names.isEmpty()) {
            previewLines.clear();
            events << QStringLiteral("preview-start");
        }
        events << QStringLiteral("busy");
        std::atomic<bool> stopNow{false};
        stop_ = &stopNow;
        const RunResult result = controller.Run(choices, *this, stopNow);
        stop_ = nullptr;
        stop = false;
        if (controller.ExpressionRead())
            SetExpressionText(*controller.ExpressionRead());
        // Refused by its checks: nothing was shown or touched.
        if (result.outcome == RunOutcome::NoSelection ||
            result.outcome == RunOutcome::RulesRefused ||
            result.outcome == RunOutcome::ExpressionRefused) {
            for (const QString& message : result.messages)
                prompt.Message(message);
            if (!controller.Focus().isEmpty())
                SetFocusTo(controller.Focus());
            else
                FocusField(result.field);
            return result;
        }
        if (result.touched) {
            undoOld = controller.Undoable().oldNames;
            undoNew = controller.Undoable().newNames;
        }
        if (result.outcome == RunOutcome::Completed)
            panel1 << QStringLiteral("Ok");
        events << QStringLiteral("idle");
        if (!choices.preview)
            events << QStringLiteral("refresh");
        if (result.statistics) {
            statistics << *result.statistics;
            StoreStatistics(*result.statistics, settings);
        }
        if (choices.preview && result.outcome == RunOutcome::Completed)
            events << QStringLiteral("preview-done");
        for (const QString& message : result.messages)
            prompt.Message(message);
        if (!result.undoOld.isEmpty())
            undoEnabled = true;
        return result;
    }

    // "Undo last rename" of the record the last run left.
    UndoResult Undo()
    {
        events << QStringLiteral("busy");
        undoing_ = true;
        const UndoResult result = controller.UndoLast(*this);
        undoing_ = false;
        panel1 << QStringLiteral("(UNDO) Ok !");
        events << QStringLiteral("refresh") << QStringLiteral("idle");
        undoEnabled = false;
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
    void Progress(const RunProgress& p) override
    {
        panel2 << QStringLiteral("%1/%2").arg(p.k).arg(p.n);
        if (undoing_)
            panel1 << QStringLiteral("(UNDO) Rename %1 => %2").arg(p.oldName, p.newName);
        else if (!p.kept.isEmpty())
            panel1 << QStringLiteral("%1 keeps its name: %2").arg(p.oldName, p.kept);
        else
            panel1 << QStringLiteral("Rename %1 to %2").arg(p.oldName, p.newName);
    }
    void PreviewLine(const QString& line) override { previewLines << line; }

private:
    std::atomic<bool>* stop_ = nullptr;
    bool undoing_ = false;
};
