#pragma once
// Small pure text operations the naming rules rest on. None touches a file.
#include <QChar>
#include <QString>

int CountChar(const QString& text, QChar c);
// Position (from 1) of the n-th occurrence of c; 0 when n is 0, text empty or too few.
int NthCharPos(const QString& text, QChar c, int n);
QString GetPrefix(const QString& name);    // before the last dot; whole name without a dot
QString GetExtension(const QString& name); // after the last dot; empty without a dot

// Full case mapping of the current locale (QLocale()): é/É, ß -> SS.
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);
// Swaps the case of the 26 ASCII letters only.
QString ToggleCase(const QString& text);
// Lower case, then upper case for a letter at the start or after a word separator
// (space, NUL, tab, LF, VT, FF, CR).
QString ProperCase(const QString& text);
// Reverses user-perceived characters: a letter keeps its combining accents.
QString InvertLetters(const QString& text);

// Space characters only; tabs stay.
QString LTrim(const QString& text);
QString RTrim(const QString& text);
QString Trim(const QString& text);

// Removes \ / : * ? " < > | LF CR.
QString StripInvalidChars(const QString& text);
bool IsInvalidNameChar(QChar c);
