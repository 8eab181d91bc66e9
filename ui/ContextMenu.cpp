/*
 * Builds the file list's pop-up menu from the shared action registry and carries out the commands
 * that belong to it alone: shell verbs on the focused file or the directory, properties, the Run
 * prompt, deleting the selected rows, and the search, first, last and middle selection. Every
 * handler reaches the list, model, directory and helpers through the FileListAccess the window
 * passes in. Delete, edit name and clear typed do nothing while busy() reports a run. CurrentPath
 * joins the directory's bytes with the model's name for the focused row, and the Middle and Search
 * rows come from two free functions that work on plain counts and name lists.
 */
#include "ui/ContextMenu.h"

#include "base/RawName.h"
#include "settings/AppSettings.h"
#include "settings/Favourites.h"
#include "shell/FileOperation.h"
#include "shell/FileProperties.h"
#include "shell/Prompt.h"
#include "shell/ShellExecute.h"
#include "ui/ActionRegistry.h"
#include "ui/FileListModel.h"
#include "ui/FileListView.h"
#include "ui/FilePropertiesDialog.h"

#include <QAction>
#include <QListView>

// Rounds (count - 1) / 2 half to even: count 5 gives 4, even, so 2; count 4 gives 3, below 1 is
// odd, so 2; count 6 gives 5, below 2 is even, so 2. A count of zero or less gives -1, which
// SelectEntry ignores.
int MiddleIndex(int count)
{
    if (count <= 0)
        return -1;
    const int twice = count - 1; // the middle is twice / 2
    if (twice % 2 == 0)
        return twice / 2;
    const int below = twice / 2;
    return below % 2 == 0 ? below : below + 1;
}

// Visits rows 1, 2, ..., n - 1 and then 0, because k % n wraps the last k to 0; three names are
// tried in the order 1, 2, 0. An empty list skips the loop, so no modulo by zero happens, and -1
// comes back.
int SearchIndex(const QStringList& names, const QString& text)
{
    const int n = int(names.size());
    for (int k = 1; k <= n; ++k) {
        const int i = k % n;
        // A row matches on its stored name or on what ShownName makes of it, both compared without
        // letter case.
        if (names.at(i).compare(text, Qt::CaseInsensitive) == 0 ||
            ShownName(names.at(i)).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace {

// Title of every message box this menu raises.
const QString kTitle = QStringLiteral("Velmora");

} // namespace

ContextMenu::ContextMenu(ActionRegistry& actions, FileListAccess access, QWidget* parent)
    : QMenu(tr("Contextuel"), parent), a_(std::move(access))
{
    setObjectName(QStringLiteral("mcontextuel"));
    // Each entry takes its action from the registry by object name; a null handler adds the action
    // to the menu without connecting anything to it here.
    const auto entry = [&](const char* name, void (ContextMenu::*handler)()) {
        QAction* a = actions.Get(name);
        addAction(a);
        if (handler)
            connect(a, &QAction::triggered, this, handler);
    };
    const auto separator = [this](const char* name) {
        addSeparator()->setObjectName(QLatin1String(name));
    };
    entry("mdelete", &ContextMenu::mdelete_Click);
    entry("mopen", &ContextMenu::mopen_Click);
    entry("mpropertyes", &ContextMenu::mpropertyes_Click);
    entry("mprint", &ContextMenu::mprint_Click);
    entry("mexec", &ContextMenu::mexec_Click);
    entry("mexplorer", &ContextMenu::mexplorer_Click);
    separator("msep1");
    entry("maddfavorites", nullptr);
    // The submenu and its menu action both carry the name myourfav; it lists kFavouriteSlots
    // actions, slot 0 first.
    QMenu* myourfav = addMenu(tr("Your &Favourites"));
    myourfav->setObjectName(QStringLiteral("myourfav"));
    myourfav->menuAction()->setObjectName(QStringLiteral("myourfav"));
    for (int i = 0; i < kFavouriteSlots; ++i)
        myourfav->addAction(actions.ListFavourite(i));
    separator("msep5");
    entry("msearch", &ContextMenu::msearch_Click);
    entry("mfirst", &ContextMenu::mfirst_Click);
    entry("mlast", &ContextMenu::mlast_Click);
    entry("mmiddle", &ContextMenu::mmiddle_Click);
    separator("msep7");
    entry("Mselectall", nullptr);
    entry("munselect", nullptr);
    entry("minvert", nullptr);
    separator("msep8");
    entry("mstart", nullptr);
    entry("mpreview", nullptr);
    entry("mmanualy", nullptr);
    separator("msep9");
    entry("meditname", nullptr);
    QAction* editName = actions.Get("meditname");
    editName->setShortcutContext(Qt::WidgetShortcut); // shown only: the list handles F2
    // Edit name and clear typed get their own lambdas here, and both do nothing while a run is on.
    connect(editName, &QAction::triggered, this, [this]() {
        if (!a_.busy())
            a_.list->EditNewName();
    });
    entry("mcleartyped", nullptr);
    QAction* clearTyped = actions.Get("mcleartyped");
    connect(clearTyped, &QAction::triggered, this, [this]() {
        if (!a_.busy())
            a_.model->ClearEditedNames();
    });
    // Checked each time the menu opens, so Clear typed is enabled only while the model holds
    // edited names.
    connect(this, &QMenu::aboutToShow, this,
            [this, clearTyped]() { clearTyped->setEnabled(!a_.model->EditedNames().isEmpty()); });
}

QString ContextMenu::CurrentPath() const
{
    // A valid index at or past Count() also gives the empty path.
    const QModelIndex current = a_.list->currentIndex();
    if (!current.isValid() || current.row() >= a_.model->Count())
        return QString();
    return JoinPath(NameFromBytes(a_.directory()), a_.model->Name(current.row()));
}

void ContextMenu::SelectEntry(int row)
{
    // Rows out of range are ignored, so First, Last and Middle do nothing on an empty list, where
    // Last asks for -1 and MiddleIndex gives -1.
    if (row < 0 || row >= a_.model->Count())
        return;
    const QModelIndex index = a_.model->index(row, 0);
    // Select without Clear adds the row to whatever is already selected.
    a_.list->selectionModel()->select(index,
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    a_.list->scrollTo(index);
}

void ContextMenu::mdelete_Click()
{
    if (a_.busy())
        return;
    // One flag per model row in order, so flag i stands for model row i; a nonzero flag marks a
    // selected row.
    const std::vector<char> rows = a_.selection();
    const QString dir = NameFromBytes(a_.directory());
    FileOperation op; // undo allowed: to the trash, after the confirmation question
    op.SetPrompt(a_.prompt);
    op.ClearSources();
    op.ClearDestinations();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i])
            op.AddSource(JoinPath(dir, a_.model->Name(int(i))));
    }
    // With no flag set nothing is deleted and the list is not refreshed.
    if (op.Sources().isEmpty()) {
        a_.prompt->Message(tr("Select the files to delete first."), kTitle);
        return;
    }
    if (!op.DeleteFiles()) {
        a_.prompt->Message(tr("Error during process."), kTitle);
        return;
    }
    a_.refresh(); // panel 3 the new count, panel 4 "0"
}

void ContextMenu::mopen_Click()
{
    ShellVerb(*a_.prompt, CurrentPath(), QStringLiteral("Open"), a_.launcher());
}

void ContextMenu::mprint_Click()
{
    ShellVerb(*a_.prompt, CurrentPath(), QStringLiteral("Print"), a_.launcher());
}

void ContextMenu::mpropertyes_Click()
{
    // The dialog belongs to the window the list is in.
    QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    // The callback builds the dialog only when ReadFileProperties gives rows and returns false
    // otherwise; the dialog is modeless and deletes itself when closed.
    const int code = ShowProperties(CurrentPath(), a_.launcher(), [window](const QByteArray& path) {
        const std::optional<FilePropertyRows> rows = ReadFileProperties(path);
        if (!rows)
            return false;
        auto* dialog = new FilePropertiesDialog(*rows, window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        return true;
    });
    // A code of 32 or less counts as failure, the same bound mexec_Click uses for its start
    // result.
    if (code <= 32)
        a_.prompt->Message(tr("Internal Error ...."), kTitle);
}

void ContextMenu::mexec_Click()
{
    const std::optional<QString> line =
        a_.prompt->Input(tr("Type the command line of a program; Velmora starts it in the current "
                            "directory. Quotes group words as in a shell; no shell is run."),
                         tr("Run"), QString());
    // A cancelled prompt gives no value; a line of blanks is dropped as well.
    if (!line || line->trimmed().isEmpty())
        return;
    const StartResult result = StartCommandLine(*line, a_.directory(), a_.launcher());
    // A message from StartCommandLine is shown in preference to the code; only without one does a
    // code of 32 or less go to ShowShellError.
    if (!result.message.isEmpty())
        a_.prompt->Message(result.message, kTitle);
    else if (result.code <= 32)
        ShowShellError(*a_.prompt, result.code);
}

void ContextMenu::mexplorer_Click()
{
    ShellVerb(*a_.prompt, NameFromBytes(a_.directory()), QStringLiteral("Explore"), a_.launcher());
}

void ContextMenu::msearch_Click()
{
    const std::optional<QString> answer =
        a_.prompt->Input(tr("Enter file to search"), tr("Search"), QString());
    if (!answer || answer->isEmpty())
        return;
    // The names are copied in model order, so the index SearchIndex returns is a model row.
    QStringList names;
    for (int i = 0; i < a_.model->Count(); ++i)
        names << a_.model->Name(i);
    const int row = SearchIndex(names, *answer);
    if (row < 0) {
        a_.prompt->Message(tr("File not found"), kTitle);
        return;
    }
    SelectEntry(row);
}

void ContextMenu::mfirst_Click()
{
    SelectEntry(0);
}

void ContextMenu::mlast_Click()
{
    SelectEntry(a_.model->Count() - 1);
}

void ContextMenu::mmiddle_Click()
{
    SelectEntry(MiddleIndex(a_.model->Count()));
}
