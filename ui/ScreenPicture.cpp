/*
 * Turns mouse positions over the label into twips, 15 per pixel, and reports clicks: a left press
 * with Shift alone calls the centring callback, and a left release inside the label calls the
 * placing callback with the last position.
 */
#include "ui/ScreenPicture.h"

#include <QMouseEvent>

ScreenPicture::ScreenPicture(QWidget* parent, std::function<void()> centre,
                             std::function<void(double, double)> place)
    : QLabel(parent), centre_(std::move(centre)), place_(std::move(place))
{
    setMouseTracking(true);
}

void ScreenPicture::mouseMoveEvent(QMouseEvent* event)
{
    x_ = event->position().x() * kTwipsPerPixel;
    y_ = event->position().y() * kTwipsPerPixel;
}

void ScreenPicture::mousePressEvent(QMouseEvent* event)
{
    x_ = event->position().x() * kTwipsPerPixel;
    y_ = event->position().y() * kTwipsPerPixel;
    const auto mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->button() == Qt::LeftButton && mods == Qt::ShiftModifier)
        centre_();
    pressed_ = event->button() == Qt::LeftButton;
}

void ScreenPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that ends outside the label places nothing.
    if (pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        place_(x_, y_);
    pressed_ = false;
}
