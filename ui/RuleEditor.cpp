#include "ui/RuleEditor.h"

#include <QWidget>

RuleEditor::RuleEditor(QWidget* host) : QObject(host), host_(host) {}

RuleEditor::~RuleEditor() = default;

CapturedRules RuleEditor::Capture() const
{
    return CapturedRules{};
}

void RuleEditor::SetExpressionText(const QString&) {}

bool RuleEditor::FocusControl(const QString& objectName)
{
    QWidget* w = host_->findChild<QWidget*>(objectName);
    if (!w)
        return false;
    if (w->isVisibleTo(host_))
        w->setFocus();
    return true;
}
