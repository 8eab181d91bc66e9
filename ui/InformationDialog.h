#pragma once
// The information window: the usage statistics in five lines.
#include "settings/AppSettings.h"
#include <QDialog>
#include <QString>

// The five lines, each ended by CR LF; numbers as " 12" (a leading space, or the minus sign).
QString InfoText(const AppSettings& statistics);

class InformationDialog : public QDialog
{
    Q_OBJECT
public:
    explicit InformationDialog(const AppSettings& statistics, QWidget* parent = nullptr);

public slots:
    void Command1_Click();
};
