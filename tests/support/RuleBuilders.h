#pragma once
// Small RenameRules builders for tests.
#include "naming/RenameRules.h"

// Rules with these prefix and extension actions, everything else as a new RenameRules has it.
inline RenameRules Actions(int prefix, int extension)
{
    RenameRules r;
    r.Prefix.nAction = prefix;
    r.Extension.nAction = extension;
    return r;
}

// "Free form" with `expression`.
inline RenameRules FreeForm(const QString& expression)
{
    RenameRules r = Actions(PrefixFreeForm, ExtKeep);
    r.sExpression = expression;
    return r;
}

// "Modify prefix" replacing the prefix with `text`.
inline RenameRules FixedText(const QString& text, int extension = ExtKeep)
{
    RenameRules r = Actions(PrefixModify, extension);
    r.Prefix.nTextMode = TextMode::TextReplace;
    r.Prefix.sFixedText = text;
    return r;
}
