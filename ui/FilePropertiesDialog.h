#pragma once
// Velmora's own properties window, shown when no file manager answers: name, folder, type,
// size, permissions, owner and times of one file.
#include "shell/FileProperties.h"
#include <QDialog>

class FilePropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    FilePropertiesDialog(const FilePropertyRows& rows, QWidget* parent = nullptr);
};
