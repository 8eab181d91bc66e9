#pragma once
// What differs between the prefix's and the extension's side of the rule editor, written down
// once: the controls' designer names, their captions and tooltips, the action list.
#include "naming/RenameRules.h"
#include <QList>

// One placement group's names and tooltips; its buttons are Option3(left), Option3(right)
// and Option3(replace).
struct PlaceDescription
{
    const char* group;
    int left, right, replace;
    const char* leftTip;
    const char* rightTip;
    const char* replaceTip;
};

// Everything that differs between the two sides: the controls' names and tooltips, the
// action list, and how the side shows and hides its controls.
struct SideDescription
{
    const char* frame;
    const char* caption;
    const char* combo;
    const char* comboTip;
    const QList<ActionRow>& (*actions)();
    int modifyAction; // the action that shows the tab strip and the rows
    const char* tabs;
    const char* panes[5];
    const char* counterCheck;
    const char* counterLabels[3]; // begin, step, digits
    const char* counterBoxes[3];
    const char* baseCombo;
    PlaceDescription counterPlace;
    const char* sizeCheck;
    PlaceDescription sizePlace;
    const char* dateCheck;
    PlaceDescription datePlace;
    const char* timeCheck;
    PlaceDescription timePlace;
    const char* textOption; // "Option1" -> Option1(0), Option1(1)
    const char* textReplaceTip;
    const char* textAddTip;
    const char* fixedBox;
    const char* fixedTip;
    const char* addBox;
    const char* addTip;
    const char* atGroup;
    const char* atOption; // "Option2" -> Option2(0) "Begin", Option2(1) "End"
    const char* beginTip;
    const char* endTip;
    const char* replaceCaption; // the third placement button
    const char* searchLabel;
    const char* searchBox;
    const char* deleteCheck;
    const char* replaceLabel;
    const char* replaceBox;
    const char* advance; // the button under "and delete"; nullptr: none
    // The prefix's other actions hide the counter's box and its controls one by one, so that
    // only the box brings them back; the extension's leave them to the hidden tab strip.
    bool otherActionsHideCounter;
    // The counter's box shows its placement buttons (prefix) or their group (extension).
    bool counterShowsPlaceButtons;
};

const SideDescription& PrefixSide();
const SideDescription& ExtensionSide();
