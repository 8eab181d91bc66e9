// "Companion files follow" in the window: chosen in the Options, the New name column and the
// Preview show the whole group, the header's order is the order the counters follow, Start
// renames the group and Undo gives every name back.
#include "base/RawName.h"
#include "support/Fixtures.h"
#include "support/PrivateHome.h"
#include "support/WindowFixture.h"
#include "ui/FileListModel.h"
#include "ui/MainWindow.h"
#include "ui/OptionsDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>
#include <QtTest>

// Checks companion files in the window: when the option is on, unselected JPG and .xmp files
// follow their selected .CR2 leader through the column, a sort, the Preview, Start and Undo.
class TestCompanionColumn : public QObject
{
    Q_OBJECT

    WindowFixture fx_;
    // A reference to the fixture's window pointer, so resetting w_ in cleanup destroys the same
    // window that StartWindow created, and each test function starts with none.
    std::unique_ptr<MainWindow>& w_ = fx_.window;

    QTreeView* File1() { return w_->findChild<QTreeView*>(QStringLiteral("File1")); }
    FileListModel* Model() { return qobject_cast<FileListModel*>(File1()->model()); }
    // The planner computes the new names away from the caller's path, so every read of the column
    // first polls until it is idle, for up to 20 seconds.
    void WaitForPlan() { QTRY_VERIFY_WITH_TIMEOUT(!w_->Planner().Busy(), 20000); }
    void Click(const char* name)
    {
        auto* button = w_->findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        button->click();
    }

    // Each row as "old  => new", with the first line of its note when it has one.
    QStringList Column()
    {
        // Example line for the companion IMG_0001.JPG: "IMG_0001.JPG  => 1.JPG  [Not selected:
        // follows IMG_0001.CR2]". The raw bytes are decoded with NameFromBytes so the old name
        // compares as text.
        QStringList lines;
        for (int row = 0; row < Model()->Count(); ++row) {
            QString line =
                NameFromBytes(Model()->Raw(row)) + QStringLiteral("  => ") + Model()->NewName(row);
            const QString tip =
                Model()->index(row, FileListModel::NewNameColumn).data(Qt::ToolTipRole).toString();
            // The note is only the tooltip's second line. A one-line tooltip gives an empty
            // section, so a leader's line gets no brackets.
            const QString note = tip.section(QLatin1Char('\n'), 1, 1);
            if (!note.isEmpty())
                line += QStringLiteral("  [") + note + QLatin1Char(']');
            lines << line;
        }
        return lines;
    }

    void SelectRaws()
    {
        // Clearing first makes the selection exactly the .CR2 rows. The JPG and .xmp files stay
        // unselected, which is what makes them show as followers.
        File1()->clearSelection();
        for (int row = 0; row < Model()->Count(); ++row) {
            // The test is a case-sensitive match on the raw bytes, so IMG_0002.CR2.xmp is left out
            // because it ends in ".xmp".
            if (Model()->Raw(row).endsWith(".CR2"))
                File1()->selectionModel()->select(Model()->index(row, 0),
                                                  QItemSelectionModel::Select |
                                                      QItemSelectionModel::Rows);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx_.home.isValid());
        UsePrivateHome(fx_.home.path());
    }
    void cleanup() { w_.reset(); }

    void groupsFollowInTheColumn()
    {
        // The IMG_0001 group has one companion and the IMG_0002 group has two: a JPG, and an .xmp
        // whose name begins with the whole leader name.
        QVERIFY(fx_.MakeFolder(
            {"IMG_0001.CR2", "IMG_0001.JPG", "IMG_0002.CR2", "IMG_0002.JPG", "IMG_0002.CR2.xmp"}));
        QVERIFY(fx_.WriteSettings("[Param]\nLastUseDate=1/1/24\n"));
        fx_.StartWindow(fx_.folder->bytes());

        // Chosen in the Options.
        w_->findChild<QAction*>(QStringLiteral("moptions"))->trigger();
        auto* dialog = w_->findChild<OptionsDialog*>(QStringLiteral("doptions"));
        QVERIFY(dialog);
        auto* companions = dialog->findChild<QCheckBox*>(QStringLiteral("Companions"));
        QVERIFY(companions);
        // The option starts off with fresh settings, so ticking it here is what turns companions
        // on.
        QVERIFY(!companions->isChecked());
        companions->setChecked(true);
        dialog->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
        // Waiting until the dialog is destroyed makes sure OK has applied the setting before any
        // rows are selected.
        QTRY_VERIFY(!w_->findChild<OptionsDialog*>(QStringLiteral("doptions")));

        SelectRaws();
        // Check3, Text5 set to "1" and Option3(2) give the rule whose counter, as the expected
        // names show, starts at 1.
        Click("Check3");
        w_->findChild<QLineEdit*>(QStringLiteral("Text5"))->setText(QStringLiteral("1"));
        Click("Option3(2)");
        WaitForPlan();
        // Each companion takes its leader's counter and keeps its own extension. IMG_0002.CR2.xmp
        // sorts before IMG_0002.JPG because 'C' comes before 'J'.
        QCOMPARE(Column(), (QStringList{"IMG_0001.CR2  => 1.CR2",
                                        "IMG_0001.JPG  => 1.JPG  [Not selected: follows "
                                        "IMG_0001.CR2]",
                                        "IMG_0002.CR2  => 2.CR2",
                                        "IMG_0002.CR2.xmp  => 2.CR2.xmp  [Not selected: follows "
                                        "IMG_0002.CR2]",
                                        "IMG_0002.JPG  => 2.JPG  [Not selected: follows "
                                        "IMG_0002.CR2]"}));

        // The header's order is the counters' order: the last group counts first.
        File1()->header()->setSortIndicator(0, Qt::DescendingOrder);
        WaitForPlan();
        // The sort must keep the two .CR2 rows selected. Otherwise the counters would follow a
        // different set of leaders.
        QCOMPARE(File1()->selectionModel()->selectedRows().size(), 2);
        // In descending order the IMG_0002 group is first and takes 1, and IMG_0001 takes 2: the
        // reverse of the ascending result.
        QCOMPARE(Column(), (QStringList{"IMG_0002.JPG  => 1.JPG  [Not selected: follows "
                                        "IMG_0002.CR2]",
                                        "IMG_0002.CR2.xmp  => 1.CR2.xmp  [Not selected: follows "
                                        "IMG_0002.CR2]",
                                        "IMG_0002.CR2  => 1.CR2",
                                        "IMG_0001.JPG  => 2.JPG  [Not selected: follows "
                                        "IMG_0001.CR2]",
                                        "IMG_0001.CR2  => 2.CR2"}));

        // The Preview lists the companions with their leader.
        Click("Command6");
        auto* preview = w_->findChild<QTreeView*>(QStringLiteral("listPreview"));
        QVERIFY(preview);
        // Five rows: the two selected leaders and their three companions.
        QTRY_COMPARE(preview->model()->rowCount(), 5);
        QCOMPARE(preview->model()->index(1, 2).data().toString(),
                 QStringLiteral("Not selected: follows IMG_0002.CR2"));

        Click("Command3");
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        const QByteArray dir = fx_.folder->bytes();
        QCOMPARE(fixtures::Names(dir),
                 (QList<QByteArray>{"1.CR2", "1.CR2.xmp", "1.JPG", "2.CR2", "2.JPG"}));
        // The content shows that 1.CR2.xmp is IMG_0002's sidecar. That group counted first after
        // the descending sort.
        QCOMPARE(fixtures::ReadFile(fixtures::Join(dir, "1.CR2.xmp")),
                 QByteArray("contents of IMG_0002.CR2.xmp"));
        auto* undo = w_->findChild<QAction*>(QStringLiteral("mundo"));
        QVERIFY(undo->isEnabled());
        // Undo also runs in the background. The names checked after it prove that every companion
        // got its name back together with its leader.
        undo->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        QCOMPARE(fixtures::Names(dir),
                 (QList<QByteArray>{"IMG_0001.CR2", "IMG_0001.JPG", "IMG_0002.CR2",
                                    "IMG_0002.CR2.xmp", "IMG_0002.JPG"}));
        QVERIFY2(fx_.prompt.messages.isEmpty(),
                 qPrintable(fx_.prompt.messages.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestCompanionColumn)
#include "TestCompanionColumn.moc"
