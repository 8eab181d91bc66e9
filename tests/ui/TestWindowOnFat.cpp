// The window on a folder of a FAT volume (an image mounted through FUSE): the New name column
// and the preview say once that names are made valid for it, and a name taken in other letter
// case names the file that holds it.
#include "base/RawName.h"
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
#include <QProcess>
#include <QStandardPaths>
#include <QTreeView>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString RunTool(const QString& program, const QStringList& arguments, bool* ok)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    *ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAll()).trimmed();
}

} // namespace

class TestWindowOnFat : public QObject
{
    Q_OBJECT

    WindowFixture fx_;
    std::unique_ptr<fixtures::TempDir> tmp_;
    QByteArray mounted_;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        UsePrivateHome(fx_.home.path());
    }
    void cleanup()
    {
        fx_.window.reset();
        if (!mounted_.isEmpty()) {
            bool ok = false;
            const QString out =
                RunTool(QStringLiteral("fusermount"), {QFile::decodeName(mounted_)}, &ok);
            if (!ok)
                RunTool(QStringLiteral("umount"), {QFile::decodeName(mounted_)}, &ok);
            QVERIFY2(ok, qPrintable(out));
            mounted_.clear();
        }
        tmp_.reset();
    }

    void takenNameOnFat()
    {
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            QSKIP("/dev/fuse is missing or not usable here");
        const QString fusefat = QStandardPaths::findExecutable(QStringLiteral("fusefat"));
        if (fusefat.isEmpty())
            QSKIP("fusefat is not installed");
        const QString mkfs = QStandardPaths::findExecutable(
            QStringLiteral("mkfs.vfat"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                          QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
        if (mkfs.isEmpty())
            QSKIP("mkfs.vfat (dosfstools) is not installed");
        tmp_ = std::make_unique<fixtures::TempDir>();
        const QString image = NameFromBytes(tmp_->bytes() + "/fat.img");
        {
            QFile file(image);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(4 << 20));
        }
        bool ok = false;
        QString out = RunTool(mkfs, {image}, &ok);
        QVERIFY2(ok, qPrintable(out));
        const QByteArray mount = tmp_->bytes() + "/mnt";
        QVERIFY(::mkdir(mount.constData(), 0755) == 0);
        out = RunTool(fusefat,
                      {QStringLiteral("-o"),
                       QStringLiteral("rw+,entry_timeout=0,negative_timeout=0,attr_timeout=0"),
                       image, NameFromBytes(mount)},
                      &ok);
        QVERIFY2(ok, qPrintable(out));
        mounted_ = mount;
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
        const int row = model->FindName("a.txt");
        QVERIFY(row >= 0);
        file1->selectionModel()->select(model->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
        w.Planner().PlanNow();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Planner().Busy(), 20000);

        const QString notice =
            QStringLiteral("This folder is on a FAT file system: names are made valid for it");
        QTRY_COMPARE(model->NewName(row), QStringLiteral("photo (2).jpg"));
        QCOMPARE(model->NewNameMark(row), FileListModel::Mark::Taken);
        QCOMPARE(model->NewNameNote(row),
                 QStringLiteral("photo.jpg is taken by Photo.JPG: the file gets the next free "
                                "name"));
        QVERIFY(model->headerData(FileListModel::NewNameColumn, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .startsWith(notice));
        QCOMPARE(w.Panel(1), notice);

        QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("Command6")), Qt::LeftButton);
        QDialog* preview = nullptr;
        QTRY_VERIFY((preview = w.findChild<QDialog*>(QStringLiteral("preview"))) != nullptr);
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
