#include "ui/RuleEditor.h"

#include "naming/RenameScript.h"
#include "ui/CommandPanel.h"
#include "ui/FormRows.h"
#include "ui/SideEditor.h"
#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace {

const char* const kNote = QT_TRANSLATE_NOOP(
    "RuleEditor",
    "Note : Maximum authorized is 100 characters. Programm will stop if it find ascii codes 13 "
    "or 10 (new line). Take care, this option for renaming files is the slower option. It can "
    "take a while to be completed. Program will stop if file's content is empty and will clean "
    "text if necessary (remove unavailable characters)");

// The form's sizes of the sides and of the "Sample " frame under them.
constexpr QSize kSideSize(447, 203);
constexpr QSize kSampleSize(233, 57);
constexpr int kMargin = 8;

QString SampleOf(const QList<ActionRow>& table, int action)
{
    for (const ActionRow& row : table) {
        if (row.number == action)
            return QCoreApplication::translate("RenameRules", row.sampleText.toUtf8().constData());
    }
    return QString();
}

} // namespace

// A sample text wraps in its frame, which grows to hold it; its tooltip says what it is.
class SampleLabel : public QLabel
{
public:
    SampleLabel(QWidget* parent, const QString& tip, int width, int frameHeight)
        : QLabel(parent), width_(width), frameHeight_(frameHeight)
    {
        setToolTip(tip);
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // The window's least height follows the lines the text wraps to.
    void SetSample(const QString& text)
    {
        setText(text);
        setMinimumHeight(heightForWidth(width_));
        QWidget* frame = parentWidget();
        if (frame && frame->layout()) {
            frame->layout()->invalidate();
            frame->setMinimumHeight(
                std::max(frameHeight_, frame->layout()->totalMinimumSize().height()));
        }
    }

private:
    int width_;
    int frameHeight_;
};

RuleEditor::RuleEditor(QWidget* host) : QObject(host), host_(host)
{
    // Created in the order the keyboard visits them: the prefix side with the panels that
    // take its place, then the extension side.
    prefix_ = new SideEditor(SideEditor::Which::Prefix, host_);
    BuildContentPanel();
    commandPanel_ = new QWidget(prefix_);
    commandPanel_->setObjectName(QStringLiteral("panelcmd"));
    panel_ = new CommandPanel(commandPanel_);
    BuildScriptPanel();
    prefix_->AddOverlay(contentPanel_);
    prefix_->AddOverlay(commandPanel_);
    prefix_->AddOverlay(scriptPanel_);
    contentPanel_->hide();
    commandPanel_->hide();
    scriptPanel_->hide();
    extension_ = new SideEditor(SideEditor::Which::Extension, host_);
    // Both sides one size: the form's, or what the larger of them needs.
    QSize side = kSideSize;
    for (SideEditor* s : {prefix_, extension_})
        side = side.expandedTo(s->minimumSizeHint());
    // Each at least that, as wide as the window gives; the prefix side alone grows in height,
    // while a panel that covers its lower part (the free form's commands) wants the room.
    for (SideEditor* s : {prefix_, extension_}) {
        s->setMinimumSize(side);
        s->setMaximumHeight(side.height());
        s->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    sideHeight_ = side.height();
    BuildSampleFrame();

    connect(prefix_, &SideEditor::actionChosen, this, &RuleEditor::PrefixChosen);
    connect(extension_, &SideEditor::actionChosen, this, &RuleEditor::ExtensionChosen);
    prefix_->ChooseAction(PrefixModify);
    extension_->ChooseAction(ExtModify);
}

RuleEditor::~RuleEditor() = default;

QWidget* RuleEditor::PrefixFrame() const
{
    return prefix_;
}

QWidget* RuleEditor::ExtensionFrame() const
{
    return extension_;
}

void RuleEditor::BuildContentPanel()
{
    // File-content options, over the tab strip and the rows below it.
    contentPanel_ = new QWidget(prefix_);
    contentPanel_->setObjectName(QStringLiteral("paneltext"));
    auto* label = new QLabel(tr("Maximum of characters to take from file"), contentPanel_);
    label->setObjectName(QStringLiteral("Label9"));
    text9_ = new QLineEdit(QStringLiteral("25"), contentPanel_);
    text9_->setObjectName(QStringLiteral("Text9"));
    auto* note = new QLabel(tr(kNote), contentPanel_);
    note->setObjectName(QStringLiteral("Label10"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The note wraps to whatever room the panel has; it sets no size of its own.
    note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* column = new QVBoxLayout(contentPanel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const form::Row row = form::MakeRow(
        {{label, QRect(0, 2, 250, 18)}, {text9_, QRect(254, 0, 50, 22)}}, 0, kSideSize.width());
    column->addLayout(row.layout);
    column->addSpacing(6);
    column->addWidget(note, 1);
}

void RuleEditor::BuildScriptPanel()
{
    // The script box, over the tab strip and the rows below it; what stops the script from
    // running is said under it as it is typed.
    scriptPanel_ = new QWidget(prefix_);
    scriptPanel_->setObjectName(QStringLiteral("panelscript"));
    auto* label = new QLabel(tr("function newName(file) returns the new name:"), scriptPanel_);
    label->setObjectName(QStringLiteral("lblscript"));
    label->setToolTip(
        tr("file.name, file.prefix, file.extension, file.index (from 0), file.count, "
           "file.folder, file.size, file.modified (a Date) and file.meta(\"taken\"); return "
           "undefined to keep the name"));
    auto* load = new QPushButton(tr("&Load..."), scriptPanel_);
    load->setObjectName(QStringLiteral("cmdscript"));
    load->setToolTip(tr("Load a script from a file (UTF-8, at most 1 MB)"));
    script_ = new QPlainTextEdit(scriptPanel_);
    script_->setObjectName(QStringLiteral("txtscript"));
    script_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    script_->setLineWrapMode(QPlainTextEdit::NoWrap);
    script_->setTabChangesFocus(true);
    script_->setAccessibleName(tr("Script"));
    // The panel has the side's fixed height: the box gives up its lines before the texts
    // around it overlap, however large the font.
    script_->setMinimumHeight(2 * script_->fontMetrics().lineSpacing() + 2 * script_->frameWidth());
    label->setBuddy(script_);
    script_->setPlainText(QStringLiteral("function newName(file) {\n    return file.name;\n}\n"));
    scriptProblem_ = new QLabel(scriptPanel_);
    scriptProblem_->setObjectName(QStringLiteral("lblscripterror"));
    scriptProblem_->setTextFormat(Qt::PlainText);
    scriptProblem_->setWordWrap(true);
    scriptProblem_->setStyleSheet(QStringLiteral("color: #b00020"));
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(label, 1);
    top->addWidget(load);
    auto* column = new QVBoxLayout(scriptPanel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(top);
    column->addWidget(script_, 1);
    column->addWidget(scriptProblem_);
    connect(load, &QPushButton::clicked, this, &RuleEditor::loadScriptRequested);
    // Checked while it shows: a window that never uses a script makes no engine for it.
    connect(script_, &QPlainTextEdit::textChanged, this, [this]() {
        if (scriptPanel_->isVisibleTo(prefix_))
            ShowScriptProblem();
    });
}

void RuleEditor::ShowScriptProblem()
{
    const QString problem = ScriptProblem(script_->toPlainText());
    // Always laid out: without a problem it is an empty line of no height.
    scriptProblem_->setText(problem);
}

void RuleEditor::BuildSampleFrame()
{
    auto* frame = new QGroupBox(tr("Sample "), host_);
    frame->setObjectName(QStringLiteral("Frame3"));
    sampleFrame_ = frame;
    frame->setFixedWidth(kSampleSize.width());
    frame->setMinimumHeight(kSampleSize.height());
    const int inner = kSampleSize.width() - 2 * kMargin;
    laidep_ =
        new SampleLabel(frame, tr("Sample of what prefix will be"), inner, kSampleSize.height());
    laides_ =
        new SampleLabel(frame, tr("Sample of what extension will be"), inner, kSampleSize.height());
    auto* lines = new QVBoxLayout(frame);
    lines->setContentsMargins(kMargin, 0, kMargin, 0);
    lines->setSpacing(0);
    for (SampleLabel* label : {laidep_, laides_}) {
        const bool top = label == laidep_;
        label->setObjectName(top ? QStringLiteral("laidep") : QStringLiteral("laides"));
        // The extension's line keeps its place when the free form hides it.
        QSizePolicy keep = label->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        label->setSizePolicy(keep);
        lines->addWidget(label);
    }
    lines->addStretch(1);
}

void RuleEditor::PrefixChosen(int action)
{
    const QString sample = SampleOf(PrefixActions(), action);
    if (action != 0)
        laidep_->SetSample(sample);
    // The free form and the script give the whole name: no extension action runs.
    const bool wholeName = action == PrefixFreeForm || action == PrefixScript;
    commandPanel_->setVisible(action == PrefixFreeForm);
    scriptPanel_->setVisible(action == PrefixScript);
    if (action == PrefixScript)
        ShowScriptProblem();
    extension_->setVisible(!wholeName);
    laides_->setVisible(!wholeName);
    contentPanel_->setVisible(action == PrefixContent);
    prefix_->setMaximumHeight(wholeName ? QWIDGETSIZE_MAX : sideHeight_);
}

void RuleEditor::ExtensionChosen(int action)
{
    if (action != 0)
        laides_->SetSample(SampleOf(ExtensionActions(), action));
}

CapturedRules RuleEditor::Capture() const
{
    CapturedRules captured;
    RenameRules& rules = captured.rules;
    if (!prefix_->Read(&rules.Prefix, &captured) || !extension_->Read(&rules.Extension, &captured))
        return captured;
    const QString chars = QStringLiteral("Maximum of characters to take from file");
    if (!ReadRuleNumber(text9_, chars, &rules.nContentChars, &captured))
        return captured;
    rules.sExpression = panel_->ExpressionText();
    rules.sScript = script_->toPlainText();
    panel_->ReadOptions(&rules.nFormBegin, &rules.nFormStep, &rules.nFormChars, &captured);
    return captured;
}

void RuleEditor::WatchChanges(const std::function<void()>& changed)
{
    for (QWidget* root : {static_cast<QWidget*>(prefix_), static_cast<QWidget*>(extension_)}) {
        for (QLineEdit* edit : root->findChildren<QLineEdit*>())
            connect(edit, &QLineEdit::textChanged, this, changed);
        for (QComboBox* combo : root->findChildren<QComboBox*>()) {
            if (!combo->isEditable())
                connect(combo, &QComboBox::currentIndexChanged, this, changed);
        }
        for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
            if (button->isCheckable())
                connect(button, &QAbstractButton::toggled, this, changed);
        }
    }
    connect(script_, &QPlainTextEdit::textChanged, this, changed);
}

void RuleEditor::Apply(const RenameRules& rules)
{
    prefix_->Apply(rules.Prefix);
    extension_->Apply(rules.Extension);
    text9_->setText(QString::number(rules.nContentChars));
    panel_->SetExpressionText(rules.sExpression);
    panel_->SetOptions(rules.nFormBegin, rules.nFormStep, rules.nFormChars);
    SetScriptText(rules.sScript);
}

void RuleEditor::SetScriptText(const QString& script)
{
    if (script_->toPlainText() != script)
        script_->setPlainText(script);
}

void RuleEditor::SetExpressionText(const QString& trimmed)
{
    panel_->SetExpressionText(trimmed);
}

bool RuleEditor::FocusField(RuleField field)
{
    static const std::pair<RuleField, const char*> boxes[] = {
        {RuleField::PrefixCounterStep, "Text4"},     {RuleField::PrefixCounterDigits, "Text5"},
        {RuleField::ExtensionCounterStep, "Text17"}, {RuleField::ExtensionCounterDigits, "Text18"},
        {RuleField::ContentChars, "Text9"},          {RuleField::ExpressionChars, "cmdtxt3"}};
    for (const auto& [which, box] : boxes) {
        if (which == field)
            return FocusControl(QLatin1String(box));
    }
    return false;
}

bool RuleEditor::FocusControl(const QString& objectName)
{
    QWidget* target = host_->findChild<QWidget*>(objectName);
    if (!target)
        return false;
    prefix_->RevealPaneOf(target);
    extension_->RevealPaneOf(target);
    if (target->isVisibleTo(host_))
        target->setFocus(Qt::OtherFocusReason);
    return true;
}
