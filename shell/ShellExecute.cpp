/*
 * Carries out the shell requests of the header. It turns a path into absolute bytes, checks it
 * with stat and access, and hands it either to a file manager over D-Bus (through gdbus or
 * dbus-send) or to a helper such as xdg-open or lp. RealLauncher starts every program and builds
 * an ExecPlan before fork, so the child only makes async-signal-safe calls. The child reports a
 * failed exec as an errno over a close-on-exec pipe, where an empty read means the program
 * started. StartDetached forks twice so the program is left as nobody's child here, and RunAndWait
 * polls its child until a timeout. Results become ShellCode values, and 32 or less is a failure.
 */
#include "shell/ShellExecute.h"

#include "base/CommandLine.h"
#include "base/Paths.h"
#include "base/RawName.h"
#include "shell/Prompt.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// execve gets the process's current environment through this, so the child sees the same variables
// a PATH search here used.
extern char** environ;

// Success (42) is not in the table, so it falls to the default text like any unlisted value;
// ShellVerb only calls this for codes of 32 or less.
QString ShellErrorText(int code)
{
    switch (code) {
    case ShellCode::OutOfResources:
        return QStringLiteral("Memory Error");
    case ShellCode::FileNotFound:
        return QCoreApplication::translate("ShellExecute", "File not found");
    case ShellCode::PathNotFound:
        return QCoreApplication::translate("ShellExecute", "Path not found");
    case ShellCode::AccessDenied:
        return QStringLiteral("Access Denied");
    case ShellCode::OutOfMemory:
        return QCoreApplication::translate("ShellExecute", "Out of Memory");
    case ShellCode::BadFormat:
        return QStringLiteral("Bad Executeable Format");
    case ShellCode::SharingViolation:
        return QCoreApplication::translate("ShellExecute", "Sharing violation");
    case ShellCode::AssociationIncomplete:
        return QCoreApplication::translate("ShellExecute", "Association incomplete");
    case ShellCode::DdeTimeout:
        return QCoreApplication::translate("ShellExecute", "DEE time out");
    case ShellCode::DdeFailed:
        return QStringLiteral("DDE failed");
    case ShellCode::DdeBusy:
        return QCoreApplication::translate("ShellExecute", "DDE Busy error");
    case ShellCode::NoAssociation:
        return QCoreApplication::translate("ShellExecute", "No association for this file");
    default:
        return QCoreApplication::translate("ShellExecute", "Unknown Error!, Please try again...");
    }
}

// 0 maps to Success, so an errno returned by StartDetached can be passed straight through.
// Example: ENAMETOOLONG gives PathNotFound (3), and an unlisted value such as EINVAL gives Unknown
// (1).
int ShellCodeFromErrno(int error)
{
    switch (error) {
    case 0:
        return ShellCode::Success;
    case ENOENT:
        return ShellCode::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return ShellCode::PathNotFound;
    case EACCES:
    case EPERM:
        return ShellCode::AccessDenied;
    case ENOMEM:
        return ShellCode::OutOfMemory;
    case EAGAIN:
    case EMFILE:
    case ENFILE:
        return ShellCode::OutOfResources;
    case ENOEXEC:
    case ELIBBAD:
        return ShellCode::BadFormat;
    case ETXTBSY:
        return ShellCode::SharingViolation;
    default:
        return ShellCode::Unknown;
    }
}

namespace {

// stat follows links, so a link to an executable regular file counts; S_ISREG keeps out folders,
// whose x bit only means search.
bool IsExecutableFile(const QByteArray& path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.constData(), X_OK) == 0;
}

// Where execv is tried, in order: the program itself when it holds a "/", else each PATH
// entry (an empty entry is the working directory, as for execvp).
std::vector<QByteArray> Candidates(const QByteArray& program)
{
    std::vector<QByteArray> out;
    if (program.isEmpty())
        return out;
    // A name holding a slash, even a relative one such as "bin/x", is used as it stands and not
    // searched on PATH.
    if (program.contains('/')) {
        out.push_back(program);
        return out;
    }
    // An unset PATH is null and gets the default list. A set but empty PATH splits into one empty
    // entry, which means the working directory. Example: "/usr/bin::/bin" gives three entries, the
    // middle one replaced by ".".
    QByteArray path = qgetenv("PATH");
    if (path.isNull())
        path = "/bin:/usr/bin";
    for (const QByteArray& dir : path.split(':'))
        out.push_back(JoinPath(dir.isEmpty() ? QByteArray(".") : dir, program));
    return out;
}

// What the child of a fork needs, made before the fork: after it only async-signal-safe
// calls are made.
struct ExecPlan
{
    // Every path execve will try, in order; callers refuse an empty list before forking.
    std::vector<QByteArray> candidates;
    // Owns copies of the program and its arguments, with argv[0] being the program as given, not
    // the found path.
    std::vector<QByteArray> storage;
    // Pointers into the buffers of storage plus a terminating null, as execve wants.
    std::vector<char*> argv;
    QByteArray workingDirectory;
    bool quiet = false; // output to /dev/null

    explicit ExecPlan(const Launcher::Command& command)
        : candidates(Candidates(command.program)), workingDirectory(command.workingDirectory)
    {
        storage.push_back(command.program);
        for (const QByteArray& a : command.arguments)
            storage.push_back(a);
        // argv is filled only once storage is complete, because a later push_back could move the
        // QByteArrays and leave earlier pointers stale.
        for (QByteArray& s : storage)
            argv.push_back(s.data());
        argv.push_back(nullptr);
    }
};

// Sends the errno as the raw bytes of an int, which ReadReport reads back at the same size; only
// EINTR is retried.
void WriteError(int fd, int error)
{
    while (::write(fd, &error, sizeof error) < 0 && errno == EINTR) {
    }
}

// In the child: default signal handling, no blocked signal, stdin (and with `quiet` the
// output) from /dev/null, the working directory, then the program. Never returns.
[[noreturn]] void ExecChild(const ExecPlan& plan, int report)
{
    // Handlers the program sets survive fork but not exec, while ignored signals and the blocked
    // mask survive exec. Resetting every signal keeps the program from inheriting what this
    // process ignores or blocks.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) {
        // sigaction refuses SIGKILL and SIGSTOP, so they are skipped.
        if (sig != SIGKILL && sig != SIGSTOP)
            ::sigaction(sig, &action, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    // stdin from /dev/null keeps the program from reading this process's input; when open fails,
    // the descriptors stay as inherited.
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, 0);
        if (plan.quiet) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        // When open returned 0, 1 or 2, that descriptor is now a standard stream and must stay
        // open.
        if (null > 2)
            ::close(null);
    }
    // Stays ENOENT when there is no candidate to try.
    int error = ENOENT;
    // A folder that cannot be entered is reported with chdir's errno, and no program is tried.
    if (!plan.workingDirectory.isEmpty() && ::chdir(plan.workingDirectory.constData()) != 0) {
        error = errno;
    } else {
        // The search follows execvp. ENOENT, ENOTDIR and ESTALE go on to the next PATH entry, and
        // any other error ends the search.
        bool denied = false;
        for (const QByteArray& candidate : plan.candidates) {
            ::execve(candidate.constData(), plan.argv.data(), environ);
            error = errno;
            if (error == EACCES)
                denied = true;
            else if (error != ENOENT && error != ENOTDIR && error != ESTALE)
                break;
        }
        // When some entry was found but not permitted and the rest were missing, the denial is
        // reported. Example: EACCES on the first entry and ENOENT on the last gives EACCES, then
        // AccessDenied (5).
        if (denied && (error == ENOENT || error == ENOTDIR || error == ESTALE))
            error = EACCES;
    }
    // Reached only when every exec failed; on success the close-on-exec pipe end closes with
    // nothing written. _exit skips the exit handlers copied from the parent.
    WriteError(report, error);
    ::_exit(127);
}

// The errno the child reported before exec, or 0 when the program was started.
int ReadReport(int fd)
{
    int error = 0;
    ssize_t got;
    do {
        // Blocks until a child writes an errno or every copy of the write end is closed, by exec
        // or by exit. The caller must close its own write end first, or this never sees end of
        // file.
        got = ::read(fd, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    // A read of 0 bytes is end of file, meaning the exec succeeded.
    return got > 0 ? error : 0;
}

void Reap(pid_t pid, int* status = nullptr)
{
    // Waiting is repeated when a signal interrupts it, so the child is surely reaped and leaves no
    // zombie.
    while (::waitpid(pid, status, 0) < 0 && errno == EINTR) {
    }
}

class RealLauncher : public Launcher
{
public:
    QByteArray FindProgram(const QByteArray& name) const override
    {
        // Returns the first candidate that is an executable regular file.
        for (const QByteArray& candidate : Candidates(name)) {
            if (IsExecutableFile(candidate))
                return candidate;
        }
        return QByteArray();
    }

    int StartDetached(const Command& command) override
    {
        ExecPlan plan(command);
        // An empty program name has no candidates and is refused as ENOENT without forking.
        if (plan.candidates.empty())
            return ENOENT;
        int report[2];
        // O_CLOEXEC makes exec close the write end, which is how the parent learns the start
        // succeeded.
        if (::pipe2(report, O_CLOEXEC) != 0)
            return errno;
        // Started from a child that ends at once: the program is nobody's child here and
        // leaves no zombie behind.
        const pid_t middle = ::fork();
        if (middle < 0) {
            const int error = errno;
            ::close(report[0]);
            ::close(report[1]);
            return error;
        }
        // The middle child starts a new session for the program, then forks it and exits at once.
        if (middle == 0) {
            ::close(report[0]);
            ::setsid();
            const pid_t pid = ::fork();
            if (pid < 0) {
                // A failed second fork is reported like a failed exec.
                WriteError(report[1], errno);
                ::_exit(127);
            }
            if (pid > 0)
                ::_exit(0);
            ExecChild(plan, report[1]);
        }
        ::close(report[1]);
        // Waits for both the middle child's exit and the program's exec or failure, since each
        // holds a copy of the write end.
        const int error = ReadReport(report[0]);
        // The middle child has already exited or is about to, so this wait is short and removes
        // its zombie.
        Reap(middle);
        return error;
    }

    std::optional<int> RunAndWait(const Command& command, int timeoutMs) override
    {
        ExecPlan plan(command);
        // RunAndWait always discards the program's output.
        plan.quiet = true;
        if (plan.candidates.empty())
            return std::nullopt;
        int report[2];
        if (::pipe2(report, O_CLOEXEC) != 0)
            return std::nullopt;
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(report[0]);
            ::close(report[1]);
            return std::nullopt;
        }
        if (pid == 0) {
            ::close(report[0]);
            ExecChild(plan, report[1]);
        }
        ::close(report[1]);
        // The child could not exec and has already exited with 127.
        if (ReadReport(report[0]) != 0) {
            Reap(pid);
            return std::nullopt;
        }
        int status = 0;
        // Polls every 10 ms without blocking. waited counts only the sleeps, so with timeoutMs
        // 5000 the child is killed on about the 501st check.
        for (int waited = 0;; waited += 10) {
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid)
                break;
            // A wait error other than EINTR, such as ECHILD, gives nothing and does not kill.
            if (done < 0 && errno != EINTR)
                return std::nullopt;
            if (waited >= timeoutMs) {
                ::kill(pid, SIGKILL);
                // The killed child is reaped so it leaves no zombie.
                Reap(pid);
                return std::nullopt;
            }
            const timespec tick{0, 10 * 1000 * 1000};
            ::nanosleep(&tick, nullptr);
        }
        // A child ended by a signal gives nothing; only a normal exit yields its status.
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        return std::nullopt;
    }

    bool SessionBus() const override
    {
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            return true;
        // The bus that systemd starts for the user, which clients find without the variable.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        struct stat st;
        // The bus counts only when $XDG_RUNTIME_DIR/bus exists and is a socket.
        return ::stat(JoinPath(runtime, QByteArray("bus")).constData(), &st) == 0 &&
               S_ISSOCK(st.st_mode);
    }
};

QByteArray WorkingDirectory()
{
    return CurrentDirectory(QByteArray("/"));
}

// The code for a target that cannot be used: a missing file (2) in an existing folder, a
// missing folder (3), no permission (5); Success when it is there.
int TargetCode(const QByteArray& path, int accessMode)
{
    struct stat st;
    // stat follows links, so a dangling link takes the missing-file branch.
    if (::stat(path.constData(), &st) != 0) {
        const int error = errno;
        // Other errors keep their own mapping: for example, EACCES on a folder that cannot be
        // searched gives AccessDenied, and ENOTDIR gives PathNotFound.
        if (error != ENOENT)
            return ShellCodeFromErrno(error);
        struct stat parent;
        // Example: "/tmp/none/x" with no "/tmp/none" gives PathNotFound (3), while "/tmp/x" with
        // "/tmp" present gives FileNotFound (2).
        const QByteArray dir = DirectoryOf(path);
        if (::stat(dir.constData(), &parent) != 0 || !S_ISDIR(parent.st_mode))
            return ShellCode::PathNotFound;
        return ShellCode::FileNotFound;
    }
    // access checks with the real user and group ids.
    if (::access(path.constData(), accessMode) != 0)
        return ShellCodeFromErrno(errno);
    return ShellCode::Success;
}

bool IsDirectory(const QByteArray& path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Starts a desktop helper (xdg-open, lp) detached on `target`. A helper that is not
// installed means that nothing handles the request: "No association".
int StartHelper(Launcher& launcher, const QByteArray& helper, const QByteArray& target,
                const QByteArray& workingDirectory)
{
    // A helper that is not found is reported as NoAssociation before anything is started.
    const QByteArray program = launcher.FindProgram(helper);
    if (program.isEmpty())
        return ShellCode::NoAssociation;
    const int error = launcher.StartDetached({program, {target}, workingDirectory});
    // ENOENT here can only mean the helper vanished after FindProgram found it, so it is reported
    // the same way.
    if (error == ENOENT)
        return ShellCode::NoAssociation;
    return ShellCodeFromErrno(error);
}

// A method of org.freedesktop.FileManager1 called with one URI and an empty startup id,
// through gdbus or else dbus-send. True when a file manager answered without an error.
bool FileManagerCall(Launcher& launcher, const char* method, const QByteArray& uri)
{
    // Without a session bus neither tool is tried, which lets callers fall back at once.
    if (!launcher.SessionBus())
        return false;
    constexpr int kTimeoutMs = 5000;
    const QByteArray member = QByteArray("org.freedesktop.FileManager1.") + method;
    const QByteArray gdbus = launcher.FindProgram("gdbus");
    if (!gdbus.isEmpty()) {
        // The arguments are parsed as GVariant text: the URI holds no quote or backslash.
        const Launcher::Command call{gdbus,
                                     {"call", "--session", "--dest", "org.freedesktop.FileManager1",
                                      "--object-path", "/org/freedesktop/FileManager1", "--method",
                                      member, "['" + uri + "']", "''"},
                                     {}};
        // Only an exit status of 0 counts; a failed start, a signal or the 5 s timeout all give
        // false.
        return launcher.RunAndWait(call, kTimeoutMs) == 0;
    }
    const QByteArray dbusSend = launcher.FindProgram("dbus-send");
    if (!dbusSend.isEmpty()) {
        // dbus-send splits arrays at commas: the URI holds none.
        const Launcher::Command call{dbusSend,
                                     {"--session", "--print-reply", "--type=method_call",
                                      "--dest=org.freedesktop.FileManager1",
                                      "/org/freedesktop/FileManager1", member,
                                      "array:string:" + uri, "string:"},
                                     {}};
        return launcher.RunAndWait(call, kTimeoutMs) == 0;
    }
    // With neither tool installed, the caller falls back.
    return false;
}

} // namespace

Launcher& SystemLauncher()
{
    // A function-local static: one launcher for the process, created on the first call.
    static RealLauncher launcher;
    return launcher;
}

QByteArray AbsolutePath(const QString& path)
{
    const QByteArray bytes = NameToBytes(path);
    // An absolute path is returned without being joined to the working directory.
    if (bytes.startsWith('/'))
        return bytes;
    return JoinPath(WorkingDirectory(), bytes);
}

QByteArray FileUri(const QByteArray& absolutePath)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out("file://");
    for (const char c : absolutePath) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
            u == '-' || u == '.' || u == '_' || u == '~' || u == '/') {
            out += c;
        } else {
            out += '%';
            // The high nibble first, then the low nibble, in upper-case hex.
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

int ShellExecute(const QString& path, const QString& verb, Launcher& launcher)
{
    // An empty path is refused before it could be joined into the working directory itself.
    if (path.isEmpty())
        return ShellCode::FileNotFound;
    const QByteArray target = AbsolutePath(path);
    // Lower-cased so "Open", "OPEN" and "open" all match.
    const QString v = verb.toLower();

    if (v == QLatin1String("explore")) {
        const int code = TargetCode(target, R_OK);
        // For Explore, a missing target is reported as a missing path.
        if (code <= 32)
            return code == ShellCode::FileNotFound ? ShellCode::PathNotFound : code;
        const bool folder = IsDirectory(target);
        // A folder is shown with ShowFolders; a file is shown with ShowItems, which shows the file
        // within its folder.
        if (FileManagerCall(launcher, folder ? "ShowFolders" : "ShowItems", FileUri(target)))
            return ShellCode::Success;
        // Without a file manager, xdg-open gets the folder, or the file's folder, which is also
        // its working directory.
        const QByteArray dir = folder ? target : DirectoryOf(target);
        return StartHelper(launcher, "xdg-open", dir, dir);
    }
    if (v == QLatin1String("open")) {
        const int code = TargetCode(target, R_OK);
        if (code <= 32)
            return code;
        // The helper runs in the target folder, or in the folder that holds the target file.
        const QByteArray dir = IsDirectory(target) ? target : DirectoryOf(target);
        return StartHelper(launcher, "xdg-open", target, dir);
    }
    if (v == QLatin1String("print")) {
        const int code = TargetCode(target, R_OK);
        if (code <= 32)
            return code;
        // A folder passes TargetCode but is refused here, before lp is looked for.
        if (IsDirectory(target))
            return ShellCode::NoAssociation; // a folder cannot be printed
        return StartHelper(launcher, "lp", target, DirectoryOf(target));
    }
    // Any other verb, including an empty one, has no association.
    return ShellCode::NoAssociation;
}

void ShowShellError(Prompt& owner, int code)
{
    owner.Message(ShellErrorText(code), QStringLiteral("Velmora"));
}

void ShellVerb(Prompt& owner, const QString& path, const QString& verb, Launcher& launcher)
{
    const int code = ShellExecute(path, verb, launcher);
    // Codes above 32 succeed and show nothing.
    if (code <= 32)
        ShowShellError(owner, code);
}

bool OpenURL(const QString& address, Launcher& launcher)
{
    // Only an address with a scheme: anything else could be read as an option or a file.
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    // indexOf gives -1 when there is no colon, and 0 when the colon comes first; both are refused.
    if (colon < 1)
        return false;
    // The scheme must start with a letter and may then hold letters, digits, "+", "-" and ".".
    // Example: "mailto:x" passes, while "-o:x" and "./a:b" fail on their first character.
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = address.at(i);
        const bool ok =
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (i > 0 && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
                       c == QLatin1Char('-') || c == QLatin1Char('.')));
        if (!ok)
            return false;
    }
    const QByteArray program = launcher.FindProgram("xdg-open");
    if (program.isEmpty())
        return false;
    // The address is passed as one UTF-8 argument, and xdg-open runs in the program's own folder.
    return launcher.StartDetached({program,
                                   {address.toUtf8()},
                                   QFile::encodeName(QCoreApplication::applicationDirPath())}) == 0;
}

int ShowProperties(const QString& fileName, Launcher& launcher,
                   const std::function<bool(const QByteArray&)>& fallback)
{
    if (fileName.isEmpty())
        return ShellCode::FileNotFound;
    const QByteArray target = AbsolutePath(fileName);
    struct stat st;
    // lstat succeeds for a dangling link, so its properties can still be asked for. On failure,
    // TargetCode explains why.
    if (::lstat(target.constData(), &st) != 0)
        return TargetCode(target, F_OK);
    // The fallback gets the absolute path only when no file manager answered.
    if (FileManagerCall(launcher, "ShowItemProperties", FileUri(target)))
        return ShellCode::Success;
    if (fallback && fallback(target))
        return ShellCode::Success;
    return ShellCode::NoAssociation;
}

StartResult StartCommandLine(const QString& commandLine, const QByteArray& workingDirectory,
                             Launcher& launcher)
{
    StartResult result;
    bool ok = false;
    // SplitCommandLine clears ok for an unclosed quote, which gets its own message instead of a
    // table text.
    const QStringList words = SplitCommandLine(commandLine, &ok);
    if (!ok) {
        result.code = ShellCode::Unknown;
        result.message = QCoreApplication::translate(
            "ShellExecute", "The command line has a quote that is not closed.");
        return result;
    }
    // A blank line returns the default Success, which reports nothing.
    if (words.isEmpty())
        return result;
    Launcher::Command command;
    command.program = NameToBytes(words.first());
    for (qsizetype i = 1; i < words.size(); ++i)
        command.arguments << NameToBytes(words.at(i));
    command.workingDirectory = workingDirectory;
    // A first word that is empty, as in "\"\" arg", is refused as FileNotFound.
    if (command.program.isEmpty()) {
        result.code = ShellCode::FileNotFound;
        return result;
    }
    // 0 from StartDetached maps to Success; any errno is mapped to its code.
    result.code = ShellCodeFromErrno(launcher.StartDetached(command));
    return result;
}
