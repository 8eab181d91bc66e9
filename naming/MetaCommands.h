#pragma once
// Commands of the free-form language that take a value from what a file says about itself:
// the date a photo was taken, a song's tags, a document's title, a digest of its bytes.
#include "meta/FileMetadata.h"
#include "naming/Expression.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace meta {
class MetadataAhead;
}

// Numbered after the 28 rows of CommandTable().
const std::array<CommandRow, 28>& MetaCommandTable();
bool IsMetaCommand(int number);

// The token of `command` ("<taken:yyyy-MM-dd>", the name in any letter case, the argument in
// its own), or nothing when it names no such command or its argument does not suit it; in the
// latter case `problem` says what is wrong with the argument ("unknown format letter \"Y\"").
std::optional<ExprToken> ParseMetaCommand(const QString& command, QString* problem = nullptr);

// What the tokens need read from each file; nothing asked when they hold no such command.
meta::MetadataRequest MetadataRequestFor(const QList<ExprToken>& tokens);

// For a run over `names` in `directory`: the reading ahead its tokens need, or null.
std::shared_ptr<meta::MetadataAhead> ReadMetadataAhead(const QList<ExprToken>& tokens,
                                                       const QByteArray& directory,
                                                       const QList<QByteArray>& names);

struct MetaValue
{
    QString text;   // made safe for a name
    QString reason; // when the file lacks the value: "no date taken in this file"
    QString source; // where a date came from, when the command has a choice: "date from the name"
};
// The value of one metadata token, whole: the name it goes into is cut, if need be, where it
// is composed (EvaluateExpression). `file` and `name` are those of the file `values` were read
// from; only the commands that look at the name or the file's last change need them.
MetaValue EvaluateMetaCommand(const ExprToken& token, const meta::FileMetadata& values,
                              const FileAt* file = nullptr, const QString& name = QString());
// True for the commands that need nothing read from the file's contents.
bool NeedsNoMetadata(int number);

// The date and time written in a file's name by phones, messengers, screenshots and cameras
// (IMG_20200101_123456, IMG-20200101-WA0001, PXL_20231224_101112345,
// Screenshot 2023-01-05 at 10.11.12, signal-2023-01-05-101112): the first that is a real
// date from 1970 to 2099; midnight when the name gives no time. Local time.
std::optional<QDateTime> DateInName(const QString& name);

// A length of whole seconds: "3m07s", from an hour "1h02m07s"; with `format`, QTime's letters
// (h H m s z), the largest unit of the format taking the whole length, so that neither a
// film of 75 minutes in "mm.ss" nor one of 25 hours in "hh.mm" wraps round.
QString LengthText(int seconds, const QString& format = QString());
