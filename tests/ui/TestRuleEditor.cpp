// The rule editor driven as a user would, by the controls' names: what each choice shows and
// hides, the command panel, and the rule set it hands to a run.
#include "base/RawName.h"
#include "run/RunEngine.h"
#include "shell/DirectoryReader.h"
#include "support/Fixtures.h"
#include "support/PrivateHome.h"
#include "support/RunDriver.h"
#include "support/TextScale.h"
#include "ui/RuleEditor.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using fixtures::Join;

namespace {

// The main window's client area, 10605 x 7485 twips.
constexpr int kHostWidth = 10605 / 15;
// At 15 twips to a pixel (1440 twips an inch over 96 dots an inch), 10605 / 15 is exactly 707 and
// 7485 / 15 exactly 499, so the window is 707 x 499 pixels.
constexpr int kHostHeight = 7485 / 15;

// A run host whose rules come from the editor, as the main window's do.
class EditorHost : public RunDriver
{
public:
    // Only a reference is kept, so the editor must outlive the host. In each test the Window is
    // declared before the EditorHost, so the host is destroyed first.
    explicit EditorHost(RuleEditor& editor) : editor_(editor) {}
    // The run asks this host for its rules, and the editor answers from its boxes. The answer is
    // either rules or a refusal carrying a message and the name of the box to focus, as
    // captureRefuses and captureReadsBoxes check.
    CapturedRules CaptureRules() override { return editor_.Capture(); }
    // Each override calls the base driver first and then the editor, so the driver's own handling
    // of the call still happens and the window follows it. startRefused reads the trimmed
    // expression back out of txtlang after a refused start, e.g. "  <foo>x " becomes "<foo>x".
    void SetExpressionText(const QString& trimmed) override
    {
        RunDriver::SetExpressionText(trimmed);
        editor_.SetExpressionText(trimmed);
    }
    // A refusal names a box by its object name; the editor moves focus there, choosing the box's
    // tab first when another tab covers it ("extension step on another tab").
    void SetFocusTo(const QString& objectName) override
    {
        RunDriver::SetFocusTo(objectName);
        editor_.FocusControl(objectName);
    }
    // The same focus request, given as a rule field rather than a control name; both the driver
    // and the editor receive it.
    void FocusField(RuleField refused) override
    {
        RunDriver::FocusField(refused);
        editor_.FocusField(refused);
    }

private:
    RuleEditor& editor_;
};

// Returns nullptr when no widget has that name or when it holds no QTabBar. findChild searches
// recursively and returns the first tab bar it meets under the strip.
QTabBar* Tabs(QWidget& host, const QString& strip)
{
    QWidget* w = host.findChild<QWidget*>(strip);
    return w ? w->findChild<QTabBar*>() : nullptr;
}

// Returns the text a user reads on the control: a group box's title, a button's or label's text, a
// line edit's contents, a combo box's current entry. Any other widget, such as the command list,
// gives an empty string, which is what startTexts expects for "listcmd".
QString TextOf(QWidget* w)
{
    if (auto* box = qobject_cast<QGroupBox*>(w))
        return box->title();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    return QString();
}

// Entries in list order, so a comparison against a sorted list also checks the order the combo box
// shows.
QStringList Items(QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The editor in a window of the main window's size, shown and active.
struct Window
{
    // Declared before editor, so it exists when the constructor hands it to the RuleEditor as
    // parent. As the Qt parent, it deletes the editor when the Window goes.
    QWidget host;
    RuleEditor* editor;

    Window()
    {
        // Set before the editor is built, so the editor is created inside a window of the main
        // window's size.
        host.resize(kHostWidth, kHostHeight);
        editor = new RuleEditor(&host);
        // The main window's column: the two sides over the sample.
        auto* column = new QVBoxLayout(&host);
        // The frames are looked up by name among what the RuleEditor built under host and placed
        // into the column. AlignLeft keeps each frame at its own width instead of stretching it
        // across the window.
        for (const char* frame : {"Frame1", "Frame2", "Frame3"})
            column->addWidget(W(QLatin1String(frame)), 0, Qt::AlignLeft);
        // The stretch takes the spare height, so the frames stay at the top at their natural
        // heights.
        column->addStretch(1);
        host.show();
        // Activation can arrive later than this call, so tests that need keyboard focus first wait
        // with qWaitForWindowActive.
        host.activateWindow();
    }

    // Searches the whole tree under host by object name and type; it returns nullptr when the name
    // is absent or the control has another type.
    template <class T = QWidget> T* W(const QString& name) { return host.findChild<T*>(name); }
    // isVisibleTo(&host) is true only when the control and every ancestor up to host are shown, so
    // a control in a hidden pane or behind an unchosen tab counts as not shown.
    bool Shown(const QString& name) { return W(name) && W(name)->isVisibleTo(&host); }

    // One user step: "Combo1=Upper Case" chooses, "Text4=5" types, "SSTab1=Size" picks a
    // tab, "Check3" or "Option3(1)" clicks. Only a control the user can see can be used.
    QString Do(const QString& step)
    {
        // Only the first '=' splits, so the value keeps everything after it, including blanks and
        // further '=': "Text3= 7abc" types " 7abc".
        const qsizetype eq = step.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? step : step.left(eq);
        const QString value = eq < 0 ? QString() : step.mid(eq + 1);
        // A tab strip is used through its QTabBar child, found by the strip's name; the value is
        // the tab's caption, e.g. "SSTab1=Size".
        if (name.startsWith(QLatin1String("SSTab"))) {
            QTabBar* bar = Tabs(host, name);
            // A strip the current action hides cannot be used, just as with any other control.
            if (!bar || !bar->isVisibleTo(&host))
                return name + QStringLiteral(" is not shown");
            for (int i = 0; i < bar->count(); ++i) {
                if (bar->tabText(i) == value) {
                    // A real mouse click at the centre of the tab, so the bar's own click handling
                    // selects the tab rather than a direct index change.
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                    // An empty string means success throughout this struct; any text is the
                    // problem reported by DO or CHECK.
                    return bar->currentIndex() == i ? QString()
                                                    : QStringLiteral("tab not chosen: ") + step;
                }
            }
            return QStringLiteral("no tab ") + value;
        }
        // Everything apart from tab strips is found by object name, e.g. "Option3(1)" for one
        // member of a control array.
        QWidget* w = W(name);
        if (!w)
            return QStringLiteral("no control ") + name;
        // The visibility gate makes each step fail the way a user would be stopped: a control in a
        // hidden pane cannot be typed into or clicked.
        if (!w->isVisibleTo(&host))
            return name + QStringLiteral(" is hidden");
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // findText defaults to an exact, case-sensitive match, so the step must spell the
            // entry as the list shows it, e.g. "Combo1=Upper Case".
            const int i = combo->findText(value);
            if (i < 0)
                return QStringLiteral("no entry ") + step;
            // setCurrentIndex emits currentIndexChanged only when the index actually moves, and
            // never emits activated. The editor is therefore driven here only through the change
            // signal, and choosing the entry already shown does nothing.
            combo->setCurrentIndex(i);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // setText emits textChanged but not textEdited. Typing an empty value ("Text6=")
            // clears the box.
            edit->setText(value);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // click() toggles a check box and checks a radio button, emitting clicked and toggled
            // as a mouse click would. Clicking a check box twice unticks it.
            button->click();
        } else {
            // Group boxes, labels and lists cannot be used through a step.
            return QStringLiteral("cannot use ") + name;
        }
        return QString();
    }

    // Steps run in order and stop at the first problem, so later steps never run against a window
    // left in an unexpected state.
    QString DoAll(const QStringList& steps)
    {
        for (const QString& step : steps) {
            const QString problem = Do(step);
            if (!problem.isEmpty())
                return problem;
        }
        return QString();
    }

    // Passes only when every named control exists and is not shown. A missing name fails as well,
    // so a misspelt name cannot pass unnoticed.
    QString Hidden(const QStringList& names)
    {
        for (const QString& n : names) {
            if (!W(n))
                return QStringLiteral("no control ") + n;
            if (Shown(n))
                return n + QStringLiteral(" is shown");
        }
        return QString();
    }
    // Passes only when every named control exists and is shown up to host, ancestors included.
    QString Visible(const QStringList& names)
    {
        for (const QString& n : names) {
            if (!W(n))
                return QStringLiteral("no control ") + n;
            if (!Shown(n))
                return n + QStringLiteral(" is hidden");
        }
        return QString();
    }
    // The control's own visibility, whatever its pane: what an action or a box set.
    QString Flagged(const QStringList& names, bool shown)
    {
        for (const QString& n : names) {
            if (!W(n))
                return QStringLiteral("no control ") + n;
            // isHidden() reads only the control's own hide flag and ignores its ancestors. With
            // shown true, this fails for any control hidden by itself; with shown false, for any
            // that is not.
            if (W(n)->isHidden() == shown)
                return n + (shown ? QStringLiteral(" is hidden") : QStringLiteral(" is shown"));
        }
        return QString();
    }

    // A double click on a command of the list.
    void DoubleClickCommand(const QString& command)
    {
        // The command must be listed exactly once; QVERIFY returns from this helper on failure,
        // not from the test that called it.
        auto* list = W<QListWidget>(QStringLiteral("listcmd"));
        const QList<QListWidgetItem*> found = list->findItems(command, Qt::MatchExactly);
        QVERIFY(found.size() == 1);
        // An item scrolled out of view has its rectangle outside the viewport, where the clicks
        // would miss it.
        list->scrollToItem(found.first());
        const QPoint at = list->visualItemRect(found.first()).center();
        // A single click first, as a user's first press would make, then the double click that
        // inserts the command.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

// The steps are usually written in braces, e.g. DO(w, {"Check3", "Text4=5"}). The commas inside
// the braces split the macro's arguments, and __VA_ARGS__ puts them back together for QStringList.
// The do/while(false) wrapper makes the macro one statement, safe after an if without braces.
#define DO(window, ...)                                                                            \
    do {                                                                                           \
        const QString problem_ = (window).DoAll(QStringList(__VA_ARGS__));                         \
        QVERIFY2(problem_.isEmpty(), qPrintable(problem_));                                        \
    } while (false)
// The expression is evaluated once, and a non-empty result fails the test with that text as the
// message.
#define CHECK(expression)                                                                          \
    do {                                                                                           \
        const QString problem_ = (expression);                                                     \
        QVERIFY2(problem_.isEmpty(), qPrintable(problem_));                                        \
    } while (false)

// Controls whose own visibility follows "Modify prefix": shown while it is the prefix action and
// hidden under every other action (prefixAction checks this with Flagged).
const QStringList kPrefixModifyOnly = {"Check3", "Label7", "Label8",     "Check1",
                                       "Text6",  "Text7",  "Option1(0)", "Option1(1)"};
// The extension side's counterpart of kPrefixModifyOnly, following "Modify extension" on Combo2.
const QStringList kExtensionModifyOnly = {"Check2",     "Label2", "Label3", "Option4(0)",
                                          "Option4(1)", "Text12", "Text13"};

// Label10's text, shown with the file-content action; it is kept in one place because the row for
// Label10 in startTexts would otherwise be unreadably long.
const char* const kNote =
    "Note : Maximum authorized is 100 characters. Programm will stop if it find ascii codes 13 "
    "or 10 (new line). Take care, this option for renaming files is the slower option. It can "
    "take a while to be completed. Program will stop if file's content is empty and will clean "
    "text if necessary (remove unavailable characters)";

} // namespace

class TestRuleEditor : public QObject
{
    Q_OBJECT

    QTemporaryDir home_;

private slots:
    void initTestCase()
    {
        // QTemporaryDir creates its directory in its constructor; isValid is false when that
        // failed.
        QVERIFY(home_.isValid());
        // Called before any Window exists, so every test's editor starts under this private home
        // directory.
        UsePrivateHome(home_.path());
        // Qt's test mode points QStandardPaths at test-only locations, so nothing a test saves
        // reaches the user's real settings.
        QStandardPaths::setTestModeEnabled(true);
    }

    // Captions, texts and tooltips as the window starts.
    void startTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        // The control's name is both the row's tag and its first column, so a failing row reports
        // the control it concerns.
        const auto row = [](const char* name, const char* text, const char* tip) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text)
                                << QString::fromLatin1(tip);
        };
        row("Frame1", "Prefix ", "");
        row("Frame2", "Extension ", "");
        row("Frame3", "Sample ", "");
        row("Combo1", "Modify prefix", "Scroll to select action to perform on prefix");
        row("Check3", "Add a counter", "Click to add a counter");
        row("Label4", "Begin value", "");
        row("Text3", "1", "Enter begin's value");
        row("Label5", "Step", "");
        row("Text4", "1", "Enter increment value (1 for example)");
        row("Label6", "Digits", "");
        row("Text5", "4", "Enter number of digits for the counter");
        row("Combo3", "Decimal", "Choose file's counter representation (Dec/Hex/Oct)");
        row("Check5", "Add file's size", "Click to add file's size");
        row("Check6", "Add file's date", "Click to add file's date");
        row("Check7", "Add file's time", "Click to add file's time");
        row("Option1(0)", "Replace with a fixed text",
            "Click to replace or not file's prefix with a text");
        // An empty text on a line edit means the box starts empty.
        row("Text2", "", "Curent prefix will be replace with this text");
        row("Option1(1)", "Add text", "Click to add or remore a text to the prefix");
        row("Text14", "", "Add a text to the prefix");
        row("Option2(0)", "Begin", "Text will be added to the left of prefix");
        row("Option2(1)", "End", "Text will be added at the end of prefix");
        row("Label7", "Search", "");
        row("Text6", "", "Enter search text");
        row("Check1", "and delete", "Search a text and delete it");
        row("Label8", "Replace", "");
        row("Text7", "", "Enter replacement text");
        row("Command8", "Advance search", "");
        row("Label9", "Maximum of characters to take from file", "");
        row("Text9", "25", "");
        row("Label10", kNote, "");
        row("Combo2", "Modify extension", "Scroll to select action to perform on extension");
        row("Check11", "Add a counter", "Click to add a counter");
        row("Label12", "Begin value", "");
        row("Text16", "1", "Enter begin's value");
        row("Label13", "Step", "");
        row("Text17", "1", "Enter increment value (1 for example)");
        row("Label14", "Digits", "");
        row("Text18", "4", "Enter number of digits for the counter");
        row("Combo4", "Decimal", "Choose file's counter representation (Dec/Hex/Oct)");
        row("Check12", "Add file's size", "Click to add file's size");
        row("Check13", "Add file's date", "Click to add file's date");
        row("Check4", "Add file's time", "Click to add file's time");
        row("Option4(0)", "Replace with a fixed text",
            "Click to replace or not file's extension with a text");
        row("Text8", "", "Curent extension will be replace with this text");
        row("Option4(1)", "Add text", "Click to add or remore a text to the extension");
        row("Text15", "", "Add a text to the extension");
        row("Option5(0)", "Begin", "Text will be added to the left of extension");
        row("Option5(1)", "End", "Text will be added at the end of extension");
        row("Label3", "Search", "");
        row("Text13", "", "Enter search text");
        row("Check2", "and delete", "Search a text and delete it");
        row("Label2", "Replace", "");
        row("Text12", "", "Enter replacement text");
        row("laidep", "File1.exe => change with your options", "Sample of what prefix will be");
        row("laides", "File1.exe => change with your options", "Sample of what extension will be");
        row("Option3(0)", "Add to the left", "Counter will be added to the left of prefix");
        row("Option3(1)", "Add to the right", "Counter will be added to the right of prefix");
        row("Option3(2)", "Replace prefix", "Counter will replace file's prefixe");
        row("Option3(3)", "Add to the left", "File's size will be added to the left");
        row("Option3(4)", "Add to the right", "File's size will be added to the right");
        row("Option3(5)", "Replace prefix", "File's size will replace prefix");
        row("Option3(8)", "Add to the left", "File's date will be added to the left");
        row("Option3(7)", "Add to the right", "File's date will be added to the right");
        row("Option3(6)", "Replace prefix", "File's date will replace prefix");
        row("Option3(9)", "Add to the left", "File's time will be added to the left");
        row("Option3(10)", "Add to the right", "File's time will be added to the right");
        row("Option3(11)", "Replace prefix", "File's time will replace prefix");
        row("Option3(14)", "Add to the left", "File's time will be added to to the left");
        row("Option3(13)", "Add to the right", "File's time will be added to to the right");
        row("Option3(12)", "Replace extension", "Click to replace extension will file's time");
        row("Option3(26)", "Add to the left", "Counter will be added to the left of extension");
        row("Option3(25)", "Add to the right", "Counter will be added to the right of extension");
        row("Option3(24)", "Replace extension", "Counter will replace file's prefixe");
        row("Option3(29)", "Add to the left", "Click to add file's size to the left");
        row("Option3(28)", "Add to the right", "Click to add file's size to the right");
        row("Option3(27)", "Replace extension",
            "Click to replace file's extension with file's size");
        row("Option3(30)", "Add to the left", "Clic to add file's date to the left");
        row("Option3(31)", "Add to the right", "Clic to add file's date to the right");
        row("Option3(32)", "Replace extension",
            "Click to replace file's extension with file's date");
        // txtlang starts empty; the command list below it gives an empty text because TextOf reads
        // nothing from a QListWidget.
        row("txtlang", "", "Type your command or pick one from the list");
        row("cmdclear", "Clear", "Clear command line");
        row("listcmd", "", "Double clic to add command, one clic to have help");
        row("langhlp", "?", "Help for command");
        row("lang1", "Options for counters", "");
        row("lang2", "Begin value", "");
        row("cmdtxt1", "1", "Enter begin's value");
        row("lang3", "Step", "");
        row("cmdtxt2", "1", "Enter increment value (1 for example)");
        row("lang4", "Maximum of characters to take from file", "");
        row("cmdtxt3", "25", "Enter begin's value");
    }
    void startTexts()
    {
        // Each row builds its own Window, so every text is read from a freshly started editor.
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        Window w;
        QWidget* control = w.W(name);
        QVERIFY(control);
        // TextOf picks the property by widget type, so the same row format covers captions,
        // labels, entries and box contents.
        QCOMPARE(TextOf(control), text);
        // A sample too long for its frame adds itself to the tooltip, below the fixed text.
        QCOMPARE(control->toolTip().section(QLatin1Char('\n'), 0, 0), tip);
    }

    // At the 8-point sans serif the form was drawn for, each control sits where the form put
    // it in its frame; with a font half as large again or texts 40 % longer every one still
    // holds its text, inside its frame, and the two sides stay one size.
    void formPlacesInFrames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QRect>("geometry"); // in the frame
        QTest::addColumn<QString>("step");   // what shows the control first
        // The step defaults to empty, for controls already visible when the window starts.
        const auto row = [](const char* name, const char* frame, const QRect& geometry,
                            const char* step = "") {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(frame)
                                << geometry << QString::fromLatin1(step);
        };
        // Both frames are 447 x 203 pixels at this font, the same size on each side.
        row("Frame1", "Frame1", QRect(0, 0, 447, 203));
        row("Frame2", "Frame2", QRect(0, 0, 447, 203));
        row("SSTab1", "Frame1", QRect(8, 46, 431, 102));
        row("onglcounter", "Frame1", QRect(10, 71, 427, 75));
        row("Check3", "Frame1", QRect(16, 74, 200, 20));
        row("Text3", "Frame1", QRect(90, 99, 45, 22));
        row("Text5", "Frame1", QRect(280, 99, 40, 22));
        row("Combo3", "Frame1", QRect(321, 99, 110, 22));
        row("Picture2", "Frame1", QRect(16, 124, 415, 20));
        row("Option3(2)", "Frame1", QRect(286, 124, 130, 20));
        row("Text6", "Frame1", QRect(66, 152, 230, 22));
        row("Check1", "Frame1", QRect(308, 152, 120, 22));
        row("Text7", "Frame1", QRect(66, 178, 230, 22));
        row("Command8", "Frame1", QRect(308, 178, 120, 22));
        row("Combo1", "Frame1", QRect(8, 20, 300, 22));
        row("Text2", "Frame1", QRect(200, 73, 231, 22), "SSTab1=Text");
        row("Text14", "Frame1", QRect(200, 98, 231, 22), "SSTab1=Text");
        row("Picture1", "Frame1", QRect(200, 124, 200, 20), "SSTab1=Text");
        // paneltext and panelcmd take the same rectangle as each other; prefixAction shows at most
        // one of them for any action.
        row("paneltext", "Frame1", QRect(8, 46, 431, 154));
        // Text9 is placed after the step that shows it, the file-content action on Combo1.
        row("Text9", "Frame1", QRect(262, 46, 50, 22), "Combo1=Replace with file's content");
        row("panelcmd", "Frame1", QRect(8, 46, 431, 154));
        row("txtlang", "Frame1", QRect(8, 46, 360, 22), "Combo1=Free form");
        row("cmdclear", "Frame1", QRect(374, 46, 65, 22), "Combo1=Free form");
        row("listcmd", "Frame1", QRect(8, 73, 140, 124), "Combo1=Free form");
        row("cmdtxt2", "Frame1", QRect(326, 130, 50, 22), "Combo1=Free form");
        row("cmdtxt3", "Frame1", QRect(156, 176, 50, 22), "Combo1=Free form");
        row("Text18", "Frame2", QRect(280, 99, 40, 22));
        row("Text13", "Frame2", QRect(66, 152, 230, 22));
        row("Text12", "Frame2", QRect(66, 178, 230, 22));
    }
    void formPlacesInFrames()
    {
        QFETCH(QString, name);
        QFETCH(QString, frame);
        QFETCH(QRect, geometry);
        QFETCH(QString, step);
        // An 8-point sans serif is set here; the expected rectangles below hold for that size.
        QFont font(QStringLiteral("Nimbus Sans"));
        font.setPointSizeF(8);
        // The scope object lives to the end of this test, so it is still in place when the Window
        // below is built.
        const FontScope scope(font);
        Window w;
        QWidget* control = w.W(name);
        QVERIFY(control);
        // The step makes the control visible first. The DO macro needs no braces under this if
        // because it expands to a single statement.
        if (!step.isEmpty())
            DO(w, {step});
        // Qt applies layout changes from posted events, so the events are run here before any
        // geometry is read.
        QCoreApplication::processEvents();
        // Positions are taken relative to the named frame, not the window, so the expected
        // rectangles do not depend on where the frame sits in the column.
        const QRect at(control->mapTo(w.W(frame), QPoint(0, 0)), control->size());
        QCOMPARE(at, geometry);
    }
    void largerTextsFit_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<bool>("longer");
        // Two separate cases: the application font at 1.5 times its size with the normal texts,
        // and the normal size with every text made longer by the translator.
        QTest::newRow("1.5 times the font") << 1.5 << false;
        QTest::newRow("texts 40% longer") << 1.0 << true;
    }
    void largerTextsFit()
    {
        QFETCH(qreal, scale);
        QFETCH(bool, longer);
        QFont font = QApplication::font();
        // The scale is relative to the application's own font, so 1.5 times a 9-point font gives
        // 13.5 points.
        font.setPointSizeF(font.pointSizeF() * scale);
        const FontScope scope(font);
        LongerTexts translator;
        // The translator is present only while the Window is built, so the editor's texts are set
        // from it. It is removed before the local translator is destroyed at the end of the test.
        if (longer)
            QCoreApplication::installTranslator(&translator);
        Window w;
        if (longer) {
            QCoreApplication::removeTranslator(&translator);
            // "Add a counter" has 13 characters; 40 % longer is about 18, so a length above 16
            // proves the longer texts were used.
            QVERIFY(w.W<QCheckBox>(QStringLiteral("Check3"))->text().size() > 16);
        }
        // A larger window than the form's 707 x 499, giving the frames room to grow with their
        // contents.
        w.host.resize(1600, 1000);
        // The two sides must stay one size even when their texts differ in length.
        QCOMPARE(w.W("Frame2")->size(), w.W("Frame1")->size());
        // 447 is the frame width at the form's own 8-point font; with larger texts the frame must
        // be wider than that.
        QVERIFY(w.W("Frame1")->width() > 447);
        for (const char* frame : {"Frame1", "Frame2"}) {
            auto* box = w.W<QGroupBox>(QLatin1String(frame));
            // Every pane and panel shown in turn, as an action or a tab shows it.
            for (QWidget* pane : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                pane->show();
            for (QWidget* c : box->findChildren<QWidget*>()) {
                // Unnamed widgets and Qt's internal "qt_" children are skipped; only controls the
                // editor named are checked.
                if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                // The parent is shown as well, so a control inside a pane that the editor hid
                // still gets a real geometry.
                c->parentWidget()->show();
                QCoreApplication::processEvents();
                const QString name = c->objectName();
                const QRect at(c->mapTo(box, QPoint(0, 0)), c->size());
                // Each named control, of any kind, must lie wholly inside its frame.
                QVERIFY2(box->rect().contains(at), qPrintable(name));
                // Only controls that show text or take input are checked for size and overlap;
                // containers such as panes are not.
                const bool leaf = qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                                  qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c);
                // Children of a QTabBar are skipped, since they belong to the bar itself rather
                // than to the form.
                if (!leaf || qobject_cast<QTabBar*>(c->parentWidget()))
                    continue; // the tab bar's own scroll buttons
                // A word-wrapped label may spread its text over several lines, so its single-line
                // width and height are not checked.
                if (!qobject_cast<QLabel*>(c) || !static_cast<QLabel*>(c)->wordWrap()) {
                    QVERIFY2(c->height() >= c->fontMetrics().height(), qPrintable(name));
                    // The control's width must hold its whole text on one line at its own font,
                    // e.g. the longer "Add a counter" on Check3.
                    QVERIFY2(c->width() >= c->fontMetrics().horizontalAdvance(TextOf(c)),
                             qPrintable(name));
                }
                // No control covers another beside it.
                for (QWidget* other :
                     c->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    // Only named text controls that are siblings of c are compared; these must not
                    // overlap it.
                    if (other != c && !other->objectName().isEmpty() &&
                        !other->objectName().startsWith(QLatin1String("qt_")) &&
                        (qobject_cast<QLineEdit*>(other) || qobject_cast<QComboBox*>(other) ||
                         qobject_cast<QAbstractButton*>(other) || qobject_cast<QLabel*>(other)))
                        QVERIFY2(!other->geometry().intersects(c->geometry()),
                                 qPrintable(name + QLatin1Char(' ') + other->objectName()));
                }
            }
        }
    }

    void startState()
    {
        Window w;
        // The actions appear sorted alphabetically, which differs from the action codes the
        // captured rules carry (see captureReadsBoxes).
        QCOMPARE(
            Items(w.W<QComboBox>("Combo1")),
            QStringList({"Capitalize", "Free form", "Invert letters", "Keep prefix", "Lower Case",
                         "Modify prefix", "Replace with date + time", "Replace with file's content",
                         "Replace with system date", "Replace with system time", "Script",
                         "Special truetypes, search internal name", "Toggle Case", "Upper Case"}));
        QCOMPARE(Items(w.W<QComboBox>("Combo2")),
                 QStringList({"Capitalize", "Delete extension", "Invert letters", "Keep extension",
                              "Lower Case", "Modify extension", "Replace with date + time",
                              "Replace with system date", "Replace with system time", "Toggle Case",
                              "Upper Case"}));
        // Both representation lists give the same three bases, in the order whose positions
        // captureReadsBoxes reads as 1 for Hexadecimal and 2 for Octal.
        for (const char* base : {"Combo3", "Combo4"})
            QCOMPARE(Items(w.W<QComboBox>(QString::fromLatin1(base))),
                     QStringList({"Decimal", "Hexadecimal", "Octal"}));
        for (const char* strip : {"SSTab1", "SSTab2"}) {
            QTabBar* bar = Tabs(w.host, QString::fromLatin1(strip));
            QVERIFY(bar);
            // Both strips start on their first tab, "Counter".
            QCOMPARE(bar->currentIndex(), 0);
            QStringList captions, tips;
            for (int i = 0; i < bar->count(); ++i) {
                captions << bar->tabText(i);
                tips << bar->tabToolTip(i);
            }
            QCOMPARE(captions, QStringList({"Counter", "Size", "Date", "Time", "Text"}));
            QCOMPARE(tips, QStringList({"Click to add a counter", "Click to add file's size",
                                        "Click to add file's date", "Click to add file's time",
                                        "Click to act on text"}));
        }
        // What the user sees first: both tab strips on "Counter" with "Add a counter", the
        // Search and Replace rows, both samples.
        CHECK(w.Visible({"Frame1", "Frame2", "Frame3",       "Combo1",  "SSTab1", "onglcounter",
                         "Check3", "Label7", "Text6",        "Check1",  "Label8", "Text7",
                         "Combo2", "SSTab2", "onglcounter2", "Check11", "Label3", "Text13",
                         "Check2", "Label2", "Text12",       "laidep",  "laides"}));
        // Hidden here means not shown up to host, which includes controls in panes behind the
        // unchosen tabs and the counter's details while "Add a counter" is unticked.
        CHECK(
            w.Hidden({"Label4",    "Text3",      "Label5",     "Text4",      "Label6",   "Text5",
                      "Combo3",    "Option3(0)", "Option3(1)", "Option3(2)", "onglsize", "Ongldate",
                      "Ongltime",  "ongltext",   "Command8",   "paneltext",  "panelcmd", "Label12",
                      "Text16",    "Label13",    "Text17",     "Label14",    "Text18",   "Combo4",
                      "Picture11", "Onglsize2",  "OnglDate2",  "Ongltime2",  "OnglText2"}));
        // Inside the other panes, before their tab is chosen.
        CHECK(w.Flagged({"Picture5", "Picture6", "Picture7", "Text2", "Text14", "Option2(0)",
                         "Option2(1)", "Picture13", "Picture14", "Picture4", "Text8", "Text15",
                         "Option5(0)", "Option5(1)"},
                        false));
        // The text-mode buttons carry no hide flag of their own, even though their pane is behind
        // the "Text" tab.
        CHECK(w.Flagged({"Option1(0)", "Option1(1)", "Option4(0)", "Option4(1)"}, true));
        QVERIFY(w.W<QRadioButton>("Option2(0)")->isChecked());
        QVERIFY(w.W<QRadioButton>("Option5(0)")->isChecked());
        // None of the 24 placement buttons starts checked, so a counter, size, date or time has no
        // placement until the user picks one.
        for (int i :
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 24, 25, 26, 27, 28, 29, 30, 31, 32})
            QVERIFY(!w.W<QRadioButton>(QStringLiteral("Option3(%1)").arg(i))->isChecked());
        // Option3 numbers 15 to 23 name no control at all.
        for (int unused = 15; unused <= 23; ++unused)
            QVERIFY(!w.W(QStringLiteral("Option3(%1)").arg(unused)));
        // The caption over the free-form options is the one bold label checked.
        QVERIFY(w.W<QLabel>("lang1")->font().bold());
    }

    void prefixAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<bool>("panelcmd");
        QTest::addColumn<bool>("frame2");
        QTest::addColumn<bool>("paneltext");
        QTest::addColumn<bool>("modify");
        // The row tag is the action's caption; the four flags say which areas that action shows.
        const auto row = [](const char* action, const char* sample, bool panelcmd, bool frame2,
                            bool paneltext, bool modify) {
            QTest::newRow(action) << QString::fromLatin1(action) << QString::fromLatin1(sample)
                                  << panelcmd << frame2 << paneltext << modify;
        };
        // Every row leaves the extension frame shown; only "Free form" hides it.
        row("Upper Case", "File1.exe => FILE1.exe", false, true, false, false);
        row("Lower Case", "FILE1.exe => file1.exe", false, true, false, false);
        row("Toggle Case", "File1.exe => fILE1.exe", false, true, false, false);
        row("Keep prefix", "File1.exe => File1.exe", false, true, false, false);
        row("Capitalize", "file1 binary.exe => File1 Binary.exe", false, true, false, false);
        row("Invert letters", "File1.exe => 1eliF.exe", false, true, false, false);
        row("Replace with system date", "File1.exe => 19980515.exe (Year/Month/Day)", false, true,
            false, false);
        row("Replace with system time", "File1.exe => 160258.exe (Hour/Min/Sec)", false, true,
            false, false);
        row("Replace with date + time",
            "File1.exe => 19980515160258.exe (Year/Month/Day/Hour/Min/Sec)", false, true, false,
            false);
        row("Modify prefix", "File1.exe => change with your options", false, true, false, true);
        row("Replace with file's content",
            "about.txt => Velmora is a freeware.txt (take file's content to make name)", false,
            true, true, false);
        row("Special truetypes, search internal name", "times.ttf => Times New Roman - Regular.ttf",
            false, true, false, false);
        // "Free form" shows the command panel and hides the whole extension frame.
        row("Free form", "Type yourself commands to rename files exactly as you want", true, false,
            false, false);
    }
    void prefixAction()
    {
        QFETCH(QString, action);
        QFETCH(QString, sample);
        QFETCH(bool, panelcmd);
        QFETCH(bool, frame2);
        QFETCH(bool, paneltext);
        QFETCH(bool, modify);
        Window w;
        // Leave "Modify prefix" first, so that "Modify prefix" itself comes back.
        DO(w, {"Combo1=Capitalize", "Combo1=" + action});
        QCOMPARE(w.W<QLabel>("laidep")->text(), sample);
        QCOMPARE(w.Shown("panelcmd"), panelcmd);
        QCOMPARE(w.Shown("Frame2"), frame2);
        QCOMPARE(w.Shown("laides"), frame2);
        QCOMPARE(w.Shown("paneltext"), paneltext);
        QCOMPARE(w.Shown("SSTab1"), modify);
        QCOMPARE(w.Shown("onglcounter"), modify);
        // The modify-only controls carry their own hide flag, set for every action except "Modify
        // prefix".
        CHECK(w.Flagged(kPrefixModifyOnly, modify));
        // These counter details and the advanced search button stay hidden under any action, since
        // the test never ticks "Add a counter".
        CHECK(w.Hidden({"Command8", "Label4", "Text3", "Combo3", "Option3(0)"}));
        // The content options and the command panel are checked in full only for the action that
        // shows them.
        if (paneltext)
            CHECK(w.Visible({"Label9", "Text9", "Label10"}));
        if (panelcmd)
            CHECK(w.Visible(
                {"txtlang", "cmdclear", "listcmd", "langhlp", "cmdtxt1", "cmdtxt2", "cmdtxt3"}));
    }

    void extensionAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<bool>("modify");
        const auto row = [](const char* action, const char* sample, bool modify) {
            QTest::newRow(action) << QString::fromLatin1(action) << QString::fromLatin1(sample)
                                  << modify;
        };
        row("Upper Case", "File1.exe => File.EXE", false);
        row("Lower Case", "File1.EXE => File.exe", false);
        row("Toggle Case", "File1.Exe => File1.eXE", false);
        row("Keep extension", "File1.Exe => File1.Exe", false);
        row("Capitalize", "File1.exe => File1.Exe", false);
        row("Invert letters", "File1.dat => File1.tad", false);
        row("Replace with system date", "File1.exe => File1.19980515.exe (Year/Month/Day)", false);
        row("Replace with system time", "File1.exe => File1.160258 (Hour/Min/Sec)", false);
        row("Replace with date + time",
            "File1.exe => File1.19980515160258 (Year/Month/Day/Hour/Min/Sec)", false);
        // Only "Modify extension" shows the extension tab strip and its counter box.
        row("Modify extension", "File1.exe => change with your options", true);
        row("Delete extension", "File1.exe => File1", false);
    }
    void extensionAction()
    {
        QFETCH(QString, action);
        QFETCH(QString, sample);
        QFETCH(bool, modify);
        Window w;
        // The editor starts on "Modify extension", so going through "Capitalize" first makes the
        // second step a real change, as in prefixAction.
        DO(w, {"Combo2=Capitalize", "Combo2=" + action});
        QCOMPARE(w.W<QLabel>("laides")->text(), sample);
        // Changing the extension action leaves the prefix sample as it was at start.
        QCOMPARE(w.W<QLabel>("laidep")->text(),
                 QStringLiteral("File1.exe => change with your options"));
        QCOMPARE(w.Shown("SSTab2"), modify);
        QCOMPARE(w.Shown("onglcounter2"), modify);
        QCOMPARE(w.Shown("Check11"), modify);
        CHECK(w.Flagged(kExtensionModifyOnly, modify));
        CHECK(w.Visible({"Frame1", "Frame2", "SSTab1", "Check3"}));
        // Outside "Modify extension", the panes and their controls keep no hide flag of their own;
        // only the strip above them is hidden.
        if (!modify)
            CHECK(w.Flagged({"onglcounter2", "Onglsize2", "OnglDate2", "Ongltime2", "OnglText2",
                             "Combo4", "Option5(0)", "Option5(1)", "Text15", "Text8"},
                            false));
    }

    void tabs_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QStringList>("others");
        const QStringList prefixPanes = {"onglcounter", "onglsize", "Ongldate", "Ongltime",
                                         "ongltext"};
        const QStringList extensionPanes = {"onglcounter2", "Onglsize2", "OnglDate2", "Ongltime2",
                                            "OnglText2"};
        const QStringList captions = {"Counter", "Size", "Date", "Time", "Text"};
        // Five captions, two strips, ten rows; each row lists the pane its tab shows and the four
        // panes that must then be hidden.
        for (int i = 0; i < 5; ++i) {
            for (const bool prefix : {true, false}) {
                const QStringList& panes = prefix ? prefixPanes : extensionPanes;
                QStringList others = panes;
                // removeAt(i) drops the chosen pane, so others holds exactly the four siblings
                // that must be hidden.
                others.removeAt(i);
                QTest::addRow("%s %s", prefix ? "prefix" : "extension", qPrintable(captions.at(i)))
                    << (prefix ? QStringLiteral("SSTab1") : QStringLiteral("SSTab2"))
                    << captions.at(i) << panes.at(i) << others;
            }
        }
    }
    void tabs()
    {
        QFETCH(QString, strip);
        QFETCH(QString, tab);
        QFETCH(QString, pane);
        QFETCH(QStringList, others);
        Window w;
        // From another tab, so that every tab is reached by a change.
        DO(w, {strip + (tab == QLatin1String("Time") ? "=Date" : "=Time"), strip + "=" + tab});
        CHECK(w.Visible({pane}));
        CHECK(w.Hidden(others));
    }

    void addOnBoxes_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("tickShows");
        QTest::addColumn<QStringList>("controls");
        // Each setup chooses the tab whose pane holds the box, because Do refuses a box the user
        // cannot see.
        QTest::newRow("Check3") << QStringList{"SSTab1=Counter"} << "Check3" << true
                                << QStringList{"Label4",     "Label5", "Label6",     "Text3",
                                               "Text4",      "Text5",  "Option3(0)", "Option3(1)",
                                               "Option3(2)", "Combo3"};
        QTest::newRow("Check5") << QStringList{"SSTab1=Size"} << "Check5" << true
                                << QStringList{"Picture5", "Option3(3)", "Option3(4)",
                                               "Option3(5)"};
        QTest::newRow("Check6") << QStringList{"SSTab1=Date"} << "Check6" << true
                                << QStringList{"Picture6", "Option3(6)", "Option3(7)",
                                               "Option3(8)"};
        QTest::newRow("Check7") << QStringList{"SSTab1=Time"} << "Check7" << true
                                << QStringList{"Picture7", "Option3(9)", "Option3(10)",
                                               "Option3(11)"};
        QTest::newRow("Check11") << QStringList{"SSTab2=Counter"} << "Check11" << true
                                 << QStringList{"Label12",     "Label13",     "Label14",
                                                "Text16",      "Text17",      "Text18",
                                                "Picture11",   "Option3(24)", "Option3(25)",
                                                "Option3(26)", "Combo4"};
        QTest::newRow("Check12") << QStringList{"SSTab2=Size"} << "Check12" << true
                                 << QStringList{"Picture13", "Option3(27)", "Option3(28)",
                                                "Option3(29)"};
        QTest::newRow("Check13") << QStringList{"SSTab2=Date"} << "Check13" << true
                                 << QStringList{"Picture14", "Option3(30)", "Option3(31)",
                                                "Option3(32)"};
        QTest::newRow("Check4") << QStringList{"SSTab2=Time"} << "Check4" << true
                                << QStringList{"Picture4", "Option3(12)", "Option3(13)",
                                               "Option3(14)"};
        // The search rows are on screen at start, so Check1 needs no setup; ticking "and delete"
        // hides the Replace row, so tickShows is false.
        QTest::newRow("Check1") << QStringList{} << "Check1" << false
                                << QStringList{"Text7", "Label8"};
        QTest::newRow("Check2") << QStringList{} << "Check2" << false
                                << QStringList{"Text12", "Label2"};
    }
    void addOnBoxes()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, box);
        QFETCH(bool, tickShows);
        QFETCH(QStringList, controls);
        Window w;
        // The controls are first checked in their unticked state, so the tick below is what
        // changes them.
        DO(w, setup);
        CHECK(tickShows ? w.Hidden(controls) : w.Visible(controls));
        DO(w, {box});
        // Do clicks the box, and click() toggles it, so the same step unticks it below.
        QVERIFY(w.W<QCheckBox>(box)->isChecked());
        CHECK(tickShows ? w.Visible(controls) : w.Hidden(controls));
        DO(w, {box});
        QVERIFY(!w.W<QCheckBox>(box)->isChecked());
        CHECK(tickShows ? w.Hidden(controls) : w.Visible(controls));
        // A program's change runs the same handler as a click.
        w.W<QCheckBox>(box)->setChecked(true);
        // setChecked(true) emits toggled without any click, so passing here shows the editor
        // reacts to toggled rather than only to clicked.
        CHECK(tickShows ? w.Visible(controls) : w.Hidden(controls));
    }

    void textModes_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("prefix add")
            << QStringList{"SSTab1=Text", "Option1(1)"}
            << QStringList{"Text14", "Option2(0)", "Option2(1)"} << QStringList{"Text2"};
        QTest::newRow("prefix fixed")
            << QStringList{"SSTab1=Text", "Option1(0)"} << QStringList{"Text2"}
            << QStringList{"Text14", "Option2(0)", "Option2(1)"};
        // The later choice wins: the fixed-text box comes back and the added-text controls hide
        // again.
        QTest::newRow("prefix add, then fixed")
            << QStringList{"SSTab1=Text", "Option1(1)", "Option1(0)"} << QStringList{"Text2"}
            << QStringList{"Text14", "Option2(0)", "Option2(1)"};
        QTest::newRow("extension add")
            << QStringList{"SSTab2=Text", "Option4(1)"}
            << QStringList{"Text15", "Option5(0)", "Option5(1)"} << QStringList{"Text8"};
        QTest::newRow("extension fixed")
            << QStringList{"SSTab2=Text", "Option4(0)"} << QStringList{"Text8"}
            << QStringList{"Text15", "Option5(0)", "Option5(1)"};
        QTest::newRow("extension fixed, then add")
            << QStringList{"SSTab2=Text", "Option4(0)", "Option4(1)"}
            << QStringList{"Text15", "Option5(0)", "Option5(1)"} << QStringList{"Text8"};
    }
    void textModes()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, hidden);
        Window w;
        // Each row starts from a fresh Window, with the "Text" tab chosen before the mode, since
        // Do refuses buttons in a pane behind another tab.
        DO(w, steps);
        CHECK(w.Visible(visible));
        CHECK(w.Hidden(hidden));
    }

    // Each container of Option3 is a group of three of its own.
    void placementGroups()
    {
        Window w;
        // Three placements in three different containers are chosen, each after ticking the box
        // that shows them.
        DO(w, {"SSTab1=Size", "Check5", "Option3(3)", "SSTab1=Date", "Check6", "Option3(8)",
               "SSTab2=Size", "Check12", "Option3(27)"});
        for (const char* on : {"Option3(3)", "Option3(8)", "Option3(27)"})
            QVERIFY(w.W<QRadioButton>(QString::fromLatin1(on))->isChecked());
        // Radio buttons are exclusive only among siblings with the same parent, so choosing
        // Option3(4) unchecks Option3(3) in the same group and leaves the other two containers
        // alone.
        DO(w, {"SSTab1=Size", "Option3(4)"});
        QVERIFY(!w.W<QRadioButton>("Option3(3)")->isChecked());
        QVERIFY(w.W<QRadioButton>("Option3(4)")->isChecked());
        QVERIFY(w.W<QRadioButton>("Option3(8)")->isChecked());
        QVERIFY(w.W<QRadioButton>("Option3(27)")->isChecked());
        // The text mode pair and the Begin/End pair do not share a group either.
        DO(w, {"SSTab1=Text", "Option1(1)", "Option2(1)"});
        QVERIFY(w.W<QRadioButton>("Option1(1)")->isChecked());
        QVERIFY(w.W<QRadioButton>("Option2(1)")->isChecked());
        QVERIFY(!w.W<QRadioButton>("Option2(0)")->isChecked());
    }

    // Leaving "Modify prefix" hides the counter's boxes one by one: back on "Modify prefix"
    // they stay hidden although "Add a counter" is still ticked. The extension side hides
    // only the pane, so its boxes come back with it.
    void sidesDiffer()
    {
        Window w;
        // The prefix counter's ten detail controls, hidden one by one when the action changes.
        const QStringList prefixCounter = {"Label4",     "Text3",     "Label5", "Text4",
                                           "Label6",     "Text5",     "Combo3", "Option3(0)",
                                           "Option3(1)", "Option3(2)"};
        // Setup: counter ticked, fixed-text mode chosen on the Text tab, and "and delete" ticked,
        // which hides the Replace row.
        DO(w, {"Check3", "SSTab1=Text", "Option1(0)", "Check1"});
        CHECK(w.Visible({"Text2"}));
        CHECK(w.Hidden({"Text7", "Label8"}));
        // Going away from "Modify prefix" and back again, then returning to the Counter tab.
        DO(w, {"Combo1=Upper Case", "Combo1=Modify prefix", "SSTab1=Counter"});
        QVERIFY(w.W<QCheckBox>("Check3")->isChecked());
        CHECK(w.Visible({"Check3"}));
        CHECK(w.Hidden(prefixCounter));
        // The Replace row is back although "and delete" is ticked.
        QVERIFY(w.W<QCheckBox>("Check1")->isChecked());
        CHECK(w.Visible({"Text7", "Label8"}));
        // The text boxes stay hidden until a text mode is chosen again.
        DO(w, {"SSTab1=Text"});
        QVERIFY(w.W<QRadioButton>("Option1(0)")->isChecked());
        // Option1(0) is still checked, yet none of the text boxes is shown: clicking it again is
        // what shows Text2.
        CHECK(w.Hidden({"Text2", "Text14", "Option2(0)", "Option2(1)"}));
        DO(w, {"Option1(0)"});
        CHECK(w.Visible({"Text2"}));
        // Unticking and ticking "Add a counter" runs its handler twice, and the second run shows
        // all ten details again.
        DO(w, {"SSTab1=Counter", "Check3", "Check3"});
        CHECK(w.Visible(prefixCounter));

        // The extension counter's details, which come back with their pane; Picture11 and Combo4
        // are not in this list.
        const QStringList extensionCounter = {"Label12",     "Text16",      "Label13",
                                              "Text17",      "Label14",     "Text18",
                                              "Option3(24)", "Option3(25)", "Option3(26)"};
        // Setup on the extension side: counter ticked (showing Combo4) and "and delete" ticked
        // (hiding its Replace row).
        DO(w, {"Check11", "Check2"});
        CHECK(w.Visible({"Combo4"}));
        CHECK(w.Hidden({"Text12", "Label2"}));
        DO(w, {"Combo2=Upper Case", "Combo2=Modify extension"});
        CHECK(w.Visible(extensionCounter));
        // The representation list is hidden by name when the action changes, like the
        // prefix side's; the box brings it back.
        CHECK(w.Hidden({"Combo4"}));
        // Two clicks on Check11 bring Combo4 back and also show the Replace row again, while
        // Check2 stays ticked.
        DO(w, {"Check11", "Check11"});
        CHECK(w.Visible({"Combo4"}));
        CHECK(w.Visible({"Text12", "Label2"}));
        QVERIFY(w.W<QCheckBox>("Check2")->isChecked());
    }

    // "Free form" hides the whole extension frame; it comes back as it was.
    void freeFormRoundTrip()
    {
        Window w;
        // Setup: extension search text and counter, extension action set to "Upper Case", then
        // "Free form" with an expression typed.
        DO(w, {"Text13=abc", "Check11", "Combo2=Upper Case", "Combo1=Free form",
               "txtlang=<curprefix>"});
        // The prefix strip and the search rows are hidden under "Free form", along with the whole
        // extension frame.
        CHECK(w.Hidden({"Frame2", "laides", "SSTab1", "Label7", "Text6"}));
        CHECK(w.Visible({"panelcmd", "laidep"}));
        DO(w, {"Combo1=Lower Case"});
        CHECK(w.Visible({"Frame2", "laides", "Combo2"}));
        // The extension frame returns with its last action, "Upper Case", so its strip stays
        // hidden.
        CHECK(w.Hidden({"panelcmd", "SSTab2"}));
        QCOMPARE(w.W<QComboBox>("Combo2")->currentText(), QStringLiteral("Upper Case"));
        QCOMPARE(w.W<QLabel>("laides")->text(), QStringLiteral("File1.exe => File.EXE"));
        DO(w, {"Combo2=Modify extension"});
        // The extension search text typed before "Free form" is kept through the round trip.
        QCOMPARE(w.W<QLineEdit>("Text13")->text(), QStringLiteral("abc"));
        CHECK(w.Visible({"Text16"}));
        DO(w, {"Combo1=Free form"});
        // Leaving "Free form" and coming back keeps the typed expression.
        QCOMPARE(w.W<QLineEdit>("txtlang")->text(), QStringLiteral("<curprefix>"));
    }

    void commandList()
    {
        Window w;
        auto* list = w.W<QListWidget>("listcmd");
        QStringList shown;
        // The list's items in display order, as the user sees them.
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // Sorted with letter case ignored, the commands that read metadata among the others.
        QCOMPARE(shown, QStringList({"<album>",     "<albumartist>", "<artist>",
                                     "<author>",    "<camera>",      "<city>",
                                     "<country>",   "<countrycode>", "<crc32>",
                                     "<curext>",    "<curprefix>",   "<ddddd>",
                                     "<EXCapital>", "<EXInvert>",    "<EXLower>",
                                     "<EXltrim>",   "<EXrtrim>",     "<EXToggle>",
                                     "<EXtrim>",    "<EXUpper>",     "<filecontent>",
                                     "<filedate>",  "<filetime>",    "<genre>",
                                     "<height>",    "<html>",        "<length>",
                                     "<lens>",      "<md5>",         "<meta:Exif.Photo.FNumber>",
                                     "<namedate>",  "<ooooo>",       "<pages>",
                                     "<parent>",    "<PRCapital>",   "<PRInvert>",
                                     "<PRLower>",   "<PRltrim>",     "<PRrtrim>",
                                     "<PRToggle>",  "<PRtrim>",      "<PRUpper>",
                                     "<sha1>",      "<sha256>",      "<state>",
                                     "<systdate>",  "<systtime>",    "<tag:COMPOSER>",
                                     "<taken>",     "<title>",       "<track>",
                                     "<ttfname>",   "<when>",        "<width>",
                                     "<xxxxx>",     "<year>"}));
    }

    void commandHelp_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("help");
        QTest::newRow("xxxxx") << "<xxxxx>"
                               << "Counter in hexa, 'xxxxx' make a counter with 5 digits";
        QTest::newRow("curext") << "<curext>"
                                << "Take current file's extension";
        QTest::newRow("EXtrim") << "<EXtrim>"
                                << "Trim trailing space from right and left for extension";
        QTest::newRow("html") << "<html>"
                              << "Search document's name for an html file";
        QTest::newRow("taken") << "<taken>"
                               << "Take the date the photo or video was taken, "
                                  "<taken:yyyy-MM-dd HH.mm> gives date and time";
        QTest::newRow("length") << "<length>"
                                << "Take the length of a song or video, 3m07s or 1h02m07s, "
                                   "<length:mm.ss> gives 03.07";
        QTest::newRow("meta") << "<meta:Exif.Photo.FNumber>"
                              << "Take any EXIF, IPTC or XMP value by its Exiv2 key, as Exiv2 "
                                 "prints it";
    }
    void commandHelp()
    {
        QFETCH(QString, command);
        QFETCH(QString, help);
        Window w;
        DO(w, {"Combo1=Free form"});
        auto* list = w.W<QListWidget>("listcmd");
        // value(0) gives nullptr when no item matches, so a missing command fails QVERIFY instead
        // of crashing.
        const QListWidgetItem* item = list->findItems(command, Qt::MatchExactly).value(0);
        QVERIFY(item);
        list->scrollToItem(item);
        // One click on a command shows its help in langhlp; a double click inserts it
        // (insertCommand).
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        QCOMPARE(w.W<QLabel>("langhlp")->text(), help);
        // The keyboard moves the help along.
        QTest::keyClick(list, Qt::Key_Home);
        // Home moves the current item to the first command, "<album>", and the help follows
        // without any click.
        QCOMPARE(w.W<QLabel>("langhlp")->text(),
                 QStringLiteral("Take the album of a song or video"));
    }

    void insertCommand_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        // The rows show the rule for inserting a command. When the text is blank, or the selection
        // is exactly the trimmed text, the whole text is replaced and the caret goes to 0.
        // Otherwise the command goes in at the cursor or at the selection's start and nothing is
        // deleted, e.g. "abcdef" with "cd" selected gives "ab<PRUpper>cdef" and caret 2.
        QTest::newRow("empty") << "" << 0 << 0 << "<PRUpper>" << 0;
        QTest::newRow("blank") << "   " << 2 << 0 << "<PRUpper>" << 0;
        QTest::newRow("blank selected") << "   " << 0 << 3 << "<PRUpper>" << 0;
        QTest::newRow("start") << "abc" << 0 << 0 << "<PRUpper>abc" << 0;
        QTest::newRow("middle") << "ab<curext>" << 1 << 0 << "a<PRUpper>b<curext>" << 1;
        QTest::newRow("end") << "abc" << 3 << 0 << "abc<PRUpper>" << 3;
        QTest::newRow("partial selection stays") << "abcdef" << 2 << 2 << "ab<PRUpper>cdef" << 2;
        QTest::newRow("whole text") << "abc" << 0 << 3 << "<PRUpper>" << 0;
        QTest::newRow("whole text with blanks") << " abc " << 0 << 5 << "<PRUpper> abc " << 0;
        QTest::newRow("trimmed part of blanked text") << " abc " << 1 << 3 << "<PRUpper>" << 0;
        // As long as the trimmed text but not it: nothing is lost.
        QTest::newRow("same length, other text") << "ab  " << 1 << 2 << "a<PRUpper>b  " << 1;
    }
    void insertCommand()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        Window w;
        // Keyboard focus goes only to widgets of the active window, so the test waits until the
        // window is active before setting focus.
        QVERIFY(QTest::qWaitForWindowActive(&w.host));
        DO(w, {"Combo1=Free form"});
        auto* txtlang = w.W<QLineEdit>("txtlang");
        txtlang->setText(text);
        txtlang->setFocus();
        // Focus can arrive after setFocus returns, so QTRY_VERIFY polls until it does.
        QTRY_VERIFY(txtlang->hasFocus());
        // With no length, only the cursor moves; a selection would otherwise take part in the
        // replacement rule.
        if (length > 0)
            txtlang->setSelection(start, length);
        else
            txtlang->setCursorPosition(start);
        // The double click takes focus to the list; the checks below need the editor to give it
        // back to txtlang.
        w.DoubleClickCommand(QStringLiteral("<PRUpper>"));
        QCOMPARE(txtlang->text(), expected);
        QTRY_VERIFY(txtlang->hasFocus());
        // The caret sits where the command started, not after it: inserting into "ab<curext>" at 1
        // leaves it at 1.
        QCOMPARE(txtlang->cursorPosition(), caret);
        QVERIFY(!txtlang->hasSelectedText());
    }

    void clearKeepsOptions()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.host));
        // The command line and all three option boxes are filled before "Clear" is clicked.
        DO(w, {"Combo1=Free form", "txtlang=<PRUpper>.<curext>", "cmdtxt1=7", "cmdtxt2=3",
               "cmdtxt3=40", "cmdclear"});
        QCOMPARE(w.W<QLineEdit>("txtlang")->text(), QString());
        // Clear gives focus back to the command line, so the user can type at once.
        QTRY_VERIFY(w.W("txtlang")->hasFocus());
        // Clear empties only the expression; the three free-form option boxes keep 7, 3 and 40.
        QCOMPARE(w.W<QLineEdit>("cmdtxt1")->text(), QStringLiteral("7"));
        QCOMPARE(w.W<QLineEdit>("cmdtxt2")->text(), QStringLiteral("3"));
        QCOMPARE(w.W<QLineEdit>("cmdtxt3")->text(), QStringLiteral("40"));
    }

    // A number no 16-bit field can hold is refused with the box that holds it.
    void captureRefuses_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // %1 is the caption of the refused box; the range is that of a signed 16-bit integer,
        // -32768 to 32767.
        const QString range = QStringLiteral("The number in \"%1\" must lie between -32768 and "
                                             "32767, change it.");
        // 32768 is one past the largest value, which is enough to be refused.
        QTest::newRow("Text3") << QStringList{"Check3", "Text3=32768"} << range.arg("Begin value")
                               << "Text3";
        QTest::newRow("Text4") << QStringList{"Check3", "Text4=-32769"} << range.arg("Step")
                               << "Text4";
        // Leading blanks and a plus sign are read, so "  +40000" counts as 40000 and is refused.
        QTest::newRow("Text5") << QStringList{"Check3", "Text5=  +40000"} << range.arg("Digits")
                               << "Text5";
        // Only the leading number is read, so "  70000abc" gives 70000, which is out of range.
        QTest::newRow("Text17") << QStringList{"Check11", "Text17=  70000abc"} << range.arg("Step")
                                << "Text17";
        // Halves go to the even neighbour, so 32767.5 becomes 32768, one past the largest value.
        QTest::newRow("Text18 rounds up out of range")
            << QStringList{"Check11", "Text18=32767.5"} << range.arg("Digits") << "Text18";
        QTest::newRow("Text9") << QStringList{"Combo1=Replace with file's content", "Text9=100000"}
                               << range.arg("Maximum of characters to take from file") << "Text9";
        QTest::newRow("cmdtxt1") << QStringList{"Combo1=Free form", "cmdtxt1=-99999"}
                                 << range.arg("Begin value") << "cmdtxt1";
        QTest::newRow("cmdtxt3") << QStringList{"Combo1=Free form", "cmdtxt3=40000"}
                                 << range.arg("Maximum of characters to take from file")
                                 << "cmdtxt3";
    }
    void captureRefuses()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Window w;
        DO(w, steps);
        // Capture is called directly, without a run, so only the reading of the boxes is tested.
        const CapturedRules captured = w.editor->Capture();
        QVERIFY(!captured.ok);
        QCOMPARE(captured.message, message);
        // The focus names the box to correct, which a run then passes to SetFocusTo.
        QCOMPARE(captured.focus, focus);
    }

    // Values as the boxes give them: leading number, halves to the even neighbour.
    void captureReadsBoxes()
    {
        Window w;
        // Traces in the checks below: " 7abc" reads 7; "2.5" halves to the even 2; "3.5" goes to
        // 4; "letters" reads 0; "1.5" becomes 2.
        DO(w, {"Check3",       "Text3= 7abc",      "Text4=2.5",       "Text5=3.5",
               "Combo3=Octal", "Option3(1)",       "SSTab1=Text",     "Option1(1)",
               "Text14= x ",   "Option2(1)",       "Text6=o",         "Text7=0",
               "Check11",      "Text16=-4",        "Text17=letters",  "Combo4=Hexadecimal",
               "Option3(26)",  "Combo1=Free form", "txtlang= <ddd> ", "cmdtxt1=1.5",
               "cmdtxt2=-2",   "cmdtxt3=30"});
        const CapturedRules captured = w.editor->Capture();
        QVERIFY(captured.ok);
        const RenameRules& r = captured.rules;
        // nAction is an action code, not the list position: "Free form" is second in the sorted
        // list but reads 13 here.
        QCOMPARE(r.Prefix.nAction, 13);
        QCOMPARE(r.Extension.nAction, 10);
        QCOMPARE(r.Prefix.bCounter, true);
        QCOMPARE(r.Prefix.nCounterBegin, qint16(7));
        QCOMPARE(r.Prefix.nCounterStep, qint16(2));
        // "3.5" rounds to the even neighbour, 4.
        QCOMPARE(r.Prefix.nCounterDigits, qint16(4));
        // Octal is the third entry of the representation list and reads 2; Hexadecimal reads 1
        // below.
        QCOMPARE(r.Prefix.nCounterBase, 2);
        // Option3(1), "Add to the right", gives PlaceRight for the prefix counter.
        QVERIFY(r.Prefix.nCounterPlace == Place::PlaceRight);
        // The size placement reads PlaceReplace although Check5 was never ticked and no size
        // button chosen.
        QVERIFY(r.Prefix.nSizePlace == Place::PlaceReplace);
        QVERIFY(r.Prefix.nTextMode == TextMode::TextAdd);
        // The added text keeps its blanks; no trimming happens on capture.
        QCOMPARE(r.Prefix.sAddText, QStringLiteral(" x "));
        QCOMPARE(r.Prefix.bAddAtEnd, true);
        QCOMPARE(r.Prefix.sSearch, QStringLiteral("o"));
        QCOMPARE(r.Prefix.sReplace, QStringLiteral("0"));
        QCOMPARE(r.Extension.bCounter, true);
        QCOMPARE(r.Extension.nCounterBegin, qint16(-4));
        // "letters" has no leading number and reads 0.
        QCOMPARE(r.Extension.nCounterStep, qint16(0));
        QCOMPARE(r.Extension.nCounterBase, 1);
        // Option3(26) is the extension's "Add to the left".
        QVERIFY(r.Extension.nCounterPlace == Place::PlaceLeft);
        // No extension text mode was chosen, so it stays TextNone.
        QVERIFY(r.Extension.nTextMode == TextMode::TextNone);
        // Text9 was never typed into; its starting 25 is still captured under "Free form".
        QCOMPARE(r.nContentChars, qint16(25));
        // The expression is captured untrimmed, blanks included.
        QCOMPARE(r.sExpression, QStringLiteral(" <ddd> "));
        // "1.5" halves to the even neighbour, 2.
        QCOMPARE(r.nFormBegin, qint16(2));
        QCOMPARE(r.nFormStep, qint16(-2));
        QCOMPARE(r.nFormChars, qint16(30));
    }

    // Start refused before any file is touched: the message, and the focus on the box
    // named, its tab chosen when another tab covers it.
    void startRefused_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("message");
        // An empty focus means the refusal moves no focus; the test puts it on Combo1 first to
        // detect this.
        QTest::addColumn<QString>("focus"); // empty: the focus stays where it was
        // What txtlang holds after the refused start: the trimmed expression the run handed back
        // through SetExpressionText.
        QTest::addColumn<QString>("expressionText");
        QTest::newRow("step 0") << QStringList{"Check3", "Text4=0"}
                                << "Step for counter is invalid, change it."
                                << "Text4"
                                << "";
        QTest::newRow("digits letters") << QStringList{"Check3", "Text5=abc"}
                                        << "number of digits for counter is invalid, change it."
                                        << "Text5"
                                        << "";
        // Text17 sits on the Counter tab, so after the Size tab is chosen the refusal must bring
        // Counter back before Text17 can be shown.
        QTest::newRow("extension step on another tab")
            << QStringList{"Check11", "Text17=0", "SSTab2=Size"}
            << "Step for counter is invalid, change it."
            << "Text17"
            << "";
        // Unticking Check11 hides the counter details, yet the step is still refused, and focus
        // stays where it was.
        QTest::newRow("extension step of a hidden counter")
            << QStringList{"Check11", "Text17=0", "Check11"}
            << "Step for counter is invalid, change it."
            << ""
            << "";
        QTest::newRow("out of range") << QStringList{"Check3", "Text3=99999"}
                                      << "The number in \"Begin value\" must lie between -32768 "
                                         "and 32767, change it."
                                      << "Text3"
                                      << "";
        // The content range is stricter than 16 bits: 101 is refused although it fits.
        QTest::newRow("content chars")
            << QStringList{"Combo1=Replace with file's content", "Text9=101"}
            << "Numbers of characters to take from file is not "
               "valid. Change it !"
            << "Text9"
            << "";
        QTest::newRow("form chars")
            << QStringList{"Combo1=Free form", "txtlang=<filecontent>", "cmdtxt3=0"}
            << "Numbers of characters to take from file is not valid. "
               "Change it !"
            << "cmdtxt3"
            << "<filecontent>";
        // With two files, begin 9 and step 1 give 9 and 10, and 10 needs two digits where only 1
        // is allowed.
        QTest::newRow("counter digits") << QStringList{"Check3", "Text5=1", "Text3=9"}
                                        << "Counter for prefix will not have enought digits to "
                                           "rename all files. Change counter digits"
                                        << ""
                                        << "";
        // The command is named in upper case in the message, and the expression is written back
        // trimmed, "<foo>x".
        QTest::newRow("bad command") << QStringList{"Combo1=Free form", "txtlang=  <foo>x "}
                                     << "Error, <FOO> is not a valid command !"
                                     << ""
                                     << "<foo>x";
        QTest::newRow("unclosed") << QStringList{"Combo1=Free form", "txtlang=<curext"}
                                  << "Error, number of '>' is different from number of '<'"
                                  << ""
                                  << "<curext";
        // An empty expression comes back to txtlang untrimmed, "   ".
        QTest::newRow("empty expression")
            << QStringList{"Combo1=Free form", "txtlang=   "} << "Error, expression is empty !"
            << ""
            << "   ";
    }
    void startRefused()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, expressionText);
        fixtures::TempDir dir;
        QVERIFY(dir.isValid());
        // Two real files are written and snapshotted, so a refusal that touched them would change
        // the map compared at the end.
        for (const char* name : {"a.txt", "b.txt"})
            QVERIFY(fixtures::WriteFile(Join(dir.bytes(), name), name));
        const fixtures::Files before = fixtures::SnapshotMap(dir.bytes());

        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.host));
        DO(w, steps);
        // Focus is put on Combo1 before the start, so a refusal that moves no focus leaves it
        // there.
        w.W("Combo1")->setFocus();
        QTRY_VERIFY(w.W("Combo1")->hasFocus());
        // The host is declared after the Window, so it is destroyed before the editor it refers
        // to.
        EditorHost host(*w.editor);
        // The run sees exactly these two names; the counter-digits row depends on there being two.
        host.names = {"a.txt", "b.txt"};
        RunChoices request;
        request.directory = dir.bytes();
        const RunResult result = host.Start(request);
        // Rule refusals and expression refusals are two outcomes; this test accepts either, and
        // the message tells them apart.
        QVERIFY(result.outcome == RunOutcome::RulesRefused ||
                result.outcome == RunOutcome::ExpressionRefused);
        // Exactly one message, so no second prompt follows the first refusal.
        QCOMPARE(host.prompt.messages, QStringList{message});
        if (focus.isEmpty()) {
            QVERIFY(w.W("Combo1")->hasFocus());
        } else {
            // The named box gets focus and is actually shown, so a box behind another tab fails
            // unless its tab was chosen.
            QTRY_VERIFY(w.W(focus)->hasFocus());
            QVERIFY(w.Shown(focus));
        }
        QCOMPARE(w.W<QLineEdit>("txtlang")->text(), expressionText);
        // No file was renamed, created or changed, and no undo entry was recorded.
        QCOMPARE(fixtures::SnapshotMap(dir.bytes()), before);
        QVERIFY(host.undoOld.isEmpty());
    }

    // The same rules set in the window and given to velmora-cli list the same new names.
    void sameAsCli_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("cli");
        const auto row = [](const char* name, const QStringList& steps, const QStringList& cli) {
            QTest::newRow(name) << steps << cli;
        };
        // The rows pass actions to the command line both as short words ("upper") and as the list
        // captions ("Upper Case").
        row("upper, lower", {"Combo1=Upper Case", "Combo2=Lower Case"},
            {"-p", "upper", "-x", "lower"});
        row("lower, upper", {"Combo1=Lower Case", "Combo2=Upper Case"},
            {"-p", "Lower Case", "-x", "Upper Case"});
        row("toggle", {"Combo1=Toggle Case", "Combo2=Toggle Case"},
            {"-p", "toggle", "-x", "toggle"});
        row("keep", {"Combo1=Keep prefix", "Combo2=Keep extension"}, {"-p", "keep", "-x", "keep"});
        row("capitalize", {"Combo1=Capitalize", "Combo2=Capitalize"},
            {"-p", "capitalize", "-x", "capitalize"});
        row("invert", {"Combo1=Invert letters", "Combo2=Invert letters"},
            {"-p", "invert", "-x", "invert"});
        row("delete extension", {"Combo1=Keep prefix", "Combo2=Delete extension"},
            {"-p", "keep", "-x", "delete"});
        // No steps and no options: the window's starting state and the command line's defaults
        // must give the same names.
        row("modify, nothing chosen", {}, {});
        row("content", {"Combo1=Replace with file's content", "Text9=10", "Combo2=Keep extension"},
            {"-p", "content", "--content-chars", "10", "-x", "keep"});
        row("truetype", {"Combo1=Special truetypes, search internal name"}, {"-p", "ttf"});
        row("fixed text, counter, search",
            {"SSTab1=Text", "Option1(0)", "Text2=Photo", "SSTab1=Counter", "Check3", "Text5=3",
             "Option3(1)", "Text6=o", "Text7=0"},
            {"--text", "Photo", "--counter", "1:1:3:dec:right", "--search", "o", "--replace", "0"});
        row("added text at the end", {"SSTab1=Text", "Option1(1)", "Text14= New ", "Option2(1)"},
            {"--add", " New ", "--add-at", "end"});
        row("added text at the start", {"SSTab1=Text", "Option1(1)", "Text14=x_"}, {"--add", "x_"});
        row("text mode changed", {"SSTab1=Text", "Option1(0)", "Text2=A", "Option1(1)", "Text14=B"},
            {"--text", "A", "--add", "B"});
        row("hex counter on the left",
            {"Check3", "Text3=200", "Text4=3", "Text5=2", "Combo3=Hexadecimal", "Option3(0)"},
            {"--counter", "200:3:2:hex:left"});
        row("octal counter, no placement", {"Check3", "Text3=7", "Text4=2", "Combo3=Octal"},
            {"--counter", "7:2:4:oct"});
        // The command line gets the typed text as it is, so both must read " 7abc", "2.5" and
        // "3.5" the same way.
        row("numbers as typed", {"Check3", "Text3= 7abc", "Text4=2.5", "Text5=3.5"},
            {"--counter", " 7abc:2.5:3.5"});
        row("size and date",
            {"SSTab1=Size", "Check5", "Option3(3)", "SSTab1=Date", "Check6", "Option3(7)"},
            {"--size", "left", "--date", "right"});
        row("time, search and delete", {"SSTab1=Time", "Check7", "Text6=e", "Check1"},
            {"--time", "replace", "--search", "e", "--delete"});
        row("extension text and counter",
            {"SSTab2=Text", "Option4(0)", "Text8=bak", "SSTab2=Counter", "Check11", "Text18=2",
             "Option3(25)"},
            {"--ext-text", "bak", "--ext-counter", "1:1:2:dec:right"});
        row("extension added text, search",
            {"SSTab2=Text", "Option4(1)", "Text15=_old", "Option5(1)", "Text13=t", "Text12=T"},
            {"--ext-add", "_old", "--ext-add-at", "end", "--ext-search", "t", "--ext-replace",
             "T"});
        row("extension size, date, time",
            {"SSTab2=Size", "Check12", "Option3(29)", "SSTab2=Date", "Check13", "Option3(31)",
             "SSTab2=Time", "Check4", "Option3(12)"},
            {"--ext-size", "left", "--ext-date", "right", "--ext-time", "replace"});
        row("both counters",
            {"Check3", "Text3=10", "Option3(0)", "Check11", "Text16=5", "Text17=3", "Combo4=Octal",
             "Option3(26)"},
            {"--counter", "10:1:4:dec:left", "--ext-counter", "5:3:4:oct:left"});
        row("free form counter",
            {"Combo1=Free form", "txtlang=IMG_<ddd>.<curext>", "cmdtxt1=5", "cmdtxt2=2"},
            {"-e", "IMG_<ddd>.<curext>", "--form-begin", "5", "--form-step", "2"});
        row("free form with blanks",
            {"Combo2=Upper Case", "Combo1=Free form", "txtlang=  <PRUpper>-<ooo><xx>  "},
            {"-x", "upper", "-e", "  <PRUpper>-<ooo><xx>  "});
        row("free form content", {"Combo1=Free form", "txtlang=<filecontent>", "cmdtxt3=8"},
            {"-e", "<filecontent>", "--form-chars", "8"});
    }
    void sameAsCli()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, cli);
        fixtures::TempDir dir;
        QVERIFY(dir.isValid());
        // Cases for the rename rules: no extension, two dots, a hidden dot file, mixed case,
        // blanks before the dot, a name byte (0xE9) that is not valid UTF-8, and numbers that sort
        // differently as text.
        const QList<QPair<QByteArray, QByteArray>> files = {
            {"File1.exe", "Velmora is a freeware\n"},
            {"photo one.JPG", "A photo of one"},
            {"README", "read me first"},
            {"archive.tar.gz", "archive data here"},
            {".profile", "export X=1"},
            {"Mixed Case.TxT", "Mixed case text"},
            {"note  .md", "  note with blanks"},
            {"caf\xe9.txt", "cafe latin-1 name"},
            {"file10.dat", "ten"},
            {"file2.dat", "two"},
        };
        // Names and contents are bytes, so the non-UTF-8 name is written as it is.
        for (const auto& [name, contents] : files)
            QVERIFY(fixtures::WriteFile(Join(dir.bytes(), name), contents));
        // Hidden and system entries are included, so ".profile" is listed, which the size check
        // below needs.
        DirectoryFilter all;
        all.hidden = true;
        all.system = true;
        const QList<DirEntry> entries = ReadDirectory(dir.bytes(), all);
        QCOMPARE(entries.size(), files.size());

        Window w;
        DO(w, steps);
        // The run's names come from the directory listing in its order, not from the table above.
        EditorHost host(*w.editor);
        for (const DirEntry& entry : entries)
            host.names << entry.name;
        RunChoices request;
        request.directory = dir.bytes();
        // A preview fills previewLines with the new names without renaming.
        request.preview = true;
        host.Start(request);
        QByteArray window;
        // Each new name is turned back into its bytes, one line each, the form the command line
        // prints.
        for (const QString& line : host.previewLines)
            window += NameToBytes(line) + '\n';

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The window's locale, for the letter case and the time of day.
        env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        process.setProcessEnvironment(env);
        // The directory goes through -C, and the same option list follows, so both runs see the
        // same files and the same rules.
        process.start(QStringLiteral(VELMORA_CLI_PATH),
                      QStringList{"-n", "--hidden", "-C", dir.path()} + cli);
        // Waits at most 60000 ms, one minute.
        QVERIFY(process.waitForFinished(60000));
        const QByteArray printed = process.readAllStandardOutput();
        // An empty preview usually means the run was refused, so the prompt messages are printed
        // to say why.
        QVERIFY2(!window.isEmpty(), host.prompt.messages.join('\n').toUtf8().constData());
        // Byte for byte, so the two must agree on order, encoding and line ends.
        QCOMPARE(printed, window);
        // Nothing was renamed by either.
        QCOMPARE(fixtures::Names(dir.bytes()).size(), files.size());
    }

    // For a look at the frames: VELMORA_SCREENSHOTS=dir writes one picture a state.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        // Without the variable the test is skipped, so ordinary runs write no files.
        if (out.isEmpty())
            QSKIP("VELMORA_SCREENSHOTS not set");
        Window w;
        // Each state is saved as name.png in the given directory; a failed save fails the test.
        const auto shot = [&](const char* name) {
            QVERIFY(w.host.grab().save(out + QLatin1Char('/') + QLatin1String(name) + ".png"));
        };
        shot("start");
        DO(w, {"Check3", "SSTab2=Size", "Check12"});
        shot("counter-size");
        DO(w, {"SSTab1=Text", "Option1(1)", "SSTab2=Text", "Option4(0)", "Check1"});
        shot("text");
        DO(w, {"Combo1=Free form", "txtlang=IMG_<ddd>.<curext>"});
        // A command double-clicked into the typed expression, so the picture shows an insertion.
        w.DoubleClickCommand(QStringLiteral("<EXtrim>"));
        shot("free-form");
        DO(w, {"Combo1=Replace with file's content", "Combo2=Replace with date + time"});
        shot("content");
    }
};

// QTEST_MAIN builds the QApplication these widget tests need before running the slots.
QTEST_MAIN(TestRuleEditor)
#include "TestRuleEditor.moc"
