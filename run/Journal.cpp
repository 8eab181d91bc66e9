#include "run/Journal.h"

#include "base/JoinBytes.h"

#include "base/FileSystem.h"
#include "base/RawName.h"

#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each script begins with its interpreter and a `cd` to the run's directory, so that it works
// from anywhere; a directory that is gone stops it before it moves anything.
QByteArray ScriptStart(const char* comment, const QByteArray& directory)
{
    return QByteArray("#!/bin/sh\n# ") + comment + "\ncd " + ShellQuote(directory) + " || exit 1\n";
}

// While the run is under way the undo file holds this after its start. Each `mv` line after
// it only records its two names; when the script ends, the recorded commands run in reverse
// order. So a run killed at any moment leaves a script that undoes chains and swaps too.
// `command mv` skips the function; eval only ever expands the stored variables, so the names
// stay single arguments and are never interpreted.
const char kUndoInProgress[] =
    "n=0\n"
    "mv() { n=$((n+1)); eval \"o$n=\\$4 w$n=\\$5\"; }\n"
    "trap 'while [ \"$n\" -gt 0 ]; do eval \"command mv -n -T -- \\\"\\$o$n\\\" \\\"\\$w$n\\\"\"; "
    "n=$((n-1)); done' EXIT\n";

// Forgets the last recorded command of the in-progress script (an operation that did not
// happen).
const char kUndoForgetLast[] = "n=$((n-1))\n";

const char kUndoCommentInProgress[] =
    "Velmora undo script (run under way): renames the files of the run back.";
const char kUndoComment[] = "Velmora undo script: renames the files of the run back.";
const char kBatchComment[] = "Velmora batch script: renames the files of the run.";

// The directory the scripts `cd` to: absolute, so that they work from anywhere.
QByteArray AbsoluteDirectory(const QByteArray& directory)
{
    if (directory.startsWith('/'))
        return directory;
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
        return directory;
    return directory == "." || directory.isEmpty() ? QByteArray(cwd)
                                                   : JoinPath(QByteArray(cwd), directory);
}

// A script is a program: an execute bit wherever there is a read bit.
void MakeExecutable(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) == 0)
        ::fchmod(fd, (st.st_mode & 07777) | ((st.st_mode & 0444) >> 2));
}

// One write(2) for the whole line, so that a killed process leaves complete lines only;
// more only after a short write.
bool WriteAll(int fd, const QByteArray& bytes)
{
    const int error = ::WriteAll(fd, bytes.constData(), size_t(bytes.size()));
    errno = error;
    return error == 0;
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The line that moves `from` to `to`, in place of what `line` held (its room stays).
void SetMoveLine(QByteArray& line, const QByteArray& from, const QByteArray& to)
{
    if (!from.contains('\'') && !to.contains('\''))
        JoinBytes(line, {"mv -n -T -- '", from, "' '", to, "'\n"}); // the usual name
    else
        JoinBytes(line, {"mv -n -T -- ", ShellQuote(from), " ", ShellQuote(to), "\n"});
}

QByteArray MoveLine(const QByteArray& from, const QByteArray& to)
{
    QByteArray line;
    SetMoveLine(line, from, to);
    return line;
}

QString TemporaryName()
{
    return QStringLiteral(".velmora-case-%1")
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

// The moves that take `from` to `to`, in the order they are to run.
QList<QByteArray> Moves(const QByteArray& from, const QByteArray& to, bool throughTemporary)
{
    if (!throughTemporary)
        return {MoveLine(from, to)};
    const QByteArray temporary = NameToBytes(TemporaryName());
    return {MoveLine(from, temporary), MoveLine(temporary, to)};
}

} // namespace

QByteArray ShellQuote(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + 2);
    out.append('\'');
    qsizetype from = 0;
    for (;;) {
        const qsizetype quote = bytes.indexOf('\'', from);
        if (quote < 0)
            break;
        out.append(bytes.constData() + from, quote - from);
        out.append("'\\''");
        from = quote + 1;
    }
    out.append(bytes.constData() + from, bytes.size() - from);
    out.append('\'');
    return out;
}

Journals::~Journals()
{
    Close();
}

QStringList Journals::Open(const QByteArray& directory, const JournalPaths& paths)
{
    Close();
    QStringList messages;

    struct Slot
    {
        const QString* setting;
        int* fd;
        const char* label;
        QByteArray resolved;
        dev_t dev = 0;
        ino_t ino = 0;
    };
    Slot journals[] = {{&paths.UndoFile, &undoFd_, "undo file", {}},
                       {&paths.batch, &batchFd_, "batch file", {}},
                       {&paths.LogFile, &logFd_, "log file", {}}};

    for (int i = 0; i < 3; ++i) {
        Slot& s = journals[i];
        if (s.setting->isEmpty())
            continue;
        QByteArray path = NameToBytes(*s.setting);
        if (!path.startsWith('/'))
            path = JoinPath(directory, path);
        s.resolved = path;
        // Nothing has been written yet, so opening a file a second time with O_TRUNC (two
        // journals set to one file) loses nothing; the later journal is then turned off.
        // Not truncated before it is known to be a regular file: a device or a FIFO given
        // as a journal is refused, never replaced, and O_NONBLOCK keeps a FIFO from hanging.
        // The undo script is read back when it is rewritten in reverse order at the end.
        const int fd =
            ::open(path.constData(),
                   (i == 0 ? O_RDWR : O_WRONLY) | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
        struct stat st;
        int error = fd < 0 ? errno : 0;
        if (fd >= 0 && error == 0 && ::fstat(fd, &st) != 0)
            error = errno;
        if (fd >= 0 && error == 0 && !S_ISREG(st.st_mode))
            error = EINVAL;
        if (fd >= 0 && error == 0 && ::ftruncate(fd, 0) != 0)
            error = errno;
        if (error != 0) {
            if (fd >= 0)
                ::close(fd);
            messages << QStringLiteral("Cannot write the %1 \"%2\": %3")
                            .arg(QLatin1String(s.label), ShownName(NameFromBytes(path)),
                                 error == EINVAL ? QStringLiteral("not a regular file")
                                                 : ErrorText(error));
            continue;
        }
        {
            s.dev = st.st_dev;
            s.ino = st.st_ino;
            bool shared = false;
            for (int k = 0; k < i && !shared; ++k) {
                if (*journals[k].fd >= 0 && journals[k].dev == st.st_dev &&
                    journals[k].ino == st.st_ino) {
                    messages << QStringLiteral("The %1 is the same file as the %2; it is not "
                                               "written.")
                                    .arg(QLatin1String(s.label), QLatin1String(journals[k].label));
                    shared = true;
                }
            }
            if (shared) {
                ::close(fd);
                continue;
            }
        }
        *s.fd = fd;
        (i == 0 ? undoDisplay_ : i == 1 ? batchDisplay_ : logDisplay_) = path;
    }

    warnings_.clear();
    const QString noHistory = history_.Open(paths.history);
    if (!noHistory.isEmpty())
        warnings_ << noHistory;
    undoEnd_ = batchEnd_ = logEnd_ = 0; // each journal was emptied
    directory_ = AbsoluteDirectory(directory);
    // The scripts go to the folder itself: a link on the way that is later pointed elsewhere
    // must not lead them to another folder's files.
    if (char real[PATH_MAX]; ::realpath(directory_.constData(), real))
        directory_ = QByteArray(real);
    if (undoFd_ >= 0) {
        // The rewrite at Close() replaces the file the path leads to, not a symbolic link.
        char real[PATH_MAX];
        undoPath_ = ::realpath(journals[0].resolved.constData(), real) ? QByteArray(real)
                                                                       : journals[0].resolved;
        MakeExecutable(undoFd_);
        if (!Append(undoFd_, ScriptStart(kUndoCommentInProgress, directory_) + kUndoInProgress,
                    "undo file")) {
            messages << error_;
            CloseFd(undoFd_);
        }
    }
    if (batchFd_ >= 0) {
        MakeExecutable(batchFd_);
        if (!Append(batchFd_, ScriptStart(kBatchComment, directory_), "batch file")) {
            messages << error_;
            CloseFd(batchFd_);
        }
    }
    return messages;
}

off_t& Journals::OffsetOf(int fd)
{
    return fd == undoFd_ ? undoEnd_ : fd == batchFd_ ? batchEnd_ : logEnd_;
}

// The bytes go out with one write(2) (more only after a short write); when a write fails,
// the file is cut back to where it was, so that it never ends in a partial line.
bool Journals::Append(int fd, const QByteArray& bytes, const char* label)
{
    off_t& end = OffsetOf(fd);
    if (WriteAll(fd, bytes)) {
        end += off_t(bytes.size());
        return true;
    }
    const int error = errno;
    if (::ftruncate(fd, end) == 0)
        ::lseek(fd, end, SEEK_SET);
    const QByteArray& path = fd == undoFd_    ? undoDisplay_
                             : fd == batchFd_ ? batchDisplay_
                                              : logDisplay_;
    error_ = QStringLiteral("Cannot write the %1 \"%2\": %3")
                 .arg(QLatin1String(label), ShownName(NameFromBytes(path)), ErrorText(error));
    return false;
}

namespace {

// What the in-progress script holds at an entry's place is what was written there: a move.
// Anything else (the file was cut or changed meanwhile) fails the rewrite.
bool LooksWritten(QByteArrayView text)
{
    return !text.isEmpty() && text.endsWith('\n') && text.startsWith("mv ");
}

} // namespace

void Journals::AddUndoEntry(off_t offset, qsizetype length, const QByteArray& runOrder, int moves,
                            bool written)
{
    if (!written || moves > 1 || length >= (qsizetype(1) << kLengthBits))
        undoHeld_.insert(undoEntries_.size(), HeldEntry{runOrder, moves, written});
    undoEntries_.push_back(quint64(offset) << kLengthBits |
                           quint64(length & ((qsizetype(1) << kLengthBits) - 1)));
}

void Journals::KeepUndoEntries(size_t count)
{
    if (count >= undoEntries_.size())
        return;
    for (auto it = undoHeld_.begin(); it != undoHeld_.end();)
        it = it.key() >= count ? undoHeld_.erase(it) : std::next(it);
    undoEntries_.resize(count);
}

bool Journals::WriteUndoLine(const QString& oldName, const QString& newName, bool throughTemporary)
{
    if (undoFd_ < 0 && !history_.IsOpen())
        return true;
    return WriteUndoLine(NameToBytes(oldName), NameToBytes(newName), throughTemporary);
}

bool Journals::WriteUndoLine(const QByteArray& oldName, const QByteArray& newName,
                             bool throughTemporary)
{
    if (history_.IsOpen()) {
        history_.WritePair(oldName, newName);
        if (history_.HasWarning())
            warnings_ << history_.TakeWarning();
    }
    if (undoFd_ < 0)
        return true;
    // The final script runs its entries last first; the in-progress one replays its lines
    // last first. So an entry is kept in running order, and written to the running script
    // with its lines the other way round.
    if (!throughTemporary) {
        SetMoveLine(line_, newName, oldName);
        const off_t at = undoEnd_;
        const bool written = Append(undoFd_, line_, "undo file");
        AddUndoEntry(at, line_.size(), written ? QByteArray() : line_, 1, written);
        return written;
    }
    const QList<QByteArray> moves = Moves(newName, oldName, true);
    QByteArray entry;
    QByteArray reversed;
    for (const QByteArray& move : moves) {
        entry += move;
        reversed.prepend(move);
    }
    const off_t at = undoEnd_;
    const bool written = Append(undoFd_, reversed, "undo file");
    AddUndoEntry(at, reversed.size(), entry, int(moves.size()), written);
    return written;
}

void Journals::DropLastUndoLine()
{
    history_.DropLast();
    DropLastUndoEntry();
}

void Journals::DropLastUndoEntry()
{
    if (undoFd_ < 0 || undoEntries_.empty())
        return;
    const size_t last = undoEntries_.size() - 1;
    // The in-progress script forgets one command a move (not a line: a name may hold a line
    // feed).
    const auto held = undoHeld_.constFind(last);
    const int lines = held == undoHeld_.cend() ? 1 : held->moves;
    const bool onDisk = held == undoHeld_.cend() || held->written;
    KeepUndoEntries(last);
    if (onDisk) {
        QByteArray forget;
        for (qsizetype i = lines; i > 0; --i)
            forget += kUndoForgetLast;
        Append(undoFd_, forget, "undo file");
    }
}

Journals::Mark Journals::Position() const
{
    return Mark{undoEnd_, batchEnd_, logEnd_, qsizetype(undoEntries_.size()), history_.Position()};
}

void Journals::Rewind(const Mark& mark)
{
    history_.Rewind(mark.history);
    while (undoFd_ >= 0 && qsizetype(undoEntries_.size()) > mark.undoEntries) {
        if (undoEnd_ > mark.undo && ::ftruncate(undoFd_, mark.undo) == 0 &&
            ::lseek(undoFd_, mark.undo, SEEK_SET) == mark.undo) {
            undoEnd_ = mark.undo;
            KeepUndoEntries(size_t(mark.undoEntries));
        } else {
            DropLastUndoEntry();
        }
    }
    // A log or batch line that cannot be taken back stays: it names an attempt.
    if (batchFd_ >= 0 && batchEnd_ > mark.batch && ::ftruncate(batchFd_, mark.batch) == 0 &&
        ::lseek(batchFd_, mark.batch, SEEK_SET) == mark.batch)
        batchEnd_ = mark.batch;
    if (logFd_ >= 0 && logEnd_ > mark.log && ::ftruncate(logFd_, mark.log) == 0 &&
        ::lseek(logFd_, mark.log, SEEK_SET) == mark.log)
        logEnd_ = mark.log;
}

bool Journals::WriteLogLine(const QString& directory, const QString& oldName,
                            const QString& newName, const QDateTime& now)
{
    if (logFd_ < 0)
        return true;
    return WriteLogLine(NameToBytes(directory), NameToBytes(oldName), NameToBytes(newName),
                        LogStamp(now));
}

QByteArray Journals::LogStamp(const QDateTime& now)
{
    return (LogDateText(now) + QLatin1Char(' ') + LogTimeText(now)).toUtf8();
}

bool Journals::WriteLogLine(const QByteArray& directory, const QByteArray& oldName,
                            const QByteArray& newName, const QByteArray& stamp)
{
    if (logFd_ < 0)
        return true;
    const QByteArrayView slash =
        directory.isEmpty() || directory.endsWith('/') ? QByteArrayView() : QByteArrayView("/");
    JoinBytes(line_, {stamp, " => ", directory, slash, oldName, " is rename to ", directory, slash,
                      newName, "\n"});
    return Append(logFd_, line_, "log file");
}

bool Journals::WriteBatchLine(const QByteArray& oldName, const QByteArray& newName)
{
    if (batchFd_ < 0)
        return true;
    SetMoveLine(line_, oldName, newName);
    return Append(batchFd_, line_, "batch file");
}

bool Journals::WriteBatchLine(const QString& oldName, const QString& newName, bool throughTemporary)
{
    if (batchFd_ < 0)
        return true;
    return Append(batchFd_,
                  Moves(NameToBytes(oldName), NameToBytes(newName), throughTemporary).join(),
                  "batch file");
}

bool Journals::Close()
{
    const bool rewritten = undoFd_ < 0 || RewriteUndo();
    historySequence_ = history_.Sequence();
    history_.Close();
    if (history_.HasWarning())
        warnings_ << history_.TakeWarning();
    CloseFd(undoFd_);
    CloseFd(batchFd_);
    CloseFd(logFd_);
    undoPath_.clear();
    undoEntries_ = {};
    undoHeld_ = {};
    return rewritten;
}

// The final undo script: its lines in reverse run order, written to a temporary file that
// then replaces the journal, so that the file is a working script at every moment. When
// that cannot be done the in-progress script stays, which undoes the run just as well.
bool Journals::RewriteUndo()
{
    // Without a line the script still runs, and does nothing. Written in pieces: the whole
    // script is never held twice.
    const QByteArray start = ScriptStart(kUndoComment, directory_);
    const auto failed = [this](int error) {
        error_ = QStringLiteral("Cannot rewrite the undo file \"%1\" in reverse order (%2); it "
                                "still undoes the run.")
                     .arg(ShownName(NameFromBytes(undoDisplay_)), ErrorText(error));
        return false;
    };
    struct stat journal;
    if (::fstat(undoFd_, &journal) != 0)
        return failed(errno);
    QByteArray temp = JoinPath(DirectoryOf(undoPath_), "." + FileNameOf(undoPath_) + ".XXXXXX");
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    bool ok = ::fchmod(fd, journal.st_mode & 07777) == 0 && WriteAll(fd, start);
    // The entries are read back from the in-progress script, last first, a window of it at
    // a time: they lie there in run order, apart from the lines of dropped entries.
    QByteArray piece;
    QByteArray window;
    off_t windowAt = 0;
    constexpr qsizetype kPiece = 1 << 16;
    constexpr qsizetype kWindow = 1 << 20;
    const quint64 lengthMask = (quint64(1) << kLengthBits) - 1;
    int readError = 0;
    for (size_t i = undoEntries_.size(); ok && i > 0; --i) {
        const size_t at = i - 1;
        const off_t offset = off_t(undoEntries_[at] >> kLengthBits);
        const qsizetype length = qsizetype(undoEntries_[at] & lengthMask);
        const auto held = undoHeld_.isEmpty() ? undoHeld_.cend() : undoHeld_.constFind(at);
        if (held != undoHeld_.cend()) {
            piece.append(held->text);
        } else {
            if (offset < windowAt || offset + length > windowAt + window.size()) {
                const off_t end = offset + length;
                windowAt = std::max<off_t>(0, end - std::max(kWindow, length));
                window.resize(qsizetype(end - windowAt));
                const ssize_t got =
                    ::pread(undoFd_, window.data(), size_t(window.size()), windowAt);
                if (got != window.size()) {
                    readError = got < 0 ? errno : EIO;
                    ok = false;
                    break;
                }
            }
            const QByteArrayView text(window.constData() + (offset - windowAt), length);
            if (!LooksWritten(text)) {
                readError = EIO;
                ok = false;
                break;
            }
            piece.append(text);
        }
        if (piece.size() >= kPiece || at == 0) {
            ok = WriteAll(fd, piece);
            piece.resize(0);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // Replace only the file we opened: the path may have been moved or replaced meanwhile.
    if (readError != 0) {
        ::unlink(temp.constData());
        return failed(readError);
    }
    struct stat current;
    ok = ok && ::stat(undoPath_.constData(), &current) == 0 && current.st_dev == journal.st_dev &&
         current.st_ino == journal.st_ino;
    if (!ok || ::rename(temp.constData(), undoPath_.constData()) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return failed(error);
    }
    return true;
}

QString LogDateText(const QDateTime& now)
{
    return QLocale().toString(now.date(), QLocale::ShortFormat);
}

QString LogTimeText(const QDateTime& now)
{
    return QLocale().toString(now.time(), QLocale::ShortFormat);
}
