// --help and --list-commands, made from the option table and the language's command table.
#include "cli/CliOptions.h"
#include "cli/OptionTable.h"

#include "naming/Expression.h"

namespace {

// Option names fill the columns before this one, so help text wraps within the remaining 53 of
// kWidth.
constexpr qsizetype kHelpColumn = 27; // where the help of an option starts
constexpr qsizetype kWidth = 80;

// `text` wrapped into lines of at most `width` characters, at blanks; "\n" breaks too.
QStringList Wrapped(const QString& text, qsizetype width)
{
    // A paragraph that fits keeps its own spacing. A longer one is re-flowed at single blanks, and
    // SkipEmptyParts drops runs of blanks. A word longer than `width` stands alone on a line that
    // stays over-long. Example at width 10, "aaa bbb cccc dd": "aaa bbb" is 7, and adding " cccc"
    // would make 12, so the lines are "aaa bbb" and "cccc dd".
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // An empty paragraph, from "\n\n" or a trailing "\n", passes here and becomes an empty
        // line.
        if (paragraph.size() <= width) {
            lines << paragraph; // as it is written, blanks and all
            continue;
        }
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
                lines << line;
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        lines << line;
    }
    return lines;
}

QString Heading(CliGroup group)
{
    // Program options get no heading, only the blank line before their group.
    switch (group) {
    case CliGroup::Files:
        return QStringLiteral("Files:");
    case CliGroup::Rules:
        return QStringLiteral("Rules:");
    case CliGroup::PrefixAddOns:
        return QStringLiteral("Add-ons of \"Modify prefix\", applied in this order:");
    case CliGroup::FreeForm:
        return QStringLiteral("Free form:");
    case CliGroup::Substitutions:
        return QStringLiteral("Substitutions, applied last to the whole new name, in the order "
                              "given:");
    case CliGroup::Portable:
        return QStringLiteral("Portable names, the very last step (off by default):");
    case CliGroup::Run:
        return QStringLiteral("Run:");
    case CliGroup::ByHand:
        return QStringLiteral("Names given by hand:");
    case CliGroup::HistoryAndPresets:
        return QStringLiteral("History and presets:");
    case CliGroup::Program:
        break;
    }
    // Reached for Program and for any value outside the enumerators; the caller then writes no
    // heading line.
    return QString();
}

// "  -C, --directory DIR" and its help from column 27 on (on a line of its own when the
// names take the room).
QString OptionLines(const QString& names, const QString& help)
{
    // Names shorter than the help column are padded up to it, so "  -C, --directory DIR" (21
    // characters) gets 6 blanks. Longer names end their line, and the help starts on the next line
    // at column 27.
    QString text = names;
    if (text.size() < kHelpColumn)
        text = text.leftJustified(kHelpColumn, QLatin1Char(' '));
    else
        text += QLatin1Char('\n') + QString(kHelpColumn, QLatin1Char(' '));
    const QStringList lines = Wrapped(help, kWidth - kHelpColumn);
    // Each following line of help is indented to the same column.
    text += lines.join(QLatin1Char('\n') + QString(kHelpColumn, QLatin1Char(' ')));
    return text + QLatin1Char('\n');
}

QString Names(const CliOption& o)
{
    // Both branches are 6 characters wide, so long names line up whether or not there is a short
    // one.
    QString names = o.shortName
                        ? QStringLiteral("  -") + QLatin1Char(o.shortName) + QStringLiteral(", ")
                        : QStringLiteral("      ");
    names += o.longName;
    for (const QString& alias : o.aliases)
        names += QStringLiteral(", ") + alias;
    if (!o.argument.isEmpty())
        names += QLatin1Char(' ') + o.argument;
    return names;
}

// The --ext- twins, named together on a line or two: they do what the add-ons above do.
QString TwinLines(const QList<CliOption>& table)
{
    QStringList names;
    QString help;
    // MakeTable gives every twin the same help text, so keeping the last one seen loses nothing.
    for (const CliOption& o : table) {
        if (o.extension) {
            names << o.longName;
            help = o.help;
        }
    }
    // The names are indented by 2 and wrapped 3 short of the full width.
    const QStringList lines = Wrapped(names.join(QStringLiteral(", ")), kWidth - 3);
    QString text;
    for (const QString& line : lines)
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
    // The shared help is written once at the help column, unwrapped.
    return text + QString(kHelpColumn, QLatin1Char(' ')) + help + QLatin1Char('\n');
}

} // namespace

QString CliHelpText()
{
    QString text = QStringLiteral(
        "Usage: velmora-cli [OPTION]... [FILE]...\n"
        "Rename many files at once with the rules of Velmora.\n"
        "\n"
        "FILEs are paths of files that lie in one directory; they are renamed in the\n"
        "order given. Without FILE, every file of DIR that matches --pattern is\n"
        "renamed, in file-manager order (letter case ignored, file2 before file10),\n"
        "except names that begin with \".\" (unless --hidden).\n");
    const QList<CliOption>& table = CliOptionTable();
    // Empty at the start, so the first option always opens a group with a blank line and its
    // heading.
    std::optional<CliGroup> group;
    bool twinsShown = false;
    for (const CliOption& o : table) {
        // Table order decides the layout: each change of group opens a new section. A group that
        // came back later in the table would be headed twice.
        if (group != o.group) {
            group = o.group;
            text += QLatin1Char('\n');
            if (!Heading(o.group).isEmpty())
                text += Heading(o.group) + QLatin1Char('\n');
        }
        // The twins lie in the add-on group, right after the add-ons. The first twin writes all of
        // them at once, and the rest are skipped. --content-chars, which follows them, is printed
        // after the block.
        if (o.extension) {
            if (!twinsShown)
                text += TwinLines(table);
            twinsShown = true;
            continue;
        }
        text += OptionLines(Names(o), o.help);
    }
    text += QStringLiteral(
        "\n"
        "A taken name is never replaced: the file gets a free name such as\n"
        "\"name (2).ext\". A final dot that the rules add is dropped (\"README.\" becomes\n"
        "\"README\"); a file whose name does not change is left alone. Ctrl-C stops the\n"
        "run before its next file, with complete journals; a second Ctrl-C at once.\n"
        "-x and the --ext- add-ons do nothing with -e, whose expression gives the\n"
        "whole name: they are warned about on standard error.\n"
        "Exit status: 0 when every file was handled, 1 when the run stopped, a file\n"
        "kept its name (also with -n, --edit and --from-list) or a hook program could\n"
        "not be started, 2 when the options or rules were refused before anything was\n"
        "touched.\n"
        "Every run that renames or copies a file is kept in the history, in\n"
        "$XDG_STATE_HOME/velmora/history (the last 100 runs); presets are files in\n"
        "$XDG_CONFIG_HOME/Velmora/presets.\n");
    return text;
}

QString CliCommandList()
{
    QString text;
    for (const CommandRow& row : LanguageCommands()) {
        // Commands are padded to 15 columns. leftJustified does not cut longer ones, so a command
        // of 15 or more characters gets one blank to keep it apart from its help.
        const QString command = QString::fromLatin1(row.command);
        text += QStringLiteral("  ") + command.leftJustified(15, QLatin1Char(' ')) +
                (command.size() >= 15 ? QStringLiteral(" ") : QString()) +
                QString::fromLatin1(row.help) + QLatin1Char('\n');
    }
    return text;
}
