#include "ui/WidgetPrompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QString TitleOr(const QString& title)
{
    return title.isEmpty() ? QStringLiteral("Velmora") : title;
}

// A busy pointer set for a run must not hide the pointer a dialog needs.
class NormalPointer
{
public:
    NormalPointer() : busy_(QApplication::overrideCursor() != nullptr)
    {
        if (busy_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer()
    {
        if (busy_)
            QApplication::restoreOverrideCursor();
    }
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    bool busy_;
};

} // namespace

void WidgetPrompt::Message(const QString& text, const QString& title)
{
    NormalPointer pointer;
    QMessageBox box(QMessageBox::NoIcon, TitleOr(title), text, QMessageBox::Ok, owner_);
    box.exec();
}

bool WidgetPrompt::Question(const QString& text, const QString& title)
{
    NormalPointer pointer;
    QMessageBox box(QMessageBox::Question, TitleOr(title), text,
                    QMessageBox::Ok | QMessageBox::Cancel, owner_);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> WidgetPrompt::Input(const QString& prompt, const QString& title,
                                           const QString& defaultAnswer)
{
    NormalPointer pointer;
    QInputDialog dialog(owner_);
    dialog.setWindowTitle(TitleOr(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultAnswer);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}
