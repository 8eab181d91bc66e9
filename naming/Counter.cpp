/*
 * Turns a 16-bit run counter into zero-padded text in decimal, upper-case hex or octal, checks
 * ahead whether a digit count holds a run's last value, and gives the range test and the message a
 * run stops with.
 */
#include "naming/Counter.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>

namespace {

// Without zeros in front; negatives in hex and octal as two's complement of `bits` bits.
QString WriteInBase(qint64 value, int base, int bits)
{
    if (base == BaseHexadecimal || base == BaseOctal) {
        // Example: -1 becomes all ones, masked to 16 bits as 0xFFFF, written FFFF in hex or 177777
        // in octal.
        quint64 pattern = quint64(value);
        if (value < 0 && bits < 64)
            pattern &= (quint64(1) << bits) - 1;
        return QString::number(pattern, base == BaseHexadecimal ? 16 : 8).toUpper();
    }
    return QString::number(value);
}

QString PadWithZeros(const QString& text, int digits)
{
    if (text.size() >= digits)
        return text;
    return QString(digits - text.size(), QLatin1Char('0')) + text;
}

} // namespace

QString CounterText(qint16 value, int digits, int base)
{
    return PadWithZeros(WriteInBase(value, base, 16), digits);
}

bool CounterDigitsSuffice(qint16 begin, qint16 step, qint16 digits, int base, int fileCount)
{
    // Held in 64 bits: with more than 32767 files the 32-bit sum could overflow.
    const qint64 last = qint64(begin) + qint64(step) * (qint64(std::max(fileCount, 1)) - 1);
    int bits = 16;
    // A last value below -32768 needs a wider pattern: -40000 is written in 32 bits, anything
    // below INT32_MIN in all 64.
    if (last < -32768)
        bits = last >= INT32_MIN ? 32 : 64;
    return qint64(digits) >= WriteInBase(last, base, bits).size();
}

bool CounterInRange(qint32 value)
{
    return value >= -32768 && value <= 32767;
}

QString CounterRangeMessage(const QString& side, const QString& name)
{
    return QCoreApplication::translate(
               "RenameRules",
               "Counter for %1 would leave the range -32768 to 32767 at file %2, the "
               "run stops.")
        .arg(side, name);
}
