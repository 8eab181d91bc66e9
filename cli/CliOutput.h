#pragma once
// What velmora-cli prints: a line a file on standard output, everything else on standard error
// after "velmora-cli: ".
#include "run/RunEngine.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdio>

void Write(FILE* f, const QByteArray& bytes);
void WriteLine(FILE* f, const QString& text);
// "velmora-cli: " + text on standard error.
void Say(FILE* err, const QString& text);
// A name as bytes, shown as a name is shown (escapes for what is not printable).
QString Shown(const QByteArray& bytes);

// The lines of a run as it walks: "Rename OLD to NEW" (with -v also unchanged files, kept
// ones with why, marks and hook programs), or a preview's "OLD  => NEW" lines.
class CliObserver : public RunObserver
{
public:
    // verbosity: 0 -q, 1, 2 -v. raw (-0): names are printed as they are, for a script.
    CliObserver(int verbosity, bool preview, bool raw, FILE* out, FILE* err);

    int handled = 0;
    int renamed = 0;
    int unchanged = 0;

    bool ProgressDue(int, int) override { return false; } // no panels here
    void Progress(const RunProgress&) override {}
    void PreviewLine(const QString& line) override;
    void FileDone(const FileOutcome& f) override;
    void HookRunning(const QString& commandLine, bool running) override;
    void HookFailed(const QString& message) override;
    void VolumeFound(Volume volume) override;

private:
    void Line(const QString& text);
    void Flush();
    // Bytes that TerminalText() leaves as they are.
    static bool Plain(const QByteArray& bytes);

    int verbosity_;
    bool preview_;
    bool raw_;
    FILE* out_;
    FILE* err_;
    bool flushEachLine_;
    QByteArray line_;
};

// The names a preview of the rules gives the files, and why files keep theirs: where --edit
// starts from.
class WantedNames : public RunObserver
{
public:
    QHash<QString, QString> wanted;
    QHash<QString, QString> kept; // old name -> why
    void Progress(const RunProgress&) override {}
    bool ProgressDue(int, int) override { return false; }
    void PreviewLine(const QString&) override {}
    void FileDone(const FileOutcome& f) override;
};
