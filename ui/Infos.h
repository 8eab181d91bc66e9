#pragma once
// The information window: the usage statistics in five lines.
#include <QDialog>
#include <QString>

class QSettings;

struct InfoStatistics
{
    QString FirstDateUse;
    QString LastUseDate;
    QString LastUseTime;
    qint32 NumberOfRuns = 1;
    qint32 NumberOFiles = 0;
    QString LastDirectory;
};
// The statistics as the settings store holds them (group "Param"); a missing or unreadable
// number counts as its default.
InfoStatistics ReadInfoStatistics(QSettings& store);

// The five lines, each ended by CR LF; numbers as " 12" (a leading space, or the minus sign).
QString InfoText(const InfoStatistics& statistics);

class Infos : public QDialog
{
    Q_OBJECT
public:
    explicit Infos(const InfoStatistics& statistics, QWidget* parent = nullptr);

public slots:
    void Command1_Click();
};
