#include "ui/RuleEditor.h"

#include "ui/CommandPanel.h"
#include "ui/FormRows.h"
#include "ui/SideEditor.h"
#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
    prefix_->AddOverlay(contentPanel_);
    prefix_->AddOverlay(commandPanel_);
    contentPanel_->hide();
    commandPanel_->hide();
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
    const bool freeForm = action == PrefixFreeForm;
    commandPanel_->setVisible(freeForm);
    extension_->setVisible(!freeForm);
    laides_->setVisible(!freeForm);
    contentPanel_->setVisible(action == PrefixContent);
    prefix_->setMaximumHeight(freeForm ? QWIDGETSIZE_MAX : sideHeight_);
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
}

void RuleEditor::Apply(const RenameRules& rules)
{
    prefix_->Apply(rules.Prefix);
    extension_->Apply(rules.Extension);
    text9_->setText(QString::number(rules.nContentChars));
    panel_->SetExpressionText(rules.sExpression);
    panel_->SetOptions(rules.nFormBegin, rules.nFormStep, rules.nFormChars);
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
