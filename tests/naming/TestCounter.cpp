/*
 * Tests the 16-bit file counter used in new names. CounterText formats a value in decimal,
 * hexadecimal or octal, padded with zeros. CounterDigitsSuffice tells whether the given digits
 * hold the value the counter reaches at the last file of a run. CounterInRange checks the signed
 * 16-bit limits, and CounterRangeMessage builds the text shown when the counter would leave them.
 * Each check is a data-driven Qt test.
 */
#include "naming/Counter.h"

#include <QTest>

class TestCounter : public QObject
{
    Q_OBJECT

private slots:
    void counterText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("expected");
        // Zeros fill the value out to digits, but a longer value is never cut.
        QTest::newRow("decimal 1") << 1 << 4 << int(BaseDecimal) << "0001";
        QTest::newRow("decimal 2") << 2 << 4 << int(BaseDecimal) << "0002";
        QTest::newRow("hex 10") << 10 << 3 << int(BaseHexadecimal) << "00A";
        QTest::newRow("hex 15") << 15 << 3 << int(BaseHexadecimal) << "00F";
        QTest::newRow("hex 20") << 20 << 3 << int(BaseHexadecimal) << "014";
        QTest::newRow("octal 8") << 8 << 2 << int(BaseOctal) << "10";
        QTest::newRow("octal 10") << 10 << 2 << int(BaseOctal) << "12";
        QTest::newRow("never cut") << 120 << 2 << int(BaseDecimal) << "120";
        QTest::newRow("exact width") << 120 << 3 << int(BaseDecimal) << "120";
        // Zeros go before the minus sign, not after it.
        QTest::newRow("zeros before minus") << -5 << 4 << int(BaseDecimal) << "00-5";
        QTest::newRow("zeros before minus 2") << -4 << 4 << int(BaseDecimal) << "00-4";
        QTest::newRow("hex zero") << 0 << 4 << int(BaseHexadecimal) << "0000";
        // Negative values in hexadecimal and octal appear as their 16-bit two's complement: -1 is
        // FFFF, and in octal 177777.
        QTest::newRow("hex -1") << -1 << 4 << int(BaseHexadecimal) << "FFFF";
        QTest::newRow("hex -2") << -2 << 4 << int(BaseHexadecimal) << "FFFE";
        QTest::newRow("octal -1") << -1 << 1 << int(BaseOctal) << "177777";
        QTest::newRow("hex smallest") << -32768 << 1 << int(BaseHexadecimal) << "8000";
        QTest::newRow("decimal smallest") << -32768 << 1 << int(BaseDecimal) << "-32768";
        QTest::newRow("hex largest") << 32767 << 1 << int(BaseHexadecimal) << "7FFF";
        // Zero or negative digits add no padding.
        QTest::newRow("negative digits") << 7 << -3 << int(BaseDecimal) << "7";
        QTest::newRow("zero digits") << 0 << 0 << int(BaseDecimal) << "0";
    }
    void counterText()
    {
        QFETCH(int, value);
        QFETCH(int, digits);
        QFETCH(int, base);
        QFETCH(QString, expected);
        QCOMPARE(CounterText(qint16(value), digits, base), expected);
    }

    void digitsSuffice_data()
    {
        // As the row names read them, base 0 is decimal, 1 hexadecimal and 2 octal.
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("suffice");
        // The last value is begin + (files - 1) * step; here that is 120, which needs three
        // digits.
        QTest::newRow("120 in 2 digits") << 120 << 1 << 2 << 0 << 1 << false;
        QTest::newRow("120 in 3 digits") << 120 << 1 << 3 << 0 << 1 << true;
        QTest::newRow("9 files, 1 digit") << 1 << 1 << 1 << 0 << 9 << true;
        QTest::newRow("10 files, 1 digit") << 1 << 1 << 1 << 0 << 10 << false;
        // 100 down by 10 over 11 files ends at 0, which fits one digit though 100 doesn't: only
        // the last value is checked.
        QTest::newRow("only the last value") << 100 << -10 << 1 << 0 << 11 << true;
        QTest::newRow("negative decimal") << 0 << -1 << 2 << 0 << 2 << true;
        QTest::newRow("negative decimal short") << 0 << -1 << 1 << 0 << 2 << false;
        // 0, -1, -2 ends at -2, shown in 16 bits as FFFE, four digits.
        QTest::newRow("hex down to FFFE") << 0 << -1 << 4 << 1 << 3 << true;
        QTest::newRow("hex FFFE in 3") << 0 << -1 << 3 << 1 << 3 << false;
        QTest::newRow("hex 00F") << 10 << 5 << 1 << 1 << 2 << true;
        QTest::newRow("hex 014 in 2") << 10 << 5 << 2 << 1 << 3 << true;
        QTest::newRow("octal 10 in 1") << 1 << 7 << 1 << 2 << 2 << false;
        // 32767 + 1 = 32768 leaves the 16-bit range, yet fits in four hex digits as 8000.
        QTest::newRow("past 32767 hex") << 32767 << 1 << 4 << 1 << 2 << true;
        // -32769 lies below 16 bits, and these rows expect it written in 32 bits: 8 hex digits, 11
        // octal digits, or 6 decimal characters with the minus.
        QTest::newRow("below -32768 hex 8") << -32768 << -1 << 8 << 1 << 2 << true;
        QTest::newRow("below -32768 hex 7") << -32768 << -1 << 7 << 1 << 2 << false;
        QTest::newRow("below -32768 octal 11") << -32768 << -1 << 11 << 2 << 2 << true;
        QTest::newRow("below -32768 octal 10") << -32768 << -1 << 10 << 2 << 2 << false;
        QTest::newRow("below -32768 decimal") << -32768 << -1 << 6 << 0 << 2 << true;
        QTest::newRow("negative digits") << 1 << 1 << -1 << 0 << 1 << false;
        // More files than 16 bits count: the sum no longer fits in 32 bits.
        QTest::newRow("100000 files, 10 digits") << 1 << 32767 << 10 << 0 << 100000 << true;
        QTest::newRow("100000 files, 9 digits") << 1 << 32767 << 9 << 0 << 100000 << false;
        // With no files there is no last value, and the answer is true.
        QTest::newRow("no files") << 5 << 1 << 1 << 0 << 0 << true;
    }
    void digitsSuffice()
    {
        QFETCH(int, begin);
        QFETCH(int, step);
        QFETCH(int, digits);
        QFETCH(int, base);
        QFETCH(int, files);
        QFETCH(bool, suffice);
        QCOMPARE(CounterDigitsSuffice(qint16(begin), qint16(step), qint16(digits), base, files),
                 suffice);
    }

    void inRange_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("inRange");
        // The limits of a signed 16-bit value, -32768 and 32767, are inside the range.
        QTest::newRow("largest") << 32767 << true;
        QTest::newRow("past largest") << 32768 << false;
        QTest::newRow("smallest") << -32768 << true;
        QTest::newRow("past smallest") << -32769 << false;
        QTest::newRow("zero") << 0 << true;
    }
    void inRange()
    {
        QFETCH(int, value);
        QFETCH(bool, inRange);
        QCOMPARE(CounterInRange(value), inRange);
    }

    void rangeMessage()
    {
        // The prefix and the file pattern are placed in the message as given, %1 included.
        QCOMPARE(CounterRangeMessage(QStringLiteral("prefix"), QStringLiteral("a%1.txt")),
                 QStringLiteral("Counter for prefix would leave the range -32768 to 32767 at "
                                "file a%1.txt, the run stops."));
    }
};

QTEST_APPLESS_MAIN(TestCounter)
#include "TestCounter.moc"
