// The file list's "New name" column: the names a run would give, as the rules change.
#include "base/RawName.h"
#include "shell/CommonDialogs.h"
#include "shell/ShellExecute.h"
#include "support/Fixtures.h"
#include "support/PrivateHome.h"
#include "support/RecordingPrompt.h"
#include "support/WindowFixture.h"
#include "ui/FileListModel.h"
#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>

using fixtures::Join;
using fixtures::TempDir;
using fixtures::WriteFile;

// Drives the main window through its widgets, found by object name, and checks the new-name column
// through the FileListModel. It compares the column with the command-line tool's dry-run output,
// then runs renames, previews and undos, and checks the resulting files on disk. Each test opens a
// fresh folder and window through Open, and cleanup destroys the window afterwards.
class TestNewNames : public QObject
{
    Q_OBJECT

private:
    // Owns the private home directory, the recording prompt, the window and the test folder. The
    // four references below alias its fields, and they can bind safely because fx_ is declared,
    // and so constructed, before them.
    WindowFixture fx_;
    QTemporaryDir& home_ = fx_.home;
    RecordingPrompt& prompt_ = fx_.prompt;
    // Resetting this reference destroys the fixture's own window, which is how cleanup closes the
    // window between tests.
    std::unique_ptr<MainWindow>& w_ = fx_.window;
    std::unique_ptr<TempDir>& dir_ = fx_.folder;

    // The order is: make the folder, let `prepare` change its files, write the settings, clear the
    // prompt, start the window. This order lets `prepare` alter sizes, dates or contents before
    // the window first lists the folder. A failing QVERIFY here only returns from this helper, so
    // the calling test goes on until its own checks fail.
    void Open(const QList<QByteArray>& files, const QByteArray& moreSettings = {},
              const std::function<void(const QByteArray&)>& prepare = {})
    {
        QVERIFY(fx_.MakeFolder(files));
        if (prepare)
            prepare(dir_->bytes());
        // `moreSettings` is appended inside the [Param] section. For example, "Portable=windows\n"
        // from sameAsCli becomes a second key under [Param].
        QVERIFY(fx_.WriteSettings("[Param]\nLastUseDate=1/1/24\n" + moreSettings));
        // A fresh prompt, so that messages from an earlier test or data row never count against
        // this one.
        prompt_ = RecordingPrompt();
        fx_.StartWindow(dir_->bytes());
    }
    // Looked up on every call instead of cached, so it always finds the view of the window that is
    // currently running.
    QTreeView* File1() { return w_->findChild<QTreeView*>(QStringLiteral("File1")); }
    // qobject_cast gives null if the view's model is not a FileListModel, so the callers depend on
    // the window installing that model.
    FileListModel* Model() { return qobject_cast<FileListModel*>(File1()->model()); }
    void SelectAll()
    {
        // Clicks the button named Command1, which these tests use to select every file before
        // applying rules.
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
    }
    // Polls for up to 20 s while the event loop keeps running, so a plan queued after a change can
    // start and finish. Every check of the column after a change must come after this wait.
    void WaitForPlan() { QTRY_VERIFY_WITH_TIMEOUT(!w_->Planner().Busy(), 20000); }

    // One user step: "Combo1=Upper Case" chooses, "Text4=5" types, "SSTab1=Size" picks a
    // tab, "Check3" or "Option3(1)" clicks; "Param/Portable=windows" is a setting the window
    // starts with.
    void Do(const QString& step)
    {
        // The step is split at the first '=' only, so a value may itself contain '='. A step
        // without '=' is a click: "Check3" gives the name "Check3" and an empty value.
        const qsizetype eq = step.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? step : step.left(eq);
        const QString value = eq < 0 ? QString() : step.mid(eq + 1);
        // QVERIFY2 reports the whole step text when no widget has that object name.
        QWidget* w = w_->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(step));
        // Tab widgets are matched by name before the type casts below. The loop visits every tab,
        // so when two tabs share a text the last one wins, and the QCOMPARE fails when none
        // matched.
        if (name.startsWith(QLatin1String("SSTab"))) {
            auto* bar = w->findChild<QTabBar*>();
            for (int i = 0; i < bar->count(); ++i)
                if (bar->tabText(i) == value)
                    bar->setCurrentIndex(i);
            QCOMPARE(bar->tabText(bar->currentIndex()), value);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // findText gives -1 for an unknown entry, which leaves the combo with no current item.
            // The QCOMPARE then reports the step instead of letting it pass silently.
            combo->setCurrentIndex(combo->findText(value));
            QCOMPARE(combo->currentText(), value);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // Sets the whole text at once, so only one change is signalled. Tests that need one
            // update per keystroke use QTest::keyClicks instead.
            edit->setText(value);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // click() toggles a check box or selects a radio button, and emits the same signals a
            // mouse click would.
            button->click();
        } else {
            QFAIL(qPrintable(QStringLiteral("cannot use ") + step));
        }
    }

    // The column as velmora-cli -n prints it: old, new and the mark of each row.
    QList<QByteArray> Column()
    {
        // Each row becomes "old  => new" followed by its marks, for example "b.txt  => Readme (2)
        // [taken]". Unselected rows print an empty new name, as in "a.txt  => ".
        QList<QByteArray> lines;
        for (int row = 0; row < Model()->Count(); ++row) {
            // The new name goes through NameToBytes, so names that are not UTF-8 compare byte for
            // byte with the tool's output.
            QByteArray line = Model()->Raw(row) + "  => " + NameToBytes(Model()->NewName(row));
            switch (Model()->NewNameMark(row)) {
            case FileListModel::Mark::Taken:
                line += "  [taken]";
                break;
            case FileListModel::Mark::Hidden:
                line += "  [hidden]";
                break;
            // Kept and Refused print the same mark, because sameAsCli folds every mark of the tool
            // other than taken and hidden into "[kept]".
            case FileListModel::Mark::Kept:
            case FileListModel::Mark::Refused:
                line += "  [kept]";
                break;
            default:
                break;
            }
            // Added after the kind mark, so a row can carry both a kind mark and "[typed]".
            if (Model()->IsEdited(row))
                line += "  [typed]";
            lines << line;
        }
        return lines;
    }

    // A user types over the new name of `row`: the row current, F2 (or a double click on the
    // cell), the text, Enter. False when no editor opened.
    bool TypeNewName(int row, const QString& text, bool doubleClick = false)
    {
        // Delegates to the fixture, which opens the editor with F2, or with a double click when
        // `doubleClick` is set, types the text and presses Enter.
        return WindowFixture::TypeNewName(File1(), row, text, doubleClick);
    }
    // Gives one "old|new" string per row of the preview list, for example "a.txt|A.txt". It gives
    // an empty list while no preview window is open.
    QStringList PreviewLines()
    {
        auto* preview = w_->findChild<QWidget*>(QStringLiteral("preview"));
        if (!preview)
            return {};
        auto* list = preview->findChild<QAbstractItemView*>(QStringLiteral("listPreview"));
        QStringList lines;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            lines << list->model()->index(r, 0).data().toString() + QLatin1Char('|') +
                         list->model()->index(r, 1).data().toString();
        return lines;
    }
    // A file that cannot be opened reads as empty, so a missing file fails a comparison with
    // expected contents instead of aborting the test.
    QByteArray Contents(const QByteArray& name)
    {
        QFile file(QString::fromUtf8(Join(dir_->bytes(), name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Every window then reads and writes its settings and state under a temporary home, so the
    // tests depend on no existing user configuration.
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        UsePrivateHome(home_.path());
    }
    // Runs after each test function and each data row, so every Open starts a new window.
    void cleanup() { w_.reset(); }

    // Each row pairs the user's steps in the window with the tool's arguments that should plan the
    // same names for the same eight files.
    void sameAsCli_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("cli");
        // The row that uses this text expects the new names to be refused, which shows as "[kept]"
        // in both outputs.
        const QString longText(250, QLatin1Char('x'));
        QTest::newRow("upper, lower") << QStringList{"Combo1=Upper Case", "Combo2=Lower Case"}
                                      << QStringList{"-p", "upper", "-x", "lower"};
        QTest::newRow("toggle") << QStringList{"Combo1=Toggle Case"} << QStringList{"-p", "toggle"};
        QTest::newRow("capitalize, upper") << QStringList{"Combo1=Capitalize", "Combo2=Upper Case"}
                                           << QStringList{"-p", "capitalize", "-x", "upper"};
        QTest::newRow("invert") << QStringList{"Combo1=Invert letters"}
                                << QStringList{"-p", "invert"};
        QTest::newRow("one text for all: free names")
            << QStringList{"SSTab1=Text", "Option1(0)", "Text2=same"}
            << QStringList{"--text", "same"};
        QTest::newRow("counter") << QStringList{"Check3", "Text5=3", "Option3(2)"}
                                 << QStringList{"--counter", "1:1:3:dec:replace"};
        QTest::newRow("search and replace onto a kept name")
            << QStringList{"Text6=a", "Text7=b"} << QStringList{"--search", "a", "--replace", "b"};
        QTest::newRow("delete extension")
            << QStringList{"Combo2=Delete extension"} << QStringList{"-x", "delete"};
        QTest::newRow("free form counter")
            << QStringList{"Combo1=Free form", "txtlang=IMG_<ddd>.<curext>"}
            << QStringList{"-e", "IMG_<ddd>.<curext>"};
        QTest::newRow("hidden names") << QStringList{"Combo1=Free form", "txtlang=.<curprefix>"}
                                      << QStringList{"-e", ".<curprefix>"};
        QTest::newRow("names too long are refused")
            << QStringList{"SSTab1=Text", "Option1(1)", "Text14=" + longText}
            << QStringList{"--add", longText};
        QTest::newRow("extension text") << QStringList{"SSTab2=Text", "Option4(0)", "Text8=bak"}
                                        << QStringList{"--ext-text", "bak"};
        QTest::newRow("windows: names alike but for letter case are taken")
            << QStringList{"Param/Portable=windows", "Combo1=Free form", "txtlang=Readme"}
            << QStringList{"--portable", "windows", "-e", "Readme"};
        QTest::newRow("posix: the column's names are portable too")
            << QStringList{"Param/Portable=posix", "Combo1=Free form",
                           QStringLiteral("txtlang=Caf\u00E9 <curprefix>")}
            << QStringList{"--portable", "posix", "-e", QStringLiteral("Caf\u00E9 <curprefix>")};
    }
    // Steps starting with "Param/" become settings before the window starts, and the other steps
    // are done in the window after every file is selected. For example, "Param/Portable=posix"
    // adds "Portable=posix\n" under [Param].
    void sameAsCli()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, cli);
        QByteArray settings;
        for (const QString& step : steps)
            if (step.startsWith(QLatin1String("Param/")))
                settings += step.mid(6).toUtf8() + '\n';
        // Eight files, including one whose name is not UTF-8. The same count is checked at the end
        // to show that planning renamed nothing.
        Open({"a.txt", "b.txt", "ba.txt", "Photo One.JPG", "README", "file10.dat", "file2.dat",
              "caf\xe9.txt"},
             settings);
        SelectAll();
        for (const QString& step : steps)
            if (!step.startsWith(QLatin1String("Param/")))
                Do(step);
        WaitForPlan();

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Fixes the tool's locale, so how it reads and prints name bytes does not depend on the
        // environment that runs the tests.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        process.setProcessEnvironment(env);
        // -C points the tool at the test folder. The window's column is compared against its -n
        // output, so a dry run must print one line per file in the same format as Column.
        process.start(QStringLiteral(VELMORA_CLI_PATH),
                      QStringList{"-n", "-C", dir_->path()} + cli);
        QVERIFY(process.waitForFinished(60000));
        QList<QByteArray> printed;
        // Blank lines, including the one left after the final newline, are skipped so that the two
        // lists line up row for row.
        for (QByteArray line : process.readAllStandardOutput().split('\n')) {
            if (line.isEmpty())
                continue;
            // The marks by kind: the texts of the column's tooltips differ.
            const qsizetype mark = line.indexOf("  [");
            if (mark >= 0) {
                const QByteArray text = line.mid(mark);
                line = line.left(mark) + (text.contains(" is taken]")    ? "  [taken]"
                                          : text.startsWith("  [hidden") ? "  [hidden]"
                                                                         : "  [kept]");
            }
            printed << line;
        }
        QCOMPARE(Column(), printed);
        // On the windows setting, "Readme" for b.txt must come out numbered and marked as taken,
        // not just match whatever the tool printed.
        if (cli.contains(QLatin1String("windows")))
            QVERIFY(Column().contains("b.txt  => Readme (2)  [taken]"));
        QCOMPARE(fixtures::Names(dir_->bytes()).size(), 8); // nothing renamed
    }

    // The column follows each keystroke after a short pause, for the selected files only.
    void typingUpdatesTheColumn()
    {
        Open({"alpha.txt", "beta.txt", "gamma.txt"});
        // Only rows 0 and 2 are selected, so row 1 must stay without a new name throughout.
        File1()->selectionModel()->select(Model()->index(0, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        File1()->selectionModel()->select(Model()->index(2, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        WaitForPlan();
        // With no rule yet, a selected file's new name is its own name, marked Unchanged, while
        // the unselected row has none.
        QCOMPARE(Model()->NewName(0), QStringLiteral("alpha.txt"));
        QCOMPARE(Model()->NewNameMark(0), FileListModel::Mark::Unchanged);
        QCOMPARE(Model()->NewName(1), QString());
        // The spies are created after the first plan, so they only count the updates caused by the
        // typing below.
        QSignalSpy changed(Model(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(Model(), &QAbstractItemModel::modelReset);
        auto* search = w_->findChild<QLineEdit*>(QStringLiteral("Text6"));
        // keyClicks sends real keystrokes, one at a time, into the search box and then the replace
        // box. With "a" replaced by "A_", alpha.txt gives A_lpha.txt and gamma.txt gives
        // gA_mma.txt, so only the first 'a' is replaced.
        QTest::keyClicks(search, QStringLiteral("a"));
        auto* replace = w_->findChild<QLineEdit*>(QStringLiteral("Text7"));
        QTest::keyClicks(replace, QStringLiteral("A_"));
        WaitForPlan();
        QCOMPARE(Model()->NewName(0), QStringLiteral("A_lpha.txt"));
        QCOMPARE(Model()->NewName(1), QString());
        QCOMPARE(Model()->NewName(2), QStringLiteral("gA_mma.txt"));
        QCOMPARE(Model()->index(2, 1).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("gA_mma.txt"));
        QVERIFY(!changed.isEmpty());
        // The column is updated through dataChanged alone, never by a model reset.
        QCOMPARE(reset.size(), 0);

        // Unselected, a file's new name goes; a refused rule empties the column and says why.
        File1()->selectionModel()->select(Model()->index(0, 0), QItemSelectionModel::Deselect |
                                                                    QItemSelectionModel::Rows);
        WaitForPlan();
        QCOMPARE(Model()->NewName(0), QString());
        // Enables the counter and types 99999 into Text3, which the expectations below treat as a
        // rule the plan refuses. The column empties, the header's tooltip carries the reason and
        // no message box is raised.
        Do(QStringLiteral("Check3"));
        Do(QStringLiteral("Text3=99999"));
        WaitForPlan();
        QCOMPARE(Model()->NewName(2), QString());
        QVERIFY(!File1()->header()->toolTip().isEmpty());
        QVERIFY(prompt_.messages.isEmpty());
    }

    // An expression that is refused says why in the column of the selected files while it is
    // typed, with no message box; once mended, the names come back.
    void refusedExpressionSaysWhy_data()
    {
        // `typed` is keyed into the Free form expression box, and `why` is the exact reason
        // expected in the cells and the status panel.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("why");
        QTest::newRow("no such command") << "<foo>"
                                         << "Error, <FOO> is not a valid command !";
        QTest::newRow("unknown format letter")
            << "IMG_<taken:YYYY-MM-dd>"
            << "Error, <taken:YYYY-MM-dd>: unknown format letter \"Y\" (text goes between single "
               "quotes) !";
        QTest::newRow("a command not closed") << "<curprefix"
                                              << "Error, number of '>' is different from "
                                                 "number of '<'";
    }
    void refusedExpressionSaysWhy()
    {
        QFETCH(QString, typed);
        QFETCH(QString, why);
        Open({"a.txt", "b.txt", "c.txt"});
        // Rows 0 and 2 are selected, so the reason must appear in both while unselected row 1
        // stays blank.
        for (const int row : {0, 2})
            File1()->selectionModel()->select(
                Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Do(QStringLiteral("Combo1=Free form"));
        auto* txtlang = w_->findChild<QLineEdit*>(QStringLiteral("txtlang"));
        // Cleared first so the box holds only the typed expression, whatever text it had on
        // entering Free form.
        txtlang->clear();
        QTest::keyClicks(txtlang, typed);
        WaitForPlan();
        const QModelIndex first = Model()->index(0, FileListModel::NewNameColumn);
        // The refused row shows the reason as its text and tooltip, in the color #be5400. NewName
        // stays empty, so an editor opened on it would start blank.
        QCOMPARE(first.data().toString(), why);
        QCOMPARE(first.data(Qt::ToolTipRole).toString(), why);
        QCOMPARE(first.data(Qt::ForegroundRole).value<QColor>().name(), QStringLiteral("#be5400"));
        QCOMPARE(Model()->index(2, FileListModel::NewNameColumn).data().toString(), why);
        QCOMPARE(Model()->index(1, FileListModel::NewNameColumn).data().toString(), QString());
        QCOMPARE(Model()->NewName(0), QString()); // no name to start an edit from
        auto* panel1 = w_->findChild<QLabel*>(QStringLiteral("Panels(1)"));
        QVERIFY(panel1);
        QCOMPARE(panel1->text(), why);
        QVERIFY(prompt_.messages.isEmpty());
        // Only when the screenshots variable names a folder. The file is named from the data tag
        // with spaces turned into dashes, for example "refused-no-such-command.png".
        if (const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !folder.isEmpty()) {
            // The whole screen, as `import -window root` takes it (under Xvfb).
            const QPixmap screen = w_->screen()->grabWindow(0);
            QVERIFY(screen.save(folder + QStringLiteral("/refused-") +
                                QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') +
                                QStringLiteral(".png")));
        }

        // A valid expression gives a.txt -> a_x.txt and c.txt -> c_x.txt. `first` is reused
        // because the rows are updated in place, not reset or moved, and the panel text must
        // clear.
        txtlang->setText(QStringLiteral("<curprefix>_x.<curext>"));
        WaitForPlan();
        QCOMPARE(first.data().toString(), QStringLiteral("a_x.txt"));
        QCOMPARE(Model()->index(2, FileListModel::NewNameColumn).data().toString(),
                 QStringLiteral("c_x.txt"));
        QCOMPARE(panel1->text(), QString());
    }

    // A run would end at a file whose contents give no name: the files before it show their
    // names, that file and those after it why.
    void planEndingAtAFileSaysWhy()
    {
        // `prepare` empties b.txt before the window lists the folder, while the other files keep
        // their fixture contents, "contents of <name>".
        Open({"a.txt", "b.txt", "c.txt"}, {},
             [](const QByteArray& dir) { QVERIFY(WriteFile(Join(dir, "b.txt"), QByteArray())); });
        SelectAll();
        Do(QStringLiteral("Combo1=Free form"));
        Do(QStringLiteral("txtlang=<filecontent>"));
        WaitForPlan();
        const QString why = QStringLiteral(
            "Error, unable to rename file b.txt because file's content is equal to zero !");
        // With <filecontent>, a.txt is named after its contents. b.txt, the empty file, and c.txt
        // after it show the reason the run would stop.
        QCOMPARE(Model()->index(0, FileListModel::NewNameColumn).data().toString(),
                 QStringLiteral("contents of a.txt"));
        QCOMPARE(Model()->index(1, FileListModel::NewNameColumn).data().toString(), why);
        QCOMPARE(Model()->index(2, FileListModel::NewNameColumn).data().toString(), why);
        QVERIFY(prompt_.messages.isEmpty());
    }

    // The header orders the list; the counters follow the order shown, as a run would.
    void headerOrdersTheCounters()
    {
        Open({"a.txt", "b.txt", "c.txt"});
        SelectAll();
        // A counter that replaces the name and keeps the extension, starting at 1, so the order of
        // the rows decides each number.
        Do(QStringLiteral("Check3"));
        Do(QStringLiteral("Text5=1"));
        Do(QStringLiteral("Option3(2)"));
        WaitForPlan();
        QCOMPARE(Column(),
                 QList<QByteArray>({"a.txt  => 1.txt", "b.txt  => 2.txt", "c.txt  => 3.txt"}));
        // A descending sort on the name column reverses the rows, and the counters follow: c.txt
        // gets 1.txt.
        File1()->header()->setSortIndicator(0, Qt::DescendingOrder);
        WaitForPlan();
        QCOMPARE(Column(),
                 QList<QByteArray>({"c.txt  => 1.txt", "b.txt  => 2.txt", "a.txt  => 3.txt"}));
        // Sorting keeps all three rows selected, so Start still renames every file.
        QCOMPARE(File1()->selectionModel()->selectedRows().size(), 3);
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command3")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        // The run follows the order shown: 1.txt holds the contents of c.txt, not those of a.txt.
        QCOMPARE(fixtures::Names(dir_->bytes()), QList<QByteArray>({"1.txt", "2.txt", "3.txt"}));
        QVERIFY(fixtures::Exists(Join(dir_->bytes(), "1.txt")));
        QFile first(QString::fromUtf8(Join(dir_->bytes(), "1.txt")));
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("contents of c.txt"));
    }

    // The size and date headers order the list too (equal keys by name), and the counters
    // follow.
    void sizeAndDateOrderTheCounters_data()
    {
        // `column` and `order` are passed to setSortIndicator, and `shown` is the column expected
        // after sorting.
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<QByteArray>>("shown");
        // Sizes are a 20, b 300 and c 1 bytes, so size ascending gives c, a, b. The dates are a
        // 3000, b 1000 and c 2000 seconds, so date ascending gives b, c, a.
        QTest::newRow("size, smallest first")
            << int(FileListModel::SizeColumn) << int(Qt::AscendingOrder)
            << QList<QByteArray>{"c.txt  => 1.txt", "a.txt  => 2.txt", "b.txt  => 3.txt"};
        QTest::newRow("size, largest first")
            << int(FileListModel::SizeColumn) << int(Qt::DescendingOrder)
            << QList<QByteArray>{"b.txt  => 1.txt", "a.txt  => 2.txt", "c.txt  => 3.txt"};
        QTest::newRow("date, oldest first")
            << int(FileListModel::DateColumn) << int(Qt::AscendingOrder)
            << QList<QByteArray>{"b.txt  => 1.txt", "c.txt  => 2.txt", "a.txt  => 3.txt"};
        QTest::newRow("date, newest first")
            << int(FileListModel::DateColumn) << int(Qt::DescendingOrder)
            << QList<QByteArray>{"a.txt  => 1.txt", "c.txt  => 2.txt", "b.txt  => 3.txt"};
    }
    void sizeAndDateOrderTheCounters()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QList<QByteArray>, shown);
        Open({"a.txt", "b.txt", "c.txt"}, {}, [](const QByteArray& dir) {
            // b: largest and oldest; a: newest; c: smallest.
            const QList<QPair<QByteArray, QPair<int, qint64>>> files = {
                {"a.txt", {20, 3000}}, {"b.txt", {300, 1000}}, {"c.txt", {1, 2000}}};
            for (const auto& [name, facts] : files) {
                QVERIFY(WriteFile(Join(dir, name), QByteArray(facts.first, 'x')));
                // Both the access and modification times are set to the same whole second, with no
                // nanoseconds. A zero flag means a symbolic link would be followed.
                const struct timespec times[2] = {{facts.second, 0}, {facts.second, 0}};
                QVERIFY(::utimensat(AT_FDCWD, Join(dir, name).constData(), times, 0) == 0);
            }
        });
        // Before any sort, row 1 is b.txt, so its size cell must read 300 bytes as the locale
        // formats it.
        QCOMPARE(Model()->index(1, FileListModel::SizeColumn).data().toString(),
                 QLocale().formattedDataSize(300));
        QVERIFY(!Model()->index(1, FileListModel::DateColumn).data().toString().isEmpty());
        SelectAll();
        Do(QStringLiteral("Check3"));
        Do(QStringLiteral("Text5=1"));
        Do(QStringLiteral("Option3(2)"));
        File1()->header()->setSortIndicator(column, Qt::SortOrder(order));
        WaitForPlan();
        QCOMPARE(Column(), shown);
        QCOMPARE(File1()->selectionModel()->selectedRows().size(), 3);
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command3")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        QFile first(QString::fromUtf8(Join(dir_->bytes(), "1.txt")));
        QVERIFY(first.open(QIODevice::ReadOnly));
        // Takes the old name up to the first space. For example, "c.txt  => 1.txt" gives "c.txt",
        // and 1.txt must then be 1 byte long after the run.
        const QByteArray firstOld = shown.first().left(shown.first().indexOf(' '));
        const QHash<QByteArray, int> sizes{{"a.txt", 20}, {"b.txt", 300}, {"c.txt", 1}};
        QCOMPARE(first.size(), qint64(sizes.value(firstOld)));
    }

    // A name typed in the column wins over the rules for its file, in the column, the
    // Preview and Start; the other files follow the rules (and their counters) as before, and
    // Undo gives every name back.
    void typedNameOverridesTheRules_data()
    {
        // Each row gives the rules, the names typed in order, whether Start copies, the column
        // expected and the files expected after Start.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("typed"); // "row=text", in order
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QList<QByteArray>>("column");
        QTest::addColumn<QStringList>("files"); // after Start: "name=old name of its contents"
        const QStringList upper{"Combo1=Upper Case"};
        // A typed name applies only to its own row, while the other rows keep the names the rules
        // give.
        QTest::newRow("one typed name")
            << upper << QStringList{"1=zeta.md"} << false
            << QList<QByteArray>{"a.txt  => A.txt", "b.txt  => zeta.md  [typed]", "c.txt  => C.txt"}
            << QStringList{"A.txt=a.txt", "C.txt=c.txt", "zeta.md=b.txt"};
        // Each typed name takes the other file's old name, so Start must swap the two files.
        QTest::newRow("two typed names swap their files")
            << upper << QStringList{"0=b.txt", "1=a.txt"} << false
            << QList<QByteArray>{"a.txt  => b.txt  [typed]", "b.txt  => a.txt  [typed]",
                                 "c.txt  => C.txt"}
            << QStringList{"C.txt=c.txt", "a.txt=b.txt", "b.txt=a.txt"};
        // c.txt takes a.txt, which is free only because the rule renames a.txt to A.txt.
        QTest::newRow("a chain onto a name the rules free")
            << upper << QStringList{"2=a.txt"} << false
            << QList<QByteArray>{"a.txt  => A.txt", "b.txt  => B.txt", "c.txt  => a.txt  [typed]"}
            << QStringList{"A.txt=a.txt", "B.txt=b.txt", "a.txt=c.txt"};
        // b.txt still uses a counter value, so c.txt gets 3.txt, not 2.txt.
        QTest::newRow("counters count the typed file")
            << QStringList{"Check3", "Text5=1", "Option3(2)"} << QStringList{"1=x.txt"} << false
            << QList<QByteArray>{"a.txt  => 1.txt", "b.txt  => x.txt  [typed]", "c.txt  => 3.txt"}
            << QStringList{"1.txt=a.txt", "3.txt=c.txt", "x.txt=b.txt"};
        // With copying, the three originals stay and the copies are added, six files in all.
        QTest::newRow("copies, file by file")
            << upper << QStringList{"1=zeta.md"} << true
            << QList<QByteArray>{"a.txt  => A.txt", "b.txt  => zeta.md  [typed]", "c.txt  => C.txt"}
            << QStringList{"A.txt=a.txt", "C.txt=c.txt", "a.txt=a.txt",
                           "b.txt=b.txt", "c.txt=c.txt", "zeta.md=b.txt"};
        // Typing the exact name the rules give, or an empty text, removes the "[typed]" mark from
        // the row.
        QTest::newRow("typed back to the rules' name: no longer typed")
            << upper << QStringList{"1=zeta.md", "1=B.txt"} << false
            << QList<QByteArray>{"a.txt  => A.txt", "b.txt  => B.txt", "c.txt  => C.txt"}
            << QStringList{"A.txt=a.txt", "B.txt=b.txt", "C.txt=c.txt"};
        QTest::newRow("typed empty: no longer typed")
            << upper << QStringList{"1=zeta.md", "1="} << false
            << QList<QByteArray>{"a.txt  => A.txt", "b.txt  => B.txt", "c.txt  => C.txt"}
            << QStringList{"A.txt=a.txt", "B.txt=b.txt", "C.txt=c.txt"};
    }
    void typedNameOverridesTheRules()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, typed);
        QFETCH(bool, copy);
        QFETCH(QList<QByteArray>, column);
        QFETCH(QStringList, files);
        Open({"a.txt", "b.txt", "c.txt"});
        // CopyRename is set to the opposite of `copy`, so a copy row leaves the originals in
        // place, as its six expected files show.
        w_->Settings().CopyRename = !copy;
        SelectAll();
        for (const QString& step : steps)
            Do(step);
        WaitForPlan();
        // Each entry splits at its first '=', so "1=zeta.md" types zeta.md on row 1 and "1=" types
        // an empty name. The plan is awaited after each one so the next edit sees the updated row.
        for (const QString& t : typed) {
            const qsizetype eq = t.indexOf(QLatin1Char('='));
            QVERIFY(TypeNewName(t.left(eq).toInt(), t.mid(eq + 1)));
            WaitForPlan();
        }
        QCOMPARE(Column(), column);

        // The expected preview drops the marks and turns "  => " into "|". For example, "b.txt  =>
        // zeta.md  [typed]" becomes "b.txt|zeta.md".
        QStringList preview;
        for (const QByteArray& line : column)
            preview << QString::fromUtf8(line.contains("  [") ? line.left(line.indexOf("  ["))
                                                              : line)
                           .replace(QStringLiteral("  => "), QStringLiteral("|"));
        // Command6 opens the preview, which must list the typed names exactly as the column shows
        // them.
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command6")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        QCOMPARE(PreviewLines(), preview);
        QCOMPARE(Column(), column); // a Preview keeps the typed names

        // Command3 starts the run. Any message from the prompt is shown in the failure, so a
        // refused step is reported.
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command3")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        QVERIFY2(prompt_.messages.isEmpty(), qPrintable(prompt_.messages.join(QLatin1Char('\n'))));
        QStringList found;
        for (const QByteArray& name : fixtures::Names(dir_->bytes()))
            found << QString::fromUtf8(name + '=' + Contents(name).mid(12));
        QCOMPARE(found, files);
        QVERIFY(Model()->EditedNames().isEmpty()); // the files they were typed for moved
        // After a copy nothing moved, so the undo part is skipped.
        if (copy)
            return;
        // The mundo action must put every file back under its old name with its own contents.
        w_->findChild<QAction*>(QStringLiteral("mundo"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        QCOMPARE(fixtures::Names(dir_->bytes()), QList<QByteArray>({"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(Contents("a.txt"), QByteArray("contents of a.txt"));
    }

    // "Undo last rename" is a run of its own: a swap and a 3-cycle come back, and the history
    // holds the run and its undo.
    void undoIsARunOfItsOwn()
    {
        // The state folder under the private home is removed so the history holds only this test's
        // run and its undo.
        QDir(home_.path() + QStringLiteral("/state")).removeRecursively();
        Open({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"});
        SelectAll();
        WaitForPlan();
        // Rows 0 and 1 swap names, and rows 2, 3 and 4 form a cycle: c to d, d to e, e to c.
        for (const QString& t :
             {QStringLiteral("0=b.txt"), QStringLiteral("1=a.txt"), QStringLiteral("2=d.txt"),
              QStringLiteral("3=e.txt"), QStringLiteral("4=c.txt")}) {
            const qsizetype eq = t.indexOf(QLatin1Char('='));
            QVERIFY(TypeNewName(t.left(eq).toInt(), t.mid(eq + 1)));
            WaitForPlan();
        }
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command3")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        // After the run, a.txt holds b's contents, c.txt holds e's and d.txt holds c's, which
        // shows that both the swap and the cycle were carried out.
        QCOMPARE(Contents("a.txt"), QByteArray("contents of b.txt"));
        QCOMPARE(Contents("c.txt"), QByteArray("contents of e.txt"));
        QCOMPARE(Contents("d.txt"), QByteArray("contents of c.txt"));
        auto* undo = w_->findChild<QAction*>(QStringLiteral("mundo"));
        QVERIFY(undo->isEnabled());
        undo->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        // The undo reports its own success in panel 1 and then disables itself, since there is no
        // further run to undo.
        QCOMPARE(w_->Panel(1), QStringLiteral("(UNDO) Ok !"));
        QVERIFY(!undo->isEnabled());
        QVERIFY2(prompt_.messages.isEmpty(), qPrintable(prompt_.messages.join(QLatin1Char('\n'))));
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
            QCOMPARE(Contents(name), QByteArray("contents of ") + name);

        QProcess process;
        // The tool's history must list exactly two entries, the undo numbered 2 and the run
        // numbered 1, each covering 5 files.
        process.start(QStringLiteral(VELMORA_CLI_PATH), QStringList{"--history"});
        QVERIFY(process.waitForFinished(60000));
        const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).startsWith("2  ") && lines.at(0).contains("5 files"),
                 lines.at(0).constData());
        QVERIFY2(lines.at(1).startsWith("1  ") && lines.at(1).contains("5 files"),
                 lines.at(1).constData());
    }

    // Typed names hold until the rules change; the directory or the Options' OK clears them
    // too, the context menu on request.
    void changesClearTypedNames_data()
    {
        // Each `change` is a step for Do, or one of two keywords handled by name: the action
        // "mcleartyped" or "Dir1".
        QTest::addColumn<QString>("change");
        QTest::newRow("a rule") << "Combo2=Lower Case";
        QTest::newRow("a rule's text") << "Text6=a";
        QTest::newRow("the context menu") << "mcleartyped";
        QTest::newRow("another directory and back") << "Dir1";
    }
    void changesClearTypedNames()
    {
        QFETCH(QString, change);
        Open({"a.txt", "b.txt"});
        SelectAll();
        Do(QStringLiteral("Combo1=Upper Case"));
        WaitForPlan();
        QVERIFY(TypeNewName(0, QStringLiteral("zeta.md")));
        QVERIFY(TypeNewName(1, QStringLiteral("beta.md")));
        WaitForPlan();
        QCOMPARE(Column(),
                 QList<QByteArray>({"a.txt  => zeta.md  [typed]", "b.txt  => beta.md  [typed]"}));
        // A typed cell is shown in italics, and its tooltip says it was typed by hand.
        QCOMPARE(Model()->index(0, 1).data(Qt::FontRole).value<QFont>().italic(), true);
        QVERIFY(Model()
                    ->index(0, 1)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("Typed by hand")));
        if (change == QLatin1String("mcleartyped")) {
            w_->findChild<QAction*>(change)->trigger();
        } else if (change == QLatin1String("Dir1")) {
            // The temporary folder only has to exist while the window visits it. Switching back
            // lists the files again, so every file has to be selected again.
            TempDir other;
            QVERIFY(w_->SetDirectory(other.bytes()));
            QVERIFY(w_->SetDirectory(dir_->bytes()));
            SelectAll();
        } else {
            Do(change);
        }
        WaitForPlan();
        QVERIFY(Model()->EditedNames().isEmpty());
        // No row may keep "[typed]" or either of the ".md" names.
        for (const QByteArray& line : Column())
            QVERIFY2(!line.contains("[typed]") && !line.contains(".md"), line.constData());
        QVERIFY(!Model()->index(0, 1).data(Qt::FontRole).value<QFont>().italic());
    }

    // A name that cannot be a file name is refused with a message; the cell keeps its name.
    void refusedNames_data()
    {
        // Each row types an invalid name on row 1 and gives a piece of text the message must
        // contain.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("why");
        QTest::newRow("slash") << "sub/b.txt"
                               << "contains \"/\"";
        QTest::newRow("dot dot") << ".."
                                 << "is not a file name";
        // 256 ASCII characters make 256 bytes, which the expected message reports as the length.
        QTest::newRow("too long") << QString(256, QLatin1Char('x')) << "256 bytes long";
    }
    void refusedNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, why);
        Open({"a.txt", "b.txt"});
        SelectAll();
        Do(QStringLiteral("Combo1=Upper Case"));
        WaitForPlan();
        QVERIFY(TypeNewName(1, typed));
        // Waits until exactly one message has been recorded, since it may come after the editor
        // closes.
        QTRY_COMPARE(prompt_.messages.size(), 1);
        QVERIFY2(prompt_.messages.first().startsWith(QStringLiteral("b.txt cannot be named")) &&
                     prompt_.messages.first().contains(why),
                 qPrintable(prompt_.messages.first()));
        WaitForPlan();
        // The refused text is dropped, so row 1 goes back to the name the rules give and nothing
        // counts as typed.
        QCOMPARE(Column(), QList<QByteArray>({"a.txt  => A.txt", "b.txt  => B.txt"}));
        QVERIFY(Model()->EditedNames().isEmpty());
    }

    // Only a selected file's new name opens for typing; F2 anywhere on its row, or a double
    // click on the cell, opens it with the name the rules give.
    void onlySelectedFilesOpenTheEditor()
    {
        Open({"a.txt", "b.txt"});
        // Only row 1 is selected, so typing on row 0 must fail because no editor opens.
        File1()->selectionModel()->select(Model()->index(1, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Do(QStringLiteral("Combo1=Upper Case"));
        WaitForPlan();
        QVERIFY(!TypeNewName(0, QStringLiteral("zeta.md")));
        // Row 1 is made current on column 0 without changing the selection, which shows that F2
        // anywhere on the row opens the new-name cell.
        File1()->selectionModel()->setCurrentIndex(Model()->index(1, 0),
                                                   QItemSelectionModel::NoUpdate);
        QTest::keyClick(File1(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(File1()->indexWidget(Model()->index(1, 1)));
        QVERIFY(editor);
        // The editor starts with the name the rules give, B.txt, not the old name.
        QCOMPARE(editor->text(), QStringLiteral("B.txt"));
        // Escape cancels the edit, so the row keeps the rules' name and gets no "[typed]" mark.
        QTest::keyClick(editor, Qt::Key_Escape);
        WaitForPlan();
        QCOMPARE(Column(), QList<QByteArray>({"a.txt  => ", "b.txt  => B.txt"}));
        // A double click on the cell opens it too.
        QVERIFY(TypeNewName(1, QStringLiteral("beta.md"), true));
        WaitForPlan();
        QCOMPARE(Column(), QList<QByteArray>({"a.txt  => ", "b.txt  => beta.md  [typed]"}));
    }

    // A name that is not UTF-8 keeps its bytes through the editor.
    void typedNameKeepsBytesThatAreNotUtf8()
    {
        Open({"caf\xe9.txt"});
        SelectAll();
        WaitForPlan();
        const QModelIndex cell = Model()->index(0, FileListModel::NewNameColumn);
        File1()->setFocus();
        File1()->selectionModel()->setCurrentIndex(Model()->index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
        QTest::keyClick(File1(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(File1()->indexWidget(cell));
        QVERIFY(editor);
        // Moves the cursor to the end without selecting, so "-2" is appended after the extension
        // instead of replacing the text.
        editor->end(false);
        QTest::keyClicks(editor, QStringLiteral("-2"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits for Enter to close the editor before the new plan is checked.
        QTRY_VERIFY(!File1()->indexWidget(cell));
        WaitForPlan();
        // The typed name keeps the original bytes, which are not UTF-8, plus "-2", both in the
        // column and on disk after the run.
        QCOMPARE(Column(), QList<QByteArray>({"caf\xe9.txt  => caf\xe9.txt-2  [typed]"}));
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command3")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        QCOMPARE(fixtures::Names(dir_->bytes()), QList<QByteArray>({"caf\xe9.txt-2"}));
    }

    // "Script": the column follows the script as it is typed; a call that never ends is
    // stopped while the window goes on answering; what stops the script shows beside its box;
    // "Load..." reads a file into the box.
    void scriptNamesTheFiles()
    {
        Open({"a.txt", "b.txt", "c.txt"});
        SelectAll();
        Do(QStringLiteral("Combo1=Script"));
        // Choosing Script shows the script panel and hides Frame2.
        QVERIFY(w_->findChild<QWidget*>(QStringLiteral("panelscript"))->isVisible());
        QVERIFY(!w_->findChild<QWidget*>(QStringLiteral("Frame2"))->isVisible());
        auto* box = w_->findChild<QPlainTextEdit*>(QStringLiteral("txtscript"));
        auto* problem = w_->findChild<QLabel*>(QStringLiteral("lblscripterror"));
        QVERIFY(box && problem);
        WaitForPlan();
        // Before a script is given, every file keeps its own name.
        QCOMPARE(Column(),
                 QList<QByteArray>({"a.txt  => a.txt", "b.txt  => b.txt", "c.txt  => c.txt"}));

        // The window answers while the call on b.txt runs its 250 ms.
        QElapsedTimer clock;
        // The timer fires every 10 ms. `longestGap` records the longest wait between two ticks, so
        // a stalled event loop would show as a large gap.
        qint64 last = 0;
        qint64 longestGap = 0;
        QTimer tick;
        tick.setInterval(10);
        connect(&tick, &QTimer::timeout, this, [&]() {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        clock.start();
        tick.start();
        // file.index is 0 for a.txt and 1 for b.txt, so the loop never ends for b.txt alone. The
        // other files get their prefix in upper case.
        box->setPlainText(QStringLiteral("function newName(file) {\n"
                                         "    while (file.index === 1) {}\n"
                                         "    return file.prefix.toUpperCase() + \".\" + "
                                         "file.extension;\n}\n"));
        QCOMPARE(problem->text(), QString());
        WaitForPlan();
        tick.stop();
        // At least 250 ms passed before the plan finished, and no gap between ticks reached 200
        // ms, so the window kept handling events while the script ran.
        QVERIFY(clock.elapsed() >= 250);
        QVERIFY2(longestGap < 200, qPrintable(QString::number(longestGap)));
        QCOMPARE(Column(), QList<QByteArray>(
                               {"a.txt  => A.txt", "b.txt  => b.txt  [kept]", "c.txt  => C.txt"}));
        // The tooltip gives the kept name and the reason: the script ran for more than 250 ms.
        QCOMPARE(Model()->index(1, FileListModel::NewNameColumn).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("b.txt\nKeeps its name: the script took too long (more than "
                                "250 ms)"));
        if (const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !folder.isEmpty())
            QVERIFY(w_->screen()->grabWindow(0).save(folder + QStringLiteral("/script.png")));

        // A script that cannot run says so beside its box and in the column.
        box->setPlainText(QStringLiteral("function newName(file) {\n  return file.name +;\n}\n"));
        // A syntax error is reported beside the box right after the text is set, before any plan
        // is awaited. The label must also be visible and at least one line tall.
        QCOMPARE(problem->text(),
                 QStringLiteral(
                     "script error at line 2: SyntaxError: Expected token `numeric literal'"));
        QVERIFY(problem->isVisible() && problem->height() >= problem->fontMetrics().height());
        WaitForPlan();
        QCOMPARE(Model()->index(0, FileListModel::NewNameColumn).data().toString(),
                 QStringLiteral("The script cannot run: script error at line 2: SyntaxError: "
                                "Expected token `numeric literal'."));

        // Loaded from a file; one that is not UTF-8 is refused and the box stays as it was.
        struct Dialogs : FileDialogs
        {
            QStringList answers;
            QString GetFileName(const FileDialogRequest&) override
            {
                return answers.isEmpty() ? QString() : answers.takeFirst();
            }
        } dialogs;
        // The window uses these dialogs for its next file choices.
        w_->SetShellServices(SystemLauncher(), dialogs);
        const QByteArray good = home_.path().toUtf8() + "/good.js";
        const QByteArray bad = home_.path().toUtf8() + "/bad.js";
        // The good file is UTF-8 text, while the bad one holds a byte that is not UTF-8.
        QVERIFY(WriteFile(good, "function newName(f) { return \"x\" + f.index; } // \xC3\xA9"));
        QVERIFY(WriteFile(bad, "function newName(f) { return \"y\"; } // \xE9"));
        dialogs.answers = QStringList{QString::fromUtf8(good), QString::fromUtf8(bad)};
        auto* load = w_->findChild<QAbstractButton*>(QStringLiteral("cmdscript"));
        // The first click loads the good file into the box and clears the problem label. The
        // column then gives x0, x1 and x2 from each file's index.
        load->click();
        QCOMPARE(box->toPlainText(),
                 QStringLiteral("function newName(f) { return \"x\" + f.index; } // \u00e9"));
        QCOMPARE(problem->text(), QString());
        WaitForPlan();
        QCOMPARE(Column(), QList<QByteArray>({"a.txt  => x0", "b.txt  => x1", "c.txt  => x2"}));
        QVERIFY(prompt_.messages.isEmpty());
        // The second click picks the bad file, which is refused with one message while the box
        // keeps the good script.
        load->click();
        QCOMPARE(prompt_.messages,
                 QStringList{QStringLiteral("The script ") + QString::fromUtf8(bad) +
                             QStringLiteral(" is not UTF-8 text.")});
        QCOMPARE(box->toPlainText(),
                 QStringLiteral("function newName(f) { return \"x\" + f.index; } // \u00e9"));
    }

    // For a person's eyes: VELMORA_SCREENSHOTS=folder saves the window with a typed name and
    // an open editor, then wide.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        // Without the variable the test is skipped, so ordinary runs save nothing.
        if (folder.isEmpty())
            QSKIP("VELMORA_SCREENSHOTS not set");
        Open({"a.txt", "b.txt", "caf\xe9 au lait.txt",
              "A very long name of a holiday photo taken on the beach at sunset, 2024.jpg",
              "c.txt"});
        SelectAll();
        Do(QStringLiteral("Combo1=Upper Case"));
        WaitForPlan();
        // Row 2 is given the old name of b.txt, which the rules free when they rename b.txt.
        QVERIFY(TypeNewName(1, QStringLiteral("b renamed by hand.md")));
        QVERIFY(TypeNewName(2, QStringLiteral("b.txt")));
        WaitForPlan();
        // The editor is left open on row 4 so it appears in both pictures.
        File1()->selectionModel()->setCurrentIndex(Model()->index(4, 0),
                                                   QItemSelectionModel::NoUpdate);
        QTest::keyClick(File1(), Qt::Key_F2);
        QVERIFY(File1()->indexWidget(Model()->index(4, 1)));
        QVERIFY(w_->grab().save(folder + QStringLiteral("/typed-name.png")));
        // Waits for the resize to take effect before comparing positions.
        w_->resize(1500, 800);
        QTRY_COMPARE(w_->width(), 1500);
        // The open editor follows its cell.
        QTRY_COMPARE(File1()->indexWidget(Model()->index(4, 1))->x(),
                     File1()->visualRect(Model()->index(4, 1)).x());
        QVERIFY(w_->grab().save(folder + QStringLiteral("/typed-name-wide.png")));
    }
};

// Creates the application object and runs every private slot of TestNewNames. The moc include
// after it is needed because this Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestNewNames)
#include "TestNewNames.moc"
