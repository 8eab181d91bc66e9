// The table of towns a GPS position is named by, and the file that keeps it between runs: the
// nearest town over the ground, and every damaged, stale or unwritable cache file answered by a
// table made anew, never by a crash or a wrong name.
#include "meta/PlaceCache.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/stat.h>

using meta::CityRecord;
using meta::PlaceTable;

namespace {

// Key passed to every Make, Parse and LoadPlaceTable call below; the damaged-cache rows expect a
// table made under any other key, even one of the same length, to be rejected and made anew.
const QByteArray kKey = "geonames /usr/lib/libgeonames.so.0:862192:1\nlanguage fr\n";

// Eleven records; the last has latitude 91 and is expected to be dropped, so every table built
// from them counts 10 towns. Berlin's padded name and Köln's Latin-1 byte feed the trimming and
// replacement-character rows of nearest.
std::vector<CityRecord> Towns()
{
    return {
        {48.8566, 2.3522, "Paris", "\xC3\x8Ele-de-France", "France", "FR"},
        {45.7640, 4.8357, "Lyon", "Auvergne-Rh\xC3\xB4ne-Alpes", "France", "FR"},
        {52.5200, 13.4050, "  Berlin ", "Berlin", "Germany", "DE"},
        {50.9375, 6.9603, "K\xF6ln", "North Rhine-Westphalia", "Germany", "DE"}, // Latin-1
        {-18.1416, 178.4419, "Suva", "Central", "Fiji", "FJ"},
        {-13.8333, -171.7667, "Apia", "Tuamasaga", "Samoa", "WS"},
        {78.2232, 15.6267, "Longyearbyen", "Svalbard", "Svalbard and Jan Mayen", "SJ"},
        {-54.8019, -68.3030, "Ushuaia", "Tierra del Fuego", "Argentina", "AR"},
        {-33.8688, 151.2093, "Sydney", "New South Wales", "Australia", "AU"},
        {-0.1807, -78.4678, "Quito", "Pichincha", "Ecuador", "EC"},
        {91, 0, "Nowhere", "", "", ""}, // no position: left out
    };
}

// Reads a 32-bit word in host byte order at a byte offset of a table image; memcpy avoids an
// unaligned load.
quint32 At(const QByteArray& bytes, qsizetype offset)
{
    quint32 v;
    std::memcpy(&v, bytes.constData() + offset, sizeof v);
    return v;
}

// Overwrites size bytes at offset in place; the caller must keep the range inside bytes, as no
// size check is made.
void Set(QByteArray& bytes, qsizetype offset, const void* value, size_t size)
{
    std::memcpy(bytes.data() + offset, value, size);
}

// Where the parts of a table begin, from its header.
qsizetype TownsAt(const QByteArray& t)
{
    // The header is 32 bytes, followed by a region whose length is the word at offset 16 rounded
    // up to a multiple of 4: for a word of 57 that is (57 + 3) / 4 * 4 = 60, so the town records
    // begin at 92.
    return 32 + (At(t, 16) + 3) / 4 * 4;
}
qsizetype StringsAt(const QByteArray& t)
{
    // Town records are 28 bytes each, and the word at offset 20 gives their number; the string
    // entries follow them.
    return TownsAt(t) + qsizetype(At(t, 20)) * 28;
}
qsizetype TextAt(const QByteArray& t)
{
    // String entries are 8 bytes each, counted by the word at offset 24, and the text bytes follow
    // them.
    return StringsAt(t) + qsizetype(At(t, 24)) * 8;
}

// Seals a changed image again, so that the loader meets a sealed table and must find the fault in
// its content; the a name changed row is left unsealed.
QByteArray Sealed(QByteArray bytes)
{
    PlaceTable::Seal(bytes);
    return bytes;
}

} // namespace

// Checks table building, parsing and nearest-town lookup, PlaceFinder's reuse of its last answer,
// and LoadPlaceTable on cache files that are missing, damaged or unwritable; dir_ holds the cache
// files for the whole run.
class TestPlaceCache : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void nearest_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("place"); // city|state|country|code
        QTest::newRow("in the town") << 48.85 << 2.35 << "Paris|Île-de-France|France|FR";
        QTest::newRow("between two towns") << 45.0 << 5.0 << "Lyon|Auvergne-Rhône-Alpes|France|FR";
        QTest::newRow("outer spaces trimmed") << 52.0 << 13.0 << "Berlin|Berlin|Germany|DE";
        QTest::newRow("a name that is not UTF-8")
            << 50.94 << 6.96 << "K\uFFFDln|North Rhine-Westphalia|Germany|DE";
        // Suva lies at longitude 178.44 and the query at -179, so the nearest town is found across
        // the 180th meridian and not by the plain difference of longitudes.
        QTest::newRow("across the date line") << -16.0 << -179.0 << "Suva|Central|Fiji|FJ";
        QTest::newRow("the other side of it") << -14.0 << -172.5 << "Apia|Tuamasaga|Samoa|WS";
        // At a pole every longitude is the same point; Longyearbyen and Ushuaia are the list's
        // towns closest to the north and south poles.
        QTest::newRow("the north pole")
            << 90.0 << -120.0 << "Longyearbyen|Svalbard|Svalbard and Jan Mayen|SJ";
        QTest::newRow("the south pole") << -90.0 << 0.0 << "Ushuaia|Tierra del Fuego|Argentina|AR";
        // A point far from every town still gets the nearest one: no distance limit applies.
        QTest::newRow("far at sea, however far") << 0.0 << -100.0 << "Quito|Pichincha|Ecuador|EC";
    }
    void nearest()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, place);
        const std::unique_ptr<PlaceTable> table =
            PlaceTable::Parse(PlaceTable::Make(Towns(), kKey), kKey);
        QVERIFY(table);
        // Ten, not eleven: the Nowhere record with latitude 91 is left out.
        QCOMPARE(table->Count(), 10);
        // Nearest gives a town index that Names turns into the four name strings.
        const meta::PlaceNames names = table->Names(table->Nearest(latitude, longitude));
        QCOMPARE(QStringList({names.city, names.state, names.country, names.countryCode})
                     .join(QLatin1Char('|')),
                 place);
    }

    // A walk from Lyon to Berlin in steps of about 900 m: the last answer is kept while it
    // holds, and every answer is the nearest town, up to the step where the next one is.
    void finderKeepsToTheNearest()
    {
        const std::unique_ptr<PlaceTable> table =
            PlaceTable::Parse(PlaceTable::Make(Towns(), kKey), kKey);
        QVERIFY(table);
        meta::PlaceFinder finder(*table);
        QStringList passed;
        const int steps = 1000;
        for (int i = 0; i <= steps; ++i) {
            // Equal steps in latitude and longitude from Lyon at i = 0 to Berlin at i = 1000, 1001
            // positions in all.
            const double latitude = 45.7640 + (52.5200 - 45.7640) * i / steps;
            const double longitude = 4.8357 + (13.4050 - 4.8357) * i / steps;
            const int town = finder.Find(latitude, longitude);
            // The finder must agree with the full Nearest search at every step, including the
            // steps where the answer changes.
            QCOMPARE(town, table->Nearest(latitude, longitude));
            // A second query at the same position must give the same town.
            QCOMPARE(finder.Find(latitude, longitude), town);
            const QString city = table->Names(town).city;
            // A city is added only when it differs from the last one, so passed lists the towns in
            // the order the walk meets them.
            if (passed.isEmpty() || passed.last() != city)
                passed << city;
        }
        QCOMPARE(passed, QStringList({QStringLiteral("Lyon"), QStringLiteral("K\uFFFDln"),
                                      QStringLiteral("Berlin")}));
        // Over 1001 positions the Searches count must stay below 60; on failure the message prints
        // that count.
        QVERIFY2(finder.Searches() < 60, qPrintable(QString::number(finder.Searches())));
    }

    // A table made from no towns still parses. Lookups on it return -1, and Names(-1) gives empty
    // names.
    void emptyTable()
    {
        const std::unique_ptr<PlaceTable> table =
            PlaceTable::Parse(PlaceTable::Make({}, kKey), kKey);
        QVERIFY(table);
        QCOMPARE(table->Nearest(48.85, 2.35), -1);
        QCOMPARE(meta::PlaceFinder(*table).Find(48.85, 2.35), -1);
        QVERIFY(table->Names(-1).city.isEmpty());
    }

    // A cache file that is not the sound table of its key is made anew from the towns and
    // written again; a sound one is used as it is.
    void damagedCache_data()
    {
        QTest::addColumn<QByteArray>("cache");
        QTest::addColumn<int>("made"); // how often the towns are asked for
        const QByteArray good = PlaceTable::Make(Towns(), kKey);
        const qsizetype towns = TownsAt(good);
        const qsizetype strings = StringsAt(good);
        const qsizetype text = TextAt(good);
        // A sound image is used as it is, so the towns are never asked for.
        QTest::newRow("sound") << good << 0;
        // An empty array means no file: damagedCache writes nothing for it.
        QTest::newRow("none") << QByteArray() << 1;
        QTest::newRow("header alone") << good.left(32) << 1;
        QTest::newRow("a byte short") << good.chopped(1) << 1;
        QTest::newRow("a byte more") << good + 'x' << 1;
        QByteArray version = good;
        version[8] = 1; // the version before this one
        QTest::newRow("another version") << version << 1;
        // A well-formed table that holds no town is also made anew.
        QTest::newRow("no town") << PlaceTable::Make({}, kKey) << 1;
        QTest::newRow("another key") << PlaceTable::Make(Towns(), "geonames other") << 1;
        // Swapping fr for de keeps the key's length, so only its bytes differ.
        QTest::newRow("another language, key of the same length")
            << PlaceTable::Make(Towns(), QByteArray(kKey).replace("language fr", "language de"))
            << 1;

        // Changed without sealing again.
        QByteArray renamed = good;
        renamed.replace("Paris", "Parjs");
        QTest::newRow("a name changed") << renamed << 1;
        QByteArray count = good;
        // Counts one more town than the image holds, and is sealed again so that only the count
        // disagrees with the size.
        const quint32 more = At(good, 20) + 1;
        Set(count, 20, &more, 4);
        QTest::newRow("a town more counted, sealed") << Sealed(count) << 1;
        QByteArray long_ = good;
        // The second word of the first string entry is set to 0x7FFFFFFF, far past the end of the
        // text.
        const quint32 huge = 0x7FFFFFFF;
        Set(long_, strings + 4, &huge, 4);
        QTest::newRow("a text past the end, sealed") << Sealed(long_) << 1;
        QByteArray inside = good;
        // state is the offset of the state name's first byte within the text region. Every string
        // entry that starts there is moved one byte on, into the middle of that character.
        const qsizetype state = good.indexOf("\xC3\x8E") - text; // "Île-de-France"
        const quint32 split = quint32(state + 1);
        for (qsizetype s = strings; s < text; s += 8) {
            if (At(good, s) == quint32(state))
                Set(inside, s, &split, 4);
        }
        QTest::newRow("a text beginning inside a character, sealed") << Sealed(inside) << 1;
        QByteArray invalid = good;
        // The state name's first byte is replaced by 0xFF, which never occurs in UTF-8.
        invalid[text + state] = '\xFF';
        QTest::newRow("not UTF-8, sealed") << Sealed(invalid) << 1;
        QByteArray nul = good;
        // Puts a NUL byte in the middle of Paris.
        nul[good.indexOf("Paris") + 2] = '\0';
        QTest::newRow("a NUL in a name, sealed") << Sealed(nul) << 1;
        QByteArray cut = good;
        // The image's last byte is replaced by 0xC3, a UTF-8 lead byte with nothing after it.
        cut[cut.size() - 1] = '\xC3';
        QTest::newRow("a character cut at the end, sealed") << Sealed(cut) << 1;
        QByteArray missing = good;
        const quint32 none = At(good, 24);
        // The first town's word at offset 12 is set to the number of string entries, an index one
        // past the last entry.
        Set(missing, towns + 12, &none, 4);
        QTest::newRow("a town's name missing, sealed") << Sealed(missing) << 1;
        QByteArray off = good;
        const float two = 2;
        // The first float of the first town record is set to 2.
        Set(off, towns, &two, 4);
        QTest::newRow("a town off the sphere, sealed") << Sealed(off) << 1;
        QByteArray nan = good;
        const float notANumber = NAN;
        // The second float of the first town record is set to NaN.
        Set(nan, towns + 4, &notANumber, 4);
        QTest::newRow("a town nowhere, sealed") << Sealed(nan) << 1;
        QByteArray swapped = good;
        // Offset of the last town record. Swapping it with the first keeps every byte but changes
        // the order of the records.
        const qsizetype last = towns + (qsizetype(At(good, 20)) - 1) * 28;
        swapped.replace(towns, 28, good.mid(last, 28));
        swapped.replace(last, 28, good.mid(towns, 28));
        QTest::newRow("towns out of order, sealed") << Sealed(swapped) << 1;
    }
    void damagedCache()
    {
        QFETCH(QByteArray, cache);
        QFETCH(int, made);
        const QString file = dir_.filePath(QStringLiteral("velmora/places.cache"));
        // Each row starts with no file, since an earlier row leaves its rewritten cache behind.
        QFile::remove(file);
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("velmora")));
        // Written only when the row has bytes, so the none row leaves the file absent.
        if (!cache.isEmpty())
            fixtures::WriteFile(QFile::encodeName(file), cache);
        int asked = 0;
        // The lambda counts how often LoadPlaceTable asks for the towns.
        const std::unique_ptr<PlaceTable> table = meta::LoadPlaceTable(file, kKey, [&asked] {
            ++asked;
            return Towns();
        });
        QCOMPARE(asked, made);
        QVERIFY(table);
        QCOMPARE(table->Names(table->Nearest(48.85, 2.35)).city, QStringLiteral("Paris"));
        QCOMPARE(table->Names(table->Nearest(-16.0, -179.0)).country, QStringLiteral("Fiji"));
        // Written again, whole, for the owner alone, and nothing beside it.
        QCOMPARE(fixtures::ReadFile(QFile::encodeName(file)), PlaceTable::Make(Towns(), kKey));
        // The 0600 mode is checked only for rows where the table was made anew.
        if (made) {
            struct stat st;
            QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, mode_t(0600));
        }
        // No temporary or other file may remain beside the cache.
        QCOMPARE(QDir(dir_.filePath(QStringLiteral("velmora"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("places.cache")});
    }

    // Where nothing can be written the table is made all the same, each time.
    void unwritableCache()
    {
        // A regular file at blocker means blocker/velmora can never be created as a directory, so
        // the cache can't be written.
        const QString blocker = dir_.filePath(QStringLiteral("blocker"));
        fixtures::WriteFile(QFile::encodeName(blocker), "a file where a folder should be");
        const QString file = blocker + QStringLiteral("/velmora/places.cache");
        // The first run leaves no cache, so the second must ask for the towns again.
        for (int run = 1; run <= 2; ++run) {
            int asked = 0;
            const std::unique_ptr<PlaceTable> table = meta::LoadPlaceTable(file, kKey, [&asked] {
                ++asked;
                return Towns();
            });
            QCOMPARE(asked, 1);
            QVERIFY(table);
            QCOMPARE(table->Names(table->Nearest(45.0, 5.0)).city, QStringLiteral("Lyon"));
        }
        // Nothing exists at the blocked path after either run.
        QVERIFY(!QFile::exists(file));

        // No town at all: no table and no file.
        const QString empty = dir_.filePath(QStringLiteral("empty/places.cache"));
        // With no towns, LoadPlaceTable returns null.
        QVERIFY(!meta::LoadPlaceTable(empty, kKey, [] { return std::vector<CityRecord>(); }));
        QVERIFY(!QFile::exists(empty));
    }
};

QTEST_GUILESS_MAIN(TestPlaceCache)
#include "TestPlaceCache.moc"
