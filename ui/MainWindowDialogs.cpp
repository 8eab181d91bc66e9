// The main window's other windows: Options, the favourites and their organiser, file times,
// attributes, statistics, about and help, and the shell services they use. Each is modal for
// the application but shown without a nested event loop, so that nothing waits in exec()
// while a test or the window's timers go on.
#include "ui/MainWindow.h"

#include "base/RawName.h"
#include "naming/RenameScript.h"
#include "settings/Favourites.h"
#include "shell/Prompt.h"
#include "shell/ShellExecute.h"
#include "ui/AboutDialog.h"
#include "ui/AttributesDialog.h"
#include "ui/FavouritesDialog.h"
#include "ui/FileDialogs.h"
#include "ui/FileListModel.h"
#include "ui/FileTimesDialog.h"
#include "ui/Help.h"
#include "ui/InformationDialog.h"
#include "ui/OptionsDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>

namespace {

void ShowModal(QDialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

} // namespace

void MainWindow::ShowInformation()
{
    ShowModal(new InformationDialog(settings_, this));
}

void MainWindow::ChooseFileTimes()
{
    // A run took its choices when it started: a new choice waits for the next one.
    auto* dialog = new FileTimesDialog(fileTimes_, prompt_, this, TimeLimitsOf(currentDir_));
    connect(dialog, &QDialog::finished, this, [this, dialog]() { fileTimes_ = dialog->Result(); });
    ShowModal(dialog);
}

void MainWindow::ChooseAttributes()
{
    auto* dialog = new AttributesDialog(attributes_, IsFatVolume(currentDir_), this);
    connect(dialog, &QDialog::finished, this, [this, dialog]() { attributes_ = dialog->Result(); });
    ShowModal(dialog);
}

void MainWindow::ShowHelp()
{
    OpenHelp(prompt_);
}

void MainWindow::ShowAbout()
{
    ShowModal(new AboutDialog(this, QCoreApplication::applicationVersion()));
}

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

void MainWindow::LoadScript()
{
    const QString path = ShowFileDialog(
        FileDialogSeam(), 1, tr("Load a script"), QString(),
        {{tr("JavaScript"), QStringLiteral("*.js")}, {tr("All files"), QStringLiteral("*")}},
        NameFromBytes(currentDir_), QStringLiteral("js"));
    if (path.isEmpty())
        return;
    QString script;
    if (const QString error = ReadScriptFile(QFile::encodeName(path), &script); !error.isEmpty()) {
        prompt_.Message(error.left(1).toUpper() + error.mid(1) + QLatin1Char('.'));
        return;
    }
    ruleEditor_->SetScriptText(script);
}

void MainWindow::ShowOptions()
{
    // A run took its settings when it started; the list it walks must not be reloaded.
    if (run_.on)
        return;
    auto* dialog = new OptionsDialog(settings_, FileDialogSeam(), prompt_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    connect(dialog, &OptionsDialog::SettingsApplied, this, [this]() {
        model_->ClearEditedNames(); // an option may change every new name
        RefreshAll();               // the filters: files and directories; panel 3 the new count
        UpdateJournalLabels();
        ShowTreeChoices();
    });
    dialog->show();
}

void MainWindow::OrganiseFavourites()
{
    if (run_.on)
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
    if (run_.on)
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

void MainWindow::AddDirectoryToFavourites()
{
    // Not trimmed: a blank at the end of a directory's name is part of it.
    if (AddFavourite(settings_.Favourites, NameFromBytes(currentDir_)) ==
        AddFavouriteResult::Duplicate) {
        QApplication::beep();
        prompt_.Message(tr("This directory is already in your favourites"));
        return;
    }
    UpdateFavouriteMenus();
}

void MainWindow::OpenFavouriteSlot(int slot)
{
    const QString path = settings_.Favourites.value(slot);
    if (IsEmptySlot(path) || run_.on)
        return;
    GoToFavourite(path);
}
