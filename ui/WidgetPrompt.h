/*
 * Declares the desktop Prompt. Every dialog it opens is parented to an owner widget, which can be
 * given at construction or changed later with SetOwner.
 */
#pragma once
// The prompt of the desktop program: message and input boxes owned by a window.
#include "shell/Prompt.h"
#include <QPointer>
#include <QWidget>

class WidgetPrompt : public Prompt
{
public:
    explicit WidgetPrompt(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }

    void Message(const QString& text, const QString& title = QString()) override;
    bool Question(const QString& text, const QString& title = QString()) override;
    std::optional<QString> Input(const QString& prompt, const QString& title,
                                 const QString& defaultAnswer) override;
    void Information(const QString& text, const QString& title = QString()) override;
    WalkAnswer InputInWalk(const QString& prompt, const QString& title,
                           const QString& defaultAnswer) override;

private:
    // QPointer turns null when the owner is destroyed, so later dialogs open without a parent.
    QPointer<QWidget> owner_;
};
