#pragma once
// velmora-cli: the command line turned into a run of the same engine the window uses.
#include "naming/RenameRules.h"
#include "naming/Substitution.h"
#include "run/RunEngine.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>

struct CliOptions
{
    QByteArray directory = "."; // -C
    QList<QByteArray> files;    // FILE arguments as given (paths allowed), run order
    QByteArray filesFrom;       // --files-from: a path, or "-" for standard input
    bool null = false;          // -0: names in lists end with NUL, not a line feed
    bool hidden = false;        // list names that begin with "." too
    bool recursive = false;     // -r: the folders below too
    int depth = -1;             // --depth: levels below the directory; -1: all
    bool dirs = false;          // --dirs: the folders found are renamed too
    bool onlyDirs = false;      // --only-dirs: the folders alone
    bool counterPerFolder = false;
    QString pattern = QStringLiteral("*");
    RenameRules rules;
    QList<Substitution> substitutions;
    PortableModes portable; // --portable
    RunSettings settings;
    bool preview = false;
    int verbosity = 1; // 0: -q, 2: -v
    bool help = false;
    bool version = false;
    bool listCommands = false;
    QString sort;            // --sort: name, taken, date, size, given, or several joined by commas;
                             // empty: the directory's files by name, FILEs and lists as given
    bool companions = false; // --companions
    // History, presets and names given by hand.
    bool rulesGiven = false; // a rule option or --preset: --edit starts from the rules' names
    QString savePreset;
    bool replacePreset = false; // --save-preset may replace a preset of that name
    bool listPresets = false;
    bool history = false;
    int undoRun = 0; // the entry of --history to undo, from 1
    bool edit = false;
    QByteArray fromList;
    QStringList warnings; // to say before anything else (what a preset skipped, what does
                          // nothing with the other options)
};

struct CliParse
{
    bool ok = true;
    QString message; // when !ok
    CliOptions options;
};

// args without the program name; raw bytes so that any file name passes.
CliParse ParseCliArguments(const QList<QByteArray>& args);
// Made from the option table.
QString CliHelpText();
// The commands of the free-form language with their help texts, one a line.
QString CliCommandList();

enum CliExit
{
    ExitOk = 0,
    ExitRunStopped = 1,
    ExitRefused = 2
};

// The whole program: parse, check, run. Reads names from `in` (--files-from -), writes to
// `out` and `err`. SIGINT and SIGTERM stop the run before its next file while it walks.
int CliMain(const QList<QByteArray>& args, FILE* in, FILE* out, FILE* err);
