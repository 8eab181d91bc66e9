/*
 * Builds the Options dialog, loads it from the shared AppSettings and, on OK, writes the controls
 * back into those settings. The constructor lays out six group boxes and the Companions check box,
 * connects the controls and ends by calling FormLoad. Ticking a journal or batch check box shows
 * its path box, and the select buttons fill a launch box through a file dialog. cmdOK_Click checks
 * the ticked journals and the three launch commands first. Only when every check passes does it
 * write the settings, emit SettingsApplied and close. Cancel closes without touching the settings.
 */
#include "ui/OptionsDialog.h"

#include "naming/PortableName.h"
#include "settings/AppSettings.h"
#include "settings/OptionChecks.h"
#include "shell/CommonDialogs.h"
#include "shell/Prompt.h"
#include "ui/Accessibility.h"
#include "ui/DialogFrame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The minimum width keeps a path box readable even when its column gets little stretch.
constexpr int kBoxWidth = 260; // pixels, the journal and program boxes
// Upper bound of the history spin box; FormLoad clamps stored values to the same limit.
constexpr int kMaxHistoryLimit = 100000;

// The tooltip is shared by the undo check box and its path box.
QString UndoTip()
{
    return QCoreApplication::translate(
        "doptions", "It will be a shell script, so don't forget to add .sh to file's name");
}

QString LogTip()
{
    return QCoreApplication::translate(
        "doptions", "This log file will contain date, time, original file's name an new name.");
}

// Path boxes are made here, not with Control, because a QLineEdit takes no caption.
QLineEdit* Box(QWidget* parent, const char* name, const QString& tip)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(tip);
    box->setMinimumWidth(kBoxWidth);
    // A hidden box keeps its place, so the frame does not jump when its check box changes.
    QSizePolicy policy = box->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    box->setSizePolicy(policy);
    return box;
}

// T must take a caption and a parent in its constructor: QRadioButton, QCheckBox, QLabel and
// QPushButton all do. An empty tip leaves the control without a tooltip.
template <typename T>
T* Control(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    auto* control = new T(caption, parent);
    control->setObjectName(QLatin1String(name));
    if (!tip.isEmpty())
        control->setToolTip(tip);
    return control;
}

QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

} // namespace

OptionsDialog::OptionsDialog(AppSettings& settings, FileDialogs& files, Prompt& prompt,
                             QWidget* parent)
    : QDialog(parent), settings_(settings), files_(files), prompt_(prompt)
{
    // The other controls' objectNames follow the same form, such as "Check1(0)" for an element of
    // an array.
    setObjectName(QStringLiteral("doptions"));
    setWindowTitle(tr("Options"));
    // Resizable flags together with the size grip let the user enlarge the dialog.
    setWindowFlags(ResizableDialogFlags());
    setSizeGripEnabled(true);

    // Window placement.
    Frame1_ = Frame(this, "Frame1", tr("Save windows position when ending"));
    // The two radio buttons share Frame1_, so checking one unchecks the other.
    Option1_ = Control<QRadioButton>(
        Frame1_, "Option1", tr("Save windows position when ending"),
        tr("Program will position itself at the last position when you exit the "
           "program last time"));
    Option2_ = Control<QRadioButton>(Frame1_, "Option2", tr("Centre windows on screen"),
                                     tr("Program will center itself in your screen"));
    auto* frame1 = new QVBoxLayout(Frame1_);
    frame1->addWidget(Option1_);
    frame1->addWidget(Option2_);

    // Journals and copy or rename.
    Frame2_ = Frame(this, "Frame2", tr("Others "));
    // Check1_[0] is the undo journal with box Text3_, and Check1_[1] is the log with box Text2_.
    // The numbers do not follow the rows.
    Check1_[0] = Control<QCheckBox>(Frame2_, "Check1(0)", tr("Create an undo file"), UndoTip());
    Text3_ = Box(Frame2_, "Text3", UndoTip());
    Check1_[1] = Control<QCheckBox>(Frame2_, "Check1(1)", tr("Create a log file"), LogTip());
    Text2_ = Box(Frame2_, "Text2", LogTip());
    Option3_ =
        Control<QRadioButton>(Frame2_, "Option3", tr("Rename files"), tr("Files will be renamed"));
    Option4_ =
        Control<QRadioButton>(Frame2_, "Option4", tr("Copy files"), tr("Files will be copied"));
    // Column 0 holds the check boxes and radio buttons, column 1 the path boxes, and column 1
    // takes the spare width.
    auto* frame2 = new QGridLayout(Frame2_);
    frame2->addWidget(Check1_[0], 0, 0);
    frame2->addWidget(Text3_, 0, 1);
    frame2->addWidget(Check1_[1], 1, 0);
    frame2->addWidget(Text2_, 1, 1);
    frame2->addWidget(Option3_, 2, 0);
    frame2->addWidget(Option4_, 2, 1);
    HistoryLabel_ =
        Control<QLabel>(Frame2_, "HistoryLabel", tr("Runs kept in the &history"), QString());
    HistoryLimit_ = new QSpinBox(Frame2_);
    HistoryLimit_->setObjectName(QStringLiteral("HistoryLimit"));
    // At 0 the spin box shows "None" in place of the number, since special value text stands for
    // the minimum.
    HistoryLimit_->setRange(0, kMaxHistoryLimit);
    HistoryLimit_->setSpecialValueText(tr("None"));
    HistoryLimit_->setToolTip(tr("How many of the last runs the history keeps, to look at and "
                                 "undo them; the oldest go first. None: runs are not recorded."));
    // The buddy lets the label's &h mnemonic move focus to the spin box.
    HistoryLabel_->setBuddy(HistoryLimit_);
    HistoryLabel_->setToolTip(HistoryLimit_->toolTip());
    auto* history = new QHBoxLayout;
    history->addWidget(HistoryLimit_);
    history->addStretch(1);
    frame2->addWidget(HistoryLabel_, 3, 0);
    frame2->addLayout(history, 3, 1);
    frame2->setColumnStretch(1, 1);

    // Batch mode.
    Frame3_ = Frame(this, "Frame3", tr("Create a shell script instead of renaming files"));
    Check2_ = Control<QCheckBox>(
        Frame3_, "Check2", tr("Yes"),
        tr("It's a shell script, so, don't forget to add .sh at the end of the name"));
    // Text1_ is the batch script's path and is shown only while Check2_ is ticked.
    Text1_ = Box(Frame3_, "Text1", tr("This is a shell script. Don't forget to add .sh"));
    auto* frame3 = new QGridLayout(Frame3_);
    frame3->addWidget(Check2_, 0, 0);
    frame3->addWidget(Text1_, 0, 1);
    frame3->setColumnStretch(1, 1);

    // The file list's filters.
    Frame4_ = Frame(this, "Frame4", tr("Files to include "));
    Check3_ =
        Control<QCheckBox>(Frame4_, "Check3", tr("Hidden"),
                           tr("Hidden files will be (or not) inclued in list containing files"));
    Check4_ =
        Control<QCheckBox>(Frame4_, "Check4", tr("System"),
                           tr("Systems files will be (or not) inclued in list containing files"));
    Check5_ =
        Control<QCheckBox>(Frame4_, "Check5", tr("Read Only"),
                           tr("Rad Only files will be (or not) inclued in list containing files"));
    Subfolders_ = Control<QCheckBox>(Frame4_, "Subfolders", tr("Include subfolders"),
                                     tr("The list shows the files of the folders below too, "
                                        "each with its path; links to folders are not "
                                        "followed"));
    SubfolderDepth_ = new QSpinBox(Frame4_);
    SubfolderDepth_->setObjectName(QStringLiteral("SubfolderDepth"));
    // 0 shows as "All levels"; any other value is a count of levels.
    SubfolderDepth_->setRange(0, 99);
    SubfolderDepth_->setSpecialValueText(tr("All levels"));
    SubfolderDepth_->setSuffix(tr(" levels"));
    SubfolderDepth_->setToolTip(tr("How many folders down the list goes"));
    Folders_ = Control<QCheckBox>(Frame4_, "Folders", tr("Folders"),
                                  tr("The list shows folders too, to rename them; a folder is "
                                     "renamed after the files it holds"));
    CounterPerFolder_ =
        Control<QCheckBox>(Frame4_, "CounterPerFolder", tr("Restart the counter in each folder"),
                           tr("Each folder's files count from the counter's begin value"));
    auto* frame4 = new QGridLayout(Frame4_);
    auto* filters = new QHBoxLayout;
    filters->addWidget(Check3_);
    filters->addWidget(Check4_);
    filters->addWidget(Check5_);
    filters->addStretch(1);
    auto* tree = new QHBoxLayout;
    tree->addWidget(Subfolders_);
    tree->addWidget(SubfolderDepth_);
    tree->addWidget(Folders_);
    tree->addStretch(1);
    frame4->addLayout(filters, 0, 0);
    frame4->addLayout(tree, 1, 0);
    frame4->addWidget(CounterPerFolder_, 2, 0);

    // Programs launched around each file.
    Frame5_ = Frame(this, "Frame5", tr("Launch"));
    // One tooltip serves all three select buttons.
    const QString selectTip = tr("Clic to select a program");
    Label3_ = Control<QLabel>(Frame5_, "Label3", tr("Before each file"), QString());
    Command3_ = Control<QPushButton>(Frame5_, "Command3", tr("select"), selectTip);
    // Text6_ runs before each file, Text4_ after each, and Text5_ at the end. They are stored as
    // Prog1, Prog2 and Prog3.
    Text6_ = Box(Frame5_, "Text6",
                 tr("Enter a program to launch before  each file is renamed, include "
                    "%1 to have file's name as parameter for program"));
    Label1_ = Control<QLabel>(Frame5_, "Label1", tr("After each file"), QString());
    Command1_ = Control<QPushButton>(Frame5_, "Command1", tr("select"), selectTip);
    Text4_ = Box(Frame5_, "Text4",
                 tr("Enter a program to launch after each file is renamed, include %1 "
                    "to have file's name as parameter for program"));
    Label2_ = Control<QLabel>(Frame5_, "Label2", tr("At the end"), QString());
    Command2_ = Control<QPushButton>(Frame5_, "Command2", tr("select"), selectTip);
    Text5_ = Box(Frame5_, "Text5",
                 tr("Enter a program to launch when process is finished, include %1 "
                    "to have file's name as parameter for program "));
    auto* frame5 = new QGridLayout(Frame5_);
    // With auto-default off, pressing Enter in a command box does not click its select button; OK
    // is the default button.
    const auto row = [frame5](int r, QLabel* label, QPushButton* button, QLineEdit* box) {
        button->setAutoDefault(false);
        frame5->addWidget(label, r, 0);
        frame5->addWidget(button, r, 1);
        frame5->addWidget(box, r, 2);
    };
    row(0, Label3_, Command3_, Text6_);
    row(1, Label1_, Command1_, Text4_);
    row(2, Label2_, Command2_, Text5_);
    // The label column takes the spare width here, unlike the other grids.
    frame5->setColumnStretch(0, 1);

    // The last step of every new name.
    Frame6_ = Frame(this, "Frame6", tr("Names other systems accept"));
    Check6_[0] = Control<QCheckBox>(
        Frame6_, "Check6(0)", tr("POSIX"),
        tr("Only A-Z, a-z, 0-9, \".\", \"_\" and \"-\": every other character becomes "
           "\"_\""));
    Check6_[1] = Control<QCheckBox>(
        Frame6_, "Check6(1)", tr("Windows"),
        tr("No < > : \" \\ | ? * or control characters, no final dot or space, no "
           "device name such as AUX, at most 255 characters; letter case ignored "
           "when names are compared"));
    Check6_[2] = Control<QCheckBox>(Frame6_, "Check6(2)", tr("ASCII"),
                                    tr("Letters transliterated to ASCII (Ærøskøbing gives "
                                       "AEroskobing), the rest removed"));
    auto* frame6 = new QHBoxLayout(Frame6_);
    // One loop adds all three portable-name check boxes in array order.
    for (QCheckBox* check : Check6_)
        frame6->addWidget(check);
    frame6->addStretch(1);

    // Files that belong together keep together.
    Companions_ = Control<QCheckBox>(
        this, "Companions", tr("Companion files follow"),
        tr("Files whose names differ only in their extension (IMG_0001.CR2, IMG_0001.JPG, "
           "IMG_0001.xmp) and sidecars named after one of them (IMG_0001.CR2.xmp) take the "
           "new name of the first selected one, with their own extensions, even when they "
           "are not selected; the counters count them once"));

    cmdCancel_ =
        Control<QPushButton>(this, "cmdCancel", tr("&Cancel"), tr("Cancel your selection"));
    // Only OK answers Enter; Cancel is not made a default.
    cmdCancel_->setAutoDefault(false);
    cmdOK_ = Control<QPushButton>(this, "cmdOK", tr("&OK"), tr("Save settings for ALL sessions"));
    cmdOK_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdOK_);

    // The frames stack top to bottom, and the stretch keeps the buttons at the bottom when the
    // dialog grows taller.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1_);
    layout->addWidget(Frame2_);
    layout->addWidget(Frame3_);
    layout->addWidget(Frame4_);
    layout->addWidget(Frame5_);
    layout->addWidget(Frame6_);
    layout->addWidget(Companions_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    NameControlsForAccessibility(this);
    // Both journal check boxes call the same slot, which sets the visibility of both boxes.
    connect(Check1_[0], &QCheckBox::toggled, this, &OptionsDialog::Check1_Click);
    connect(Check1_[1], &QCheckBox::toggled, this, &OptionsDialog::Check1_Click);
    connect(Check2_, &QCheckBox::toggled, this, &OptionsDialog::Check2_Click);
    connect(Command3_, &QPushButton::clicked, this, &OptionsDialog::Command3_Click);
    connect(Command1_, &QPushButton::clicked, this, &OptionsDialog::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &OptionsDialog::Command2_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &OptionsDialog::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &OptionsDialog::cmdCancel_Click);

    // FormLoad runs after the connections, so its setChecked calls already reach the click slots.
    FormLoad();
}

// Copies every setting into its control. It is called only from the constructor.
void OptionsDialog::FormLoad()
{
    Text6_->setText(settings_.Prog1);
    Text4_->setText(settings_.Prog2);
    Text5_->setText(settings_.Prog3);
    // The boxes start hidden; ticking a check box shows its box (blanks count as a path).
    Text3_->hide();
    Text2_->hide();
    Text1_->hide();
    Text3_->setText(settings_.UndoFile);
    // An empty stored path means the journal is off; cmdOK_Click stores an empty path for an
    // unticked one.
    Check1_[0]->setChecked(!settings_.UndoFile.isEmpty());
    Text2_->setText(settings_.LogFile);
    Check1_[1]->setChecked(!settings_.LogFile.isEmpty());
    Text1_->setText(settings_.batch);
    Check2_->setChecked(!settings_.batch.isEmpty());
    Check1_Click();
    Check2_Click();
    // The size is fitted and the dialog centred after the boxes are shown or hidden. Hidden boxes
    // keep their place anyway, so the size is the same either way.
    adjustSize();
    CenterOnScreen(this);
    (settings_.CenterOrSave == 1 ? Option2_ : Option1_)->setChecked(true);
    Check3_->setChecked(settings_.hidden);
    Companions_->setChecked(settings_.Companions);
    Check4_->setChecked(settings_.system);
    Check5_->setChecked(settings_.readonly);
    Subfolders_->setChecked(settings_.Subfolders);
    // A stored value outside the spin box's range is brought into it: -5 becomes 0 (All levels)
    // and 150 becomes 99.
    SubfolderDepth_->setValue(std::clamp<qint32>(settings_.SubfolderDepth, 0, 99));
    Folders_->setChecked(settings_.Folders);
    CounterPerFolder_->setChecked(settings_.CounterPerFolder);
    (settings_.CopyRename ? Option3_ : Option4_)->setChecked(true);
    HistoryLimit_->setValue(std::clamp<qint32>(settings_.HistoryLimit, 0, kMaxHistoryLimit));
    // A value that names no mode counts as none.
    const PortableModes portable = ParsePortableModes(settings_.Portable).value_or(PortableModes());
    Check6_[0]->setChecked(portable.testFlag(Portable::Posix));
    Check6_[1]->setChecked(portable.testFlag(Portable::Windows));
    Check6_[2]->setChecked(portable.testFlag(Portable::Ascii));
}

void OptionsDialog::Check1_Click()
{
    // Each box follows its own check box, so one slot serves both journals.
    Text3_->setVisible(Check1_[0]->isChecked());
    Text2_->setVisible(Check1_[1]->isChecked());
}

void OptionsDialog::Check2_Click()
{
    Text1_->setVisible(Check2_->isChecked());
}

// Shared by the three select buttons; each passes the box that should receive the chosen program.
void OptionsDialog::PickProgram(QLineEdit* box)
{
    // Linux programs have no ".exe": no default extension is added to a typed name, and
    // "All files" lists every file.
    const QString path = ShowFileDialog(files_, 1, QStringLiteral("Open"), QStringLiteral("*.exe"),
                                        {FileFilter{QStringLiteral("EXE"), QStringLiteral("*.exe")},
                                         FileFilter{tr("All files"), QStringLiteral("*.*")}},
                                        QCoreApplication::applicationDirPath(), QString());
    // Cancelling empties the box. A chosen path stays one word of the command line.
    box->setText(path.isEmpty() ? QString() : QuoteForCommandLine(path));
}

// Fills the before-each-file box.
void OptionsDialog::Command3_Click()
{
    PickProgram(Text6_);
}

// Fills the after-each-file box.
void OptionsDialog::Command1_Click()
{
    PickProgram(Text4_);
}

// Fills the at-the-end box.
void OptionsDialog::Command2_Click()
{
    PickProgram(Text5_);
}

void OptionsDialog::cmdOK_Click()
{
    // What a run would refuse, found now: nothing is written until it is put right.
    QStringList problems;
    // The first control with a problem gets the focus, so the user lands on the first thing to
    // change.
    QWidget* focus = nullptr;
    const auto note = [&](const QString& problem, QWidget* box) {
        // An empty string means the check passed and nothing is recorded.
        if (problem.isEmpty())
            return;
        problems << problem;
        if (!focus)
            focus = box;
    };
    struct Journal
    {
        QCheckBox* check;
        QLineEdit* box;
        QString what;
    };
    // In the order a run opens them.
    const Journal journals[] = {{Check1_[0], Text3_, tr("undo file")},
                                {Check2_, Text1_, tr("batch file")},
                                {Check1_[1], Text2_, tr("log file")}};
    // ticked and tickedBoxes grow together, so a problem's index into ticked also finds its box.
    QList<JournalChoice> ticked;
    QList<QLineEdit*> tickedBoxes;
    for (const Journal& j : journals) {
        // An unticked journal is not checked, whatever its box holds.
        if (j.check->isChecked()) {
            ticked.append(JournalChoice{j.what, j.box->text()});
            tickedBoxes << j.box;
        }
    }
    for (const JournalProblem& problem : JournalProblems(ticked))
        note(problem.text, tickedBoxes.at(problem.index));
    // All three commands are checked every time, empty or not, whatever HookProblem makes of their
    // text.
    note(HookProblem(tr("before each file"), Text6_->text()), Text6_);
    note(HookProblem(tr("after each file"), Text4_->text()), Text4_);
    note(HookProblem(tr("at the end"), Text5_->text()), Text5_);
    // On any problem all of them are shown in one message, the dialog stays open and no setting is
    // changed.
    if (!problems.isEmpty()) {
        prompt_.Message(problems.join(QLatin1Char('\n')), tr("Options"));
        if (focus)
            focus->setFocus();
        return;
    }

    // From here on every check has passed, and each control is written to its setting.
    settings_.Prog1 = Text6_->text();
    settings_.Prog2 = Text4_->text();
    settings_.Prog3 = Text5_->text();
    // An unticked journal is stored as an empty path, which FormLoad reads back as unticked.
    settings_.batch = Check2_->isChecked() ? Text1_->text() : QString();
    settings_.UndoFile = Check1_[0]->isChecked() ? Text3_->text() : QString();
    settings_.LogFile = Check1_[1]->isChecked() ? Text2_->text() : QString();
    // 2 stands for "Save position" and 1 for "Centre", the reverse of FormLoad's test.
    settings_.CenterOrSave = Option1_->isChecked() ? 2 : 1;
    settings_.CopyRename = Option3_->isChecked();
    settings_.HistoryLimit = HistoryLimit_->value();
    settings_.hidden = Check3_->isChecked();
    settings_.Companions = Companions_->isChecked();
    settings_.system = Check4_->isChecked();
    settings_.readonly = Check5_->isChecked();
    settings_.Subfolders = Subfolders_->isChecked();
    settings_.SubfolderDepth = SubfolderDepth_->value();
    settings_.Folders = Folders_->isChecked();
    settings_.CounterPerFolder = CounterPerFolder_->isChecked();
    // The modes start empty and gain one flag per ticked box; the text form is what FormLoad
    // parses again.
    PortableModes portable;
    portable.setFlag(Portable::Posix, Check6_[0]->isChecked());
    portable.setFlag(Portable::Windows, Check6_[1]->isChecked());
    portable.setFlag(Portable::Ascii, Check6_[2]->isChecked());
    settings_.Portable = PortableModesText(portable);
    // SettingsApplied is emitted before the dialog closes, once every setting has been written.
    emit SettingsApplied();
    accept();
}

void OptionsDialog::cmdCancel_Click()
{
    // The settings are left exactly as FormLoad found them.
    reject();
}
