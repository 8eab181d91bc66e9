#pragma once
// The values of velmora-cli's options read strictly: a refusal names the option and the value
// in the command line's words ("--counter: the step 'b' is not a number").
#include "cli/OptionTable.h"
#include "naming/PortableName.h"
#include "naming/RenameRules.h"
#include <optional>

std::optional<Place> ParsePlace(const QString& word);
// The action of a short word of -p or -x (letter case ignored), or 0.
int ActionOfWord(const QList<ActionWord>& words, const QString& word);
// Each returns an empty text, or why the value is refused; `what` or `option` names it.
QString ReadInt16(const QString& text, const QString& what, qint16* value);
// Modes joined by commas; an empty one (a word left out, a comma too many) is refused.
QString ReadPortableModes(const QString& option, const QString& text, PortableModes* modes);
// BEGIN:STEP:DIGITS[:dec|hex|oct][:left|right|replace] into the counter of `side`.
QString ReadCounter(const QString& option, const QString& text, PartRules& side);
