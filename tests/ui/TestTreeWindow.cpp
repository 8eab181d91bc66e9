// The window over a tree: "Include subfolders", its depth and "Folders" in the View menu and
// the Options, kept in the settings; the list's paths; the New name column, Preview, Start
// and Undo over the tree.
#include "base/RawName.h"
#include "support/Fixtures.h"
#include "support/PrivateHome.h"
#include "support/RecordingPrompt.h"
#include "support/WindowFixture.h"
#include "ui/FileListModel.h"
#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTreeView>
#include <QtTest>
#include <sys/stat.h>

using fixtures::Join;

// Each test opens its own window over a fresh tree. fx_ holds the home, the folder, the settings
// file and the prompt that the tests share.
class TestTreeWindow : public QObject
{
    Q_OBJECT

    WindowFixture fx_;
    // This is a reference into the fixture, so resetting w_ closes and destroys the fixture's own
    // window.
    std::unique_ptr<MainWindow>& w_ = fx_.window;

    // Builds root/a.txt, root/sub/b.txt and root/sub/deep/c.txt, writes the settings, clears the
    // recorded prompts, then opens the window on root. The tree has two folder levels, so depth
    // limits show in the list.
    void Open(const QByteArray& settings)
    {
        QVERIFY(fx_.MakeFolder({"a.txt"}));
        const QByteArray root = fx_.folder->bytes();
        QCOMPARE(::mkdir(Join(root, "sub").constData(), 0755), 0);
        QCOMPARE(::mkdir(Join(root, "sub/deep").constData(), 0755), 0);
        QVERIFY(fixtures::WriteFile(Join(root, "sub/b.txt"), "b"));
        QVERIFY(fixtures::WriteFile(Join(root, "sub/deep/c.txt"), "c"));
        // `settings` is appended after the Param header, so lines such as "Subfolders=True" land
        // in that section.
        QVERIFY(fx_.WriteSettings("[Param]\nLastUseDate=1/1/24\n" + settings));
        fx_.prompt = RecordingPrompt();
        fx_.StartWindow(root);
    }
    // The model is reached through the tree view named File1. The cast gives null if the view
    // holds another model type.
    FileListModel* Model()
    {
        return qobject_cast<FileListModel*>(
            w_->findChild<QTreeView*>(QStringLiteral("File1"))->model());
    }
    QAction* Action(const char* name) { return w_->findChild<QAction*>(QLatin1String(name)); }
    // Returns the names as the list shows them: paths relative to the opened folder, with folders
    // ending in a slash.
    QStringList Rows()
    {
        QStringList rows;
        for (int row = 0; row < Model()->Count(); ++row)
            rows << Model()->Name(row);
        return rows;
    }
    // Returns each row as "old => new", for example "sub/b.txt => sub/B.txt".
    QStringList Column()
    {
        QStringList rows;
        for (int row = 0; row < Model()->Count(); ++row)
            rows << Model()->Name(row) + QStringLiteral(" => ") + Model()->NewName(row);
        return rows;
    }
    void Click(const char* name)
    {
        QTest::mouseClick(w_->findChild<QWidget*>(QLatin1String(name)), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx_.home.isValid());
        UsePrivateHome(fx_.home.path());
        // Test mode is turned off after the private home is set, so standard locations are
        // resolved the usual way rather than under Qt's test directories.
        QStandardPaths::setTestModeEnabled(false);
    }
    // Dropping the window after each test lets the next Open start with a new one.
    void cleanup() { w_.reset(); }

    // Chosen in the View menu, shown in the list and kept in the settings.
    void viewMenuChoices()
    {
        Open({});
        QCOMPARE(Rows(), QStringList{"a.txt"});
        QVERIFY(!Action("msubfolders")->isChecked());
        Action("msubfolders")->trigger();
        // Subfolders without a depth limit list every file of the tree, but not the folders
        // themselves.
        QCOMPARE(Rows(), (QStringList{"a.txt", "sub/b.txt", "sub/deep/c.txt"}));
        Action("mdepth1")->trigger();
        // Depth 1 keeps one level below the top: sub/b.txt stays and sub/deep/c.txt goes.
        QCOMPARE(Rows(), (QStringList{"a.txt", "sub/b.txt"}));
        Action("mfolders")->trigger();
        // Folders adds sub/ and sub/deep/ themselves. sub/deep/ lies one level down, so it is
        // listed even though its contents are not.
        QCOMPARE(Rows(), (QStringList{"a.txt", "sub/", "sub/b.txt", "sub/deep/"}));
        // Closing writes the choices: the switches are stored as the text "True" and the depth as
        // a number.
        w_->close();
        QSettings ini(fx_.Ini(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("Param/Subfolders")).toString(), QStringLiteral("True"));
        QCOMPARE(ini.value(QStringLiteral("Param/SubfolderDepth")).toString(), QStringLiteral("1"));
        QCOMPARE(ini.value(QStringLiteral("Param/Folders")).toString(), QStringLiteral("True"));

        // The next start shows the same.
        w_.reset();
        // The folder still exists here, because fx_ keeps it alive until the fixture goes.
        fx_.StartWindow(fx_.folder->bytes());
        QVERIFY(Action("msubfolders")->isChecked());
        QVERIFY(Action("mdepth1")->isChecked());
        QVERIFY(Action("mfolders")->isChecked());
        QCOMPARE(Rows(), (QStringList{"a.txt", "sub/", "sub/b.txt", "sub/deep/"}));
    }

    // The same choices in the Options dialog.
    void optionsDialog()
    {
        Open({});
        w_->findChild<QAction*>(QStringLiteral("moptions"))->trigger();
        QWidget* options = nullptr;
        // The inner parentheses make the assignment the condition, and the macro polls until the
        // dialog exists.
        QTRY_VERIFY((options = w_->findChild<QWidget*>(QStringLiteral("doptions"))));
        options->findChild<QCheckBox*>(QStringLiteral("Subfolders"))->setChecked(true);
        // With subfolders on, depth 0 still lists sub/deep/c.txt, so here it sets no limit.
        options->findChild<QSpinBox*>(QStringLiteral("SubfolderDepth"))->setValue(0);
        options->findChild<QCheckBox*>(QStringLiteral("Folders"))->setChecked(false);
        options->findChild<QCheckBox*>(QStringLiteral("CounterPerFolder"))->setChecked(true);
        QTest::mouseClick(options->findChild<QWidget*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        // The list is rebuilt after OK, which is why the compare is polled.
        QTRY_COMPARE(Rows(), (QStringList{"a.txt", "sub/b.txt", "sub/deep/c.txt"}));
        QVERIFY(Action("msubfolders")->isChecked());
        QVERIFY(Action("mdepth0")->isChecked());

        // A counter per folder: every folder counts from 1.
        Click("Command1");
        auto* combo = w_->findChild<QComboBox*>(QStringLiteral("Combo1"));
        // With <parent>_<d>, each file takes its folder's name and a counter. Because the counter
        // runs per folder, all three folders start at 1 and every name ends in _1. The new names
        // keep their folder paths.
        combo->setCurrentIndex(combo->findText(QStringLiteral("Free form")));
        w_->findChild<QLineEdit*>(QStringLiteral("txtlang"))
            ->setText(QStringLiteral("<parent>_<d>.<curext>"));
        const QString top = FileNameOf(fx_.folder->path());
        // New names are planned in the background, so the column is polled for up to 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(
            Column(),
            (QStringList{"a.txt => " + top + "_1.txt", "sub/b.txt => sub/sub_1.txt",
                         "sub/deep/c.txt => sub/deep/deep_1.txt"}),
            20000);
    }

    // The New name column, Preview, Start and Undo over files and folders.
    void previewStartUndo()
    {
        Open("Subfolders=True\nFolders=True\n");
        QCOMPARE(Rows(),
                 (QStringList{"a.txt", "sub/", "sub/b.txt", "sub/deep/", "sub/deep/c.txt"}));
        Click("Command1");
        auto* combo = w_->findChild<QComboBox*>(QStringLiteral("Combo1"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("Upper Case")));
        // Upper Case changes only the last part of each path. A folder's new name is shown without
        // its trailing slash.
        const QStringList column = {"a.txt => A.txt", "sub/ => SUB", "sub/b.txt => sub/B.txt",
                                    "sub/deep/ => sub/DEEP", "sub/deep/c.txt => sub/deep/C.txt"};
        QTRY_COMPARE_WITH_TIMEOUT(Column(), column, 20000);

        // After Command6 the preview lists all five rows, yet c.txt is still at its old path: the
        // preview renames nothing.
        Click("Command6");
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        auto* preview = w_->findChild<QWidget*>(QStringLiteral("preview"));
        QVERIFY(preview);
        QCOMPARE(preview->findChild<QAbstractItemView*>(QStringLiteral("listPreview"))
                     ->model()
                     ->rowCount(),
                 5);
        QVERIFY(fixtures::Exists(Join(fx_.folder->bytes(), "sub/deep/c.txt")));

        // Names typed over a file's path and over a folder's.
        QVERIFY(Model()->setData(Model()->index(2, FileListModel::NewNameColumn),
                                 QStringLiteral("sub/typed.txt")));
        QVERIFY(Model()->setData(Model()->index(3, FileListModel::NewNameColumn),
                                 QStringLiteral("Deeper")));
        QTRY_COMPARE_WITH_TIMEOUT(
            Column(),
            (QStringList{"a.txt => A.txt", "sub/ => SUB", "sub/b.txt => sub/typed.txt",
                         "sub/deep/ => sub/Deeper", "sub/deep/c.txt => sub/deep/C.txt"}),
            20000);

        // After Command3 no prompt may have been shown, and any recorded message is printed on
        // failure. The renamed folders carry their contents, so the rows show new paths under SUB/
        // and SUB/Deeper/.
        Click("Command3");
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        QVERIFY2(fx_.prompt.messages.isEmpty(),
                 qPrintable(fx_.prompt.messages.join(QLatin1Char('\n'))));
        QTRY_COMPARE(Rows(), (QStringList{"A.txt", "SUB/", "SUB/typed.txt", "SUB/Deeper/",
                                          "SUB/Deeper/C.txt"}));

        // Undo restores every file and folder to its old name.
        Action("mundo")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        QTRY_COMPARE(Rows(),
                     (QStringList{"a.txt", "sub/", "sub/b.txt", "sub/deep/", "sub/deep/c.txt"}));
    }
};

QTEST_MAIN(TestTreeWindow)
#include "TestTreeWindow.moc"
