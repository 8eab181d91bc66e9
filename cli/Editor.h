#pragma once
// --edit: the names in the user's editor.
#include <QByteArray>
#include <QString>
#include <optional>

// Writes `lines` to a private temporary file, opens $VISUAL, else $EDITOR, else vi on it and
// reads it back once the editor has ended well. Nothing, with `error` set, when it could not.
std::optional<QByteArray> EditText(const QByteArray& lines, QString* error);
