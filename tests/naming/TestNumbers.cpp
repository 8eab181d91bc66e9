/*
 * Checks ReadNumberBox, which turns the text of a number box into a 16-bit signed value or a
 * refusal. Each data row gives the text, whether it is accepted and the expected value, and the
 * check also demands that the message is empty exactly when the text is accepted. Together the
 * rows pin down the reading rules: only leading spaces are skipped, and a sign must touch the
 * digits. Reading stops at the first other character, fractions round half to even, and rounding
 * happens before the range check.
 */
#include "naming/Numbers.h"

#include <QTest>

class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    void readNumberBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "25" << true << 25;
        // Text with no digits at all is accepted as 0 rather than refused, and so are a lone sign
        // and a lone dot below.
        QTest::newRow("empty") << "" << true << 0;
        QTest::newRow("letters") << "abc" << true << 0;
        QTest::newRow("leading spaces and tail") << "  12abc" << true << 12;
        QTest::newRow("tab is no space") << "\t12" << true << 0;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("minus") << "-7" << true << -7;
        QTest::newRow("sign alone") << "-" << true << 0;
        QTest::newRow("sign then space") << "- 7" << true << 0;
        QTest::newRow("leading zeros") << "0007" << true << 7;
        QTest::newRow("half to even down") << "2.5" << true << 2;
        QTest::newRow("half to even up") << "3.5" << true << 4;
        QTest::newRow("negative half") << "-2.5" << true << -2;
        QTest::newRow("negative half up") << "-3.5" << true << -4;
        // As a double this literal equals 2.5 and would round down to 2, so getting 3 shows that
        // every digit after the point is weighed.
        QTest::newRow("just above half") << "2.5000000000000000001" << true << 3;
        QTest::newRow("half with zeros") << "2.500000" << true << 2;
        QTest::newRow("below half") << "2.49999" << true << 2;
        QTest::newRow("fraction only") << ".6" << true << 1;
        QTest::newRow("half of zero") << "0.5" << true << 0;
        QTest::newRow("negative below half") << "-0.4" << true << 0;
        QTest::newRow("trailing dot") << "5." << true << 5;
        QTest::newRow("dot alone") << "." << true << 0;
        QTest::newRow("comma ends the number") << "2,7" << true << 2;
        QTest::newRow("exponent not read") << "1e3" << true << 1;
        QTest::newRow("other digits not read") << u"\u0663"_qs << true << 0;
        QTest::newRow("largest") << "32767" << true << 32767;
        QTest::newRow("smallest") << "-32768" << true << -32768;
        // Rounding comes first: -32768.5 rounds to the even -32768, which is in range, while
        // 32767.5 below rounds to 32768 and is refused.
        QTest::newRow("rounds to smallest") << "-32768.5" << true << -32768;
        QTest::newRow("rounds to largest") << "32766.5" << true << 32766;
        QTest::newRow("too large") << "32768" << false << 0;
        QTest::newRow("rounds too large") << "32767.5" << false << 0;
        QTest::newRow("too small") << "-32769" << false << 0;
        QTest::newRow("huge") << "99999999999999999999" << false << 0;
        QTest::newRow("huge negative") << "-99999999999999999999.9" << false << 0;
    }
    void readNumberBox()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        const NumberReading reading = ReadNumberBox(text, QStringLiteral("Step"));
        QCOMPARE(reading.ok, ok);
        // A refused reading must also leave the value at 0.
        QCOMPARE(int(reading.value), value);
        QCOMPARE(reading.message.isEmpty(), ok);
    }

    void refusalMessage()
    {
        // The label passed as second argument appears quoted inside the message.
        QCOMPARE(ReadNumberBox(QStringLiteral("40000"), QStringLiteral("Begin")).message,
                 QStringLiteral("The number in \"Begin\" must lie between -32768 and 32767, "
                                "change it."));
    }
};

QTEST_APPLESS_MAIN(TestNumbers)
#include "TestNumbers.moc"
