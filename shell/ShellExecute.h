#pragma once
// Handing a file, a folder or an address to the desktop: open it with its default application
// (xdg-open), print it (lp), show a folder in the file manager, show a file's properties
// (org.freedesktop.FileManager1 over D-Bus), start a command line the user typed.
// Programs are always started with an argument vector, never through a shell: a path is one
// argument whatever it holds. Paths handed to a program are absolute, so none of them can be
// taken for an option. Failures are reported with the codes and messages of a desktop shell.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Prompt;

// The return codes of a shell request. A code above 32 means success.
namespace ShellCode {
constexpr int OutOfResources = 0;
constexpr int Unknown = 1; // not one of the table's codes: "Unknown Error!, ..."
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int OutOfMemory = 8;
constexpr int BadFormat = 11;
constexpr int SharingViolation = 26;
constexpr int AssociationIncomplete = 27;
constexpr int DdeTimeout = 28;
constexpr int DdeFailed = 29;
constexpr int DdeBusy = 30;
constexpr int NoAssociation = 31;
constexpr int Success = 42;
} // namespace ShellCode

// The message for a code; every code the table does not name gives
// "Unknown Error!, Please try again...".
QString ShellErrorText(int code);
// The code for an errno value of a failed start or file check.
int ShellCodeFromErrno(int error);

// Where programs are started. The desktop program uses SystemLauncher(); tests record what
// would be started instead.
class Launcher
{
public:
    struct Command
    {
        QByteArray program;          // a path, or a name searched on PATH
        QList<QByteArray> arguments; // argv[1..], each one argument as it stands
        QByteArray workingDirectory; // empty: ours
    };
    virtual ~Launcher() = default;
    // The program's path when `name` names an executable file (on PATH when it holds no "/");
    // empty when none.
    virtual QByteArray FindProgram(const QByteArray& name) const = 0;
    // Starts the command without waiting for it; it outlives us. 0, or the errno value of
    // why it could not be started.
    virtual int StartDetached(const Command& command) = 0;
    // Starts the command and waits for it at most `timeoutMs`; its output is discarded.
    // The exit status, or nothing when it could not be started, was killed by a signal or
    // did not end in time (it is then killed).
    virtual std::optional<int> RunAndWait(const Command& command, int timeoutMs) = 0;
    // Whether a D-Bus session bus can be reached (without it no file manager answers).
    virtual bool SessionBus() const = 0;
};

Launcher& SystemLauncher();

// `path` as an absolute path (relative ones against the working directory), bytes kept.
QByteArray AbsolutePath(const QString& path);
// The file: URI of an absolute path, every byte but letters, digits, "-._~/" percent-encoded
// (so it holds no quote, comma or blank that a D-Bus tool could parse).
QByteArray FileUri(const QByteArray& absolutePath);

// Performs "Open", "Print" or "Explore" (letter case ignored) on `path`; returns the code.
int ShellExecute(const QString& path, const QString& verb, Launcher& launcher);
// The same, reporting a code of 32 or less through ShowShellError.
void ShellVerb(Prompt& owner, const QString& path, const QString& verb,
               Launcher& launcher = SystemLauncher());
// The message of the code in a message box titled "Velmora".
void ShowShellError(Prompt& owner, int code);

// Opens a web address (or mailto:, file:) with the default application. False when it was
// refused (no scheme, an address that would read as an option) or could not be started.
bool OpenURL(const QString& address, Launcher& launcher = SystemLauncher());

// Asks the file manager to show the file's properties. When no file manager answers,
// `fallback` (Velmora's own properties window) gets the absolute path and says whether it
// showed it. Returns the code: above 32 when properties were shown.
int ShowProperties(const QString& fileName, Launcher& launcher = SystemLauncher(),
                   const std::function<bool(const QByteArray&)>& fallback = {});

// The command line of the Run dialog, split as a shell splits words (no shell is run) and
// started detached in `workingDirectory`, the program found on PATH. A blank line starts
// nothing and reports nothing.
struct StartResult
{
    int code = ShellCode::Success; // 32 or less: ShowShellError
    QString message;               // a message of its own (a syntax error); shown instead
};
StartResult StartCommandLine(const QString& commandLine, const QByteArray& workingDirectory,
                             Launcher& launcher = SystemLauncher());
