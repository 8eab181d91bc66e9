#pragma once
// The pop-up menu of the file list: shell commands on the current file, the Run dialog, the
// file manager on the directory, favourites, single-entry selection and the commands on the
// selection. No file name ever reaches a shell: see shell/ShellExecute.h.
#include <QByteArray>
#include <QMenu>
#include <QStringList>
#include <functional>
#include <vector>

class ActionRegistry;
class FileListModel;
class FileListView;
class Launcher;
class Prompt;

// The entry Middle selects in a list of `count` entries: (count - 1) / 2, halves to even.
int MiddleIndex(int count);
// The entry Search finds: the first equal to `text` with letter case ignored, looked for
// from the second entry on and then the first (no wildcards); -1 when none.
int SearchIndex(const QStringList& names, const QString& text);

// What the menu's own commands act on, handed over by the window.
struct FileListAccess
{
    Prompt* prompt = nullptr;
    FileListView* list = nullptr;
    FileListModel* model = nullptr;
    std::function<QByteArray()> directory;        // the directory shown
    std::function<bool()> busy;                   // a run is on
    std::function<std::vector<char>()> selection; // one flag a row
    std::function<Launcher&()> launcher;          // what the shell commands start
    std::function<void()> refresh;                // the file list again from disk
};

class ContextMenu : public QMenu
{
    Q_OBJECT
public:
    // The menu shows the registry's actions and carries out the file commands; the window
    // carries out the ones it shares with the menu bar and the buttons.
    ContextMenu(ActionRegistry& actions, FileListAccess access, QWidget* parent);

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

    FileListAccess a_;
};
