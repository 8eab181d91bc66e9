#pragma once
// Checks made when the Options are accepted, so that a journal or a hook that a run could not
// use is reported in the dialog and not half-way through a run. They look at the paths and
// command lines as the run will: a relative journal path is written in each run's directory,
// a hook's command line is split into words (no shell), its program found on PATH.
#include <QString>
#include <QStringList>

// Why a run could not write the journal `path` (a ticked box); empty when it can, when the
// answer depends on the run's directory, or when the path is blank (a run then writes none). `what` names it: "undo file", "log file", ...
QString JournalPathProblem(const QString& what, const QString& path);

// Why the hook `commandLine` could not be started; empty when it can, when it is off (blank)
// or when its program depends on the run (a relative path, "%1"). `when` names it: "before
// each file", ...
QString HookProblem(const QString& when, const QString& commandLine);

struct JournalChoice
{
    QString what; // "undo file"
    QString path; // as typed
};
struct JournalProblem
{
    qsizetype index; // in `ticked`
    QString text;
};
// The problems of the ticked journals, given in the order a run opens them; a journal on the
// same file as an earlier one is one too (the run would not write it).
QList<JournalProblem> JournalProblems(const QList<JournalChoice>& ticked);

// A path as one word of a hook's command line: single-quoted when it holds blanks, quotes,
// backslashes, "$" or "`", so that the run's word splitting gives it back whole.
QString QuoteForCommandLine(const QString& path);
