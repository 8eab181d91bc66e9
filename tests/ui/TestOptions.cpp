// The Options dialog driven by its controls' names: what it shows, when its boxes show, what
// OK and Cancel leave in the settings and in the main window, and the checks that keep a run
// from failing on a journal or a program.
#include "ShellFakes.h"
#include "base/CommandLine.h"
#include "run/Hooks.h"
#include "settings/AppSettings.h"
#include "settings/OptionChecks.h"
#include "ui/FileDialogs.h"
#include "ui/OptionsDialog.h"

#include "base/RawName.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <sys/stat.h>

using fixtures::Join;
using fixtures::TempDir;
using fixtures::WriteFile;

namespace {

// Writes the contents, then sets the permission bits, and reports false if either step fails. The
// default 0755 lets everyone execute the file; okRefuses passes 0644 to make a file that PATH
// lookup finds but that is not executable.
bool MakeExecutable(const QByteArray& path, const QByteArray& contents, mode_t mode = 0755)
{
    return WriteFile(path, contents) && ::chmod(path.constData(), mode) == 0;
}

} // namespace

// The private slots run as test functions: initTestCase runs once, and init and cleanup wrap every
// test. Most tests build an OptionsDialog straight on settings_ with the recording seams.
// throughMainWindow, historyLimit and portableModesReachTheRun open it from the fixture's main
// window instead.
class TestOptions : public QObject
{
    Q_OBJECT

private:
    // Holds the main window, its folder and its prompt for the tests that go through the window.
    // cleanup drops the window so that each such test opens its own.
    WindowFixture f_;
    // Reset to the defaults in init. The dialog reads it when built and writes it on OK, so tests
    // fill it before OpenDialog and read it after OK or Cancel.
    AppSettings settings_;
    // Records the texts and titles of messages instead of showing them, so a refused OK can be
    // checked word for word.
    RecordingPrompt prompt_;
    // Answers queued in answers are handed back one per file dialog, and every request is kept in
    // requests for the pickers test to inspect.
    ScriptedFileDialogs dialogs_;
    // Destroyed in cleanup before the window, so no dialog outlives the test that made it.
    std::unique_ptr<OptionsDialog> d_;
    // Replaced in init, so each test gets its own empty folder for journals and scripts.
    std::unique_ptr<TempDir> tmp_;
    // okRefuses and checksThatPass narrow PATH to their own bin folder, so cleanup puts this value
    // back after every test.
    QByteArray oldPath_;

    // The prompt and file-dialog seams are reset first, so messages and requests from an earlier
    // opening in the same test are not counted. The dialog reads settings_ as it is built, so
    // callers must fill settings_ before calling this. show() is needed because the isVisible
    // checks on the boxes are false for any widget whose window was never shown.
    void OpenDialog()
    {
        prompt_ = RecordingPrompt();
        dialogs_ = ScriptedFileDialogs();
        d_ = std::make_unique<OptionsDialog>(settings_, dialogs_, prompt_);
        d_->show();
    }
    // Searches every descendant by object name. A missing control prints a warning naming it
    // before the null pointer is used, which points a failing test at a renamed control.
    template <typename T> T* Get(const char* name)
    {
        T* child = d_->findChild<T*>(QLatin1String(name));
        if (!child)
            qWarning("no control %s", name);
        return child;
    }
    QLineEdit* Box(const char* name) { return Get<QLineEdit>(name); }
    QAbstractButton* Button(const char* name) { return Get<QAbstractButton>(name); }
    // setChecked emits toggled only when the state changes, and that signal runs the dialog's own
    // handlers just as a click would.
    void Tick(const char* name, bool on) { Button(name)->setChecked(on); }
    // Clicks instead of calling accept(), so the button's clicked path runs, including the checks
    // that can refuse OK.
    void Ok() { QTest::mouseClick(Get<QPushButton>("cmdOK"), Qt::LeftButton); }

private slots:
    // PATH is saved after SetUpEnvironment, so restoring it returns to the fixture's environment
    // and not the one the test runner started with.
    void initTestCase()
    {
        QVERIFY(f_.home.isValid());
        f_.SetUpEnvironment();
        oldPath_ = qgetenv("PATH");
    }
    // Each test starts from the default settings and a new temporary folder.
    void init()
    {
        settings_ = AppSettings::Defaults();
        tmp_ = std::make_unique<TempDir>();
    }
    // The dialog goes first, then the window, then PATH is restored for the next test.
    void cleanup()
    {
        d_.reset();
        f_.w.reset();
        qputenv("PATH", oldPath_);
    }

    // One row per control: its object name, the caption the test reads from it and its tooltip.
    // Line edits and the spin box have an empty caption column because controls() reads no text
    // from them. Group boxes have an empty tooltip.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        QTest::newRow("Frame1") << "Frame1"
                                << "Save windows position when ending"
                                << "";
        QTest::newRow("Option1")
            << "Option1"
            << "Save windows position when ending"
            << "Program will position itself at the last position when you exit the program "
               "last time";
        QTest::newRow("Option2") << "Option2"
                                 << "Centre windows on screen"
                                 << "Program will center itself in your screen";
        QTest::newRow("Frame2") << "Frame2"
                                << "Others "
                                << "";
        // The parenthesised index is part of the object name itself; findChild matches it as a
        // plain string.
        QTest::newRow("Check1(0)")
            << "Check1(0)"
            << "Create an undo file"
            << "It will be a shell script, so don't forget to add .sh to file's name";
        QTest::newRow("Text3") << "Text3"
                               << ""
                               << "It will be a shell script, so don't forget to add .sh to "
                                  "file's name";
        QTest::newRow("Check1(1)")
            << "Check1(1)"
            << "Create a log file"
            << "This log file will contain date, time, original file's name an new name.";
        QTest::newRow("Text2")
            << "Text2"
            << ""
            << "This log file will contain date, time, original file's name an new name.";
        QTest::newRow("Option3") << "Option3"
                                 << "Rename files"
                                 << "Files will be renamed";
        QTest::newRow("Option4") << "Option4"
                                 << "Copy files"
                                 << "Files will be copied";
        QTest::newRow("Frame3") << "Frame3"
                                << "Create a shell script instead of renaming files"
                                << "";
        QTest::newRow("Check2")
            << "Check2"
            << "Yes"
            << "It's a shell script, so, don't forget to add .sh at the end of the name";
        QTest::newRow("Text1") << "Text1"
                               << ""
                               << "This is a shell script. Don't forget to add .sh";
        QTest::newRow("Frame4") << "Frame4"
                                << "Files to include "
                                << "";
        QTest::newRow("Check3") << "Check3"
                                << "Hidden"
                                << "Hidden files will be (or not) inclued in list containing files";
        QTest::newRow("Check4")
            << "Check4"
            << "System"
            << "Systems files will be (or not) inclued in list containing files";
        QTest::newRow("Check5")
            << "Check5"
            << "Read Only"
            << "Rad Only files will be (or not) inclued in list containing files";
        QTest::newRow("Frame5") << "Frame5"
                                << "Launch"
                                << "";
        QTest::newRow("Label3") << "Label3"
                                << "Before each file"
                                << "";
        QTest::newRow("Command3") << "Command3"
                                  << "select"
                                  << "Clic to select a program";
        QTest::newRow("Text6") << "Text6"
                               << ""
                               << "Enter a program to launch before  each file is renamed, "
                                  "include %1 to have file's name as parameter for program";
        QTest::newRow("Label1") << "Label1"
                                << "After each file"
                                << "";
        QTest::newRow("Command1") << "Command1"
                                  << "select"
                                  << "Clic to select a program";
        QTest::newRow("Text4") << "Text4"
                               << ""
                               << "Enter a program to launch after each file is renamed, "
                                  "include %1 to have file's name as parameter for program";
        QTest::newRow("Label2") << "Label2"
                                << "At the end"
                                << "";
        QTest::newRow("Command2") << "Command2"
                                  << "select"
                                  << "Clic to select a program";
        QTest::newRow("Text5") << "Text5"
                               << ""
                               << "Enter a program to launch when process is finished, "
                                  "include %1 to have file's name as parameter for program ";
        QTest::newRow("cmdCancel") << "cmdCancel"
                                   << "&Cancel"
                                   << "Cancel your selection";
        QTest::newRow("Frame6") << "Frame6"
                                << "Names other systems accept"
                                << "";
        // The three Check6 boxes hold the portable-name modes that okWrites and opening read back
        // from the Portable setting.
        QTest::newRow("Check6(0)")
            << "Check6(0)"
            << "POSIX"
            << "Only A-Z, a-z, 0-9, \".\", \"_\" and \"-\": every other character becomes \"_\"";
        QTest::newRow("Check6(1)") << "Check6(1)"
                                   << "Windows"
                                   << "No < > : \" \\ | ? * or control characters, no final dot "
                                      "or space, no device name such as AUX, at most 255 "
                                      "characters; letter case ignored when names are compared";
        QTest::newRow("Check6(2)")
            << "Check6(2)"
            << "ASCII"
            << QStringLiteral("Letters transliterated to ASCII (Ærøskøbing gives AEroskobing), "
                              "the rest removed");
        // Shared by the label and the spin box, so hovering over either gives the same
        // explanation.
        const char* historyTip = "How many of the last runs the history keeps, to look at and "
                                 "undo them; the oldest go first. None: runs are not recorded.";
        QTest::newRow("HistoryLabel") << "HistoryLabel"
                                      << "Runs kept in the &history" << historyTip;
        QTest::newRow("HistoryLimit") << "HistoryLimit"
                                      << "" << historyTip;
        QTest::newRow("cmdOK") << "cmdOK"
                               << "&OK"
                               << "Save settings for ALL sessions";
    }
    // The text is read by widget type: a button's text, a group box's title or a label's text. Any
    // other widget leaves text empty, so its caption column must be empty too. Every row also
    // checks the window title, that OK is the default button Enter presses, and that the title bar
    // has no close button.
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        OpenDialog();
        QCOMPARE(d_->windowTitle(), QStringLiteral("Options"));
        QWidget* control = d_->findChild<QWidget*>(name);
        QVERIFY(control);
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(control))
            text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(control))
            text = g->title();
        else if (auto* l = qobject_cast<QLabel*>(control))
            text = l->text();
        QCOMPARE(text, caption);
        QCOMPARE(control->toolTip(), tip);
        QVERIFY(Get<QPushButton>("cmdOK")->isDefault());
        QVERIFY(!(d_->windowFlags() & Qt::WindowCloseButtonHint));
    }

    // Opening: boxes from the paths (blanks count), their text boxes shown with them.
    void opening_data()
    {
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<int>("centerOrSave");
        QTest::addColumn<bool>("copyRename");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << 1 << true;
        QTest::newRow("all set") << "/t/undo.sh"
                                 << "/t/log.txt"
                                 << "/t/batch.sh" << 2 << false;
        QTest::newRow("blanks") << "   "
                                << ""
                                << " " << 5 << true;
    }
    // Portable is "ascii,posix" only when copyRename is false, so one setting string checks that
    // both named modes tick and Windows stays unticked. An empty string must leave all three
    // unticked. The hook texts are compared verbatim, with %1 left untouched.
    void opening()
    {
        QFETCH(QString, undo);
        QFETCH(QString, log);
        QFETCH(QString, batch);
        QFETCH(int, centerOrSave);
        QFETCH(bool, copyRename);
        settings_.UndoFile = undo;
        settings_.LogFile = log;
        settings_.batch = batch;
        settings_.CenterOrSave = qint16(centerOrSave);
        settings_.CopyRename = copyRename;
        settings_.hidden = false;
        settings_.system = true;
        settings_.readonly = false;
        settings_.Prog1 = QStringLiteral("a %1");
        settings_.Prog2 = QStringLiteral("b");
        settings_.Prog3 = QStringLiteral("c");
        settings_.Portable = copyRename ? QString() : QStringLiteral("ascii,posix");
        OpenDialog();
        QCOMPARE(Button("Check1(0)")->isChecked(), !undo.isEmpty());
        QCOMPARE(Box("Text3")->isVisible(), !undo.isEmpty());
        QCOMPARE(Box("Text3")->text(), undo);
        QCOMPARE(Button("Check1(1)")->isChecked(), !log.isEmpty());
        QCOMPARE(Box("Text2")->isVisible(), !log.isEmpty());
        QCOMPARE(Box("Text2")->text(), log);
        QCOMPARE(Button("Check2")->isChecked(), !batch.isEmpty());
        QCOMPARE(Box("Text1")->isVisible(), !batch.isEmpty());
        QCOMPARE(Button("Option2")->isChecked(), centerOrSave == 1);
        QCOMPARE(Button("Option1")->isChecked(), centerOrSave != 1);
        QCOMPARE(Button("Option3")->isChecked(), copyRename);
        QCOMPARE(Button("Option4")->isChecked(), !copyRename);
        QVERIFY(!Button("Check3")->isChecked());
        QVERIFY(Button("Check4")->isChecked());
        QVERIFY(!Button("Check5")->isChecked());
        QCOMPARE(Box("Text6")->text(), QStringLiteral("a %1"));
        QCOMPARE(Box("Text4")->text(), QStringLiteral("b"));
        QCOMPARE(Box("Text5")->text(), QStringLiteral("c"));
        QCOMPARE(Button("Check6(0)")->isChecked(), !copyRename);
        QVERIFY(!Button("Check6(1)")->isChecked());
        QCOMPARE(Button("Check6(2)")->isChecked(), !copyRename);
    }

    // The undo box starts hidden because the defaults hold no undo path. Ticking a check shows its
    // own box, and it shows empty. Unticking one journal's check leaves the other's box as it was.
    void boxesFollowTheirChecks()
    {
        OpenDialog();
        QVERIFY(!Box("Text3")->isVisible());
        Tick("Check1(0)", true);
        QVERIFY(Box("Text3")->isVisible());
        QCOMPARE(Box("Text3")->text(), QString());
        QVERIFY(!Box("Text2")->isVisible());
        Tick("Check1(1)", true);
        Tick("Check1(0)", false);
        QVERIFY(!Box("Text3")->isVisible());
        QVERIFY(Box("Text2")->isVisible());
        Tick("Check2", true);
        QVERIFY(Box("Text1")->isVisible());
        Tick("Check2", false);
        QVERIFY(!Box("Text1")->isVisible());
        // A hidden box keeps its place: the dialog does not change size.
        const QSize size = d_->size();
        Tick("Check2", true);
        QCOMPARE(d_->size(), size);
        // Resized, the paths' boxes take the width.
        const int box = Box("Text1")->width();
        d_->resize(size + QSize(200, 100));
        // QTRY polls while events are processed, because the layout gives the new width only after
        // the resize is handled.
        QTRY_VERIFY(Box("Text1")->width() > box);
    }

    // OK writes what the controls say; a cleared box empties its path whatever its text.
    void okWrites()
    {
        const QByteArray dir = tmp_->bytes();
        // The three paths are set so the test can show that a ticked box stores its new text while
        // an unticked one stores nothing.
        settings_.UndoFile = QString::fromUtf8(Join(dir, "old-undo.sh"));
        settings_.LogFile = QString::fromUtf8(Join(dir, "old.log"));
        settings_.batch = QString::fromUtf8(Join(dir, "batch.sh"));
        OpenDialog();
        QSignalSpy applied(d_.get(), &OptionsDialog::SettingsApplied);
        Tick("Check1(1)", false); // Text2 keeps its old text
        Tick("Check2", false);
        Box("Text3")->setText(QString::fromUtf8(Join(dir, "undo.sh")));
        // Ticking one radio button unticks its partner, so Option1 gives CenterOrSave 2 and
        // Option4 gives CopyRename false.
        Tick("Option1", true);
        Tick("Option4", true);
        Tick("Check3", false);
        Tick("Check5", false);
        // sh is found on the restored PATH, so this hook passes the program checks.
        Box("Text6")->setText(QStringLiteral("sh -c 'true' %1"));
        // A blank hook is stored as typed and is not checked at all.
        Box("Text5")->setText(QStringLiteral("   "));
        // Check6(0) stays at its default, unticked, so the stored modes are exactly Windows and
        // ASCII, in that order: "windows,ascii".
        Tick("Check6(1)", true);
        Tick("Check6(2)", true);
        Ok();
        // On failure, QVERIFY2 prints every recorded message, so an unexpected refusal shows its
        // reason.
        QVERIFY2(prompt_.messages.isEmpty(), qPrintable(prompt_.messages.join(QLatin1Char('\n'))));
        // OK must announce the applied settings exactly once.
        QCOMPARE(applied.count(), 1);
        QCOMPARE(d_->result(), int(QDialog::Accepted));
        QVERIFY(!d_->isVisible());
        QCOMPARE(settings_.UndoFile, QString::fromUtf8(Join(dir, "undo.sh")));
        QCOMPARE(settings_.LogFile, QString());
        QCOMPARE(settings_.batch, QString());
        QCOMPARE(settings_.CenterOrSave, qint16(2));
        QCOMPARE(settings_.CopyRename, false);
        QCOMPARE(settings_.hidden, false);
        // Check4 was not touched, so system keeps the ticked state it had on opening.
        QCOMPARE(settings_.system, true);
        QCOMPARE(settings_.readonly, false);
        QCOMPARE(settings_.Prog1, QStringLiteral("sh -c 'true' %1"));
        // Text4 was never edited and the defaults hold no program, so Prog2 stays empty.
        QCOMPARE(settings_.Prog2, QString());
        QCOMPARE(settings_.Prog3, QStringLiteral("   ")); // blank: the hook is off
        QCOMPARE(settings_.Portable, QStringLiteral("windows,ascii"));
    }

    // "select": the file dialog as the pickers call it; Cancel empties the box; Cancel of
    // the Options after a picker keeps every setting.
    void pickers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("before") << "Command3"
                                << "Text6"
                                << "/usr/bin/tool"
                                << "/usr/bin/tool";
        QTest::newRow("after, blanks") << "Command1"
                                       << "Text4"
                                       << "/opt/my tools/it's.sh"
                                       << "'/opt/my tools/it'\\''s.sh'";
        QTest::newRow("end, cancelled") << "Command2"
                                        << "Text5"
                                        << ""
                                        << "";
    }
    // All three programs start as "old". That shows a cancelled picker clearing its box, and also
    // that Cancel of the Options then writes none of the boxes back.
    void pickers()
    {
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(QString, answer);
        QFETCH(QString, text);
        settings_.Prog1 = settings_.Prog2 = settings_.Prog3 = QStringLiteral("old");
        OpenDialog();
        // With no answer queued, the seam answers as a cancelled dialog does.
        if (!answer.isEmpty())
            dialogs_.answers << answer;
        QTest::mouseClick(d_->findChild<QPushButton*>(button), Qt::LeftButton);
        // Exactly one request per click; every picker asks the same thing, checked field by field
        // below.
        QCOMPARE(dialogs_.requests.size(), 1);
        const FileDialogRequest& r = dialogs_.requests.first();
        QVERIFY(r.open);
        QCOMPARE(r.title, QStringLiteral("Open"));
        QCOMPARE(r.initialFile, QStringLiteral("*.exe"));
        QCOMPARE(r.filters.size(), 2);
        QCOMPARE(r.filters.at(0).description, QStringLiteral("EXE"));
        QCOMPARE(r.filters.at(0).pattern, QStringLiteral("*.exe"));
        QCOMPARE(r.filters.at(1).description, QStringLiteral("All files"));
        QCOMPARE(r.filters.at(1).pattern, QStringLiteral("*.*"));
        QCOMPARE(r.initialDirectory, QCoreApplication::applicationDirPath());
        QCOMPARE(r.defaultExtension, QString());
        QCOMPARE(d_->findChild<QLineEdit*>(box)->text(), text);
        // The quoted path is one word again for the run.
        if (!answer.isEmpty())
            QCOMPARE(SplitCommandLine(text), QStringList{answer});

        // Cancel must leave settings_ untouched even though a box now differs from it.
        QTest::mouseClick(Get<QPushButton>("cmdCancel"), Qt::LeftButton);
        QCOMPARE(d_->result(), int(QDialog::Rejected));
        QCOMPARE(settings_.Prog1, QStringLiteral("old"));
        QCOMPARE(settings_.Prog2, QStringLiteral("old"));
        QCOMPARE(settings_.Prog3, QStringLiteral("old"));
    }

    // Each filter becomes "description (patterns)". "*.*" becomes "*" so that names without a dot
    // still match. Patterns joined by semicolons are joined by spaces instead, which is the form
    // QFileDialog reads.
    void nameFiltersOfTheFileDialog()
    {
        QCOMPARE(NameFilters({FileFilter{QStringLiteral("EXE"), QStringLiteral("*.exe")},
                              FileFilter{QStringLiteral("All files"), QStringLiteral("*.*")},
                              FileFilter{QStringLiteral("Pages"), QStringLiteral("*.htm;*.html")}}),
                 QStringList({QStringLiteral("EXE (*.exe)"), QStringLiteral("All files (*)"),
                              QStringLiteral("Pages (*.htm *.html)")}));
    }

    // The QFileDialog behind the seam: title, filters with the first chosen, folder, mode;
    // the chosen path, or nothing on Cancel.
    void widgetFileDialog_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("accept");
        QTest::newRow("open, chosen") << true << true;
        QTest::newRow("open, cancelled") << true << false;
        QTest::newRow("save, chosen") << false << true;
    }
    // A real QFileDialog runs modally inside GetFileName. A zero-delay timer fires once that
    // dialog's event loop is running, records what the dialog shows and then accepts or rejects
    // it. The recorded list holds the title, both filters, the selected filter, the folder, and
    // the accept and file modes as numbers. The open case picks the file written just below,
    // because ExistingFile mode accepts only an existing file.
    void widgetFileDialog()
    {
        QFETCH(bool, open);
        QFETCH(bool, accept);
        QVERIFY(WriteFile(Join(tmp_->bytes(), "tool"), "#!/bin/sh\n"));
        // Save: a new name (an existing one would make the dialog ask before replacing).
        const QString chosen =
            tmp_->path() + (open ? QStringLiteral("/tool") : QStringLiteral("/new.sh"));
        FileDialogRequest request;
        request.open = open;
        request.title = QStringLiteral("Open");
        request.filters = {FileFilter{QStringLiteral("EXE"), QStringLiteral("*.exe")},
                           FileFilter{QStringLiteral("All files"), QStringLiteral("*.*")}};
        request.initialDirectory = tmp_->path();
        QStringList seen;
        // The locals captured by reference are used while GetFileName is still waiting inside the
        // dialog's event loop.
        QTimer::singleShot(0, this, [&]() {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // If the active modal widget is not a QFileDialog, nothing is recorded, and the
            // comparison with seen then fails.
            if (!dialog)
                return;
            seen << dialog->windowTitle() << dialog->nameFilters() << dialog->selectedNameFilter()
                 << dialog->directory().absolutePath() << QString::number(int(dialog->acceptMode()))
                 << QString::number(int(dialog->fileMode()));
            if (accept) {
                dialog->selectFile(chosen);
                static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept checks the name
            } else {
                dialog->reject();
            }
        });
        // Never left waiting, whatever happens above.
        QTimer::singleShot(10000, this, []() {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        WidgetFileDialogs dialogs;
        const QString result = dialogs.GetFileName(request);
        // The selected filter appears twice: once in the list of filters and once as the one
        // chosen first.
        QCOMPARE(
            seen,
            QStringList(
                {QStringLiteral("Open"), QStringLiteral("EXE (*.exe)"),
                 QStringLiteral("All files (*)"), QStringLiteral("EXE (*.exe)"), tmp_->path(),
                 QString::number(int(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave)),
                 QString::number(int(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile))}));
        QCOMPARE(result, accept ? chosen : QString());
    }

    // What a run would refuse is refused by OK: the message names it, nothing is written,
    // the dialog stays open.
    void okRefuses_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text"); // "DIR" is the test directory
        QTest::addColumn<QString>("message");
        QTest::newRow("log in a missing folder")
            << "Check1(1)"
            << "Text2"
            << "DIR/nowhere/log.txt"
            << "The log file \"DIR/nowhere/log.txt\" cannot be created: the folder DIR/nowhere "
               "does not exist.";
        QTest::newRow("batch is a folder") << "Check2"
                                           << "Text1"
                                           << "DIR"
                                           << "The batch file \"DIR\" is a folder, not a file.";
        QTest::newRow("undo with a tilde")
            << "Check1(0)"
            << "Text3"
            << "~/undo.sh"
            << "The undo file \"~/undo.sh\" begins with \"~\", which is not replaced by your "
               "home folder: type the full path.";
        QTest::newRow("hook not on PATH")
            << ""
            << "Text6"
            << "velmora-missing-tool %1"
            << "The program to launch before each file cannot be found: there is no program "
               "\"velmora-missing-tool\" on PATH.";
        QTest::newRow("hook with an open quote")
            << ""
            << "Text4"
            << "tool 'a b %1"
            << "The program to launch after each file has a quote that is not closed: tool 'a "
               "b %1";
        QTest::newRow("hook script without interpreter line")
            << ""
            << "Text5"
            << "noshebang"
            << "The program to launch at the end, \"DIR/bin/noshebang\", cannot be started: a "
               "script needs a first line such as #!/bin/sh.";
        QTest::newRow("hook that is not executable")
            << ""
            << "Text6"
            << "DIR/bin/plain"
            << "The program to launch before each file, \"DIR/bin/plain\", is not executable.";
    }
    // bin holds three files. noshebang is executable but has no interpreter line. plain has one
    // but mode 0644. tool is executable with a #! line and is used to put the hook right. PATH is
    // narrowed to bin, so no other program on the machine can satisfy a lookup.
    void okRefuses()
    {
        QFETCH(QString, check);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const QString dir = tmp_->path();
        const QByteArray bin = Join(tmp_->bytes(), "bin");
        QCOMPARE(::mkdir(bin.constData(), 0755), 0);
        QVERIFY(MakeExecutable(Join(bin, "noshebang"), "echo hi\n"));
        QVERIFY(MakeExecutable(Join(bin, "plain"), "#!/bin/sh\n", 0644));
        QVERIFY(MakeExecutable(Join(bin, "tool"), "#!/bin/sh\n"));
        qputenv("PATH", bin);
        // "keep" is a relative journal, which passes the checks. Its surviving unchanged shows
        // that a refused OK writes nothing.
        settings_.UndoFile = QStringLiteral("keep");
        OpenDialog();
        if (!check.isEmpty())
            Tick(check.toLatin1().constData(), true);
        auto* edit = d_->findChild<QLineEdit*>(box);
        edit->setText(QString(text).replace(QStringLiteral("DIR"), dir));
        // Check3 is unticked before OK so the settings can show whether anything was written.
        // After a refusal hidden must still hold its old, ticked value.
        Tick("Check3", false);
        Ok();
        QCOMPARE(prompt_.messages,
                 QStringList{QString(message).replace(QStringLiteral("DIR"), dir)});
        QCOMPARE(prompt_.titles, QStringList{QStringLiteral("Options")});
        QVERIFY(d_->isVisible());
        // Either the offending box has the focus, or no widget in the application has it at all.
        QVERIFY(edit->hasFocus() || !QApplication::focusWidget());
        QCOMPARE(settings_.UndoFile, QStringLiteral("keep"));
        QVERIFY(settings_.hidden);

        // Put right, OK goes through.
        if (!check.isEmpty())
            Tick(check.toLatin1().constData(), false);
        else
            edit->setText(QStringLiteral("tool %1"));
        Tick("Check1(0)", false);
        Ok();
        // Still the single message from before: the second OK raised no new one.
        QCOMPARE(prompt_.messages.size(), 1);
        QVERIFY(!d_->isVisible());
        // hidden now reads false, so the second OK did write the settings.
        QVERIFY(!settings_.hidden);
    }

    // As the run would use them: a relative journal is written in each run's directory, a
    // hook that names the file itself or a relative program depends on the run.
    void checksThatPass_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("hook");
        QTest::newRow("relative journal") << "undo.sh"
                                          << "";
        QTest::newRow("relative journal in a folder") << "journals/undo.sh"
                                                      << "";
        QTest::newRow("existing file") << "DIR/existing.txt"
                                       << "";
        QTest::newRow("new file") << "DIR/new file.sh"
                                  << "";
        QTest::newRow("hook on PATH") << ""
                                      << "tool --flag \"%1\"";
        QTest::newRow("hook by absolute path") << ""
                                               << "'DIR/bin/tool' %1";
        QTest::newRow("hook relative to the run") << ""
                                                  << "./local-tool %1";
        QTest::newRow("hook is the file") << ""
                                          << "%1 --run";
        QTest::newRow("blank hook") << ""
                                    << "    ";
    }
    // An empty journal column is replaced by the relative name "x", so hook rows test only the
    // hook. An empty hook gives no problem. An empty string back means the value is accepted.
    void checksThatPass()
    {
        QFETCH(QString, journal);
        QFETCH(QString, hook);
        const QString dir = tmp_->path();
        const QByteArray bin = Join(tmp_->bytes(), "bin");
        QCOMPARE(::mkdir(bin.constData(), 0755), 0);
        QVERIFY(MakeExecutable(Join(bin, "tool"), "#!/bin/sh\n"));
        QVERIFY(WriteFile(Join(tmp_->bytes(), "existing.txt"), "x"));
        qputenv("PATH", bin);
        journal.replace(QStringLiteral("DIR"), dir);
        hook.replace(QStringLiteral("DIR"), dir);
        QCOMPARE(JournalPathProblem(QStringLiteral("undo file"),
                                    journal.isEmpty() ? QStringLiteral("x") : journal),
                 QString());
        // The label is the phrase the message would carry, as in okRefuses' "at the end".
        QCOMPARE(HookProblem(QStringLiteral("at the end"), hook), QString());
    }

    // Only the third choice repeats a path, so there is one problem. It is reported at index 2,
    // the later of the pair, and its text names the earlier choice first.
    void twoJournalsOnOneFile()
    {
        const QList<JournalProblem> problems =
            JournalProblems({JournalChoice{QStringLiteral("undo file"), QStringLiteral("j.sh")},
                             JournalChoice{QStringLiteral("batch file"), QStringLiteral("b.sh")},
                             JournalChoice{QStringLiteral("log file"), QStringLiteral("j.sh")}});
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems.first().index, 2);
        QCOMPARE(problems.first().text,
                 QStringLiteral("The undo file and the log file are the same file \"j.sh\"."));
    }

    // A ticked box left blank means no journal: OK stores what the box holds, and two blank
    // boxes are not one file.
    void blankJournalIsStored()
    {
        settings_.UndoFile.clear();
        OpenDialog();
        Tick("Check1(0)", true);
        Get<QLineEdit>("Text3")->setText(QStringLiteral("   "));
        Tick("Check1(1)", true);
        Get<QLineEdit>("Text2")->setText(QString());
        Ok();
        QCOMPARE(prompt_.messages, QStringList());
        QVERIFY(!d_->isVisible());
        QCOMPARE(settings_.UndoFile, QStringLiteral("   "));
        QCOMPARE(settings_.LogFile, QString());
    }

    // Through the main window: "&Options" opens the dialog; OK refreshes the list, panel 3
    // and the journal labels; Cancel leaves them.
    void throughMainWindow()
    {
        f_.Open({".hidden", "a.txt", "b.txt"});
        QCOMPARE(f_.Listed(), QStringList({".hidden", "a.txt", "b.txt"}));
        QCOMPARE(f_.Action(QStringLiteral("moptions"))->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+O")));
        const QByteArray dir = f_.dir->bytes();

        f_.Action(QStringLiteral("moptions"))->trigger();
        auto* dialog = f_.w->findChild<OptionsDialog*>(QStringLiteral("doptions"));
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        dialog->findChild<QAbstractButton*>(QStringLiteral("Check3"))->setChecked(false);
        dialog->findChild<QAbstractButton*>(QStringLiteral("Check2"))->setChecked(true);
        dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("batch.sh"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")),
                          Qt::LeftButton);
        // QTRY waits until the dialog is no longer a child of the window after it closes.
        QTRY_VERIFY(!f_.w->findChild<OptionsDialog*>(QStringLiteral("doptions")));
        QCOMPARE(f_.Listed().size(), 3);
        // Cancel left batch off even though Check2 and Text1 had been changed.
        QCOMPARE(f_.Get<QLabel>(QStringLiteral("etat3"))->text(),
                 QStringLiteral("Batch file not active"));
        QVERIFY(f_.w->Settings().hidden);

        // A row is selected before OK so that the refresh can be seen to reset panel 4.
        f_.Select({1});
        f_.Action(QStringLiteral("moptions"))->trigger();
        dialog = f_.w->findChild<OptionsDialog*>(QStringLiteral("doptions"));
        QVERIFY(dialog);
        dialog->findChild<QAbstractButton*>(QStringLiteral("Check3"))->setChecked(false);
        dialog->findChild<QAbstractButton*>(QStringLiteral("Check2"))->setChecked(true);
        dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("batch.sh"));
        dialog->findChild<QAbstractButton*>(QStringLiteral("Check1(0)"))->setChecked(true);
        dialog->findChild<QLineEdit*>(QStringLiteral("Text3"))
            ->setText(QString::fromUtf8(Join(dir, "undo.sh")));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QTRY_VERIFY(!f_.w->findChild<OptionsDialog*>(QStringLiteral("doptions")));
        QVERIFY(f_.prompt.messages.isEmpty());
        // With hidden off, the refreshed list drops .hidden, and panel 3 now reads 2 to match the
        // two names.
        QCOMPARE(f_.Listed(), QStringList({"a.txt", "b.txt"}));
        QCOMPARE(f_.w->Panel(3), QStringLiteral("2"));
        QCOMPARE(f_.w->Panel(4), QStringLiteral("0"));
        QCOMPARE(f_.Get<QLabel>(QStringLiteral("etat1"))->text(),
                 QStringLiteral("Undo file active"));
        QCOMPARE(f_.Get<QLabel>(QStringLiteral("etat2"))->text(),
                 QStringLiteral("Log file not active"));
        QCOMPARE(f_.Get<QLabel>(QStringLiteral("etat3"))->text(),
                 QStringLiteral("Batch file active"));
        // The relative batch name is stored as typed.
        QCOMPARE(f_.w->Settings().batch, QStringLiteral("batch.sh"));
        QVERIFY(!f_.w->Settings().hidden);

        // Clearing the box switches the journal off whatever its text still holds.
        f_.Action(QStringLiteral("moptions"))->trigger();
        dialog = f_.w->findChild<OptionsDialog*>(QStringLiteral("doptions"));
        // Reopening shows the stored batch as ticked, which is where the next step starts from.
        QVERIFY(dialog->findChild<QAbstractButton*>(QStringLiteral("Check2"))->isChecked());
        dialog->findChild<QAbstractButton*>(QStringLiteral("Check2"))->setChecked(false);
        dialog->findChild<QAbstractButton*>(QStringLiteral("Check3"))->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QTRY_VERIFY(!f_.w->findChild<OptionsDialog*>(QStringLiteral("doptions")));
        QCOMPARE(f_.Get<QLabel>(QStringLiteral("etat3"))->text(),
                 QStringLiteral("Batch file not active"));
        // The path that was left in Text1 is not stored: the unticked check empties it.
        QCOMPARE(f_.w->Settings().batch, QString());
        QCOMPARE(f_.Listed().size(), 3);
        // Ticking hidden again brings .hidden back, so three names are listed and panel 3 reads 3.
        QCOMPARE(f_.w->Panel(3), QStringLiteral("3"));
    }

    // The history's limit typed in the Options: OK keeps it for the window's runs and the
    // settings file (which velmora-cli reads too), Cancel leaves it; 0 reads "None".
    void historyLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("kept");
        QTest::newRow("OK") << "7" << true << "7" << 7;
        QTest::newRow("OK, none") << "0" << true << "None" << 0;
        QTest::newRow("OK, beyond the top") << "999999" << true << "99999" << 99999;
        QTest::newRow("Cancel") << "7" << false << "100" << 100;
    }
    // selectAll makes the typed digits replace 100 instead of adding to it.
    void historyLimit()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, shown);
        QFETCH(int, kept);
        f_.Open({"a.txt"});
        QCOMPARE(f_.w->Settings().HistoryLimit, 100);
        f_.Action(QStringLiteral("moptions"))->trigger();
        auto* dialog = f_.w->findChild<OptionsDialog*>(QStringLiteral("doptions"));
        QVERIFY(dialog);
        auto* spin = dialog->findChild<QSpinBox*>(QStringLiteral("HistoryLimit"));
        QVERIFY(spin);
        QCOMPARE(spin->value(), 100);
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        QTest::mouseClick(
            dialog->findChild<QPushButton*>(QLatin1String(ok ? "cmdOK" : "cmdCancel")),
            Qt::LeftButton);
        QTRY_VERIFY(!f_.w->findChild<OptionsDialog*>(QStringLiteral("doptions")));
        QCOMPARE(f_.w->Settings().HistoryLimit, kept);
        // Opened again, the box shows what is kept.
        f_.Action(QStringLiteral("moptions"))->trigger();
        dialog = f_.w->findChild<OptionsDialog*>(QStringLiteral("doptions"));
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("HistoryLimit"))->text(), shown);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")),
                          Qt::LeftButton);
        QTRY_VERIFY(!f_.w->findChild<OptionsDialog*>(QStringLiteral("doptions")));
        f_.w->close();
        // The file is read after the window closes. It must hold the same value the window kept.
        QCOMPARE(LoadHistoryLimit(f_.Ini()), kept);
    }

    // The modes ticked in the Options are the last step of the window's Preview and Start.
    void portableModesReachTheRun()
    {
        f_.Open({"Report: 2024?.txt",
                 QByteArray("\xc3\x86r\xc3\xb8sk\xc3\xb8"
                            "bing.jpg"),
                 "aux.txt"});
        f_.w->SetRuleCapture([]() {
            RenameRules rules;
            rules.Prefix.nAction = PrefixKeep;
            rules.Extension.nAction = ExtKeep;
            return CapturedRules{true, rules, {}, {}};
        });
        f_.Action(QStringLiteral("moptions"))->trigger();
        auto* dialog = f_.w->findChild<OptionsDialog*>(QStringLiteral("doptions"));
        QVERIFY(dialog);
        dialog->findChild<QAbstractButton*>(QStringLiteral("Check6(1)"))->setChecked(true);
        dialog->findChild<QAbstractButton*>(QStringLiteral("Check6(2)"))->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QTRY_VERIFY(!f_.w->findChild<OptionsDialog*>(QStringLiteral("doptions")));
        f_.Select({0, 1, 2});
        // This Command3 is the main window's Start button, not the dialog's picker of the same
        // name.
        QTest::mouseClick(f_.Get<QPushButton>(QStringLiteral("Command3")), Qt::LeftButton);
        // Waits up to 60 seconds for the run to finish before the names are read.
        QTRY_VERIFY_WITH_TIMEOUT(!f_.w->Running(), 60000);
        QCOMPARE(fixtures::Names(f_.dir->bytes()),
                 (QList<QByteArray>{"AEroskobing.jpg", "Report_ 2024_.txt", "aux_.txt"}));
    }

    // For a person's eyes: VELMORA_SCREENSHOTS=folder saves the dialog as PNG.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("VELMORA_SCREENSHOTS not set");
        settings_.UndoFile = QStringLiteral("/home/someone/velmora/undo.sh");
        settings_.batch = QStringLiteral("   ");
        settings_.Prog1 = QStringLiteral("notify-send 'Renamed' %1");
        OpenDialog();
        // grab paints the dialog into a pixmap, and save returns false when the PNG cannot be
        // written.
        QVERIFY(d_->grab().save(folder + QStringLiteral("/doptions.png")));
    }
};

// QTEST_MAIN creates the application object and runs every private slot. The moc include supplies
// the meta-object code for a Q_OBJECT class defined in this .cpp file.
QTEST_MAIN(TestOptions)
#include "TestOptions.moc"
