/*
 * Tests ReadFileFacts, which reports the size and modification time of a file given by a directory
 * and a raw byte name, and SizeText, DateText and TimeText, which turn those facts into the text
 * used in names. Each case makes its files in its own temporary directory and sets their
 * modification time with utimensat. A FileSystem subclass, installed for one scope with
 * ScopedFileSystem, captures the exact path bytes that reach the stat call. Time text is checked
 * for chosen locales and then across every locale Qt knows, to make sure no time-zone name and no
 * edge spaces reach a file name.
 */
#include "base/FileSystem.h"
#include "base/RawName.h"
#include "naming/FileFacts.h"
#include "support/Fixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets both the access and the modification time to the given moment as whole seconds since the
// epoch; flags 0 follow symbolic links; returns false on failure so that callers can QVERIFY it.
bool SetModified(const QByteArray& path, const QDateTime& local)
{
    const struct timespec times[2] = {{time_t(local.toSecsSinceEpoch()), 0},
                                      {time_t(local.toSecsSinceEpoch()), 0}};
    return ::utimensat(AT_FDCWD, path.constData(), times, 0) == 0;
}

QByteArray LongName()
{
    // 200 + 25 + 4 + 6 + 20 = 255 bytes; each 0xE9 byte is not valid UTF-8 on its own, and the
    // four-byte sequence adds a multi-byte character.
    return QByteArray(200, 'n') + QByteArray(25, '\xE9') + QByteArray("\xF0\x9F\x98\x80") +
           ".photo" + QByteArray(20, 'x'); // 255 bytes
}

// Records the paths it is asked about and refuses them all.
class RefusingFileSystem : public FileSystem
{
public:
    // Stat returns an error number (EACCES), not -1, and records the path first, so a test can see
    // exactly what was asked.
    int Stat(const QByteArray& path, struct stat*) override
    {
        paths.append(path);
        return EACCES;
    }
    // StatFollow refuses without recording, so paths lists only the Stat calls.
    int StatFollow(const QByteArray&, struct stat*) override { return EACCES; }
    QList<QByteArray> paths;
};

} // namespace

class TestFileFacts : public QObject
{
    Q_OBJECT

private slots:
    // TimeText with no locale uses the default, and timeTextDefaultLocale relies on this US
    // English setting.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void readFileFacts_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<QDateTime>("modified");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<QString>("timeText");
        QTest::newRow("empty file") << QByteArray("empty.txt") << 0
                                    << QDateTime(QDate(1998, 5, 15), QTime(16, 2, 58)) << "0"
                                    << "19980515"
                                    << "160258";
        QTest::newRow("1024 bytes") << QByteArray("Photo.jpg") << 1024
                                    << QDateTime(QDate(2003, 1, 5), QTime(9, 5, 0)) << "1024"
                                    << "20030105"
                                    << "090500";
        // A name with 0xFF, 0xFE and a space, and a lone 0xE9 byte as its extension.
        QTest::newRow("not UTF-8") << QByteArray("\xFF\xFE raw.\xE9") << 3
                                   << QDateTime(QDate(2020, 12, 31), QTime(23, 59, 59)) << "3"
                                   << "20201231"
                                   << "235959";
        // The longest name a file system commonly allows.
        QTest::newRow("255 bytes")
            << LongName() << 7 << QDateTime(QDate(1999, 1, 1), QTime(0, 0, 1)) << "7"
            << "19990101"
            << "000001";
    }
    void readFileFacts()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, size);
        QFETCH(QDateTime, modified);
        QFETCH(QString, sizeText);
        QFETCH(QString, dateText);
        QFETCH(QString, timeText);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray directory = QFile::encodeName(dir.path());
        const QByteArray path = fixtures::Join(directory, name);
        QVERIFY(fixtures::WriteFile(path, QByteArray(size, 'z')));
        // The time is set after writing, since the write itself changes it.
        QVERIFY(SetModified(path, modified));

        const FileFacts facts = ReadFileFacts(FileAt{directory, name});
        QVERIFY(facts.ok);
        QCOMPARE(facts.size, qint64(size));
        // Exact equality works because whole seconds were set with zero nanoseconds.
        QCOMPARE(facts.modified, modified);
        QCOMPARE(SizeText(facts.size), sizeText);
        QCOMPARE(DateText(facts.modified.date()), dateText);
        // German gives 24-hour digits with no AM/PM, so the expected text does not depend on the
        // default locale.
        QCOMPARE(TimeText(facts.modified.time(), QLocale(QLocale::German, QLocale::Germany)),
                 timeText);
    }

    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("missing") << QByteArray("missing.txt");
        // An empty name is expected to give no facts, although directory plus nothing would name
        // the directory itself.
        QTest::newRow("empty name") << QByteArray();
        // The file exists (it is created below), so this row fails only because the name holds a
        // slash.
        QTest::newRow("path, not a name") << QByteArray("sub/inner.txt");
    }
    void unreadable()
    {
        QFETCH(QByteArray, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray directory = QFile::encodeName(dir.path());
        QVERIFY(::mkdir(fixtures::Join(directory, "sub").constData(), 0755) == 0);
        QVERIFY(fixtures::WriteFile(fixtures::Join(directory, "sub/inner.txt"), "x"));
        const FileFacts facts = ReadFileFacts(FileAt{directory, name});
        QVERIFY(!facts.ok);
        QCOMPARE(facts.size, qint64(0));
        // On failure the size is 0 and the date is invalid.
        QVERIFY(!facts.modified.isValid());
    }

    // The exact bytes of the name reach the system, joined to the root with one slash; a
    // refusal gives no facts.
    void statThroughFileSystem()
    {
        RefusingFileSystem fs;
        ScopedFileSystem guard(&fs);
        // The root is "/", so joining with one slash must not give "//".
        const FileFacts facts = ReadFileFacts(FileAt{"/", "\xFF\xFE.txt"});
        QVERIFY(!facts.ok);
        // A single entry shows one Stat call, with the name's 0xFF 0xFE bytes passed unchanged.
        QCOMPARE(fs.paths, QList<QByteArray>{QByteArray("/\xFF\xFE.txt")});
    }

    // A symbolic link gives the size of what it points to, as the list shows it and as its
    // contents are read; a dangling one gives its own.
    void symbolicLink()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray directory = QFile::encodeName(dir.path());
        QVERIFY(fixtures::WriteFile(fixtures::Join(directory, "Photo.jpg"), QByteArray(1024, 'z')));
        QVERIFY(::symlink("Photo.jpg", fixtures::Join(directory, "link").constData()) == 0);
        const FileFacts facts = ReadFileFacts(FileAt{directory, "link"});
        QVERIFY(facts.ok);
        QCOMPARE(facts.size, qint64(1024));
        QVERIFY(::symlink("nowhere", fixtures::Join(directory, "dangling").constData()) == 0);
        const FileFacts dangling = ReadFileFacts(FileAt{directory, "dangling"});
        QVERIFY(dangling.ok);
        // "nowhere" is 7 characters, which is the size of the dangling link itself, so a dangling
        // link is still reported as found.
        QCOMPARE(dangling.size, qint64(7));
    }

    void sizeText_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("1024") << qint64(1024) << "1024";
        // Five billion does not fit in 32 bits, so sizes must stay 64-bit through to the text.
        QTest::newRow("above 32 bits") << qint64(5000000000) << "5000000000";
    }
    void sizeText()
    {
        QFETCH(qint64, size);
        QFETCH(QString, expected);
        QCOMPARE(SizeText(size), expected);
    }

    void dateText_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("15 May 1998") << QDate(1998, 5, 15) << "19980515";
        QTest::newRow("5 January 2003") << QDate(2003, 1, 5) << "20030105";
        // Years are padded to four digits.
        QTest::newRow("year below 1000") << QDate(999, 12, 31) << "09991231";
        QTest::newRow("invalid") << QDate() << "";
    }
    void dateText()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(DateText(date), expected);
    }

    // The long time format of each locale, without its time-zone part.
    void timeText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("expected");
        // en_US's hour has no leading zero, so 16:02:58 gives "40258 PM" with the colons dropped.
        QTest::newRow("en_US afternoon") << "en_US" << QTime(16, 2, 58) << "40258 PM";
        QTest::newRow("en_US morning") << "en_US" << QTime(9, 5, 0) << "90500 AM";
        QTest::newRow("de_DE") << "de_DE" << QTime(16, 2, 58) << "160258";
        QTest::newRow("fr_FR") << "fr_FR" << QTime(16, 2, 58) << "160258";
        QTest::newRow("fr_FR morning") << "fr_FR" << QTime(9, 5, 0) << "090500";
        QTest::newRow("C") << "C" << QTime(16, 2, 58) << "160258";
        QTest::newRow("zone in brackets") << "ca_ES" << QTime(16, 2, 58) << "160258";
        QTest::newRow("zone after comma") << "be_BY" << QTime(16, 2, 58) << "160258";
        // The zone stands first in this locale's format, so its removal must not leave a leading
        // space.
        QTest::newRow("zone first") << "my_MM" << QTime(16, 2, 58)
                                    << QString::fromUtf8("\xE1\x81\x81\xE1\x81\x86\xE1\x81\x80"
                                                         "\xE1\x81\x82\xE1\x81\x85\xE1\x81\x88");
        // Text in quotes in the locale's format, with its spaces, stays as it is.
        QTest::newRow("quoted text kept") << "fr_CA" << QTime(16, 2, 58) << "16 h 02 min 58 s";
        QTest::newRow("designator first") << "ko_KR" << QTime(16, 2, 58)
                                          << QString::fromUtf8("\xEC\x98\xA4\xED\x9B\x84 4\xEC\x8B"
                                                               "\x9C 2\xEB\xB6\x84 58\xEC\xB4\x88");
        QTest::newRow("invalid time") << "en_US" << QTime() << "";
    }
    void timeText()
    {
        QFETCH(QString, locale);
        QFETCH(QTime, time);
        QFETCH(QString, expected);
        QCOMPARE(TimeText(time, QLocale(locale)), expected);
    }

    // No locale lets its time-zone name into a file name.
    void timeTextHasNoZone()
    {
        const QTime time(16, 2, 58);
        const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                      QLocale::AnyTerritory);
        for (const QLocale& locale : locales) {
            // The "t" format gives the locale's own zone text for comparison; it must not be
            // empty, or the contains() check would prove nothing.
            const QString zone = locale.toString(time, QStringLiteral("t"));
            const QString text = TimeText(time, locale);
            QVERIFY2(!zone.isEmpty() && !text.contains(zone) && !text.isEmpty(),
                     qPrintable(locale.name() + QLatin1Char(' ') + text));
            // Removing the zone must not leave a space at either end of the name.
            QVERIFY2(!text.startsWith(QLatin1Char(' ')) && !text.endsWith(QLatin1Char(' ')),
                     qPrintable(locale.name() + QLatin1Char(' ') + text));
        }
    }

    // The default locale is used when none is given.
    void timeTextDefaultLocale()
    {
        // Relies on initTestCase having set US English.
        QCOMPARE(TimeText(QTime(16, 2, 58)), QStringLiteral("40258 PM"));
    }
};

QTEST_GUILESS_MAIN(TestFileFacts)
#include "TestFileFacts.moc"
