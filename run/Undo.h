#pragma once
// "Undo last rename": gives every file of the last real run its old name back, from the undo
// record kept in memory, with a rename that never replaces a file.
#include "run/RunEngine.h"
#include <QStringList>

struct UndoResult
{
    int restored = 0;
    QStringList notRestored; // "new => old: reason", in run order
    QString message;         // to show once it has ended, when something was not restored
};

// What an undo shows while it walks, on the thread that walks it.
class UndoObserver
{
public:
    virtual ~UndoObserver() = default;
    // Panel 2 (k/n) and panel 1 ("(UNDO) Rename new => old") for the pair being handled.
    virtual void Progress(int k, int n, const QString& panel1) = 0;
};

// Pairs in run order. What cannot move back because a later file of the run still holds its
// old name is retried until nothing more moves; what is left is reported once at the end.
UndoResult UndoLastRename(const QByteArray& directory, const QStringList& oldNames,
                          const QStringList& newNames, UndoObserver* observer = nullptr);
