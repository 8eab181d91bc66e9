#pragma once
// The picture of a screen on the main window: a click places the window where it points on
// the real screen, a click with Shift centres it. Positions are in twips, as the window keeps
// its place in the settings.
#include <QLabel>
#include <functional>

class ScreenPicture : public QLabel
{
public:
    static constexpr int kTwipsPerPixel = 15;

    ScreenPicture(QWidget* parent, std::function<void()> centre,
                  std::function<void(double, double)> place);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> centre_;
    std::function<void(double, double)> place_;
    double x_ = 0;
    double y_ = 0;
    bool pressed_ = false;
};
