#pragma once
// A prompt that never blocks: it records what it was asked and answers from a script.
#include "shell/Prompt.h"
#include <QList>
#include <QStringList>

class RecordingPrompt : public Prompt
{
public:
    QStringList messages; // every Message text, in order
    QStringList titles;   // the title of every box (message, question, input), in order
    QStringList questions;
    QStringList inputs;                         // the prompts of Input
    QList<bool> questionAnswers;                // taken from the front; empty: Yes
    QList<std::optional<QString>> inputAnswers; // taken from the front; empty: the default
    QStringList informations;                   // the texts of Information, also in messages
    int stopAtInput = 0; // the 1-based input of a walk that answers Stop; 0: none

    void Information(const QString& text, const QString& title = QString()) override
    {
        informations << text;
        Message(text, title);
    }
    WalkAnswer InputInWalk(const QString& prompt, const QString& title,
                           const QString& defaultAnswer) override
    {
        const std::optional<QString> answer = Input(prompt, title, defaultAnswer);
        if (stopAtInput > 0 && inputs.size() == stopAtInput)
            return WalkAnswer{WalkAnswer::Stop, QString()};
        return answer ? WalkAnswer{WalkAnswer::Ok, *answer} : WalkAnswer{};
    }

    void Message(const QString& text, const QString& title = QString()) override
    {
        messages << text;
        titles << title;
    }
    bool Question(const QString& text, const QString& title = QString()) override
    {
        questions << text;
        titles << title;
        return questionAnswers.isEmpty() ? true : questionAnswers.takeFirst();
    }
    std::optional<QString> Input(const QString& prompt, const QString& title,
                                 const QString& defaultAnswer) override
    {
        inputs << prompt;
        titles << title;
        if (inputAnswers.isEmpty())
            return defaultAnswer;
        return inputAnswers.takeFirst();
    }
};
