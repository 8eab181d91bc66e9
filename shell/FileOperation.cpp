#include "shell/FileOperation.h"

#include "base/FileSystem.h"
#include "base/RawName.h"
#include "shell/Prompt.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>

#include <cerrno>

namespace {

constexpr int kAttempts = 100;     // retries when a free name is taken meanwhile
constexpr int kMaxNumber = 100000; // "name (k).ext" tried up to this k

// Taken for sure. A name that cannot be looked up (no search permission...) counts as free:
// the operation then reports the real error, and it never replaces anything anyway.
bool Exists(const QString& path)
{
    struct stat st;
    return Fs().Stat(NameToBytes(path), &st) == 0;
}

// The directory part with its final "/", ready to have a name appended.
QString DirectoryPrefixOf(const QString& path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Where a name's extension begins: at its last dot; a name whose only dot leads it
// (".profile") has no extension.
qsizetype ExtensionStart(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? name.size() : dot;
}

// The k-th numbered name of `destination`: "name (k).ext", split at the last dot. The stem
// is shortened (by whole characters) so that the name stays within 255 bytes.
QString NumberedName(const QString& destination, int k)
{
    const QString directory = DirectoryPrefixOf(destination);
    const QString name = FileNameOf(destination);
    const qsizetype dot = ExtensionStart(name);
    QString stem = name.left(dot);
    const QString extension = name.mid(dot);
    const QString suffix = QStringLiteral(" (%1)").arg(k);
    while (!stem.isEmpty() && NameToBytes(stem + suffix + extension).size() > kMaxNameBytes) {
        stem.chop(1);
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return directory + stem + suffix + extension;
}

// The key of a destination's numbered names: the name exactly, so that "a.txt" never
// starts where "A.txt" stopped (where letter case is ignored, a miss only costs probes).
QString HintKey(const QString& destination)
{
    return destination;
}

// Hints are kept only for names that are never shortened, so that a freed numbered name
// leads back to its destination.
FreeNameHints* HintsFor(const QString& destination)
{
    FreeNameHints* hints = FreeNameHints::Current();
    const qsizetype longestSuffix = QStringLiteral(" (%1)").arg(kMaxNumber).size();
    if (hints && NameToBytes(FileNameOf(destination)).size() + longestSuffix > kMaxNameBytes)
        return nullptr;
    return hints;
}

// The first of "name (2).ext", "name (3).ext"... that is free.
QString NumberedFreeName(const QString& destination)
{
    FreeNameHints* hints = HintsFor(destination);
    const QString key = hints ? HintKey(destination) : QString();
    int k = hints ? std::clamp(hints->Start(key), 2, kMaxNumber) : 2;
    QString candidate;
    for (; k <= kMaxNumber; ++k) {
        candidate = NumberedName(destination, k);
        if (!Exists(candidate))
            break;
    }
    if (hints)
        hints->Found(key, std::min(k, kMaxNumber));
    return candidate;
}

// `path` no longer names a file: when it is a numbered name, the next search for its
// destination starts at its number again.
void NameFreed(const QString& path)
{
    FreeNameHints* hints = FreeNameHints::Current();
    if (!hints)
        return;
    const QString name = FileNameOf(path);
    const qsizetype dot = ExtensionStart(name);
    const QString numbered = name.left(dot);
    if (!numbered.endsWith(QLatin1Char(')')))
        return;
    const qsizetype open = numbered.lastIndexOf(QLatin1String(" ("));
    if (open < 0)
        return;
    const QString digits = numbered.mid(open + 2, numbered.size() - open - 3);
    bool ok = false;
    const int k = digits.toInt(&ok);
    if (!ok || k < 2)
        return; // a stray match only lowers a hint, which costs probes, nothing else
    hints->Freed(HintKey(DirectoryPrefixOf(path) + numbered.left(open) + name.mid(dot)), k);
}

QString FirstFreeName(const QString& destination)
{
    return Exists(destination) ? NumberedFreeName(destination) : destination;
}

// What happened to one file.
struct Outcome
{
    int error = 0;
    QString finalName; // where the file is now, when it moved
    QString note;      // more to say than the error's text
};

// A name that only changes letter case on a file system that ignores case: the destination
// "exists" because it is the source. Rename through a temporary name in the same directory.
// When the destination still exists after the source left it, it is a second name (hard
// link) of the same file: the source goes back and *collided is set.
Outcome RenameThroughTemporary(const QString& source, const QString& destination, bool* collided)
{
    Outcome out;
    *collided = false;
    const QByteArray from = NameToBytes(source);
    const QByteArray to = NameToBytes(destination);
    const QString directory = DirectoryPrefixOf(source);
    QByteArray temporary;
    int r = EEXIST;
    for (int i = 0; i < kAttempts && r == EEXIST; ++i) {
        temporary = NameToBytes(directory + QStringLiteral(".velmora-tmp-") +
                                QString::number(QRandomGenerator::global()->generate(), 16));
        r = Fs().RenameNoReplace(from, temporary);
    }
    if (r != 0) {
        out.error = r;
        return out;
    }
    struct stat st;
    const bool stillThere = Fs().Stat(to, &st) == 0;
    r = stillThere ? EEXIST : Fs().RenameNoReplace(temporary, to);
    if (r == 0) {
        out.finalName = destination;
        return out;
    }
    if (const int back = Fs().RenameNoReplace(temporary, from)) {
        out.error = back;
        out.finalName = NameFromBytes(temporary);
        out.note = QCoreApplication::translate("FileOperation", "the file is now \"%1\"")
                       .arg(ShownName(out.finalName));
        return out;
    }
    if (stillThere)
        *collided = true;
    else
        out.error = r;
    return out;
}

Outcome RenameOne(const QString& source, const QString& destination, bool onCollision)
{
    Outcome out;
    const QByteArray from = NameToBytes(source);
    if (from == NameToBytes(destination)) {
        struct stat st;
        out.error = Fs().Stat(from, &st);
        if (out.error == 0)
            out.finalName = destination;
        return out;
    }
    bool numbered = false; // the destination is another name of the source itself
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QString target = destination;
        if (onCollision)
            target = numbered ? NumberedFreeName(destination)
                              : FileOperation::FreeName(source, destination);
        const QByteArray to = NameToBytes(target);
        out.error = Fs().RenameNoReplace(from, to);
        if (out.error == 0) {
            out.finalName = target;
            NameFreed(source);
            return out;
        }
        if (out.error != EEXIST)
            return out;
        if (SameFile(from, to)) {
            bool collided = false;
            out = RenameThroughTemporary(source, target, &collided);
            if (!out.finalName.isEmpty())
                NameFreed(source);
            if (!collided)
                return out;
            out.error = EEXIST;
            numbered = true;
        }
        if (!onCollision)
            return out;
    }
    return out;
}

Outcome CopyOne(const QString& source, const QString& destination, bool onCollision)
{
    Outcome out;
    const QByteArray from = NameToBytes(source);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString target = onCollision ? FirstFreeName(destination) : destination;
        out.error = Fs().CopyNoReplace(from, NameToBytes(target));
        if (out.error == 0) {
            out.finalName = target;
            return out;
        }
        if (out.error != EEXIST || !onCollision)
            return out;
    }
    return out;
}

// A move is a rename; across file systems a copy, and the source is removed only once the
// copy is complete.
Outcome MoveOne(const QString& source, const QString& destination, bool onCollision)
{
    Outcome out = RenameOne(source, destination, onCollision);
    if (out.error != EXDEV)
        return out;
    out = CopyOne(source, destination, onCollision);
    if (out.error != 0)
        return out;
    if (const int r = Fs().Remove(NameToBytes(source))) {
        out.error = r;
        out.note = QCoreApplication::translate(
                       "FileOperation", "the copy \"%1\" was made but the original was not removed")
                       .arg(ShownName(FileNameOf(out.finalName)));
    } else {
        NameFreed(source);
    }
    return out;
}

QString Verb(int operation)
{
    switch (operation) {
    case FileOperation::Move:
        return QStringLiteral("move");
    case FileOperation::Copy:
        return QStringLiteral("copy");
    case FileOperation::Delete:
        return QStringLiteral("delete");
    default:
        return QStringLiteral("rename");
    }
}

QString Quoted(const QString& path)
{
    return QLatin1Char('"') + ShownName(path) + QLatin1Char('"');
}

} // namespace

namespace {
// Per thread: two runs on two threads never share what they learnt.
thread_local FreeNameHints* g_hints = nullptr;
} // namespace

FreeNameHints::FreeNameHints() : previous_(g_hints)
{
    g_hints = this;
}

FreeNameHints::~FreeNameHints()
{
    g_hints = previous_;
}

FreeNameHints* FreeNameHints::Current()
{
    return g_hints;
}

void FreeNameHints::Freed(const QString& key, int number)
{
    const auto it = next_.find(key);
    if (it != next_.end() && number < it.value())
        it.value() = number;
}

FileOperationError::FileOperationError(qint32 number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{}

FileOperation::FileOperation() = default;

bool FileOperation::MoveFiles()
{
    return Perform(Move);
}

bool FileOperation::CopyFiles()
{
    return Perform(Copy);
}

bool FileOperation::DeleteFiles()
{
    return Perform(Delete);
}

bool FileOperation::RenameFiles()
{
    return Perform(Rename);
}

void FileOperation::ClearSources()
{
    sources_.clear();
}

void FileOperation::AddSource(const QString& path)
{
    sources_.append(path);
}

void FileOperation::ClearDestinations()
{
    destinations_.clear();
}

void FileOperation::AddDestination(const QString& path)
{
    destinations_.append(path);
}

QString FileOperation::FreeName(const QString& source, const QString& destination)
{
    if (!Exists(destination) || SameFile(NameToBytes(source), NameToBytes(destination)))
        return destination;
    return NumberedFreeName(destination);
}

namespace {

// Only a numbered name ("name (k).ext") can lower a hint: see NameFreed.
bool MayLowerAHint(const QByteArray& source)
{
    const qsizetype slash = source.lastIndexOf('/');
    const qsizetype dot = source.lastIndexOf('.');
    const qsizetype stemEnd = dot > slash + 1 ? dot : source.size();
    return FreeNameHints::Current() && stemEnd > 0 && source.at(stemEnd - 1) == ')';
}

} // namespace

int FileOperation::RenameIfFree(const QByteArray& source, const QByteArray& destination)
{
    if (const int error = Fs().RenameNoReplace(source, destination))
        return error;
    if (MayLowerAHint(source))
        NameFreed(NameFromBytes(source));
    return 0;
}

int FileOperation::RenameIfFree(int directoryFd, const QByteArray& directory,
                                const QByteArray& name, const QByteArray& newName)
{
    if (const int error = Fs().RenameInDirectory(directoryFd, directory, name, newName))
        return error;
    if (MayLowerAHint(name))
        NameFreed(NameFromBytes(JoinPath(directory, name)));
    return 0;
}

QString FileOperation::FailureText(int operation, const QString& source, const QString& destination,
                                   int error)
{
    if (operation == Delete)
        return QCoreApplication::translate("FileOperation", "Cannot delete %1: %2")
            .arg(Quoted(FileNameOf(source)), ErrorText(error));
    if (destination.isEmpty())
        return QCoreApplication::translate("FileOperation", "Cannot %1 %2: no destination given")
            .arg(Verb(operation), Quoted(FileNameOf(source)));
    // Names alone when both lie in one directory, else the destination's full path.
    const QString shownDestination = DirectoryPrefixOf(destination) == DirectoryPrefixOf(source)
                                         ? FileNameOf(destination)
                                         : destination;
    return QStringLiteral("Cannot %1 %2 to %3: %4")
        .arg(Verb(operation), Quoted(FileNameOf(source)), Quoted(shownDestination),
             ErrorText(error));
}

bool FileOperation::Perform(int operation)
{
    finalNames_.clear();
    errors_.clear();
    lastError_ = 0;
    if (sources_.isEmpty())
        throw FileOperationError(
            NoSourceError, QCoreApplication::translate("FileOperation",
                                                       "No source files specified file operation"));

    // Sources are literal paths, never wildcard patterns: a file may be called "*" on Linux,
    // and deleting it must not delete its neighbours.
    const bool onCollision = renameOnCollision_;
    const qsizetype count = sources_.size();

    // The confirmation the desktop asks before a deletion; without an owner nobody can answer.
    if (operation == Delete && confirmDelete_ && prompt_) {
        const bool trash = useTrash_;
        QString question;
        if (count == 1)
            question = trash
                           ? QCoreApplication::translate(
                                 "FileOperation", "Are you sure you want to move %1 to the trash?")
                                 .arg(Quoted(FileNameOf(sources_.first())))
                           : QCoreApplication::translate(
                                 "FileOperation", "Are you sure you want to permanently delete %1?")
                                 .arg(Quoted(FileNameOf(sources_.first())));
        else
            question = trash ? QCoreApplication::translate(
                                   "FileOperation",
                                   "Are you sure you want to move these %1 items to the trash?")
                                   .arg(count)
                             : QCoreApplication::translate(
                                   "FileOperation",
                                   "Are you sure you want to permanently delete these %1 items?")
                                   .arg(count);
        const QString title =
            count == 1 ? QStringLiteral("Delete File") : QStringLiteral("Delete Multiple Items");
        if (!prompt_->Question(question, title)) {
            for (qsizetype i = 0; i < count; ++i)
                finalNames_.append(QString());
            return false;
        }
    }

    // Several sources and one destination that is a directory: the sources go into it.
    bool intoDirectory = false;
    if (operation != Delete && destinations_.size() == 1 && count > 1) {
        struct stat st;
        intoDirectory =
            Fs().Stat(NameToBytes(destinations_.first()), &st) == 0 && S_ISDIR(st.st_mode);
    }

    bool ok = true;
    for (qsizetype i = 0; i < count; ++i) {
        const QString& source = sources_.at(i);
        Outcome out;
        QString destination;
        if (operation == Delete) {
            if (useTrash_) {
                out.error = Fs().MoveToTrash(NameToBytes(source));
                if (out.error == 0)
                    out.finalName = NameFromBytes(Fs().LastTrashPath());
            } else {
                out.error = Fs().Remove(NameToBytes(source));
            }
            if (out.error == 0)
                NameFreed(source);
        } else {
            if (destinations_.size() > 1)
                destination = i < destinations_.size() ? destinations_.at(i) : QString();
            else if (destinations_.size() == 1)
                destination = intoDirectory ? JoinPath(destinations_.first(), FileNameOf(source))
                                            : destinations_.first();
            if (destination.isEmpty())
                out.error = EINVAL;
            else if (operation == Rename)
                out = RenameOne(source, destination, onCollision);
            else if (operation == Move)
                out = MoveOne(source, destination, onCollision);
            else
                out = CopyOne(source, destination, onCollision);
        }
        finalNames_.append(out.finalName);
        if (out.error == 0)
            continue;

        ok = false;
        lastError_ = out.error;
        QString message;
        if (operation == Delete && useTrash_)
            message =
                QCoreApplication::translate("FileOperation", "Cannot move %1 to the trash: %2")
                    .arg(Quoted(FileNameOf(source)), ErrorText(out.error));
        else
            message = FailureText(operation, source, destination, out.error);
        if (!out.note.isEmpty())
            message += QStringLiteral("; ") + out.note;
        errors_.append(message);
        if (prompt_)
            prompt_->Message(message);
    }
    return ok;
}
