#pragma once
// One side of a name's rules, the prefix or the extension: the action list, the tab strip of
// counter, size, date, time and text, and the Search and Replace rows. Both sides are built
// from one description that also states where they differ.
#include "naming/RenameRules.h"
#include <QGroupBox>
#include <QString>
#include <initializer_list>

struct CapturedRules;
struct SideDescription;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QTabBar;
class QVBoxLayout;

class SideEditor : public QGroupBox
{
    Q_OBJECT
public:
    enum class Which
    {
        Prefix,
        Extension
    };
    // The controls with their captions and the action list filled, no action chosen yet.
    SideEditor(Which which, QWidget* parent);

    // One placement group: left, right, replace.
    struct PlaceButtons
    {
        QRadioButton* left = nullptr;
        QRadioButton* right = nullptr;
        QRadioButton* replace = nullptr;
    };
    // The controls the side's rules are read from.
    struct Controls
    {
        QComboBox* action = nullptr;
        QWidget* strip = nullptr; // the tab strip: its tabs over the panes
        QTabBar* tabs = nullptr;
        QWidget* panes[5] = {};
        QRadioButton* textReplace = nullptr;
        QRadioButton* textAdd = nullptr;
        QLineEdit* fixedText = nullptr;
        QLineEdit* addText = nullptr;
        QRadioButton* addAtBegin = nullptr;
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
    // The form's size, or what the controls and the title need when that is more.
    QSize minimumSizeHint() const override;
    // The same: the side grows beyond it only where its layout gives it room.
    QSize sizeHint() const override { return minimumSizeHint(); }

    // The chosen action's number; 0 before one is chosen.
    int Action() const;
    // Chooses the action numbered `number`; when it is chosen already its handler runs again.
    void ChooseAction(int number);
    // A panel that takes the place of the tab strip and the rows below it when an action
    // needs other controls there.
    void AddOverlay(QWidget* panel);

    // The side's rules from its controls; a numeric box out of range fills `refused`.
    bool Read(PartRules* rules, CapturedRules* refused) const;
    // Every control set from `rules`, through the handlers a user's choice runs; the action last.
    void Apply(const PartRules& rules);
    // Chooses the tab of a pane that covers `target`, when the strip is shown.
    void RevealPaneOf(QWidget* target);

protected:
    bool event(QEvent* event) override;

signals:
    // After the side has shown and hidden its own controls for the chosen action.
    void actionChosen(int number);

private:
    void LayOut();
    void FitTitle();
    void OnAction();
    void ShowCurrentPane();
    void OnCounter(bool on);
    void OnTextMode(int index);
    void Show(std::initializer_list<QWidget*> widgets, bool shown);

    const SideDescription& d_;
    Controls c_;
    QWidget* lower_ = nullptr; // the tab strip and the rows: what an overlay covers
    QGridLayout* lowerCell_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* counterLabels_[3] = {};
    QWidget* counterPlaceGroup_ = nullptr;
    QWidget* placeGroups_[3] = {}; // size, date, time
    QWidget* atGroup_ = nullptr;
    QWidget* searchLabel_ = nullptr;
    QWidget* replaceLabel_ = nullptr;
    QWidget* advance_ = nullptr; // only where the description has one
};
