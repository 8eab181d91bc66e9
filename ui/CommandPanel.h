#pragma once
// The free-form panel of the "Prefix " frame: the expression box, the list of commands with
// their help, and the options of the expression's counters and content command.
#include <QObject>
#include <QString>

struct CapturedRules;

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// Where a command picked from the list lands in the expression.
struct InsertedCommand
{
    QString text;
    int caret = 0;
};
// `selStart` is the caret (the start of the selection), `selLength` the selection's length.
// A blank expression, or a selection of exactly the expression without its outer blanks,
// is replaced by the command; otherwise the command goes in at `selStart` and a selected
// text stays behind it.
InsertedCommand InsertCommand(const QString& text, int selStart, int selLength,
                              const QString& command);

class CommandPanel : public QObject
{
    Q_OBJECT
public:
    // Builds the controls inside `panel` (panelcmd) and fills the command list.
    explicit CommandPanel(QWidget* panel);

    QString ExpressionText() const;
    void SetExpressionText(const QString& text);
    // The options of the expression's counters (begin value, step) and content command
    // (characters to take). Reading gives false, with the refusal in `refused`, when a box
    // is out of range.
    bool ReadOptions(qint16* begin, qint16* step, qint16* chars, CapturedRules* refused) const;
    void SetOptions(qint16 begin, qint16 step, qint16 chars);

private:
    void listcmd_Click();
    void listcmd_DblClick();
    void cmdclear_Click();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* txtlang_ = nullptr;
    QPushButton* cmdclear_ = nullptr;
    QListWidget* listcmd_ = nullptr;
    QLabel* langhlp_ = nullptr;
    QLineEdit* cmdtxt1_ = nullptr;
    QLineEdit* cmdtxt2_ = nullptr;
    QLineEdit* cmdtxt3_ = nullptr;
    // The expression box drops its selection when it loses the focus to the list; the
    // insertion works on the selection the user left there.
    int savedStart_ = 0;
    int savedLength_ = 0;
    bool savedValid_ = false;
};
