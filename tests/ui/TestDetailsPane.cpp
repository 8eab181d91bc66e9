// The pane beside the file list: the current file's thumbnail and the values the metadata
// commands give for it, read off the window's thread.
#include "support/Fixtures.h"
#include "support/MetaFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/WindowFixture.h"
#include "ui/DetailsPane.h"
#include "ui/FileListModel.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using fixtures::Join;
using fixtures::TempDir;

namespace {

// A real picture of 64 x 48 pixels (what a camera writes, only smaller) with its EXIF.
bool WritePhoto(const QByteArray& path, const QByteArray& taken, const QByteArray& model,
                bool inTokyo = false)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The JPEG is encoded in memory and written out first, because Exiv2 needs an existing image
    // file to open before it can add metadata to it.
    if (!image.save(&buffer, "JPEG") || !fixtures::WriteFile(path, bytes))
        return false;
    try {
        // Exiv2 reports failures by throwing, so any error opening or writing the file makes
        // WritePhoto return false and fails the QVERIFY in init.
        auto photo = Exiv2::ImageFactory::open(path.toStdString());
        Exiv2::ExifData exif;
        exif["Exif.Photo.DateTimeOriginal"] = taken.toStdString();
        exif["Exif.Image.Make"] = "Canon";
        exif["Exif.Image.Model"] = model.toStdString();
        if (inTokyo) {
            exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
            // EXIF keeps each coordinate as three rationals: degrees, minutes and seconds. The
            // test data expects this place to resolve to the country Japan.
            exif["Exif.GPSInfo.GPSLatitude"] = "35/1 41/1 2220/100";
            exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
            exif["Exif.GPSInfo.GPSLongitude"] = "139/1 41/1 3000/100";
        }
        photo->setExifData(exif);
        photo->writeMetadata();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

class TestDetailsPane : public QObject
{
    Q_OBJECT

private:
    WindowFixture fx_;
    // These references bind to members of fx_, which is declared before them and so is built
    // first; they are short names for the fixture's parts.
    QTemporaryDir& home_ = fx_.home;
    RecordingPrompt& prompt_ = fx_.prompt;
    std::unique_ptr<MainWindow>& w_ = fx_.window;
    std::unique_ptr<TempDir>& dir_ = fx_.folder;

    QString Ini() const { return fx_.Ini(); }
    void Open(const QByteArray& settings)
    {
        // Any earlier window is destroyed before the settings file is rewritten, so a new window
        // is started on the folder with exactly these settings.
        w_.reset();
        // A failed QVERIFY here returns only from Open, not from the test that called it; that
        // test goes on and fails later on a missing window.
        QVERIFY(fx_.WriteSettings("[Param]\nLastUseDate=1/1/24\n" + settings));
        fx_.StartWindow(dir_->bytes());
    }
    DetailsPane* Pane() { return w_->findChild<DetailsPane*>(QStringLiteral("DetailsPane")); }
    QAction* Toggle() { return w_->findChild<QAction*>(QStringLiteral("mdetails")); }
    QTreeView* File1() { return w_->findChild<QTreeView*>(QStringLiteral("File1")); }
    void MakeCurrent(const QString& name)
    {
        auto* model = qobject_cast<FileListModel*>(File1()->model());
        for (int row = 0; row < model->Count(); ++row) {
            if (model->Name(row) == name) {
                File1()->setCurrentIndex(model->index(row, 0));
                return;
            }
        }
        // This runs only when no row has the name. QFAIL records the failure with that name, but,
        // like QVERIFY, it leaves only this helper.
        QFAIL(qPrintable(name));
    }
    // The pane's table: command -> value.
    QMap<QString, QString> Values()
    {
        QMap<QString, QString> values;
        auto* table = Pane()->findChild<QTreeWidget*>(QStringLiteral("DetailsValues"));
        for (int i = 0; i < table->topLevelItemCount(); ++i)
            values.insert(table->topLevelItem(i)->text(0), table->topLevelItem(i)->text(1));
        return values;
    }
    bool HasThumbnail()
    {
        const QLabel* label = Pane()->findChild<QLabel*>(QStringLiteral("DetailsThumbnail"));
        // A null pixmap means the pane is showing no thumbnail.
        return !label->pixmap().isNull();
    }
    // Every job started has handed back what it read, and the window has taken it.
    void Settle()
    {
        // Waiting for the pool first makes sure every background job has queued its result; only
        // then can sendPostedEvents hand all of them to the window.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<TempDir>();
        // Each fixture folder holds three JPEGs with different dates, models and places, plus a
        // text file that has no picture data and so no EXIF values or thumbnail.
        QVERIFY(WritePhoto(Join(dir_->bytes(), "a.jpg"), "2024:05:17 14:03:09", "Canon EOS R6"));
        QVERIFY(WritePhoto(Join(dir_->bytes(), "b.jpg"), "2023:01:02 03:04:05", "EOS 5D"));
        QVERIFY(WritePhoto(Join(dir_->bytes(), "c.jpg"), "2022:03:04 22:10:00", "PowerShot", true));
        QVERIFY(fixtures::WriteFile(Join(dir_->bytes(), "notes.txt"), "not a picture\n"));
    }
    void cleanup()
    {
        // The window goes first, then unfinished jobs are allowed to end and their events are
        // flushed, and only after that is the folder they may be reading removed.
        w_.reset();
        Settle();
        dir_.reset();
    }

    // Hidden at first, so that the form keeps its places; the View menu shows it and the
    // settings remember it.
    void paneShownFromViewMenuAndRemembered()
    {
        Open(QByteArray());
        QVERIFY(Pane()->isHidden());
        QVERIFY(!Toggle()->isChecked());
        Toggle()->trigger();
        QVERIFY(Pane()->isVisible());
        // Polling is needed because the layout is applied after the pane is shown; the pane must
        // end up to the right of the file list.
        QTRY_VERIFY(Pane()->geometry().left() > File1()->geometry().right());
        for (QWidget* w : Pane()->findChildren<QWidget*>()) {
            // Every named child widget must have an accessible name. Names starting with "qt_"
            // belong to Qt's own internal widgets and are skipped.
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
        QVERIFY(w_->Settings().DetailsPane);

        Open("DetailsPane=True\n");
        QVERIFY(Pane()->isVisible());
        QVERIFY(Toggle()->isChecked());
        Toggle()->trigger();
        QVERIFY(Pane()->isHidden());
        QVERIFY(!w_->Settings().DetailsPane);
    }

    void currentFileShowsItsValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("camera");
        QTest::addColumn<bool>("thumbnail");
        QTest::addColumn<QString>("country");
        QTest::newRow("photo") << "a.jpg"
                               << "20240517"
                               << "Canon EOS R6" << true << QString();
        // a.jpg's model already begins with "Canon", yet both rows expect the make shown once, so
        // the make is added only when the model lacks it.
        QTest::newRow("make before model") << "b.jpg"
                                           << "20230102"
                                           << "Canon EOS 5D" << true << QString();
        QTest::newRow("photo with a place") << "c.jpg"
                                            << "20220304"
                                            << "Canon PowerShot" << true << "Japan";
        QTest::newRow("no picture") << "notes.txt" << QString() << QString() << false << QString();
    }
    void currentFileShowsItsValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, taken);
        QFETCH(QString, camera);
        QFETCH(bool, thumbnail);
        QFETCH(QString, country);
        Open("DetailsPane=True\n");
        // The spy is attached before the file is made current, so a thumbnailShown emitted right
        // away is still caught.
        QSignalSpy thumbnails(Pane(), &DetailsPane::thumbnailShown);
        MakeCurrent(name);
        // The test waits for the "Size" row to appear and treats that as the sign that this file's
        // values have arrived before reading them.
        QTRY_VERIFY(Values().contains(QStringLiteral("Size")));
        const QMap<QString, QString> values = Values();
        // "2024:05:17 14:03:09" is expected to show as "20240517", so the date commands format the
        // EXIF timestamp without separators.
        QCOMPARE(values.value(QStringLiteral("<taken>")), taken);
        QCOMPARE(values.value(QStringLiteral("<camera>")), camera);
        // Only the commands the file has a value for.
        QCOMPARE(values.contains(QStringLiteral("<taken>")), !taken.isEmpty());
        QVERIFY(!values.contains(QStringLiteral("<artist>")));
        QCOMPARE(values.value(QStringLiteral("<country>")), country);
        // The city has a value exactly when a country is expected, so only c.jpg has one.
        QCOMPARE(values.value(QStringLiteral("<city>")).isEmpty(), country.isEmpty());
        if (thumbnail) {
            QCOMPARE(values.value(QStringLiteral("<taken:HHmmss>")).size(), 6);
            QCOMPARE(values.value(QStringLiteral("<width>")), QStringLiteral("64"));
        }
        // thumbnailShown is awaited even for notes.txt, so the pane must emit it when there is no
        // picture too; HasThumbnail then returns false.
        QTRY_VERIFY(!thumbnails.isEmpty());
        QCOMPARE(HasThumbnail(), thumbnail);
    }

    // What an earlier file still reads never replaces the last one's values.
    void quickSwitchingEndsWithLastFile()
    {
        Open("DetailsPane=True\n");
        // Twenty switches are made without waiting, so jobs for earlier files are still running
        // when c.jpg becomes current last.
        for (int i = 0; i < 5; ++i) {
            for (const char* name : {"a.jpg", "notes.txt", "b.jpg", "c.jpg"})
                MakeCurrent(QLatin1String(name));
        }
        QTRY_COMPARE(Values().value(QStringLiteral("<taken>")), QStringLiteral("20220304"));
        // QTRY only proves that c.jpg's values arrived. After Settle every late job has delivered,
        // and the repeated check shows that none of them overwrote c.jpg's values.
        Settle();
        QCOMPARE(Values().value(QStringLiteral("<taken>")), QStringLiteral("20220304"));
        QCOMPARE(Values().value(QStringLiteral("<camera>")), QStringLiteral("Canon PowerShot"));
        QVERIFY(HasThumbnail());
        QCOMPARE(Pane()->CurrentPath(), Join(dir_->bytes(), "c.jpg"));

        // Another directory: the pane follows the list, which has no current file now.
        w_->SetDirectory(home_.path().toUtf8());
        Settle();
        QVERIFY(Values().isEmpty());
        QVERIFY(!HasThumbnail());
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, with init before it and
// cleanup after it.
QTEST_MAIN(TestDetailsPane)
#include "TestDetailsPane.moc"
