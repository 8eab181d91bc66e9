#include "ui/RuleEditor.h"

#include "naming/Numbers.h"
#include "naming/TextOps.h"
#include "ui/CommandPanel.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {

// Window geometry is given in twips; a logical pixel is 15 of them.
QRect Twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

const char* const kTabCaptions[5] = {"Counter", "Size", "Date", "Time", "Text"};
const char* const kTabTips[5] = {"Click to add a counter", "Click to add file's size",
                                 "Click to add file's date", "Click to add file's time",
                                 "Click to act on text"};

// Inside a frame: the action list, the tab strip with its panes, the Search and Replace rows.
constexpr int kMargin = 8;
constexpr int kTabsTop = 46;
constexpr int kTabsHeight = 102;
constexpr int kTabBarHeight = 24;
constexpr int kSearchTop = 152;
constexpr int kReplaceTop = 178;
constexpr int kRowHeight = 22;
constexpr int kPlaceWidth = 135;

QStringList SortedIgnoringCase(QStringList texts)
{
    std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return texts;
}

// The names and tooltips that differ between the two frames.
struct PlaceGroupLayout
{
    const char* group;
    int left, right, replace; // Option3 indexes
    const char* leftTip;
    const char* rightTip;
    const char* replaceTip;
};

struct SideLayout
{
    const char* frame;
    const char* caption;
    QRect geometry;
    const char* combo;
    const char* comboTip;
    const char* tabs;
    const char* panes[5];
    const char* counterCheck;
    const char* beginLabel;
    const char* beginBox;
    const char* stepLabel;
    const char* stepBox;
    const char* digitsLabel;
    const char* digitsBox;
    const char* baseCombo;
    PlaceGroupLayout counterPlace;
    const char* sizeCheck;
    PlaceGroupLayout sizePlace;
    const char* dateCheck;
    PlaceGroupLayout datePlace;
    const char* timeCheck;
    PlaceGroupLayout timePlace;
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
    const char* replaceCaption; // "Replace prefix"
    const char* searchLabel;
    const char* searchBox;
    const char* deleteCheck;
    const char* replaceLabel;
    const char* replaceBox;
};

const SideLayout kPrefix = {
    "Frame1",
    "Prefix ",
    Twips(3870, 0, 6705, 3045),
    "Combo1",
    "Scroll to select action to perform on prefix",
    "SSTab1",
    {"onglcounter", "onglsize", "Ongldate", "Ongltime", "ongltext"},
    "Check3",
    "Label4",
    "Text3",
    "Label5",
    "Text4",
    "Label6",
    "Text5",
    "Combo3",
    {"Picture2", 0, 1, 2, "Counter will be added to the left of prefix",
     "Counter will be added to the right of prefix", "Counter will replace file's prefixe"},
    "Check5",
    {"Picture5", 3, 4, 5, "File's size will be added to the left",
     "File's size will be added to the right", "File's size will replace prefix"},
    "Check6",
    {"Picture6", 8, 7, 6, "File's date will be added to the left",
     "File's date will be added to the right", "File's date will replace prefix"},
    "Check7",
    {"Picture7", 9, 10, 11, "File's time will be added to the left",
     "File's time will be added to the right", "File's time will replace prefix"},
    "Option1",
    "Click to replace or not file's prefix with a text",
    "Click to add or remore a text to the prefix",
    "Text2",
    "Curent prefix will be replace with this text",
    "Text14",
    "Add a text to the prefix",
    "Picture1",
    "Option2",
    "Text will be added to the left of prefix",
    "Text will be added at the end of prefix",
    "Replace prefix",
    "Label7",
    "Text6",
    "Check1",
    "Label8",
    "Text7",
};

const SideLayout kExtension = {
    "Frame2",
    "Extension ",
    Twips(3870, 3150, 6705, 3045),
    "Combo2",
    "Scroll to select action to perform on extension",
    "SSTab2",
    {"onglcounter2", "Onglsize2", "OnglDate2", "Ongltime2", "OnglText2"},
    "Check11",
    "Label12",
    "Text16",
    "Label13",
    "Text17",
    "Label14",
    "Text18",
    "Combo4",
    {"Picture11", 26, 25, 24, "Counter will be added to the left of extension",
     "Counter will be added to the right of extension", "Counter will replace file's prefixe"},
    "Check12",
    {"Picture13", 29, 28, 27, "Click to add file's size to the left",
     "Click to add file's size to the right", "Click to replace file's extension with file's size"},
    "Check13",
    {"Picture14", 30, 31, 32, "Clic to add file's date to the left",
     "Clic to add file's date to the right", "Click to replace file's extension with file's date"},
    "Check4",
    {"Picture4", 14, 13, 12, "File's time will be added to to the left",
     "File's time will be added to to the right", "Click to replace extension will file's time"},
    "Option4",
    "Click to replace or not file's extension with a text",
    "Click to add or remore a text to the extension",
    "Text8",
    "Curent extension will be replace with this text",
    "Text15",
    "Add a text to the extension",
    "Picture3",
    "Option5",
    "Text will be added to the left of extension",
    "Text will be added at the end of extension",
    "Replace extension",
    "Label3",
    "Text13",
    "Check2",
    "Label2",
    "Text12",
};

QString Indexed(const char* array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

// Creates the controls of one frame and registers each by its name.
class SideBuilder
{
public:
    SideBuilder(QWidget* host, QHash<QString, QWidget*>& controls)
        : host_(host), controls_(controls)
    {}

    template <class T> T* Make(QWidget* parent, const QString& name, const QRect& geometry)
    {
        T* widget = new T(parent);
        widget->setObjectName(name);
        widget->setGeometry(geometry);
        controls_.insert(name, widget);
        return widget;
    }
    template <class T> T* Make(QWidget* parent, const char* name, const QRect& geometry)
    {
        return Make<T>(parent, QLatin1String(name), geometry);
    }

    QLabel* Label(QWidget* parent, const char* name, const char* caption, const QRect& geometry)
    {
        QLabel* label = Make<QLabel>(parent, name, geometry);
        label->setText(QLatin1String(caption));
        return label;
    }

    QLineEdit* Box(QWidget* parent, const char* name, const char* text, const char* tip,
                   const QRect& geometry)
    {
        QLineEdit* box = Make<QLineEdit>(parent, name, geometry);
        box->setText(QLatin1String(text));
        if (tip)
            box->setToolTip(QLatin1String(tip));
        return box;
    }

    QCheckBox* Check(QWidget* parent, const char* name, const char* caption, const char* tip,
                     const QRect& geometry)
    {
        QCheckBox* box = Make<QCheckBox>(parent, name, geometry);
        box->setText(QLatin1String(caption));
        if (tip)
            box->setToolTip(QLatin1String(tip));
        return box;
    }

    QRadioButton* Radio(QWidget* parent, const QString& name, const char* caption, const char* tip,
                        const QRect& geometry)
    {
        QRadioButton* button = Make<QRadioButton>(parent, name, geometry);
        button->setText(QLatin1String(caption));
        button->setToolTip(QLatin1String(tip));
        return button;
    }

    // A group of three placement buttons in one row; its own exclusive group.
    RuleEditor::PlaceButtons PlaceGroup(QWidget* parent, const PlaceGroupLayout& place,
                                        const char* replaceCaption, const QRect& geometry)
    {
        QWidget* group = Make<QWidget>(parent, place.group, geometry);
        RuleEditor::PlaceButtons buttons;
        const int h = geometry.height();
        buttons.left = Radio(group, Indexed("Option3", place.left), "Add to the left",
                             place.leftTip, QRect(0, 0, kPlaceWidth - 5, h));
        buttons.right = Radio(group, Indexed("Option3", place.right), "Add to the right",
                              place.rightTip, QRect(kPlaceWidth, 0, kPlaceWidth - 5, h));
        buttons.replace = Radio(group, Indexed("Option3", place.replace), replaceCaption,
                                place.replaceTip, QRect(2 * kPlaceWidth, 0, kPlaceWidth - 5, h));
        auto* exclusive = new QButtonGroup(group);
        exclusive->addButton(buttons.left);
        exclusive->addButton(buttons.right);
        exclusive->addButton(buttons.replace);
        return buttons;
    }

    RuleEditor::Side Build(const SideLayout& s, bool withCommand8)
    {
        RuleEditor::Side side;
        auto* frame = Make<QGroupBox>(host_, s.frame, s.geometry);
        frame->setTitle(QLatin1String(s.caption));
        frame->setFixedSize(s.geometry.size());
        // Hidden by the free form, the frame keeps its place in the window.
        QSizePolicy keep = frame->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        frame->setSizePolicy(keep);
        const int inner = s.geometry.width() - 2 * kMargin;

        side.action = Make<QComboBox>(frame, s.combo, QRect(kMargin, 20, 300, kRowHeight));
        side.action->setToolTip(QLatin1String(s.comboTip));

        // The tab strip: the tabs over a framed area that all five panes share.
        QWidget* strip = Make<QWidget>(frame, s.tabs, QRect(kMargin, kTabsTop, inner, kTabsHeight));
        side.tabs = new QTabBar(strip);
        side.tabs->setDrawBase(false);
        side.tabs->setExpanding(false);
        for (int i = 0; i < 5; ++i) {
            side.tabs->addTab(QLatin1String(kTabCaptions[i]));
            side.tabs->setTabToolTip(i, QLatin1String(kTabTips[i]));
        }
        side.tabs->setGeometry(0, 0, inner, kTabBarHeight);
        auto* body = new QFrame(strip);
        body->setFrameShape(QFrame::StyledPanel);
        body->setGeometry(0, kTabBarHeight - 1, inner, kTabsHeight - kTabBarHeight + 1);
        body->lower();
        const QRect paneRect(2, kTabBarHeight + 1, inner - 4, kTabsHeight - kTabBarHeight - 3);
        for (int i = 0; i < 5; ++i) {
            side.panes[i] = Make<QWidget>(strip, s.panes[i], paneRect);
            side.panes[i]->hide();
        }
        const int pw = paneRect.width();

        // Counter
        QWidget* pane = side.panes[0];
        side.counter = Check(pane, s.counterCheck, "Add a counter", "Click to add a counter",
                             QRect(6, 3, 200, 20));
        Label(pane, s.beginLabel, "Begin value", QRect(6, 30, 72, 18));
        side.counterBegin =
            Box(pane, s.beginBox, "1", "Enter begin's value", QRect(80, 28, 45, 22));
        Label(pane, s.stepLabel, "Step", QRect(136, 30, 32, 18));
        side.counterStep = Box(pane, s.stepBox, "1", "Enter increment value (1 for example)",
                               QRect(170, 28, 45, 22));
        Label(pane, s.digitsLabel, "Digits", QRect(226, 30, 42, 18));
        side.counterDigits = Box(pane, s.digitsBox, "4", "Enter number of digits for the counter",
                                 QRect(270, 28, 40, 22));
        side.counterBase =
            Make<QComboBox>(pane, s.baseCombo, QRect(pw - 6 - 110, 28, 110, kRowHeight));
        side.counterBase->addItems(
            {QStringLiteral("Decimal"), QStringLiteral("Hexadecimal"), QStringLiteral("Octal")});
        side.counterBase->setToolTip(
            QStringLiteral("Choose file's counter representation (Dec/Hex/Oct)"));
        side.counterPlace =
            PlaceGroup(pane, s.counterPlace, s.replaceCaption, QRect(6, 53, pw - 12, 20));

        // Size, date, time: a box and its placement group.
        const char* checks[3] = {s.sizeCheck, s.dateCheck, s.timeCheck};
        const char* captions[3] = {"Add file's size", "Add file's date", "Add file's time"};
        const char* tips[3] = {"Click to add file's size", "Click to add file's date",
                               "Click to add file's time"};
        const PlaceGroupLayout* places[3] = {&s.sizePlace, &s.datePlace, &s.timePlace};
        QCheckBox** boxes[3] = {&side.size, &side.date, &side.time};
        RuleEditor::PlaceButtons* buttons[3] = {&side.sizePlace, &side.datePlace, &side.timePlace};
        for (int i = 0; i < 3; ++i) {
            pane = side.panes[i + 1];
            *boxes[i] = Check(pane, checks[i], captions[i], tips[i], QRect(6, 3, 200, 20));
            *buttons[i] = PlaceGroup(pane, *places[i], s.replaceCaption, QRect(6, 30, pw - 12, 20));
        }

        // Text
        pane = side.panes[4];
        side.textReplace = Radio(pane, Indexed(s.textOption, 0), "Replace with a fixed text",
                                 s.textReplaceTip, QRect(6, 3, 180, 20));
        side.fixedText = Box(pane, s.fixedBox, "", s.fixedTip, QRect(190, 2, pw - 196, 22));
        side.textAdd =
            Radio(pane, Indexed(s.textOption, 1), "Add text", s.textAddTip, QRect(6, 28, 180, 20));
        side.addText = Box(pane, s.addBox, "", s.addTip, QRect(190, 27, pw - 196, 22));
        auto* textModes = new QButtonGroup(pane);
        textModes->addButton(side.textReplace, 0);
        textModes->addButton(side.textAdd, 1);
        QWidget* at = Make<QWidget>(pane, s.atGroup, QRect(190, 53, 200, 20));
        QRadioButton* begin =
            Radio(at, Indexed(s.atOption, 0), "Begin", s.beginTip, QRect(0, 0, 80, 20));
        side.addAtEnd = Radio(at, Indexed(s.atOption, 1), "End", s.endTip, QRect(90, 0, 80, 20));
        auto* atGroup = new QButtonGroup(at);
        atGroup->addButton(begin, 0);
        atGroup->addButton(side.addAtEnd, 1);
        begin->setChecked(true);

        // Search and Replace rows
        Label(frame, s.searchLabel, "Search", QRect(kMargin, kSearchTop + 2, 56, 18));
        side.search = Box(frame, s.searchBox, "", "Enter search text",
                          QRect(kMargin + 58, kSearchTop, 230, kRowHeight));
        side.searchDelete = Check(frame, s.deleteCheck, "and delete", "Search a text and delete it",
                                  QRect(kMargin + 300, kSearchTop, 120, kRowHeight));
        Label(frame, s.replaceLabel, "Replace", QRect(kMargin, kReplaceTop + 2, 56, 18));
        side.replace = Box(frame, s.replaceBox, "", "Enter replacement text",
                           QRect(kMargin + 58, kReplaceTop, 230, kRowHeight));
        if (withCommand8) {
            auto* advance = Make<QPushButton>(frame, "Command8",
                                              QRect(kMargin + 300, kReplaceTop, 120, kRowHeight));
            advance->setText(QStringLiteral("Advance search"));
        }
        return side;
    }

private:
    QWidget* host_;
    QHash<QString, QWidget*>& controls_;
};

const char* const kNote =
    "Note : Maximum authorized is 100 characters. Programm will stop if it find ascii codes 13 "
    "or 10 (new line). Take care, this option for renaming files is the slower option. It can "
    "take a while to be completed. Program will stop if file's content is empty and will clean "
    "text if necessary (remove unavailable characters)";

} // namespace

// A sample text wraps in its frame, which grows to hold it; its tooltip says what it is.
class SampleLabel : public QLabel
{
public:
    SampleLabel(QWidget* parent, const QString& tip, int width, int frameHeight)
        : QLabel(parent), width_(width), frameHeight_(frameHeight)
    {
        setToolTip(tip);
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // The window's least height follows the lines the text wraps to.
    void SetSample(const QString& text)
    {
        setText(text);
        setMinimumHeight(heightForWidth(width_));
        QWidget* frame = parentWidget();
        if (frame && frame->layout()) {
            frame->layout()->invalidate();
            frame->setMinimumHeight(
                std::max(frameHeight_, frame->layout()->totalMinimumSize().height()));
        }
    }

private:
    int width_;
    int frameHeight_;
};

RuleEditor::RuleEditor(QWidget* host) : QObject(host), host_(host)
{
    BuildPrefixFrame();
    BuildExtensionFrame();
    BuildSampleFrame();
    FillLists();
}

RuleEditor::~RuleEditor() = default;

void RuleEditor::BuildPrefixFrame()
{
    SideBuilder builder(host_, controls_);
    prefix_ = builder.Build(kPrefix, true);
    QWidget* frame = Control("Frame1");
    const int inner = frame->width() - 2 * kMargin;
    const QRect lower(kMargin, kTabsTop, inner, kReplaceTop + kRowHeight - kTabsTop);

    // File-content options, over the tab strip and the rows below it.
    QWidget* paneltext = builder.Make<QWidget>(frame, "paneltext", lower);
    builder.Label(paneltext, "Label9", "Maximum of characters to take from file",
                  QRect(0, 2, 250, 18));
    text9_ = builder.Box(paneltext, "Text9", "25", nullptr, QRect(254, 0, 50, kRowHeight));
    QLabel* note = builder.Label(paneltext, "Label10", kNote,
                                 QRect(0, kRowHeight + 6, inner, lower.height() - kRowHeight - 6));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QWidget* panelcmd = builder.Make<QWidget>(frame, "panelcmd", lower);
    panel_ = new CommandPanel(panelcmd);

    // Hidden until an action or a box shows them.
    SetShown({"Check3",     "Label4",     "Text3",      "Label5",     "Text4",      "Label6",
              "Text5",      "Combo3",     "Option3(0)", "Option3(1)", "Option3(2)", "Picture5",
              "Picture6",   "Picture7",   "Option1(0)", "Text2",      "Option1(1)", "Text14",
              "Option2(0)", "Option2(1)", "Label7",     "Text6",      "Check1",     "Label8",
              "Text7",      "Command8",   "paneltext",  "panelcmd"},
             false);

    connect(prefix_.action, &QComboBox::currentIndexChanged, this, &RuleEditor::Combo1_Click);
    connect(prefix_.tabs, &QTabBar::currentChanged, this, &RuleEditor::SSTab1_Click);
    connect(prefix_.counter, &QCheckBox::toggled, this, &RuleEditor::Check3_Click);
    connect(prefix_.size, &QCheckBox::toggled, this,
            [this](bool on) { SetShown({"Picture5"}, on); });
    connect(prefix_.date, &QCheckBox::toggled, this,
            [this](bool on) { SetShown({"Picture6"}, on); });
    connect(prefix_.time, &QCheckBox::toggled, this,
            [this](bool on) { SetShown({"Picture7"}, on); });
    connect(prefix_.searchDelete, &QCheckBox::toggled, this, [this](bool on) {
        SetShown({"Text7", "Label8"}, !on);
    });
    // A click on the chosen button chooses it again; a program's choice counts too.
    for (int index : {0, 1}) {
        QRadioButton* button = index == 0 ? prefix_.textReplace : prefix_.textAdd;
        connect(button, &QRadioButton::clicked, this, [this, index] { Option1_Click(index); });
        connect(button, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                Option1_Click(index);
        });
    }
}

void RuleEditor::BuildExtensionFrame()
{
    SideBuilder builder(host_, controls_);
    extension_ = builder.Build(kExtension, false);

    SetShown({"Label12", "Text16",     "Label13",   "Text17",     "Label14",    "Text18",
              "Combo4",  "Picture11",  "Picture13", "Picture14",  "Picture4",   "Option4(0)",
              "Text8",   "Option4(1)", "Text15",    "Option5(0)", "Option5(1)", "Label3",
              "Text13",  "Check2",     "Label2",    "Text12"},
             false);

    connect(extension_.action, &QComboBox::currentIndexChanged, this, &RuleEditor::Combo2_Click);
    connect(extension_.tabs, &QTabBar::currentChanged, this, &RuleEditor::SSTab2_Click);
    connect(extension_.counter, &QCheckBox::toggled, this, &RuleEditor::Check11_Click);
    connect(extension_.size, &QCheckBox::toggled, this,
            [this](bool on) { SetShown({"Picture13"}, on); });
    connect(extension_.date, &QCheckBox::toggled, this,
            [this](bool on) { SetShown({"Picture14"}, on); });
    connect(extension_.time, &QCheckBox::toggled, this,
            [this](bool on) { SetShown({"Picture4"}, on); });
    connect(extension_.searchDelete, &QCheckBox::toggled, this, [this](bool on) {
        SetShown({"Text12", "Label2"}, !on);
    });
    for (int index : {0, 1}) {
        QRadioButton* button = index == 0 ? extension_.textReplace : extension_.textAdd;
        connect(button, &QRadioButton::clicked, this, [this, index] { Option4_Click(index); });
        connect(button, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                Option4_Click(index);
        });
    }
}

void RuleEditor::BuildSampleFrame()
{
    SideBuilder builder(host_, controls_);
    const QRect geometry = Twips(3870, 6240, 3495, 855);
    auto* frame = builder.Make<QGroupBox>(host_, "Frame3", geometry);
    frame->setTitle(tr("Sample "));
    frame->setFixedWidth(geometry.width());
    frame->setMinimumHeight(geometry.height());
    const int inner = geometry.width() - 2 * kMargin;
    laidep_ = new SampleLabel(frame, tr("Sample of what prefix will be"), inner, geometry.height());
    laides_ =
        new SampleLabel(frame, tr("Sample of what extension will be"), inner, geometry.height());
    auto* lines = new QVBoxLayout(frame);
    lines->setContentsMargins(kMargin, 0, kMargin, 0);
    lines->setSpacing(0);
    for (SampleLabel* label : {laidep_, laides_}) {
        const bool top = label == laidep_;
        label->setObjectName(top ? QStringLiteral("laidep") : QStringLiteral("laides"));
        controls_.insert(label->objectName(), label);
        // The extension's line keeps its place when the free form hides it.
        QSizePolicy keep = label->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        label->setSizePolicy(keep);
        lines->addWidget(label);
    }
    lines->addStretch(1);
}

void RuleEditor::FillLists()
{
    // The lists show their entries sorted; a filled list must not run a handler before the
    // default actions are chosen.
    const auto fill = [](QComboBox* combo, const QList<ActionRow>& table) {
        QStringList texts;
        for (const ActionRow& row : table)
            texts << row.listText;
        const QSignalBlocker blocker(combo);
        // Each entry carries its action's number: the logic reads that, never the caption.
        for (const QString& text : SortedIgnoringCase(texts))
            combo->addItem(text, ActionNumber(table, text));
        combo->setCurrentIndex(-1);
    };
    fill(prefix_.action, PrefixActions());
    fill(extension_.action, ExtensionActions());
    prefix_.counterBase->setCurrentIndex(prefix_.counterBase->findText(QStringLiteral("Decimal")));
    extension_.counterBase->setCurrentIndex(
        extension_.counterBase->findText(QStringLiteral("Decimal")));
    prefix_.action->setCurrentIndex(prefix_.action->findText(QStringLiteral("Modify prefix")));
    extension_.action->setCurrentIndex(
        extension_.action->findText(QStringLiteral("Modify extension")));
}

QWidget* RuleEditor::Control(const char* name) const
{
    const QString key = QLatin1String(name);
    if (QWidget* w = controls_.value(key))
        return w;
    return host_->findChild<QWidget*>(key);
}

void RuleEditor::SetShown(std::initializer_list<const char*> names, bool shown)
{
    for (const char* name : names) {
        if (QWidget* w = Control(name))
            w->setVisible(shown);
    }
}

void RuleEditor::Combo1_Click()
{
    const QString text = prefix_.action->currentText();
    for (const ActionRow& row : PrefixActions()) {
        if (Trim(row.listText) == Trim(text)) {
            laidep_->SetSample(row.sampleText);
            break;
        }
    }
    const int action = prefix_.action->currentData().toInt();
    const bool freeForm = action == PrefixFreeForm;
    SetShown({"panelcmd"}, freeForm);
    SetShown({"Frame2", "laides"}, !freeForm);
    SetShown({"paneltext"}, action == PrefixContent);
    if (action == PrefixModify) {
        SetShown(
            {"Check1", "Check3", "Label7", "Label8", "Option1(0)", "Option1(1)", "Text6", "Text7"},
            true);
        SetShown({"SSTab1"}, true);
        SSTab1_Click();
        SetShown({"paneltext"}, false);
        return;
    }
    // The counter's boxes are hidden one by one here and are not shown again by
    // "Modify prefix"; only the box "Add a counter" brings them back.
    SetShown({"Command8",   "onglcounter", "Combo3",     "onglsize",   "Ongldate",   "Ongltime",
              "ongltext",   "Check1",      "Check3",     "Label4",     "Label5",     "Label6",
              "Label7",     "Label8",      "Option1(0)", "Option1(1)", "Option2(0)", "Option2(1)",
              "Option3(0)", "Option3(1)",  "Option3(2)", "Text14",     "Text2",      "Text3",
              "Text4",      "Text5",       "Text6",      "Text7"},
             false);
    SetShown({"SSTab1"}, false);
}

void RuleEditor::Combo2_Click()
{
    const QString text = extension_.action->currentText();
    for (const ActionRow& row : ExtensionActions()) {
        if (Trim(row.listText) == Trim(text)) {
            laides_->SetSample(row.sampleText);
            break;
        }
    }
    if (extension_.action->currentData().toInt() == ExtModify) {
        SetShown({"Check2", "Label2", "Label3", "Option4(0)", "Option4(1)", "SSTab2", "Text12",
                  "Text13"},
                 true);
        SSTab2_Click();
        return;
    }
    SetShown({"onglcounter2", "Combo4", "Onglsize2", "OnglDate2", "Ongltime2", "OnglText2",
              "Check2", "Label2", "Label3", "Option4(0)", "Option4(1)", "Option5(0)", "Option5(1)",
              "Text12", "Text13", "Text15", "Text8"},
             false);
    SetShown({"SSTab2"}, false);
}

void RuleEditor::TabLogic(const Side& side)
{
    const QString caption = side.tabs->tabText(side.tabs->currentIndex());
    int shown = -1;
    for (int i = 0; i < 5; ++i) {
        if (caption == QLatin1String(kTabCaptions[i]))
            shown = i;
    }
    if (shown < 0)
        return;
    for (int i = 0; i < 5; ++i) {
        if (i != shown)
            side.panes[i]->setVisible(false);
    }
    side.panes[shown]->setVisible(true);
}

void RuleEditor::SSTab1_Click()
{
    TabLogic(prefix_);
}

void RuleEditor::SSTab2_Click()
{
    TabLogic(extension_);
}

void RuleEditor::Check3_Click()
{
    SetShown({"Label4", "Label5", "Label6", "Text3", "Text4", "Text5", "Option3(0)", "Option3(1)",
              "Option3(2)", "Combo3"},
             prefix_.counter->isChecked());
}

void RuleEditor::Check11_Click()
{
    SetShown({"Label12", "Label13", "Label14", "Text16", "Text17", "Text18", "Picture11", "Combo4"},
             extension_.counter->isChecked());
}

void RuleEditor::Option1_Click(int index)
{
    SetShown({"Text2"}, index == 0);
    SetShown({"Text14", "Option2(0)", "Option2(1)"}, index == 1);
}

void RuleEditor::Option4_Click(int index)
{
    SetShown({"Text8"}, index == 0);
    SetShown({"Text15", "Option5(0)", "Option5(1)"}, index == 1);
}

bool RuleEditor::ReadNumber(const QLineEdit* box, const QString& caption, qint16* value,
                            CapturedRules* refused) const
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

namespace {

Place ReadPlace(const RuleEditor::PlaceButtons& buttons)
{
    if (buttons.left->isChecked())
        return Place::PlaceLeft;
    if (buttons.right->isChecked())
        return Place::PlaceRight;
    // The replace button, or none of the three.
    return Place::PlaceReplace;
}

} // namespace

bool RuleEditor::ReadSide(const Side& side, PartRules* rules, CapturedRules* refused) const
{
    rules->nAction = side.action->currentData().toInt();
    rules->nTextMode = side.textReplace->isChecked() ? TextMode::TextReplace
                       : side.textAdd->isChecked()   ? TextMode::TextAdd
                                                     : TextMode::TextNone;
    rules->sFixedText = side.fixedText->text();
    rules->sAddText = side.addText->text();
    rules->bAddAtEnd = side.addAtEnd->isChecked();
    rules->bCounter = side.counter->isChecked();
    if (!ReadNumber(side.counterBegin, QStringLiteral("Begin value"), &rules->nCounterBegin,
                    refused) ||
        !ReadNumber(side.counterStep, QStringLiteral("Step"), &rules->nCounterStep, refused) ||
        !ReadNumber(side.counterDigits, QStringLiteral("Digits"), &rules->nCounterDigits, refused))
        return false;
    rules->nCounterBase = std::max(0, side.counterBase->currentIndex());
    rules->nCounterPlace = ReadPlace(side.counterPlace);
    rules->bSize = side.size->isChecked();
    rules->nSizePlace = ReadPlace(side.sizePlace);
    rules->bDate = side.date->isChecked();
    rules->nDatePlace = ReadPlace(side.datePlace);
    rules->bTime = side.time->isChecked();
    rules->nTimePlace = ReadPlace(side.timePlace);
    rules->sSearch = side.search->text();
    rules->sReplace = side.replace->text();
    rules->bSearchDelete = side.searchDelete->isChecked();
    return true;
}

CapturedRules RuleEditor::Capture() const
{
    CapturedRules captured;
    RenameRules& rules = captured.rules;
    if (!ReadSide(prefix_, &rules.Prefix, &captured) ||
        !ReadSide(extension_, &rules.Extension, &captured))
        return captured;
    const QString chars = QStringLiteral("Maximum of characters to take from file");
    if (!ReadNumber(text9_, chars, &rules.nContentChars, &captured))
        return captured;
    rules.sExpression = panel_->Expression()->text();
    const auto* begin = host_->findChild<QLineEdit*>(QStringLiteral("cmdtxt1"));
    const auto* step = host_->findChild<QLineEdit*>(QStringLiteral("cmdtxt2"));
    const auto* formChars = host_->findChild<QLineEdit*>(QStringLiteral("cmdtxt3"));
    if (!ReadNumber(begin, QStringLiteral("Begin value"), &rules.nFormBegin, &captured) ||
        !ReadNumber(step, QStringLiteral("Step"), &rules.nFormStep, &captured) ||
        !ReadNumber(formChars, chars, &rules.nFormChars, &captured))
        return captured;
    return captured;
}

void RuleEditor::WatchChanges(const std::function<void()>& changed)
{
    for (const char* frame : {"Frame1", "Frame2"}) {
        QWidget* root = Control(frame);
        for (QLineEdit* edit : root->findChildren<QLineEdit*>())
            connect(edit, &QLineEdit::textChanged, this, changed);
        for (QComboBox* combo : root->findChildren<QComboBox*>()) {
            if (!combo->isEditable())
                connect(combo, &QComboBox::currentIndexChanged, this, changed);
        }
        for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
            if (button->isCheckable())
                connect(button, &QAbstractButton::toggled, this, changed);
        }
    }
}

namespace {

void SetPlace(const RuleEditor::PlaceButtons& buttons, Place place)
{
    (place == Place::PlaceLeft    ? buttons.left
     : place == Place::PlaceRight ? buttons.right
                                  : buttons.replace)
        ->setChecked(true);
}

} // namespace

void RuleEditor::ApplySide(const Side& side, const PartRules& r)
{
    const bool prefix = &side == &prefix_;
    side.fixedText->setText(r.sFixedText);
    side.addText->setText(r.sAddText);
    if (r.nTextMode == TextMode::TextNone) {
        // Neither button: their group must let go of the one that is chosen.
        QButtonGroup* group = side.textReplace->group();
        if (group)
            group->setExclusive(false);
        side.textReplace->setChecked(false);
        side.textAdd->setChecked(false);
        if (group)
            group->setExclusive(true);
        SetShown(prefix ? std::initializer_list<const char*>{"Text2", "Text14", "Option2(0)",
                                                              "Option2(1)"}
                        : std::initializer_list<const char*>{"Text8", "Text15", "Option5(0)",
                                                              "Option5(1)"},
                 false);
    } else {
        QRadioButton* chosen =
            r.nTextMode == TextMode::TextReplace ? side.textReplace : side.textAdd;
        chosen->setChecked(true);
        chosen->click(); // its handler shows its boxes even when it was chosen already
    }
    if (r.bAddAtEnd)
        side.addAtEnd->setChecked(true);
    else if (auto* begin = host_->findChild<QRadioButton*>(prefix ? QStringLiteral("Option2(0)")
                                                                   : QStringLiteral("Option5(0)")))
        begin->setChecked(true);
    side.counter->setChecked(r.bCounter);
    side.counterBegin->setText(QString::number(r.nCounterBegin));
    side.counterStep->setText(QString::number(r.nCounterStep));
    side.counterDigits->setText(QString::number(r.nCounterDigits));
    side.counterBase->setCurrentIndex(std::clamp(r.nCounterBase, 0, side.counterBase->count() - 1));
    SetPlace(side.counterPlace, r.nCounterPlace);
    side.size->setChecked(r.bSize);
    SetPlace(side.sizePlace, r.nSizePlace);
    side.date->setChecked(r.bDate);
    SetPlace(side.datePlace, r.nDatePlace);
    side.time->setChecked(r.bTime);
    SetPlace(side.timePlace, r.nTimePlace);
    side.search->setText(r.sSearch);
    side.replace->setText(r.sReplace);
    side.searchDelete->setChecked(r.bSearchDelete);
    // The action last: its handler hides what it does not use.
    const QList<ActionRow>& table = prefix ? PrefixActions() : ExtensionActions();
    for (const ActionRow& row : table) {
        if (row.number != r.nAction)
            continue;
        const int index = side.action->findText(row.listText);
        if (index >= 0 && index != side.action->currentIndex())
            side.action->setCurrentIndex(index);
        else if (prefix)
            Combo1_Click();
        else
            Combo2_Click();
    }
}

void RuleEditor::Apply(const RenameRules& rules)
{
    ApplySide(prefix_, rules.Prefix);
    ApplySide(extension_, rules.Extension);
    text9_->setText(QString::number(rules.nContentChars));
    panel_->Expression()->setText(rules.sExpression);
    const std::pair<const char*, qint16> boxes[] = {
        {"cmdtxt1", rules.nFormBegin}, {"cmdtxt2", rules.nFormStep}, {"cmdtxt3", rules.nFormChars}};
    for (const auto& [name, value] : boxes) {
        if (auto* box = host_->findChild<QLineEdit*>(QLatin1String(name)))
            box->setText(QString::number(value));
    }
}

void RuleEditor::SetExpressionText(const QString& trimmed)
{
    panel_->Expression()->setText(trimmed);
}

bool RuleEditor::FocusField(RuleField field)
{
    static const std::pair<RuleField, const char*> boxes[] = {
        {RuleField::PrefixCounterStep, "Text4"},     {RuleField::PrefixCounterDigits, "Text5"},
        {RuleField::ExtensionCounterStep, "Text17"}, {RuleField::ExtensionCounterDigits, "Text18"},
        {RuleField::ContentChars, "Text9"},          {RuleField::ExpressionChars, "cmdtxt3"}};
    for (const auto& [which, box] : boxes) {
        if (which == field)
            return FocusControl(QLatin1String(box));
    }
    return false;
}

bool RuleEditor::FocusControl(const QString& objectName)
{
    QWidget* target = host_->findChild<QWidget*>(objectName);
    if (!target)
        return false;
    // A box on a pane that another tab covers: choosing its tab is what the user would do
    // and changes no rule. Controls hidden by an action or a box stay hidden.
    for (const Side* side : {&prefix_, &extension_}) {
        for (int i = 0; i < 5; ++i) {
            QWidget* pane = side->panes[i];
            if ((target == pane || pane->isAncestorOf(target)) && !pane->isVisibleTo(host_) &&
                side->tabs->parentWidget()->isVisibleTo(host_))
                side->tabs->setCurrentIndex(i);
        }
    }
    if (target->isVisibleTo(host_))
        target->setFocus(Qt::OtherFocusReason);
    return true;
}
