/*
 * Splits a command line into words the way a POSIX shell quotes them, without expanding anything,
 * and tells whether a hook's command line is set. SplitCommandLine walks the string once with one
 * index, builds the current word and ends it at each blank and at the end of the line. HookIsOn
 * only looks for any character other than a space.
 */
#include "base/CommandLine.h"

QStringList SplitCommandLine(const QString& commandLine, bool* ok)
{
    QStringList words;
    QString word;
    bool inWord = false; // '' and "" make a word even when they add nothing to it
    const qsizetype n = commandLine.size();
    qsizetype i = 0;
    // A word is added only when inWord is set, so a run of blanks makes no empty word, but ''
    // does: "a '' b" gives three words, the middle one empty.
    auto endWord = [&] {
        if (inWord)
            words << word;
        word.clear();
        inWord = false;
    };
    while (i < n) {
        const QChar c = commandLine.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            endWord();
            ++i;
        } else if (c == QLatin1Char('\'')) {
            // Everything up to the next single quote is taken as it is, backslashes included.
            // Without a closing quote, ok is false and the word being built is dropped.
            const qsizetype close = commandLine.indexOf(QLatin1Char('\''), i + 1);
            if (close < 0) {
                if (ok)
                    *ok = false;
                return words;
            }
            word += QStringView(commandLine).mid(i + 1, close - i - 1);
            inWord = true;
            i = close + 1;
        } else if (c == QLatin1Char('"')) {
            inWord = true;
            ++i;
            for (;;) {
                if (i >= n) {
                    if (ok)
                        *ok = false;
                    return words;
                }
                const QChar d = commandLine.at(i);
                if (d == QLatin1Char('"')) {
                    ++i;
                    break;
                }
                // Inside double quotes a backslash escapes only ", \, $, ` and a newline; before
                // any other character it stays, so "a\b" gives a\b.
                if (d == QLatin1Char('\\') && i + 1 < n) {
                    const QChar e = commandLine.at(i + 1);
                    if (e == QLatin1Char('\n')) { // a line continuation vanishes
                        i += 2;
                        continue;
                    }
                    if (e == QLatin1Char('"') || e == QLatin1Char('\\') || e == QLatin1Char('$') ||
                        e == QLatin1Char('`')) {
                        word += e;
                        i += 2;
                        continue;
                    }
                }
                word += d;
                ++i;
            }
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < n) {
                // Outside quotes, a backslash before a newline is dropped and does not start a
                // word.
                if (commandLine.at(i + 1) != QLatin1Char('\n')) {
                    word += commandLine.at(i + 1);
                    inWord = true;
                }
                i += 2;
            } else { // a final backslash stands for itself
                word += c;
                inWord = true;
                ++i;
            }
        } else {
            word += c;
            inWord = true;
            ++i;
        }
    }
    endWord();
    if (ok)
        *ok = true;
    return words;
}

bool HookIsOn(const QString& commandLine)
{
    // A tab counts as content here, so "\t" is on, though SplitCommandLine gives no words for it.
    for (const QChar c : commandLine) {
        if (c != QLatin1Char(' '))
            return true;
    }
    return false;
}
