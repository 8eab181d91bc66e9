/*
 * Gives each control under a window a screen-reader description from its tooltip. Controls that
 * are not buttons, group boxes or labels, and have no name yet, also get a name from their buddy
 * label's caption or else from their tooltip's first line.
 */
#include "ui/Accessibility.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QWidget>

namespace {

// Strips the access-key marks while keeping literal ampersands: "Save && &Exit" becomes "Save &
// Exit".
QString Caption(QString text)
{
    // "&&" is a literal ampersand; a single "&" marks the access key.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.trimmed();
}

} // namespace

void NameControlsForAccessibility(QWidget* root)
{
    if (!root)
        return;
    QHash<QWidget*, QString> labelled;
    // A widget that is the buddy of several labels keeps the caption of the last label found.
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->buddy())
            labelled.insert(label->buddy(), Caption(label->text()));
    }
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString tip = w->toolTip().trimmed();
        if (w->accessibleDescription().isEmpty() && !tip.isEmpty())
            w->setAccessibleDescription(tip);
        if (!w->accessibleName().isEmpty())
            continue;
        // Buttons, frames and labels are read by their captions, which may change.
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) ||
            qobject_cast<QLabel*>(w))
            continue;
        QString name = labelled.value(w);
        if (name.isEmpty())
            name = tip.section(QLatin1Char('\n'), 0, 0);
        if (!name.isEmpty())
            w->setAccessibleName(name);
    }
}
