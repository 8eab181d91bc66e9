#pragma once
// Names taken from inside a file: its first characters, or the title of an HTML page.
#include "base/RawName.h"
#include <QByteArray>
#include <QChar>
#include <QString>
#include <array>

struct ContentResult
{
    bool ok = false;
    QString text;    // when ok
    QString message; // when !ok: the message that ends the run
};

// The first n characters (UTF-8, bytes that are not UTF-8 kept as in RawName.h) of `file`,
// whose name reads `name` (for the message). A file that cannot be read counts as empty.
ContentResult ContentText(const FileAt& file, const QString& name, int n);
ContentResult ContentTextFromBytes(const QByteArray& data, const QString& name, int n);

// Title of the HTML document `file`, entities converted, invalid characters removed; without a
// title, its name (`name`, as text) treated the same way.
QString HtmlTitle(const FileAt& file, const QString& name);
QString HtmlTitleFromBytes(const QByteArray& data, const QString& name);

struct EntityRow
{
    const char* entity;
    char16_t character;
};
const std::array<EntityRow, 21>& EntityTable();
