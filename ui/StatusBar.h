#pragma once
// The main window's status bar: six panels (messages, the file in hand, the entries listed,
// the entries selected, today's date and the time, the last two kept current by the bar).
#include <QStatusBar>

class QLabel;
class QTimer;

class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    // Panels are numbered 1 to 6; a text is shown as it stands.
    void SetPanel(int panel, const QString& text);
    QString Panel(int panel) const;

private:
    void Tick();

    QLabel* panels_[6] = {};
    QTimer* clock_ = nullptr;
};
