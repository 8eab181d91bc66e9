#pragma once
// Small helpers shared by the fixed-size dialogs: their window flags and centring on the screen.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// A fixed border and a title, without the close box and the minimise and maximise buttons.
inline Qt::WindowFlags FixedDialogFlags(bool toolWindow = false)
{
    return (toolWindow ? Qt::Tool : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

// Places the window in the middle of the screen that holds its parent (or the primary one).
inline void CenterOnScreen(QWidget* window)
{
    QScreen* screen = window->parentWidget() ? window->parentWidget()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    window->move(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2);
}
