#include "naming/Numbers.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

// Reads [spaces][+|-]digits[.digits] and ignores whatever follows; an exponent ("1e3") is
// not read, so "1e3" gives 1. Rounding is done on the decimal digits themselves, so a
// fraction such as .5000000000000001 is never taken for an exact half.
NumberReading ReadNumberBox(const QString& text, const QString& caption)
{
    NumberReading reading;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }

    // Magnitudes above this are out of range whatever the rounding does; stop growing there.
    constexpr qint64 kCap = 100000;
    qint64 magnitude = 0;
    bool anyDigit = false;
    while (i < n && IsAsciiDigit(text.at(i))) {
        anyDigit = true;
        magnitude = std::min(kCap, magnitude * 10 + (text.at(i).unicode() - u'0'));
        ++i;
    }

    // The fraction only decides the rounding: above, below or exactly at one half.
    int firstFraction = -1;
    bool restNonZero = false;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && IsAsciiDigit(text.at(i))) {
            anyDigit = true;
            const int digit = text.at(i).unicode() - u'0';
            if (firstFraction < 0)
                firstFraction = digit;
            else if (digit != 0)
                restNonZero = true;
            ++i;
        }
    }
    if (!anyDigit)
        return reading; // not a number: 0

    if (firstFraction > 5 || (firstFraction == 5 && (restNonZero || magnitude % 2 == 1)))
        magnitude = std::min(kCap, magnitude + 1);

    const qint64 value = negative ? -magnitude : magnitude;
    if (value < -32768 || value > 32767) {
        reading.ok = false;
        reading.message =
            QCoreApplication::translate(
                "RenameRules", "The number in \"%1\" must lie between -32768 and 32767, change it.")
                .arg(caption);
        return reading;
    }
    reading.value = qint16(value);
    return reading;
}
