#pragma once
// The attributes dialog: read-only everywhere; hidden, system and archive only where the
// volume keeps them (FAT). OK gives the AttributeChoice that later runs apply.
#include "dates/Attributes.h"
#include <QByteArray>
#include <QDialog>

class QCheckBox;

// True when `directory` lies on a FAT volume, the only kind that keeps hidden, system and
// archive bits.
bool IsFatVolume(const QByteArray& directory);

class AttributesDialog : public QDialog
{
    Q_OBJECT
public:
    // `current` is the program's choice: Cancel gives it back disarmed with its bits unchanged.
    AttributesDialog(const AttributeChoice& current, bool fatVolume, QWidget* parent = nullptr);

    AttributeChoice Result() const { return choice_; }

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    AttributeChoice choice_;
    QCheckBox* Check1_;
    QCheckBox* Archive_;
    QCheckBox* ReadOnly_;
    QCheckBox* System_;
    QCheckBox* Hidden_;
};
