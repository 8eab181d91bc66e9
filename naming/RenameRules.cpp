/*
 * Computes one file's new name from a rule set. The prefix (the part before the extension) and the
 * extension each go through a numbered action, and the two results are joined. Two static tables
 * list the actions offered for each side with sample texts, and ActionNumber maps a list entry
 * back to its number. ValidateRules checks a rule set before a run. StartCounters sets the
 * counters once, then ComposeName is called for each file with the same RunCounters, which the
 * modify, free-form and script actions advance. Actions 1 to 9 share one implementation for both
 * sides; the others go to the content, TrueType, expression and script helpers.
 */
#include "naming/RenameRules.h"

#include "naming/ContentNames.h"
#include "naming/Counter.h"
#include "naming/FileFacts.h"
#include "naming/RenameScript.h"
#include "naming/SearchReplace.h"
#include "naming/TextOps.h"
#include "naming/TrueType.h"

#include <QCoreApplication>
#include <optional>

// CommonAction tests extension actions against the Prefix constants. If either enum were
// renumbered, the build would fail here instead of an extension action silently doing a different
// prefix action.
static_assert(int(ExtUpper) == PrefixUpper && int(ExtLower) == PrefixLower &&
                  int(ExtToggle) == PrefixToggle && int(ExtKeep) == PrefixKeep &&
                  int(ExtCapitalize) == PrefixCapitalize && int(ExtInvert) == PrefixInvert &&
                  int(ExtSysDate) == PrefixSysDate && int(ExtSysTime) == PrefixSysTime &&
                  int(ExtSysDateTime) == PrefixSysDateTime,
              "both sides share the numbers of actions 1 to 9");

namespace {

// Rows of the prefix action list, numbered like PrefixAction. QT_TRANSLATE_NOOP only marks the
// texts and leaves them as the source literals, so the table holds the untranslated text that
// ActionNumber compares against; translating them is left to whoever shows them.
QList<ActionRow> MakePrefixActions()
{
    return {
        {1, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Upper Case")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "File1.exe => FILE1.exe"))},
        {2, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Lower Case")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "FILE1.exe => file1.exe"))},
        {3, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Toggle Case")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "File1.exe => fILE1.exe"))},
        {4, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Keep prefix")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "File1.exe => File1.exe"))},
        {5, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Capitalize")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "file1 binary.exe => File1 Binary.exe"))},
        {6, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Invert letters")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "File1.exe => 1eliF.exe"))},
        {7, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Replace with system date")),
         QStringLiteral(
             QT_TRANSLATE_NOOP("RenameRules", "File1.exe => 19980515.exe (Year/Month/Day)"))},
        {8, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Replace with system time")),
         QStringLiteral(
             QT_TRANSLATE_NOOP("RenameRules", "File1.exe => 160258.exe (Hour/Min/Sec)"))},
        {9, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Replace with date + time")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "RenameRules", "File1.exe => 19980515160258.exe (Year/Month/Day/Hour/Min/Sec)"))},
        {10, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Modify prefix")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "File1.exe => change with your options"))},
        {11, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Replace with file's content")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "RenameRules", "about.txt => Velmora is a freeware.txt (take file's content to make "
                            "name)"))},
        {12,
         QStringLiteral(
             QT_TRANSLATE_NOOP("RenameRules", "Special truetypes, search internal name")),
         QStringLiteral(
             QT_TRANSLATE_NOOP("RenameRules", "times.ttf => Times New Roman - Regular.ttf"))},
        {13, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Free form")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "RenameRules", "Type yourself commands to rename files exactly as you want"))},
        {14, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Script")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "RenameRules", "A JavaScript function newName(file) gives each file its name"))},
    };
}

// The extension list, numbered like ExtensionAction. Rows 1 to 9 match the prefix rows, and row 11
// (delete) has no prefix counterpart.
QList<ActionRow> MakeExtensionActions()
{
    return {
        {1, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Upper Case")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "File1.exe => File.EXE"))},
        {2, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Lower Case")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "File1.EXE => File.exe"))},
        {3, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Toggle Case")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "File1.Exe => File1.eXE"))},
        {4, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Keep extension")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "File1.Exe => File1.Exe"))},
        {5, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Capitalize")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "File1.exe => File1.Exe"))},
        {6, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Invert letters")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "File1.dat => File1.tad"))},
        {7, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Replace with system date")),
         QStringLiteral(
             QT_TRANSLATE_NOOP("RenameRules", "File1.exe => File1.19980515.exe (Year/Month/Day)"))},
        {8, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Replace with system time")),
         QStringLiteral(
             QT_TRANSLATE_NOOP("RenameRules", "File1.exe => File1.160258 (Hour/Min/Sec)"))},
        {9, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Replace with date + time")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "RenameRules", "File1.exe => File1.19980515160258 (Year/Month/Day/Hour/Min/Sec)"))},
        {10, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Modify extension")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "File1.exe => change with your options"))},
        {11, QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "Delete extension")),
         QStringLiteral(QT_TRANSLATE_NOOP("RenameRules", "File1.exe => File1"))},
    };
}

// Joins an add-on with the text at the chosen place. For text "File1" and add-on "0001", left
// gives "0001File1", right gives "File10001" and replace gives "0001". Any value outside the three
// cases also ends in replacement.
QString Place(const QString& text, const QString& addOn, ::Place place)
{
    switch (place) {
    case Place::PlaceLeft:
        return addOn + text;
    case Place::PlaceRight:
        return text + addOn;
    case Place::PlaceReplace:
        break;
    }
    return addOn;
}

// Outcome of one side's modify pipeline: when ok is false, text is empty and message says why the
// run must stop.
struct SideResult
{
    QString text;
    bool ok = true;
    QString message;
};

// The add-ons of "Modify prefix" / "Modify extension", each on the result of the one before.
SideResult ModifyPipeline(QString t, const PartRules& side, qint32& counter,
                          const QString& sideName, const FileAt& file, const QString& name)
{
    // The steps run in a fixed order: text mode, counter, size/date/time, then search. Each step
    // sees the output of the earlier ones, so a search can match digits the counter just added.
    // Replace discards the current text. Add trims the edge where the two texts meet and trims the
    // added text on both ends.
    switch (side.nTextMode) {
    case TextMode::TextReplace:
        t = side.sFixedText;
        break;
    case TextMode::TextAdd:
        t = side.bAddAtEnd ? RTrim(t) + Trim(side.sAddText) : Trim(side.sAddText) + LTrim(t);
        break;
    case TextMode::TextNone:
        break;
    }
    // The counter is checked before it is used, so an out-of-range value stops the run with a
    // message naming the side and the file. The value is narrowed to qint16 for CounterText and
    // then moved by the step, so with begin 1 and step 2 the files get 1, 3, 5.
    if (side.bCounter) {
        if (!CounterInRange(counter))
            return {QString(), false, CounterRangeMessage(sideName, name)};
        t = Place(t, CounterText(qint16(counter), side.nCounterDigits, side.nCounterBase),
                  side.nCounterPlace);
        counter += side.nCounterStep;
    }
    // File facts are read once for all three add-ons. If the read fails, the size becomes 0 and
    // date and time add empty text, so with placement replace the side ends up empty.
    if (side.bSize || side.bDate || side.bTime) {
        const FileFacts facts = ReadFileFacts(file);
        if (side.bSize)
            t = Place(t, SizeText(facts.ok ? facts.size : 0), side.nSizePlace);
        if (side.bDate)
            t = Place(t, facts.ok ? DateText(facts.modified.date()) : QString(), side.nDatePlace);
        if (side.bTime)
            t = Place(t, facts.ok ? TimeText(facts.modified.time()) : QString(), side.nTimePlace);
    }
    // A search text made only of blanks is ignored, but a non-blank one is used as typed, spaces
    // included. Delete removes every occurrence; replace changes only the first.
    if (!Trim(side.sSearch).isEmpty()) {
        t = side.bSearchDelete ? DeleteAll(t, side.sSearch)
                               : ReplaceFirst(t, side.sSearch, side.sReplace);
    }
    return {t, true, QString()};
}

// Actions 1 to 9 are the same on both sides, under the same numbers: letter case, inversion,
// keeping, the system clock. Nothing for the others.
std::optional<QString> CommonAction(int action, const QString& text, const NamingContext& context)
{
    // The PrefixAction constants serve both sides because of the static_assert above. Returning
    // nullopt for 0 and for 10 and up tells the caller to use its own side-specific handling.
    switch (action) {
    case PrefixUpper:
        return UpperCase(text);
    case PrefixLower:
        return LowerCase(text);
    case PrefixToggle:
        return ToggleCase(text);
    case PrefixKeep:
        return text;
    case PrefixCapitalize:
        return ProperCase(text);
    case PrefixInvert:
        return InvertLetters(text);
    case PrefixSysDate:
    case PrefixSysTime:
    case PrefixSysDateTime: {
        // Read once, so that date + time cannot straddle a second.
        const QDateTime now = context.Now();
        if (action == PrefixSysDate)
            return DateText(now.date());
        if (action == PrefixSysTime)
            return TimeText(now.time());
        return DateText(now.date()) + TimeText(now.time());
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// Built on first use and kept for the life of the program, so the returned reference stays valid.
const QList<ActionRow>& PrefixActions()
{
    static const QList<ActionRow> table = MakePrefixActions();
    return table;
}

const QList<ActionRow>& ExtensionActions()
{
    static const QList<ActionRow> table = MakeExtensionActions();
    return table;
}

// The first row whose trimmed list text equals the trimmed argument wins. The comparison is exact
// and case-sensitive, against the untranslated texts. Row numbers start at 1, so 0 means no row
// matched.
int ActionNumber(const QList<ActionRow>& table, const QString& listText)
{
    const QString wanted = Trim(listText);
    for (const ActionRow& row : table) {
        if (Trim(row.listText) == wanted)
            return row.number;
    }
    return 0;
}

// The checks run in a fixed order, and the first failure is returned together with the field it
// concerns; a default Validation means every check passed. The counter step and digits of both
// sides are checked even when that side's counter is off.
Validation ValidateRules(const RenameRules& rules, int n)
{
    const auto fail = [](const QString& message, RuleField field) {
        return Validation{false, message, field};
    };
    const QString badStep =
        QCoreApplication::translate("RenameRules", "Step for counter is invalid, change it.");
    const QString badDigits = QCoreApplication::translate(
        "RenameRules", "number of digits for counter is invalid, change it.");
    if (rules.Prefix.nCounterStep == 0)
        return fail(badStep, RuleField::PrefixCounterStep);
    if (rules.Prefix.nCounterDigits == 0)
        return fail(badDigits, RuleField::PrefixCounterDigits);
    if (rules.Extension.nCounterStep == 0)
        return fail(badStep, RuleField::ExtensionCounterStep);
    if (rules.Extension.nCounterDigits == 0)
        return fail(badDigits, RuleField::ExtensionCounterDigits);
    // An action number of 0 is also what ActionNumber returns for an unknown list text, and a rule
    // set holding it is refused here.
    if (rules.Prefix.nAction == 0 || rules.Extension.nAction == 0)
        return fail(
            QCoreApplication::translate("RenameRules", "Internal Error 1, please contact me !"),
            RuleField::None);
    const QString badChars = QCoreApplication::translate(
        "RenameRules", "Numbers of characters to take from file is not valid. Change it !");
    // Each character count must lie between 1 and 100 inclusive, and is checked only when its
    // action is chosen. For example, 101 content characters refuse a run only when the prefix
    // action is content.
    if (rules.Prefix.nAction == PrefixContent &&
        (rules.nContentChars < 1 || rules.nContentChars > 100))
        return fail(badChars, RuleField::ContentChars);
    if (rules.Prefix.nAction == PrefixFreeForm && (rules.nFormChars < 1 || rules.nFormChars > 100))
        return fail(badChars, RuleField::ExpressionChars);
    const PartRules& p = rules.Prefix;
    // With n, the number of files, CounterDigitsSuffice judges whether begin, step, digits and
    // base still fit the last file. This is checked only for a side whose counter is on.
    if (p.bCounter &&
        !CounterDigitsSuffice(p.nCounterBegin, p.nCounterStep, p.nCounterDigits, p.nCounterBase, n))
        return fail(QCoreApplication::translate(
                        "RenameRules",
                        "Counter for prefix will not have enought digits to rename all "
                        "files. Change counter digits"),
                    RuleField::None);
    const PartRules& e = rules.Extension;
    if (e.bCounter &&
        !CounterDigitsSuffice(e.nCounterBegin, e.nCounterStep, e.nCounterDigits, e.nCounterBase, n))
        return fail(QCoreApplication::translate(
                        "RenameRules",
                        "Counter for extension will not have enought digits to rename "
                        "all files. Change counter digits"),
                    RuleField::None);
    return {};
}

// Each counter starts at the begin value from the rules. One RunCounters is then passed through
// every ComposeName call of the run.
RunCounters StartCounters(const RenameRules& rules)
{
    RunCounters counters;
    counters.nPrefixCounter = rules.Prefix.nCounterBegin;
    counters.nExtCounter = rules.Extension.nCounterBegin;
    counters.nFormCounter = rules.nFormBegin;
    return counters;
}

ComposedName ComposeName(const FileAt& file, const QString& name, const RenameRules& rules,
                         RunCounters& counters, const QList<ExprToken>& tokens,
                         const NamingContext& context, bool allPrefix)
{
    // The stop lambda returns a copy of result as it stands, flagged to stop the run, so callers
    // must check bStopRun before using the name.
    ComposedName result;
    const auto stop = [&result](const QString& message) {
        result.bStopRun = true;
        result.sMessage = message;
        return result;
    };
    // For a folder the whole name is the prefix and the extension stays empty, so modify and free
    // form see no extension.
    const QString p = allPrefix ? name : GetPrefix(name);
    const QString e = allPrefix ? QString() : GetExtension(name);

    QString newPrefix;
    // Actions 1 to 9 are handled before the switch; only 0 and numbers of 10 and up reach it.
    if (const auto common = CommonAction(rules.Prefix.nAction, p, context)) {
        newPrefix = *common;
    } else {
        switch (rules.Prefix.nAction) {
        case PrefixModify: {
            const SideResult side = ModifyPipeline(p, rules.Prefix, counters.nPrefixCounter,
                                                   QStringLiteral("prefix"), file, name);
            if (!side.ok)
                return stop(side.message);
            newPrefix = side.text;
            break;
        }
        case PrefixContent: {
            const ContentResult content = ContentText(file, name, rules.nContentChars);
            if (!content.ok)
                return stop(content.message);
            newPrefix = content.text;
            break;
        }
        case PrefixTrueType:
            newPrefix = TrueTypeName(file, name);
            break;
        // Free form builds the whole name itself, counters included, and returns before any
        // extension action runs. sPrefix and sName both hold that name, and sExtension stays
        // empty.
        case PrefixFreeForm: {
            const EvalResult eval = EvaluateExpression(tokens, file, name, p, e, rules.nFormChars,
                                                       rules.nFormStep, counters, context);
            if (!eval.ok)
                return stop(eval.message);
            result.bWholeName = true;
            result.sPrefix = eval.name;
            result.sName = eval.name;
            result.sKeep = eval.keep;
            result.bCut = eval.cut;
            result.sSource = eval.source;
            return result;
        }
        case PrefixScript: {
            // The script gives the whole name; without a runner (a caller that made none)
            // the file keeps its name.
            const int index = counters.nScriptIndex++;
            const ScriptAnswer answer =
                context.script
                    ? context.script->NewName(file, name, index)
                    : ScriptAnswer{QString(),
                                   QCoreApplication::translate("RenameRules", "no script to run")};
            result.bWholeName = true;
            result.sKeep = answer.reason;
            result.sName = answer.reason.isEmpty() ? answer.name : name;
            result.sPrefix = result.sName;
            return result;
        }
        // Any other number leaves the prefix unchanged.
        default:
            newPrefix = p;
            break;
        }
    }
    // Returning here skips every extension action, so the extension counter does not advance for
    // folders.
    if (allPrefix) {
        // No extension to act on: the name is the prefix alone.
        result.sPrefix = newPrefix;
        result.sName = newPrefix;
        return result;
    }

    // Delete leaves newExtension empty, and an extension number no branch handles keeps the
    // extension as it was. Only modify advances the extension counter.
    QString newExtension;
    if (const auto common = CommonAction(rules.Extension.nAction, e, context)) {
        newExtension = *common;
    } else if (rules.Extension.nAction == ExtModify) {
        const SideResult side = ModifyPipeline(e, rules.Extension, counters.nExtCounter,
                                               QStringLiteral("extension"), file, name);
        if (!side.ok)
            return stop(side.message);
        newExtension = side.text;
    } else if (rules.Extension.nAction != ExtDelete) {
        newExtension = e;
    }

    result.sPrefix = newPrefix;
    result.sExtension = newExtension;
    result.sName = newPrefix + QLatin1Char('.') + newExtension;
    return result;
}
