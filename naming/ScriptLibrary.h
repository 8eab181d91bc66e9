#pragma once
// The JavaScript engine of rename scripts lives in a module of its own, velmora-scripts.so,
// loaded when a run first has a script: the Qml library it needs is not mapped otherwise.
#include <QString>

// A call of the script (its first run included) that takes longer is stopped.
constexpr int kScriptCallMs = 250;

// What the script gave one file.
struct ScriptAnswer
{
    QString name;   // the whole new name, when `reason` is empty
    QString reason; // why the file keeps its name: no name given, an error, too long
};

// What the script may ask of the file being named, answered by the program.
class ScriptFileAccess
{
public:
    virtual ~ScriptFileAccess() = default;
    // The size and the last change (ms since 1970) of the file `index`; NaN for any file but
    // the one being named, or when it cannot be examined.
    virtual double Size(int index) = 0;
    virtual double Modified(int index) = 0;
    // The value of a metadata command ("taken:yyyy" or "<taken:yyyy>"). False and `error` when
    // the text is no metadata command; false alone when the file has no such value.
    virtual bool MetaValue(const QString& command, QString* value, QString* error) = 0;
};

// One script, run once in its own engine. Calls come from one thread.
class ScriptInstance
{
public:
    virtual ~ScriptInstance() = default;
    // Why the script cannot name any file, or an empty text.
    virtual const QString& Problem() const = 0;
    virtual ScriptAnswer Call(ScriptFileAccess& access, const QString& name, const QString& prefix,
                              const QString& extension, int index, int count,
                              const QString& folder) = 0;
};

struct ScriptLibrary
{
    // Raised whenever this table changes shape: a module of another build is refused.
    static constexpr int kVersion = 1;
    int version = kVersion;
    ScriptInstance* (*create)(const QString& script) = nullptr;
    // A syntax error of a script that is not empty, with its line, or an empty text.
    QString (*syntaxProblem)(const QString& script) = nullptr;
};

// The module's one entry. Programs that link the engine in (tests) define it too.
extern "C" const ScriptLibrary* velmora_script_library();
