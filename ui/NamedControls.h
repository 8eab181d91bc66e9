#pragma once
// Controls made under their objectName, the name the window's parts and the tests find them by.
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QSizePolicy>
#include <QString>
#include <QWidget>

// What a hidden control leaves in its layout.
enum class WhenHidden
{
    Collapses,
    KeepsPlace, // the controls beside it stay where they are while it comes and goes
};

template <class T>
T* MakeNamed(QWidget* parent, const QString& name, WhenHidden hidden = WhenHidden::Collapses)
{
    T* widget = new T(parent);
    widget->setObjectName(name);
    if (hidden == WhenHidden::KeepsPlace) {
        QSizePolicy keep = widget->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(keep);
    }
    return widget;
}
template <class T>
T* MakeNamed(QWidget* parent, const char* name, WhenHidden hidden = WhenHidden::Collapses)
{
    return MakeNamed<T>(parent, QString(QLatin1String(name)), hidden);
}

inline QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption,
                         WhenHidden hidden = WhenHidden::Collapses)
{
    auto* label = MakeNamed<QLabel>(parent, name, hidden);
    label->setText(caption);
    return label;
}

inline QLineEdit* MakeBox(QWidget* parent, const char* name, const QString& text,
                          const QString& tip, WhenHidden hidden = WhenHidden::Collapses)
{
    auto* box = MakeNamed<QLineEdit>(parent, name, hidden);
    box->setText(text);
    box->setToolTip(tip);
    return box;
}
