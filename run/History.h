#pragma once
// The history of runs: every real run that touches a file leaves an entry, a file of its own
// under $XDG_STATE_HOME/velmora/history/, written as the run goes (a run that is killed keeps
// the pairs of every file it moved), so that any earlier run can be undone later.
//
// An entry (version 1) is text, names with the escapes of NameList.h:
//
//   velmora-history 1
//   sequence=7                         the run's number, one more than the newest entry's
//   state=complete moved=12            rewritten in place: running, complete, incomplete (a
//                                      write failed: moves are missing) or undone by=N
//   time=2026-12-13T12:16:18.123Z      UTC, when the run touched its first file
//   directory=/home/me/Photos          the run's directory, symbolic links resolved
//   device=2049 inode=131074           ... and the folder that was, to know it again
//   mode=rename                        or copy
//   files=12                           the files selected
//   summary=Upper Case / Lower Case    a short form of the rules, for the list
//   note=...                           what the run was (an edited list, an undo, ...)
//   rule.prefix.action=Upper Case      the whole rule set, as a preset writes it
//   pairs
//   IMG_1.jpg<TAB>2024-01-01.jpg       one line a move, old name then new, in run order
//   -                                  forgets the move above: it did not happen
//   end                                the run ended (absent: it was killed)
//
// File names begin with the UTC time to the nanosecond; the order of entries and which are
// removed beyond the limit follow their sequence numbers, not the clock (which may go back).
// An entry is outside input when it is read back: every name of a pair must be one name, else
// the entry is refused as a whole.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <sys/types.h>
#include <vector>

struct RunRequest;
struct KeptName;

constexpr int kDefaultHistoryLimit = 100;

// $XDG_STATE_HOME/velmora/history, else ~/.local/state/velmora/history (read at each call);
// empty without either.
QString HistoryDirectory();

// What a run's entry begins with; an empty directory: no entry.
struct HistoryStart
{
    QString directory;
    int limit = kDefaultHistoryLimit;
    QByteArray header; // key=value lines
};
// The device and inode lines of `directory` (symbolic links resolved), for the header.
QByteArray HistoryFolderLines(const QByteArray& realDirectory);
// The entry of a real run of `request`; none for a Preview or a batch run (nothing touched).
HistoryStart HistoryStartFor(const RunRequest& request);

// Writes one entry; Journals (Journal.h) follow every undo line into it.
class HistoryWriter
{
public:
    HistoryWriter() = default;
    ~HistoryWriter() { Close(); }
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    // Empty text, or why no entry is written (the run goes on without one).
    QString Open(const HistoryStart& start);
    bool IsOpen() const { return fd_ >= 0; }
    void WritePair(const QByteArray& oldName, const QByteArray& newName);
    void DropLast();
    struct Mark
    {
        off_t end = 0;
        qsizetype pairs = 0;
    };
    Mark Position() const { return Mark{end_, qsizetype(starts_.size())}; }
    void Rewind(const Mark& mark);
    // Ends the entry; an entry that holds no move is removed.
    void Close();
    QString Path() const { return path_; }
    // Why the entry lacks moves (a write failed): said once, when it happened.
    QString TakeWarning();
    bool HasWarning() const { return !warning_.isEmpty(); }
    // The entry's sequence number (0 before Open).
    qint64 Sequence() const { return sequence_; }

private:
    bool Append(const QByteArray& bytes);
    int fd_ = -1;
    bool failed_ = false; // a write failed: the entry is incomplete
    off_t stateAt_ = 0;   // where the state line's value begins
    qint64 sequence_ = 0;
    off_t end_ = 0;
    std::vector<off_t> starts_; // where each kept pair's line begins
    // Hashes of the names moved to: while no pair moves a name an earlier pair gave, every
    // pair is a move of its own and the entry need not be read back to count them.
    QSet<size_t> givenNames_;
    bool chained_ = false;
    // What the last pair changed in those two, so that dropping it (a move the file system
    // refused, as the first of a chain is) takes it back. Only the last pair's is kept.
    struct LastPair
    {
        bool valid = false;
        bool chainedBefore = false;
        bool added = false; // its name was put in givenNames_
        size_t hash = 0;
    } lastPair_;
    QByteArray line_; // the pair being written; its room stays
    QString path_;
    QString directory_;
    int limit_ = kDefaultHistoryLimit;
    QString warning_;
};

struct HistoryEntry
{
    QString path;
    int version = 0;
    QDateTime time; // UTC
    QByteArray directory;
    bool copy = false;
    int files = 0;
    QString summary;
    QString note;
    bool complete = false;    // "end" was written
    qint64 sequence = 0;      // 0: an entry of an older version
    bool incomplete = false;  // a write failed: moves are missing
    qint64 undoneBy = 0;      // the sequence of the undo that undid it
    qint64 moved = -1;        // files moved, from the state (-1: unknown)
    bool hasFolderId = false; // device and inode were recorded
    quint64 device = 0;
    quint64 inode = 0;
    QString invalid;         // "line N: why": the entry cannot be trusted, nothing of it is undone
    bool headerOnly = false; // pairs were not read
    QList<QPair<QByteArray, QByteArray>> pairs; // (old, new) in run order
    QStringList skipped;                        // lines that could not be read
};

// The entries, newest (highest sequence) first; `error` says why the folder could not be read.
// `headersOnly`: the pairs are not read (an entry whose moved count is not in its state is
// still read whole).
QList<HistoryEntry> ReadHistory(const QString& directory = HistoryDirectory(),
                                QString* error = nullptr, bool headersOnly = false);
HistoryEntry ReadHistoryEntry(const QString& path, QString* error = nullptr,
                              bool headerOnly = false);
// "2026-12-13 13:16:18  /home/me/Photos  12 files  Upper Case / Lower Case", local time.
// An entry's number is its sequence, shown and taken by velmora-cli; it never shifts.
QString HistoryLine(const HistoryEntry& entry);

// Each file the entry left under its new name, with the name it had before: chains and
// temporary names followed to the end, a file that got its name back left out.
QList<QPair<QByteArray, QByteArray>> NetMoves(const HistoryEntry& entry);

// The net moves of `entry` (as NetMoves gives them) with the name each file bears now: followed
// through the later runs of the same folder among `entries`, in the order they ran. A copy
// leaves its sources where they are, and a damaged entry is passed over.
QList<QPair<QByteArray, QByteArray>> NetMovesNow(const HistoryEntry& entry,
                                                 const QList<HistoryEntry>& entries);

// The run that undoes an entry: each file still under its new name gets its old name back.
// A file that is missing or whose old name is taken by a file that stays is not in the run;
// it is listed with the reason. Looked up through Fs(), before anything is touched. With the
// history's `entries` (read whole), a file renamed again by a later run is found under the
// name it bears now.
struct UndoPlan
{
    QString error;           // the entry is refused as a whole: nothing moves
    QString notice;          // said before the undo (an incomplete entry)
    QList<QByteArray> names; // current names, as on disk
    QStringList givenNames;  // their old names
    QList<KeptName> refused;
};
UndoPlan PlanUndo(const HistoryEntry& entry, const QList<HistoryEntry>& entries = {});
// "undo of the run of 2026-12-13 13:16:18"
QString UndoNote(const HistoryEntry& entry);

// Held for the whole undo of one entry: a second undo of it, here or in another process,
// is refused while the first runs, and an entry once undone is refused too.
class HistoryUndoLock
{
public:
    HistoryUndoLock() = default;
    ~HistoryUndoLock();
    HistoryUndoLock(const HistoryUndoLock&) = delete;
    HistoryUndoLock& operator=(const HistoryUndoLock&) = delete;
    // Empty text, or why this entry cannot be undone now.
    QString Take(const HistoryEntry& entry);
    // The undo that ran under the lock gave back every name: the entry says so, in place.
    bool MarkUndone(qint64 bySequence);

private:
    int fd_ = -1;
    off_t stateAt_ = -1;
    qint64 moved_ = -1;
};
