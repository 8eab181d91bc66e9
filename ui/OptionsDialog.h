#pragma once
// The Options dialog: journals, copy or rename, programs launched around each file, window
// placement, the files the list includes and the names other systems accept. It edits the
// settings in memory; OK checks the journals and programs as a run will use them before it
// writes anything.
#include <QDialog>

struct AppSettings;
class FileDialogs;
class Prompt;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    // `settings` must outlive the dialog; OK writes into it.
    OptionsDialog(AppSettings& settings, FileDialogs& files, Prompt& prompt,
                  QWidget* parent = nullptr);

signals:
    // OK wrote the settings: the main window refreshes its file list and labels.
    void SettingsApplied();

public slots:
    void Check1_Click();
    void Check2_Click();
    void Command3_Click(); // before each file
    void Command1_Click(); // after each file
    void Command2_Click(); // at the end
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void FormLoad();
    void PickProgram(QLineEdit* box);

    AppSettings& settings_;
    FileDialogs& files_;
    Prompt& prompt_;

    QGroupBox* Frame1_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    QGroupBox* Frame3_ = nullptr;
    QGroupBox* Frame4_ = nullptr;
    QGroupBox* Frame5_ = nullptr;
    QGroupBox* Frame6_ = nullptr; // names other systems accept
    QRadioButton* Option1_ = nullptr;
    QRadioButton* Option2_ = nullptr;
    QRadioButton* Option3_ = nullptr;
    QRadioButton* Option4_ = nullptr;
    QCheckBox* Check1_[2] = {};
    QCheckBox* Check2_ = nullptr;
    QCheckBox* Check3_ = nullptr;
    QCheckBox* Check4_ = nullptr;
    QCheckBox* Check5_ = nullptr;
    // Trees: the folders below, how deep, the folders themselves, a counter per folder.
    QCheckBox* Subfolders_ = nullptr;
    QSpinBox* SubfolderDepth_ = nullptr;
    QCheckBox* Folders_ = nullptr;
    QCheckBox* CounterPerFolder_ = nullptr;
    QCheckBox* Check6_[3] = {}; // posix, windows, ascii
    QCheckBox* Companions_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QLineEdit* Text4_ = nullptr;
    QLineEdit* Text5_ = nullptr;
    QLineEdit* Text6_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* HistoryLabel_ = nullptr;
    QSpinBox* HistoryLimit_ = nullptr; // runs the history keeps; 0: none recorded
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};
