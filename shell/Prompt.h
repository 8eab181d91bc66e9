#pragma once
// Every message box and input box goes through this interface: the desktop program shows
// dialogs, velmora-cli writes to standard error, tests script the answers and record them.
#include <QString>
#include <optional>

class Prompt
{
public:
    virtual ~Prompt() = default;
    // A modal message with an OK button.
    virtual void Message(const QString& text, const QString& title = QString()) = 0;
    // Yes / No; true for Yes.
    virtual bool Question(const QString& text, const QString& title = QString()) = 0;
    // An input box; std::nullopt for Cancel.
    virtual std::optional<QString> Input(const QString& prompt, const QString& title,
                                         const QString& defaultAnswer) = 0;
};
