#pragma once
// velmora-cli: the command line turned into a run of the same engine the window uses.
#include "naming/RenameRules.h"
#include "run/RunEngine.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>

struct CliOptions
{
    QByteArray directory = ".";
    QList<QByteArray> files; // bare names, raw bytes, run order
    QString pattern = QStringLiteral("*");
    RenameRules rules;
    RunSettings settings;
    bool preview = false;
    bool help = false;
    bool version = false;
};

struct CliParse
{
    bool ok = true;
    QString message; // when !ok
    CliOptions options;
};

// args without the program name; raw bytes so that any file name passes.
CliParse ParseCliArguments(const QList<QByteArray>& args);
QString CliHelpText();

enum CliExit
{
    ExitOk = 0,
    ExitRunStopped = 1,
    ExitRefused = 2
};

// The whole program: parse, check, run. Writes to `out` and `err`.
int CliMain(const QList<QByteArray>& args, FILE* out, FILE* err);
