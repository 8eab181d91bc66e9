// The commands that name a file from what it says about itself, over files the test makes:
// photos written with Exiv2, songs tagged with TagLib, a PDF, an ODT and a DOCX, a film.
#include "meta/MetadataAhead.h"
#include "naming/Expression.h"
#include "naming/MetaCommands.h"
#include "naming/TextOps.h"
#include "support/Fixtures.h"
#include "support/MetaFixtures.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "meta/Digests.h"
#include <QElapsedTimer>
#include <QScopeGuard>
#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

using namespace metafixtures;

// Every slot shares the sample files that initTestCase writes into dir_; cache_ serves as
// XDG_CACHE_HOME for the whole process, and languageCache_ as the cache of the command-line runs
// in placeInTheUsersLanguage.
class TestMetaCommands : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    QTemporaryDir cache_;
    QTemporaryDir languageCache_; // the tables of every language the test asks for
    // The number of tables expected in languageCache_; it grows by one with each row of
    // placeInTheUsersLanguage, which runs the rows in order.
    int languageTables_ = 0;
    QByteArray dirPath() const { return QFile::encodeName(dir_.path()); }
    // Joins the raw directory path and a name into the byte path that the fixture writers take.
    QByteArray path(const char* name) const { return fixtures::Join(dirPath(), name); }

    // The names of `names` evaluated in order with one run's counters; a kept name as
    // "=reason", a refused expression as "!message".
    QStringList run(const QString& expression, const QStringList& names, int formChars = 25,
                    bool ahead = false)
    {
        // A refused expression gives a single "!message", as in the other test's helper.
        const ParseResult parsed = ParseExpression(expression);
        if (!parsed.ok)
            return {QLatin1Char('!') + parsed.message};
        QList<QByteArray> raw;
        for (const QString& name : names)
            raw << NameToBytes(name);
        NamingContext context;
        // Reading ahead loads the metadata of every name before evaluation and hands it over
        // through the context; values() runs each row both ways and needs the same output.
        if (ahead)
            context.metadata = ReadMetadataAhead(parsed.tokens, dirPath(), raw);
        // One counter for every name; unlike the other helper, a failure does not stop the loop.
        RunCounters counters;
        QStringList out;
        for (const QString& name : names) {
            const EvalResult r = EvaluateExpression(
                parsed.tokens, FileAt{dirPath(), NameToBytes(name)}, name, GetPrefix(name),
                GetExtension(name), formChars, 1, counters, context);
            // Three outcomes: "!" for a failure, "=" and the reason when the file keeps its name,
            // otherwise the new name.
            out << (!r.ok              ? QLatin1Char('!') + r.message
                    : r.keep.isEmpty() ? r.name
                                       : QLatin1Char('=') + r.keep);
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // A film's creation time is stored in UTC and shown in local time: here CEST in May.
        qputenv("TZ", "Europe/Paris");
        ::tzset();
        // US English fixes month names such as "May" in <taken:dd MMM yyyy>.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(dir_.isValid());
        QVERIFY(cache_.isValid());
        // The table of towns is kept between runs: in a folder of the test's own.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_.path()));

        // Two dates: <taken> is expected to use DateTimeOriginal (2024-05-17) over
        // DateTimeDigitized. The FNumber 28/10 is expected printed as "F2.8" and the XMP title has
        // a language qualifier.
        QVERIFY(
            WriteJpeg(path("full.jpg"), {{{"Exif.Photo.DateTimeOriginal", "2024:05:17 14:03:09"},
                                          {"Exif.Photo.DateTimeDigitized", "2024:05:18 09:00:00"},
                                          {"Exif.Image.Make", "Canon"},
                                          {"Exif.Image.Model", "Canon EOS R6"},
                                          {"Exif.Photo.LensModel", "RF24-105mm F4 L IS USM"},
                                          {"Exif.Photo.FNumber", "28/10"}},
                                         {{"Iptc.Application2.City", "Lyon"}},
                                         {{"Xmp.dc.title", "lang=x-default Harbour at dawn"}}}));
        // Only DateTimeDigitized, to check the fallback; the model does not begin with the make,
        // so <camera> joins the two.
        QVERIFY(WriteJpeg(path("digitized.jpg"),
                          {{{"Exif.Photo.DateTimeDigitized", "2023:12:31 23:59:58"},
                            {"Exif.Image.Make", "FUJIFILM"},
                            {"Exif.Image.Model", "X-T4"}},
                           {},
                           {}}));
        // An XMP date with a +02:00 offset; the expected name keeps the clock time as written.
        QVERIFY(WriteJpeg(path("xmp.jpg"),
                          {{}, {}, {{"Xmp.exif.DateTimeOriginal", "2022-07-01T08:30:15+02:00"}}}));
        QVERIFY(WriteJpeg(path("xmpcreate.jpg"),
                          {{}, {}, {{"Xmp.xmp.CreateDate", "2021-02-03T04:05:06Z"}}}));
        // A model with no make and no date at all.
        QVERIFY(WriteJpeg(path("nodate.jpg"), {{{"Exif.Image.Model", "Pixel 7"}}, {}, {}}));
        // Month, day and time each hold a single digit, for takenFormatsAsTheLocale's one-letter
        // fields.
        QVERIFY(WriteJpeg(
            path("early.jpg"),
            {{{"Exif.Photo.DateTimeOriginal", "2024:01:02 03:04:05"}, {"Exif.Image.Make", "Canon"}},
             {},
             {}}));
        // The EXIF block behind 40 KB of another segment (an ICC profile's place): beyond the
        // first bytes read of a file.
        QByteArray far = fixtures::ReadFile(path("full.jpg"));
        // An APP2 marker with length 40002, which covers the length's own two bytes and the 40000
        // filler bytes, as JPEG segment lengths count themselves.
        QByteArray icc("\xFF\xE2", 2);
        Be16(icc, 40002);
        // Inserted at offset 2, just after the start-of-image marker, so the filler comes before
        // the photo's EXIF segment.
        far.insert(2, icc + QByteArray(40000, 'p'));
        QVERIFY(fixtures::WriteFile(path("far.jpg"), far));
        // Motorola byte order.
        try {
            // Exiv2 reports failure by throwing, so any exception fails the setup and names the
            // file.
            QVERIFY(fixtures::WriteFile(path("motorola.jpg"), PlainJpeg()));
            auto image = Exiv2::ImageFactory::open(path("motorola.jpg").toStdString());
            Exiv2::ExifData exif;
            exif["Exif.Photo.DateTimeOriginal"] = "2020:02:29 12:00:00";
            exif["Exif.Image.Make"] = "NIKON";
            exif["Exif.Image.Model"] = "NIKON D850";
            // Big-endian TIFF data, the "MM" byte order.
            image->setByteOrder(Exiv2::bigEndian);
            image->setExifData(exif);
            image->writeMetadata();
        } catch (...) {
            QFAIL("motorola.jpg");
        }
        QVERIFY(fixtures::ReadFile(path("motorola.jpg")).contains("Exif\0\0MM"));

        SongValues song;
        song.artist = "Nina Simone";
        song.album = "I Put a Spell on You";
        song.title = "Feeling Good";
        song.genre = "Jazz";
        song.year = 1965;
        song.track = 7;
        song.properties = {{"ALBUMARTIST", "Various Artists"}, {"COMPOSER", "Newley/Bricusse"}};
        // Five seconds of audio, which <length> shows as "0m05s"; the composer holds a slash for
        // the cleaning row.
        QVERIFY(WriteMp3(path("song.mp3"), 5, song));
        SongValues flac;
        flac.artist = "Bach";
        flac.title = "Air: on the G string";
        flac.track = 12;
        flac.properties = {{"DISCNUMBER", "2"}};
        // 3725 s = 1 h 2 min 5 s, so <length> gives "1h02m05s"; the title holds a colon.
        QVERIFY(WriteFlac(path("air.flac"), 3725, flac));
        QVERIFY(WriteMp3(path("untagged.mp3"), 2, SongValues()));
        // Values longer than the characters a run takes from a file's contents (60 each).
        QVERIFY(WriteJpeg(
            path("long.jpg"),
            {{{"Exif.Image.Make", "Hasselblad"},
              {"Exif.Image.Model", "Hasselblad X2D 100C Medium Format Mirrorless Digital Camera."},
              {"Exif.Photo.LensModel",
               "XCD 38mm f2.5 V Wide Angle Lens with Leaf Shutter, Autofocus"}},
             {},
             {}}));
        SongValues longSong;
        longSong.title = "Concerto for Two Violins in D minor, BWV 1043: I. Vivace (ok)";
        // Spaces at both ends, a line break, a tab and a slash, for the cleaning rows.
        longSong.artist = "  Orchestra\nof the Age of\tEnlightenment / Soloists  ";
        QVERIFY(WriteMp3(path("long.mp3"), 1, longSong));
        // A title of 300 bytes: 150 letters of two bytes each.
        SongValues both;
        // The artist ends in a space, which the expected names show trimmed.
        both.artist = "Nina Simone ";
        both.title = QString(150, QChar(0xE9));
        QVERIFY(WriteMp3(path("both.mp3"), 1, both));

        // Three pages; the title holds a colon and a slash, which the expected name drops.
        QVERIFY(fixtures::WriteFile(
            path("notes.pdf"), Pdf(3, "/Title (Field Notes: 2024/05) /Author (Ada Lovelace)")));
        QVERIFY(fixtures::WriteFile(path("bare.pdf"), Pdf(1, "/Producer (nobody)")));
        // Title, initial creator and another creator; <author> is expected to give the initial
        // creator.
        QVERIFY(fixtures::WriteFile(
            path("sketch.odt"), Odt("Sketch of the Engine", "Ada Lovelace", "Charles Babbage")));
        QVERIFY(fixtures::WriteFile(path("report.docx"), Docx("Quarterly Report", "Grace Hopper")));
        // 2024-05-17 12:03:09 UTC, 95 s.
        QVERIFY(fixtures::WriteFile(path("clip.mp4"), Mp4(3798792189u, 1000, 95000)));
        // 2024-05-17 12:03:09 UTC; QuickTime's user data texts and a place (Lyon).
        const quint32 may17 = 3798792189u;
        // Timescale 600 and duration 600 × 125 give 125 s, "2m05s". The literal is split after
        // "\xA9" where the next letter is a hex digit ('A', 'a', 'd'), since a C++ hex escape
        // would swallow it; "\xA9nam" and "\xA9xyz" need no split.
        QVERIFY(fixtures::WriteFile(
            path("harbour.mov"),
            Movie("qt  ", may17, 600, 600 * 125,
                  IsoBox("udta", UserText("\xA9nam", "Harbour at Dawn") +
                                     UserText("\xA9"
                                              "ART",
                                              "Ada Lovelace") +
                                     UserText("\xA9"
                                              "alb",
                                              "Summer 2024") +
                                     UserText("\xA9"
                                              "day",
                                              "2024-05-17") +
                                     UserText("\xA9xyz", "+45.7640+004.8357/")))));
        // An iPhone's film: the clock time in New York beside its offset, and the place.
        QVERIFY(fixtures::WriteFile(
            path("iphone.mov"),
            Movie("qt  ", may17, 600, 600 * 3,
                  AppleMeta({{"com.apple.quicktime.creationdate", "2024-05-17T08:03:09-0400"},
                             {"com.apple.quicktime.location.ISO6709", "+40.7128-074.0060+010.000/"},
                             {"com.apple.quicktime.title", "Lunch"}}))));
        // XMP: Adobe's uuid box beside moov (no date in the movie header), and QuickTime's
        // udta/XMP_ under a title of the container's own, which wins.
        const QByteArray packet =
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
            "rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
            "xmlns:xmpDM=\"http://ns.adobe.com/xmp/1.0/DynamicMedia/\" "
            "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"><dc:title><rdf:Alt><rdf:li "
            "xml:lang=\"x-default\">Over the Alps</rdf:li></rdf:Alt></dc:title>"
            "<xmpDM:artist>Kim Lee</xmpDM:artist><xmpDM:album>Flights</xmpDM:album>"
            "<xmp:CreateDate>2023-08-02T09:15:00+02:00</xmp:CreateDate></rdf:Description>"
            "</rdf:RDF></x:xmpmeta>";
        // The movie header has a creation time of 0, so the date must come from the XMP in the
        // uuid box after moov; 20000 at a timescale of 1000 is 20 s.
        QVERIFY(fixtures::WriteFile(
            path("drone.mp4"),
            Movie("isom", 0, 1000, 20000, QByteArray()) +
                IsoBox("uuid", QByteArray::fromHex("be7acfcb97a942e89c71999491e3afac") + packet)));
        // The container's own title sits beside an XMP_ box whose title differs; the row expects
        // the container's, while the artist comes from the XMP.
        QVERIFY(fixtures::WriteFile(
            path("beach.mov"),
            Movie("qt  ", may17, 600, 600,
                  IsoBox("udta", UserText("\xA9nam", "Beach") + IsoBox("XMP_", packet)))));
        // iTunes tags in udta/meta/ilst, and no date (the 1904 epoch itself).
        QVERIFY(fixtures::WriteFile(
            path("night.m4v"),
            Movie("M4V ", 0, 1000, 3725000,
                  IsoBox("udta",
                         IsoBox("meta",
                                IsoBox("hdlr",
                                       QByteArray(8, '\0') + "mdirappl" + QByteArray(9, '\0'), 0) +
                                    IsoBox("ilst", ListItem("\xA9nam", "Night Train") +
                                                       ListItem("\xA9"
                                                                "ART",
                                                                "Jo Doe") +
                                                       ListItem("\xA9"
                                                                "day",
                                                                "1999")),
                                0)))));
        // Matroska dates count nanoseconds from 2001-01-01 UTC: 737640189 s is the same moment.
        MatroskaValues mkv;
        // 737640189 s after 2001-01-01 UTC is 12:03:09 UTC, which becomes 14:03:09 in Paris in
        // May.
        mkv.dateUtcNs = 737640189LL * 1000000000LL;
        mkv.title = "Harbour at Dawn";
        // 95000 ms is 95 s, "1m35s".
        mkv.durationMs = 95000;
        QVERIFY(fixtures::WriteFile(path("dated.mkv"), Matroska(mkv)));
        QVERIFY(fixtures::WriteFile(path("undated.mkv"), Matroska(MatroskaValues())));
        MatroskaValues zero;
        // A DateUTC of zero is the format's epoch itself, and the rows expect it to count as no
        // date.
        zero.dateUtcNs = 0;
        QVERIFY(fixtures::WriteFile(path("zero.mkv"), Matroska(zero)));
        MatroskaValues webm;
        webm.docType = "webm";
        webm.dateUtcNs = 737640189LL * 1000000000LL;
        // 3600000 ms is one hour, "1h00m00s".
        webm.durationMs = 3600000;
        webm.tags = {{"TITLE", "Live at Montreux"},
                     {"ARTIST", "Nina Simone"},
                     {"DATE_RELEASED", "1976-07-03"}};
        // The tags come after the clusters, so the reader must look past the media data to find
        // the title and artist.
        webm.tagsAfterClusters = true;
        QVERIFY(fixtures::WriteFile(path("dated.webm"), Matroska(webm)));
        MatroskaValues bareWebm;
        bareWebm.docType = "webm";
        bareWebm.title = "Screen recording";
        // A title and no date.
        QVERIFY(fixtures::WriteFile(path("undated.webm"), Matroska(bareWebm)));
        // The primary item is 300 × 200, for the stored-size row.
        QVERIFY(fixtures::WriteFile(path("photo.heic"), Heif(300, 200)));
        // A phone's HEIC: date and camera in its Exif item, beside the size of the camera's
        // original, which is not the picture stored.
        const ImageValues phone{{{"Exif.Photo.DateTimeOriginal", "2023:11:05 08:15:22"},
                                 {"Exif.Image.Make", "Apple"},
                                 {"Exif.Image.Model", "iPhone 15 Pro"},
                                 {"Exif.Photo.PixelXDimension", "6000"},
                                 {"Exif.Photo.PixelYDimension", "4000"}},
                                {},
                                {}};
        // The pixel dimensions in EXIF (6000 × 4000) differ from the stored image (4032 × 3024);
        // the rows expect the stored size.
        QVERIFY(fixtures::WriteFile(path("phone.heic"), HeicWithExif(phone, 4032, 3024)));
        // The same file with the extra flag set, for the row that finds EXIF after an Exif header
        // in the item.
        QVERIFY(
            fixtures::WriteFile(path("exifheader.heic"), HeicWithExif(phone, 4032, 3024, true)));
        // EPUB 2: roles as attributes; the publication date, not the modification's.
        QVERIFY(fixtures::WriteFile(
            path("omens.epub"),
            Epub("<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" "
                 "version=\"2.0\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                 "xmlns:opf=\"http://www.idpf.org/2007/opf\"><dc:title>Good Omens</dc:title>"
                 "<dc:creator opf:role=\"ill\">Paul Kidby</dc:creator>"
                 "<dc:creator opf:role=\"aut\">Terry Pratchett</dc:creator>"
                 "<dc:creator opf:role=\"aut\">Neil Gaiman</dc:creator>"
                 "<dc:date opf:event=\"modification\">2011-01-01</dc:date>"
                 "<dc:date opf:event=\"publication\">1990-05-01</dc:date>"
                 "</metadata></package>")));
        // EPUB 3: roles refine the creators; the package elsewhere than usual.
        QVERIFY(fixtures::WriteFile(
            path("dispossessed.epub"),
            Epub("<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" "
                 "version=\"3.0\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                 "<dc:title>The Dispossessed</dc:title>"
                 "<dc:creator id=\"c1\">Ursula K. Le Guin</dc:creator>"
                 "<dc:creator id=\"c2\">An Editor</dc:creator>"
                 "<meta refines=\"#c1\" property=\"role\" scheme=\"marc:relators\">aut</meta>"
                 "<meta refines=\"#c2\" property=\"role\" scheme=\"marc:relators\">edt</meta>"
                 "<dc:date>1974-05-01T00:00:00Z</dc:date></metadata></package>",
                 "book/package.opf")));
        // No roles at all: every creator.
        QVERIFY(fixtures::WriteFile(
            path("anthology.epub"),
            Epub("<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" "
                 "version=\"3.0\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                 "<dc:title>Tales</dc:title><dc:creator>Ann Smith</dc:creator>"
                 "<dc:creator>Bob Jones</dc:creator></metadata></package>")));
        // Photos taken in three countries, from EXIF and from XMP; at 0,0; with no position.
        const auto gps = [](const char* lat, const char* latRef, const char* lon,
                            const char* lonRef) {
            // EXIF GPS as degree, minute and second rationals, each with its hemisphere letter.
            return ImageValues{{{"Exif.GPSInfo.GPSLatitudeRef", latRef},
                                {"Exif.GPSInfo.GPSLatitude", lat},
                                {"Exif.GPSInfo.GPSLongitudeRef", lonRef},
                                {"Exif.GPSInfo.GPSLongitude", lon}},
                               {},
                               {}};
        };
        // 48/1 51/1 2400/100 is 48° 51' 24" N.
        QVERIFY(
            WriteJpeg(path("paris.jpg"), gps("48/1 51/1 2400/100", "N", "2/1 21/1 800/100", "E")));
        QVERIFY(WriteJpeg(path("sydney.jpg"),
                          gps("33/1 52/1 800/100", "S", "151/1 12/1 3300/100", "E")));
        // XMP writes degrees and decimal minutes with the hemisphere letter at the end.
        QVERIFY(WriteJpeg(path("tokyo.jpg"), {{},
                                              {},
                                              {{"Xmp.exif.GPSLatitude", "35,41.37N"},
                                               {"Xmp.exif.GPSLongitude", "139,41.50E"}}}));
        // Date, camera and position in the EXIF block alone: read without Exiv2.
        ImageValues rio = gps("22/1 54/1 2448/100", "S", "43/1 10/1 2244/100", "W");
        rio.exif << QPair<QByteArray, QByteArray>("Exif.Photo.DateTimeOriginal",
                                                  "2024:05:17 14:03:09")
                 << QPair<QByteArray, QByteArray>("Exif.Image.Model", "Pixel 7");
        // S and W together give two negative coordinates.
        QVERIFY(WriteJpeg(path("rio.jpg"), rio));
        // Exactly 0,0 is expected to count as no position.
        QVERIFY(WriteJpeg(path("nowhere.jpg"), gps("0/1 0/1 0/1", "N", "0/1 0/1 0/1", "E")));
        // Used only by placeInTheUsersLanguage through the command-line program.
        QVERIFY(WriteJpeg(path("cologne.jpg"),
                          gps("50/1 56/1 1500/100", "N", "6/1 57/1 3700/100", "E")));
        QVERIFY(fixtures::WriteFile(path("hello.txt"), "hello"));
        // An empty file, whose SHA-256 is the digest of no bytes.
        QVERIFY(fixtures::WriteFile(path("empty.txt"), QByteArray()));
    }

    void values_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expression");
        // Each row runs on one file from initTestCase.
        QTest::addColumn<QString>("name"); // "=reason" when the file keeps its name

        // With no format, <taken> gives yyyyMMdd.
        QTest::newRow("taken, default form") << "full.jpg"
                                             << "<taken>"
                                             << "20240517";
        // In Qt's format letters MM is the month and mm the minutes.
        QTest::newRow("taken, format; MM month, mm minutes") << "full.jpg"
                                                             << "<TAKEN:yyyy-MM-dd_HHmmss>"
                                                             << "2024-05-17_140309";
        // The first colon ends the command's name; the colon inside the format is dropped from the
        // output, so HH:mm gives "1403".
        QTest::newRow("taken, colons of the format removed") << "full.jpg"
                                                             << "<taken:HH:mm>"
                                                             << "1403";
        QTest::newRow("taken, format with a space") << "full.jpg"
                                                    << "<taken:yyyy-MM-dd HH.mm>"
                                                    << "2024-05-17 14.03";
        // The month name comes from the default locale set in initTestCase.
        QTest::newRow("taken, month's name between spaces") << "full.jpg"
                                                            << "IMG <taken:dd MMM yyyy>.<curext>"
                                                            << "IMG 17 May 2024.jpg";
        QTest::newRow("taken, a letter as text between quotes") << "full.jpg"
                                                                << "<taken:yyyy-MM-dd'T'HHmm>"
                                                                << "2024-05-17T1403";
        // The spaces around the format give spaces around the value, and those are removed:
        // "[2024]".
        QTest::newRow("taken, spaces at the ends of the value go") << "full.jpg"
                                                                   << "[<taken: yyyy >]"
                                                                   << "[2024]";
        QTest::newRow("taken from DateTimeDigitized") << "digitized.jpg"
                                                      << "<taken:yyyyMMdd_HHmmss>"
                                                      << "20231231_235958";
        QTest::newRow("taken from XMP, offset not applied") << "xmp.jpg"
                                                            << "<taken:yyyyMMdd_HHmmss>"
                                                            << "20220701_083015";
        QTest::newRow("taken from xmp:CreateDate") << "xmpcreate.jpg"
                                                   << "<taken:yyyyMMdd_HHmmss>"
                                                   << "20210203_040506";
        // 12:03:09 UTC shows as 14:03:09 in Paris, two hours ahead in May.
        QTest::newRow("taken from a film, UTC shown in local time") << "clip.mp4"
                                                                    << "<taken:yyyyMMdd_HHmmss>"
                                                                    << "20240517_140309";
        // The EXIF segment lies past the 40 KB of filler, so date, camera and size must still be
        // found.
        QTest::newRow("taken, EXIF block far from the start") << "far.jpg"
                                                              << "<taken>_<camera>_<width>x<height>"
                                                              << "20240517_Canon EOS R6_8x6";
        QTest::newRow("taken, Motorola byte order") << "motorola.jpg"
                                                    << "<taken:yyyyMMdd_HHmmss> <camera>"
                                                    << "20200229_120000 NIKON D850";
        // With no date the file keeps its name; the reason replaces the whole name, so the counter
        // after it does not show.
        QTest::newRow("no date taken") << "nodate.jpg"
                                       << "<taken>_<ddd>"
                                       << "=no date taken in this file";
        QTest::newRow("no date taken in a text file") << "hello.txt"
                                                      << "<taken>"
                                                      << "=no date taken in this file";
        // The model already begins with the make, so the make is not written twice.
        QTest::newRow("camera: make not repeated") << "full.jpg"
                                                   << "<camera>"
                                                   << "Canon EOS R6";
        QTest::newRow("camera: make and model") << "digitized.jpg"
                                                << "<camera>"
                                                << "FUJIFILM X-T4";
        QTest::newRow("camera: model only") << "nodate.jpg"
                                            << "<camera>"
                                            << "Pixel 7";
        QTest::newRow("lens") << "full.jpg"
                              << "<lens>"
                              << "RF24-105mm F4 L IS USM";
        QTest::newRow("no lens") << "digitized.jpg"
                                 << "<lens>"
                                 << "=no lens in this file";
        QTest::newRow("size as stored") << "full.jpg"
                                        << "<width>x<height>"
                                        << "8x6";
        // Exiv2's printed form turns 28/10 into "F2.8".
        QTest::newRow("exif printed for people") << "full.jpg"
                                                 << "<meta:Exif.Photo.FNumber>"
                                                 << "F2.8";
        QTest::newRow("iptc") << "full.jpg"
                              << "<META:Iptc.Application2.City>"
                              << "Lyon";
        // The "lang=x-default" qualifier is not part of the value.
        QTest::newRow("xmp language alternative") << "full.jpg"
                                                  << "<meta:Xmp.dc.title>"
                                                  << "Harbour at dawn";
        // The reason names the key that was asked for.
        QTest::newRow("key absent") << "digitized.jpg"
                                    << "<meta:Exif.Photo.FNumber>"
                                    << "=no Exif.Photo.FNumber in this file";

        // <track:2> pads 7 to "07".
        QTest::newRow("mp3 tags") << "song.mp3"
                                  << "<track:2> <artist> - <title> (<year>, <genre>)"
                                  << "07 Nina Simone - Feeling Good (1965, Jazz)";
        QTest::newRow("mp3 album and album artist") << "song.mp3"
                                                    << "<albumartist> - <album>"
                                                    << "Various Artists - I Put a Spell on You";
        // The tag name is matched whatever its case, and the composer's slash is removed.
        QTest::newRow("tag by name, unsafe characters removed") << "song.mp3"
                                                                << "<tag:composer>"
                                                                << "NewleyBricusse";
        QTest::newRow("mp3 length") << "song.mp3"
                                    << "<length>"
                                    << "0m05s";
        QTest::newRow("length in a format") << "air.flac"
                                            << "<length:h.mm.ss>"
                                            << "1.02.05";
        // With no hour field, minutes take the whole of 3725 s: 62 min 05 s.
        QTest::newRow("length in minutes alone does not wrap") << "air.flac"
                                                               << "<length:mm ss>"
                                                               << "62 05";
        // <track:3> pads 12 to "012", and the title's colon is removed.
        QTest::newRow("flac tags") << "air.flac"
                                   << "<track:3>_<title>"
                                   << "012_Air on the G string";
        QTest::newRow("flac tag by name") << "air.flac"
                                          << "<tag:DISCNUMBER>"
                                          << "2";
        QTest::newRow("flac length from an hour") << "air.flac"
                                                  << "<length>"
                                                  << "1h02m05s";
        QTest::newRow("track unpadded") << "air.flac"
                                        << "<track>"
                                        << "12";
        QTest::newRow("no artist") << "untagged.mp3"
                                   << "<artist>"
                                   << "=no artist in this file";
        QTest::newRow("no track") << "untagged.mp3"
                                  << "<track:2>"
                                  << "=no track number in this file";
        QTest::newRow("no such tag") << "air.flac"
                                     << "<tag:COMPOSER>"
                                     << "=no COMPOSER tag in this file";
        QTest::newRow("film length") << "clip.mp4"
                                     << "<length>"
                                     << "1m35s";

        // The year comes from ©day "2024-05-17", and the length from 125 s.
        QTest::newRow("mov: date in local time, udta tags")
            << "harbour.mov"
            << "<taken:yyyyMMdd_HHmmss> <artist> - <title> (<album>, <year>) <length>"
            << "20240517_140309 Ada Lovelace - Harbour at Dawn (Summer 2024, 2024) 2m05s";
        QTest::newRow("mov: Apple's clock time beside its offset")
            << "iphone.mov"
            << "<taken:yyyyMMdd_HHmmss> <title>"
            << "20240517_080309 Lunch";
        QTest::newRow("mp4: XMP beside moov") << "drone.mp4"
                                              << "<taken:yyyyMMdd_HHmmss> <artist> - <title> "
                                                 "(<album>)"
                                              << "20230802_091500 Kim Lee - Over the Alps "
                                                 "(Flights)";
        QTest::newRow("mov: udta XMP under the container's own title") << "beach.mov"
                                                                       << "<title> by <artist>"
                                                                       << "Beach by Kim Lee";
        QTest::newRow("m4v: ilst tags") << "night.m4v"
                                        << "<artist> - <title> (<year>) <length>"
                                        << "Jo Doe - Night Train (1999) 1h02m05s";
        // A creation time of 0 is the 1904 epoch itself, so there is no date.
        QTest::newRow("m4v: the 1904 epoch is no date") << "night.m4v"
                                                        << "<taken>"
                                                        << "=no date taken in this file";
        QTest::newRow("mkv: DateUTC, title, length") << "dated.mkv"
                                                     << "<taken:yyyyMMdd_HHmmss> <title> <length>"
                                                     << "20240517_140309 Harbour at Dawn 1m35s";
        QTest::newRow("mkv without DateUTC") << "undated.mkv"
                                             << "<taken>"
                                             << "=no date taken in this file";
        QTest::newRow("mkv without title") << "undated.mkv"
                                           << "<title>"
                                           << "=no title in this file";
        QTest::newRow("mkv: DateUTC of 0 is no date") << "zero.mkv"
                                                      << "<taken>"
                                                      << "=no date taken in this file";
        // The date is read from the header; the year comes from DATE_RELEASED, not from the date
        // taken.
        QTest::newRow("webm: tags after the clusters")
            << "dated.webm"
            << "<taken:yyyy-MM-dd> <artist> - <title> (<year>) <length>"
            << "2024-05-17 Nina Simone - Live at Montreux (1976) 1h00m00s";
        QTest::newRow("webm without DateUTC") << "undated.webm"
                                              << "<taken>"
                                              << "=no date taken in this file";
        QTest::newRow("webm title") << "undated.webm"
                                    << "<title>"
                                    << "Screen recording";
        QTest::newRow("heic: size of the primary item") << "photo.heic"
                                                        << "<width>x<height>"
                                                        << "300x200";
        // The stored size is 4032x3024, not the 6000 × 4000 in the EXIF.
        QTest::newRow("heic: date, camera and stored size from its items")
            << "phone.heic"
            << "<taken:yyyyMMdd_HHmmss>_<camera>_<width>x<height>"
            << "20231105_081522_Apple iPhone 15 Pro_4032x3024";
        // A key by name is Exiv2's to read: the same values come through it.
        QTest::newRow("heic through Exiv2: a key by name beside the date")
            << "phone.heic"
            << "<taken:yyyyMMdd_HHmmss>_<camera>_<meta:Exif.Image.Model>_<width>x<height>"
            << "20231105_081522_Apple iPhone 15 Pro_iPhone 15 Pro_4032x3024";
        QTest::newRow("heic: EXIF after an Exif header") << "exifheader.heic"
                                                         << "<taken:yyyyMMdd_HHmmss>_<camera>"
                                                         << "20231105_081522_Apple iPhone 15 Pro";

        // Only the "aut" creators are kept, the illustrator is left out, and the year is the
        // publication's 1990, not the modification's 2011.
        QTest::newRow("epub 2: authors by role, publication year")
            << "omens.epub"
            << "<author> - <title> (<year>)"
            << "Terry Pratchett, Neil Gaiman - Good Omens (1990)";
        // Roles come from meta elements that refine the creators by id, so the editor is left out.
        QTest::newRow("epub 3: roles that refine creators")
            << "dispossessed.epub"
            << "<author> - <title> (<year>)"
            << "Ursula K. Le Guin - The Dispossessed (1974)";
        QTest::newRow("epub without roles: every creator") << "anthology.epub"
                                                           << "<author> - <title>"
                                                           << "Ann Smith, Bob Jones - Tales";
        // The e-book has no date, so <year> keeps the name.
        QTest::newRow("epub without a date") << "anthology.epub"
                                             << "<year>"
                                             << "=no year in this file";

        QTest::newRow("place from EXIF GPS") << "paris.jpg"
                                             << "<city>, <state>, <country> (<countrycode>)"
                                             << "Paris, Île-de-France Region, France (FR)";
        // A south latitude and east longitude, for the signs.
        QTest::newRow("place in the south and east") << "sydney.jpg"
                                                     << "<city> <countrycode>"
                                                     << "Sydney AU";
        QTest::newRow("place, south and west, with date and camera")
            << "rio.jpg"
            << "<taken> <camera> <city>, <country> (<countrycode>)"
            << "20240517 Pixel 7 Rio de Janeiro, Brazil (BR)";
        QTest::newRow("place from XMP GPS") << "tokyo.jpg"
                                            << "<city>, <country>"
                                            << "Tokyo, Japan";
        // ©xyz holds "+45.7640+004.8357/", latitude and longitude with their signs.
        QTest::newRow("place of a film, ©xyz") << "harbour.mov"
                                               << "<city>"
                                               << "Lyon";
        QTest::newRow("place of a film, Apple's location") << "iphone.mov"
                                                           << "<country> <countrycode>"
                                                           << "United States of America US";
        QTest::newRow("position 0,0 is none") << "nowhere.jpg"
                                              << "<country>"
                                              << "=no position in this file";
        QTest::newRow("no position") << "full.jpg"
                                     << "<city>"
                                     << "=no position in this file";

        // "Field Notes: 2024/05" loses its colon and slash.
        QTest::newRow("pdf") << "notes.pdf"
                             << "<author> - <title> (<pages> p)"
                             << "Ada Lovelace - Field Notes 202405 (3 p)";
        QTest::newRow("pdf without title") << "bare.pdf"
                                           << "<title>"
                                           << "=no title in this file";
        QTest::newRow("odt: author is the initial creator")
            << "sketch.odt"
            << "<author> - <title>"
            << "Ada Lovelace - Sketch of the Engine";
        QTest::newRow("docx") << "report.docx"
                              << "<author> - <title>"
                              << "Grace Hopper - Quarterly Report";
        // Only a PDF gives a page count; a DOCX keeps its name with this reason.
        QTest::newRow("pages of a document that is no PDF") << "report.docx"
                                                            << "<pages>"
                                                            << "=no page count in this file";

        // ":8" keeps the first eight hex digits of the digest; MD5 and CRC32 are given whole.
        QTest::newRow("digests") << "hello.txt"
                                 << "<md5>.<sha1:8>.<sha256:8>.<crc32>"
                                 << "5d41402abc4b2a76b9719d911017c592.aaf4c61d.2cf24dba.3610a686";
        QTest::newRow("full sha256")
            << "empty.txt"
            << "<SHA256>"
            << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        // A missing file keeps its name, and the reason says why it could not be read.
        QTest::newRow("a missing file") << "gone.jpg"
                                        << "<crc32>"
                                        << "=the file cannot be read (the file cannot be opened)";
    }

    void values()
    {
        QFETCH(QString, file);
        QFETCH(QString, expression);
        QFETCH(QString, name);
        // got.value(0) gives an empty string if run() returned nothing, so the comparison fails
        // and does not crash.
        const QStringList got = run(expression, {file});
        QCOMPARE(got.value(0), name);
        // Read ahead, the same.
        QCOMPARE(run(expression, {file}, 25, true), got);
    }

    // Places named in the user's language where libgeonames' catalogues have it, by velmora-cli
    // run as the user would run it: the same names from the table it keeps as when it made
    // it, and a table for each language.
    void placeInTheUsersLanguage_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("name");
        // LANGUAGE picks the language even though LANG is C.UTF-8.
        QTest::newRow("French by LANGUAGE")
            << QStringList{"LANG=C.UTF-8", "LANGUAGE=fr"}
            << "Cologne, Rhénanie du Nord-Westphalie, Allemagne (DE).jpg";
        QTest::newRow("German by LANGUAGE") << QStringList{"LANG=C.UTF-8", "LANGUAGE=de_DE"}
                                            << "Köln, Nordrhein-Westfalen, Deutschland (DE).jpg";
        // With LANGUAGE empty, LC_MESSAGES decides.
        QTest::newRow("French by the locale of messages")
            << QStringList{"LANG=C.UTF-8", "LC_MESSAGES=fr_FR.UTF-8", "LANGUAGE="}
            << "Cologne, Rhénanie du Nord-Westphalie, Allemagne (DE).jpg";
        // LC_ALL=C takes precedence over LANGUAGE, so the names stay in their English source form.
        QTest::newRow("the C locale: GeoNames' own names")
            << QStringList{"LC_ALL=C", "LANGUAGE=fr"}
            << "Cologne, North Rhine-Westphalia, Germany (DE).jpg";
    }
    void placeInTheUsersLanguage()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, name);
        // A reference to the shared cache, so the tables of earlier rows are still there when the
        // next row counts them.
        QTemporaryDir& cache = languageCache_;
        QTemporaryDir locales;
        QVERIFY(cache.isValid() && locales.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The test's own locale variables are removed so that only the row's settings reach the
        // child process.
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE", "LOCPATH"})
            env.remove(QLatin1String(variable));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
        // Each setting "NAME=value" is split at the first '=', and the value keeps any further
        // '='.
        for (const QString& setting : environment)
            env.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
        // Only the LC_MESSAGES row needs a real French locale; localedef builds it into a
        // temporary folder and LOCPATH points the program there.
        if (env.value(QStringLiteral("LC_MESSAGES")) == QLatin1String("fr_FR.UTF-8")) {
            // The machine may have no French locale: one made for the test.
            QProcess localedef;
            localedef.start(QStringLiteral("localedef"),
                            {QStringLiteral("-i"), QStringLiteral("fr_FR"), QStringLiteral("-f"),
                             QStringLiteral("UTF-8"),
                             locales.filePath(QStringLiteral("fr_FR.UTF-8"))});
            // A timeout, a crash or a missing output folder skips the row and does not fail it.
            if (!localedef.waitForFinished(60000) ||
                localedef.exitStatus() != QProcess::NormalExit ||
                !QFileInfo(locales.filePath(QStringLiteral("fr_FR.UTF-8"))).isDir())
                QSKIP("no French locale can be made here (localedef and /usr/share/i18n needed)");
            env.insert(QStringLiteral("LOCPATH"), locales.path());
        }
        const auto preview = [&] {
            QProcess cli;
            cli.setProcessEnvironment(env);
            cli.setWorkingDirectory(dir_.path());
            // The expression asks for the place fields of cologne.jpg; the path of the program is
            // set at build time by VELMORA_CLI_PATH.
            cli.start(QStringLiteral(VELMORA_CLI_PATH),
                      {QStringLiteral("-n"), QStringLiteral("-e"),
                       QStringLiteral("<city>, <state>, <country> (<countrycode>).<curext>"),
                       QStringLiteral("cologne.jpg")});
            if (!cli.waitForFinished(60000))
                return QString();
            // The new name is whatever follows " => " in the output; a timeout returns an empty
            // string, which fails the comparison.
            return QString::fromUtf8(cli.readAllStandardOutput())
                .section(QStringLiteral(" => "), 1)
                .trimmed();
        };
        // Made for this language beside those of the others, then taken from where it is kept.
        QCOMPARE(preview(), name);
        // The tables are kept as files in a subfolder of the cache.
        const QStringList kept =
            QDir(cache.filePath(QStringLiteral("velmora"))).entryList(QDir::Files);
        // Each row is expected to add exactly one table file to the cache.
        QCOMPARE(kept.size(), ++languageTables_);
        // The second run must give the same name and leave the cache's list of files unchanged:
        // the kept table is reused, not made again.
        QCOMPARE(preview(), name);
        QCOMPARE(QDir(cache.filePath(QStringLiteral("velmora"))).entryList(QDir::Files), kept);
    }

    // The dates phones, messengers, screenshots and cameras write in names.
    void dateInName_data()
    {
        QTest::addColumn<QString>("name");
        // An empty when means no date is expected in the name.
        QTest::addColumn<QString>("when"); // yyyy-MM-dd HH:mm:ss.zzz, empty for none
        QTest::newRow("camera photo") << "IMG_20200101_123456.jpg"
                                      << "2020-01-01 12:34:56.000";
        QTest::newRow("camera film") << "VID_20200101_123456.mp4"
                                     << "2020-01-01 12:34:56.000";
        QTest::newRow("messenger, date only") << "IMG-20200101-WA0001.jpg"
                                              << "2020-01-01 00:00:00.000";
        // Three digits after the seconds are read as milliseconds.
        QTest::newRow("pixel, milliseconds") << "PXL_20231224_101112345.jpg"
                                             << "2023-12-24 10:11:12.345";
        QTest::newRow("mac screenshot") << "Screenshot 2023-01-05 at 10.11.12.png"
                                        << "2023-01-05 10:11:12.000";
        // PM adds twelve hours: 10.11.12 PM is 22:11:12.
        QTest::newRow("mac screenshot, afternoon") << "Screenshot 2023-01-05 at 10.11.12 PM.png"
                                                   << "2023-01-05 22:11:12.000";
        // 12 AM is hour 0.
        QTest::newRow("mac screenshot, just after midnight")
            << "Screenshot 2023-01-05 at 12.01.02 AM.png"
            << "2023-01-05 00:01:02.000";
        // The designator is matched in either case, and 12 PM stays 12.
        QTest::newRow("mac screenshot, noon") << "Screenshot 2023-01-05 at 12.01.02 pm.png"
                                              << "2023-01-05 12:01:02.000";
        QTest::newRow("android screenshot") << "Screenshot_20230105-101112.png"
                                            << "2023-01-05 10:11:12.000";
        QTest::newRow("dashes and dots") << "2023-01-05 10.11.12.jpg"
                                         << "2023-01-05 10:11:12.000";
        QTest::newRow("digits alone") << "20230105_101112.jpg"
                                      << "2023-01-05 10:11:12.000";
        QTest::newRow("fourteen digits") << "20230105101112.jpg"
                                         << "2023-01-05 10:11:12.000";
        QTest::newRow("signal") << "signal-2023-01-05-101112.jpg"
                                << "2023-01-05 10:11:12.000";
        QTest::newRow("dashed date alone") << "holiday 2023-01-05.jpg"
                                           << "2023-01-05 00:00:00.000";
        // 25:61:61 is no time, so the date stands alone at midnight.
        QTest::newRow("a time that is none: the date alone") << "IMG_20200101_256161.jpg"
                                                             << "2020-01-01 00:00:00.000";
        // The first eight digits have month 13 and are skipped; the next valid date is taken.
        QTest::newRow("the first real date") << "20231345 then 20240229.jpg"
                                             << "2024-02-29 00:00:00.000";
        QTest::newRow("month 13") << "IMG_20231345_101112.jpg"
                                  << "";
        QTest::newRow("February 30") << "IMG_20230230.jpg"
                                     << "";
        // Eight digits after letters that do not form a real date give nothing.
        QTest::newRow("a counter is no year") << "DSC12345678.jpg"
                                              << "";
        QTest::newRow("year before 1970") << "scan_19691231.jpg"
                                          << "";
        // Digits right before the date mean it is part of a longer number.
        QTest::newRow("inside a longer number") << "id920200101.jpg"
                                                << "";
        // A digit right after the date rules it out too.
        QTest::newRow("digits run on after the date") << "202001011.jpg"
                                                      << "";
        // A date must use the same separator throughout.
        QTest::newRow("mixed separators") << "2023-01.05.jpg"
                                          << "";
        QTest::newRow("no digits") << "notes.txt"
                                   << "";
    }
    void dateInName()
    {
        QFETCH(QString, name);
        QFETCH(QString, when);
        const std::optional<QDateTime> got = DateInName(name);
        // No date compares as an empty string, matching the empty when of the rows.
        QCOMPARE(got ? got->toString("yyyy-MM-dd HH:mm:ss.zzz") : QString(), when);
    }

    // <when>: the date taken, else the date in the name, else the last change; the outcome
    // says which. <namedate>: the name's date alone.
    void whenAndNameDate_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("name"); // "=reason" when the file keeps its name
        QTest::addColumn<QString>("source");
        // The copy of full.jpg carries EXIF, which is used before the date in its name.
        QTest::newRow("EXIF wins over the name") << "IMG_20200101_123456.jpg"
                                                 << "<when:yyyy-MM-dd HH.mm.ss>"
                                                 << "2024-05-17 14.03.09"
                                                 << "date taken";
        // This JPEG has no date in EXIF, so the name's date is used, and its milliseconds are not
        // shown.
        QTest::newRow("the name without EXIF") << "PXL_20231224_101112345.jpg"
                                               << "<when:yyyyMMdd_HHmmss>"
                                               << "20231224_101112"
                                               << "date from the name";
        // The contents are not a JPEG at all; the name's date alone is used.
        QTest::newRow("default form") << "IMG-20200101-WA0001.jpg"
                                      << "<WHEN>.<curext>"
                                      << "20200101.jpg"
                                      << "date from the name";
        // Month 13 makes the name's date impossible, so the file's modification time is used.
        QTest::newRow("an impossible date: the last change") << "IMG_20231345_101112.txt"
                                                             << "<when:yyyy-MM-dd HH.mm>"
                                                             << "2001-02-03 04.05"
                                                             << "date of last change";
        QTest::newRow("neither: the last change") << "plain.txt"
                                                  << "<when:yyyy-MM-dd HH.mm>"
                                                  << "2001-02-03 04.05"
                                                  << "date of last change";
        QTest::newRow("namedate") << "Screenshot 2023-01-05 at 10.11.12.png"
                                  << "<namedate:yyyy-MM-dd HH.mm.ss>"
                                  << "2023-01-05 10.11.12"
                                  << "";
        QTest::newRow("namedate ignores EXIF") << "IMG_20200101_123456.jpg"
                                               << "<namedate>"
                                               << "20200101"
                                               << "";
        // The name has no date, so the file keeps its name, and the counter in front does not
        // show.
        QTest::newRow("namedate, none in the name") << "plain.txt"
                                                    << "x<ddd><namedate>"
                                                    << "=no date in the name"
                                                    << "";
    }
    void whenAndNameDate()
    {
        QFETCH(QString, file);
        QFETCH(QString, expression);
        QFETCH(QString, name);
        QFETCH(QString, source);
        // A directory of its own, so these dated names do not mix with the shared files; each row
        // writes all the files again.
        QTemporaryDir dir;
        const QByteArray at = QFile::encodeName(dir.path());
        const QByteArray photo = fixtures::ReadFile(path("full.jpg"));
        QVERIFY(fixtures::WriteFile(fixtures::Join(at, "IMG_20200101_123456.jpg"), photo));
        QVERIFY(WriteJpeg(fixtures::Join(at, "PXL_20231224_101112345.jpg"),
                          {{{"Exif.Image.Model", "Pixel 7"}}, {}, {}}));
        QVERIFY(fixtures::WriteFile(fixtures::Join(at, "IMG-20200101-WA0001.jpg"), "not a jpeg"));
        QVERIFY(
            fixtures::WriteFile(fixtures::Join(at, "Screenshot 2023-01-05 at 10.11.12.png"), "x"));
        for (const char* text : {"IMG_20231345_101112.txt", "plain.txt"}) {
            const QByteArray where = fixtures::Join(at, text);
            QVERIFY(fixtures::WriteFile(where, "x"));
            // 2001-02-03 04:05:06 in Paris.
            const struct timespec times[2] = {{981169506, 0}, {981169506, 0}};
            // Same moment for access and change; the expected text is in Paris time, set in
            // initTestCase.
            QCOMPARE(::utimensat(AT_FDCWD, where.constData(), times, 0), 0);
        }
        const ParseResult parsed = ParseExpression(expression);
        QVERIFY2(parsed.ok, qPrintable(parsed.message));
        // Both ways, directly and by reading ahead, must give the same name and source.
        for (const bool ahead : {false, true}) {
            NamingContext context;
            if (ahead)
                context.metadata = ReadMetadataAhead(parsed.tokens, at, {NameToBytes(file)});
            RunCounters counters;
            const EvalResult r =
                EvaluateExpression(parsed.tokens, FileAt{at, NameToBytes(file)}, file,
                                   GetPrefix(file), GetExtension(file), 25, 1, counters, context);
            QVERIFY(r.ok);
            QCOMPARE(r.keep.isEmpty() ? r.name : QLatin1Char('=') + r.keep, name);
            // source says which date <when> used; it stays empty for <namedate>.
            QCOMPARE(r.source, source);
        }
    }

    // The date taken in a format gives what QLocale gives, the fields of one digit too.
    void takenFormatsAsTheLocale_data()
    {
        QTest::addColumn<QString>("format");
        // The list includes one-letter fields, month and day names, am/pm, quoted text and the odd
        // counts yyy and HHH.
        for (const char* format :
             {"yyyyMMdd_HHmmss", "yy-M-d_H.m.s", "dd.MM.yyyy", "MMMM_yyyy", "ddd-d-MMM", "hh-mm-ap",
              "yyyy'at'HH", "yyy", "HHHmm", "yyyy-MM-dd HH.mm", "dd MMM yyyy"})
            QTest::newRow(format) << QString::fromLatin1(format);
    }
    void takenFormatsAsTheLocale()
    {
        QFETCH(QString, format);
        // A UTC QDateTime prints its fields as they are, so QLocale gives the same clock time that
        // early.jpg holds.
        const QDateTime taken(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);
        const QStringList got = run(QStringLiteral("<taken:%1>").arg(format), {"early.jpg"});
        // The expected text comes from QLocale itself for the same format letters.
        QCOMPARE(got.value(0), QLocale().toString(taken, format));
    }

    // A value is cleaned as a text taken from a file is, and kept whole: the characters a run
    // takes from a file's contents (here 4) limit <filecontent> alone.
    void valuesAreWhole_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expression");
        // The run limits <filecontent> to 4 characters, which the other values must ignore.
        QTest::addColumn<QString>("name");
        QTest::newRow("camera") << "long.jpg"
                                << "<camera>"
                                << "Hasselblad X2D 100C Medium Format Mirrorless Digital Camera.";
        QTest::newRow("lens") << "long.jpg"
                              << "<lens>"
                              << "XCD 38mm f2.5 V Wide Angle Lens with Leaf Shutter, Autofocus";
        QTest::newRow("title, its colon removed")
            << "long.mp3"
            << "<title>"
            << "Concerto for Two Violins in D minor, BWV 1043 I. Vivace (ok)";
        // The line break and tab are removed without a space in their place, the slash goes but
        // its spaces stay, and the outer spaces are trimmed.
        QTest::newRow("line break, tab and slash gone, ends trimmed")
            << "long.mp3"
            << "<artist>"
            << "Orchestraof the Age ofEnlightenment  Soloists";
        QTest::newRow("file content still cut") << "hello.txt"
                                                << "<filecontent>"
                                                << "hell";
    }
    void valuesAreWhole()
    {
        QFETCH(QString, file);
        QFETCH(QString, expression);
        QFETCH(QString, name);
        QCOMPARE(run(expression, {file}, 4), QStringList{name});
    }

    // A name that values from the file make longer than the 255 bytes of a Linux name: the
    // values are cut, the last first, at a character boundary; what stands around them (the
    // counter, the extension) stays whole.
    void longValuesAreCutToFit_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        // The title is 150 two-byte characters, 300 bytes. With ".mp3" 4 bytes are left outside,
        // and 251 bytes would split a character, so 125 characters (250 bytes) remain.
        const QString e125(125, QChar(0xE9));
        QTest::newRow("before the extension") << "<title>.<curext>" << e125 + ".mp3" << true;
        // " 001.mp3" is 8 bytes, leaving 247 and so 123 two-byte characters.
        QTest::newRow("counter and extension kept")
            << "<title> <ddd>.<curext>" << QString(123, QChar(0xE9)) + " 001.mp3" << true;
        // The artist, its trailing space trimmed, and the underscore take 12 bytes; with ".mp3"
        // that leaves 239 bytes, 119 characters.
        QTest::newRow("the last value cut, the first whole")
            << "<artist>_<title>.mp3"
            << QStringLiteral("Nina Simone_") + QString(119, QChar(0xE9)) + ".mp3" << true;
        // Even emptied, the last title leaves 300 + 1 + 4 = 305 bytes, so it goes entirely, and
        // the first is cut to 250 bytes.
        QTest::newRow("the last value first, then the one before")
            << "<title>-<title>.mp3" << e125 + "-.mp3" << true;
        QTest::newRow("short enough: whole") << "<artist>"
                                             << "Nina Simone" << false;
        // Refused later as any name too long is: the values are not what makes it so.
        QTest::newRow("the text around is too long itself: not cut")
            << QString(260, QLatin1Char('x')) + "<title>"
            << QString(260, QLatin1Char('x')) + QString(150, QChar(0xE9)) << false;
    }
    void longValuesAreCutToFit()
    {
        QFETCH(QString, expression);
        QFETCH(QString, name);
        QFETCH(bool, cut);
        const ParseResult parsed = ParseExpression(expression);
        QVERIFY(parsed.ok);
        RunCounters counters;
        // both.mp3 read directly with an empty context, so no reading ahead takes part.
        const EvalResult r =
            EvaluateExpression(parsed.tokens, FileAt{dirPath(), "both.mp3"}, "both.mp3", "both",
                               "mp3", 25, 1, counters, NamingContext());
        QVERIFY(r.ok);
        QCOMPARE(r.name, name);
        // cut reports whether any value was shortened.
        QCOMPARE(r.cut, cut);
    }

    // <length> of whole seconds, and in QTime's letters, the largest unit taking the rest.
    void lengthText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // An empty format gives the default form, which shows hours only from 3600 s on.
        QTest::newRow("0") << 0 << ""
                           << "0m00s";
        QTest::newRow("59") << 59 << ""
                            << "0m59s";
        QTest::newRow("60") << 60 << ""
                            << "1m00s";
        QTest::newRow("187") << 187 << ""
                             << "3m07s";
        QTest::newRow("3599") << 3599 << ""
                              << "59m59s";
        QTest::newRow("3600") << 3600 << ""
                              << "1h00m00s";
        QTest::newRow("3727") << 3727 << ""
                              << "1h02m07s";
        QTest::newRow("mm.ss") << 187 << "mm.ss"
                               << "03.07";
        QTest::newRow("m:ss") << 187 << "m:ss"
                              << "3:07";
        // 4500 s in mm.ss: the minutes take all 75.
        QTest::newRow("mm.ss over an hour") << 4500 << "mm.ss"
                                            << "75.00";
        QTest::newRow("hh.mm.ss") << 3727 << "hh.mm.ss"
                                  << "01.02.07";
        // 90061 s is 25 h plus 61 s, and the hour does not wrap at a day.
        QTest::newRow("over a day does not wrap") << 90061 << "H'h'mm"
                                                  << "25h01";
        // With seconds as the only field, they take the whole 3727.
        QTest::newRow("seconds alone") << 3727 << "s's'"
                                       << "3727s";
        QTest::newRow("milliseconds of whole seconds") << 5 << "ss.zzz"
                                                       << "05.000";
        // Two quotes give one literal quote; 65 s is 1 min 5 s.
        QTest::newRow("quoted letters and a quote") << 65 << "m 'min' s''"
                                                    << "1 min 5'";
    }
    void lengthText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(LengthText(seconds, format), text);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("expression");
        // An empty error means the expression is accepted.
        QTest::addColumn<QString>("error"); // empty: accepted

        // The name is matched in any case, while the argument keeps its own.
        QTest::newRow("name in any case, argument kept") << "<Taken:yyyy>"
                                                         << "";
        QTest::newRow("key with Exiv2's case") << "<meta:Exif.Photo.FNumber>"
                                               << "";
        // Keys are checked against Exiv2's list while parsing, before any file is read.
        QTest::newRow("unknown key")
            << "<meta:Exif.Photo.Nonsense>"
            << "Error, <meta:Exif.Photo.Nonsense>: Exiv2 knows no key Exif.Photo.Nonsense !";
        QTest::newRow("formats with spaces") << "<taken:yyyy MM> <taken:dd MMM yyyy> <length:m ss>"
                                             << "";
        QTest::newRow("format letters in quotes, am/pm") << "<taken:'Day' d, h ap>"
                                                         << "";
        QTest::newRow("unknown date letter") << "<taken:YYYY-MM-DD>"
                                             << "Error, <taken:YYYY-MM-DD>: unknown format letter "
                                                "\"Y\" (text goes between single quotes) !";
        // A length format accepts only time letters.
        QTest::newRow("a date letter in a length")
            << "<length:dd hh>"
            << "Error, <length:dd hh>: unknown format "
               "letter \"d\" (text goes between single quotes) !";
        QTest::newRow("format with a slash") << "<taken:yyyy/MM>"
                                             << "Error, <taken:yyyy/MM>: the argument holds "
                                                "\"/\" !";
        QTest::newRow("empty format") << "<taken:>"
                                      << "Error, <taken:>: the format is empty !";
        QTest::newRow("argument where none is taken") << "<camera:x>"
                                                      << "Error, <camera:x>: takes no argument !";
        QTest::newRow("argument required")
            << "<meta>"
            << "Error, <meta>: needs a key, as in <meta:Exif.Photo.FNumber> !";
        QTest::newRow("a tag name with a blank") << "<tag:DISC NUMBER>"
                                                 << "Error, <tag:DISC NUMBER>: the argument holds "
                                                    "a space !";
        // A track width must be a number from 1 to 10.
        QTest::newRow("track width not a number")
            << "<track:x>"
            << "Error, <track:x>: the number of digits must be 1 to 10 !";
        // MD5 has 32 hex digits, so 33 is refused.
        QTest::newRow("digest longer than the digest")
            << "<md5:33>"
            << "Error, <md5:33>: the number of digits must be 1 to 32 !";
        QTest::newRow("still no such command") << "<foo>"
                                               << "Error, <FOO> is not a valid command !";
        // A space inside the name stops it being a command, and the message upper-cases the whole
        // bracket.
        QTest::newRow("a blank in a command's name") << "<taken :yyyy>"
                                                     << "Error, <TAKEN :YYYY> is not a valid "
                                                        "command !";
    }

    void parse()
    {
        QFETCH(QString, expression);
        QFETCH(QString, error);
        const ParseResult parsed = ParseExpression(expression);
        QCOMPARE(parsed.ok ? QString() : parsed.message, error);
    }

    void countersStillBeginWithDXO()
    {
        // The counters match by their first letter, so adding metadata commands must not take them
        // over.
        const ParseResult parsed = ParseExpression("<Dog><xx><o>");
        QVERIFY(parsed.ok);
        QCOMPARE(parsed.tokens.value(0).nCommand, 3);
        QCOMPARE(parsed.tokens.value(1).nCommand, 12);
        QCOMPARE(parsed.tokens.value(2).nCommand, 13);
        for (const CommandRow& row : MetaCommandTable()) {
            // Character 1 is the one after '<'; a metadata command that began with D, X or O would
            // be read as a counter.
            const QChar first = QString::fromLatin1(row.command).at(1).toUpper();
            QVERIFY2(first != 'D' && first != 'X' && first != 'O', row.command);
            // Each listed command is an expression of its own as it stands.
            QVERIFY2(ParseExpression(QString::fromLatin1(row.command)).ok, row.command);
        }
    }

    // A file that keeps its name does not spend the counter: the photos that have a date are
    // numbered without gaps.
    void keptFileSpendsNoCounter()
    {
        // nodate.jpg keeps its name and does not use 002, so xmp.jpg gets it.
        QCOMPARE(run("<ddd>_<taken>", {"full.jpg", "nodate.jpg", "xmp.jpg"}),
                 (QStringList{"001_20240517", "=no date taken in this file", "002_20220701"}));
    }

    // Damaged files of each kind: cut short, or with lengths that point past the end. Each
    // keeps its name with a reason; none crashes.
    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expression");
        // A reason here is a prefix: the actual one may carry more text after it.
        QTest::addColumn<QString>("reason"); // or, where the library mends the damage, the name

        // Each damage is applied to a copy of a good sample written in initTestCase.
        QByteArray jpeg = fixtures::ReadFile(path("full.jpg"));
        QTest::newRow("jpeg cut short") << jpeg.left(60) << "<taken>"
                                        << "no date taken in this file";
        QByteArray longSegment = jpeg;
        // Byte 4 is the high byte of the length of the segment right after the start-of-image
        // marker.
        longSegment[4] = char(0x7F); // the APP1 segment's length now passes the end
        QTest::newRow("jpeg segment past the end") << longSegment << "<camera>"
                                                   << "no camera in this file";
        QByteArray tiffOffset = jpeg;
        // "II*" starts a little-endian TIFF header; the four bytes four further on are replaced
        // with an offset far past the end.
        const qsizetype tiff = tiffOffset.indexOf("II*");
        if (tiff > 0)
            tiffOffset.replace(tiff + 4, 4, "\xF0\xFF\xFF\x7F");
        QTest::newRow("exif IFD offset past the end") << tiffOffset << "<taken>"
                                                      << "no date taken in this file";
        const QByteArray mp3 = fixtures::ReadFile(path("song.mp3"));
        QTest::newRow("mp3 cut inside its tag") << mp3.left(40) << "<artist>"
                                                << "no artist in this file";
        QByteArray id3 = mp3;
        // Bytes 6 to 9 of an ID3v2 header hold its size in synchsafe form; 0x7F in each is the
        // largest size it can hold.
        id3.replace(6, 4, "\x7F\x7F\x7F\x7F"); // the ID3v2 tag's size passes the end
        QTest::newRow("id3 size past the end") << id3 << "<title>"
                                               << "no title in this file";
        const QByteArray flac = fixtures::ReadFile(path("air.flac"));
        QTest::newRow("flac cut short") << flac.left(30) << "<artist>"
                                        << "no artist in this file";
        const QByteArray pdf = fixtures::ReadFile(path("notes.pdf"));
        QTest::newRow("pdf cut short") << pdf.left(50) << "<title>"
                                       << "no title in this file";
        QByteArray badXref = pdf;
        // Three characters after "startxref" and its line break are replaced with six, an offset
        // past the end of the file.
        badXref.replace(badXref.lastIndexOf("startxref\n") + 10, 3, "999999");
        // Poppler finds the objects again: the file gets its name.
        QTest::newRow("pdf xref past the end") << badXref << "<pages>"
                                               << "3";
        const QByteArray odt = fixtures::ReadFile(path("sketch.odt"));
        QTest::newRow("odt cut short") << odt.left(odt.size() / 2) << "<title>"
                                       << "no title in this file";
        QByteArray zipLength = odt;
        // In a ZIP local header, bytes 18 to 25 hold the compressed and uncompressed sizes of the
        // first entry.
        zipLength.replace(18, 8, "\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F"); // sizes past the end
        QTest::newRow("zip sizes past the end") << zipLength << "<author>"
                                                << "no author in this file";
        const QByteArray mp4 = fixtures::ReadFile(path("clip.mp4"));
        QTest::newRow("mp4 cut inside its movie header") << mp4.left(60) << "<taken>"
                                                         << "no date taken in this file";
        QByteArray moovLength = mp4;
        moovLength.replace(20, 4, "\x7F\xFF\xFF\xFF");
        // A film whose boxes once sent the library's film reader round for ever.
        QTest::newRow("mov that loops a film reader")
            << QByteArray::fromHex(
                   "000000146d6f6f766900000066747970266d6f6f760000736f6d7b7b7b7b7b2b7b7b7b7b"
                   "7b7b7b7b7b7b7b7b3b7b7b7b7b7b7b7b7b7b7b7b7b7b7b7b7b7b00ffffffffffffffffff"
                   "ffffffffffffffffff6f63750000000000086d6461746d6461740100000000000000")
            << "<taken>"
            << "no date taken in this file";
        QTest::newRow("mp4 box length past the end") << moovLength << "<taken>"
                                                     << "no date taken in this file";
        QByteArray udtaText = fixtures::ReadFile(path("harbour.mov"));
        const qsizetype nam = udtaText.indexOf("\xA9nam");
        if (nam > 0)
            udtaText.replace(nam + 4, 2, "\xFF\xFF"); // a text longer than its box
        // The damaged text length is still expected to give the date and the title.
        QTest::newRow("mov text past its box") << udtaText << "<taken:yyyy> <title>"
                                               << "2024 Harbour at Dawn";
        const QByteArray mkv = fixtures::ReadFile(path("dated.mkv"));
        QTest::newRow("mkv cut inside its header")
            << mkv.left(20) << "<taken>"
            << "no date taken in this file (damaged Matroska film)";
        QByteArray mkvSize = mkv;
        mkvSize.replace(mkv.indexOf("\x15\x49\xA9\x66") + 4, 8,
                        "\x01\x7F\xFF\xFF\xFF\xFF\xFF\xFF"); // info past the end
        QTest::newRow("mkv element past the end") << mkvSize << "<title>"
                                                  << "no title in this file";
        const QByteArray webm = fixtures::ReadFile(path("dated.webm"));
        // Cutting 20 bytes from the end loses the tags, which come after the clusters.
        QTest::newRow("webm cut before its tags")
            << webm.left(webm.size() - 20) << "<taken:yyyy> <title>"
            << "no title in this file";
        const QByteArray epub = fixtures::ReadFile(path("omens.epub"));
        QTest::newRow("epub cut short") << epub.left(epub.size() / 2) << "<title>"
                                        << "no title in this file (damaged e-book";
        const QByteArray heic = fixtures::ReadFile(path("photo.heic"));
        // Cut 20 bytes after the start of the item properties.
        QTest::newRow("heic cut inside its properties")
            << heic.left(heic.indexOf("ipco") + 20) << "<width>"
            << "no picture size in this file";
        const QByteArray phone = fixtures::ReadFile(path("phone.heic"));
        QTest::newRow("heic cut inside its EXIF block")
            << phone.left(phone.size() - 40) << "<taken>"
            << "no date taken in this file";
        // The Exif item's extent (the second of iloc's) placed past the end of the file.
        QByteArray farExif = phone;
        const qsizetype iloc = farExif.indexOf("iloc");
        if (iloc > 0)
            farExif.replace(iloc + 8 + 4 + 14 + 6, 4, "\x7F\xFF\xFF\xF0");
        // The item now points past the end, so the EXIF cannot be read.
        QTest::newRow("heic Exif item past the end") << farExif << "<camera>"
                                                     << "no camera in this file";
    }

    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expression);
        QFETCH(QString, reason);
        // The first word of the row's tag becomes the extension, so "mkv element past the end"
        // writes damaged.mkv; each row of a kind overwrites the same file.
        const QString ext = QString::fromLatin1(QTest::currentDataTag()).section(' ', 0, 0);
        const QString name = QStringLiteral("damaged.") + ext;
        QVERIFY(fixtures::WriteFile(fixtures::Join(dirPath(), name.toUtf8()), bytes));
        const QString got = run(expression, {name}).value(0);
        // The name is kept with a reason that starts with the expected text, or, where the library
        // mends the damage, the new name is exactly that text.
        QVERIFY2(got.startsWith(QLatin1Char('=') + reason) || got == reason, qPrintable(got));
    }

    // With the window's cache on, a file read once is not read again while its size and
    // modification time stay; a change of either reads it again.
    void cacheKeepsValuesWhileTheFileStays()
    {
        const QByteArray file = path("cached.jpg");
        QVERIFY(
            WriteJpeg(file, {{{"Exif.Photo.DateTimeOriginal", "2020:01:01 10:00:00"}}, {}, {}}));
        const QByteArray first = fixtures::ReadFile(file);
        QVERIFY(
            WriteJpeg(file, {{{"Exif.Photo.DateTimeOriginal", "2021:02:02 11:00:00"}}, {}, {}}));
        const QByteArray second = fixtures::ReadFile(file);
        // Both versions have the same size, so only the modification time can show that the file
        // changed.
        QCOMPARE(first.size(), second.size());
        const auto writeWithTime = [&](const QByteArray& bytes, time_t seconds) {
            QVERIFY(fixtures::WriteFile(file, bytes));
            const timespec times[2] = {{seconds, 0}, {seconds, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, file.constData(), times, 0), 0);
        };
        meta::KeepMetadataCache(true);
        // The guard turns the cache off even when a check returns early, so later slots always
        // read files afresh.
        const auto guard = qScopeGuard([] { meta::KeepMetadataCache(false); });
        writeWithTime(first, 1600000000);
        QCOMPARE(run("<taken>", {"cached.jpg"}), QStringList{"20200101"});
        writeWithTime(second, 1600000000); // same size, same time: the file is taken as it was
        // The same size and time hide the new contents: the 2020 value comes from the cache.
        QCOMPARE(run("<taken>", {"cached.jpg"}), QStringList{"20200101"});
        writeWithTime(second, 1600000001);
        // One second later is a change, so the 2021 value is read.
        QCOMPARE(run("<taken>", {"cached.jpg"}), QStringList{"20210202"});
        meta::KeepMetadataCache(false); // off: always read
        writeWithTime(first, 1600000001);
        // With the cache off, the contents decide even though size and time match the last read.
        QCOMPARE(run("<taken>", {"cached.jpg"}), QStringList{"20200101"});
    }

    // Asked in list order the values come from the reading ahead; asked out of order, or a
    // name twice, they are read then. Either way each name gets its own values.
    void readingAheadGivesEachFileItsValues()
    {
        QList<QByteArray> names;
        QHash<QByteArray, QString> expected;
        for (int i = 0; i < 40; ++i) {
            // Each file holds its own index as text, so every one has a different CRC32.
            const QByteArray name = "ahead" + QByteArray::number(i) + ".txt";
            QVERIFY(fixtures::WriteFile(fixtures::Join(dirPath(), name), QByteArray::number(i)));
            names << name;
        }
        meta::MetadataRequest request;
        // Only the CRC32 is asked for, so each read is small.
        request.digests = meta::DigestCrc32;
        // What each file gives when read on its own.
        for (const QByteArray& name : names)
            expected.insert(name, meta::ReadFileMetadata(fixtures::Join(dirPath(), name), request)
                                      .digests.value(meta::DigestCrc32));
        // Pins one value, so the comparison does not rest on ReadFileMetadata alone.
        QCOMPARE(expected.value("ahead1.txt"), "83dcefb7");
        // Windows of 1, 3 and 64; the last is larger than the 40 files.
        for (const int window : {1, 3, 64}) {
            meta::MetadataAhead ahead(dirPath(), names, request, 3, window);
            QList<QByteArray> order = names;
            order.swapItemsAt(5, 9);        // asked late and early
            order.insert(20, names.at(20)); // asked twice
            order.removeAt(30);             // never asked
            for (const QByteArray& name : order)
                QCOMPARE(ahead.Take(name).digests.value(meta::DigestCrc32), expected.value(name));
        }
        // Given up halfway: the threads stop.
        meta::MetadataAhead early(dirPath(), names, request, 4, 8);
        // Only the first name is taken before the object is destroyed with the rest still pending.
        QCOMPARE(early.Take(names.at(0)).digests.value(meta::DigestCrc32),
                 expected.value(names.at(0)));
    }

    // A sparse file: its holes count as zeros without being read, and a stop request ends a
    // long read between blocks, not after it.
    void digestsOfASparseFileAndAStop()
    {
        QTemporaryDir tmp;
        // Under its own temporary directory, away from the shared sample files.
        const QByteArray path = QFile::encodeName(tmp.path()) + "/sparse";
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        const auto closeFd = qScopeGuard([fd]() { ::close(fd); });
        QCOMPARE(::pwrite(fd, "abc", 3, 0), 3);
        // "abc" at 0 and "xyz" at 4 MiB + 3 leave a hole of 4 MiB between, giving a file of 4 MiB
        // + 6 bytes.
        QCOMPARE(::pwrite(fd, "xyz", 3, (4 << 20) + 3), 3);
        // Rewound to the start before each digest run.
        QVERIFY(::lseek(fd, 0, SEEK_SET) == 0);
        QHash<unsigned, QString> digests;
        QVERIFY(meta::ComputeDigests(fd, meta::DigestMd5 | meta::DigestCrc32, digests));
        QCOMPARE(digests.value(meta::DigestMd5),
                 QStringLiteral("f7e31df97cb1a13c84c93cef1f0f7ba9"));
        QCOMPARE(digests.value(meta::DigestCrc32), QStringLiteral("6aa274c7"));

        // Extending to 8 GiB adds a hole that would take long to read byte by byte.
        QVERIFY(::ftruncate(fd, off_t(8) << 30) == 0); // 8 GB, nearly all hole
        QVERIFY(::lseek(fd, 0, SEEK_SET) == 0);
        // The stop is already set when the read begins, so ComputeDigests must return false.
        std::atomic<bool> stop{true};
        const meta::ScopedContentStop stopping(&stop);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!meta::ComputeDigests(fd, meta::DigestSha256, digests));
        // Under 2 s shows the read ended between blocks and did not run over 8 GiB.
        QVERIFY(timer.elapsed() < 2000);
    }
};

// A test main with no GUI application; the .moc include is needed for the Q_OBJECT class declared
// in this file.
QTEST_GUILESS_MAIN(TestMetaCommands)
#include "TestMetaCommands.moc"
