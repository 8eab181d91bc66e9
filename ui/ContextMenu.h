#pragma once
// The pop-up menu of the file list: shell commands on the current file, the Run dialog, the
// file manager on the directory, favourites, single-entry selection and the commands on the
// selection. No file name ever reaches a shell: see shell/ShellExecute.h.
#include <QList>
#include <QMenu>
#include <QStringList>

class fmain;
class QAction;

// The entry Middle selects in a list of `count` entries: (count - 1) / 2, halves to even.
int MiddleIndex(int count);
// The entry Search finds: the first equal to `text` with letter case ignored, looked for
// from the second entry on and then the first (no wildcards); -1 when none.
int SearchIndex(const QStringList& names, const QString& text);

class ContextMenu : public QMenu
{
    Q_OBJECT
public:
    explicit ContextMenu(fmain& window);

    // Captions of "Your Favourites" from the slots, like the menu bar's.
    void UpdateFavourites(const QStringList& favourites);

    void mdelete_Click();
    void mopen_Click();
    void mpropertyes_Click();
    void mprint_Click();
    void mexec_Click();
    void mexplorer_Click();
    void msearch_Click();
    void mfirst_Click();
    void mlast_Click();
    void mmiddle_Click();

private:
    // The full path of the entry that holds the focus; empty when there is none.
    QString CurrentPath() const;
    // Adds the entry to the selection (the click handler then counts it).
    void SelectEntry(int row);

    fmain& w_;
    QList<QAction*> mnufav_;
};
