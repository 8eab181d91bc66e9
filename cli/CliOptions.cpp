// The parser of velmora-cli: the words of the command line, looked up in the option table.
#include "cli/CliOptions.h"

#include "base/RawName.h"
#include "cli/FileOrder.h"
#include "cli/OptionTable.h"
#include "cli/OptionValues.h"
#include "naming/RenameScript.h"
#include "naming/TextOps.h"
#include "run/Presets.h"
#include <optional>

namespace {

// Walks the argument words once, left to right, filling result_ as each option is met, so a later
// option overwrites what an earlier one set. The first failure is kept and stops the walk. Only a
// walk with no failure goes on to the checks between options in CheckTogether.
class Parser
{
public:
    // args_ keeps a reference to the list, so the list must outlive the parser.
    explicit Parser(const QList<QByteArray>& args) : args_(args) {}

    // Returns result_ with ok false and the first message on any refusal; the options already
    // filled stay as they were at that point.
    CliParse Run()
    {
        CliOptions& o = result_.options;
        // After a bare "--", every remaining word is a FILE, even one that begins with a dash.
        bool onlyFiles = false;
        while (ok() && pos_ < args_.size()) {
            const QByteArray raw = args_.at(pos_++);
            // An empty word, "-" alone, or any word not starting with a dash is a FILE, kept as
            // raw bytes in the order given.
            if (onlyFiles || raw.isEmpty() || raw == "-" || !raw.startsWith('-')) {
                o.files << raw;
                continue;
            }
            if (raw == "--") {
                onlyFiles = true;
                continue;
            }
            if (raw.startsWith("--")) {
                QString option = NameFromBytes(raw);
                inlineValue_.reset();
                // For "--sort=Name" the name is "--sort" and the inline value is "Name". The value
                // is cut from the raw bytes, not from the decoded text, so bytes that are not
                // valid text reach the option unchanged.
                const qsizetype eq = option.indexOf(QLatin1Char('='));
                if (eq > 0) {
                    inlineValue_ = raw.mid(raw.indexOf('=') + 1);
                    option = option.left(eq);
                }
                // Looked up by the full name with its dashes, as typed before any "=".
                const CliOption* row = FindCliOption(option);
                if (!row) {
                    Fail(QStringLiteral("unknown option \"%1\"").arg(option));
                    continue;
                }
                // Take uses up inlineValue_ through RawValue only when the option reads a value;
                // if it is still set afterwards, the option took none.
                Take(*row, option);
                // "--copy=no" must not pass for "--copy".
                if (ok() && inlineValue_)
                    Fail(QStringLiteral("option \"%1\" takes no value").arg(option));
                continue;
            }
            // Short options may be combined (-nq); one that takes a value takes the rest of
            // the word (-Cdir, -npupper) or else the next argument (-np upper).
            for (qsizetype i = 1; ok() && i < raw.size(); ++i) {
                // Each byte after the dash is looked up as an option of its own, so "-nq" is "-n"
                // then "-q".
                const QString option =
                    QLatin1Char('-') + NameFromBytes(raw.mid(i, 1)); // a byte, shown as it is
                // Cleared for each letter so that only a letter that takes a value gets one.
                inlineValue_.reset();
                const CliOption* row = FindCliOption(option);
                if (!row) {
                    Fail(QStringLiteral("unknown option \"%1\"").arg(option));
                    break;
                }
                // In "-npupper", "-n" takes nothing and "-p" takes the rest, "upper", inline. In
                // "-np upper" the p is the last byte, so no inline value is set and RawValue reads
                // the next argument. Either way the word ends there.
                if (row->ValueCount() > 0) {
                    if (i + 1 < raw.size())
                        inlineValue_ = raw.mid(i + 1);
                    Take(*row, option);
                    break;
                }
                Take(*row, option);
            }
        }
        // The checks between options run only when every word parsed, so their messages never hide
        // a parse error.
        if (ok())
            CheckTogether();
        // Done after all options, so the flag also reaches substitutions that a later --preset
        // brought in.
        for (Substitution& s : o.substitutions) {
            if (ignoreCase_) // a preset's own choice stays otherwise
                s.ignoreCase = true;
        }
        return result_;
    }

private:
    // Options that do nothing with the others given: refused, or a warning where the run
    // still does exactly what the options that count say.
    void CheckTogether()
    {
        CliOptions& o = result_.options;
        // With help, version or the command list, nothing else is checked.
        if (o.help || o.version || o.listCommands)
            return;
        // Expression and script set their prefix action only when no prefix action was given, so a
        // different action given anywhere is refused here.
        if (expression_ && o.rules.Prefix.nAction != PrefixFreeForm)
            return Fail(QStringLiteral("--expression needs the prefix action \"Free form\""));
        if (script_ && o.rules.Prefix.nAction != PrefixScript)
            return Fail(QStringLiteral("--script needs the prefix action \"Script\""));
        // FILE words and --files-from both count as files named on the command line.
        const bool listed = !o.files.isEmpty() || !o.filesFrom.isEmpty();
        // Each refusal returns at once, so only the first conflict in this order is reported.
        if (o.edit && !o.fromList.isEmpty())
            return Fail(QStringLiteral("--edit and --from-list cannot be given together"));
        if (!o.fromList.isEmpty() && listed)
            return Fail(QStringLiteral("--from-list names the files itself: give no FILE"));
        // The names typed in the editor are the very names: none follows another.
        if (o.edit && companionsGiven_)
            return Fail(QStringLiteral("--companions has no effect with --edit, whose names are "
                                       "the very names the files get"));
        // undoRun is 0 unless given; any positive number rules out FILEs, --edit and --from-list.
        if (o.undoRun > 0 && (listed || o.edit || !o.fromList.isEmpty()))
            return Fail(
                QStringLiteral("--undo-run takes its files from the history: give no FILE"));
        // What only lists or saves: the words after it would be ignored.
        const auto noFiles = [&](bool on, const char* option) {
            // Names the first FILE through ShownName, so the user sees which word was taken as a
            // file.
            if (ok() && on && !o.files.isEmpty())
                Fail(QStringLiteral("%1 takes no FILE ('%2')")
                         .arg(QLatin1String(option), Shown(o.files.first())));
        };
        // Each lambda call does nothing once a failure is recorded, so only the first of these
        // three is reported.
        noFiles(o.history, "--history");
        noFiles(o.listPresets, "--list-presets");
        noFiles(!o.savePreset.isEmpty(), "--save-preset");
        if (!ok())
            return;
        // Rules and an order that would not be used.
        const auto noRules = [&](bool on, const char* option, const char* why) {
            if (!ok() || !on)
                return;
            // Names one unused thing, in this order: the first rule option as typed, then --sort,
            // then --companions. The sort and companions values may also have come from a preset.
            const QString unused = !firstRule_.isEmpty() ? firstRule_
                                   : !o.sort.isEmpty()   ? QStringLiteral("--sort")
                                   : o.companions        ? QStringLiteral("--companions")
                                                         : QString();
            if (!unused.isEmpty())
                Fail(QStringLiteral("%1 has no effect with %2, %3")
                         .arg(unused, QLatin1String(option), QLatin1String(why)));
        };
        noRules(!o.fromList.isEmpty(), "--from-list", "which gives the names itself");
        noRules(o.undoRun > 0, "--undo-run", "which gives the old names back");
        noRules(o.history, "--history", "which only lists the runs");
        if (ok() && o.replacePreset && o.savePreset.isEmpty())
            Fail(QStringLiteral("--replace-preset has no effect without --save-preset"));
        if (!ok())
            return;
        // The two extension warnings exclude each other: with free form only the first applies.
        // extensionGiven_ also records the extension action option itself.
        if (o.rules.Prefix.nAction == PrefixFreeForm && !extensionGiven_.isEmpty())
            o.warnings << QStringLiteral("%1 has no effect with -e: the expression gives the "
                                         "whole name")
                              .arg(extensionGiven_);
        else if (o.rules.Extension.nAction != ExtModify && !extensionAddOn_.isEmpty())
            o.warnings << QStringLiteral("%1 has no effect: the extension action is not "
                                         "\"Modify extension\"")
                              .arg(extensionAddOn_);
        // Warnings do not stop the run; they are only collected in o.warnings.
        if (o.rules.Prefix.nAction != PrefixModify && !prefixAddOn_.isEmpty())
            o.warnings << QStringLiteral("%1 has no effect: the prefix action is not \"Modify "
                                         "prefix\"")
                              .arg(prefixAddOn_);
        // The tree's options choose what is read from the directory; FILEs are taken as given.
        if ((o.recursive || o.dirs) && (!o.files.isEmpty() || !o.filesFrom.isEmpty()))
            o.warnings << QStringLiteral("-r, --depth, --dirs and --only-dirs have no effect with "
                                         "FILEs or --files-from: those files are renamed");
    }

    void Take(const CliOption& row, const QString& option)
    {
        CliOptions& o = result_.options;
        // current_ names the option in the messages of RawValue, PlaceValue and the value readers.
        current_ = option;
        // Only the first rule option is kept, for messages; rulesGiven is set by every rule
        // option.
        if (row.rule && firstRule_.isEmpty())
            firstRule_ = option;
        if (row.rule)
            o.rulesGiven = true;
        // Add-ons are remembered by the first name typed on each side; ContentChars is left out of
        // this, so it draws no warning about the prefix action.
        if (row.group == CliGroup::PrefixAddOns && row.id != CliOpt::ContentChars) {
            QString& given = row.extension ? extensionAddOn_ : prefixAddOn_;
            if (given.isEmpty())
                given = option;
        }
        if ((row.id == CliOpt::Ext || row.extension) && extensionGiven_.isEmpty())
            extensionGiven_ = option;
        // Options that act on a name part write to the extension side when their row is marked
        // extension, and otherwise to the prefix side.
        PartRules& side = row.extension ? o.rules.Extension : o.rules.Prefix;
        switch (row.id) {
        case CliOpt::Help:
            o.help = true;
            break;
        case CliOpt::Version:
            o.version = true;
            break;
        case CliOpt::ListCommands:
            o.listCommands = true;
            break;
        case CliOpt::Directory:
            o.directory = RawValue();
            // Skipped once a failure is recorded, so the "needs a value" message from RawValue is
            // the one that stays.
            if (ok() && o.directory.isEmpty())
                Fail(QStringLiteral("the directory is empty"));
            break;
        case CliOpt::FilesFrom:
            o.filesFrom = RawValue();
            if (ok() && o.filesFrom.isEmpty())
                Fail(QStringLiteral("option \"--files-from\" needs a file or -"));
            break;
        case CliOpt::Sort:
            // Lowercased first, so "Name,Size" is checked and stored as "name,size".
            o.sort = Value().toLower();
            if (ok() && !IsFileOrder(o.sort))
                Fail(QStringLiteral("option \"--sort\" takes name, taken, date, size or given, "
                                    "or several joined by commas, not \"%1\"")
                         .arg(o.sort));
            break;
        case CliOpt::Null:
            o.null = true;
            break;
        case CliOpt::Hidden:
            o.hidden = true;
            break;
        case CliOpt::Companions:
            o.companions = true;
            companionsGiven_ = true;
            break;
        case CliOpt::Recursive:
            o.recursive = true;
            break;
        case CliOpt::Depth: {
            const QString v = Value();
            bool number = false;
            // "--depth 3" gives 3, while "0", "-2" or "x" fail. recursive is set even then, but
            // the walk has stopped.
            o.depth = v.toInt(&number);
            o.recursive = true;
            if (ok() && (!number || o.depth < 1))
                Fail(QStringLiteral("--depth takes a number of levels from 1, not \"%1\"").arg(v));
            break;
        }
        case CliOpt::Dirs:
            o.dirs = true;
            break;
        case CliOpt::OnlyDirs:
            o.dirs = true;
            o.onlyDirs = true;
            break;
        case CliOpt::CounterPerFolder:
            o.counterPerFolder = true;
            break;
        case CliOpt::Pattern:
            o.pattern = Value();
            break;
        case CliOpt::Quiet:
            o.verbosity = 0;
            break;
        case CliOpt::Verbose:
            o.verbosity = 2;
            break;
        case CliOpt::Prefix: {
            const QString v = Value();
            // The action may be given as a number or as a word. ActionNumber is tried first, and 0
            // from both means unknown, which is also the value stored.
            int action = ActionNumber(PrefixActions(), v);
            if (action == 0)
                action = ActionOfWord(PrefixActionWords(), Trim(v));
            if (action == 0 && ok())
                Fail(QStringLiteral("unknown prefix action \"%1\"").arg(v));
            o.rules.Prefix.nAction = action;
            // Marks a prefix action given explicitly, so a later expression or script does not
            // change it.
            prefixGiven_ = true;
            break;
        }
        case CliOpt::Ext: {
            const QString v = Value();
            int action = ActionNumber(ExtensionActions(), v);
            if (action == 0)
                action = ActionOfWord(ExtensionActionWords(), Trim(v));
            if (action == 0 && ok())
                Fail(QStringLiteral("unknown extension action \"%1\"").arg(v));
            o.rules.Extension.nAction = action;
            break;
        }
        case CliOpt::Expression:
            o.rules.sExpression = Value();
            // "--expression E" alone switches the prefix action to free form. With an earlier
            // prefix action X, X is kept and CheckTogether refuses unless X is free form.
            if (!prefixGiven_)
                o.rules.Prefix.nAction = PrefixFreeForm;
            expression_ = true;
            break;
        case CliOpt::Script: {
            const QByteArray path = RawValue();
            // A missing path means the file is not read.
            if (!ok())
                break;
            // ReadScriptFile writes the script text into sScript; a non-empty error text becomes
            // the parse failure.
            if (const QString error = ReadScriptFile(path, &o.rules.sScript); !error.isEmpty()) {
                Fail(error);
                break;
            }
            if (!prefixGiven_)
                o.rules.Prefix.nAction = PrefixScript;
            script_ = true;
            break;
        }
        case CliOpt::Sub:
        case CliOpt::SubFirst: {
            Substitution s;
            // Reads two values in order, pattern then replacement; with an inline value the
            // pattern comes from it and the replacement from the next argument.
            s.firstOnly = row.id == CliOpt::SubFirst;
            s.pattern = Value();
            s.replacement = Value();
            o.substitutions << s;
            break;
        }
        case CliOpt::IgnoreCase:
            // Only noted here; it is applied to the substitutions at the end of Run.
            ignoreCase_ = true;
            break;
        case CliOpt::ContentChars:
            // These counts are 16-bit numbers read through Number.
            o.rules.nContentChars = Number(option);
            break;
        case CliOpt::FormBegin:
            o.rules.nFormBegin = Number(option);
            break;
        case CliOpt::FormStep:
            o.rules.nFormStep = Number(option);
            break;
        case CliOpt::FormChars:
            o.rules.nFormChars = Number(option);
            break;
        case CliOpt::Portable:
            PortableValue();
            break;
        case CliOpt::Preview:
            o.preview = true;
            break;
        case CliOpt::Copy:
            o.settings.CopyRename = false;
            break;
        case CliOpt::UndoFile:
            o.settings.UndoFile = Value();
            break;
        case CliOpt::LogFile:
            o.settings.LogFile = Value();
            break;
        case CliOpt::BatchFile:
            o.settings.batch = Value();
            break;
        case CliOpt::Before:
            o.settings.Prog1 = Value();
            break;
        case CliOpt::After:
            o.settings.Prog2 = Value();
            break;
        case CliOpt::End:
            o.settings.Prog3 = Value();
            break;
        case CliOpt::Preset:
            // A preset replaces the settings made before it; see LoadPresetOption.
            LoadPresetOption(Value());
            break;
        case CliOpt::SavePreset: {
            o.savePreset = Value();
            // InvalidPresetName returns empty text for a name it accepts.
            const QString invalid = InvalidPresetName(o.savePreset);
            if (ok() && !invalid.isEmpty())
                Fail(invalid);
            break;
        }
        case CliOpt::ReplacePreset:
            o.replacePreset = true;
            break;
        case CliOpt::ListPresets:
            o.listPresets = true;
            break;
        case CliOpt::History:
            o.history = true;
            break;
        case CliOpt::UndoRun: {
            const QString v = Value();
            bool number = false;
            // Runs are counted as --history lists them, from 1; 0 means not given.
            o.undoRun = v.toInt(&number);
            if (ok() && (!number || o.undoRun < 1))
                Fail(QStringLiteral("--undo-run takes the number of a run of --history, not "
                                    "\"%1\"")
                         .arg(v));
            break;
        }
        case CliOpt::Edit:
            o.edit = true;
            break;
        case CliOpt::FromList:
            o.fromList = RawValue();
            if (ok() && o.fromList.isEmpty())
                Fail(QStringLiteral("option \"--from-list\" needs a file or -"));
            break;
        case CliOpt::Text:
            side.nTextMode = TextMode::TextReplace;
            side.sFixedText = Value();
            break;
        case CliOpt::Add:
            side.nTextMode = TextMode::TextAdd;
            side.sAddText = Value();
            break;
        case CliOpt::AddAt: {
            // Lowercased before the comparison, so "End" counts as end.
            const QString v = Value().toLower();
            if (v == QLatin1String("begin"))
                side.bAddAtEnd = false;
            else if (v == QLatin1String("end"))
                side.bAddAtEnd = true;
            else if (ok())
                Fail(QStringLiteral("option \"%1\" takes begin or end, not \"%2\"")
                         .arg(current_, v));
            break;
        }
        case CliOpt::Counter:
            Counter(side);
            break;
        case CliOpt::Size:
            side.bSize = true;
            side.nSizePlace = PlaceValue();
            break;
        case CliOpt::Date:
            side.bDate = true;
            side.nDatePlace = PlaceValue();
            break;
        case CliOpt::Time:
            side.bTime = true;
            side.nTimePlace = PlaceValue();
            break;
        case CliOpt::Search:
            side.sSearch = Value();
            break;
        case CliOpt::Replace:
            side.sReplace = Value();
            // Replace and delete switch the same flag, so whichever of the two comes last wins.
            side.bSearchDelete = false;
            break;
        case CliOpt::Delete:
            side.bSearchDelete = true;
            break;
        }
    }

    bool ok() const { return result_.ok; }

    // Only the first message is kept; later calls change nothing, and the loops in Run test ok()
    // to stop.
    void Fail(const QString& message)
    {
        if (result_.ok) {
            result_.ok = false;
            result_.message = message;
        }
    }

    // An inline value is used once and then cleared, which is how Run tells whether an option used
    // its "=value". Otherwise the next word is the value even if it begins with a dash, and pos_
    // moves past it so it is not read as a FILE.
    QByteArray RawValue()
    {
        if (inlineValue_) {
            const QByteArray v = *inlineValue_;
            inlineValue_.reset();
            return v;
        }
        if (pos_ >= args_.size()) {
            Fail(QStringLiteral("option \"%1\" needs a value").arg(current_));
            // On a missing value, an empty array comes back and the failure is recorded.
            return QByteArray();
        }
        return args_.at(pos_++);
    }

    QString Value() { return NameFromBytes(RawValue()); }

    qint16 Int16(const QString& text, const QString& what)
    {
        // Starts at 0, which is what comes back unless ReadInt16 fills it; its error text is
        // recorded as the failure.
        qint16 value = 0;
        if (const QString error = ReadInt16(text, what, &value); !error.isEmpty())
            Fail(error);
        return value;
    }

    qint16 Number(const QString& option)
    {
        const QString text = Value();
        if (!ok())
            return 0;
        // The option name with a colon labels the number in ReadInt16's messages. On a missing
        // value, 0 comes back with no second failure.
        return Int16(text, option + QLatin1Char(':'));
    }

    Place PlaceValue()
    {
        const QString v = Value();
        const auto place = ParsePlace(v);
        if (!place && ok())
            Fail(QStringLiteral("option \"%1\" takes left, right or replace, not \"%2\"")
                     .arg(current_, v));
        // An unknown word falls back to PlaceReplace, with the failure already recorded.
        return place.value_or(Place::PlaceReplace);
    }

    void PortableValue()
    {
        const QString v = Value();
        if (!ok())
            return;
        // ReadPortableModes gets current_ to name the option in its messages.
        if (const QString error = ReadPortableModes(current_, v, &result_.options.portable);
            !error.isEmpty())
            Fail(error);
    }

    void LoadPresetOption(const QString& name)
    {
        // After an earlier failure, the preset is not read at all.
        if (!ok())
            return;
        Preset preset;
        QStringList skipped;
        const QString error = LoadPreset(name, &preset, &skipped);
        if (!error.isEmpty()) {
            // On a load error, nothing of the preset is applied.
            Fail(error + QStringLiteral(" (see --list-presets)"));
            return;
        }
        // Each line the loader skipped becomes one warning naming the preset.
        for (const QString& line : skipped)
            result_.options.warnings
                << QStringLiteral("preset \"%1\", %2: skipped").arg(name, line);
        // Options given before it are replaced, those after it change it.
        result_.options.rules = preset.rules;
        result_.options.substitutions = preset.substitutions;
        result_.options.sort = preset.sort.toLower();
        // A preset order that --sort would refuse is warned about and cleared; an empty order
        // stays empty with no warning.
        if (!IsFileOrder(result_.options.sort) && !preset.sort.isEmpty()) {
            result_.options.warnings << QStringLiteral("preset \"%1\": the order \"%2\" is "
                                                       "not one of --sort: skipped")
                                            .arg(name, preset.sort);
            result_.options.sort.clear();
        }
        result_.options.portable = preset.portable;
        // This does not set companionsGiven_, so --edit refuses only a --companions that was
        // typed.
        result_.options.companions = preset.companions;
    }

    void Counter(PartRules& side)
    {
        const QString v = Value();
        if (!ok())
            return;
        // ReadCounter fills the counter fields of side and returns error text on bad input.
        if (const QString error = ReadCounter(current_, v, side); !error.isEmpty())
            Fail(error);
    }

    static QString Shown(const QByteArray& bytes) { return ShownName(NameFromBytes(bytes)); }

    const QList<QByteArray>& args_;
    // Index of the next word to read; RawValue moves it forward too.
    qsizetype pos_ = 0;
    // Set from "--opt=value" or from the rest of a short-option word; when unset, the value comes
    // from the next word.
    std::optional<QByteArray> inlineValue_;
    QString current_;
    // Set by --expression (and script_ by --script), so CheckTogether can compare them with the
    // prefix action.
    bool expression_ = false;
    bool script_ = false;
    bool prefixGiven_ = false;
    bool ignoreCase_ = false;
    // The first option given of each kind, as typed: what a refusal or warning names.
    QString firstRule_;
    bool companionsGiven_ = false; // --companions itself, not a preset's
    QString extensionGiven_;       // -x or an --ext- add-on
    // The first prefix add-on typed, named in the warning when the prefix action is not "Modify
    // prefix".
    QString prefixAddOn_;
    QString extensionAddOn_;
    // ok starts true, so a parse with no arguments succeeds with the defaults.
    CliParse result_;
};

} // namespace

CliParse ParseCliArguments(const QList<QByteArray>& args)
{
    // The parser lives for this one call only, so its reference never outlives args.
    return Parser(args).Run();
}
