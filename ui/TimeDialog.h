#pragma once
// The time picker: hours, minutes and seconds in three lists. Its result is sChosenTime,
// "hh:mm:ss" after OK and "??:??:??" after Cancel (or any other way of closing it).
#include <QDialog>

class Prompt;
class QComboBox;

class TimeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TimeDialog(Prompt& prompt, QWidget* parent = nullptr);

    QString sChosenTime() const { return sChosenTime_; }

    static inline const QString kNoTime = QStringLiteral("??:??:??");

public slots:
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

protected:
    void reject() override;

private:
    Prompt& prompt_;
    QComboBox* Combo1_;
    QComboBox* Combo2_;
    QComboBox* Combo3_;
    QString sChosenTime_ = kNoTime;
};
