#pragma once
#include <QString>
#include <QtGlobal>

// A numeric text box read the way the rule editor reads it: the number the text begins
// with (leading spaces skipped, an optional sign, digits, an optional fraction; 0 when the
// text does not begin with a number), rounded half to even. A value outside the 16-bit
// range is refused, never wrapped.
struct NumberReading
{
    bool ok = true;
    qint16 value = 0;
    QString message; // when !ok
};

// message when refused:
//   "The number in \"<caption>\" must lie between -32768 and 32767, change it."
NumberReading ReadNumberBox(const QString& text, const QString& caption);
