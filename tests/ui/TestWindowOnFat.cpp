// The window on a folder of a FAT volume (an image mounted through FUSE): the New name column
// and the preview say once that names are made valid for it, and a name taken in other letter
// case names the file that holds it.
#include "base/RawName.h"
#include "support/FatMount.h"
#include "support/Fixtures.h"
#include "support/PrivateHome.h"
#include "support/WindowFixture.h"
#include "ui/FileListModel.h"
#include "ui/MainWindow.h"
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class TestWindowOnFat : public QObject
{
    Q_OBJECT

    WindowFixture fx_;
    // Holds the parent folder of the mount point. It is reset only after the volume is unmounted.
    std::unique_ptr<fixtures::TempDir> tmp_;
    fixtures::FatMount fat_;

private slots:
    void initTestCase()
    {
        // A fixed default locale keeps locale-dependent text in the window the same on every
        // machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        UsePrivateHome(fx_.home.path());
    }
    // The window goes first, then the volume is unmounted, with the tool's output shown if that
    // fails, and only then is the temporary folder removed.
    void cleanup()
    {
        fx_.window.reset();
        QString out;
        QVERIFY2(fat_.Unmount(&out), qPrintable(out));
        tmp_.reset();
    }

    void takenNameOnFat()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        bool missing = false;
        // Mount returns an empty string on success. When it flags something missing, the test is
        // skipped with that reason instead of failing.
        const QString why = fat_.Mount(tmp_->bytes(), &missing);
        if (missing)
            QSKIP(qPrintable(why));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const QByteArray mount = fat_.Path();
        // The typed name photo.jpg will differ from Photo.JPG only in letter case.
        for (const QByteArray& name : {QByteArray("Photo.JPG"), QByteArray("a.txt")})
            QVERIFY(fixtures::WriteFile(fixtures::Join(mount, name), "contents of " + name));

        QVERIFY(fx_.WriteSettings("[Param]\nLastUseDate=1/1/24\n"));
        fx_.StartWindow(mount);
        MainWindow& w = *fx_.window;
        auto* file1 = w.findChild<QTreeView*>(QStringLiteral("File1"));
        auto* model = qobject_cast<FileListModel*>(file1->model());
        QTRY_COMPARE(model->Count(), 2);
        auto* combo1 = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
        combo1->setCurrentIndex(combo1->findText(QStringLiteral("Free form")));
        w.findChild<QLineEdit*>(QStringLiteral("txtlang"))->setText(QStringLiteral("photo.jpg"));
        // Only a.txt is selected, so only that file takes the typed name photo.jpg.
        const int row = model->FindName("a.txt");
        QVERIFY(row >= 0);
        file1->selectionModel()->select(model->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
        // Starts planning at once, then waits until the planner is no longer busy.
        w.Planner().PlanNow();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Planner().Busy(), 20000);

        const QString notice =
            QStringLiteral("This folder is on a FAT file system: names are made valid for it");
        // FAT ignores letter case, so photo.jpg is held by Photo.JPG. a.txt therefore gets the
        // next free name, "photo (2).jpg", marked Taken with a note naming the file that holds the
        // name.
        QTRY_COMPARE(model->NewName(row), QStringLiteral("photo (2).jpg"));
        QCOMPARE(model->NewNameMark(row), FileListModel::Mark::Taken);
        QCOMPARE(model->NewNameNote(row),
                 QStringLiteral("photo.jpg is taken by Photo.JPG: the file gets the next free "
                                "name"));
        // The FAT notice appears on the column header's tooltip and in panel 1, not on each row.
        QVERIFY(model->headerData(FileListModel::NewNameColumn, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .startsWith(notice));
        QCOMPARE(w.Panel(1), notice);

        QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("Command6")), Qt::LeftButton);
        QDialog* preview = nullptr;
        QTRY_VERIFY((preview = w.findChild<QDialog*>(QStringLiteral("preview"))) != nullptr);
        // The preview's Command1 becoming visible shows the dialog is up before its label is read.
        QTRY_VERIFY(preview->findChild<QWidget*>(QStringLiteral("Command1"))->isVisible());
        auto* label = preview->findChild<QLabel*>(QStringLiteral("labelVolume"));
        QCOMPARE(label->text(), notice);
        QVERIFY(label->isVisible());
        // Said once: not again on the file's line.
        QVERIFY(!preview->findChild<QTreeView*>(QStringLiteral("listPreview"))
                     ->model()
                     ->index(0, 2)
                     .data()
                     .toString()
                     .contains(QLatin1String("FAT")));
    }
};

QTEST_MAIN(TestWindowOnFat)
#include "TestWindowOnFat.moc"
