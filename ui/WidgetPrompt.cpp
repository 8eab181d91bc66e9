/*
 * Implements the Prompt interface with modal Qt dialogs parented to owner_, using a fixed program
 * title whenever the caller passes none. Each method holds a NormalPointer while its dialog runs,
 * so a wait cursor set during a run gives way to an arrow and comes back afterwards. InputInWalk
 * builds its own dialog with a third Stop button; its answer tells an accepted text apart from
 * skipping one file (Cancel) and from ending the whole walk (Stop).
 */
#include "ui/WidgetPrompt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString TitleOr(const QString& title)
{
    // An empty title falls back to the program's name.
    return title.isEmpty() ? QStringLiteral("Velmora") : title;
}

// A busy pointer set for a run must not hide the pointer a dialog needs.
class NormalPointer
{
public:
    // busy_ records whether any override cursor was active; only then is an arrow pushed onto the
    // override stack, and the destructor pops exactly that one, leaving the earlier cursor in
    // force.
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
    // Anything other than OK, including Cancel and Escape, gives false.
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
    // Cancel or closing gives nullopt, so a caller can tell no answer from an empty answer.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void WidgetPrompt::Information(const QString& text, const QString& title)
{
    NormalPointer pointer;
    QMessageBox box(QMessageBox::Information, TitleOr(title), text, QMessageBox::Ok, owner_);
    box.exec();
}

Prompt::WalkAnswer WidgetPrompt::InputInWalk(const QString& prompt, const QString& title,
                                             const QString& defaultAnswer)
{
    NormalPointer pointer;
    QDialog dialog(owner_);
    dialog.setObjectName(QStringLiteral("InputInWalk"));
    dialog.setWindowTitle(TitleOr(title));
    auto* label = new QLabel(prompt, &dialog);
    // Plain text, so a prompt that quotes a file name is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* edit = new QLineEdit(defaultAnswer, &dialog);
    label->setBuddy(edit);
    edit->setAccessibleName(prompt);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // Cancel skips this file; Stop ends the walk.
    QPushButton* stop = buttons->addButton(QCoreApplication::translate("WidgetPrompt", "S&top"),
                                           QDialogButtonBox::DestructiveRole);
    stop->setObjectName(QStringLiteral("Stop"));
    stop->setToolTip(QCoreApplication::translate("WidgetPrompt", "Rename no more files"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setToolTip(QCoreApplication::translate("WidgetPrompt", "Keep this file's name"));
    // Needed because Stop and Cancel both close the dialog through reject; this flag is the only
    // thing that tells them apart.
    bool stopped = false;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The lambda captures locals by reference; this holds because exec runs while they are still
    // alive in this frame.
    QObject::connect(stop, &QPushButton::clicked, &dialog, [&dialog, &stopped]() {
        stopped = true;
        dialog.reject();
    });
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The default answer is selected, so typing replaces it at once.
    edit->selectAll();
    edit->setFocus();
    if (dialog.exec() == QDialog::Accepted)
        return WalkAnswer{WalkAnswer::Ok, edit->text()};
    // Cancel and Stop both return an empty text.
    return WalkAnswer{stopped ? WalkAnswer::Stop : WalkAnswer::Cancel, QString()};
}
