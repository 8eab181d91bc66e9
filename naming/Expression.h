#pragma once
// The free-form command language: literal text mixed with commands such as <curprefix>.
#include "base/RawName.h"
#include "naming/NamingContext.h"
#include <QList>
#include <QString>
#include <array>

struct CommandRow
{
    int number;
    const char* command; // "<curext>"
    const char* help;    // "Take current file's extension"
};
const std::array<CommandRow, 28>& CommandTable();
// Every command of the language: the 28 above, then those that read what a file says about
// itself (MetaCommands.h).
QList<CommandRow> LanguageCommands();

struct ExprToken
{
    int nCommand = 0;  // 0: literal text; else a number of CommandTable
    QString sArgument; // literal text; digit count (as decimal text) of counters 3, 12, 13

    int Digits() const { return sArgument.toInt(); }
    bool operator==(const ExprToken&) const = default;
};

struct ParseResult
{
    bool ok = false;
    QList<ExprToken> tokens;
    QString trimmed; // the expression less its leading and trailing spaces
    QString message; // when !ok
};
ParseResult ParseExpression(const QString& expression);

struct EvalResult
{
    bool ok = false;
    QString name;
    QString message; // when !ok: ends the run (file content, counter out of range)
    QString keep;    // when ok but not empty: the file lacks a value and keeps its name
    // The values taken from the file's metadata were cut so that the name fits the 255 bytes
    // of a Linux name (the last value first, the rest of the name whole).
    bool cut = false;
    // Where a date the name is made of came from, for commands that choose among several
    // ("date from the name"); empty otherwise.
    QString source;
};
// `name` is the text of file.name; P and E are its prefix and extension.
EvalResult EvaluateExpression(const QList<ExprToken>& tokens, const FileAt& file,
                              const QString& name, const QString& prefix, const QString& extension,
                              int formChars, qint16 formStep, RunCounters& counters,
                              const NamingContext& context);
