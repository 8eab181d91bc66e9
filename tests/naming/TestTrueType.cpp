/*
 * Builds TrueType and OpenType files byte by byte and checks how TrueTypeNameFromBytes and
 * TrueTypeName turn them into a "family - subfamily" name. The helpers nest: Put16 and Put32 write
 * big-endian integers, NameTable lays out name records and their strings, Face wraps a name table
 * in a two-table directory, and Font or Collection yield whole files. Data rows cover which record
 * wins, how text is decoded and cleaned, damaged or cut files, and the fallback to the file name
 * when a file gives no name. A seeded fuzz loop mutates good fonts and checks that any name
 * returned stays non-empty and free of slashes.
 */
#include "naming/TrueType.h"
#include "support/Fixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Hand-made fonts: a table directory with a 'head' placeholder and a 'name' table.
struct NameRecord
{
    // Platform, encoding and language decide how `bytes` is decoded and how the record ranks; the
    // rows read nameId 1 as the family and 2 as the subfamily, and other IDs are ignored.
    quint16 platform;
    quint16 encoding;
    quint16 language;
    quint16 nameId;
    QByteArray bytes;
};

// Appends the low 16 bits of v big-endian, high byte first: 0x1234 gives 0x12 then 0x34, and any
// bits above 16 are dropped.
void Put16(QByteArray& out, quint32 v)
{
    out.append(char((v >> 8) & 0xFF));
    out.append(char(v & 0xFF));
}

// Built from two Put16 calls, high half first, so 0x00010000 gives 00 01 00 00.
void Put32(QByteArray& out, quint32 v)
{
    Put16(out, v >> 16);
    Put16(out, v & 0xFFFF);
}

// Iterating a QString yields UTF-16 code units, so a character outside the BMP comes out as its
// surrogate pair, four bytes.
QByteArray Utf16BE(const QString& text)
{
    QByteArray out;
    for (const QChar c : text)
        Put16(out, c.unicode());
    return out;
}

// Windows record, platform 3 encoding 1, in UTF-16BE; the default language 0x0409 is the one the
// first data row expects to win over others.
NameRecord Win(quint16 nameId, const QString& text, quint16 language = 0x0409)
{
    return {3, 1, language, nameId, Utf16BE(text)};
}
// Macintosh record, platform 1 encoding 0 language 0; the bytes go in as given, with no
// conversion.
NameRecord Mac(quint16 nameId, const QByteArray& macRoman)
{
    return {1, 0, 0, nameId, macRoman};
}
// Unicode-platform record, platform 0 encoding 3, in UTF-16BE.
NameRecord Uni(quint16 nameId, const QString& text)
{
    return {0, 3, 0, nameId, Utf16BE(text)};
}

// Lays out a format 0 name table: a 6-byte header, 12 bytes per record, then every string back to
// back in record order. The storage offset is 6 + 12 × count, so two records put the strings at
// 30.
QByteArray NameTable(const QList<NameRecord>& records)
{
    QByteArray head;
    QByteArray storage;
    Put16(head, 0);
    Put16(head, quint32(records.size()));
    Put16(head, quint32(6 + 12 * records.size()));
    for (const NameRecord& r : records) {
        Put16(head, r.platform);
        Put16(head, r.encoding);
        Put16(head, r.language);
        Put16(head, r.nameId);
        Put16(head, quint32(r.bytes.size()));
        // Each string offset is the storage size before the string is appended, counted from the
        // start of storage, not of the table.
        Put16(head, quint32(storage.size()));
        storage += r.bytes;
    }
    return head + storage;
}

// One face whose offset table will stand at `base` in the file; table offsets are absolute.
QByteArray Face(quint32 version, const QByteArray& nameTable, quint32 base = 0)
{
    // Zero-filled placeholder; only its 54-byte length matters, since it pushes the name table
    // along.
    const QByteArray headTable(54, '\0');
    QByteArray out;
    Put32(out, version);
    // Two tables; the next three fields are search range 32, entry selector 1 and range shift 0,
    // the values that go with two 16-byte entries.
    Put16(out, 2);
    Put16(out, 32);
    Put16(out, 1);
    Put16(out, 0);
    // Tables follow the 12-byte offset table and two 16-byte directory entries; with base 0,
    // 'head' sits at 44 and 'name' at 98.
    const quint32 data = base + 12 + 2 * 16;
    Put32(out, 0x68656164); // 'head'
    // Checksums are left zero.
    Put32(out, 0);
    Put32(out, data);
    Put32(out, quint32(headTable.size()));
    Put32(out, 0x6E616D65); // 'name'
    Put32(out, 0);
    Put32(out, data + quint32(headTable.size()));
    Put32(out, quint32(nameTable.size()));
    return out + headTable + nameTable;
}

// A standalone font: one face at offset 0, with version 0x00010000 unless a row passes another
// tag.
QByteArray Font(const QList<NameRecord>& records, quint32 version = 0x00010000)
{
    return Face(version, NameTable(records));
}

// Builds a collection: a 12-byte header with version and face count, then one 32-bit offset per
// face, then the faces in order.
QByteArray Collection(const QList<QByteArray>& nameTables)
{
    QByteArray out;
    Put32(out, 0x74746366); // 'ttcf'
    Put16(out, 1);
    Put16(out, 0);
    Put32(out, quint32(nameTables.size()));
    QList<QByteArray> faces;
    // The first face starts after the header and the offset list: with two faces, 12 + 8 = 20.
    // Each face is built with its own base so its table offsets stay absolute, and base then moves
    // past it.
    quint32 base = 12 + 4 * quint32(nameTables.size());
    for (const QByteArray& table : nameTables) {
        Put32(out, base);
        faces.append(Face(0x00010000, table, base));
        base += quint32(faces.last().size());
    }
    for (const QByteArray& face : faces)
        out += face;
    return out;
}

// Stands for no name: rows compare value_or(kNone), so an expected kNone means nothing was
// returned.
const QString kNone = QStringLiteral("<none>");

} // namespace

class TestTrueType : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    // The temporary directory as bytes, the form FileAt takes.
    QByteArray dirPath() const { return QFile::encodeName(dir_.path()); }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Reads real fonts from the system font folder; a missing package fails the test rather than
    // skipping it.
    void dejaVuSans()
    {
        const QByteArray fonts("/usr/share/fonts/truetype/dejavu");
        QVERIFY2(fixtures::Exists(fonts + "/DejaVuSans.ttf"),
                 "fonts-dejavu-core is not installed (scripts/install-deps.sh)");
        QCOMPARE(TrueTypeName(FileAt{fonts, "DejaVuSans.ttf"}, QStringLiteral("DejaVuSans.ttf")),
                 QStringLiteral("DejaVu Sans - Book"));
        QCOMPARE(TrueTypeName(FileAt{fonts, "DejaVuSerif-Bold.ttf"},
                              QStringLiteral("DejaVuSerif-Bold.ttf")),
                 QStringLiteral("DejaVu Serif - Bold"));
    }

    // Records are often listed with a loser ahead of the winner. The order of preference is
    // Windows English, then any Windows language, then Mac in language 0, then the Unicode
    // platform, and family and subfamily each pick their own record.
    void nameFromBytes_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QString>("expected");

        QTest::newRow("Windows English first")
            << Font({Mac(1, "MacFam"), Win(1, "FrFam", 0x040C), Win(1, "EnFam"), Uni(1, "UniFam"),
                     Mac(2, "MacSub"), Win(2, "EnSub"), Win(2, "FrSub", 0x040C)})
            << "EnFam - EnSub";
        // DeFam comes before FrFam in the table and is the one expected; DeSub is the only
        // subfamily.
        QTest::newRow("any Windows language next")
            << Font({Mac(1, "MacFam"), Win(1, "DeFam", 0x0407), Win(1, "FrFam", 0x040C),
                     Win(2, "DeSub", 0x0407)})
            << "DeFam - DeSub";
        // Mac bytes above 0x7F are converted to Unicode characters, as the expected string shows.
        QTest::newRow("Mac Roman next") << Font({Uni(1, "UniFam"), Mac(1, "Caf\x8E \xA5"),
                                                 Uni(2, "UniSub"), Mac(2, "R\x8Agular")})
                                        << u"Caf\u00E9 \u2022 - R\u00E4gular"_qs;
        QTest::newRow("Unicode platform last")
            << Font({Uni(1, "Uni Fam"), Uni(2, "Italic")}) << "Uni Fam - Italic";
        QTest::newRow("each name chosen on its own")
            << Font({Win(1, "WinFam"), Mac(2, "MacSub")}) << "WinFam - MacSub";
        // Encoding 0 on the Windows platform is still read as UTF-16BE.
        QTest::newRow("Windows symbol encoding")
            << Font({{3, 0, 0x0409, 1, Utf16BE("Sym")}}) << "Sym";
        // Language 2 on the Mac platform does not count, so the Unicode record wins although it
        // ranks last.
        QTest::newRow("Mac record of another language ignored")
            << Font({{1, 0, 2, 1, "German"}, Uni(1, "Uni")}) << "Uni";
        QTest::newRow("other name IDs ignored")
            << Font({Win(4, "Full Name"), Win(16, "Typo"), Win(1, "Fam"), Win(2, "Sub")})
            << "Fam - Sub";
        // Without a subfamily the name is the family alone, with no " - "; a subfamily alone gives
        // no name.
        QTest::newRow("family without subfamily") << Font({Win(1, "Lonely")}) << "Lonely";
        QTest::newRow("subfamily without family") << Font({Win(2, "Bold")}) << kNone;
        QTest::newRow("OpenType") << Font({Win(1, "Otf"), Win(2, "Regular")}, 0x4F54544F)
                                  << "Otf - Regular";
        QTest::newRow("Apple true")
            << Font({Win(1, "Apple"), Win(2, "Plain")}, 0x74727565) << "Apple - Plain";
        // A version tag the reader does not know makes the whole file unreadable.
        QTest::newRow("unknown version") << Font({Win(1, "X")}, 0x61626364) << kNone;
        QTest::newRow("collection gives its first face")
            << Collection({NameTable({Win(1, "First"), Win(2, "A")}),
                           NameTable({Win(1, "Second"), Win(2, "B")})})
            << "First - A";
        // The surrogate pair written by Utf16BE is read back as one character.
        QTest::newRow("non-BMP name")
            << Font({Win(1, u"Emoji \U0001F600"_qs)}) << u"Emoji \U0001F600"_qs;
        // 0xDC80 is a low surrogate with no high one before it; it becomes U+FFFD, while the A and
        // B around it survive.
        QTest::newRow("lone surrogate replaced") << Font({{3, 1, 0x0409, 1,
                                                           QByteArray("\x00"
                                                                      "A"
                                                                      "\xDC\x80"
                                                                      "\x00"
                                                                      "B",
                                                                      6)}})
                                                 << u"A\uFFFDB"_qs;
        // A zero code unit ends the string, so the B after it is dropped.
        QTest::newRow("ends at NUL") << Font({{3, 1, 0x0409, 1,
                                               QByteArray("\x00"
                                                          "A"
                                                          "\x00\x00"
                                                          "\x00"
                                                          "B",
                                                          6)}})
                                     << "A";
        // Slashes are dropped; the fuzz loop below also requires that no returned name contains
        // one.
        QTest::newRow("slash removed")
            << Font({Win(1, "AC/DC"), Win(2, "Regular")}) << "ACDC - Regular";
        // No trimming or other clean-up: the family's leading and trailing spaces stay, giving two
        // spaces before the hyphen.
        QTest::newRow("kept as is otherwise")
            << Font({Win(1, " What? "), Win(2, "*")}) << " What?  - *";
        QTest::newRow("empty") << QByteArray() << kNone;
        QTest::newRow("text file") << QByteArray("just some text, not a font") << kNone;
    }
    void nameFromBytes()
    {
        QFETCH(QByteArray, font);
        QFETCH(QString, expected);
        // value_or maps an absent name to kNone, so one comparison covers both outcomes.
        QCOMPARE(TrueTypeNameFromBytes(font).value_or(kNone), expected);
    }

    void brokenFonts_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QString>("expected");
        // In this font the name table spans 98 to 140: records 104 to 128, "Fam" 128 to 134 and
        // "Sub" 134 to 140.
        const QByteArray good = Font({Win(1, "Fam"), Win(2, "Sub")});
        // Name table of that font starts at 12 + 32 + 54 = 98; its records at 104.
        QByteArray pastEnd = Font({Win(1, "Far"), Mac(1, "Near")});
        // Byte 10 of the first record is the high byte of its string offset; 0x7F there sends the
        // Windows family far past the table, so the Mac record is used instead.
        pastEnd[104 + 10] = char(0x7F); // Windows string offset beyond the table
        QByteArray tooMany = good;
        // High byte of the record count: 0x7F02 records announced where two fit; the row expects
        // the two real records still to be read.
        tooMany[98 + 2] = char(0x7F); // record count far beyond the table
        QByteArray nameTableFar = good;
        // Byte 36 is the high byte of the 'name' entry's offset, since that entry starts 16 bytes
        // into the directory, after 'head'.
        nameTableFar[12 + 16 + 8] = char(0x7F); // 'name' offset beyond the file
        QByteArray longName = good;
        // High byte of the 'name' length; the row expects the name still to be read, so a length
        // past the end of the file does not refuse the table.
        longName[12 + 16 + 12] = char(0x7F); // 'name' length beyond the file
        QByteArray manyTables = good;
        // High byte of the table count, so the directory would run far past the file.
        manyTables[4] = char(0xFF); // 65280 tables announced
        QByteArray ttcFar = Collection({NameTable({Win(1, "X")})});
        // Byte 12 is the high byte of the first face offset, right after the 12-byte collection
        // header.
        ttcFar[12] = char(0x7F); // first face beyond the file
        QByteArray ttcEmpty = Collection({NameTable({Win(1, "X")})});
        // Byte 11 is the low byte of the face count, which was 1.
        ttcEmpty[11] = 0; // no faces

        QTest::newRow("string past the table falls back") << pastEnd << "Near";
        QTest::newRow("too many records") << tooMany << "Fam - Sub";
        QTest::newRow("name table beyond the file") << nameTableFar << kNone;
        QTest::newRow("name table longer than the file") << longName << "Fam - Sub";
        QTest::newRow("too many tables") << manyTables << kNone;
        QTest::newRow("collection face beyond the file") << ttcFar << kNone;
        QTest::newRow("collection without faces") << ttcEmpty << kNone;
        // The cuts fall in the version, offset table, directory, 'head' placeholder, name header,
        // first record and family string; each leaves no name.
        for (int cut : {3, 11, 20, 60, 100, 110, 133})
            QTest::addRow("cut at %d", cut) << good.left(cut) << kNone;
        // 139 drops the last byte of "Sub": the subfamily is lost, but the complete family is
        // kept.
        QTest::newRow("subfamily cut off") << good.left(139) << "Fam";
    }
    void brokenFonts()
    {
        QFETCH(QByteArray, font);
        QFETCH(QString, expected);
        QCOMPARE(TrueTypeNameFromBytes(font).value_or(kNone), expected);
    }

    // Files whose contents give no name are named by their file name up to the last dot; a name
    // with no dot is kept whole.
    void fileFallsBackToPrefix_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("expected");
        QTest::newRow("font") << QByteArray("made.ttf") << Font({Win(1, "Made"), Win(2, "Bold")})
                              << "Made - Bold";
        QTest::newRow("text file") << QByteArray("notes.ttf") << QByteArray("hello") << "notes";
        QTest::newRow("empty file") << QByteArray("empty.ttf") << QByteArray() << "empty";
        QTest::newRow("no extension") << QByteArray("plain") << QByteArray("x") << "plain";
        QTest::newRow("two dots") << QByteArray("a.b.ttf") << QByteArray("x") << "a.b";
    }
    void fileFallsBackToPrefix()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, contents);
        QFETCH(QString, expected);
        // All rows write into the same directory under distinct names.
        QVERIFY(fixtures::WriteFile(fixtures::Join(dirPath(), name), contents));
        QCOMPARE(TrueTypeName(FileAt{dirPath(), name}, QString::fromLatin1(name)), expected);
    }

    // A missing file and a FIFO both fall back to the name prefix, and the listings show nothing
    // was left behind; opening the FIFO for reading with no writer would block and hang the test.
    void missingFileAndNoTemporaryFile()
    {
        QTemporaryDir empty;
        const QByteArray path = QFile::encodeName(empty.path());
        QCOMPARE(TrueTypeName(FileAt{path, "gone.ttf"}, QStringLiteral("gone.ttf")),
                 QStringLiteral("gone"));
        QVERIFY(fixtures::Names(path).isEmpty());
        QVERIFY(::mkfifo(fixtures::Join(path, "pipe.ttf").constData(), 0644) == 0);
        QCOMPARE(TrueTypeName(FileAt{path, "pipe.ttf"}, QStringLiteral("pipe.ttf")),
                 QStringLiteral("pipe"));
        QCOMPARE(fixtures::Names(path), QList<QByteArray>{"pipe.ttf"});
    }

    void randomInputsNeverFail()
    {
        // A fixed, logged seed makes every failing input reproducible.
        const quint32 seed = 7130;
        qInfo("random seed %u", seed);
        QRandomGenerator random(seed);
        const QList<QByteArray> seeds = {
            Font({Win(1, "Fam"), Win(2, "Sub"), Mac(1, "M"), Uni(2, "U")}),
            Font({Win(1, "Otf")}, 0x4F54544F),
            Collection({NameTable({Win(1, "A")}), NameTable({Mac(1, "B")})}),
        };
        QElapsedTimer timer;
        timer.start();
        // Up to 5000 inputs, cut short after 30 seconds.
        for (int k = 0; k < 5000 && timer.elapsed() < 30000; ++k) {
            QByteArray data = seeds[random.bounded(int(seeds.size()))];
            // One to eight edits per input: a random byte, 0xFF (which makes counts and offsets
            // large), or a truncation.
            const int flips = 1 + int(random.bounded(8));
            for (int f = 0; f < flips; ++f) {
                const int at = int(random.bounded(int(data.size())));
                switch (random.bounded(3)) {
                case 0:
                    data[at] = char(random.bounded(256));
                    break;
                case 1:
                    data[at] = char(0xFF);
                    break;
                default:
                    data.truncate(at);
                    break;
                }
                // bounded needs a positive bound, so an input cut to nothing gets no more edits;
                // it is still parsed.
                if (data.isEmpty())
                    break;
            }
            // Garbage may give no name; any name that does come back must be non-empty and
            // slash-free, and a crash or hang fails the test.
            const std::optional<QString> name = TrueTypeNameFromBytes(data);
            if (name)
                QVERIFY(!name->isEmpty() && !name->contains(QLatin1Char('/')));
        }
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestTrueType)
#include "TestTrueType.moc"
