#pragma once
// Names as lines of text a person can edit: one name a line, every byte kept. Bytes that are
// not UTF-8, control bytes, tabs, line feeds and backslashes are written as visible escapes
// (\xE9, \t, \n, \\), so that a line never holds a separator and any name reads back byte for
// byte. The same escapes serve the history of runs and the presets.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// `name` is lossless (RawName.h).
QByteArray EscapeName(const QString& name);
QByteArray EscapeBytes(const QByteArray& bytes);
// The bytes an escaped text stands for; nullopt with `error` set on a broken escape.
std::optional<QByteArray> UnescapeBytes(const QByteArray& text, QString* error = nullptr);

// A list of new names, one a line in the order of `oldNames` (as --edit writes it), checked
// before anything is touched. Refusals name the line (from 1).
struct EditedNames
{
    QString error;          // empty: accepted
    QStringList oldNames;   // the files whose line changed, in list order
    QStringList givenNames; // their new names (lossless)
    QList<int> lines;       // the line of each, from 1
};
QByteArray WriteNameLines(const QStringList& names);
EditedNames ReadEditedNames(const QByteArray& text, const QStringList& oldNames);

// Lines OLD<TAB>NEW (bare names, the same escapes); empty lines are skipped. Lines whose two
// names are the same are left out.
EditedNames ReadRenameList(const QByteArray& text);
