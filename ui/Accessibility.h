#pragma once
// Names and descriptions for screen readers, given to every control of a window from what
// the user sees: its caption, the label that names it, its tooltip.
class QWidget;

// Each box and list under `root` without an accessible name gets its label's text (without the
// access key's "&"), else the first line of its tooltip; buttons, frames and labels are read
// by their captions. Every control's description is its tooltip. Names given by hand are kept.
void NameControlsForAccessibility(QWidget* root);
