/*
 * Tests DateToFileTime, which turns a local QDateTime into 100-nanosecond ticks counted from 1601
 * UTC. It also tests ApplyFileTimes, which sets a file's access and write times from a
 * FileTimeChoice. Each row pins the process time zone through TZ and tzset. initTestCase records
 * the caller's TZ and cleanupTestCase puts it back, so the rows cannot leak into other tests.
 * CountingFs is installed through ScopedFileSystem and counts SetTimes calls while still passing
 * them to the real file system.
 */
#include "dates/FileTimes.h"
#include "base/FileSystem.h"
#include "support/Fixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <ctime>
#include <filesystem>

using fixtures::Join;

namespace {

// POSIX TZ rules: Paris is UTC+1 with summer time at UTC+2, and New York is UTC-5 with summer time
// at UTC-4.
constexpr const char* kParis = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

// tzset makes the C library read the new TZ at once, so later local-time conversions in this
// process follow the row's zone.
void PinTimeZone(const QByteArray& tz)
{
    qputenv("TZ", tz);
    ::tzset();
}

QDateTime Local(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    // Builds a time in the process's local zone, which PinTimeZone sets before each row runs.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// Counts the calls that would change a file.
class CountingFs : public FileSystem
{
public:
    int setTimes = 0;
    // Forwards to the real file system after counting, so the times on disk can still be checked.
    int SetTimes(const QByteArray& path, const struct timespec times[2]) override
    {
        ++setTimes;
        return FileSystem::SetTimes(path, times);
    }
};

} // namespace

class TestFileTimes : public QObject
{
    Q_OBJECT

    QByteArray savedTz_;
    bool hadTz_ = false;

private slots:
    void initTestCase()
    {
        // The flag is kept apart from the value so that a TZ that was unset is restored as unset
        // rather than set.
        hadTz_ = qEnvironmentVariableIsSet("TZ");
        savedTz_ = qgetenv("TZ");
    }
    void cleanupTestCase()
    {
        if (hadTz_)
            qputenv("TZ", savedTz_);
        else
            qunsetenv("TZ");
        ::tzset();
    }

    void dateToFileTime_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<qint64>("fileTime");
        // Ticks are 100 ns counted from 1601-01-01 UTC, so that instant is 0, and 1970 is
        // 11644473600 seconds later, times 10,000,000.
        QTest::newRow("1601 UTC") << QByteArray("UTC0") << Local(1601, 1, 1, 0, 0, 0)
                                  << Q_INT64_C(0);
        QTest::newRow("1970 UTC") << QByteArray("UTC0") << Local(1970, 1, 1, 0, 0, 0)
                                  << Q_INT64_C(116444736000000000);
        // 999 ms would add 9,990,000 ticks; the expected value has none, so milliseconds are
        // dropped rather than rounded.
        QTest::newRow("milliseconds dropped")
            << QByteArray("UTC0") << Local(2000, 1, 1, 0, 0, 0, 999)
            << Q_INT64_C(125911584000000000);
        // Noon in Paris summer is 10:00 UTC; the same noon in New York is 16:00 UTC, 6 hours or
        // 216,000,000,000 ticks later.
        QTest::newRow("Paris summer")
            << QByteArray(kParis) << Local(2021, 7, 1, 12, 0, 0) << Q_INT64_C(132696072000000000);
        // In winter Paris is UTC+1, so noon is 11:00 UTC.
        QTest::newRow("Paris winter")
            << QByteArray(kParis) << Local(2021, 1, 15, 12, 0, 0) << Q_INT64_C(132551820000000000);
        // Midnight on the day the clocks change still uses winter time, which is 23:00 UTC the day
        // before.
        QTest::newRow("Paris midnight before the change")
            << QByteArray(kParis) << Local(2021, 3, 28, 0, 0, 0) << Q_INT64_C(132613596000000000);
        QTest::newRow("New York summer")
            << QByteArray(kNewYork) << Local(2021, 7, 1, 12, 0, 0) << Q_INT64_C(132696288000000000);
        // An invalid date gives 0, the same value as the 1601 origin.
        QTest::newRow("invalid") << QByteArray("UTC0") << QDateTime() << Q_INT64_C(0);
    }
    void dateToFileTime()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QDateTime, local);
        QFETCH(qint64, fileTime);
        PinTimeZone(tz);
        QCOMPARE(DateToFileTime(local), fileTime);
    }

    void applyFileTimes_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<bool>("created");
        QTest::addColumn<bool>("accessed");
        QTest::addColumn<bool>("written");
        QTest::addColumn<qint64>("atime");
        QTest::addColumn<qint64>("mtime");
        QTest::addColumn<int>("calls");
        // The file starts with atime 1000 and mtime 2000; any field not chosen must keep its start
        // value.
        QTest::newRow("nothing chosen") << QByteArray("UTC0") << false << false << false
                                        << Q_INT64_C(1000) << Q_INT64_C(2000) << 0;
        // The creation time is never written, so choosing only that field makes no SetTimes call.
        QTest::newRow("creation only: ignored") << QByteArray("UTC0") << true << false << false
                                                << Q_INT64_C(1000) << Q_INT64_C(2000) << 0;
        QTest::newRow("access only") << QByteArray("UTC0") << false << true << false
                                     << Q_INT64_C(1588327200) << Q_INT64_C(2000) << 1;
        QTest::newRow("write only") << QByteArray("UTC0") << false << false << true
                                    << Q_INT64_C(1000) << Q_INT64_C(1577836799) << 1;
        // Access and write times are set together in one call, and choosing creation as well adds
        // no call.
        QTest::newRow("all three") << QByteArray("UTC0") << true << true << true
                                   << Q_INT64_C(1588327200) << Q_INT64_C(1577836799) << 1;
        // In Paris the access time (summer, UTC+2) comes out 7200 s earlier than in UTC, and the
        // write time (winter, UTC+1) 3600 s earlier.
        QTest::newRow("Paris") << QByteArray(kParis) << false << true << true
                               << Q_INT64_C(1588320000) << Q_INT64_C(1577833199) << 1;
    }
    void applyFileTimes()
    {
        QFETCH(QByteArray, tz);
        QFETCH(bool, created);
        QFETCH(bool, accessed);
        QFETCH(bool, written);
        QFETCH(qint64, atime);
        QFETCH(qint64, mtime);
        QFETCH(int, calls);
        PinTimeZone(tz);
        QTemporaryDir tmp;
        // This name is not valid UTF-8, which checks that the byte path reaches the file as it is.
        const QByteArray file = Join(QFile::encodeName(tmp.path()), "f\xE9");
        QVERIFY(fixtures::WriteFile(file, "x"));
        const struct timespec start[2] = {{1000, 0}, {2000, 0}};
        // Known start times, so a field left unchosen can be shown to stay as it was.
        QCOMPARE(::utimensat(AT_FDCWD, file.constData(), start, 0), 0);

        FileTimeChoice choice;
        choice.bChangeTimes = true;
        choice.bSetCreated = created;
        choice.dtCreated = Local(2010, 6, 6, 6, 6, 6);
        choice.bSetAccessed = accessed;
        choice.dtAccessed = Local(2020, 5, 1, 10, 0, 0);
        choice.bSetWritten = written;
        choice.dtWritten = Local(2019, 12, 31, 23, 59, 59);
        CountingFs fs;
        ScopedFileSystem scoped(&fs);
        QCOMPARE(ApplyFileTimes(file, choice), 0);
        QCOMPARE(fs.setTimes, calls);
        struct stat st;
        QCOMPARE(::stat(file.constData(), &st), 0);
        QCOMPARE(qint64(st.st_atim.tv_sec), atime);
        QCOMPARE(qint64(st.st_mtim.tv_sec), mtime);
        // The nanoseconds must be 0, because the chosen time holds whole seconds.
        QCOMPARE(qint64(st.st_mtim.tv_nsec), qint64(0));
        std::filesystem::remove(file.toStdString()); // QTemporaryDir skips non-UTF-8 names
    }

    void fileThatCannotBeChanged()
    {
        PinTimeZone("UTC0");
        QTemporaryDir tmp;
        FileTimeChoice choice;
        choice.bSetWritten = true;
        choice.dtWritten = Local(2020, 1, 1, 0, 0, 0);
        // ApplyFileTimes returns the failure for a missing file as ENOENT.
        QCOMPARE(ApplyFileTimes(Join(QFile::encodeName(tmp.path()), "none"), choice), ENOENT);
    }
};

QTEST_GUILESS_MAIN(TestFileTimes)
#include "TestFileTimes.moc"
