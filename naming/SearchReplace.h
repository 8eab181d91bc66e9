#pragma once
#include <QString>

// First occurrence replaced, letter case respected; unchanged when absent or search empty.
QString ReplaceFirst(const QString& text, const QString& search, const QString& replacement);
// First occurrence removed, letter case ignored (compared character by character in upper case).
QString DeleteFirst(const QString& text, const QString& search);
// DeleteFirst until nothing is found, each search from the start; empty search: unchanged.
QString DeleteAll(const QString& text, const QString& search);
