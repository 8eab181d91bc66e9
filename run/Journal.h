#pragma once
// The three journals of a run: an undo script, a batch script (POSIX sh, one command a
// line, `mv -n -T -- 'A' 'B'`, names single-quoted byte for byte) and a log. -T: a directory
// that has since taken a name is never moved into. The scripts begin with `#!/bin/sh` and a
// `cd` to the run's directory, and are executable: they work from anywhere.
// Each line reaches the file with one write(2) before the operation it describes, so a run
// that is killed leaves only complete lines.
#include "run/History.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <sys/types.h>
#include <utility>
#include <vector>

// 'name' with every ' written as '\'' : any bytes survive sh exactly and run nothing.
QByteArray ShellQuote(const QByteArray& bytes);

struct JournalPaths
{
    JournalPaths() = default;
    JournalPaths(QString undo, QString batchFile, QString log, HistoryStart entry = {})
        : UndoFile(std::move(undo)), batch(std::move(batchFile)), LogFile(std::move(log)),
          history(std::move(entry))
    {}

    QString UndoFile; // empty: that journal is off
    QString batch;
    QString LogFile;
    HistoryStart history; // the run's entry in the history; follows the undo lines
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
    // An undo record is kept: the undo script, or the run's entry in the history.
    bool UndoOpen() const { return undoFd_ >= 0 || history_.IsOpen(); }
    bool UndoFileOpen() const { return undoFd_ >= 0; }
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

    // The same lines from names already in bytes; `stamp` is LogStamp(now). The names are
    // bare, `directory` is the log's directory as bytes.
    bool WriteUndoLine(const QByteArray& oldName, const QByteArray& newName, bool throughTemporary);
    bool WriteLogLine(const QByteArray& directory, const QByteArray& oldName,
                      const QByteArray& newName, const QByteArray& stamp);
    bool WriteBatchLine(const QByteArray& oldName, const QByteArray& newName);
    static QByteArray LogStamp(const QDateTime& now); // date " " time

    // Where each journal ends now. Rewind() cuts them back there, for lines that describe an
    // operation that was not made and will be described again (a name found taken at the
    // last moment); their undo entries are forgotten. A journal that cannot be cut gets the
    // lines that forget them instead.
    struct Mark
    {
        off_t undo = 0;
        off_t batch = 0;
        off_t log = 0;
        qsizetype undoEntries = 0;
        HistoryWriter::Mark history;
    };
    Mark Position() const;
    void Rewind(const Mark& mark);

    // Closes what is open. The undo script is rewritten (temporary file + rename) with its
    // lines in reverse run order, so that it also undoes chains and swaps. False when the
    // rewrite failed (the in-progress script, which works as well, then stays).
    bool Close();
    QString Error() const { return error_; }
    // What the run should say without stopping: the history could not be written.
    QStringList Warnings() const { return warnings_; }
    // The sequence number of the run's history entry (0: none), once closed.
    qint64 HistorySequence() const { return historySequence_; }

private:
    bool RewriteUndo();
    void DropLastUndoEntry(); // the undo script's part of DropLastUndoLine()
    bool Append(int fd, const QByteArray& bytes, const char* label);
    off_t& OffsetOf(int fd);

    int undoFd_ = -1;
    int batchFd_ = -1;
    int logFd_ = -1;
    QByteArray directory_;   // absolute
    QByteArray undoPath_;    // the file itself (symbolic links resolved)
    QByteArray undoDisplay_; // the path as given, for messages
    QByteArray batchDisplay_;
    QByteArray logDisplay_;
    // Where each journal ends: only this object writes them, so no lseek is needed.
    off_t undoEnd_ = 0;
    off_t batchEnd_ = 0;
    off_t logEnd_ = 0;
    // The undo entries, one a file, in run order, without the dropped ones. An entry of one
    // move is not held in memory but read back from the in-progress script at the end:
    // undoEntries_[i] is its offset << 24 | its length there. An entry through a temporary
    // name (its moves stand last first in the script) or whose write failed is held whole in
    // undoHeld_. 100,000 entries cost 800 kB, not the bytes of their names.
    static constexpr int kLengthBits = 24;
    struct HeldEntry
    {
        QByteArray text; // its moves in run order
        int moves = 1;
        bool written = false;
    };
    void AddUndoEntry(off_t offset, qsizetype length, const QByteArray& runOrder, int moves,
                      bool written);
    void KeepUndoEntries(size_t count); // drops the later ones
    std::vector<quint64> undoEntries_;
    QHash<size_t, HeldEntry> undoHeld_;
    QString error_;
    QStringList warnings_;
    HistoryWriter history_;
    qint64 historySequence_ = 0;
    QByteArray line_; // the line being written
};

// The log line's date and time texts (the locale's short formats).
QString LogDateText(const QDateTime& now);
QString LogTimeText(const QDateTime& now);
