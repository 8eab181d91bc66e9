#pragma once
// The about box: name and version, terms of use, how to reach the author, and three links.
#include <QDialog>

class QLabel;

// The web page of the author's town (the home page and the e-mail address are AppSettings').
QString TownPageAddress();

// The text of Label1: it begins with a line break and ends with the line of thanks.
QString AboutText(const QString& version);

class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    // `version` empty: the application's version.
    explicit AboutDialog(QWidget* parent = nullptr, const QString& version = QString());

public slots:
    void Picture1_Click();
    void Label3_Click();
    void lblTitle_Click();
    void cmdOK_Click();
};
