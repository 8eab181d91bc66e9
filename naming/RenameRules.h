#pragma once
// The rule set of one run and the computation of one file's new name.
#include "naming/Expression.h"
#include "naming/NamingContext.h"
#include <QList>
#include <QString>

enum class TextMode
{
    TextNone,
    TextReplace,
    TextAdd
};
enum class Place
{
    PlaceLeft,
    PlaceRight,
    PlaceReplace
};

struct PartRules
{
    int nAction = 10;
    TextMode nTextMode = TextMode::TextNone;
    QString sFixedText;
    QString sAddText;
    bool bAddAtEnd = false;
    bool bCounter = false;
    qint16 nCounterBegin = 1;
    qint16 nCounterStep = 1;
    qint16 nCounterDigits = 4;
    int nCounterBase = 0;
    Place nCounterPlace = Place::PlaceReplace;
    bool bSize = false;
    Place nSizePlace = Place::PlaceReplace;
    bool bDate = false;
    Place nDatePlace = Place::PlaceReplace;
    bool bTime = false;
    Place nTimePlace = Place::PlaceReplace;
    QString sSearch;
    QString sReplace;
    bool bSearchDelete = false;
};

struct RenameRules
{
    PartRules Prefix;
    PartRules Extension;
    qint16 nContentChars = 25;
    QString sExpression;
    qint16 nFormBegin = 1;
    qint16 nFormStep = 1;
    qint16 nFormChars = 25;
    QString sScript; // a JavaScript newName(file) for the prefix action "Script"
};

struct ActionRow
{
    int number;
    QString listText;
    QString sampleText;
};
const QList<ActionRow>& PrefixActions();    // 14 rows
const QList<ActionRow>& ExtensionActions(); // 11 rows
// Row whose list text equals `listText`, both without leading and trailing spaces; 0: none.
int ActionNumber(const QList<ActionRow>& table, const QString& listText);

enum PrefixAction : int
{
    PrefixUpper = 1,
    PrefixLower,
    PrefixToggle,
    PrefixKeep,
    PrefixCapitalize,
    PrefixInvert,
    PrefixSysDate,
    PrefixSysTime,
    PrefixSysDateTime,
    PrefixModify,
    PrefixContent,
    PrefixTrueType,
    PrefixFreeForm,
    PrefixScript
};
enum ExtensionAction : int
{
    ExtUpper = 1,
    ExtLower,
    ExtToggle,
    ExtKeep,
    ExtCapitalize,
    ExtInvert,
    ExtSysDate,
    ExtSysTime,
    ExtSysDateTime,
    ExtModify,
    ExtDelete
};

// The field of a rule set that a refusal is about, for whoever shows the rules to name it.
enum class RuleField
{
    None,
    PrefixCounterStep,
    PrefixCounterDigits,
    ExtensionCounterStep,
    ExtensionCounterDigits,
    ContentChars,
    ExpressionChars,
};

struct Validation
{
    bool ok = true;
    QString message;
    RuleField field = RuleField::None;
};
// The eight checks before a run, in order; n is the number of selected files.
Validation ValidateRules(const RenameRules& rules, int n);

struct ComposedName
{
    QString sPrefix;
    QString sExtension;
    bool bWholeName = false;
    QString sName;
    bool bStopRun = false;
    QString sMessage;
    QString sKeep;     // not empty: the file lacks a value its name is made of, and keeps its name
    bool bCut = false; // metadata values were cut to fit the bytes a name may hold
    QString sSource;   // where a date of the name came from ("date from the name"), if chosen
};

// Counters of a fresh run, at their begin values.
RunCounters StartCounters(const RenameRules& rules);

// `name` is the text of file.name (NameFromBytes), what the rules compose from; the file's facts
// and contents are read from `file`. Advances `counters`. With `allPrefix` (a folder) the whole
// name is the prefix: no extension action runs.
ComposedName ComposeName(const FileAt& file, const QString& name, const RenameRules& rules,
                         RunCounters& counters, const QList<ExprToken>& tokens,
                         const NamingContext& context, bool allPrefix = false);
