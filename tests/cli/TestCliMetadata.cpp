// velmora-cli with names from what files say about themselves, and the order of --sort.
#include "support/Fixtures.h"
#include "support/MetaFixtures.h"
#include <QProcess>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>

using fixtures::Join;

namespace {

struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

class TestCliMetadata : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    QByteArray dir_;

    CliRun Run(const QStringList& args, const QString& program = QStringLiteral(VELMORA_CLI_PATH))
    {
        QProcess p;
        p.setWorkingDirectory(QString::fromUtf8(dir_));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.start(program, args);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

    void Photo(const char* name, const char* taken)
    {
        metafixtures::ImageValues values;
        if (taken)
            values.exif << qMakePair(QByteArray("Exif.Photo.DateTimeOriginal"), QByteArray(taken));
        QVERIFY(metafixtures::WriteJpeg(Join(dir_, name), values));
    }

    // A file of `size` bytes last changed `minutes` after a fixed moment.
    void File(const char* name, int size, int minutes)
    {
        QVERIFY(fixtures::WriteFile(Join(dir_, name), QByteArray(size, 'x')));
        const timespec times[2] = {{1700000000 + minutes * 60, 0}, {1700000000 + minutes * 60, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, Join(dir_, name).constData(), times, 0), 0);
    }

private slots:
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        dir_ = tmp_->bytes();
    }

    // <when> takes the date taken, else the one in the name, else the last change, and the
    // preview says which for each file.
    void previewSaysWhereEachDateCameFrom()
    {
        Photo("IMG_20200101_123456.jpg", "2024:05:17 10:00:00");
        Photo("PXL_20231224_101112345.jpg", nullptr);
        File("Zed.txt", 1, -600); // 12:13 UTC: the same day in any time zone
        const CliRun r = Run({"-n", "-e", "<when:yyyy-MM-dd>.<curext>"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, QByteArray("IMG_20200101_123456.jpg  => 2024-05-17.jpg  [date taken]\n"
                                   "PXL_20231224_101112345.jpg  => 2023-12-24.jpg  "
                                   "[date from the name]\n"
                                   "Zed.txt  => 2023-11-14.txt  [date of last change]\n"));
        QCOMPARE(r.exitCode, 0);
    }

    // Photos numbered in the order they were taken; one without a date keeps its name, says
    // why, and the exit status is 1. The preview and the run agree.
    void numbersPhotosInTheOrderTaken()
    {
        Photo("a.jpg", "2024:05:17 10:00:00");
        Photo("b.jpg", "2024:05:16 09:00:00");
        Photo("c.jpg", nullptr);
        Photo("d.jpg", "2024:05:16 08:00:00");
        const QStringList args = {"--sort", "taken", "-e", "trip_<ddd>_<taken:HHmm>.<curext>"};
        const CliRun preview = Run(QStringList{"-n"} + args);
        QCOMPARE(preview.exitCode, 1);
        QCOMPARE(preview.out, QByteArray("d.jpg  => trip_001_0800.jpg\n"
                                         "b.jpg  => trip_002_0900.jpg\n"
                                         "a.jpg  => trip_003_1000.jpg\n"
                                         "c.jpg  => c.jpg  [kept: no date taken in this file]\n"));
        QVERIFY2(preview.err.contains("c.jpg: no date taken in this file"),
                 preview.err.constData());

        const CliRun run = Run(args);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(fixtures::Names(dir_),
                 (QList<QByteArray>{"c.jpg", "trip_001_0800.jpg", "trip_002_0900.jpg",
                                    "trip_003_1000.jpg"}));
        QVERIFY2(run.err.contains("c.jpg: no date taken in this file"), run.err.constData());
    }

    void sortOrders_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("out");
        // big.txt: 30 bytes, oldest; mid.txt: 20 bytes, newest; a10.txt: 10 bytes; a9.txt: 40.
        const QByteArray byName = "a9.txt  => 1\na10.txt  => 2\nbig.txt  => 3\nmid.txt  => 4\n";
        QTest::newRow("no --sort: a directory by name") << QStringList{} << byName;
        QTest::newRow("name") << QStringList{"--sort", "name"} << byName;
        QTest::newRow("name orders FILEs too")
            << QStringList{"--sort", "NAME", "mid.txt", "a10.txt", "a9.txt", "big.txt"} << byName;
        QTest::newRow("no --sort: FILEs as given")
            << QStringList{"mid.txt", "a10.txt"} << QByteArray("mid.txt  => 1\na10.txt  => 2\n");
        QTest::newRow("given") << QStringList{"--sort", "given", "mid.txt", "big.txt", "a10.txt"}
                               << QByteArray("mid.txt  => 1\nbig.txt  => 2\na10.txt  => 3\n");
        QTest::newRow("size") << QStringList{"--sort", "size"}
                              << QByteArray("a10.txt  => 1\nmid.txt  => 2\nbig.txt  => 3\n"
                                            "a9.txt  => 4\n");
        QTest::newRow("date") << QStringList{"--sort=date"}
                              << QByteArray("big.txt  => 1\na10.txt  => 2\na9.txt  => 3\n"
                                            "mid.txt  => 4\n");
        // No file has a date taken: name order, each keeps its name only if it asks for one.
        QTest::newRow("taken without dates: by name") << QStringList{"--sort", "taken"} << byName;
    }

    void sortOrders()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, out);
        File("big.txt", 30, 0);
        File("mid.txt", 20, 30);
        File("a10.txt", 10, 10);
        File("a9.txt", 40, 20);
        const CliRun r = Run(QStringList{"-n", "-e", "<d>"} + args);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, out);
        QCOMPARE(r.exitCode, 0);
    }

    // Several keys: the first that differs decides; files without a value come last, ordered
    // by the next key.
    void sortOnSeveralKeys_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("taken,name")
            << QStringList{"--sort", "taken,name"}
            << QByteArray("b.jpg  => 1\nd.jpg  => 2\na.jpg  => 3\nc.jpg  => 4\ne.txt  => 5\n");
        QTest::newRow("taken,given")
            << QStringList{"--sort", "Taken,Given", "e.txt", "d.jpg", "c.jpg", "b.jpg", "a.jpg"}
            << QByteArray("d.jpg  => 1\nb.jpg  => 2\na.jpg  => 3\ne.txt  => 4\nc.jpg  => 5\n");
        QTest::newRow("an order with an unknown key")
            << QStringList{"--sort", "taken,colour"}
            << QByteArray("velmora-cli: option \"--sort\" takes name, taken, date, size or given, "
                          "or several joined by commas, not \"taken,colour\"\nTry 'velmora-cli "
                          "--help'.\n");
    }
    void sortOnSeveralKeys()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, out);
        Photo("a.jpg", "2024:05:17 10:00:00");
        Photo("b.jpg", "2024:05:16 09:00:00");
        Photo("c.jpg", nullptr);
        Photo("d.jpg", "2024:05:16 09:00:00");
        File("e.txt", 1, 0);
        const CliRun r = Run(QStringList{"-n", "-e", "<d>"} + args);
        QCOMPARE(r.exitCode == 0 ? r.out : r.err, out);
    }

    // Whole values that would pass the 255 bytes of a name are cut before the counter and the
    // extension; the preview says so, and the run gives the file that very name.
    void longValuesAreCutToFit()
    {
        metafixtures::SongValues song;
        song.title = QString(150, QChar(0xE9)); // 300 bytes
        QVERIFY(metafixtures::WriteMp3(Join(dir_, "song.mp3"), 1, song));
        const QByteArray cut = QString(124, QChar(0xE9)).toUtf8() + " 1.mp3"; // 254 bytes
        const QStringList args = {"-e", "<title> <d>.<curext>"};
        const CliRun preview = Run(QStringList{"-n"} + args);
        QCOMPARE(preview.err, QByteArray());
        QCOMPARE(preview.out, "song.mp3  => " + cut + "  [cut to 255 bytes]\n");
        QCOMPARE(preview.exitCode, 0);
        const CliRun run = Run(args);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{cut});
    }

    // A refused expression names the command and what is wrong with it.
    void refusedExpressionNamesTheCommand_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("format letter")
            << "<taken:YYYY-MM-DD>"
            << QByteArray("velmora-cli: --expression: <taken:YYYY-MM-DD>: unknown format "
                          "letter \"Y\" (text goes between single quotes)\n");
        QTest::newRow("no such command")
            << "<foo>.<curext>"
            << QByteArray("velmora-cli: --expression: <FOO> is not a valid command\n");
    }
    void refusedExpressionNamesTheCommand()
    {
        QFETCH(QString, expression);
        QFETCH(QByteArray, message);
        File("a.txt", 1, 0);
        const CliRun r = Run({"-n", "-e", expression});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err, message);
        QCOMPARE(r.out, QByteArray());
    }

    // The readers and the script engine are modules beside the program: a copy of it alone
    // still names what needs neither, and says why a file keeps its name or a script cannot run.
    void withoutItsModulesSaysWhy()
    {
        const fixtures::TempDir bin;
        const QString copy = QString::fromUtf8(Join(bin.bytes(), "velmora-cli"));
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_CLI_PATH), copy));
        Photo("a.jpg", "2024:05:17 10:00:00");
        const CliRun photo = Run({"-n", "-e", "<taken:yyyy>_<ddd>.<curext>"}, copy);
        QCOMPARE(photo.out, QByteArray("a.jpg  => a.jpg  [kept: no date taken in this file (the "
                                       "metadata readers cannot be loaded: velmora-metadata.so "
                                       "is not installed)]\n"));
        QCOMPARE(photo.exitCode, 1);
        const CliRun upper = Run({"-n", "-p", "upper"}, copy);
        QCOMPARE(upper.out, QByteArray("a.jpg  => A.jpg\n"));
        QCOMPARE(upper.exitCode, 0);

        QVERIFY(fixtures::WriteFile(Join(bin.bytes(), "s.js"),
                                    "function newName(f) { return 'b.jpg'; }\n"));
        const CliRun script =
            Run({"-n", "--script", QString::fromUtf8(Join(bin.bytes(), "s.js"))}, copy);
        QCOMPARE(script.err, QByteArray("velmora-cli: --script: The script cannot run: the script "
                                        "engine cannot be loaded: velmora-scripts.so is not "
                                        "installed.\n"));
        QCOMPARE(script.exitCode, 2);
    }

    void refusesAnUnknownOrder()
    {
        File("a.txt", 1, 0);
        const CliRun r = Run({"-n", "--sort", "random", "-e", "<d>"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("\"--sort\" takes name, taken, date, size or given"),
                 r.err.constData());
        QCOMPARE(r.out, QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestCliMetadata)
#include "TestCliMetadata.moc"
