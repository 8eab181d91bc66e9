#pragma once
// Names that other systems accept: the last step of a composed name, off by default. Each
// mode may be combined with the others; every mode first normalises the name to NFC.
//   posix    only A-Z a-z 0-9 . _ - survive; anything else becomes "_", runs of "_" one "_"
//   windows  < > : " \ | ? * and control characters become "_"; no trailing dots or spaces;
//            CON, PRN, AUX, NUL, COM1-9, LPT1-9 before the first dot get a "_" after them;
//            at most 255 UTF-16 units (and the 255 bytes Linux allows), the extension kept
//   ascii    letters transliterated to ASCII ("Ærøskøbing" -> "AEroskobing"), the rest of
//            what is not ASCII removed
#include <QFlags>
#include <QString>
#include <optional>

enum class Portable
{
    Posix = 1,
    Windows = 2,
    Ascii = 4,
};
Q_DECLARE_FLAGS(PortableModes, Portable)
Q_DECLARE_OPERATORS_FOR_FLAGS(PortableModes)

// "posix", "windows", "ascii", comma-separated ("windows,ascii"), letter case ignored, blanks
// around words dropped; "none" and the empty text are no mode. Unknown words give nullopt and,
// in *error, what was wrong.
std::optional<PortableModes> ParsePortableModes(const QString& text, QString* error = nullptr);
// The modes in the form ParsePortableModes reads, in a fixed order; empty for none.
QString PortableModesText(PortableModes modes);

// `name` (a whole file name, no directory) as the modes want it. No mode: `name` unchanged.
// A name that the modes would leave empty, or hidden (beginning with "." where it did not),
// gets a "_" in front; a "/" or NUL (which no system takes) becomes "_" in every mode.
QString PortableName(const QString& name, PortableModes modes);
