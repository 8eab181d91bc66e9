#pragma once
// A command line split into words as a shell would split them, without running a shell: so a
// program and its arguments can be started as a vector, and no word is ever interpreted.
#include <QString>
#include <QStringList>

// Shell-like word splitting: blanks separate words; '...' literal; "..." with \" \\ \$ \`
// escapes; a backslash outside quotes escapes the next character. *ok false on an
// unterminated quote (the words up to there are returned).
QStringList SplitCommandLine(const QString& commandLine, bool* ok = nullptr);

// A hook's command line is on when it is not blank (spaces only count as blank).
bool HookIsOn(const QString& commandLine);
