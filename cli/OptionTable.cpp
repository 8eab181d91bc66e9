/*
 * Builds, once, the table of velmora-cli's options that parsing, lookup and the help text read.
 * Each opt call appends an option stamped with the current `group` and `rule` values. MakeTable
 * switches these between sections, so an option's position decides its help heading and whether it
 * counts as a rule option. The prefix add-ons are copied into --ext- twins that share their id and
 * differ in the extension flag. The action-word tables map short words for -p and -x to their
 * actions, and also feed the help and completion lists.
 */
#include "cli/OptionTable.h"

#include "cli/FileOrder.h"
#include "naming/PortableName.h"
#include "naming/RenameRules.h"

QString CliOption::Shown() const
{
    // The short form when there is one ("-C"), else the long name.
    return shortName ? QStringLiteral("-") + QLatin1Char(shortName) : longName;
}

const QList<ActionWord>& PrefixActionWords()
{
    // The list order is the order the help names the words in and the order completion offers
    // them. The static local is built on the first call only.
    static const QList<ActionWord> words = {
        {"upper", PrefixUpper},
        {"lower", PrefixLower},
        {"toggle", PrefixToggle},
        {"keep", PrefixKeep},
        {"capitalize", PrefixCapitalize},
        {"invert", PrefixInvert},
        {"sysdate", PrefixSysDate},
        {"systime", PrefixSysTime},
        {"sysdatetime", PrefixSysDateTime},
        {"modify", PrefixModify},
        {"content", PrefixContent},
        {"ttf", PrefixTrueType},
        {"free", PrefixFreeForm},
        {"script", PrefixScript},
    };
    return words;
}

const QList<ActionWord>& ExtensionActionWords()
{
    // Like the prefix words, without "content", "ttf", "free" and "script" and with "delete".
    static const QList<ActionWord> words = {
        {"upper", ExtUpper},     {"lower", ExtLower},           {"toggle", ExtToggle},
        {"keep", ExtKeep},       {"capitalize", ExtCapitalize}, {"invert", ExtInvert},
        {"sysdate", ExtSysDate}, {"systime", ExtSysTime},       {"sysdatetime", ExtSysDateTime},
        {"modify", ExtModify},   {"delete", ExtDelete},
    };
    return words;
}

QStringList SortWords()
{
    return FileOrderWords();
}

QStringList PortableWords()
{
    // All three modes together, split at the commas the text is joined with; "none" is not among
    // them.
    return PortableModesText(Portable::Posix | Portable::Windows | Portable::Ascii)
        .split(QLatin1Char(','));
}

QStringList PlaceWords()
{
    return {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("replace")};
}

namespace {

QStringList Words(const QList<ActionWord>& table)
{
    // Each word is read as Latin-1 text.
    QStringList words;
    for (const ActionWord& w : table)
        words << QLatin1String(w.word);
    return words;
}

QList<CliOption> MakeTable()
{
    using C = CliCompletion;
    QList<CliOption> t;
    CliGroup group = CliGroup::Files;
    bool rule = false;
    // `group` and `rule` are captured by reference, so each option takes the values set at the
    // time of its call. Every option starts without aliases and with the extension flag off.
    const auto opt = [&](CliOpt id, char shortName, const char* name, const char* argument,
                         const QString& help, C completion = C::Nothing,
                         const QStringList& values = {}) {
        t << CliOption{id,        false,
                       shortName, QString::fromLatin1(name),
                       {},        QString::fromLatin1(argument),
                       help,      completion,
                       values,    group,
                       rule};
    };
    // UTF-8 for the help texts; a "\n" in them is a forced line break for the help wrapping.
    const auto s = [](const char* text) { return QString::fromUtf8(text); };

    opt(CliOpt::Directory, 'C', "--directory", "DIR",
        s("directory of the files (default: the working\ndirectory); FILE paths are taken from "
          "there"),
        C::Directory);
    opt(CliOpt::FilesFrom, 0, "--files-from", "LIST",
        s("read more FILEs from the file LIST, one a line\n(- for standard input)"), C::File);
    opt(CliOpt::Null, '0', "--null", "",
        s("names in LIST end with a NUL byte, not a line feed;\nwithout FILE and --files-from, "
          "LIST is standard\ninput (find ... -print0 | velmora-cli -0 ...)"));
    opt(CliOpt::Pattern, 0, "--pattern", "GLOB",
        s("wildcards * and ?; several patterns separated by ';'\n(default *)"));
    opt(CliOpt::Hidden, 0, "--hidden", "",
        s("without FILE, take names that begin with \".\" too\n(and, with -r, the folders that "
          "do)"));
    opt(CliOpt::Recursive, 'r', "--recursive", "",
        s("without FILE, take the files of every folder below\nthe directory too, each known by "
          "its path\n(2024/trip/IMG_0001.jpg); the rules change the name\nalone, never the "
          "folder; symbolic links to folders\nare not followed and other file systems are "
          "not\nentered"));
    opt(CliOpt::Depth, 0, "--depth", "N",
        s("with -r, go N folders down at most (--depth 1: the\ndirectory's files and those of "
          "its subfolders);\nimplies -r"));
    opt(CliOpt::Dirs, 0, "--dirs", "",
        s("rename the folders found as well as the files (a\nfolder's name is all prefix); a "
          "folder's files are\nrenamed before it, deeper folders first"));
    opt(CliOpt::OnlyDirs, 0, "--only-dirs", "", s("rename the folders found, no file"));
    opt(CliOpt::CounterPerFolder, 0, "--counter-per-folder", "",
        s("with -r, each folder's files count from the\ncounters' BEGIN in their own order"));
    opt(CliOpt::Sort, 0, "--sort", "ORDER",
        s("take the files in this order (counters follow it):\nname (file-manager order), taken "
          "(when the photo\nor video was taken, files without a date last),\ndate (last "
          "modified), size, given (FILEs and\nlists as given); several joined by commas "
          "(taken,name):\nthe first that differs decides; default: a\ndirectory's files "
          "by name, FILEs and lists as given"),
        C::CommaWords, SortWords());
    opt(CliOpt::Companions, 0, "--companions", "",
        s("companion files follow: files of one folder whose\nnames differ only in their "
          "extension (IMG_0001.CR2,\nIMG_0001.JPG, IMG_0001.xmp) and sidecars named "
          "after\none of them (IMG_0001.CR2.xmp) take the new name of\nthe first selected "
          "one, with their own extensions,\nselected or not; the counters count the group "
          "once"));

    group = CliGroup::Rules;
    // From here the options are rule options, until `rule` is switched off again.
    rule = true;
    opt(CliOpt::Prefix, 'p', "--prefix", "ACTION",
        s("prefix action: its list text (\"Upper Case\", ...)\nor a short word: ") +
            Words(PrefixActionWords()).join(QStringLiteral(", ")) + s("; default modify"),
        C::Words, Words(PrefixActionWords()));
    opt(CliOpt::Ext, 'x', "--ext", "ACTION",
        s("extension action, likewise: ") +
            Words(ExtensionActionWords()).join(QStringLiteral(", ")) + s("; default modify"),
        C::Words, Words(ExtensionActionWords()));

    // The add-ons, then their twins for the extension.
    group = CliGroup::PrefixAddOns;
    // Index of --text, the first add-on; with `addOns` below it bounds the block that is copied.
    const qsizetype firstAddOn = t.size();
    opt(CliOpt::Text, 0, "--text", "TEXT", s("replace the prefix with TEXT"));
    opt(CliOpt::Add, 0, "--add", "TEXT", s("add TEXT (without its outer spaces) to the prefix"));
    opt(CliOpt::AddAt, 0, "--add-at", "begin|end", s("where --add puts it (default begin)"),
        C::Words, {s("begin"), s("end")});
    opt(CliOpt::Counter, 0, "--counter", "BEGIN:STEP:DIGITS[:dec|hex|oct][:left|right|replace]",
        s("a running number (default dec, replace)"));
    opt(CliOpt::Size, 0, "--size", "PLACE",
        s("the file's size in bytes; PLACE: left, right or\nreplace"), C::Words, PlaceWords());
    opt(CliOpt::Date, 0, "--date", "PLACE", s("the file's date, yyyymmdd"), C::Words, PlaceWords());
    opt(CliOpt::Time, 0, "--time", "PLACE", s("the file's time, in the locale's long time format"),
        C::Words, PlaceWords());
    opt(CliOpt::Search, 0, "--search", "TEXT", s("look for TEXT (letter case respected) ..."));
    opt(CliOpt::Replace, 0, "--replace", "TEXT",
        s("... and replace its first occurrence with TEXT"));
    opt(CliOpt::Delete, 0, "--delete", "",
        s("... or delete all its occurrences (letter case\nignored)"));
    const qsizetype addOns = t.size();
    // The bound is fixed before the loop, so twins appended here are not twinned again. Each twin
    // keeps the id, argument, completion and values. "--add-at" becomes "--ext-add-at" ("--ext-"
    // plus the name without its two dashes). The add-ons have no short name, so neither do the
    // twins. CliOptionName tells a twin from its add-on by the extension flag alone.
    for (qsizetype i = firstAddOn; i < addOns; ++i) {
        // A copy is taken before appending, since appending may move the list's storage.
        CliOption twin = t.at(i);
        twin.extension = true;
        twin.longName = s("--ext-") + twin.longName.mid(2);
        twin.help = s("the same for \"Modify extension\"");
        t << twin;
    }
    // Placed after the twins, so it is not twinned, yet it is still in the add-on group.
    opt(CliOpt::ContentChars, 0, "--content-chars", "N",
        s("characters taken from a file by \"content\" (1-100,\ndefault 25)"));

    group = CliGroup::FreeForm;
    opt(CliOpt::Expression, 'e', "--expression", "EXPR",
        s("an expression such as 'IMG_<ddd>.<curext>' (sets\nthe prefix action to \"Free "
          "form\")"),
        C::ExprCommands);
    // --list-commands sits among the free-form options but is not a rule option; the next option
    // turns the flag back on.
    rule = false;
    opt(CliOpt::ListCommands, 0, "--list-commands", "", s("list the commands of EXPR and exit"));
    rule = true;
    opt(CliOpt::FormBegin, 0, "--form-begin", "N",
        s("first value of the expression's counters (default 1)"));
    opt(CliOpt::FormStep, 0, "--form-step", "N",
        s("step of the expression's counters (default 1)"));
    opt(CliOpt::FormChars, 0, "--form-chars", "N",
        s("characters taken by <filecontent> (default 25)"));
    opt(CliOpt::Script, 0, "--script", "FILE",
        s("a JavaScript file whose function newName(file)\ngives each file its name (sets the "
          "prefix action\nto \"Script\"); UTF-8, at most 1 MB"),
        C::File);

    group = CliGroup::Substitutions;
    opt(CliOpt::Sub, 0, "--sub", "PATTERN REPLACEMENT",
        s("replace every match of PATTERN, a Perl-compatible\nregular expression; in REPLACEMENT "
          "\\1 to \\99 stand\nfor its groups, \\0 for the match, \\\\ for \"\\\""));
    opt(CliOpt::SubFirst, 0, "--sub-first", "PATTERN REPLACEMENT",
        s("the same for the first match only"));
    opt(CliOpt::IgnoreCase, 'i', "--ignore-case", "", s("the PATTERNs ignore letter case"));

    group = CliGroup::Portable;
    opt(CliOpt::Portable, 0, "--portable", "MODES",
        s("posix, windows or ascii, or several joined by commas\n(windows,ascii): posix keeps "
          "A-Z a-z 0-9 . _ - and\nmakes the rest \"_\"; windows replaces < > : \" \\ | ? *\nand "
          "control characters with \"_\", drops final dots\nand spaces, adds \"_\" to CON, PRN, "
          "AUX, NUL, COM1-9\nand LPT1-9, keeps 255 characters and ignores letter\ncase when it "
          "looks for a free name; ascii\ntransliterates (\"Straße\" gives \"Strasse\") and\ndrops "
          "what is left outside ASCII; none, alone,\nturns a preset's modes off"),
        C::CommaWords, PortableWords());

    group = CliGroup::Run;
    rule = false;
    opt(CliOpt::Preview, 'n', "--preview", "",
        s("print one line a file, old + \"  => \" + new, with a\nmark where a name is taken, "
          "would hide the file or\nis refused; change nothing"));
    // Attaches the alias to --preview, the option just appended; FindCliOption also matches
    // aliases.
    t.last().aliases = QStringList{s("--dry-run")};
    opt(CliOpt::Quiet, 'q', "--quiet", "", s("print only errors and warnings"));
    opt(CliOpt::Verbose, 'v', "--verbose", "", s("also print unchanged files, marks and hooks"));
    opt(CliOpt::Copy, 0, "--copy", "", s("copy under the new names instead of renaming"));
    opt(CliOpt::UndoFile, 0, "--undo-file", "F", s("write a shell script that undoes the run"),
        C::File);
    opt(CliOpt::LogFile, 0, "--log-file", "F",
        s("write one line a file with the date and both paths"), C::File);
    opt(CliOpt::BatchFile, 0, "--batch-file", "F",
        s("write a shell script that does the renaming, and\nrename nothing"), C::File);
    opt(CliOpt::Before, 0, "--before", "CMD",
        s("run CMD before each file; %1 stands for its old name"), C::Command);
    opt(CliOpt::After, 0, "--after", "CMD",
        s("run CMD after each file; %1 stands for its new name"), C::Command);
    opt(CliOpt::End, 0, "--end", "CMD",
        s("run CMD once at the end of a completed run\n(CMD is split into words as a shell does, "
          "without\nany expansion; %1 is always exactly one argument;\nwrite 'prog -- %1' when a "
          "name may begin with '-')"),
        C::Command);

    group = CliGroup::ByHand;
    opt(CliOpt::Edit, 0, "--edit", "",
        s("write the names one a line to a temporary file, open\n$VISUAL or $EDITOR (else vi) on "
          "it and give each\nfile the name on its line; with rule options the\nlines start from "
          "the names the rules give"));
    opt(CliOpt::FromList, 0, "--from-list", "LIST",
        s("rename after LIST, lines OLD<TAB>NEW (- for standard\ninput); in both lists \\xE9 \\t "
          "\\n \\\\ stand for a\nbyte, a tab, a line feed and a backslash; rule\noptions are "
          "refused with it"),
        C::File);

    group = CliGroup::HistoryAndPresets;
    opt(CliOpt::History, 0, "--history", "",
        s("list the runs that renamed files, newest first, each\nwith its number; no FILE or rule "
          "option with it"));
    opt(CliOpt::UndoRun, 0, "--undo-run", "N",
        s("give the files of run N (its number in --history)\ntheir old names; no FILE or rule "
          "option with it"),
        C::Runs);
    // --preset is the only rule option of this group: it brings in rules that later options may
    // change.
    rule = true;
    opt(CliOpt::Preset, 0, "--preset", "NAME",
        s("take the rules saved as NAME; options after it\nchange them"), C::Presets);
    rule = false;
    opt(CliOpt::SavePreset, 0, "--save-preset", "NAME",
        s("save the rules given (with --sort, --portable and\n--companions) as NAME and exit; no "
          "FILE with it; "
          "an existing\npreset is kept unless --replace-preset is given"),
        C::Presets);
    opt(CliOpt::ReplacePreset, 0, "--replace-preset", "",
        s("let --save-preset replace a preset of that name"));
    opt(CliOpt::ListPresets, 0, "--list-presets", "", s("list the saved presets and exit"));

    group = CliGroup::Program;
    opt(CliOpt::Help, 'h', "--help", "", s("show this help and exit"));
    opt(CliOpt::Version, 0, "--version", "", s("show the version and exit"));
    return t;
}

} // namespace

const QList<CliOption>& CliOptionTable()
{
    // Built on the first call. The table never changes afterwards, so the pointers FindCliOption
    // returns stay valid for the rest of the program.
    static const QList<CliOption> table = MakeTable();
    return table;
}

const CliOption* FindCliOption(const QString& name)
{
    // The first match in table order wins. `name` must be a whole option word: "--depth=2" or a
    // group such as "-rv" finds nothing unless the caller has split it.
    for (const CliOption& o : CliOptionTable()) {
        if (name == o.longName || o.aliases.contains(name) ||
            (o.shortName && name.size() == 2 && name.at(0) == QLatin1Char('-') &&
             name.at(1) == QLatin1Char(o.shortName)))
            return &o;
    }
    return nullptr;
}

QString CliOptionName(CliOpt id, bool extension)
{
    // Empty when no entry has this id with this extension flag, for example when the extension
    // flag is set for an option that has no twin.
    for (const CliOption& o : CliOptionTable()) {
        if (o.id == id && o.extension == extension)
            return o.longName;
    }
    return QString();
}
