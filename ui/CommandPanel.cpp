#include "ui/CommandPanel.h"

#include "naming/Expression.h"
#include "naming/TextOps.h"
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace {

template <class T> T* Make(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    T* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                  int h)
{
    QLabel* label = Make<QLabel>(parent, name, x, y, w, h);
    label->setText(caption);
    return label;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, const QString& text, const QString& tip,
                   int x, int y, int w)
{
    QLineEdit* box = Make<QLineEdit>(parent, name, x, y, w, 22);
    box->setText(text);
    box->setToolTip(tip);
    return box;
}

} // namespace

InsertedCommand InsertCommand(const QString& text, int selStart, int selLength,
                              const QString& command)
{
    const QString trimmed = Trim(text);
    if (trimmed.isEmpty())
        return {command, 0};
    // Only a selection of exactly the trimmed text counts as "everything": a partial
    // selection that merely has the same length must not wipe the rest of the expression.
    const int lead = int(text.size() - LTrim(text).size());
    if (selLength == trimmed.size() && selStart == lead)
        return {command, 0};
    const int at = std::clamp(selStart, 0, int(text.size()));
    return {text.left(at) + command + text.mid(at), at};
}

CommandPanel::CommandPanel(QWidget* panel) : QObject(panel)
{
    txtlang_ = MakeBox(panel, "txtlang", QString(),
                       tr("Type your command or pick one from the list"), 0, 0, 360);
    cmdclear_ = Make<QPushButton>(panel, "cmdclear", 366, 0, 65, 22);
    cmdclear_->setText(tr("Clear"));
    cmdclear_->setToolTip(tr("Clear command line"));

    listcmd_ = Make<QListWidget>(panel, "listcmd", 0, 27, 140, 124);
    listcmd_->setToolTip(tr("Double clic to add command, one clic to have help"));
    // The list is sorted with letter case ignored; the table order does not matter to it.
    QStringList commands;
    for (const CommandRow& row : LanguageCommands())
        commands << QString::fromLatin1(row.command);
    std::stable_sort(commands.begin(), commands.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    listcmd_->addItems(commands);

    langhlp_ = MakeLabel(panel, "langhlp", QStringLiteral("?"), 148, 27, 283, 32);
    langhlp_->setToolTip(tr("Help for command"));
    langhlp_->setWordWrap(true);
    langhlp_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QLabel* lang1 = MakeLabel(panel, "lang1", tr("Options for counters"), 148, 62, 283, 18);
    QFont bold = lang1->font();
    bold.setBold(true);
    lang1->setFont(bold);
    MakeLabel(panel, "lang2", tr("Begin value"), 148, 86, 72, 18);
    MakeBox(panel, "cmdtxt1", QStringLiteral("1"), tr("Enter begin's value"), 222, 84, 50);
    MakeLabel(panel, "lang3", tr("Step"), 286, 86, 30, 18);
    MakeBox(panel, "cmdtxt2", QStringLiteral("1"), tr("Enter increment value (1 for example)"), 318,
            84, 50);
    // The long caption gets a row of its own, its box below it.
    MakeLabel(panel, "lang4", tr("Maximum of characters to take from file"), 148, 112, 283, 18);
    MakeBox(panel, "cmdtxt3", QStringLiteral("25"), tr("Enter begin's value"), 148, 130, 50);

    connect(listcmd_, &QListWidget::currentRowChanged, this, &CommandPanel::listcmd_Click);
    connect(listcmd_, &QListWidget::itemDoubleClicked, this, &CommandPanel::listcmd_DblClick);
    connect(cmdclear_, &QPushButton::clicked, this, &CommandPanel::cmdclear_Click);
    connect(txtlang_, &QLineEdit::textChanged, this, [this] {
        if (!txtlang_->hasFocus())
            savedValid_ = false;
    });
    txtlang_->installEventFilter(this);
}

bool CommandPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Runs before the box drops its selection on losing the focus.
    if (watched == txtlang_ && event->type() == QEvent::FocusOut) {
        savedStart_ =
            txtlang_->hasSelectedText() ? txtlang_->selectionStart() : txtlang_->cursorPosition();
        savedLength_ = int(txtlang_->selectedText().size());
        savedValid_ = true;
    }
    return QObject::eventFilter(watched, event);
}

void CommandPanel::listcmd_Click()
{
    const QListWidgetItem* item = listcmd_->currentItem();
    if (!item)
        return;
    const QString wanted = Trim(item->text()).toUpper();
    for (const CommandRow& row : LanguageCommands()) {
        if (Trim(QString::fromLatin1(row.command)).toUpper() == wanted) {
            langhlp_->setText(QString::fromLatin1(row.help));
            return;
        }
    }
}

void CommandPanel::listcmd_DblClick()
{
    const QListWidgetItem* item = listcmd_->currentItem();
    if (!item)
        return;
    int start = 0;
    int length = 0;
    if (txtlang_->hasFocus() || !savedValid_) {
        start =
            txtlang_->hasSelectedText() ? txtlang_->selectionStart() : txtlang_->cursorPosition();
        length = int(txtlang_->selectedText().size());
    } else {
        start = savedStart_;
        length = savedLength_;
    }
    const InsertedCommand inserted = InsertCommand(txtlang_->text(), start, length, item->text());
    txtlang_->setText(inserted.text);
    txtlang_->setFocus(Qt::OtherFocusReason);
    txtlang_->deselect();
    txtlang_->setCursorPosition(inserted.caret);
    savedStart_ = inserted.caret;
    savedLength_ = 0;
    savedValid_ = true;
}

void CommandPanel::cmdclear_Click()
{
    txtlang_->clear();
    txtlang_->setFocus(Qt::OtherFocusReason);
}
