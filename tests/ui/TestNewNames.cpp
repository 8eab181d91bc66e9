// The file list's "New name" column: the names a run would give, as the rules change.
#include "base/RawName.h"
#include "support/Fixtures.h"
#include "support/PrivateHome.h"
#include "support/RecordingPrompt.h"
#include "ui/FileListModel.h"
#include "ui/fmain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <memory>

using fixtures::Join;
using fixtures::TempDir;
using fixtures::WriteFile;

class TestNewNames : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir home_;
    RecordingPrompt prompt_;
    std::unique_ptr<fmain> w_;
    std::unique_ptr<TempDir> dir_;

    void Open(const QList<QByteArray>& files, const QByteArray& moreSettings = {})
    {
        w_.reset();
        dir_ = std::make_unique<TempDir>();
        for (const QByteArray& f : files)
            QVERIFY(WriteFile(Join(dir_->bytes(), f), "contents of " + f));
        const QString ini = home_.path() + QStringLiteral("/config/Velmora/Velmora.ini");
        QDir().mkpath(QFileInfo(ini).absolutePath());
        QFile settings(ini);
        QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("[Param]\nLastUseDate=1/1/24\n" + moreSettings);
        settings.close();
        prompt_ = RecordingPrompt();
        fmain::Options options;
        options.settingsPath = ini;
        options.programPath = QStringLiteral("/usr/bin/velmora");
        options.startDirectory = dir_->bytes();
        w_ = std::make_unique<fmain>(prompt_, options);
        w_->show();
    }
    QTreeView* File1() { return w_->findChild<QTreeView*>(QStringLiteral("File1")); }
    FileListModel* Model() { return qobject_cast<FileListModel*>(File1()->model()); }
    void SelectAll()
    {
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
    }
    void WaitForPlan() { QTRY_VERIFY_WITH_TIMEOUT(!w_->Planner().Busy(), 20000); }

    // One user step: "Combo1=Upper Case" chooses, "Text4=5" types, "SSTab1=Size" picks a
    // tab, "Check3" or "Option3(1)" clicks; "Param/Portable=windows" is a setting the window
    // starts with.
    void Do(const QString& step)
    {
        const qsizetype eq = step.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? step : step.left(eq);
        const QString value = eq < 0 ? QString() : step.mid(eq + 1);
        QWidget* w = w_->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(step));
        if (name.startsWith(QLatin1String("SSTab"))) {
            auto* bar = w->findChild<QTabBar*>();
            for (int i = 0; i < bar->count(); ++i)
                if (bar->tabText(i) == value)
                    bar->setCurrentIndex(i);
            QCOMPARE(bar->tabText(bar->currentIndex()), value);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setCurrentIndex(combo->findText(value));
            QCOMPARE(combo->currentText(), value);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(value);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->click();
        } else {
            QFAIL(qPrintable(QStringLiteral("cannot use ") + step));
        }
    }

    // The column as velmora-cli -n prints it: old, new and the mark of each row.
    QList<QByteArray> Column()
    {
        QList<QByteArray> lines;
        for (int row = 0; row < Model()->Count(); ++row) {
            QByteArray line = Model()->Raw(row) + "  => " + NameToBytes(Model()->NewName(row));
            switch (Model()->NewNameMark(row)) {
            case FileListModel::Mark::Taken:
                line += "  [taken]";
                break;
            case FileListModel::Mark::Hidden:
                line += "  [hidden]";
                break;
            case FileListModel::Mark::Refused:
                line += "  [kept]";
                break;
            default:
                break;
            }
            lines << line;
        }
        return lines;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        UsePrivateHome(home_.path());
    }
    void cleanup() { w_.reset(); }

    void sameAsCli_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("cli");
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
    }
    void sameAsCli()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, cli);
        QByteArray settings;
        for (const QString& step : steps)
            if (step.startsWith(QLatin1String("Param/")))
                settings += step.mid(6).toUtf8() + '\n';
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
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VELMORA_CLI_PATH),
                      QStringList{"-n", "-C", dir_->path()} + cli);
        QVERIFY(process.waitForFinished(60000));
        QList<QByteArray> printed;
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
        if (cli.contains(QLatin1String("--portable")))
            QVERIFY(Column().contains("b.txt  => Readme (2)  [taken]"));
        QCOMPARE(fixtures::Names(dir_->bytes()).size(), 8); // nothing renamed
    }

    // The column follows each keystroke after a short pause, for the selected files only.
    void typingUpdatesTheColumn()
    {
        Open({"alpha.txt", "beta.txt", "gamma.txt"});
        File1()->selectionModel()->select(Model()->index(0, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        File1()->selectionModel()->select(Model()->index(2, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        WaitForPlan();
        QCOMPARE(Model()->NewName(0), QStringLiteral("alpha.txt"));
        QCOMPARE(Model()->NewNameMark(0), FileListModel::Mark::Unchanged);
        QCOMPARE(Model()->NewName(1), QString());
        QSignalSpy changed(Model(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(Model(), &QAbstractItemModel::modelReset);
        auto* search = w_->findChild<QLineEdit*>(QStringLiteral("Text6"));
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
        QCOMPARE(reset.size(), 0);

        // Unselected, a file's new name goes; a refused rule empties the column and says why.
        File1()->selectionModel()->select(Model()->index(0, 0), QItemSelectionModel::Deselect |
                                                                    QItemSelectionModel::Rows);
        WaitForPlan();
        QCOMPARE(Model()->NewName(0), QString());
        Do(QStringLiteral("Check3"));
        Do(QStringLiteral("Text3=99999"));
        WaitForPlan();
        QCOMPARE(Model()->NewName(2), QString());
        QVERIFY(!File1()->header()->toolTip().isEmpty());
        QVERIFY(prompt_.messages.isEmpty());
    }

    // The header orders the list; the counters follow the order shown, as a run would.
    void headerOrdersTheCounters()
    {
        Open({"a.txt", "b.txt", "c.txt"});
        SelectAll();
        Do(QStringLiteral("Check3"));
        Do(QStringLiteral("Text5=1"));
        Do(QStringLiteral("Option3(2)"));
        WaitForPlan();
        QCOMPARE(Column(),
                 QList<QByteArray>({"a.txt  => 1.txt", "b.txt  => 2.txt", "c.txt  => 3.txt"}));
        File1()->header()->setSortIndicator(0, Qt::DescendingOrder);
        WaitForPlan();
        QCOMPARE(Column(),
                 QList<QByteArray>({"c.txt  => 1.txt", "b.txt  => 2.txt", "a.txt  => 3.txt"}));
        QCOMPARE(File1()->selectionModel()->selectedRows().size(), 3);
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command3")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        QCOMPARE(fixtures::Names(dir_->bytes()), QList<QByteArray>({"1.txt", "2.txt", "3.txt"}));
        QVERIFY(fixtures::Exists(Join(dir_->bytes(), "1.txt")));
        QFile first(QString::fromUtf8(Join(dir_->bytes(), "1.txt")));
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("contents of c.txt"));
    }
};

QTEST_MAIN(TestNewNames)
#include "TestNewNames.moc"
