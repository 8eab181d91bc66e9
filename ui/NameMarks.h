#pragma once
// The marks a new name can carry, one table for the file list and the Preview: a shape, a
// colour and a word for each. The shape tells the marks apart without the colour (for readers
// who do not tell red from green), and the icon stays visible on a selected row, where the
// selection's highlight covers the text's own colour.
#include <QColor>
#include <QIcon>
#include <QString>

struct FileOutcome;

enum class NameMark : quint8
{
    None,      // a plain rename
    Unchanged, // the rules give the name it has
    Taken,     // the name is taken: the file gets the next free one
    Kept,      // the file keeps its name (the note says why)
    Refused,   // the rules are refused: no file gets a name
    Hidden,    // the name begins with "." and hides the file
    Cut,       // values taken from the file were cut to fit the bytes of a name
    Typed,     // typed by hand over the rules' name
    Companion, // the file follows the rename of a companion file
};
constexpr int kNameMarkCount = int(NameMark::Companion) + 1;

// The mark's colour, from the Okabe-Ito palette; an invalid colour for None.
QColor MarkColour(NameMark mark);
// The mark's colour made dark or light enough to read as text on `background`.
QColor MarkTextColour(NameMark mark, const QColor& background);
// A small badge of the mark's shape and colour, ringed so that it stands out on any highlight;
// a null icon for None.
QIcon MarkIcon(NameMark mark);
// The mark in a word or two ("Taken"), in the user's language.
QString MarkWord(NameMark mark);

// What the user should be told first of a planned name.
NameMark MarkOf(const FileOutcome& outcome);
// Everything the user should know of it, whole: why it keeps its name, which name was taken,
// where a date came from. Empty for a plain rename.
QString MarkNote(const FileOutcome& outcome);
// Why a name typed by hand stands where the rules' name would.
QString TypedNote();
