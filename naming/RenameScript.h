#pragma once
// Rename scripts: a JavaScript function newName(file) that gives each file its whole new name.
// The script runs in a bare QJSEngine (the language's own built-ins, nothing that reaches files,
// processes, the network or the environment), each call stopped after kScriptCallMs.
#include "base/RawName.h"
#include "naming/ScriptLibrary.h"
#include <QByteArray>
#include <QString>
#include <memory>
#include <thread>

// A script file larger than this is refused.
constexpr qint64 kMaxScriptBytes = 1024 * 1024;

// Reads the script in the file at `path` into `script`: an empty text, or why it cannot be
// used (missing, larger than 1 MB, not UTF-8).
QString ReadScriptFile(const QByteArray& path, QString* script);

// Why `script` cannot run, found without running any of it: empty, or a syntax error with its
// line ("line 3: SyntaxError: Expected token `)'"), or an empty script.
QString ScriptProblem(const QString& script);

class ScriptInstance;

// The script of one run, compiled once for the thread that calls it. Calls come one at a
// time; should they come from another thread, that thread gets an engine of its own.
class ScriptRunner
{
public:
    // `count`: how many files the run names.
    ScriptRunner(const QString& script, int count);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // `name` is the text of file.name; `index` its place in the run, from 0.
    ScriptAnswer NewName(const FileAt& file, const QString& name, int index);

private:
    QString script_;
    int count_;
    std::thread::id owner_;
    std::unique_ptr<ScriptInstance> engine_;
    QByteArray folderBytes_; // the folder of the last file, and its text as the script sees it
    QString folder_;
};
