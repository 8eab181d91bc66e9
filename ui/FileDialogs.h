#pragma once
// The file dialog of the desktop program: QFileDialog owned by a window.
#include "shell/CommonDialogs.h"
#include <QPointer>
#include <QStringList>
#include <QWidget>

// "EXE (*.exe)" for each filter. "*.*" is every file on Linux, where most names (programs
// above all) have no dot.
QStringList NameFilters(const QList<FileFilter>& filters);

class WidgetFileDialogs : public FileDialogs
{
public:
    explicit WidgetFileDialogs(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }
    QString GetFileName(const FileDialogRequest& request) override;

private:
    QPointer<QWidget> owner_;
};
