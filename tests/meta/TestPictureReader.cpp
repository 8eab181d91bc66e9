// Pictures that Exiv2 reads through the program's own input over the opened file (every kind
// but a JPEG whose EXIF block suffices): PNG, TIFF and a JPEG asked for a key, each read from
// the file and from its bytes in memory, which must agree.
#include "meta/FileMetadata.h"
#include "support/Fixtures.h"
#include "support/MetaFixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace metafixtures;

namespace {

// A grey TIFF of one pixel, little-endian, in one strip.
QByteArray PlainTiff()
{
    QByteArray t("II*\0\x08\0\0\0", 8);
    const auto le = [&t](quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            t.append(char(v >> (8 * i)));
    };
    // Tag, type (3 SHORT, 4 LONG), value; the pixel follows the directory, at 8 + 2 + 9 * 12 + 4.
    const quint32 entries[][3] = {{0x100, 3, 1}, {0x101, 3, 1}, {0x102, 3, 8},
                                  {0x103, 3, 1}, {0x106, 3, 1}, {0x111, 4, 122},
                                  {0x115, 3, 1}, {0x116, 3, 1}, {0x117, 4, 1}};
    le(9, 2);
    for (const auto& e : entries) {
        le(e[0], 2);
        le(e[1], 2);
        le(1, 4);
        le(e[2], 4);
    }
    le(0, 4);
    t.append('\x80');
    return t;
}

// A picture with the values written by Exiv2: `plain` at `path`, or one Exiv2 makes itself.
template <typename Kind>
bool WritePicture(const QByteArray& path, Kind kind, const QByteArray& plain = QByteArray())
{
    try {
        if (!plain.isEmpty() && !fixtures::WriteFile(path, plain))
            return false;
        auto image = plain.isEmpty() ? Exiv2::ImageFactory::create(kind, path.toStdString())
                                     : Exiv2::ImageFactory::open(path.toStdString());
        Exiv2::ExifData exif;
        exif["Exif.Photo.DateTimeOriginal"] = std::string("2019:08:07 06:05:04");
        exif["Exif.Image.Make"] = std::string("SONY");
        exif["Exif.Image.Model"] = std::string("ILCE-7M3");
        exif["Exif.Photo.FNumber"] = std::string("28/10");
        image->setExifData(exif);
        Exiv2::XmpData xmp;
        xmp["Xmp.dc.title"] = std::string("lang=x-default Dunes");
        image->setXmpData(xmp);
        image->writeMetadata();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

class TestPictureReader : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    QByteArray path(const char* name) const
    {
        return fixtures::Join(QFile::encodeName(dir_.path()), name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(WritePicture(path("dunes.png"), Exiv2::ImageType::png));
        QVERIFY(WritePicture(path("dunes.tif"), Exiv2::ImageType::tiff, PlainTiff()));
        QVERIFY(
            WriteJpeg(path("dunes.jpg"), {{{"Exif.Photo.DateTimeOriginal", "2019:08:07 06:05:04"},
                                           {"Exif.Image.Make", "SONY"},
                                           {"Exif.Image.Model", "ILCE-7M3"},
                                           {"Exif.Photo.FNumber", "28/10"}},
                                          {},
                                          {{"Xmp.dc.title", "lang=x-default Dunes"}}}));
    }

    void valuesFromTheFileAndFromItsBytes_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("png") << QByteArray("dunes.png") << 1 << 1;
        QTest::newRow("tiff") << QByteArray("dunes.tif") << 1 << 1;
        QTest::newRow("jpeg asked for keys") << QByteArray("dunes.jpg") << 8 << 6;
    }

    void valuesFromTheFileAndFromItsBytes()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, width);
        QFETCH(int, height);
        meta::MetadataRequest request;
        request.image = true;
        request.lens = true;
        request.imageKeys = {QStringLiteral("Exif.Photo.FNumber"), QStringLiteral("Xmp.dc.title")};

        const meta::FileMetadata file = meta::ReadFileMetadata(path(name.constData()), request);
        QCOMPARE(file.problem, QString());
        QVERIFY(file.taken);
        QCOMPARE(*file.taken, QDateTime(QDate(2019, 8, 7), QTime(6, 5, 4), Qt::UTC));
        QCOMPARE(file.camera, QStringLiteral("SONY ILCE-7M3"));
        QCOMPARE(file.width, width);
        QCOMPARE(file.height, height);
        QCOMPARE(file.imageKeys.value(QStringLiteral("Exif.Photo.FNumber")),
                 QStringLiteral("F2.8"));
        QCOMPARE(file.imageKeys.value(QStringLiteral("Xmp.dc.title")), QStringLiteral("Dunes"));

        meta::FileMetadata bytes;
        meta::ReadImageBytes(fixtures::ReadFile(path(name.constData())), request, bytes);
        QCOMPARE(bytes.problem, file.problem);
        QCOMPARE(bytes.taken, file.taken);
        QCOMPARE(bytes.camera, file.camera);
        QCOMPARE(bytes.width, file.width);
        QCOMPARE(bytes.height, file.height);
        QCOMPARE(bytes.imageKeys, file.imageKeys);
    }

    // A picture cut inside its metadata: fewer values, never a crash, a read past what the file
    // holds (the sanitizers' build sees it) or a date that is not the one written.
    void cutPictures_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("png") << QByteArray("dunes.png");
        QTest::newRow("tiff") << QByteArray("dunes.tif");
    }

    void cutPictures()
    {
        QFETCH(QByteArray, name);
        const QByteArray whole = fixtures::ReadFile(path(name.constData()));
        meta::MetadataRequest request;
        request.image = true;
        request.imageKeys = {QStringLiteral("Exif.Photo.FNumber")};
        for (const qsizetype length : {whole.size() / 2, qsizetype(40), qsizetype(9)}) {
            const QByteArray cut = path("cut.") + name.mid(name.indexOf('.') + 1);
            QVERIFY(fixtures::WriteFile(cut, whole.left(length)));
            const meta::FileMetadata values = meta::ReadFileMetadata(cut, request);
            if (values.taken)
                QCOMPARE(*values.taken, QDateTime(QDate(2019, 8, 7), QTime(6, 5, 4), Qt::UTC));
            QVERIFY(values.width >= 0 && values.height >= 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestPictureReader)
#include "TestPictureReader.moc"
