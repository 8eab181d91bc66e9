#include "cli/CliOptions.h"

#include "run/RunController.h"

#include "base/CommandLine.h"
#include "base/FileSystem.h"
#include "base/JoinBytes.h"
#include "base/Paths.h"
#include "base/RawName.h"
#include "cli/FileOrder.h"
#include "naming/Numbers.h"
#include "naming/TextOps.h"
#include "run/History.h"
#include "run/NameList.h"
#include "run/Presets.h"
#include "settings/AppSettings.h"
#include "shell/DirectoryReader.h"
#include "shell/Prompt.h"
#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const kProgram = "velmora-cli";

int ShortPrefixAction(const QString& word)
{
    static const QHash<QString, int> words = {
        {QStringLiteral("upper"), PrefixUpper},
        {QStringLiteral("lower"), PrefixLower},
        {QStringLiteral("toggle"), PrefixToggle},
        {QStringLiteral("keep"), PrefixKeep},
        {QStringLiteral("capitalize"), PrefixCapitalize},
        {QStringLiteral("invert"), PrefixInvert},
        {QStringLiteral("sysdate"), PrefixSysDate},
        {QStringLiteral("systime"), PrefixSysTime},
        {QStringLiteral("sysdatetime"), PrefixSysDateTime},
        {QStringLiteral("modify"), PrefixModify},
        {QStringLiteral("content"), PrefixContent},
        {QStringLiteral("ttf"), PrefixTrueType},
        {QStringLiteral("free"), PrefixFreeForm},
    };
    return words.value(word.toLower(), 0);
}

int ShortExtensionAction(const QString& word)
{
    static const QHash<QString, int> words = {
        {QStringLiteral("upper"), ExtUpper},
        {QStringLiteral("lower"), ExtLower},
        {QStringLiteral("toggle"), ExtToggle},
        {QStringLiteral("keep"), ExtKeep},
        {QStringLiteral("capitalize"), ExtCapitalize},
        {QStringLiteral("invert"), ExtInvert},
        {QStringLiteral("sysdate"), ExtSysDate},
        {QStringLiteral("systime"), ExtSysTime},
        {QStringLiteral("sysdatetime"), ExtSysDateTime},
        {QStringLiteral("modify"), ExtModify},
        {QStringLiteral("delete"), ExtDelete},
    };
    return words.value(word.toLower(), 0);
}

std::optional<Place> ParsePlace(const QString& word)
{
    const QString w = word.toLower();
    if (w == QLatin1String("left"))
        return Place::PlaceLeft;
    if (w == QLatin1String("right"))
        return Place::PlaceRight;
    if (w == QLatin1String("replace"))
        return Place::PlaceReplace;
    return std::nullopt;
}

class Parser
{
public:
    explicit Parser(const QList<QByteArray>& args) : args_(args) {}

    CliParse Run()
    {
        CliOptions& o = result_.options;
        bool onlyFiles = false;
        while (ok() && pos_ < args_.size()) {
            const QByteArray raw = args_.at(pos_++);
            if (onlyFiles || raw.isEmpty() || raw == "-" || !raw.startsWith('-')) {
                o.files << raw;
                continue;
            }
            if (raw == "--") {
                onlyFiles = true;
                continue;
            }
            if (raw.startsWith("--")) {
                QString option = NameFromBytes(raw);
                inlineValue_.reset();
                const qsizetype eq = option.indexOf(QLatin1Char('='));
                if (eq > 0) {
                    inlineValue_ = raw.mid(raw.indexOf('=') + 1);
                    option = option.left(eq);
                }
                Dispatch(option);
                // "--copy=no" must not pass for "--copy".
                if (ok() && inlineValue_)
                    Fail(QStringLiteral("option \"%1\" takes no value").arg(option));
                continue;
            }
            // Short options may be combined (-nq); one that takes a value takes the rest of
            // the word (-Cdir, -npupper) or else the next argument (-np upper).
            for (qsizetype i = 1; ok() && i < raw.size(); ++i) {
                const char letter = raw.at(i);
                const QString option =
                    QLatin1Char('-') + NameFromBytes(raw.mid(i, 1)); // a byte, shown as it is
                inlineValue_.reset();
                if (std::strchr(kShortWithValue, letter) && letter != '\0') {
                    if (i + 1 < raw.size())
                        inlineValue_ = raw.mid(i + 1);
                    Dispatch(option);
                    break;
                }
                Dispatch(option);
            }
        }
        if (ok() && expression_ && o.rules.Prefix.nAction != PrefixFreeForm)
            Fail(QStringLiteral("--expression needs the prefix action \"Free form\""));
        const bool listed = !o.files.isEmpty() || !o.filesFrom.isEmpty();
        if (ok() && o.edit && !o.fromList.isEmpty())
            Fail(QStringLiteral("--edit and --from-list cannot be given together"));
        if (ok() && !o.fromList.isEmpty() && listed)
            Fail(QStringLiteral("--from-list names the files itself: give no FILE"));
        if (ok() && o.undoRun > 0 && (listed || o.edit || !o.fromList.isEmpty()))
            Fail(QStringLiteral("--undo-run takes its files from the history: give no FILE"));
        for (Substitution& s : o.substitutions) {
            if (ignoreCase_) // a preset's own choice stays otherwise
                s.ignoreCase = true;
        }
        return result_;
    }

private:
    static constexpr const char* kShortWithValue = "Cpxe";

    void Dispatch(const QString& option)
    {
        CliOptions& o = result_.options;
        current_ = option;
        PartRules& p = o.rules.Prefix;
        PartRules& e = o.rules.Extension;
        const auto is = [&option](const char* shortName, const char* longName) {
            return (shortName && option == QLatin1String(shortName)) ||
                   (longName && option == QLatin1String(longName));
        };
        // Any other option is part of the rule set: --edit then starts from the names it gives.
        static const QLatin1String notRules(
            " -h --help --version --list-commands -C --directory --files-from -0 --null --hidden "
            "--pattern -q --quiet -v --verbose -n --preview --dry-run --copy --undo-file "
            "--log-file --batch-file --before --after --end --save-preset --list-presets "
            "--history --undo-run --edit --from-list --sort ");
        if (!notRules.contains(QString(QLatin1Char(' ') + option + QLatin1Char(' '))))
            o.rulesGiven = true;
        if (is("-h", "--help")) {
            o.help = true;
        } else if (is(nullptr, "--version")) {
            o.version = true;
        } else if (is(nullptr, "--list-commands")) {
            o.listCommands = true;
        } else if (is("-C", "--directory")) {
            o.directory = RawValue();
            if (ok() && o.directory.isEmpty())
                Fail(QStringLiteral("the directory is empty"));
        } else if (is(nullptr, "--files-from")) {
            o.filesFrom = RawValue();
            if (ok() && o.filesFrom.isEmpty())
                Fail(QStringLiteral("option \"--files-from\" needs a file or -"));
        } else if (is(nullptr, "--sort")) {
            o.sort = Value().toLower();
            if (ok() && !IsFileOrder(o.sort))
                Fail(QStringLiteral("option \"--sort\" takes name, taken, date, size or given, "
                                    "not \"%1\"")
                         .arg(o.sort));
        } else if (is("-0", "--null")) {
            o.null = true;
        } else if (is(nullptr, "--hidden")) {
            o.hidden = true;
        } else if (is(nullptr, "--pattern")) {
            o.pattern = Value();
        } else if (is("-q", "--quiet")) {
            o.verbosity = 0;
        } else if (is("-v", "--verbose")) {
            o.verbosity = 2;
        } else if (is("-p", "--prefix")) {
            const QString v = Value();
            int action = ActionNumber(PrefixActions(), v);
            if (action == 0)
                action = ShortPrefixAction(Trim(v));
            if (action == 0 && ok())
                Fail(QStringLiteral("unknown prefix action \"%1\"").arg(v));
            p.nAction = action;
            prefixGiven_ = true;
        } else if (is("-x", "--ext")) {
            const QString v = Value();
            int action = ActionNumber(ExtensionActions(), v);
            if (action == 0)
                action = ShortExtensionAction(Trim(v));
            if (action == 0 && ok())
                Fail(QStringLiteral("unknown extension action \"%1\"").arg(v));
            e.nAction = action;
        } else if (is("-e", "--expression")) {
            o.rules.sExpression = Value();
            if (!prefixGiven_)
                p.nAction = PrefixFreeForm;
            expression_ = true;
        } else if (is(nullptr, "--sub") || is(nullptr, "--sub-first")) {
            Substitution s;
            s.firstOnly = option == QLatin1String("--sub-first");
            s.pattern = Value();
            s.replacement = Value();
            o.substitutions << s;
        } else if (is("-i", "--ignore-case")) {
            ignoreCase_ = true;
        } else if (is(nullptr, "--content-chars")) {
            o.rules.nContentChars = Number(QStringLiteral("--content-chars"));
        } else if (is(nullptr, "--form-begin")) {
            o.rules.nFormBegin = Number(QStringLiteral("--form-begin"));
        } else if (is(nullptr, "--form-step")) {
            o.rules.nFormStep = Number(QStringLiteral("--form-step"));
        } else if (is(nullptr, "--form-chars")) {
            o.rules.nFormChars = Number(QStringLiteral("--form-chars"));
        } else if (is(nullptr, "--portable")) {
            QString error;
            const QString v = Value();
            if (const auto modes = ParsePortableModes(v, &error))
                o.portable = *modes;
            else if (ok())
                Fail(error);
        } else if (is("-n", "--preview") || is(nullptr, "--dry-run")) {
            o.preview = true;
        } else if (is(nullptr, "--copy")) {
            o.settings.CopyRename = false;
        } else if (is(nullptr, "--undo-file")) {
            o.settings.UndoFile = Value();
        } else if (is(nullptr, "--log-file")) {
            o.settings.LogFile = Value();
        } else if (is(nullptr, "--batch-file")) {
            o.settings.batch = Value();
        } else if (is(nullptr, "--before")) {
            o.settings.Prog1 = Value();
        } else if (is(nullptr, "--after")) {
            o.settings.Prog2 = Value();
        } else if (is(nullptr, "--end")) {
            o.settings.Prog3 = Value();
        } else if (is(nullptr, "--preset")) {
            LoadPresetOption(Value());
        } else if (is(nullptr, "--save-preset")) {
            o.savePreset = Value();
            const QString invalid = InvalidPresetName(o.savePreset);
            if (ok() && !invalid.isEmpty())
                Fail(invalid);
        } else if (is(nullptr, "--list-presets")) {
            o.listPresets = true;
        } else if (is(nullptr, "--history")) {
            o.history = true;
        } else if (is(nullptr, "--undo-run")) {
            const QString v = Value();
            bool number = false;
            o.undoRun = v.toInt(&number);
            if (ok() && (!number || o.undoRun < 1))
                Fail(QStringLiteral("--undo-run takes the number of a run of --history, not "
                                    "\"%1\"")
                         .arg(v));
        } else if (is(nullptr, "--edit")) {
            o.edit = true;
        } else if (is(nullptr, "--from-list")) {
            o.fromList = RawValue();
            if (ok() && o.fromList.isEmpty())
                Fail(QStringLiteral("option \"--from-list\" needs a file or -"));
        } else if (option.startsWith(QLatin1String("--ext-"))) {
            SideOption(e, option.mid(6), QStringLiteral("--ext-"));
        } else if (option.startsWith(QLatin1String("--"))) {
            SideOption(p, option.mid(2), QStringLiteral("--"));
        } else {
            Fail(QStringLiteral("unknown option \"%1\"").arg(option));
        }
    }

    bool ok() const { return result_.ok; }

    void Fail(const QString& message)
    {
        if (result_.ok) {
            result_.ok = false;
            result_.message = message;
        }
    }

    QByteArray RawValue()
    {
        if (inlineValue_) {
            const QByteArray v = *inlineValue_;
            inlineValue_.reset();
            return v;
        }
        if (pos_ >= args_.size()) {
            Fail(QStringLiteral("option \"%1\" needs a value").arg(current_));
            return QByteArray();
        }
        return args_.at(pos_++);
    }

    QString Value() { return NameFromBytes(RawValue()); }

    qint16 Number(const QString& caption)
    {
        const QString text = Value();
        if (!ok())
            return 0;
        const NumberReading reading = ReadNumberBox(text, caption);
        if (!reading.ok)
            Fail(reading.message);
        return reading.value;
    }

    Place PlaceValue()
    {
        const QString v = Value();
        const auto place = ParsePlace(v);
        if (!place && ok())
            Fail(QStringLiteral("option \"%1\" takes left, right or replace, not \"%2\"")
                     .arg(current_, v));
        return place.value_or(Place::PlaceReplace);
    }

    void LoadPresetOption(const QString& name)
    {
        if (!ok())
            return;
        Preset preset;
        QStringList skipped;
        const QString error = LoadPreset(name, &preset, &skipped);
        if (!error.isEmpty()) {
            Fail(error + QStringLiteral(" (see --list-presets)"));
            return;
        }
        for (const QString& line : skipped)
            result_.options.warnings
                << QStringLiteral("preset \"%1\", %2: skipped").arg(name, line);
        // Options given before it are replaced, those after it change it.
        result_.options.rules = preset.rules;
        result_.options.substitutions = preset.substitutions;
    }

    // The Modify options of one side: name without its "--" or "--ext-" lead.
    void SideOption(PartRules& side, const QString& name, const QString& lead)
    {
        if (name == QLatin1String("text")) {
            side.nTextMode = TextMode::TextReplace;
            side.sFixedText = Value();
        } else if (name == QLatin1String("add")) {
            side.nTextMode = TextMode::TextAdd;
            side.sAddText = Value();
        } else if (name == QLatin1String("add-at")) {
            const QString v = Value().toLower();
            if (v == QLatin1String("begin"))
                side.bAddAtEnd = false;
            else if (v == QLatin1String("end"))
                side.bAddAtEnd = true;
            else if (ok())
                Fail(QStringLiteral("option \"%1\" takes begin or end, not \"%2\"")
                         .arg(current_, v));
        } else if (name == QLatin1String("counter")) {
            Counter(side, lead);
        } else if (name == QLatin1String("size")) {
            side.bSize = true;
            side.nSizePlace = PlaceValue();
        } else if (name == QLatin1String("date")) {
            side.bDate = true;
            side.nDatePlace = PlaceValue();
        } else if (name == QLatin1String("time")) {
            side.bTime = true;
            side.nTimePlace = PlaceValue();
        } else if (name == QLatin1String("search")) {
            side.sSearch = Value();
        } else if (name == QLatin1String("replace")) {
            side.sReplace = Value();
            side.bSearchDelete = false;
        } else if (name == QLatin1String("delete")) {
            side.bSearchDelete = true;
        } else {
            Fail(QStringLiteral("unknown option \"%1\"").arg(current_));
        }
    }

    void Counter(PartRules& side, const QString& lead)
    {
        const QString v = Value();
        if (!ok())
            return;
        const QStringList parts = v.split(QLatin1Char(':'));
        if (parts.size() < 3 || parts.size() > 5) {
            Fail(QStringLiteral("option \"%1\" takes BEGIN:STEP:DIGITS[:dec|hex|oct][:left|right|"
                                "replace], not \"%2\"")
                     .arg(current_, v));
            return;
        }
        const QString what = lead + QStringLiteral("counter");
        const NumberReading begin = ReadNumberBox(parts.at(0), what + QStringLiteral(" begin"));
        const NumberReading step = ReadNumberBox(parts.at(1), what + QStringLiteral(" step"));
        const NumberReading digits = ReadNumberBox(parts.at(2), what + QStringLiteral(" digits"));
        for (const NumberReading* r : {&begin, &step, &digits}) {
            if (!r->ok) {
                Fail(r->message);
                return;
            }
        }
        side.bCounter = true;
        side.nCounterBegin = begin.value;
        side.nCounterStep = step.value;
        side.nCounterDigits = digits.value;
        for (qsizetype i = 3; i < parts.size(); ++i) {
            const QString w = parts.at(i).toLower();
            if (w == QLatin1String("dec"))
                side.nCounterBase = 0;
            else if (w == QLatin1String("hex"))
                side.nCounterBase = 1;
            else if (w == QLatin1String("oct"))
                side.nCounterBase = 2;
            else if (const auto place = ParsePlace(w))
                side.nCounterPlace = *place;
            else {
                Fail(QStringLiteral("option \"%1\": unknown counter word \"%2\"").arg(current_, w));
                return;
            }
        }
    }

    const QList<QByteArray>& args_;
    qsizetype pos_ = 0;
    std::optional<QByteArray> inlineValue_;
    QString current_;
    bool expression_ = false;
    bool prefixGiven_ = false;
    bool ignoreCase_ = false;
    CliParse result_;
};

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
    WriteLine(err, QString::fromLatin1(kProgram) + QStringLiteral(": ") + TerminalText(text, true));
}

// SIGINT and SIGTERM while a run walks: the first asks it to stop before its next file, as
// Escape does in the window; a second one ends the program at once.
std::atomic<bool> g_stop{false};
std::atomic<int> g_signals{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handler uses them");

extern "C" void OnStopSignal(int signal)
{
    if (g_signals.fetch_add(1) > 0) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    g_stop.store(true);
}

class StopOnSignals
{
public:
    StopOnSignals()
    {
        g_stop.store(false);
        g_signals.store(0);
        struct sigaction action = {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        // Restarted calls: a line being printed or a hook program being waited for is not
        // cut short; the run looks at the request before its next file.
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &action, &oldInt_);
        ::sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~StopOnSignals()
    {
        ::sigaction(SIGINT, &oldInt_, nullptr);
        ::sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    struct sigaction oldInt_ = {};
    struct sigaction oldTerm_ = {};
};

// What the run shows goes to standard output, one line a file; warnings to standard error.
class CliObserver : public RunObserver
{
public:
    CliObserver(const CliOptions& options, FILE* out, FILE* err)
        : o_(options), out_(out), err_(err), flushEachLine_(Watched(out))
    {}

    int handled = 0;
    int renamed = 0;
    int unchanged = 0;

    bool ProgressDue(int, int) override { return false; } // no panels here
    void Progress(const RunProgress&) override {}
    void PreviewLine(const QString& line) override
    {
        if (o_.verbosity > 0)
            Line(line);
    }
    void FileDone(const FileOutcome& f) override
    {
        ++handled;
        if (f.kept.isEmpty() && !f.unchanged)
            ++renamed;
        if (f.unchanged)
            ++unchanged;
        if (o_.preview || o_.verbosity == 0)
            return;
        if (!f.kept.isEmpty()) {
            if (o_.verbosity > 1)
                Line(QStringLiteral("Keep ") + f.oldName + QStringLiteral(": ") + f.kept);
            return;
        }
        if (f.unchanged) {
            if (o_.verbosity > 1)
                Line(QStringLiteral("Unchanged ") + f.oldName);
            return;
        }
        if (o_.verbosity == 1 && !f.copy && !f.oldBytes.isEmpty() && !f.newBytes.isEmpty() &&
            (o_.null || (Plain(f.oldBytes) && Plain(f.newBytes)))) {
            // The usual line, from the bytes the run had at hand.
            JoinBytes(line_, {"Rename ", f.oldBytes, " to ", f.newBytes, "\n"}); // its room stays
            Write(out_, line_);
            Flush();
            return;
        }
        QString line = (f.copy ? QStringLiteral("Copy ") : QStringLiteral("Rename ")) + f.oldName +
                       QStringLiteral(" to ") + f.newName;
        if (o_.verbosity > 1) {
            line += PreviewMarks(f);
        }
        Line(line);
    }
    void HookRunning(const QString& commandLine, bool running) override
    {
        if (running && o_.verbosity > 1)
            Line(QStringLiteral("Run ") + commandLine);
        if (running)
            std::fflush(out_); // the hook program may write to the same file
    }
    void HookFailed(const QString& message) override
    {
        std::fflush(out_);
        Say(err_, QStringLiteral("warning: ") + message);
    }

private:
    // One line a file, whatever its names hold.
    void Line(const QString& text)
    {
        // With -0 the names are a script's: they stay as they are.
        WriteLine(out_, o_.null ? text : TerminalText(text));
        Flush();
    }
    // Bytes that TerminalText() leaves as they are.
    static bool Plain(const QByteArray& bytes)
    {
        for (const char c : bytes) {
            const auto u = uchar(c);
            if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || c == '\\')
                return false;
        }
        return true;
    }
    // A line a file as it happens where someone may be reading: a terminal, a pipe, a socket.
    // Into a file or /dev/null the lines go out in blocks (and all of them at the end).
    static bool Watched(FILE* f)
    {
        const int fd = ::fileno(f);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0 || ::isatty(fd))
            return true;
        return S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
    }
    void Flush()
    {
        if (flushEachLine_)
            std::fflush(out_);
    }

    const CliOptions& o_;
    FILE* out_;
    FILE* err_;
    bool flushEachLine_;
    QByteArray line_;
};

QByteArray WorkingDirectory()
{
    return CurrentDirectory(QByteArrayLiteral("."));
}

QByteArray ReadAll(int fd, int* error)
{
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            break;
        }
        data.append(buffer, got);
    }
    return data;
}

QString Shown(const QByteArray& bytes)
{
    return ShownName(NameFromBytes(bytes));
}

// The files of the run: their directory and bare names, in run order.
struct FileSet
{
    QByteArray directory; // as the user gave it (relative to the working directory)
    QList<QByteArray> names;
    QString error; // refused: nothing is touched
};

// FILE arguments and listed names are paths, taken from -C when relative; all must lie in one
// directory, which becomes the run's.
FileSet ResolveFiles(const CliOptions& o, const QList<QByteArray>& paths)
{
    FileSet set;
    bool haveDirectory = false;
    struct stat chosen = {};
    QSet<QByteArray> seen;
    for (const QByteArray& path : paths) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray name = slash < 0 ? path : path.mid(slash + 1);
        QByteArray directory = o.directory;
        if (slash >= 0) {
            const QByteArray part = slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
            directory =
                part.startsWith('/') || o.directory == "." ? part : JoinPath(o.directory, part);
        }
        if (name.isEmpty() || name == "." || name == "..") {
            set.error = QStringLiteral("\"%1\" is not a file.").arg(Shown(path));
            return set;
        }
        struct stat dirStat;
        if (Fs().StatFollow(directory, &dirStat) != 0 || !S_ISDIR(dirStat.st_mode)) {
            set.error = QStringLiteral("\"%1\" is not a directory.").arg(Shown(directory));
            return set;
        }
        if (!haveDirectory) {
            haveDirectory = true;
            chosen = dirStat;
            set.directory = directory;
        } else if (dirStat.st_dev != chosen.st_dev || dirStat.st_ino != chosen.st_ino) {
            set.error = QStringLiteral("The files lie in more than one directory (\"%1\" and "
                                       "\"%2\"); give the files of one directory at a time.")
                            .arg(Shown(set.directory), Shown(directory));
            return set;
        }
        struct stat st;
        if (Fs().Stat(JoinPath(directory, name), &st) != 0 || S_ISDIR(st.st_mode)) {
            set.error = QStringLiteral("There is no file \"%1\" in \"%2\".")
                            .arg(Shown(name), Shown(directory));
            return set;
        }
        // A file named twice is renamed once, where it is named first.
        if (seen.contains(name))
            continue;
        seen.insert(name);
        set.names << name;
    }
    return set;
}

QByteArray Absolute(const QByteArray& cwd, const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    if (path == ".")
        return cwd;
    return JoinPath(cwd, path);
}

// The names a preview of the rules gives the files, as --edit shows them first.
class WantedNames : public RunObserver
{
public:
    QHash<QString, QString> wanted;
    void Progress(const RunProgress&) override {}
    bool ProgressDue(int, int) override { return false; }
    void PreviewLine(const QString&) override {}
    void FileDone(const FileOutcome& f) override
    {
        if (f.kept.isEmpty() && !f.wanted.isEmpty())
            wanted.insert(f.oldName, f.wanted);
    }
};

// The editor of $VISUAL, else $EDITOR, else vi, on `path`: its words split as a shell would,
// the file one more argument, no shell run. The exit status, or -1 with `error` set.
int RunEditor(const QByteArray& path, QString* error)
{
    QByteArray command = qgetenv("VISUAL");
    if (command.trimmed().isEmpty())
        command = qgetenv("EDITOR");
    if (command.trimmed().isEmpty())
        command = "vi";
    bool ok = true;
    const QStringList words = SplitCommandLine(NameFromBytes(command), &ok);
    if (!ok || words.isEmpty()) {
        *error = QStringLiteral("the editor \"%1\" cannot be read as a command line")
                     .arg(Shown(command));
        return -1;
    }
    QList<QByteArray> args;
    for (const QString& word : words)
        args << NameToBytes(word);
    args << path;
    std::vector<char*> argv;
    for (QByteArray& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    // As system(3) does: Ctrl-C is the editor's while it runs (and the list is then left).
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldInt = {};
    struct sigaction oldQuit = {};
    ::sigaction(SIGINT, &ignore, &oldInt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);
    const auto restore = qScopeGuard([&]() {
        ::sigaction(SIGINT, &oldInt, nullptr);
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
    });
    const pid_t child = ::fork();
    if (child < 0) {
        *error = ErrorText(errno);
        return -1;
    }
    if (child == 0) {
        ::sigaction(SIGINT, &oldInt, nullptr);
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
        // Names read from a pipe (--files-from -, -0): the editor gets the terminal.
        if (!::isatty(0) || !::isatty(1)) {
            const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
            if (tty >= 0) {
                if (!::isatty(0))
                    ::dup2(tty, 0);
                if (!::isatty(1))
                    ::dup2(tty, 1);
            }
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            *error = ErrorText(errno);
            return -1;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        *error = QStringLiteral("the editor \"%1\" could not be started").arg(words.first());
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Writes `lines` to a private temporary file, lets the user edit it and reads it back.
std::optional<QByteArray> EditText(const QByteArray& lines, QString* error)
{
    QByteArray tmp = qgetenv("TMPDIR");
    if (!tmp.startsWith('/'))
        tmp = "/tmp";
    QByteArray path = JoinPath(tmp, "velmora-names-XXXXXX.txt");
    const int fd = ::mkostemps(path.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        *error = QStringLiteral("cannot make a temporary file in \"%1\": %2")
                     .arg(Shown(tmp), ErrorText(errno));
        return std::nullopt;
    }
    const auto removeFile = qScopeGuard([&path]() { ::unlink(path.constData()); });
    const int written = ::WriteAll(fd, lines.constData(), size_t(lines.size()));
    ::close(fd);
    if (written != 0) {
        *error = QStringLiteral("cannot write \"%1\": %2").arg(Shown(path), ErrorText(written));
        return std::nullopt;
    }
    const int status = RunEditor(path, error);
    if (status != 0) {
        if (status > 0)
            *error = QStringLiteral("the editor ended with status %1").arg(status);
        return std::nullopt;
    }
    // Read back by path: an editor may have written a new file in its place.
    const int in = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *error = QStringLiteral("cannot read \"%1\": %2").arg(Shown(path), ErrorText(errno));
        return std::nullopt;
    }
    int readError = 0;
    QByteArray text = ReadAll(in, &readError);
    ::close(in);
    if (readError != 0) {
        *error = QStringLiteral("cannot read \"%1\": %2").arg(Shown(path), ErrorText(readError));
        return std::nullopt;
    }
    return text;
}

} // namespace

CliParse ParseCliArguments(const QList<QByteArray>& args)
{
    return Parser(args).Run();
}

QString CliHelpText()
{
    return QStringLiteral(
        "Usage: velmora-cli [OPTION]... [FILE]...\n"
        "Rename many files at once with the rules of Velmora.\n"
        "\n"
        "FILEs are paths of files that lie in one directory; they are renamed in the\n"
        "order given. Without FILE, every file of DIR that matches --pattern is\n"
        "renamed, in file-manager order (letter case ignored, file2 before file10),\n"
        "except names that begin with \".\" (unless --hidden).\n"
        "\n"
        "Files:\n"
        "  -C, --directory DIR      directory of the files (default: the working\n"
        "                           directory); FILE paths are taken from there\n"
        "      --files-from LIST    read more FILEs from the file LIST, one a line\n"
        "                           (- for standard input)\n"
        "  -0, --null               names in LIST end with a NUL byte, not a line feed;\n"
        "                           without FILE and --files-from, LIST is standard\n"
        "                           input (find ... -print0 | velmora-cli -0 ...)\n"
        "      --pattern GLOB       wildcards * and ?; several patterns separated by ';'\n"
        "                           (default *)\n"
        "      --hidden             without FILE, take names that begin with \".\" too\n"
        "      --sort ORDER         take the files in this order (counters follow it):\n"
        "                           name (file-manager order), taken (when the photo\n"
        "                           or video was taken, files without a date last),\n"
        "                           date (last modified), size, given (FILEs and\n"
        "                           lists as given); default: a directory's files by\n"
        "                           name, FILEs and lists as given\n"
        "\n"
        "Rules:\n"
        "  -p, --prefix ACTION      prefix action: its list text (\"Upper Case\", ...)\n"
        "                           or a short word: upper, lower, toggle, keep,\n"
        "                           capitalize, invert, sysdate, systime, sysdatetime,\n"
        "                           modify, content, ttf, free; default modify\n"
        "  -x, --ext ACTION         extension action, likewise: upper, lower, toggle,\n"
        "                           keep, capitalize, invert, sysdate, systime,\n"
        "                           sysdatetime, modify, delete; default modify\n"
        "\n"
        "Add-ons of \"Modify prefix\", applied in this order:\n"
        "      --text TEXT          replace the prefix with TEXT\n"
        "      --add TEXT           add TEXT (without its outer spaces) to the prefix\n"
        "      --add-at begin|end   where --add puts it (default begin)\n"
        "      --counter BEGIN:STEP:DIGITS[:dec|hex|oct][:left|right|replace]\n"
        "                           a running number (default dec, replace)\n"
        "      --size PLACE         the file's size in bytes; PLACE: left, right or\n"
        "                           replace\n"
        "      --date PLACE         the file's date, yyyymmdd\n"
        "      --time PLACE         the file's time, in the locale's long time format\n"
        "      --search TEXT        look for TEXT (letter case respected) ...\n"
        "      --replace TEXT       ... and replace its first occurrence with TEXT\n"
        "      --delete             ... or delete all its occurrences (letter case\n"
        "                           ignored)\n"
        "  --ext-text, --ext-add, --ext-add-at, --ext-counter, --ext-size, --ext-date,\n"
        "  --ext-time, --ext-search, --ext-replace, --ext-delete\n"
        "                           the same for \"Modify extension\"\n"
        "      --content-chars N    characters taken from a file by \"content\" (1-100,\n"
        "                           default 25)\n"
        "\n"
        "Free form:\n"
        "  -e, --expression EXPR    an expression such as 'IMG_<ddd>.<curext>' (sets\n"
        "                           the prefix action to \"Free form\")\n"
        "      --list-commands      list the commands of EXPR and exit\n"
        "      --form-begin N       first value of the expression's counters (default 1)\n"
        "      --form-step N        step of the expression's counters (default 1)\n"
        "      --form-chars N       characters taken by <filecontent> (default 25)\n"
        "\n"
        "Substitutions, applied last to the whole new name, in the order given:\n"
        "      --sub PATTERN REPLACEMENT\n"
        "                           replace every match of PATTERN, a Perl-compatible\n"
        "                           regular expression; in REPLACEMENT \\1 to \\99 stand\n"
        "                           for its groups, \\0 for the match, \\\\ for \"\\\"\n"
        "      --sub-first PATTERN REPLACEMENT\n"
        "                           the same for the first match only\n"
        "  -i, --ignore-case        the PATTERNs ignore letter case\n"
        "\n"
        "Portable names, the very last step (off by default):\n"
        "      --portable MODES     posix, windows or ascii, or several joined by commas\n"
        "                           (windows,ascii): posix keeps A-Z a-z 0-9 . _ - and\n"
        "                           makes the rest \"_\"; windows replaces < > : \" \\ | ? *\n"
        "                           and control characters with \"_\", drops final dots\n"
        "                           and spaces, adds \"_\" to CON, PRN, AUX, NUL, COM1-9\n"
        "                           and LPT1-9, keeps 255 characters and ignores letter\n"
        "                           case when it looks for a free name; ascii\n"
        "                           transliterates (\"Straße\" gives \"Strasse\") and\n"
        "                           drops what is left outside ASCII\n"
        "\n"
        "Run:\n"
        "  -n, --preview, --dry-run print one line a file, old + \"  => \" + new, with a\n"
        "                           mark where a name is taken, would hide the file or\n"
        "                           is refused; change nothing\n"
        "  -q, --quiet              print only errors and warnings\n"
        "  -v, --verbose            also print unchanged files, marks and hooks\n"
        "      --copy               copy under the new names instead of renaming\n"
        "      --undo-file F        write a shell script that undoes the run\n"
        "      --log-file F         write one line a file with the date and both paths\n"
        "      --batch-file F       write a shell script that does the renaming, and\n"
        "                           rename nothing\n"
        "      --before CMD         run CMD before each file; %1 stands for its old name\n"
        "      --after CMD          run CMD after each file; %1 stands for its new name\n"
        "      --end CMD            run CMD once at the end of a completed run\n"
        "                           (CMD is split into words as a shell does, without\n"
        "                           any expansion; %1 is always exactly one argument;\n"
        "                           write 'prog -- %1' when a name may begin with '-')\n"
        "\n"
        "Names given by hand:\n"
        "      --edit               write the names one a line to a temporary file, open\n"
        "                           $VISUAL or $EDITOR (else vi) on it and give each\n"
        "                           file the name on its line; with rule options the\n"
        "                           lines start from the names the rules give\n"
        "      --from-list LIST     rename after LIST, lines OLD<TAB>NEW (- for standard\n"
        "                           input); in both lists \\xE9 \\t \\n \\\\ stand for a\n"
        "                           byte, a tab, a line feed and a backslash\n"
        "\n"
        "History and presets:\n"
        "      --history            list the runs that renamed files, newest first\n"
        "      --undo-run N         give the files of run N of --history their old names\n"
        "      --preset NAME        take the rules saved as NAME; options after it\n"
        "                           change them\n"
        "      --save-preset NAME   save the rules given as NAME and exit\n"
        "      --list-presets       list the saved presets and exit\n"
        "\n"
        "  -h, --help               show this help and exit\n"
        "      --version            show the version and exit\n"
        "\n"
        "A taken name is never replaced: the file gets a free name such as\n"
        "\"name (2).ext\". A final dot that the rules add is dropped (\"README.\" becomes\n"
        "\"README\"); a file whose name does not change is left alone. Ctrl-C stops the\n"
        "run before its next file, with complete journals; a second Ctrl-C at once.\n"
        "Exit status: 0 when every file was handled, 1 when the run stopped, a file\n"
        "kept its name or a hook program could not be started, 2 when the options or\n"
        "rules were refused before anything was touched.\n"
        "Every run that renames or copies a file is kept in the history, in\n"
        "$XDG_STATE_HOME/velmora/history (the last 100 runs); presets are files in\n"
        "$XDG_CONFIG_HOME/Velmora/presets.\n");
}

QString CliCommandList()
{
    QString text;
    for (const CommandRow& row : LanguageCommands()) {
        const QString command = QString::fromLatin1(row.command);
        text += QStringLiteral("  ") + command.leftJustified(15, QLatin1Char(' ')) +
                (command.size() >= 15 ? QStringLiteral(" ") : QString()) +
                QString::fromLatin1(row.help) + QLatin1Char('\n');
    }
    return text;
}

int CliMain(const QList<QByteArray>& args, FILE* in, FILE* out, FILE* err)
{
    const CliParse parsed = ParseCliArguments(args);
    if (!parsed.ok) {
        Say(err, parsed.message + QStringLiteral("\nTry 'velmora-cli --help'."));
        return ExitRefused;
    }
    const CliOptions& o = parsed.options;
    if (o.help) {
        Write(out, CliHelpText().toUtf8());
        return ExitOk;
    }
    if (o.version) {
        WriteLine(out, QStringLiteral("velmora-cli ") + QCoreApplication::applicationVersion());
        return ExitOk;
    }
    if (o.listCommands) {
        Write(out, CliCommandList().toUtf8());
        return ExitOk;
    }
    for (const QString& warning : o.warnings)
        Say(err, QStringLiteral("warning: ") + warning);
    if (o.listPresets) {
        for (const QString& name : PresetNames())
            WriteLine(out, name);
        return ExitOk;
    }
    if (!o.savePreset.isEmpty()) {
        const QString error = SavePreset(o.savePreset, Preset{o.rules, o.substitutions});
        if (!error.isEmpty()) {
            Say(err, error);
            return ExitRefused;
        }
        return ExitOk;
    }
    if (o.history) {
        const QList<HistoryEntry> entries = ReadHistory(HistoryDirectory(), nullptr, true);
        for (qsizetype i = 0; i < entries.size(); ++i)
            WriteLine(out, QString::number(i + 1) + QStringLiteral("  ") +
                               TerminalText(HistoryLine(entries.at(i))));
        return ExitOk;
    }

    struct stat st;
    if (Fs().StatFollow(o.directory, &st) != 0 || !S_ISDIR(st.st_mode)) {
        Say(err, QStringLiteral("\"%1\" is not a directory.").arg(Shown(o.directory)));
        return ExitRefused;
    }

    // The names: FILE arguments, then a list; with neither, the directory's files.
    QList<QByteArray> paths = o.files;
    QByteArray listFrom = o.filesFrom;
    if (listFrom.isEmpty() && o.null && o.files.isEmpty())
        listFrom = "-";
    if (!listFrom.isEmpty()) {
        int error = 0;
        QByteArray data;
        if (listFrom == "-") {
            std::fflush(in);
            data = ReadAll(::fileno(in), &error);
        } else {
            const int fd = ::open(listFrom.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                error = errno;
            } else {
                data = ReadAll(fd, &error);
                ::close(fd);
            }
        }
        if (error != 0) {
            Say(err, QStringLiteral("Cannot read \"%1\": %2")
                         .arg(listFrom == "-" ? QStringLiteral("standard input") : Shown(listFrom),
                              ErrorText(error)));
            return ExitRefused;
        }
        for (const QByteArray& entry : data.split(o.null ? '\0' : '\n')) {
            if (!entry.isEmpty())
                paths << entry;
        }
        if (paths.isEmpty()) {
            Say(err,
                QStringLiteral("No file name was read from \"%1\".")
                    .arg(listFrom == "-" ? QStringLiteral("standard input") : Shown(listFrom)));
            return ExitRefused;
        }
    }

    QByteArray directory = o.directory;
    QList<QByteArray> names;
    QStringList givenNames; // --undo-run, --from-list, --edit: the names to give
    QString historyNote;
    int refusedFiles = 0; // --undo-run: files that cannot get their old names back
    bool undoIncomplete = false;
    QString undoesEntry; // --undo-run: the entry, locked by the run
    if (o.undoRun > 0) {
        const QList<HistoryEntry> entries = ReadHistory(HistoryDirectory(), nullptr, true);
        if (o.undoRun > entries.size()) {
            Say(err, QStringLiteral("There is no run %1 in the history (see --history).")
                         .arg(o.undoRun));
            return ExitRefused;
        }
        QString why;
        const HistoryEntry entry = ReadHistoryEntry(entries.at(o.undoRun - 1).path, &why);
        if (entry.version <= 0) {
            Say(err,
                QStringLiteral("Cannot read run %1 of the history: %2").arg(o.undoRun).arg(why));
            return ExitRefused;
        }
        const UndoPlan plan = PlanUndo(entry);
        if (!plan.error.isEmpty()) {
            Say(err, plan.error);
            return ExitRefused;
        }
        if (!plan.notice.isEmpty()) {
            Say(err, plan.notice);
            undoIncomplete = true;
        }
        for (const KeptName& k : plan.refused)
            Say(err, ShownName(k.name) + QStringLiteral(": ") + k.reason);
        refusedFiles = int(plan.refused.size());
        if (plan.names.isEmpty()) {
            Say(err, QStringLiteral("Nothing to undo in run %1.").arg(o.undoRun));
            return refusedFiles > 0 || undoIncomplete ? ExitRunStopped : ExitOk;
        }
        directory = entry.directory;
        names = plan.names;
        givenNames = plan.givenNames;
        historyNote = UndoNote(entry);
        undoesEntry = entry.path;
    } else if (!o.fromList.isEmpty()) {
        int error = 0;
        QByteArray data;
        if (o.fromList == "-") {
            std::fflush(in);
            data = ReadAll(::fileno(in), &error);
        } else if (const int fd = ::open(o.fromList.constData(), O_RDONLY | O_CLOEXEC); fd < 0) {
            error = errno;
        } else {
            data = ReadAll(fd, &error);
            ::close(fd);
        }
        const QString shownList =
            o.fromList == "-" ? QStringLiteral("standard input") : Shown(o.fromList);
        if (error != 0) {
            Say(err, QStringLiteral("Cannot read \"%1\": %2").arg(shownList, ErrorText(error)));
            return ExitRefused;
        }
        const EditedNames list = ReadRenameList(data);
        QString refusal = list.error;
        for (qsizetype i = 0; refusal.isEmpty() && i < list.oldNames.size(); ++i) {
            struct stat file;
            if (Fs().Stat(JoinPath(o.directory, NameToBytes(list.oldNames.at(i))), &file) != 0 ||
                S_ISDIR(file.st_mode))
                refusal = QStringLiteral("line %1: there is no file \"%2\" in \"%3\"")
                              .arg(list.lines.at(i))
                              .arg(ShownName(list.oldNames.at(i)), Shown(o.directory));
        }
        if (!refusal.isEmpty()) {
            Say(err, shownList + QStringLiteral(", ") + refusal +
                         QStringLiteral("; nothing was renamed."));
            return ExitRefused;
        }
        names.reserve(list.oldNames.size());
        for (const QString& name : list.oldNames)
            names << NameToBytes(name);
        givenNames = list.givenNames;
        historyNote = QStringLiteral("names from the list %1").arg(shownList);
    } else if (paths.isEmpty()) {
        DirectoryFilter filter;
        filter.pattern = o.pattern;
        filter.hidden = o.hidden;
        filter.system = true;
        filter.readonly = true;
        filter.texts = false; // the run takes the bytes
        int error = 0;
        {
            const QList<DirEntry> entries = ReadDirectory(o.directory, filter, &error);
            names.reserve(entries.size());
            for (const DirEntry& entry : entries)
                names << entry.raw;
        }
        if (error != 0) {
            Say(err,
                QStringLiteral("Cannot read \"%1\": %2").arg(Shown(o.directory), ErrorText(error)));
            return ExitRefused;
        }
    } else {
        const FileSet set = ResolveFiles(o, paths);
        if (!set.error.isEmpty()) {
            Say(err, set.error);
            return ExitRefused;
        }
        directory = set.directory;
        names = set.names;
    }

    if (!o.sort.isEmpty() && givenNames.isEmpty()) // given names keep their files' order
        names = OrderFiles(directory, names, o.sort);
    if (o.edit && !names.isEmpty()) {
        // The lines start from the names the files have, or from those the rules give.
        QStringList start;
        start.reserve(names.size());
        for (const QByteArray& name : names)
            start << NameFromBytes(name);
        const QStringList shown = start;
        if (o.rulesGiven) {
            RunChoices rules;
            rules.directory = directory;
            rules.preview = true;
            rules.names = names;
            rules.rules = o.rules;
            rules.substitutions = o.substitutions;
            rules.keepUndoRecord = false;
            WantedNames wanted;
            const std::atomic<bool> never{false};
            RunController preview;
            const RunResult looked = preview.Run(rules, wanted, never);
            if (looked.outcome != RunOutcome::Completed) {
                for (const QString& message : looked.messages)
                    Say(err, message);
                return ExitRefused;
            }
            for (QString& name : start)
                name = wanted.wanted.value(name, name);
        }
        QString error;
        const std::optional<QByteArray> text = EditText(WriteNameLines(start), &error);
        const EditedNames edited = text ? ReadEditedNames(*text, shown) : EditedNames{};
        if (!text || !edited.error.isEmpty()) {
            Say(err, (text ? edited.error : error) + QStringLiteral("; nothing was renamed."));
            return ExitRefused;
        }
        names.clear();
        for (const QString& name : edited.oldNames)
            names << NameToBytes(name);
        givenNames = edited.givenNames;
        historyNote = QStringLiteral("names from an editor");
    }
    if ((o.edit || !o.fromList.isEmpty()) && names.isEmpty()) {
        if (o.verbosity > 0)
            Say(err, QStringLiteral("No name was changed: nothing to rename."));
        return ExitOk;
    }

    RunChoices request;
    // The log names full paths.
    const QByteArray cwd = WorkingDirectory();
    request.directory = Absolute(cwd, directory);
    request.settings = o.settings;
    request.preview = o.preview;
    request.names = names;
    request.rules = o.rules;
    request.substitutions = o.substitutions;
    request.portable = o.portable;
    request.keepUndoRecord = false; // no Undo command here: the undo script is the record
    request.givenNames = givenNames;
    request.settings.HistoryDirectory = HistoryDirectory();
    request.settings.HistoryLimit = LoadHistoryLimit();
    request.settings.HistoryNote = historyNote;
    if (o.undoRun > 0)
        request.settings.CopyRename = true; // an undo gives names back, it copies nothing
    request.undoesEntry = undoesEntry;
    request.undoesAll = refusedFiles == 0 && !undoIncomplete;
    // On the command line a relative journal path means the working directory, as for any
    // other program; hooks still run in the files' directory and get bare names.
    for (QString* path :
         {&request.settings.UndoFile, &request.settings.LogFile, &request.settings.batch}) {
        if (!path->isEmpty() && !path->startsWith(QLatin1Char('/')))
            *path = NameFromBytes(JoinPath(cwd, NameToBytes(*path)));
    }

    CliObserver observer(o, out, err);
    RunController controller;
    RunResult result;
    {
        StopOnSignals stopOnSignals;
        result = controller.Run(request, observer, g_stop);
    }
    const qsizetype n = request.names.size();
    std::fflush(out);
    for (const QString& message : result.messages)
        Say(err, message);
    if (o.verbosity > 1 && result.outcome == RunOutcome::Completed) {
        const int kept = int(result.kept.size());
        WriteLine(out, QStringLiteral("%1 of %2 files %3, %4 unchanged, %5 kept their names.")
                           .arg(observer.renamed)
                           .arg(n)
                           .arg(o.preview                     ? QStringLiteral("would change")
                                : !o.settings.batch.isEmpty() ? QStringLiteral("in the script")
                                : o.settings.CopyRename       ? QStringLiteral("renamed")
                                                              : QStringLiteral("copied"))
                           .arg(observer.unchanged)
                           .arg(kept));
        std::fflush(out);
    }
    const bool whole = result.kept.isEmpty() && result.hookFailures.isEmpty() &&
                       refusedFiles == 0 && !undoIncomplete;
    switch (result.outcome) {
    case RunOutcome::Completed:
        // A run the history does not hold whole cannot be undone whole: not a success.
        return whole && !result.historyIncomplete ? ExitOk : ExitRunStopped;
    case RunOutcome::Stopped:
        Say(err, QStringLiteral("Interrupted: the run stopped after %1 of %2 files.")
                     .arg(observer.handled)
                     .arg(n));
        return ExitRunStopped;
    case RunOutcome::NameFailed:
    case RunOutcome::JournalFailed:
        return ExitRunStopped;
    case RunOutcome::NoSelection:
    case RunOutcome::JournalRefused:
    case RunOutcome::RulesRefused:
    case RunOutcome::ExpressionRefused:
        break;
    }
    return ExitRefused;
}
