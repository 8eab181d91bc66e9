#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// "Family - Subfamily" from the font's own `name` table (TrueType, OpenType, first face of a
// collection). Arbitrary bytes give std::nullopt, never a crash.
std::optional<QString> TrueTypeNameFromBytes(const QByteArray& data);
// The font name of the file `name` in `directory`; a file that is not a readable font gives
// GetPrefix(name), so the name stays as it was.
QString TrueTypeName(const QByteArray& directory, const QString& name);
