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

    // A message that informs (the welcome of a first run): shown with an information icon
    // where there are icons.
    virtual void Information(const QString& text, const QString& title = QString())
    {
        Message(text, title);
    }

    // An input box of a walk over several files, with a third button that ends the walk.
    struct WalkAnswer
    {
        enum Kind
        {
            Ok,
            Cancel, // this file is skipped
            Stop,   // the walk ends
        };
        Kind kind = Cancel;
        QString text;
    };
    virtual WalkAnswer InputInWalk(const QString& prompt, const QString& title,
                                   const QString& defaultAnswer)
    {
        const std::optional<QString> answer = Input(prompt, title, defaultAnswer);
        return answer ? WalkAnswer{WalkAnswer::Ok, *answer} : WalkAnswer{};
    }
};
