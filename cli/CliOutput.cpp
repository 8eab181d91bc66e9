#include "cli/CliOutput.h"

#include "base/JoinBytes.h"
#include "base/RawName.h"
#include <sys/stat.h>
#include <unistd.h>

void Write(FILE* f, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
}

void WriteLine(FILE* f, const QString& text)
{
    Write(f, NameToBytes(text) + '\n');
}

void Say(FILE* err, const QString& text)
{
    // Messages name files: no name may drive the terminal.
    WriteLine(err, QStringLiteral("velmora-cli: ") + TerminalText(text, true));
}

QString Shown(const QByteArray& bytes)
{
    return ShownName(NameFromBytes(bytes));
}

namespace {

// A line a file as it happens where someone may be reading: a terminal, a pipe, a socket.
// Into a file or /dev/null the lines go out in blocks (and all of them at the end).
bool Watched(FILE* f)
{
    const int fd = ::fileno(f);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || ::isatty(fd))
        return true;
    return S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

} // namespace

CliObserver::CliObserver(int verbosity, bool preview, bool raw, FILE* out, FILE* err)
    : verbosity_(verbosity), preview_(preview), raw_(raw), out_(out), err_(err),
      flushEachLine_(Watched(out))
{}

void CliObserver::PreviewLine(const QString& line)
{
    if (verbosity_ > 0)
        Line(line);
}

void CliObserver::VolumeFound(Volume volume)
{
    // On standard error: the lines of standard output stay a line a file.
    if (verbosity_ > 0)
        Say(err_, VolumeNotice(volume));
}

void CliObserver::FileDone(const FileOutcome& f)
{
    ++handled;
    if (f.kept.isEmpty() && !f.unchanged)
        ++renamed;
    if (f.unchanged)
        ++unchanged;
    if (preview_ || verbosity_ == 0)
        return;
    if (!f.kept.isEmpty()) {
        if (verbosity_ > 1)
            Line(QStringLiteral("Keep ") + f.oldName + QStringLiteral(": ") + f.kept);
        return;
    }
    if (f.unchanged) {
        if (verbosity_ > 1)
            Line(QStringLiteral("Unchanged ") + f.oldName);
        return;
    }
    if (verbosity_ == 1 && !f.copy && !f.oldBytes.isEmpty() && !f.newBytes.isEmpty() &&
        (raw_ || (Plain(f.oldBytes) && Plain(f.newBytes)))) {
        // The usual line, from the bytes the run had at hand.
        JoinBytes(line_, {"Rename ", f.oldBytes, " to ", f.newBytes, "\n"}); // its room stays
        Write(out_, line_);
        Flush();
        return;
    }
    QString line = (f.copy ? QStringLiteral("Copy ") : QStringLiteral("Rename ")) + f.oldName +
                   QStringLiteral(" to ") + f.newName;
    if (verbosity_ > 1)
        line += PreviewMarks(f);
    Line(line);
}

void CliObserver::HookRunning(const QString& commandLine, bool running)
{
    if (running && verbosity_ > 1)
        Line(QStringLiteral("Run ") + commandLine);
    if (running)
        std::fflush(out_); // the hook program may write to the same file
}

void CliObserver::HookFailed(const QString& message)
{
    std::fflush(out_);
    Say(err_, QStringLiteral("warning: ") + message);
}

// One line a file, whatever its names hold; with -0 the names are a script's and stay as they
// are.
void CliObserver::Line(const QString& text)
{
    WriteLine(out_, raw_ ? text : TerminalText(text));
    Flush();
}

bool CliObserver::Plain(const QByteArray& bytes)
{
    for (const char c : bytes) {
        const auto u = uchar(c);
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || c == '\\')
            return false;
    }
    return true;
}

void CliObserver::Flush()
{
    if (flushEachLine_)
        std::fflush(out_);
}

void WantedNames::FileDone(const FileOutcome& f)
{
    if (!f.kept.isEmpty())
        kept.insert(f.oldName, f.kept);
    else if (!f.wanted.isEmpty())
        wanted.insert(f.oldName, f.wanted);
}
