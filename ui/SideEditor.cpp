/*
 * Builds one side of the rule editor, prefix or extension, from its SideDescription: an action
 * list above a tab strip of five panes (counter, size, date, time, text) and the search and
 * replace rows. Visibility is driven by handlers: choosing the description's modify action shows
 * the strip and rows, any other action hides them, and the check boxes and text-mode buttons show
 * their own controls. Read copies the controls into a PartRules and stops at the first
 * out-of-range counter box. Apply sets them back and chooses the action last, so that its handler
 * decides what stays visible. Controls are created with the names the description gives.
 */
#include "ui/SideEditor.h"

#include "naming/Numbers.h"
#include "ui/FormRows.h"
#include "ui/NamedControls.h"
#include "ui/RuleEditor.h"
#include "ui/SideDescription.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

using form::Cell;
using form::MakeRow;
using form::Width;

namespace {

// The form's size of a side and the places inside it, the same for both sides.
constexpr QSize kFrameSize(447, 203);
constexpr int kMargin = 8;
// 431 pixels: the frame's width less a margin on each side, the width every row spans.
constexpr int kInner = 447 - 2 * kMargin;
const QRect kActionRect(kMargin, 20, 300, 22);
const QRect kLowerRect(kMargin, 46, kInner, 154); // the tab strip and the rows below it
constexpr int kTabBarHeight = 24;
// The pane grid has 2-pixel margins on both sides, hence 4 less than the inner width: 427.
constexpr int kPaneWidth = kInner - 4;
constexpr int kPaneHeight = 75;

// Builds a control-array name of the form name(index), such as Option3(2).
QString Indexed(const char* array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

// Translates in SideEditor's context the description's texts, which are plain char pointers.
QString Tr(const char* text)
{
    return SideEditor::tr(text);
}

// Each control keeps its place while the controls beside it come and go.
template <class T, class Name> T* Make(QWidget* parent, const Name& name)
{
    return MakeNamed<T>(parent, name, WhenHidden::KeepsPlace);
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption)
{
    return MakeLabel(parent, name, caption, WhenHidden::KeepsPlace);
}

QLineEdit* Box(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    return MakeBox(parent, name, text, tip, WhenHidden::KeepsPlace);
}

// Creates a named button of type T with its caption and tooltip.
template <class T>
T* Button(QWidget* parent, const QString& name, const QString& caption, const QString& tip)
{
    auto* button = Make<T>(parent, name);
    button->setText(caption);
    button->setToolTip(tip);
    return button;
}

// The overload for names given as char pointers, as the description holds them.
template <class T>
T* Button(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    return Button<T>(parent, QLatin1String(name), caption, tip);
}

// Three placement buttons in a row, their own exclusive group.
SideEditor::PlaceButtons PlaceGroup(QWidget* group, const PlaceDescription& place,
                                    const QString& replaceCaption)
{
    SideEditor::PlaceButtons buttons;
    buttons.left = Button<QRadioButton>(group, Indexed("Option3", place.left),
                                        SideEditor::tr("Add to the left"), Tr(place.leftTip));
    buttons.right = Button<QRadioButton>(group, Indexed("Option3", place.right),
                                         SideEditor::tr("Add to the right"), Tr(place.rightTip));
    buttons.replace = Button<QRadioButton>(group, Indexed("Option3", place.replace), replaceCaption,
                                           Tr(place.replaceTip));
    // The three buttons become exclusive among themselves only; the group widget owns the
    // QButtonGroup.
    auto* exclusive = new QButtonGroup(group);
    exclusive->addButton(buttons.left);
    exclusive->addButton(buttons.right);
    exclusive->addButton(buttons.replace);
    // Three 130-pixel columns 5 pixels apart in a row 415 wide.
    const auto row = MakeRow({{buttons.left, QRect(0, 0, 130, 20)},
                              {buttons.right, QRect(135, 0, 130, 20)},
                              {buttons.replace, QRect(270, 0, 130, 20)}},
                             0, 415);
    group->setLayout(row.layout);
    return buttons;
}

// The tabs over a framed area that all five panes share; a pane shows under its tab.
class TabStrip : public QWidget
{
public:
    explicit TabStrip(QWidget* parent) : QWidget(parent)
    {
        tabs_ = new QTabBar(this);
        tabs_->setDrawBase(false);
        tabs_->setExpanding(false);
        body_ = new QFrame(this);
        body_->setFrameShape(QFrame::StyledPanel);
        // The frame goes below the tab bar and the panes, so the tabs draw over its top edge.
        body_->lower();
        cell_ = new QGridLayout;
        cell_->setContentsMargins(2, 0, 2, 2);
        // The cell keeps room for a pane even while all five panes are hidden.
        cell_->setRowMinimumHeight(0, kPaneHeight);
        cell_->setColumnMinimumWidth(0, kPaneWidth);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(1);
        column->addWidget(tabs_);
        column->addLayout(cell_, 1);
    }
    QTabBar* Tabs() const { return tabs_; }
    // After the tabs are added: the bar as tall as the form's, or as its captions need.
    void FixBarHeight()
    {
        // Example: tabs that need 20 pixels leave the bar 24 tall; tabs that need 30 make it 30.
        tabs_->setFixedHeight(std::max(kTabBarHeight, form::Need(tabs_).height()));
    }
    // Every pane goes into the same cell, stacked; ShowCurrentPane leaves only one of them
    // visible.
    void AddPane(QWidget* pane) { cell_->addWidget(pane, 0, 0); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The frame starts one pixel above the bar's bottom edge, so that it meets the tab row: a
        // 24-pixel bar puts it at y 23, and it fills the rest of the height.
        const int top = tabs_->height() - 1;
        body_->setGeometry(0, top, width(), height() - top);
    }

private:
    QTabBar* tabs_;
    QFrame* body_;
    QGridLayout* cell_;
};

} // namespace

// On failure it fills refused and leaves *value as it was; because callers stop at the first
// false, refused names only the first bad box.
bool ReadRuleNumber(const QLineEdit* box, const QString& caption, qint16* value,
                    CapturedRules* refused)
{
    const NumberReading reading = ReadNumberBox(box->text(), caption);
    if (!reading.ok) {
        refused->ok = false;
        refused->message = reading.message;
        refused->focus = box->objectName();
        return false;
    }
    *value = reading.value;
    return true;
}

SideEditor::SideEditor(Which which, QWidget* parent)
    : QGroupBox(parent), d_(which == Which::Prefix ? PrefixSide() : ExtensionSide())
{
    const SideDescription& s = d_;
    setObjectName(QLatin1String(s.frame));
    setTitle(Tr(s.caption));
    // Hidden by the free form, the frame keeps its place in the window.
    QSizePolicy keep = sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    setSizePolicy(keep);

    c_.action = Make<QComboBox>(this, s.combo);
    c_.action->setToolTip(Tr(s.comboTip));

    // lower_ holds the strip and the search rows; LayOut puts it into a grid cell that AddOverlay
    // can share with other panels.
    lower_ = new QWidget(this);
    auto* strip = Make<TabStrip>(lower_, s.tabs);
    c_.strip = strip;
    c_.tabs = strip->Tabs();
    // QT_TR_NOOP only marks the captions for translation; tr translates them when the tabs are
    // added.
    const char* const tabCaptions[5] = {QT_TR_NOOP("Counter"), QT_TR_NOOP("Size"),
                                        QT_TR_NOOP("Date"), QT_TR_NOOP("Time"), QT_TR_NOOP("Text")};
    const char* const tabTips[5] = {
        QT_TR_NOOP("Click to add a counter"), QT_TR_NOOP("Click to add file's size"),
        QT_TR_NOOP("Click to add file's date"), QT_TR_NOOP("Click to add file's time"),
        QT_TR_NOOP("Click to act on text")};
    for (int i = 0; i < 5; ++i) {
        c_.tabs->addTab(tr(tabCaptions[i]));
        c_.tabs->setTabToolTip(i, tr(tabTips[i]));
        // Each pane starts hidden; ShowCurrentPane shows the one under the chosen tab.
        c_.panes[i] = Make<QWidget>(strip, s.panes[i]);
        c_.panes[i]->hide();
        strip->AddPane(c_.panes[i]);
    }
    // Only after all five tabs exist, since their captions decide the bar's height.
    strip->FixBarHeight();
    const QString replaceCaption = Tr(s.replaceCaption);

    // Counter
    QWidget* pane = c_.panes[0];
    c_.counter =
        Button<QCheckBox>(pane, s.counterCheck, tr("Add a counter"), tr("Click to add a counter"));
    const QString counterCaptions[3] = {tr("Begin value"), tr("Step"), tr("Digits")};
    // Pointers to the members let one loop create all three boxes.
    QLineEdit** counterBoxes[3] = {&c_.counterBegin, &c_.counterStep, &c_.counterDigits};
    // Default texts: begin 1, step 1, four digits.
    const QString counterTexts[3] = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("4")};
    const QString counterTips[3] = {tr("Enter begin's value"),
                                    tr("Enter increment value (1 for example)"),
                                    tr("Enter number of digits for the counter")};
    for (int i = 0; i < 3; ++i) {
        counterLabels_[i] = Label(pane, s.counterLabels[i], counterCaptions[i]);
        *counterBoxes[i] = Box(pane, s.counterBoxes[i], counterTexts[i], counterTips[i]);
    }
    c_.counterBase = Make<QComboBox>(pane, s.baseCombo);
    // The rules store the entry's index.
    c_.counterBase->addItems({tr("Decimal"), tr("Hexadecimal"), tr("Octal")});
    c_.counterBase->setToolTip(tr("Choose file's counter representation (Dec/Hex/Oct)"));
    // The widget that holds the counter's placement buttons; the description decides whether this
    // widget or its three buttons get shown and hidden.
    counterPlaceGroup_ = Make<QWidget>(pane, s.counterPlace.group);
    c_.counterPlace = PlaceGroup(counterPlaceGroup_, s.counterPlace, replaceCaption);
    // Pane coordinates: rows at y 3, 28 and 53, 6 pixels in; the base list keeps to the right, 6
    // pixels from the edge, at x 427 - 6 - 110 = 311.
    pane->setLayout(form::Column(
        {MakeRow({{c_.counter, QRect(6, 3, 200, 20)}}, 0, kPaneWidth),
         MakeRow({{counterLabels_[0], QRect(6, 30, 72, 18)},
                  {c_.counterBegin, QRect(80, 28, 45, 22)},
                  {counterLabels_[1], QRect(136, 30, 32, 18)},
                  {c_.counterStep, QRect(170, 28, 45, 22)},
                  {counterLabels_[2], QRect(226, 30, 42, 18)},
                  {c_.counterDigits, QRect(270, 28, 40, 22)},
                  {c_.counterBase, QRect(kPaneWidth - 6 - 110, 28, 110, 22), Width::KeepRight}},
                 0, kPaneWidth),
         MakeRow({{counterPlaceGroup_, QRect(6, 53, kPaneWidth - 12, 20)}}, 0, kPaneWidth)},
        0));

    // Size, date, time: a box and its placement group.
    const char* checks[3] = {s.sizeCheck, s.dateCheck, s.timeCheck};
    const QString captions[3] = {tr("Add file's size"), tr("Add file's date"),
                                 tr("Add file's time")};
    const QString tips[3] = {tr("Click to add file's size"), tr("Click to add file's date"),
                             tr("Click to add file's time")};
    const PlaceDescription* places[3] = {&s.sizePlace, &s.datePlace, &s.timePlace};
    QCheckBox** boxes[3] = {&c_.size, &c_.date, &c_.time};
    PlaceButtons* buttons[3] = {&c_.sizePlace, &c_.datePlace, &c_.timePlace};
    // Panes 1 to 3 take size, date and time in that order, the order of their tabs.
    for (int i = 0; i < 3; ++i) {
        pane = c_.panes[i + 1];
        *boxes[i] = Button<QCheckBox>(pane, checks[i], captions[i], tips[i]);
        // The group widgets are kept so that their check boxes can show and hide them (connected
        // below).
        placeGroups_[i] = Make<QWidget>(pane, places[i]->group);
        *buttons[i] = PlaceGroup(placeGroups_[i], *places[i], replaceCaption);
        pane->setLayout(form::Column(
            {MakeRow({{*boxes[i], QRect(6, 3, 200, 20)}}, 0, kPaneWidth),
             MakeRow({{placeGroups_[i], QRect(6, 30, kPaneWidth - 12, 20)}}, 0, kPaneWidth)},
            0));
    }

    // Text
    pane = c_.panes[4];
    c_.textReplace = Button<QRadioButton>(pane, Indexed(s.textOption, 0),
                                          tr("Replace with a fixed text"), Tr(s.textReplaceTip));
    c_.fixedText = Box(pane, s.fixedBox, QString(), Tr(s.fixedTip));
    c_.textAdd =
        Button<QRadioButton>(pane, Indexed(s.textOption, 1), tr("Add text"), Tr(s.textAddTip));
    c_.addText = Box(pane, s.addBox, QString(), Tr(s.addTip));
    // The ids 0 and 1 match OnTextMode's index: 0 replace, 1 add.
    auto* textModes = new QButtonGroup(pane);
    textModes->addButton(c_.textReplace, 0);
    textModes->addButton(c_.textAdd, 1);
    atGroup_ = Make<QWidget>(pane, s.atGroup);
    c_.addAtBegin =
        Button<QRadioButton>(atGroup_, Indexed(s.atOption, 0), tr("Begin"), Tr(s.beginTip));
    c_.addAtEnd = Button<QRadioButton>(atGroup_, Indexed(s.atOption, 1), tr("End"), Tr(s.endTip));
    auto* atButtons = new QButtonGroup(atGroup_);
    atButtons->addButton(c_.addAtBegin, 0);
    atButtons->addButton(c_.addAtEnd, 1);
    c_.addAtBegin->setChecked(true);
    atGroup_->setLayout(
        MakeRow({{c_.addAtBegin, QRect(0, 0, 80, 20)}, {c_.addAtEnd, QRect(90, 0, 80, 20)}}, 0, 200)
            .layout);
    // The boxes and the Begin/End group line up after the wider of the two buttons.
    form::SameWidth({c_.textReplace, c_.textAdd}, 180);
    // How far the buttons' minimum width exceeds 180, which moves the Begin/End group right by
    // that much: a width of 200 gives 20.
    const int shift = c_.textReplace->minimumWidth() - 180;
    pane->setLayout(
        form::Column({MakeRow({{c_.textReplace, QRect(6, 3, 180, 20)},
                               {c_.fixedText, QRect(190, 2, kPaneWidth - 196, 22), Width::Stretch}},
                              0, kPaneWidth),
                      MakeRow({{c_.textAdd, QRect(6, 28, 180, 20)},
                               {c_.addText, QRect(190, 27, kPaneWidth - 196, 22), Width::Stretch}},
                              0, kPaneWidth),
                      MakeRow({{atGroup_, QRect(190 + shift, 53, 200, 20)}}, 0, kPaneWidth)},
                     0));

    // Search and Replace rows, in the coordinates of the area under the action list.
    searchLabel_ = Label(lower_, s.searchLabel, tr("Search"));
    c_.search = Box(lower_, s.searchBox, QString(), tr("Enter search text"));
    c_.searchDelete = Button<QCheckBox>(lower_, s.deleteCheck, tr("and delete"),
                                        tr("Search a text and delete it"));
    replaceLabel_ = Label(lower_, s.replaceLabel, tr("Replace"));
    c_.replace = Box(lower_, s.replaceBox, QString(), tr("Enter replacement text"));
    // Only a side whose description names the button gets it; otherwise advance_ stays null, and
    // Show skips null entries.
    if (s.advance) {
        auto* advance = Make<QPushButton>(lower_, s.advance);
        advance->setText(tr("Advance search"));
        advance_ = advance;
    }
    form::SameWidth({searchLabel_, replaceLabel_}, 56);
    // The strip takes y 0 to 102 of the lower area, the search row y 106 and the replace row y
    // 132; the advance button joins the replace row only when it exists.
    lower_->setLayout(
        form::Column({MakeRow({{strip, QRect(0, 0, kInner, 102), Width::Stretch}}, 0, kInner),
                      MakeRow({{searchLabel_, QRect(0, 108, 56, 18)},
                               {c_.search, QRect(58, 106, 230, 22)},
                               {c_.searchDelete, QRect(300, 106, 120, 22)}},
                              0, kInner),
                      advance_ ? MakeRow({{replaceLabel_, QRect(0, 134, 56, 18)},
                                          {c_.replace, QRect(58, 132, 230, 22)},
                                          {advance_, QRect(300, 132, 120, 22)}},
                                         0, kInner)
                               : MakeRow({{replaceLabel_, QRect(0, 134, 56, 18)},
                                          {c_.replace, QRect(58, 132, 230, 22)}},
                                         0, kInner)},
                     0));

    // The action list: sorted, each entry carrying its action's number, none chosen yet.
    // Shown in the reader's language, sorted as shown; each carries its action's number.
    QList<QPair<QString, int>> entries;
    // The row texts are translated in the RenameRules context before sorting, so the list is
    // sorted in the reader's language.
    for (const ActionRow& row : s.actions())
        entries.append(
            {QCoreApplication::translate("RenameRules", row.listText.toUtf8().constData()),
             row.number});
    // Stable and case-insensitive: entries that compare equal keep the description's order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    // The action number goes in as item data; Action reads it back, and ChooseAction finds an
    // entry by it.
    for (const auto& [text, number] : entries)
        c_.action->addItem(text, number);
    // With no entry chosen, the first ChooseAction always changes the index and so runs OnAction.
    c_.action->setCurrentIndex(-1);
    c_.counterBase->setCurrentIndex(0);

    LayOut();

    // Hidden until an action or a box shows them.
    Show({counterLabels_[0], counterLabels_[1], counterLabels_[2], c_.counterBegin, c_.counterStep,
          c_.counterDigits,  c_.counterBase,    placeGroups_[0],   placeGroups_[1], placeGroups_[2],
          c_.textReplace,    c_.fixedText,      c_.textAdd,        c_.addText,      c_.addAtBegin,
          c_.addAtEnd,       searchLabel_,      c_.search,         c_.searchDelete, replaceLabel_,
          c_.replace,        advance_},
         false);
    // The counter check box itself starts hidden only on a side that hides it for other actions.
    if (s.otherActionsHideCounter)
        Show({c_.counter}, false);
    if (s.counterShowsPlaceButtons)
        Show({c_.counterPlace.left, c_.counterPlace.right, c_.counterPlace.replace}, false);
    else
        Show({counterPlaceGroup_}, false);

    // Connected after the defaults are set, so filling the list and setting the indexes above run
    // no handler.
    connect(c_.action, &QComboBox::currentIndexChanged, this, &SideEditor::OnAction);
    connect(c_.tabs, &QTabBar::currentChanged, this, &SideEditor::ShowCurrentPane);
    connect(c_.counter, &QCheckBox::toggled, this, &SideEditor::OnCounter);
    for (int i = 0; i < 3; ++i) {
        QWidget* group = placeGroups_[i];
        // A size, date or time box shows or hides its placement group directly.
        connect(*boxes[i], &QCheckBox::toggled, group, &QWidget::setVisible);
    }
    // Deleting the found text needs no replacement, so the replace row is hidden while the box is
    // checked.
    connect(c_.searchDelete, &QCheckBox::toggled, this, [this](bool on) {
        Show({c_.replace, replaceLabel_}, !on);
    });
    // A click on the chosen button chooses it again; a program's choice counts too.
    for (int index : {0, 1}) {
        QRadioButton* button = index == 0 ? c_.textReplace : c_.textAdd;
        connect(button, &QRadioButton::clicked, this, [this, index] { OnTextMode(index); });
        // A user's click can run OnTextMode twice, once for each signal; it only sets visibility,
        // so running it again changes nothing.
        connect(button, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                OnTextMode(index);
        });
    }
}

void SideEditor::LayOut()
{
    // The cell holds lower_ and, through AddOverlay, any panel laid over the same rectangle.
    lowerCell_ = new QGridLayout;
    lowerCell_->setContentsMargins(0, 0, 0, 0);
    lowerCell_->addWidget(lower_, 0, 0);
    // The form's places count from the frame's corner, whatever the style's padding round
    // the title would take.
    setAttribute(Qt::WA_LayoutOnEntireRect);
    // The action row is kActionRect moved left by the margin, since the column's margins supply
    // it; the lower cell spans y 46 to 200.
    column_ = form::Column({MakeRow({{c_.action, kActionRect.translated(-kMargin, 0)}}, 0, kInner),
                            {lowerCell_, kLowerRect.top(), kLowerRect.top() + kLowerRect.height()}},
                           0);
    // The bottom margin is 203 - 46 - 154 = 3, the form's space under the rows.
    column_->setContentsMargins(kMargin, 0, kMargin,
                                kFrameSize.height() - kLowerRect.top() - kLowerRect.height());
    // Room the frame grows by goes to the panes (the free form's list and help among them).
    delete column_->takeAt(column_->count() - 1); // the column's closing stretch
    column_->setStretchFactor(lowerCell_, 1);
    setLayout(column_);
    // The top margin depends on the font, so FitTitle runs now and again on each font change.
    FitTitle();
}

void SideEditor::FitTitle()
{
    // The action list below the title's line of text.
    const int below = fontMetrics().height() + 4;
    QMargins margins = column_->contentsMargins();
    // Example: a font 16 pixels high gives 20 and a margin of 0, as the action list already sits
    // at y 20; one 22 pixels high gives 26 and a margin of 6.
    margins.setTop(std::max(0, below - kActionRect.top()));
    column_->setContentsMargins(margins);
}

QSize SideEditor::minimumSizeHint() const
{
    // The title's width plus four margins, 32 pixels; the result is never smaller than the form's
    // 447 by 203.
    const int caption = fontMetrics().horizontalAdvance(title()) + 4 * kMargin;
    return column_->minimumSize().expandedTo(QSize(caption, 0)).expandedTo(kFrameSize);
}

bool SideEditor::event(QEvent* event)
{
    const bool done = QGroupBox::event(event);
    // column_ is null until LayOut runs, and setTitle and the other setup before it can already
    // bring font events.
    if (column_ && event->type() == QEvent::FontChange)
        FitTitle();
    return done;
}

// The panel shares lower_'s cell and so covers the same rectangle; keeping its size when hidden
// keeps the cell's size while the panel is hidden.
void SideEditor::AddOverlay(QWidget* panel)
{
    QSizePolicy keep = panel->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    panel->setSizePolicy(keep);
    lowerCell_->addWidget(panel, 0, 0);
}

void SideEditor::Show(std::initializer_list<QWidget*> widgets, bool shown)
{
    for (QWidget* w : widgets) {
        // Null entries are skipped, such as advance_ on a side without that button.
        if (w)
            w->setVisible(shown);
    }
}

int SideEditor::Action() const
{
    // With no entry chosen, currentData is an invalid QVariant and toInt gives 0.
    return c_.action->currentData().toInt();
}

void SideEditor::ChooseAction(int number)
{
    const int index = c_.action->findData(number);
    // An unknown number leaves the list as it is.
    if (index < 0)
        return;
    // Choosing the index already current emits nothing, so OnAction is called directly to refresh
    // what is shown and emit actionChosen again.
    if (index != c_.action->currentIndex())
        c_.action->setCurrentIndex(index);
    else
        OnAction();
}

void SideEditor::OnAction()
{
    const int action = Action();
    // The counter's boxes and the text boxes are not shown here; their own check box and buttons
    // show them.
    if (action == d_.modifyAction) {
        Show({c_.searchDelete, c_.counter, searchLabel_, replaceLabel_, c_.textReplace, c_.textAdd,
              c_.search, c_.replace, c_.strip},
             true);
        // Brings back the pane under the current tab, which the other branch hid.
        ShowCurrentPane();
    } else {
        // The panes are hidden along with the strip, so a later switch back shows only the current
        // tab's pane.
        Show({advance_, c_.panes[0], c_.panes[1], c_.panes[2], c_.panes[3], c_.panes[4],
              c_.counterBase, c_.searchDelete, searchLabel_, replaceLabel_, c_.textReplace,
              c_.textAdd, c_.addAtBegin, c_.addAtEnd, c_.addText, c_.fixedText, c_.search,
              c_.replace},
             false);
        if (d_.otherActionsHideCounter)
            Show({c_.counter, counterLabels_[0], counterLabels_[1], counterLabels_[2],
                  c_.counterBegin, c_.counterStep, c_.counterDigits, c_.counterPlace.left,
                  c_.counterPlace.right, c_.counterPlace.replace},
                 false);
        Show({c_.strip}, false);
    }
    // Emitted for every choice, a repeat through ChooseAction included.
    emit actionChosen(action);
}

void SideEditor::ShowCurrentPane()
{
    const int shown = c_.tabs->currentIndex();
    // -1 means the bar has no current tab, and nothing changes.
    if (shown < 0)
        return;
    for (int i = 0; i < 5; ++i) {
        if (i != shown)
            c_.panes[i]->setVisible(false);
    }
    c_.panes[shown]->setVisible(true);
}

void SideEditor::OnCounter(bool on)
{
    Show({counterLabels_[0], counterLabels_[1], counterLabels_[2], c_.counterBegin, c_.counterStep,
          c_.counterDigits, c_.counterBase},
         on);
    // Which of the two gets toggled follows counterShowsPlaceButtons, matching what the
    // constructor hid.
    if (d_.counterShowsPlaceButtons)
        Show({c_.counterPlace.left, c_.counterPlace.right, c_.counterPlace.replace}, on);
    else
        Show({counterPlaceGroup_}, on);
}

// Index 0 (replace) shows only the fixed-text box; index 1 (add) shows the add box and the
// Begin/End buttons.
void SideEditor::OnTextMode(int index)
{
    Show({c_.fixedText}, index == 0);
    Show({c_.addText, c_.addAtBegin, c_.addAtEnd}, index == 1);
}

namespace {

Place ReadPlace(const SideEditor::PlaceButtons& buttons)
{
    if (buttons.left->isChecked())
        return Place::PlaceLeft;
    if (buttons.right->isChecked())
        return Place::PlaceRight;
    // The replace button, or none of the three.
    return Place::PlaceReplace;
}

// Any value other than left or right checks the replace button; the exclusive group unchecks the
// other two.
void SetPlace(const SideEditor::PlaceButtons& buttons, Place place)
{
    (place == Place::PlaceLeft    ? buttons.left
     : place == Place::PlaceRight ? buttons.right
                                  : buttons.replace)
        ->setChecked(true);
}

} // namespace

bool SideEditor::Read(PartRules* rules, CapturedRules* refused) const
{
    rules->nAction = Action();
    // Neither button checked gives TextNone, which Apply restores by clearing both.
    rules->nTextMode = c_.textReplace->isChecked() ? TextMode::TextReplace
                       : c_.textAdd->isChecked()   ? TextMode::TextAdd
                                                   : TextMode::TextNone;
    rules->sFixedText = c_.fixedText->text();
    rules->sAddText = c_.addText->text();
    rules->bAddAtEnd = c_.addAtEnd->isChecked();
    rules->bCounter = c_.counter->isChecked();
    // Short-circuit: the first refused box stops the reading, the fields after it in rules stay
    // unset, and refused names that box.
    if (!ReadRuleNumber(c_.counterBegin, QStringLiteral("Begin value"), &rules->nCounterBegin,
                        refused) ||
        !ReadRuleNumber(c_.counterStep, QStringLiteral("Step"), &rules->nCounterStep, refused) ||
        !ReadRuleNumber(c_.counterDigits, QStringLiteral("Digits"), &rules->nCounterDigits,
                        refused))
        return false;
    // No entry chosen (-1) is stored as 0, the first entry, Decimal.
    rules->nCounterBase = std::max(0, c_.counterBase->currentIndex());
    rules->nCounterPlace = ReadPlace(c_.counterPlace);
    rules->bSize = c_.size->isChecked();
    rules->nSizePlace = ReadPlace(c_.sizePlace);
    rules->bDate = c_.date->isChecked();
    rules->nDatePlace = ReadPlace(c_.datePlace);
    rules->bTime = c_.time->isChecked();
    rules->nTimePlace = ReadPlace(c_.timePlace);
    rules->sSearch = c_.search->text();
    rules->sReplace = c_.replace->text();
    rules->bSearchDelete = c_.searchDelete->isChecked();
    return true;
}

void SideEditor::Apply(const PartRules& r)
{
    c_.fixedText->setText(r.sFixedText);
    c_.addText->setText(r.sAddText);
    if (r.nTextMode == TextMode::TextNone) {
        // Neither button: their group must let go of the one that is chosen.
        QButtonGroup* group = c_.textReplace->group();
        if (group)
            group->setExclusive(false);
        // An exclusive group does not let its checked button be unchecked, so exclusiveness is off
        // only around these two calls.
        c_.textReplace->setChecked(false);
        c_.textAdd->setChecked(false);
        if (group)
            group->setExclusive(true);
        Show({c_.fixedText, c_.addText, c_.addAtBegin, c_.addAtEnd}, false);
    } else {
        QRadioButton* chosen = r.nTextMode == TextMode::TextReplace ? c_.textReplace : c_.textAdd;
        // setChecked emits toggled only when the state changes, and the toggled handler then runs
        // OnTextMode.
        chosen->setChecked(true);
        chosen->click(); // its handler shows its boxes even when it was chosen already
    }
    (r.bAddAtEnd ? c_.addAtEnd : c_.addAtBegin)->setChecked(true);
    c_.counter->setChecked(r.bCounter);
    c_.counterBegin->setText(QString::number(r.nCounterBegin));
    c_.counterStep->setText(QString::number(r.nCounterStep));
    c_.counterDigits->setText(QString::number(r.nCounterDigits));
    // A stored base outside the list is clamped: 5 becomes 2, Octal.
    c_.counterBase->setCurrentIndex(std::clamp(r.nCounterBase, 0, c_.counterBase->count() - 1));
    SetPlace(c_.counterPlace, r.nCounterPlace);
    c_.size->setChecked(r.bSize);
    SetPlace(c_.sizePlace, r.nSizePlace);
    c_.date->setChecked(r.bDate);
    SetPlace(c_.datePlace, r.nDatePlace);
    c_.time->setChecked(r.bTime);
    SetPlace(c_.timePlace, r.nTimePlace);
    c_.search->setText(r.sSearch);
    c_.replace->setText(r.sReplace);
    c_.searchDelete->setChecked(r.bSearchDelete);
    // The action last: its handler hides what it does not use.
    ChooseAction(r.nAction);
}

void SideEditor::RevealPaneOf(QWidget* target)
{
    // A box on a pane that another tab covers: choosing its tab is what the user would do
    // and changes no rule. Controls hidden by an action or a box stay hidden.
    QWidget* host = parentWidget();
    // Selecting the tab emits currentChanged, and ShowCurrentPane then shows that pane.
    for (int i = 0; i < 5; ++i) {
        QWidget* pane = c_.panes[i];
        // Visibility is judged relative to the side's parent, so a main window that is not shown
        // yet does not block the tab; a strip hidden by another action does.
        if ((target == pane || pane->isAncestorOf(target)) && !pane->isVisibleTo(host) &&
            c_.strip->isVisibleTo(host))
            c_.tabs->setCurrentIndex(i);
    }
}
