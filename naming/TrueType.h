#pragma once
#include "base/RawName.h"
#include <QByteArray>
#include <QString>
#include <optional>

// "Family - Subfamily" from the font's own `name` table (TrueType, OpenType, first face of a
// collection). Arbitrary bytes give std::nullopt, never a crash.
std::optional<QString> TrueTypeNameFromBytes(const QByteArray& data);
// The font name of `file`, whose name reads `name`; a file that is not a readable font gives
// GetPrefix(name), so the name stays as it was.
QString TrueTypeName(const FileAt& file, const QString& name);
