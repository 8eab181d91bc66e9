#pragma once
// The right-hand side of the main window: the "Prefix ", "Extension " and "Sample " frames
// and the command panel. The controls are children of `host`, placed in its coordinates, so
// that they keep their own names directly under the main window.
#include "naming/RenameRules.h"
#include <QObject>

class QWidget;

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
    // The free-form expression box gets its trimmed text back.
    void SetExpressionText(const QString& trimmed);
    // Gives the focus to the control named `objectName` (a hidden one: nothing); false when
    // there is no such control.
    bool FocusControl(const QString& objectName);

private:
    QWidget* host_;
};
