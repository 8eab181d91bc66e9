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
