#pragma once
// The right-hand side of the main window: the prefix and extension sides ("Prefix ",
// "Extension "), the "Sample " frame, the file-content options and the command panel. The
// frames are children of `host`, so that every control keeps its own name directly under the
// main window; the window's layout places them.
#include "naming/RenameRules.h"
#include "run/RunController.h" // CapturedRules
#include <QObject>
#include <QString>
#include <functional>

class CommandPanel;
class SampleLabel;
class SideEditor;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// A numeric box read into `value`; out of range, `refused` gets the message and the box's name.
bool ReadRuleNumber(const QLineEdit* box, const QString& caption, qint16* value,
                    CapturedRules* refused);

class RuleEditor : public QObject
{
    Q_OBJECT
public:
    // Creates the controls, fills both action lists and selects the default actions through
    // the same handlers as a user's choice.
    explicit RuleEditor(QWidget* host);
    ~RuleEditor() override;

    // Every control read into a rule set; a numeric box out of range gives ok == false with
    // its message and the box's objectName.
    CapturedRules Capture() const;
    // `changed` runs whenever a control a rule is read from changes.
    void WatchChanges(const std::function<void()>& changed);
    // Every control set from a rule set (a preset), through the handlers a user's choice runs.
    void Apply(const RenameRules& rules);
    // The free-form expression box gets its trimmed text back.
    void SetExpressionText(const QString& trimmed);
    // The script box gets `script` (a file loaded into it).
    void SetScriptText(const QString& script);
    // Gives the focus to the control named `objectName`. A box on a pane of a shown tab strip
    // gets its tab selected first; a control that stays hidden does not get the focus. False
    // when there is no such control.
    bool FocusControl(const QString& objectName);
    // The box that holds `field`; false when none does.
    bool FocusField(RuleField field);

    // The frames the window places: the prefix side, the extension side and the sample.
    QWidget* PrefixFrame() const;
    QWidget* ExtensionFrame() const;
    QWidget* SampleFrame() const { return sampleFrame_; }

signals:
    // The script box's "Load..." button: the window asks for a file and reads it.
    void loadScriptRequested();

private:
    void BuildContentPanel();
    void BuildSampleFrame();
    void BuildScriptPanel();
    void ShowScriptProblem();
    void PrefixChosen(int action);
    void ExtensionChosen(int action);

    QWidget* host_;
    SideEditor* prefix_ = nullptr;
    SideEditor* extension_ = nullptr;
    QWidget* contentPanel_ = nullptr; // paneltext
    QWidget* commandPanel_ = nullptr; // panelcmd
    QWidget* scriptPanel_ = nullptr;  // panelscript
    QPlainTextEdit* script_ = nullptr;
    QLabel* scriptProblem_ = nullptr;
    QWidget* sampleFrame_ = nullptr;
    SampleLabel* laidep_ = nullptr;
    SampleLabel* laides_ = nullptr;
    QLineEdit* text9_ = nullptr;
    CommandPanel* panel_ = nullptr;
    int sideHeight_ = 0; // the sides' height but while the free form's panel grows the prefix
};
