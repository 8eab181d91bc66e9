#pragma once
#include <QString>
#include <QtGlobal>

enum CounterBase : int { BaseDecimal = 0, BaseHexadecimal = 1, BaseOctal = 2 };

// Value in the base (hex upper case; negatives in hex/octal as 16-bit two's complement),
// zeros put before it up to `digits`; never cut. Zeros go before a minus sign: -5, 4 -> 00-5.
QString CounterText(qint16 value, int digits, int base);

// Whether `digits` hold the last value begin + step * (fileCount - 1), computed in 32 bits
// (a negative sum outside 16 bits is written in hex/octal as its 32-bit two's complement).
bool CounterDigitsSuffice(qint16 begin, qint16 step, qint16 digits, int base, int fileCount);

// Whether a running value can still be written as a 16-bit counter.
bool CounterInRange(qint32 value);
// The run stops before `name` when its counter (side: "prefix", "extension" or
// "free form") has left the 16-bit range:
//   "Counter for <side> would leave the range -32768 to 32767 at file <name>, the run stops."
QString CounterRangeMessage(const QString& side, const QString& name);
