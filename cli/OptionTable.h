#pragma once
// Every option of velmora-cli, written once: the parser, --help, the manual page's check and
// the bash completion's check all read this table.
#include <QList>
#include <QString>
#include <QStringList>

enum class CliOpt
{
    Directory,
    FilesFrom,
    Null,
    Pattern,
    Hidden,
    Recursive,
    Depth,
    Dirs,
    OnlyDirs,
    CounterPerFolder,
    Sort,
    Companions,
    Prefix,
    Ext,
    // The add-ons of "Modify prefix"; each has an --ext- twin for "Modify extension".
    Text,
    Add,
    AddAt,
    Counter,
    Size,
    Date,
    Time,
    Search,
    Replace,
    Delete,
    ContentChars,
    Expression,
    ListCommands,
    FormBegin,
    FormStep,
    FormChars,
    Script,
    Sub,
    SubFirst,
    IgnoreCase,
    Portable,
    Preview,
    Quiet,
    Verbose,
    Copy,
    UndoFile,
    LogFile,
    BatchFile,
    Before,
    After,
    End,
    Edit,
    FromList,
    History,
    UndoRun,
    Preset,
    SavePreset,
    ReplacePreset,
    ListPresets,
    Help,
    Version,
};

// What the completion offers for an option's value.
enum class CliCompletion
{
    Nothing,      // a flag, or free text
    File,         // a file name
    Directory,    // a directory name
    Command,      // a program on PATH
    Words,        // one of `values`
    CommaWords,   // several of `values`, joined by commas
    Presets,      // the names --list-presets prints
    Runs,         // the numbers --history prints
    ExprCommands, // the commands --list-commands prints
};

// The headings of --help, in its order.
enum class CliGroup
{
    Files,
    Rules,
    PrefixAddOns,
    FreeForm,
    Substitutions,
    Portable,
    Run,
    ByHand,
    HistoryAndPresets,
    Program,
};

struct CliOption
{
    CliOpt id = CliOpt::Help;
    bool extension = false;   // the --ext- twin of an add-on
    char shortName = 0;       // 'C' for -C; 0 for none
    QString longName = {};    // "--directory"
    QStringList aliases = {}; // further long names ("--dry-run")
    QString argument = {};    // "DIR"; one word a value ("PATTERN REPLACEMENT"); empty: a flag
    QString help = {};        // a paragraph; "\n" starts a new line
    CliCompletion completion = CliCompletion::Nothing;
    QStringList values = {}; // for Words and CommaWords
    CliGroup group = CliGroup::Program;
    // Part of the rule set: what --edit starts from, what a preset replaces.
    bool rule = false;

    int ValueCount() const
    {
        return argument.isEmpty() ? 0 : int(argument.count(QLatin1Char(' '))) + 1;
    }
    // "-C" when it has a short name, else the long one: how messages name it.
    QString Shown() const;
};

// In the order --help shows them; the --ext- twins right after the add-ons.
const QList<CliOption>& CliOptionTable();
// The option named "--directory", "--dry-run" or "-C"; nullptr when there is none.
const CliOption* FindCliOption(const QString& name);
// The long name of the row `id` (the prefix side's for an add-on).
QString CliOptionName(CliOpt id, bool extension = false);

// The short words of -p and -x, with the action number each stands for, in the help's order.
struct ActionWord
{
    const char* word;
    int action;
};
const QList<ActionWord>& PrefixActionWords();
const QList<ActionWord>& ExtensionActionWords();
// The words of --sort, --portable and the places of --size, --date, --time.
QStringList SortWords();
QStringList PortableWords();
QStringList PlaceWords();
