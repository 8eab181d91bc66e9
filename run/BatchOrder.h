#pragma once
// The order in which a batch of renames is made, so that a name held by another file of the
// batch is given only after that file has moved away: chains run from their free end, and a
// cycle sends one file through a temporary name. The batch is seen as a whole: of several
// files asking for one name, the first in list order gets it, the others take a free name
// after every other move.
#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <vector>

struct BatchStep
{
    enum Kind : quint8
    {
        Stay,          // keeps its name (unchanged, or a name Linux refuses)
        Move,          // to the name it asked for (or the next free one, if still taken)
        Free,          // its name is asked for by an earlier file: the next free name
        ToTemporary,   // the first file of a cycle, out of the way
        FromTemporary, // that file again, to the name it asked for
    };
    qint32 file; // eight bytes a step: a million files' steps fit in 8 MB
    Kind kind;
};

struct BatchOrder
{
    std::vector<BatchStep> steps; // every file once, a cycle's first file twice
    bool inListOrder = true;      // the steps are the files in list order
};

// Names to the first file index inserted under them, open addressing over the callers' own
// keys: no copy of a name.
class BatchNameIndex
{
public:
    BatchNameIndex(qsizetype n, std::function<QByteArrayView(qsizetype)> key);
    qint32 Find(QByteArrayView key) const; // the first index inserted under `key`, or -1
    bool Insert(qint32 index);             // false when its key was there already

private:
    size_t Hash(QByteArrayView key) const;

    std::function<QByteArrayView(qsizetype)> key_;
    std::vector<qint32> slots_; // a batch holds fewer than 2^31 files
    size_t mask_ = 0;
};

// `moves(i)`: whether file i asks for a name other than its own. `oldKey(i)` and `newKey(i)`:
// its name and the name it asks for, as compared on this file system (folded where letter
// case is ignored). The files before `done` were renamed already, in list order: they hold
// no name any more, the names they asked for are claimed, and they get no step. Linear in
// the number of files.
BatchOrder OrderBatch(qsizetype n, const std::function<bool(qsizetype)>& moves,
                      const std::function<QByteArrayView(qsizetype)>& oldKey,
                      const std::function<QByteArrayView(qsizetype)>& newKey, qsizetype done = 0);
