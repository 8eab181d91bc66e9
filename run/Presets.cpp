/*
 * Saves, lists, loads and deletes rule presets, each a small text file of key=value lines with a
 * header line, kept in one folder. One table built once by Keys() pairs each key's name with a
 * writer and a reader, so PresetText and ParsePreset stay in step. Substitutions, of which there
 * may be any number, are written and read outside the table under numbered keys. ParsePreset
 * always returns a preset, loading what it can and noting each line it passes over. Saving,
 * loading, deleting and PresetExists check the name with InvalidPresetName before PresetPath
 * builds the file's path.
 */
#include "run/Presets.h"

#include "base/FileSystem.h"
#include "base/RawName.h"
#include "run/NameList.h"
#include <QDir>
#include <QHash>
#include <QStandardPaths>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The header is this word, one space and kVersion; ParsePreset knows a header by this word and the
// space.
const QByteArray kMagic = "velmora-preset";
// A file with a higher number still loads, with a note that only the keys known here were read.
constexpr int kVersion = 1;
// Added to each preset name to make its file name; PresetNames lists only files that end in it.
const char kSuffix[] = ".preset";

QByteArray Bool(bool b)
{
    return b ? "true" : "false";
}

QByteArray PlaceWord(Place p)
{
    // Any value other than left and right is written as "replace".
    return p == Place::PlaceLeft ? "left" : p == Place::PlaceRight ? "right" : "replace";
}

QByteArray ModeWord(TextMode m)
{
    // Any value other than replace and add is written as "none".
    return m == TextMode::TextReplace ? "replace" : m == TextMode::TextAdd ? "add" : "none";
}

QByteArray BaseWord(int base)
{
    // 1 is written "hex", 2 "oct" and anything else "dec"; the counter-base reader maps these
    // words back to 1, 2 and 0.
    return base == 1 ? "hex" : base == 2 ? "oct" : "dec";
}

// The action is written by its row's trimmed list text; a number with no row is written as digits,
// which the reader takes back only when it lies within the table's size.
QByteArray ActionText(const QList<ActionRow>& table, int number)
{
    for (const ActionRow& row : table) {
        if (row.number == number)
            return row.listText.trimmed().toUtf8();
    }
    return QByteArray::number(number);
}

// One key of the file: how its value is written and read back. `read` returns false for a
// value it does not take; the field then keeps what it had.
struct Key
{
    QByteArray name;
    std::function<QByteArray(const Preset&)> write;
    std::function<bool(Preset&, const QByteArray&)> read;
};

bool ReadBool(const QByteArray& v, bool* out)
{
    // Only the exact lowercase words pass: the value is not trimmed, so "true " is refused and the
    // field keeps its value.
    if (v == "true" || v == "false") {
        *out = v == "true";
        return true;
    }
    return false;
}

bool ReadPlace(const QByteArray& v, Place* out)
{
    if (v == "left")
        *out = Place::PlaceLeft;
    else if (v == "right")
        *out = Place::PlaceRight;
    else if (v == "replace")
        *out = Place::PlaceReplace;
    else
        return false;
    return true;
}

bool ReadShort(const QByteArray& v, qint16* out)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    // The number must fit in 16 bits: "40000" parses as an int but is refused.
    if (!ok || n < -32768 || n > 32767)
        return false;
    *out = qint16(n);
    return true;
}

bool ReadText(const QByteArray& v, QString* out)
{
    // The value holds escaped bytes; an escape that cannot be undone leaves the field as it was.
    const std::optional<QByteArray> bytes = UnescapeBytes(v);
    if (!bytes)
        return false;
    *out = NameFromBytes(*bytes);
    return true;
}

void AddSideKeys(QList<Key>& keys, const QByteArray& lead, bool prefix)
{
    // side and cside choose the part from the flag each time they are called, so the keys hold no
    // reference to any one Preset and serve every preset read or written.
    const auto side = [prefix](Preset& p) -> PartRules& {
        return prefix ? p.rules.Prefix : p.rules.Extension;
    };
    const auto cside = [prefix](const Preset& p) -> const PartRules& {
        return prefix ? p.rules.Prefix : p.rules.Extension;
    };
    const QList<ActionRow>* table = prefix ? &PrefixActions() : &ExtensionActions();
    keys << Key{lead + "action",
                [cside, table](const Preset& p) { return ActionText(*table, cside(p).nAction); },
                [side, table](Preset& p, const QByteArray& v) {
                    // The text is matched against the table first; 0 means no row matched, and
                    // then plain digits from 1 to the table's size are taken, so "7" is refused
                    // for a table of five rows.
                    int n = ActionNumber(*table, QString::fromUtf8(v));
                    if (n == 0) {
                        bool ok = false;
                        n = v.toInt(&ok);
                        if (!ok || n < 1 || n > int(table->size()))
                            return false;
                    }
                    side(p).nAction = n;
                    return true;
                }};
    keys << Key{lead + "text-mode",
                [cside](const Preset& p) { return ModeWord(cside(p).nTextMode); },
                [side](Preset& p, const QByteArray& v) {
                    if (v == "none")
                        side(p).nTextMode = TextMode::TextNone;
                    else if (v == "replace")
                        side(p).nTextMode = TextMode::TextReplace;
                    else if (v == "add")
                        side(p).nTextMode = TextMode::TextAdd;
                    else
                        return false;
                    return true;
                }};
    // These helpers capture keys and lead by reference and run only within this call; the Key
    // lambdas they make hold the member pointer by value, so they outlive it.
    const auto text = [&](const char* name, QString PartRules::*field) {
        keys << Key{lead + name,
                    [cside, field](const Preset& p) { return EscapeName(cside(p).*field); },
                    [side, field](Preset& p, const QByteArray& v) {
                        return ReadText(v, &(side(p).*field));
                    }};
    };
    const auto flag = [&](const char* name, bool PartRules::*field) {
        keys << Key{lead + name, [cside, field](const Preset& p) { return Bool(cside(p).*field); },
                    [side, field](Preset& p, const QByteArray& v) {
                        return ReadBool(v, &(side(p).*field));
                    }};
    };
    const auto place = [&](const char* name, Place PartRules::*field) {
        keys << Key{lead + name,
                    [cside, field](const Preset& p) { return PlaceWord(cside(p).*field); },
                    [side, field](Preset& p, const QByteArray& v) {
                        return ReadPlace(v, &(side(p).*field));
                    }};
    };
    const auto number = [&](const char* name, qint16 PartRules::*field) {
        keys << Key{lead + name,
                    [cside, field](const Preset& p) { return QByteArray::number(cside(p).*field); },
                    [side, field](Preset& p, const QByteArray& v) {
                        return ReadShort(v, &(side(p).*field));
                    }};
    };
    text("text", &PartRules::sFixedText);
    text("add", &PartRules::sAddText);
    // bAddAtEnd is written as a word, "end" or "begin", and read back from those two words only.
    keys << Key{
        lead + "add-at",
        [cside](const Preset& p) { return QByteArray(cside(p).bAddAtEnd ? "end" : "begin"); },
        [side](Preset& p, const QByteArray& v) {
            if (v != "end" && v != "begin")
                return false;
            side(p).bAddAtEnd = v == "end";
            return true;
        }};
    flag("counter", &PartRules::bCounter);
    number("counter-begin", &PartRules::nCounterBegin);
    number("counter-step", &PartRules::nCounterStep);
    number("counter-digits", &PartRules::nCounterDigits);
    keys << Key{lead + "counter-base",
                [cside](const Preset& p) { return BaseWord(cside(p).nCounterBase); },
                [side](Preset& p, const QByteArray& v) {
                    const int base = v == "dec" ? 0 : v == "hex" ? 1 : v == "oct" ? 2 : -1;
                    if (base < 0)
                        return false;
                    side(p).nCounterBase = base;
                    return true;
                }};
    place("counter-place", &PartRules::nCounterPlace);
    flag("size", &PartRules::bSize);
    place("size-place", &PartRules::nSizePlace);
    flag("date", &PartRules::bDate);
    place("date-place", &PartRules::nDatePlace);
    flag("time", &PartRules::bTime);
    place("time-place", &PartRules::nTimePlace);
    text("search", &PartRules::sSearch);
    text("replace", &PartRules::sReplace);
    flag("search-delete", &PartRules::bSearchDelete);
}

const QList<Key>& Keys()
{
    // Built on the first call only; the order of this list is the order of the keys in every
    // written file.
    static const QList<Key> keys = []() {
        QList<Key> k;
        AddSideKeys(k, "prefix.", true);
        AddSideKeys(k, "extension.", false);
        const auto number = [&k](const char* name, qint16 RenameRules::*field) {
            k << Key{name, [field](const Preset& p) { return QByteArray::number(p.rules.*field); },
                     [field](Preset& p, const QByteArray& v) {
                         return ReadShort(v, &(p.rules.*field));
                     }};
        };
        number("content-chars", &RenameRules::nContentChars);
        k << Key{"expression", [](const Preset& p) { return EscapeName(p.rules.sExpression); },
                 [](Preset& p, const QByteArray& v) { return ReadText(v, &p.rules.sExpression); }};
        number("form-begin", &RenameRules::nFormBegin);
        number("form-step", &RenameRules::nFormStep);
        number("form-chars", &RenameRules::nFormChars);
        k << Key{"script", [](const Preset& p) { return EscapeName(p.rules.sScript); },
                 [](Preset& p, const QByteArray& v) { return ReadText(v, &p.rules.sScript); }};
        k << Key{"sort", [](const Preset& p) { return EscapeName(p.sort); },
                 [](Preset& p, const QByteArray& v) { return ReadText(v, &p.sort); }};
        k << Key{"portable", [](const Preset& p) { return PortableModesText(p.portable).toUtf8(); },
                 [](Preset& p, const QByteArray& v) {
                     const std::optional<PortableModes> modes =
                         ParsePortableModes(QString::fromUtf8(v));
                     if (modes)
                         p.portable = *modes;
                     return bool(modes);
                 }};
        k << Key{"companions", [](const Preset& p) { return Bool(p.companions); },
                 [](Preset& p, const QByteArray& v) { return ReadBool(v, &p.companions); }};
        return k;
    }();
    return keys;
}

// substitution.N.pattern / replacement / first / ignore-case, N from 1.
bool ReadSubstitutionKey(Preset& p, const QByteArray& key, const QByteArray& v)
{
    // Only a key of exactly three dotted parts is taken: "substitution.2.pattern" gives n = 2 and
    // the field "pattern".
    const QList<QByteArray> parts = key.split('.');
    if (parts.size() != 3 || parts.at(0) != "substitution")
        return false;
    bool ok = false;
    const int n = parts.at(1).toInt(&ok);
    // The cap of 1000 keeps a single line from growing the list without bound.
    if (!ok || n < 1 || n > 1000)
        return false;
    // Keys may come in any order: a file with only substitution.3 lines yields three entries, and
    // the two without a pattern are dropped at the end of ParsePreset.
    while (p.substitutions.size() < n)
        p.substitutions << Substitution();
    Substitution& s = p.substitutions[n - 1];
    const QByteArray& field = parts.at(2);
    if (field == "pattern")
        return ReadText(v, &s.pattern);
    if (field == "replacement")
        return ReadText(v, &s.replacement);
    if (field == "first")
        return ReadBool(v, &s.firstOnly);
    if (field == "ignore-case")
        return ReadBool(v, &s.ignoreCase);
    // An unknown field still counts as a known key for the caller, so it is noted as a value that
    // cannot be read.
    return false;
}

// A rule set is a few kilobytes: anything far larger is not a preset.
constexpr qint64 kPresetLimit = 1024 * 1024;

// The file's path from the name's bytes: two names that differ only in bytes that are not
// UTF-8 are two files.
QByteArray PresetPath(const QString& directory, const QString& name)
{
    // Nothing is checked here: callers must have passed the name through InvalidPresetName first.
    return NameToBytes(directory) + '/' + NameToBytes(name) + kSuffix;
}

} // namespace

QByteArray PresetText(const Preset& preset)
{
    // Header first, then every table key in table order, then the substitutions numbered from 1.
    QByteArray text = kMagic + ' ' + QByteArray::number(kVersion) + '\n';
    for (const Key& key : Keys())
        text += key.name + '=' + key.write(preset) + '\n';
    for (qsizetype i = 0; i < preset.substitutions.size(); ++i) {
        const Substitution& s = preset.substitutions.at(i);
        const QByteArray lead = "substitution." + QByteArray::number(i + 1) + '.';
        text += lead + "pattern=" + EscapeName(s.pattern) + '\n';
        text += lead + "replacement=" + EscapeName(s.replacement) + '\n';
        text += lead + "first=" + Bool(s.firstOnly) + '\n';
        text += lead + "ignore-case=" + Bool(s.ignoreCase) + '\n';
    }
    return text;
}

Preset ParsePreset(const QByteArray& text, QStringList* skipped)
{
    Preset preset;
    QStringList notes;
    const QList<QByteArray> lines = text.split('\n');
    qsizetype from = 0;
    if (!lines.isEmpty() && lines.first().startsWith(QByteArray(kMagic + ' '))) {
        from = 1;
        bool ok = false;
        const int version = lines.first().mid(kMagic.size() + 1).trimmed().toInt(&ok);
        if (!ok)
            notes << QStringLiteral("line 1: an unknown version");
        else if (version > kVersion)
            notes << QStringLiteral("line 1: written by a newer Velmora (version %1); what this "
                                    "version knows is loaded")
                         .arg(version);
    } else {
        notes << QStringLiteral("line 1: not a Velmora preset header; what can be read is loaded");
    }
    QHash<QByteArray, const Key*> byName;
    for (const Key& key : Keys())
        byName.insert(key.name, &key);
    for (qsizetype i = from; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        // A line ending in CR LF reads like one ending in LF.
        if (line.endsWith('\r'))
            line.chop(1);
        // Only a "#" in the first column marks a comment; a blank line or one of spaces is passed
        // over.
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        // Notes count lines from 1, as an editor shows them, header included.
        const int number = int(i) + 1;
        const qsizetype eq = line.indexOf('=');
        // Refused when there is no "=" (index -1) or when the key before it is empty (index 0).
        if (eq <= 0) {
            notes << QStringLiteral("line %1: not a key=value line").arg(number);
            continue;
        }
        const QByteArray key = line.left(eq).trimmed();
        // The value keeps any spaces after "=": they belong to an escaped text, and they make a
        // word such as "true " unreadable.
        const QByteArray value = line.mid(eq + 1);
        bool taken = false;
        bool known = true;
        // When a key appears twice, the later line's value is the one kept.
        if (const Key* k = byName.value(key))
            taken = k->read(preset, value);
        else if (key.startsWith("substitution."))
            taken = ReadSubstitutionKey(preset, key, value);
        else
            known = false;
        if (!known)
            notes << QStringLiteral("line %1: unknown key \"%2\"")
                         .arg(number)
                         .arg(ShownName(NameFromBytes(key)));
        else if (!taken)
            notes << QStringLiteral("line %1: \"%2\" cannot be read for %3")
                         .arg(number)
                         .arg(ShownName(NameFromBytes(value)), QString::fromUtf8(key));
    }
    // A substitution without a pattern (its lines lost) would replace every empty match.
    for (qsizetype i = preset.substitutions.size() - 1; i >= 0; --i) {
        // Walking from the end lets removeAt drop an entry without shifting those not yet checked,
        // and the note keeps each entry's number from the file.
        if (preset.substitutions.at(i).pattern.isEmpty()) {
            notes << QStringLiteral("substitution %1 has no pattern").arg(i + 1);
            preset.substitutions.removeAt(i);
        }
    }
    if (skipped)
        *skipped = notes;
    return preset;
}

QString PresetsDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Velmora/presets");
}

QString InvalidPresetName(const QString& name)
{
    // Returns an empty string for a name that can be used, else the message to show.
    if (name.trimmed().isEmpty())
        return QStringLiteral("A preset needs a name.");
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return QStringLiteral("A preset name cannot hold \"/\".");
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("A preset name cannot begin with \".\".");
    // sizeof kSuffix counts the terminating NUL as well, so the check adds one byte more than the
    // suffix itself takes.
    if (NameToBytes(name).size() + int(sizeof kSuffix) > kMaxNameBytes)
        return QStringLiteral("The preset name is too long.");
    return QString();
}

QStringList PresetNames(const QString& directory)
{
    QStringList names;
    // A folder that cannot be opened gives an empty list, as when no preset was ever saved.
    DIR* dir = ::opendir(NameToBytes(directory).constData());
    if (!dir)
        return names;
    const QByteArray suffix(kSuffix);
    while (const struct dirent* entry = ::readdir(dir)) {
        const QByteArray file(entry->d_name);
        // Dot names are passed over, among them the ".preset-" temporaries SavePreset writes, and
        // so is a file named only by the suffix.
        if (file.size() <= suffix.size() || !file.endsWith(suffix) || file.startsWith('.'))
            continue;
        // DT_UNKNOWN is kept because some file systems report no type in readdir; directories,
        // devices and other types are passed over.
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            continue;
        names << NameFromBytes(file.chopped(suffix.size()));
    }
    ::closedir(dir);
    // Sorted letter case ignored, so "beta" and "Beta" stand together.
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool PresetExists(const QString& name, const QString& directory)
{
    struct stat st;
    // lstat does not follow a link, so a link whose target is gone still counts as an existing
    // preset.
    return InvalidPresetName(name).isEmpty() &&
           ::lstat(PresetPath(directory, name).constData(), &st) == 0;
}

QString SavePreset(const QString& name, const Preset& preset, const QString& directory)
{
    const QString invalid = InvalidPresetName(name);
    if (!invalid.isEmpty())
        return invalid;
    if (!QDir().mkpath(directory))
        return QStringLiteral("Cannot make the folder \"%1\".").arg(ShownName(directory));
    // Written beside it and renamed over it: a preset is never left half written.
    const QByteArray path = PresetPath(directory, name);
    // The temporary lies in the same folder, so the rename stays within one file system and
    // replaces the old file in a single step; mkostemp fills in the X's in place, which needs a
    // writable buffer.
    QByteArray temporary = NameToBytes(directory) + "/.preset-XXXXXX";
    const QByteArray text = PresetText(preset);
    int error = 0;
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
    } else {
        ::fchmod(fd, 0644);
        error = WriteAll(fd, text.constData(), size_t(text.size()));
        // The data is flushed to disk before the rename makes the name point at it.
        if (error == 0 && ::fsync(fd) != 0)
            error = errno;
        // The first error is the one reported: a failing close counts only when nothing failed
        // before it.
        if (::close(fd) != 0 && error == 0)
            error = errno;
        if (error == 0 && ::rename(temporary.constData(), path.constData()) != 0)
            error = errno;
        // On any failure after the temporary was made, it is removed, and the old preset, if any,
        // stays as it was.
        if (error != 0)
            ::unlink(temporary.constData());
    }
    if (error != 0)
        return QStringLiteral("Cannot save the preset \"%1\": %2")
            .arg(ShownName(name), ErrorText(error));
    return QString();
}

QString LoadPreset(const QString& name, Preset* preset, QStringList* skipped,
                   const QString& directory)
{
    const QString invalid = InvalidPresetName(name);
    if (!invalid.isEmpty())
        return invalid;
    QByteArray text;
    // Only a regular file, and only as large as a preset can be: never a FIFO that blocks or
    // a device that never ends. A link is followed: presets may be shared that way.
    const int error = ReadDataFile(PresetPath(directory, name), kPresetLimit, &text, true);
    // A missing file gets its own message, apart from other read errors.
    if (error == ENOENT)
        return QStringLiteral("There is no preset \"%1\".").arg(ShownName(name));
    if (error != 0)
        return QStringLiteral("Cannot read the preset \"%1\": %2")
            .arg(ShownName(name), DataFileErrorText(error));
    *preset = ParsePreset(text, skipped);
    return QString();
}

QString DeletePreset(const QString& name, const QString& directory)
{
    const QString invalid = InvalidPresetName(name);
    if (!invalid.isEmpty())
        return invalid;
    const QByteArray path = PresetPath(directory, name);
    // unlink removes a link itself, never the file it points to.
    if (::unlink(path.constData()) != 0) {
        const int error = errno;
        return error == ENOENT ? QStringLiteral("There is no preset \"%1\".").arg(ShownName(name))
                               : QStringLiteral("Cannot delete the preset \"%1\": %2")
                                     .arg(ShownName(name), ErrorText(error));
    }
    return QString();
}
