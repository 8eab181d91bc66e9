#include "ui/ContextMenu.h"

#include "base/RawName.h"
#include "settings/AppSettings.h"
#include "settings/Favourites.h"
#include "shell/CSHFileOp.h"
#include "shell/FileProperties.h"
#include "shell/Prompt.h"
#include "shell/ShellExecute.h"
#include "ui/FileListModel.h"
#include "ui/FileListView.h"
#include "ui/FilePropertiesDialog.h"
#include "ui/fmain.h"

#include <QAction>
#include <QListView>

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

int SearchIndex(const QStringList& names, const QString& text)
{
    const int n = int(names.size());
    for (int k = 1; k <= n; ++k) {
        const int i = k % n;
        if (names.at(i).compare(text, Qt::CaseInsensitive) == 0 ||
            ShownName(names.at(i)).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace {

const QString kTitle = QStringLiteral("Velmora");

} // namespace

ContextMenu::ContextMenu(fmain& window) : QMenu(tr("Contextuel"), &window), w_(window)
{
    setObjectName(QStringLiteral("mcontextuel"));
    const auto entry = [this](const char* name, const QString& caption, auto handler) {
        QAction* a = addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    const auto separator = [this](const char* name) {
        addSeparator()->setObjectName(QLatin1String(name));
    };
    entry("mdelete", tr("&Delete"), [this]() { mdelete_Click(); });
    entry("mopen", tr("&Open"), [this]() { mopen_Click(); });
    entry("mpropertyes", tr("&Properties"), [this]() { mpropertyes_Click(); });
    entry("mprint", tr("&Print"), [this]() { mprint_Click(); });
    entry("mexec", tr("E&xecute dialog"), [this]() { mexec_Click(); });
    entry("mexplorer", tr("E&xplorer"), [this]() { mexplorer_Click(); });
    separator("msep1");
    entry("maddfavorites", tr("&Add to Your Favourites"), [this]() { w_.madddirectory_Click(); });
    QMenu* myourfav = addMenu(tr("Your &Favourites"));
    myourfav->setObjectName(QStringLiteral("myourfav"));
    myourfav->menuAction()->setObjectName(QStringLiteral("myourfav"));
    for (int i = 0; i < kFavouriteSlots; ++i) {
        QAction* a = myourfav->addAction(QString());
        a->setObjectName(QStringLiteral("mnufav(%1)").arg(i));
        // The same command as the menu bar's entry.
        connect(a, &QAction::triggered, this, [this, i]() { w_.menufav_Click(i); });
        mnufav_ << a;
    }
    separator("msep5");
    entry("msearch", tr("Search"), [this]() { msearch_Click(); });
    entry("mfirst", tr("&First"), [this]() { mfirst_Click(); });
    entry("mlast", tr("&Last"), [this]() { mlast_Click(); });
    entry("mmiddle", tr("Mid&dle"), [this]() { mmiddle_Click(); });
    separator("msep7");
    entry("Mselectall", tr("Select All"), [this]() { w_.Command1_Click(); });
    entry("munselect", tr("Unselect"), [this]() { w_.Command2_Click(); });
    entry("minvert", tr("Invert"), [this]() { w_.Command4_Click(); });
    separator("msep8");
    entry("mstart", tr("Start"), [this]() { w_.Command3_Click(); });
    entry("mpreview", tr("Preview"), [this]() { w_.Command6_Click(); });
    entry("mmanualy", tr("Rename manualy"), [this]() { w_.Command5_Click(); });
    separator("msep9");
    QAction* editName = entry("meditname", tr("Type the new name"), [this]() {
        if (!w_.running_)
            w_.File1_->EditNewName();
    });
    editName->setShortcut(QKeySequence(Qt::Key_F2)); // shown only: the list handles the key
    editName->setShortcutContext(Qt::WidgetShortcut);
    QAction* clearTyped = entry("mcleartyped", tr("Clear the typed names"), [this]() {
        if (!w_.running_)
            w_.model_->ClearEditedNames();
    });
    connect(this, &QMenu::aboutToShow, this,
            [this, clearTyped]() { clearTyped->setEnabled(!w_.model_->EditedNames().isEmpty()); });
}

void ContextMenu::UpdateFavourites(const QStringList& favourites)
{
    for (int i = 0; i < int(mnufav_.size()); ++i)
        mnufav_.at(i)->setText(FavouriteCaption(i, favourites.value(i)));
}

QString ContextMenu::CurrentPath() const
{
    const QModelIndex current = w_.File1_->currentIndex();
    if (!current.isValid() || current.row() >= w_.model_->Count())
        return QString();
    return JoinPath(NameFromBytes(w_.currentDir_), w_.model_->Name(current.row()));
}

void ContextMenu::SelectEntry(int row)
{
    if (row < 0 || row >= w_.model_->Count())
        return;
    const QModelIndex index = w_.model_->index(row, 0);
    w_.File1_->selectionModel()->select(index,
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w_.File1_->scrollTo(index);
}

void ContextMenu::mdelete_Click()
{
    if (w_.running_)
        return;
    const std::vector<char> rows = w_.SelectedRows();
    const QString dir = NameFromBytes(w_.currentDir_);
    CSHFileOp op; // undo allowed: to the trash, after the confirmation question
    op.SetParentWnd(&w_.prompt_);
    op.ClearSourceFiles();
    op.ClearDestFiles();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i])
            op.AddSourceFile(JoinPath(dir, w_.model_->Name(int(i))));
    }
    if (op.SourceFiles().isEmpty()) {
        w_.prompt_.Message(tr("Select the files to delete first."), kTitle);
        return;
    }
    if (!op.DeleteFiles()) {
        w_.prompt_.Message(tr("Error during process."), kTitle);
        return;
    }
    w_.RefreshFileList(); // panel 3 the new count, panel 4 "0"
}

void ContextMenu::mopen_Click()
{
    ShellVerb(w_.prompt_, CurrentPath(), QStringLiteral("Open"), w_.ShellLauncher());
}

void ContextMenu::mprint_Click()
{
    ShellVerb(w_.prompt_, CurrentPath(), QStringLiteral("Print"), w_.ShellLauncher());
}

void ContextMenu::mpropertyes_Click()
{
    fmain* window = &w_;
    const int code =
        ShowProperties(CurrentPath(), w_.ShellLauncher(), [window](const QByteArray& path) {
            const std::optional<FilePropertyRows> rows = ReadFileProperties(path);
            if (!rows)
                return false;
            auto* dialog = new FilePropertiesDialog(*rows, window);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
            return true;
        });
    if (code <= 32)
        w_.prompt_.Message(tr("Internal Error ...."), kTitle);
}

void ContextMenu::mexec_Click()
{
    const std::optional<QString> line =
        w_.prompt_.Input(tr("Type the command line of a program; Velmora starts it in the current "
                            "directory. Quotes group words as in a shell; no shell is run."),
                         tr("Run"), QString());
    if (!line || line->trimmed().isEmpty())
        return;
    const StartResult result = StartCommandLine(*line, w_.currentDir_, w_.ShellLauncher());
    if (!result.message.isEmpty())
        w_.prompt_.Message(result.message, kTitle);
    else if (result.code <= 32)
        ShowShellError(w_.prompt_, result.code);
}

void ContextMenu::mexplorer_Click()
{
    ShellVerb(w_.prompt_, NameFromBytes(w_.currentDir_), QStringLiteral("Explore"),
              w_.ShellLauncher());
}

void ContextMenu::msearch_Click()
{
    const std::optional<QString> answer =
        w_.prompt_.Input(tr("Enter file to search"), tr("Search"), QString());
    if (!answer || answer->isEmpty())
        return;
    QStringList names;
    for (int i = 0; i < w_.model_->Count(); ++i)
        names << w_.model_->Name(i);
    const int row = SearchIndex(names, *answer);
    if (row < 0) {
        w_.prompt_.Message(tr("File not found"), kTitle);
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
    SelectEntry(w_.model_->Count() - 1);
}

void ContextMenu::mmiddle_Click()
{
    SelectEntry(MiddleIndex(w_.model_->Count()));
}
