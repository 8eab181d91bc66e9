#include "run/Undo.h"

#include "base/RawName.h"
#include "shell/CSHFileOp.h"
#include "base/FileSystem.h"
#include "shell/Prompt.h"

UndoResult UndoLastRename(const QByteArray& directory, const QStringList& oldNames,
                          const QStringList& newNames, StatusHost& host)
{
    UndoResult result;
    const qsizetype n = std::min(oldNames.size(), newNames.size());
    const QString dir = NameFromBytes(directory);
    host.SetBusy(true);

    // Names are used exactly as recorded: trimming them could rename a different file.
    QList<qsizetype> pending;
    for (qsizetype i = 0; i < n; ++i)
        pending << i;
    QStringList reasons(n);

    // No ParentWnd: what fails is reported once, at the end.
    CSHFileOp op;
    op.SetRenameOnCollision(false);

    bool firstPass = true;
    while (!pending.isEmpty()) {
        QList<qsizetype> left;
        for (const qsizetype i : pending) {
            const QString& oldName = oldNames.at(i);
            const QString& newName = newNames.at(i);
            if (firstPass) {
                host.SetPanel1(QStringLiteral("(UNDO) Rename ") + newName + QStringLiteral(" => ") +
                               oldName);
                host.SetPanel2(QStringLiteral("%1/%2").arg(i + 1).arg(n));
            }
            const QByteArray from = JoinPath(directory, NameToBytes(newName));
            struct stat st;
            if (Fs().Stat(from, &st) != 0) {
                reasons[i] = QStringLiteral("the file is missing");
                continue; // nothing to wait for
            }
            op.ClearSourceFiles();
            op.ClearDestFiles();
            op.AddSourceFile(JoinPath(dir, newName));
            op.AddDestFile(JoinPath(dir, oldName));
            if (op.RenameFiles()) {
                ++result.restored;
                reasons[i].clear();
            } else {
                reasons[i] = op.Errors().isEmpty() ? QStringLiteral("the old name is taken")
                                                   : op.Errors().last();
                left << i;
            }
        }
        firstPass = false;
        if (left.size() == pending.size())
            break; // nothing moved in this pass: no later pass can do better
        pending = left;
    }

    for (qsizetype i = 0; i < n; ++i) {
        if (!reasons.at(i).isEmpty())
            result.notRestored << newNames.at(i) + QStringLiteral(" => ") + oldNames.at(i) +
                                      QStringLiteral(": ") + reasons.at(i);
    }
    host.SetPanel1(QStringLiteral("(UNDO) Ok !"));
    host.RefreshFileList();
    host.SetBusy(false);
    if (!result.notRestored.isEmpty())
        host.Messages().Message(ListMessage(
            QStringLiteral("These files could not get their old names back:"), result.notRestored));
    return result;
}
