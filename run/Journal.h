#pragma once
// The three journals of a run: an undo script, a batch script (POSIX sh, one command a
// line, `mv -n -T -- 'A' 'B'`, names single-quoted byte for byte) and a log. -T: a directory
// that has since taken a name is never moved into. The scripts begin with `#!/bin/sh` and a
// `cd` to the run's directory, and are executable: they work from anywhere.
// Each line reaches the file with one write(2) before the operation it describes, so a run
// that is killed leaves only complete lines.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// 'name' with every ' written as '\'' : any bytes survive sh exactly and run nothing.
QByteArray ShellQuote(const QByteArray& bytes);

struct JournalPaths
{
    QString UndoFile; // empty: that journal is off
    QString batch;
    QString LogFile;
};

class Journals
{
public:
    Journals() = default;
    ~Journals(); // Close()
    Journals(const Journals&) = delete;
    Journals& operator=(const Journals&) = delete;

    // Creates or empties undo, batch and log in that order (relative paths against
    // `directory`, which is also where the scripts `cd` to). Returns one message for each journal
    // that could not be opened; such a journal stays off. A journal that is the same file as an
    // earlier one stays off too.
    QStringList Open(const QByteArray& directory, const JournalPaths& paths);
    bool UndoOpen() const { return undoFd_ >= 0; }
    bool BatchOpen() const { return batchFd_ >= 0; }
    bool LogOpen() const { return logFd_ >= 0; }

    // Names are the names as the file is really called on disk (lossless QStrings). With
    // `throughTemporary` (a rename that only changes letter case where case is ignored: mv
    // refuses it, the two names being one file) the move is written as two, through a
    // temporary name. A write that fails leaves no partial line behind and returns false;
    // Error() then says why.
    bool WriteUndoLine(const QString& oldName, const QString& newName,
                       bool throughTemporary = false);
    // The undo line just written describes an operation that did not happen: it is left out
    // when the undo script is rewritten.
    void DropLastUndoLine();
    // date " " time " => " dir "/" old " is rename to " dir "/" new
    bool WriteLogLine(const QString& directory, const QString& oldName, const QString& newName,
                      const QDateTime& now);
    bool WriteBatchLine(const QString& oldName, const QString& newName,
                        bool throughTemporary = false);

    // Closes what is open. The undo script is rewritten (temporary file + rename) with its
    // lines in reverse run order, so that it also undoes chains and swaps. False when the
    // rewrite failed (the in-progress script, which works as well, then stays).
    bool Close();
    QString Error() const { return error_; }

private:
    bool RewriteUndo();
    bool Append(int fd, const QByteArray& bytes, const char* label);

    int undoFd_ = -1;
    int batchFd_ = -1;
    int logFd_ = -1;
    QByteArray directory_;   // absolute
    QByteArray undoPath_;    // the file itself (symbolic links resolved)
    QByteArray undoDisplay_; // the path as given, for messages
    QByteArray batchDisplay_;
    QByteArray logDisplay_;
    QList<QByteArray> undoLines_; // one entry a file, in run order, without the dropped ones
    QList<bool> undoLineOnDisk_;  // for each of undoLines_: did its write succeed
    QString error_;
};

// The log line's date and time texts (the locale's short formats).
QString LogDateText(const QDateTime& now);
QString LogTimeText(const QDateTime& now);
