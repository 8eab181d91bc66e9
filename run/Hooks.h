#pragma once
// External programs a run starts and waits for. The command line is split into words as a
// shell would split them (quotes and backslashes respected, no shell run), then "%1" is
// replaced inside each word: a file name is always exactly one argument, never interpreted.
#include "base/CommandLine.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

// Every occurrence of `find` replaced, left to right, never overlapping, never rescanned;
// the result is also stored into `text`.
QString ReplaceAll(QString& text, const QString& find, const QString& replacement);

// Starts the program of `commandLine` (found on PATH) with "%1" replaced by `fileName` in each
// word, in `workingDirectory`, and waits for it without a time limit. A word that was "%1"
// alone and becomes empty is dropped (the end hook gets no name). A program that cannot be
// started costs nothing and shows nothing. Never runs a shell: the words go to the program
// itself (found as execvp finds it, but a file without an interpreter line is not started).
// Returns the exit status, 128 + the signal number when a signal ended the program, or -1
// when it was not started (nothing to start, an unterminated quote, a missing program or
// working directory); `notStarted` then tells why.
int RunAndWait(const QString& commandLine, const QString& fileName,
               const QByteArray& workingDirectory, QString* notStarted = nullptr);

// Descriptors a started program gets as its standard input and output; -1: ours.
struct ProgramStreams
{
    int input = -1;
    int output = -1;
};

// The same for a program and its arguments as they stand (no word splitting, no "%1"), with
// `streams` as its standard input and output.
int RunProgramAndWait(QList<QByteArray> arguments, const QByteArray& workingDirectory,
                      QString* notStarted = nullptr, const ProgramStreams& streams = {});
