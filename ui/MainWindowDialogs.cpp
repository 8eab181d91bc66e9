// The main window's dialogs for file times, attributes, statistics, about and help. Each is
// modal for the application but shown without a nested event loop, so that nothing waits in
// exec() while a test or the window's timers go on.
#include "ui/AboutDialog.h"
#include "ui/AttributesDialog.h"
#include "ui/FileTimesDialog.h"
#include "ui/Help.h"
#include "ui/InformationDialog.h"
#include "ui/MainWindow.h"

#include <QCoreApplication>

namespace {

void ShowModal(QDialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

} // namespace

void MainWindow::minfos_Click()
{
    ShowModal(new InformationDialog(settings_, this));
}

void MainWindow::mdatetime_Click()
{
    // A run took its choices when it started: a new choice waits for the next one.
    auto* dialog = new FileTimesDialog(fileTimes_, prompt_, this, TimeLimitsOf(currentDir_));
    connect(dialog, &QDialog::finished, this, [this, dialog]() { fileTimes_ = dialog->Result(); });
    ShowModal(dialog);
}

void MainWindow::mattrib_Click()
{
    auto* dialog = new AttributesDialog(attributes_, IsFatVolume(currentDir_), this);
    connect(dialog, &QDialog::finished, this, [this, dialog]() { attributes_ = dialog->Result(); });
    ShowModal(dialog);
}

void MainWindow::mindex_Click()
{
    OpenHelp(prompt_);
}

void MainWindow::mapropos_Click()
{
    ShowModal(new AboutDialog(this, QCoreApplication::applicationVersion()));
}
