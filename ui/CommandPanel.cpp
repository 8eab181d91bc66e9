#include "ui/CommandPanel.h"

#include "naming/Expression.h"
#include "naming/TextOps.h"
#include "ui/FormRows.h"
#include "ui/NamedControls.h"
#include "ui/RuleEditor.h"
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace {
// The panel on the form: its height, where the list and the options start, how tall they are.
constexpr int kHeight = 154;
constexpr int kLowerTop = 27;
constexpr int kListHeight = 124;
constexpr int kOptionsHeight = 125;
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
    txtlang_ =
        MakeBox(panel, "txtlang", QString(), tr("Type your command or pick one from the list"));
    cmdclear_ = MakeNamed<QPushButton>(panel, "cmdclear");
    cmdclear_->setText(tr("Clear"));
    cmdclear_->setToolTip(tr("Clear command line"));

    listcmd_ = MakeNamed<QListWidget>(panel, "listcmd");
    listcmd_->setToolTip(tr("Double clic to add command, one clic to have help"));
    // The list is sorted with letter case ignored; the table order does not matter to it.
    QStringList commands;
    for (const CommandRow& row : LanguageCommands())
        commands << QString::fromLatin1(row.command);
    std::stable_sort(commands.begin(), commands.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    listcmd_->addItems(commands);

    langhlp_ = MakeLabel(panel, "langhlp", QStringLiteral("?"));
    langhlp_->setToolTip(tr("Help for command"));
    langhlp_->setWordWrap(true);
    langhlp_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QLabel* lang1 = MakeLabel(panel, "lang1", tr("Options for counters"));
    QFont bold = lang1->font();
    bold.setBold(true);
    lang1->setFont(bold);
    QLabel* lang2 = MakeLabel(panel, "lang2", tr("Begin value"));
    cmdtxt1_ = MakeBox(panel, "cmdtxt1", QStringLiteral("1"), tr("Enter begin's value"));
    QLabel* lang3 = MakeLabel(panel, "lang3", tr("Step"));
    cmdtxt2_ =
        MakeBox(panel, "cmdtxt2", QStringLiteral("1"), tr("Enter increment value (1 for example)"));
    // The long caption gets a row of its own, its box below it.
    QLabel* lang4 = MakeLabel(panel, "lang4", tr("Maximum of characters to take from file"));
    cmdtxt3_ = MakeBox(panel, "cmdtxt3", QStringLiteral("25"), tr("Enter begin's value"));

    // The expression over the list and, beside the list, the help and the options.
    using form::Cell;
    using form::MakeRow;
    using form::Width;
    constexpr int kWidth = 431;
    constexpr int kRight = 148; // where the help and the options start
    const form::Row help =
        MakeRow({{langhlp_, QRect(0, 0, kWidth - kRight, 32), Width::Stretch}}, 0, kWidth - kRight);
    QVBoxLayout* options = form::Column(
        {help,
         MakeRow({{lang1, QRect(0, 35, kWidth - kRight, 18), Width::Stretch}}, 0, kWidth - kRight),
         MakeRow({{lang2, QRect(0, 59, 72, 18)},
                  {cmdtxt1_, QRect(74, 57, 50, 22)},
                  {lang3, QRect(138, 59, 30, 18)},
                  {cmdtxt2_, QRect(170, 57, 50, 22)}},
                 0, kWidth - kRight),
         MakeRow({{lang4, QRect(0, 85, kWidth - kRight, 18), Width::Stretch}}, 0, kWidth - kRight),
         MakeRow({{cmdtxt3_, QRect(0, 103, 50, 22)}}, 0, kWidth - kRight)},
        0);
    // The help takes the height the panel grows by, the options staying under it, so that a
    // long help shows whole; at the form's size it keeps the form's two lines.
    langhlp_->setMinimumHeight(32);
    langhlp_->setMaximumHeight(QWIDGETSIZE_MAX);
    QSizePolicy fill(QSizePolicy::Expanding, QSizePolicy::Ignored);
    fill.setHeightForWidth(false);
    langhlp_->setSizePolicy(fill);
    help.layout->setAlignment(langhlp_, Qt::Alignment());
    delete options->takeAt(options->count() - 1); // the column's closing stretch
    options->setStretchFactor(help.layout, 1);
    // The list keeps the form's size whatever the font, and grows with the panel up to the
    // width of its longest command: then it needs no horizontal scroll bar.
    listcmd_->setMinimumSize(140, kListHeight);
    listcmd_->setMaximumHeight(kListHeight); // until the panel grows (eventFilter)
    listcmd_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    listcmd_->setMaximumWidth(std::max(140, listcmd_->sizeHintForColumn(0) +
                                                2 * listcmd_->frameWidth() +
                                                listcmd_->verticalScrollBar()->sizeHint().width()));
    auto* lower = new QHBoxLayout;
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(kRight - 140);
    lower->addWidget(listcmd_, 4);
    lower->addLayout(options, 1);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(MakeRow({{txtlang_, QRect(0, 0, 360, 22), Width::Stretch},
                               {cmdclear_, QRect(366, 0, 65, 22)}},
                              0, kWidth)
                          .layout);
    column->addSpacing(5);
    column->addLayout(lower, 1);
    column->addSpacing(kHeight - kLowerTop - kOptionsHeight); // the form's gap under the options
    panel->installEventFilter(this);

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
    // The list keeps the form's height and takes all the panel grows by.
    if (watched == parent() && event->type() == QEvent::Resize)
        listcmd_->setMaximumHeight(kListHeight +
                                   std::max(0, static_cast<QWidget*>(watched)->height() - kHeight));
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
            langhlp_->setText(QCoreApplication::translate("CommandHelp", row.help));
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

QString CommandPanel::ExpressionText() const
{
    return txtlang_->text();
}

void CommandPanel::SetExpressionText(const QString& text)
{
    txtlang_->setText(text);
}

bool CommandPanel::ReadOptions(qint16* begin, qint16* step, qint16* chars,
                               CapturedRules* refused) const
{
    return ReadRuleNumber(cmdtxt1_, QStringLiteral("Begin value"), begin, refused) &&
           ReadRuleNumber(cmdtxt2_, QStringLiteral("Step"), step, refused) &&
           ReadRuleNumber(cmdtxt3_, QStringLiteral("Maximum of characters to take from file"),
                          chars, refused);
}

void CommandPanel::SetOptions(qint16 begin, qint16 step, qint16 chars)
{
    cmdtxt1_->setText(QString::number(begin));
    cmdtxt2_->setText(QString::number(step));
    cmdtxt3_->setText(QString::number(chars));
}
