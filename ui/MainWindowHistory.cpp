// The history of runs and the presets in the main window: Files > History…, the Presets menu.
#include "ui/MainWindow.h"

#include "base/RawName.h"
#include "naming/PortableName.h"
#include "run/History.h"
#include "run/Presets.h"
#include "run/RunEngine.h"
#include "shell/Prompt.h"
#include "ui/FileListModel.h"
#include "ui/HistoryDialog.h"
#include "ui/RuleEditor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

void MainWindow::BuildHistoryMenus(QMenu* filesMenu)
{
    QAction* history = filesMenu->addAction(tr("&History…"));
    history->setObjectName(QStringLiteral("mhistory"));
    connect(history, &QAction::triggered, this, &MainWindow::ShowHistory);

    presetsMenu_ = new QMenu(tr("P&resets"), this);
    presetsMenu_->setObjectName(QStringLiteral("mpresets"));
    // The menu and its menu action get the same object name, so a lookup by that name finds either
    // one.
    presetsMenu_->menuAction()->setObjectName(QStringLiteral("mpresets"));
    connect(presetsMenu_, &QMenu::aboutToShow, this, &MainWindow::FillPresetsMenu);
    // Filled once now as well, so the entries exist before the menu is first shown.
    FillPresetsMenu();
}

void MainWindow::FillPresetsMenu()
{
    presetsMenu_->clear(); // deletes the entries, not the submenu
    // Submenus made by addMenu are children of presetsMenu_ and survive clear(); without this,
    // each showing would add one more hidden "Delete a preset" menu.
    qDeleteAll(presetsMenu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    QAction* save = presetsMenu_->addAction(tr("&Save the rules as a preset…"));
    save->setObjectName(QStringLiteral("mpresetsave"));
    connect(save, &QAction::triggered, this, &MainWindow::SaveRulesAsPreset);
    QMenu* remove = presetsMenu_->addMenu(tr("&Delete a preset"));
    remove->setObjectName(QStringLiteral("mpresetdelete"));
    remove->menuAction()->setObjectName(QStringLiteral("mpresetdelete"));
    presetsMenu_->addSeparator();
    const QStringList names = PresetNames();
    // With no preset saved, the delete submenu is greyed rather than empty.
    remove->setEnabled(!names.isEmpty());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = names.at(i);
        // A menu reads "&" as the mark of an access key: "Counter & replace" must show as such.
        QString shown = name;
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* load = presetsMenu_->addAction(shown);
        // Object names follow the position in PresetNames, e.g. "mpreset(0)" for the first, so
        // they shift when a preset is added or deleted.
        load->setObjectName(QStringLiteral("mpreset(%1)").arg(i));
        // The lambda keeps the raw name, not the escaped menu text.
        connect(load, &QAction::triggered, this, [this, name]() { ApplyPreset(name); });
        QAction* drop = remove->addAction(shown);
        drop->setObjectName(QStringLiteral("mpresetdelete(%1)").arg(i));
        connect(drop, &QAction::triggered, this, [this, name]() { RemovePreset(name); });
    }
}

void MainWindow::SaveRulesAsPreset()
{
    if (run_.on)
        return;
    // A capture_ callback, when set, takes the place of the rule editor's own capture; StartRun
    // reads rules the same way.
    const CapturedRules captured = capture_ ? capture_() : ruleEditor_->Capture();
    if (!captured.ok) {
        prompt_.Message(captured.message);
        // A refused capture points the user at the control it names.
        ruleEditor_->FocusControl(captured.focus);
        return;
    }
    const std::optional<QString> answer =
        prompt_.Input(tr("Name of the preset:"), tr("Save the rules as a preset"), lastPreset_);
    // No answer means the prompt was cancelled: nothing is saved.
    if (!answer)
        return;
    // Surrounding blanks are dropped before the check, so "  Copy " is saved as "Copy".
    const QString name = answer->trimmed();
    const QString invalid = InvalidPresetName(name);
    if (!invalid.isEmpty()) {
        prompt_.Message(invalid);
        return;
    }
    // An existing preset is overwritten only after a yes.
    if (PresetExists(name) && !prompt_.Question(tr("Replace the preset \"%1\"?").arg(name),
                                                tr("Save the rules as a preset")))
        return;
    // The options that change names go with the rules: portable names, companion files.
    const QString error =
        ::SavePreset(name, Preset{captured.rules,
                                  {},
                                  {},
                                  ParsePortableModes(settings_.Portable).value_or(PortableModes()),
                                  settings_.Companions});
    if (!error.isEmpty()) {
        prompt_.Message(error);
        return;
    }
    // The name becomes the default answer of the next save.
    lastPreset_ = name;
    SetPanel(1, tr("Preset \"%1\" saved").arg(name));
}

void MainWindow::ApplyPreset(const QString& name)
{
    if (run_.on)
        return;
    Preset preset;
    QStringList skipped;
    // A non-empty error means nothing was loaded and the window is left as it was.
    const QString error = ::LoadPreset(name, &preset, &skipped);
    if (!error.isEmpty()) {
        prompt_.Message(error);
        return;
    }
    ruleEditor_->Apply(preset.rules);
    // The options that change names come with the rules, as the Options would set them.
    const QString portable = PortableModesText(preset.portable);
    // Only a change of options clears typed names and asks the planner again; equal options keep
    // the names the user typed.
    if (portable != settings_.Portable || preset.companions != settings_.Companions) {
        settings_.Portable = portable;
        settings_.Companions = preset.companions;
        model_->ClearEditedNames();
        planner_->Request();
    }
    lastPreset_ = name;
    // The window has no substitutions and takes its order from the list: said, not silently
    // dropped.
    if (!preset.substitutions.isEmpty())
        skipped << tr("its substitutions (velmora-cli --sub), which the window does not have");
    if (!preset.sort.isEmpty())
        skipped << tr("its order (velmora-cli --sort %1): the window takes the files in the "
                      "order of the list")
                       .arg(preset.sort);
    if (!skipped.isEmpty())
        prompt_.Message(tr("The preset \"%1\" was loaded without:").arg(name) +
                            QStringLiteral("\n") + skipped.join(QLatin1Char('\n')),
                        tr("Presets"));
    SetPanel(1, tr("Preset \"%1\" loaded").arg(name));
}

void MainWindow::RemovePreset(const QString& name)
{
    // The question is asked only when no run is on.
    if (run_.on || !prompt_.Question(tr("Delete the preset \"%1\"?").arg(name), tr("Presets")))
        return;
    const QString error = ::DeletePreset(name);
    // The menu is not rebuilt here; aboutToShow does it at its next opening.
    if (!error.isEmpty())
        prompt_.Message(error);
}

void MainWindow::ShowHistory()
{
    // Only one history dialog exists at a time: a second request brings it forward.
    if (history_) {
        history_->raise();
        history_->activateWindow();
        return;
    }
    history_ = new HistoryDialog(
        [this](const HistoryEntry& entry, const QList<HistoryEntry>& entries) {
            return UndoHistoryEntry(entry, entries);
        },
        this);
    history_->setAttribute(Qt::WA_DeleteOnClose);
    history_->setWindowModality(Qt::ApplicationModal);
    // A dialog opened during a run starts disabled for undo; runFinished from AfterRun reloads it
    // and enables it again.
    history_->SetRunning(run_.on);
    connect(this, &MainWindow::runFinished, history_, [this]() {
        history_->Reload();
        history_->SetRunning(false);
    });
    history_->show();
}

bool MainWindow::UndoHistoryEntry(const HistoryEntry& entry, const QList<HistoryEntry>& entries)
{
    if (run_.on)
        return false;
    // PlanUndo splits the run's files into names that can go back and refused ones, each with a
    // reason.
    const UndoPlan plan = PlanUndo(entry, entries);
    if (!plan.error.isEmpty()) {
        prompt_.Message(plan.error, tr("History of runs"));
        return false;
    }
    QStringList refused;
    for (const KeptName& k : plan.refused)
        refused << k.name + QStringLiteral(": ") + k.reason;
    // When every file is refused, the reasons are shown and no run starts.
    if (plan.names.isEmpty()) {
        prompt_.Message(ListMessage(tr("No file of this run can get its old name back:"), refused),
                        tr("History of runs"));
        return false;
    }
    QString question =
        plan.names.size() == 1
            ? tr("Give the file of this run its old name back?")
            : tr("Give the %1 files of this run their old names back?").arg(plan.names.size());
    if (!refused.isEmpty())
        question = ListMessage(tr("These files cannot get their old names back:"), refused) +
                   QStringLiteral("\n\n") + question;
    if (!prompt_.Question(question, tr("History of runs")))
        return false;

    // False when the controller refuses to start, after its messages are shown.
    return StartHistoryUndo(entry, plan);
}
