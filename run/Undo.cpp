#include "run/Undo.h"

#include "base/FileSystem.h"
#include "base/RawName.h"
#include "shell/CSHFileOp.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSet>

namespace {

// Moves the first file of `left` whose old name another file of `left` holds to a temporary
// name, so that a cycle of names can turn. False when no such file can move.
bool StepAside(const QList<qsizetype>& left, const QStringList& oldNames, QStringList& current,
               const QString& dir, QSet<qsizetype>& stepped)
{
    QSet<QString> held;
    for (const qsizetype i : left)
        held.insert(current.at(i));
    for (const qsizetype i : left) {
        if (stepped.contains(i) || !held.contains(oldNames.at(i)))
            continue;
        const QString temporary =
            QStringLiteral(".velmora-cycle-%1")
                .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        CSHFileOp op;
        op.SetRenameOnCollision(false);
        op.AddSourceFile(JoinPath(dir, current.at(i)));
        op.AddDestFile(JoinPath(dir, temporary));
        if (!op.RenameFiles())
            continue;
        stepped.insert(i);
        current[i] = temporary;
        return true;
    }
    return false;
}

} // namespace

UndoResult UndoLastRename(const QByteArray& directory, const QStringList& oldNames,
                          const QStringList& newNames, UndoObserver* observer)
{
    UndoResult result;
    const qsizetype n = std::min(oldNames.size(), newNames.size());
    const QString dir = NameFromBytes(directory);

    // Names are used exactly as recorded: trimming them could rename a different file.
    QList<qsizetype> pending;
    for (qsizetype i = 0; i < n; ++i)
        pending << i;
    QStringList reasons(n);
    // Where each file lies now: its new name, or a temporary one that breaks a cycle.
    QStringList current = newNames.mid(0, n);
    QSet<qsizetype> stepped;

    // No ParentWnd: what fails is reported once, at the end.
    CSHFileOp op;
    op.SetRenameOnCollision(false);

    bool firstPass = true;
    while (!pending.isEmpty()) {
        QList<qsizetype> left;
        for (const qsizetype i : pending) {
            const QString& oldName = oldNames.at(i);
            const QString& newName = current.at(i);
            if (firstPass && observer)
                observer->Progress(int(i + 1), int(n),
                                   QStringLiteral("(UNDO) Rename ") + newName +
                                       QStringLiteral(" => ") + oldName);
            const QByteArray from = JoinPath(directory, NameToBytes(newName));
            struct stat st;
            if (Fs().Stat(from, &st) != 0) {
                reasons[i] = QCoreApplication::translate("Undo", "the file is missing");
                continue; // nothing to wait for
            }
            op.ClearSourceFiles();
            op.ClearDestFiles();
            op.AddSourceFile(JoinPath(dir, newName));
            op.AddDestFile(JoinPath(dir, oldName));
            if (op.RenameFiles()) {
                ++result.restored;
                current[i] = oldName;
                reasons[i].clear();
            } else {
                reasons[i] = op.Errors().isEmpty()
                                 ? QCoreApplication::translate("Undo", "the old name is taken")
                                 : op.Errors().last();
                left << i;
            }
        }
        firstPass = false;
        if (left.size() == pending.size()) {
            // Nothing moved: what is left may wait in a cycle (a swap). One of its files steps
            // aside under a temporary name, and the others can move again.
            if (StepAside(left, oldNames, current, dir, stepped))
                continue;
            break; // no later pass can do better
        }
        pending = left;
    }
    // A file that stepped aside and still could not move goes back where it was.
    for (const qsizetype i : stepped) {
        if (reasons.at(i).isEmpty() || current.at(i) == newNames.at(i))
            continue;
        CSHFileOp back;
        back.SetRenameOnCollision(false);
        back.AddSourceFile(JoinPath(dir, current.at(i)));
        back.AddDestFile(JoinPath(dir, newNames.at(i)));
        if (!back.RenameFiles())
            reasons[i] += QCoreApplication::translate("Undo", " (it is now called \"%1\")")
                              .arg(current.at(i));
    }

    for (qsizetype i = 0; i < n; ++i) {
        if (!reasons.at(i).isEmpty())
            result.notRestored << newNames.at(i) + QStringLiteral(" => ") + oldNames.at(i) +
                                      QStringLiteral(": ") + reasons.at(i);
    }
    if (!result.notRestored.isEmpty())
        result.message = ListMessage(
            QCoreApplication::translate("Undo", "These files could not get their old names back:"),
            result.notRestored);
    return result;
}
