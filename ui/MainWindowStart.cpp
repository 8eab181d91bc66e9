// The paths the program was started with: the file manager's selection.
#include "base/Paths.h"
#include "base/RawName.h"
#include "run/RunEngine.h"
#include "settings/StartPaths.h"
#include "shell/Prompt.h"
#include "ui/FileListModel.h"
#include "ui/FileListView.h"
#include "ui/MainWindow.h"

#include <QCoreApplication>
#include <QTimer>
#include <cerrno>
#include <unistd.h>

namespace {

QByteArray ProcessDirectory()
{
    return CurrentDirectory(QByteArray("/"));
}

// At most a few paths in one line of the status bar, then how many more.
QString FewPaths(const QList<QByteArray>& paths)
{
    constexpr qsizetype kShown = 3;
    QStringList shown;
    for (qsizetype i = 0; i < paths.size() && i < kShown; ++i)
        shown << ShownName(NameFromBytes(paths.at(i)));
    QString text = shown.join(QStringLiteral(", "));
    if (paths.size() > kShown)
        text += QCoreApplication::translate("MainWindow", " and %1 more").arg(paths.size() - kShown);
    return text;
}

} // namespace

bool MainWindow::OpenPaths(const QList<QByteArray>& paths)
{
    const StartPaths sorted = SortStartPaths(paths, ProcessDirectory());
    if (!sorted.missing.isEmpty()) {
        QStringList missing;
        for (const QByteArray& path : sorted.missing)
            missing << NameFromBytes(path);
        // Once the window is up, so that the message stands over it.
        const QString text =
            ListMessage(tr("Velmora was started with paths that do not exist:"), missing);
        QTimer::singleShot(0, this, [this, text]() { prompt_.Message(text); });
    }
    if (sorted.directory.isEmpty() || !SetDirectory(sorted.directory))
        return false;

    std::vector<char> rows(size_t(model_->Count()), 0);
    QList<QByteArray> notListed;
    int first = -1;
    for (const QByteArray& name : sorted.names) {
        // Exactly this name: another letter case may be another file.
        const int row = model_->FindName(name);
        if (row < 0 || model_->Entries().at(row).raw != name) {
            notListed << name; // left out by the file filters
            continue;
        }
        rows[size_t(row)] = 1;
        if (first < 0 || row < first)
            first = row;
    }
    bSelecting_ = true;
    ApplySelection(rows);
    bSelecting_ = false;
    SetSelectedCountPanel();
    if (first >= 0) {
        const QModelIndex index = model_->index(first, 0);
        File1_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        File1_->scrollTo(index, QAbstractItemView::PositionAtTop);
    }

    QStringList notes;
    if (!sorted.elsewhere.isEmpty())
        notes << tr("Left out, not in this directory: %1").arg(FewPaths(sorted.elsewhere));
    if (!notListed.isEmpty())
        notes << tr("Not in the file list (see Options, Files to include): %1")
                     .arg(FewPaths(notListed));
    if (!notes.isEmpty())
        SetPanel(1, notes.join(QStringLiteral("; ")));
    return true;
}
