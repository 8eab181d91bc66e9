#pragma once
// A run host for tests: a file list in memory, everything the run shows recorded.
#include "run/RunEngine.h"
#include "support/RecordingPrompt.h"
#include <QList>
#include <QStringList>
#include <functional>

class RecordingHost : public RunHost
{
public:
    QStringList names;    // the file list, lossless names
    QList<bool> selected; // empty: all selected
    RenameRules rules;
    CapturedRules refusal; // ok == false: CaptureRules refuses with it
    RecordingPrompt prompt;

    QStringList panel1;
    QStringList panel2;
    QStringList previewLines;
    QStringList undoOld;
    QStringList undoNew;
    QStringList events; // "busy", "idle", "yield", "refresh", "preview-start", ...
    QString expressionText;
    QString focus;
    bool undoEnabled = false;
    bool stop = false;
    int yields = 0;
    std::function<void(RecordingHost&)> onYield;
    QList<RunStatistics> statistics;

    int EntryCount() const override { return int(names.size()); }
    QString EntryName(int index) const override { return names.at(index); }
    bool EntrySelected(int index) const override
    {
        return selected.isEmpty() || selected.at(index);
    }
    int SelectedCount() const override
    {
        return selected.isEmpty() ? int(names.size()) : int(selected.count(true));
    }
    CapturedRules CaptureRules() override
    {
        if (!refusal.ok)
            return refusal;
        return CapturedRules{true, rules, {}, {}};
    }
    void SetExpressionText(const QString& trimmed) override { expressionText = trimmed; }
    void SetFocusTo(const QString& objectName) override { focus = objectName; }
    void Yield() override
    {
        ++yields;
        events << QStringLiteral("yield");
        if (onYield)
            onYield(*this);
    }
    bool StopRequested() const override { return stop; }
    void ClearStopRequested() override { stop = false; }
    void PreviewStart() override
    {
        previewLines.clear();
        events << QStringLiteral("preview-start");
    }
    void PreviewLine(const QString& line) override { previewLines << line; }
    void PreviewDone() override { events << QStringLiteral("preview-done"); }
    void ClearUndoRecord() override
    {
        undoOld.clear();
        undoNew.clear();
    }
    void AppendUndoPair(const QString& oldName, const QString& newName) override
    {
        undoOld << oldName;
        undoNew << newName;
    }
    void EnableUndo() override { undoEnabled = true; }
    void StoreStatistics(const RunStatistics& s) override { statistics << s; }
    void SetPanel1(const QString& text) override { panel1 << text; }
    void SetPanel2(const QString& text) override { panel2 << text; }
    void SetBusy(bool busy) override
    {
        events << (busy ? QStringLiteral("busy") : QStringLiteral("idle"));
    }
    void RefreshFileList() override { events << QStringLiteral("refresh"); }
    Prompt& Messages() override { return prompt; }
};
