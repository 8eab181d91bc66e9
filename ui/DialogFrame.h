#pragma once
// Small helpers shared by the fixed-size dialogs: their window flags and centring on the screen.
#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <utility>

// A fixed border and a title, without the close box and the minimise and maximise buttons.
inline Qt::WindowFlags FixedDialogFlags(bool toolWindow = false)
{
    return (toolWindow ? Qt::Tool : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

// A border that can be resized and a maximise button, without the close box: the dialogs whose
// lists and paths take the room they are given.
inline Qt::WindowFlags ResizableDialogFlags(bool toolWindow = false)
{
    return FixedDialogFlags(toolWindow) | Qt::WindowMaximizeButtonHint;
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

// The frame both choice dialogs share: the master box, its panel (shown while it is ticked),
// then Cancel and OK on the right, OK the default. Returns {OK, Cancel} for the caller to
// connect.
inline std::pair<QPushButton*, QPushButton*> LayOutChoiceDialog(QDialog* dialog, QCheckBox* master,
                                                                QWidget* panel)
{
    auto* cmdCancel =
        new QPushButton(QCoreApplication::translate("DialogFrame", "&Cancel"), dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QCoreApplication::translate("DialogFrame", "Cancel your selection"));
    cmdCancel->setAutoDefault(false);
    auto* cmdOK = new QPushButton(QCoreApplication::translate("DialogFrame", "&OK"), dialog);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QCoreApplication::translate("DialogFrame", "Save settings"));
    cmdOK->setDefault(true);
    QObject::connect(master, &QCheckBox::toggled, panel, &QWidget::setVisible);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(master);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return {cmdOK, cmdCancel};
}
