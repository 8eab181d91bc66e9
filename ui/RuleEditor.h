#pragma once
// The right-hand side of the main window: the "Prefix ", "Extension " and "Sample " frames
// and the command panel. The controls are children of `host`, placed in its coordinates, so
// that they keep their own names directly under the main window.
#include "naming/RenameRules.h"
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>

class CommandPanel;
class SampleLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;
class QWidget;

// The rule editor's controls read into a rule set.
struct CapturedRules
{
    bool ok = true;
    RenameRules rules;
    QString message; // when !ok: a numeric box out of range
    QString focus;   // objectName of that box
};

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
    // Gives the focus to the control named `objectName`. A box on a pane of a shown tab strip
    // gets its tab selected first; a control that stays hidden does not get the focus. False
    // when there is no such control.
    bool FocusControl(const QString& objectName);
    // The box that holds `field`; false when none does.
    bool FocusField(RuleField field);

    // One side's placement buttons: left, right, replace.
    struct PlaceButtons
    {
        QRadioButton* left = nullptr;
        QRadioButton* right = nullptr;
        QRadioButton* replace = nullptr;
    };
    // The controls one side's rules are read from.
    struct Side
    {
        QComboBox* action = nullptr;
        QTabBar* tabs = nullptr;
        QWidget* panes[5] = {};
        QRadioButton* textReplace = nullptr;
        QRadioButton* textAdd = nullptr;
        QLineEdit* fixedText = nullptr;
        QLineEdit* addText = nullptr;
        QRadioButton* addAtEnd = nullptr;
        QCheckBox* counter = nullptr;
        QLineEdit* counterBegin = nullptr;
        QLineEdit* counterStep = nullptr;
        QLineEdit* counterDigits = nullptr;
        QComboBox* counterBase = nullptr;
        PlaceButtons counterPlace;
        QCheckBox* size = nullptr;
        PlaceButtons sizePlace;
        QCheckBox* date = nullptr;
        PlaceButtons datePlace;
        QCheckBox* time = nullptr;
        PlaceButtons timePlace;
        QLineEdit* search = nullptr;
        QLineEdit* replace = nullptr;
        QCheckBox* searchDelete = nullptr;
    };

private:
    void BuildPrefixFrame();
    void BuildExtensionFrame();
    void BuildSampleFrame();
    void FillLists();

    void Combo1_Click();
    void Combo2_Click();
    void SSTab1_Click();
    void SSTab2_Click();
    void Check3_Click();
    void Check11_Click();
    void Option1_Click(int index);
    void Option4_Click(int index);

    QWidget* Control(const char* name) const;
    void SetShown(std::initializer_list<const char*> names, bool shown);
    void TabLogic(const Side& side);
    bool ReadNumber(const QLineEdit* box, const QString& caption, qint16* value,
                    CapturedRules* refused) const;
    bool ReadSide(const Side& side, PartRules* rules, CapturedRules* refused) const;
    void ApplySide(const Side& side, const PartRules& rules);

    QWidget* host_;
    QHash<QString, QWidget*> controls_;
    Side prefix_;
    Side extension_;
    SampleLabel* laidep_ = nullptr;
    SampleLabel* laides_ = nullptr;
    QLineEdit* text9_ = nullptr;
    CommandPanel* panel_ = nullptr;
};
