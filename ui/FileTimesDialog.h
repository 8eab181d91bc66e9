#pragma once
// The file date and time dialog: for the creation, last-access and last-write times, a date
// from the calendar and a time from the time picker, or "Keep". OK gives the FileTimeChoice
// that later runs apply. Linux cannot set a creation time: that row is shown but disabled.
#include "dates/FileTimes.h"
#include <QDate>
#include <QDialog>
#include <QTime>
#include <functional>
#include <optional>

class Prompt;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// What a volume keeps of the times it is given. A time outside it would be stored as another
// time without a word, so the dialog refuses it.
struct VolumeTimeLimits
{
    qint64 minSecs = 0;          // seconds since 1970-01-01 UTC
    qint64 maxSecs = 4294967295; // 2106-02-07 06:28:15 UTC
    bool fat = false;            // write times in steps of 2 s, access dates without a time
};
// The limits of the volume that holds `directory`: FAT ones on a FAT volume, 2038 where the
// volume cannot store later times (tried on an unnamed temporary file), else the default.
VolumeTimeLimits TimeLimitsOf(const QByteArray& directory);
// Why `local`, chosen for the row `rowName`, cannot be stored; empty when it can.
QString TimeProblem(const QString& rowName, const QDateTime& local, bool accessTime,
                    const VolumeTimeLimits& limits);

class FileTimesDialog : public QDialog
{
    Q_OBJECT
public:
    // `current` is the program's choice: Cancel gives it back disarmed, OK replaces what the
    // rows say. `limits` are those of the directory the runs work in.
    FileTimesDialog(const FileTimeChoice& current, Prompt& prompt, QWidget* parent = nullptr,
                    const VolumeTimeLimits& limits = VolumeTimeLimits());

    // The choice after the dialog closed (disarmed until OK).
    FileTimeChoice Result() const { return choice_; }

    // Seams for the calendar and the time picker; by default they are shown modally.
    using DatePicker = std::function<bool(QDate&)>;
    using TimePicker = std::function<QString()>; // "hh:mm:ss" or "??:??:??"
    void SetDatePicker(DatePicker picker) { pickDate_ = std::move(picker); }
    void SetTimePicker(TimePicker picker) { pickTime_ = std::move(picker); }

    static inline const QString kNoDate = QStringLiteral("?\?/?\?/????");

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    struct Row
    {
        QString name;
        QCheckBox* keep = nullptr;
        QPushButton* dateButton = nullptr;
        QLabel* dateLabel = nullptr;
        QPushButton* timeButton = nullptr;
        QLabel* timeLabel = nullptr;
        QDate date; // the chosen date the label shows; null until one is chosen
        QTime time; // the chosen time the label shows; null until one is chosen
    };
    void PickDate(Row& row);
    void PickTime(Row& row);
    void SetKept(Row& row);
    // The row's date-time when both a date and a time were chosen.
    std::optional<QDateTime> Chosen(const Row& row) const;

    Prompt& prompt_;
    FileTimeChoice choice_;
    VolumeTimeLimits limits_;
    DatePicker pickDate_;
    TimePicker pickTime_;
    QCheckBox* Check1_ = nullptr;
    QWidget* Picture1_ = nullptr;
    Row rows_[3]; // Created, Access, Modified
};
