// The main window's Options, favourites organiser and shell services.
#include "base/RawName.h"
#include "settings/Favourites.h"
#include "shell/Prompt.h"
#include "shell/ShellExecute.h"
#include "ui/FavouritesDialog.h"
#include "ui/FileDialogs.h"
#include "ui/FileListModel.h"
#include "ui/OptionsDialog.h"
#include "ui/MainWindow.h"

void MainWindow::SetShellServices(Launcher& launcher, FileDialogs& fileDialogs)
{
    launcher_ = &launcher;
    fileDialogs_ = &fileDialogs;
}

Launcher& MainWindow::ShellLauncher() const
{
    return launcher_ ? *launcher_ : SystemLauncher();
}

FileDialogs& MainWindow::FileDialogSeam()
{
    if (!fileDialogs_) {
        ownFileDialogs_ = std::make_unique<WidgetFileDialogs>(this);
        fileDialogs_ = ownFileDialogs_.get();
    }
    return *fileDialogs_;
}

void MainWindow::moptions_Click()
{
    // A run took its settings when it started; the list it walks must not be reloaded.
    if (running_)
        return;
    auto* dialog = new OptionsDialog(settings_, FileDialogSeam(), prompt_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    connect(dialog, &OptionsDialog::SettingsApplied, this, [this]() {
        model_->ClearEditedNames(); // an option may change every new name
        RefreshAll();               // the filters: files and directories; panel 3 the new count
        UpdateJournalLabels();
    });
    dialog->show();
}

void MainWindow::morganyze_Click()
{
    if (running_)
        return;
    auto* dialog = new FavouritesDialog(
        settings_.Favourites, prompt_, [this](const QString& path) { return GoToFavourite(path); },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    connect(dialog, &FavouritesDialog::FavouritesChanged, this, &MainWindow::UpdateFavouriteMenus);
    dialog->show();
}

bool MainWindow::GoToFavourite(const QString& path)
{
    if (running_)
        return false;
    const FavouriteState state = CheckFavourite(path);
    if (state == FavouriteState::EmptySlot)
        return false;
    if (state != FavouriteState::Ready) {
        prompt_.Message(FavouriteProblemText(state));
        return false;
    }
    return SetDirectory(NameToBytes(path)); // an unreadable directory says why itself
}
