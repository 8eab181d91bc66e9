// The window started as `velmora PATH...` from a file manager: the selection it opens with,
// what it says about paths left out and paths that do not exist.
#include "support/Fixtures.h"
#include "support/PrivateHome.h"
#include "support/RecordingPrompt.h"
#include "support/WindowFixture.h"
#include "ui/MainWindow.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

using fixtures::Join;
using fixtures::TempDir;
using Paths = QList<QByteArray>;

class TestOpenPaths : public QObject
{
    Q_OBJECT

    WindowFixture fx_;
    QTemporaryDir& home_ = fx_.home;
    RecordingPrompt& prompt_ = fx_.prompt;
    std::unique_ptr<MainWindow>& w_ = fx_.window;
    std::unique_ptr<TempDir> tmp_;
    QByteArray photos_; // 60 photos, p01.jpg to p60.jpg, and a hidden file
    QByteArray docs_;   // x.txt
    QByteArray start_;  // where the window opens without a path

    QString Ini() const { return fx_.Ini(); }

    // Paths beginning with "photos/", "docs/" or "start" lie in the fixture.
    void Start(const Paths& paths, const QByteArray& settings = "[Param]\nLastUseDate=1/1/24\n",
               bool asGiven = false)
    {
        QVERIFY(fx_.WriteSettings(settings));
        QList<QByteArray> given;
        for (const QByteArray& p : paths)
            given << (asGiven ? p : Join(tmp_->bytes(), p));
        fx_.StartWindow(start_, given);
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    }
    QAbstractItemView* File1()
    {
        return w_->findChild<QAbstractItemView*>(QStringLiteral("File1"));
    }
    QStringList Selected()
    {
        QStringList names;
        QModelIndexList rows = File1()->selectionModel()->selectedRows();
        std::sort(rows.begin(), rows.end());
        for (const QModelIndex& i : rows)
            names << i.data().toString();
        return names;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        UsePrivateHome(home_.path());
        QStandardPaths::setTestModeEnabled(false);
    }
    void init()
    {
        prompt_ = RecordingPrompt();
        tmp_ = std::make_unique<TempDir>();
        photos_ = Join(tmp_->bytes(), "photos");
        docs_ = Join(tmp_->bytes(), "docs");
        start_ = Join(tmp_->bytes(), "start");
        for (const QByteArray& d : {photos_, docs_, start_})
            QCOMPARE(::mkdir(d.constData(), 0755), 0);
        for (int i = 1; i <= 60; ++i)
            QVERIFY(fixtures::WriteFile(
                Join(photos_,
                     QByteArray::number(i).rightJustified(2, '0').prepend("p").append(".jpg")),
                "photo"));
        QVERIFY(fixtures::WriteFile(Join(photos_, ".hidden.jpg"), "photo"));
        QVERIFY(fixtures::WriteFile(Join(docs_, "x.txt"), "x"));
        QVERIFY(fixtures::WriteFile(Join(start_, "s.txt"), "s"));
    }
    void cleanup()
    {
        w_.reset();
        tmp_.reset();
    }

    void opensWithThePaths_data()
    {
        QTest::addColumn<Paths>("paths");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("directory"); // below the fixture
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("panel1");
        const QByteArray plain = "[Param]\nLastUseDate=1/1/24\n";
        QTest::newRow("files") << Paths{"photos/p59.jpg", "photos/p03.jpg", "photos/p58.jpg"}
                               << plain << "photos" << QStringList{"p03.jpg", "p58.jpg", "p59.jpg"}
                               << "";
        QTest::newRow("a directory") << Paths{"photos"} << plain << "photos" << QStringList{} << "";
        QTest::newRow("paths of two directories")
            << Paths{"photos/p02.jpg", "docs/x.txt", "docs", "photos/p01.jpg"} << plain << "photos"
            << QStringList{"p01.jpg", "p02.jpg"}
            << "Left out, not in this directory: @/docs/x.txt, @/docs";
        QTest::newRow("a file the list does not show")
            << Paths{"photos/.hidden.jpg", "photos/p60.jpg"} << QByteArray(plain + "hidden=False\n")
            << "photos" << QStringList{"p60.jpg"}
            << "Not in the file list (see Options, Files to include): .hidden.jpg";
        // A pipe is no file of the list when system files are left out, and the listed
        // "p01.jpg" is another file.
        QTest::newRow("a name in another letter case is another file")
            << Paths{"photos/P01.JPG", "photos/p02.jpg"} << QByteArray(plain + "system=False\n")
            << "photos" << QStringList{"p02.jpg"}
            << "Not in the file list (see Options, Files to include): P01.JPG";
    }
    void opensWithThePaths()
    {
        QFETCH(Paths, paths);
        QFETCH(QByteArray, settings);
        QFETCH(QString, directory);
        QFETCH(QStringList, selected);
        QFETCH(QString, panel1);
        QCOMPARE(::mkfifo(Join(photos_, "P01.JPG").constData(), 0644), 0);
        Start(paths, settings);
        QCOMPARE(w_->CurrentDirectory(), Join(tmp_->bytes(), directory.toUtf8()));
        QCOMPARE(Selected(), selected);
        QCOMPARE(w_->Panel(4), QString::number(selected.size()));
        panel1.replace(QLatin1Char('@'), tmp_->path());
        QCOMPARE(w_->Panel(1), panel1);
        // The first selected file is in view and is the current one.
        if (!selected.isEmpty()) {
            const QModelIndex first = File1()->selectionModel()->currentIndex();
            QCOMPARE(first.data().toString(), selected.first());
            QVERIFY(File1()->viewport()->rect().intersects(File1()->visualRect(first)));
        }
        QCoreApplication::processEvents(); // a message would come now
        QCOMPARE(prompt_.messages, QStringList());
    }

    // The rest opens; the message names what was not found, once the window is up.
    void aMissingPathIsNamed()
    {
        Start({"photos/gone.jpg", "photos/p60.jpg", "nodir/y"});
        QCOMPARE(w_->CurrentDirectory(), photos_);
        QCOMPARE(Selected(), QStringList{"p60.jpg"});
        const QModelIndex current = File1()->selectionModel()->currentIndex();
        QVERIFY(File1()->viewport()->rect().intersects(File1()->visualRect(current)));
        QTRY_COMPARE(prompt_.messages,
                     QStringList{"Velmora was started with paths that do not exist:\n" +
                                 tmp_->path() + "/photos/gone.jpg\n" + tmp_->path() + "/nodir/y"});
    }

    // As a terminal or a file manager's script hands them over: relative to the working
    // directory the program was started in.
    void relativePaths()
    {
        QVERIFY(QDir::setCurrent(tmp_->path()));
        Start({"photos/p11.jpg", "./docs/../photos/p10.jpg"}, "[Param]\nLastUseDate=1/1/24\n",
              true);
        QCOMPARE(w_->CurrentDirectory(), photos_);
        QCOMPARE(Selected(), (QStringList{"p10.jpg", "p11.jpg"}));
        QCoreApplication::processEvents();
        QCOMPARE(prompt_.messages, QStringList());
    }

    void onlyMissingPathsOpenTheUsualDirectory()
    {
        Start({"gone"});
        QCOMPARE(w_->CurrentDirectory(), start_);
        QCOMPARE(Selected(), QStringList());
        QTRY_COMPARE(prompt_.messages.size(), 1);
        QVERIFY(prompt_.messages.first().endsWith("/gone"));
    }
};

QTEST_MAIN(TestOpenPaths)
#include "TestOpenPaths.moc"
