#include "cli/CliOptions.h"

#include "naming/Numbers.h"
#include "naming/RawName.h"
#include "naming/TextOps.h"
#include "shell/DirectoryReader.h"
#include "shell/FileSystem.h"
#include "shell/Prompt.h"
#include <QCoreApplication>
#include <QHash>
#include <cerrno>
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
        bool prefixGiven = false;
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
            QString option = NameFromBytes(raw);
            inlineValue_.reset();
            if (option.startsWith(QLatin1String("--"))) {
                const qsizetype eq = option.indexOf(QLatin1Char('='));
                if (eq > 0) {
                    inlineValue_ = raw.mid(eq + 1);
                    option = option.left(eq);
                }
            } else if (option.size() > 2) {
                // -Cdir, -pupper: the value glued to a short option
                inlineValue_ = raw.mid(2);
                option = option.left(2);
            }
            current_ = option;
            PartRules& p = o.rules.Prefix;
            PartRules& e = o.rules.Extension;
            if (option == QLatin1String("-h") || option == QLatin1String("--help")) {
                o.help = true;
            } else if (option == QLatin1String("--version")) {
                o.version = true;
            } else if (option == QLatin1String("-C") || option == QLatin1String("--directory")) {
                o.directory = RawValue();
                if (ok() && o.directory.isEmpty())
                    Fail(QStringLiteral("the directory is empty"));
            } else if (option == QLatin1String("--pattern")) {
                o.pattern = Value();
            } else if (option == QLatin1String("-p") || option == QLatin1String("--prefix")) {
                const QString v = Value();
                int action = ActionNumber(PrefixActions(), v);
                if (action == 0)
                    action = ShortPrefixAction(Trim(v));
                if (action == 0 && ok())
                    Fail(QStringLiteral("unknown prefix action \"%1\"").arg(v));
                p.nAction = action;
                prefixGiven = true;
            } else if (option == QLatin1String("-x") || option == QLatin1String("--ext")) {
                const QString v = Value();
                int action = ActionNumber(ExtensionActions(), v);
                if (action == 0)
                    action = ShortExtensionAction(Trim(v));
                if (action == 0 && ok())
                    Fail(QStringLiteral("unknown extension action \"%1\"").arg(v));
                e.nAction = action;
            } else if (option == QLatin1String("-e") || option == QLatin1String("--expression")) {
                o.rules.sExpression = Value();
                if (!prefixGiven)
                    p.nAction = PrefixFreeForm;
                expression_ = true;
            } else if (option == QLatin1String("--content-chars")) {
                o.rules.nContentChars = Number(QStringLiteral("--content-chars"));
            } else if (option == QLatin1String("--form-begin")) {
                o.rules.nFormBegin = Number(QStringLiteral("--form-begin"));
            } else if (option == QLatin1String("--form-step")) {
                o.rules.nFormStep = Number(QStringLiteral("--form-step"));
            } else if (option == QLatin1String("--form-chars")) {
                o.rules.nFormChars = Number(QStringLiteral("--form-chars"));
            } else if (option == QLatin1String("-n") || option == QLatin1String("--preview")) {
                o.preview = true;
            } else if (option == QLatin1String("--copy")) {
                o.settings.CopyRename = false;
            } else if (option == QLatin1String("--undo-file")) {
                o.settings.UndoFile = Value();
            } else if (option == QLatin1String("--log-file")) {
                o.settings.LogFile = Value();
            } else if (option == QLatin1String("--batch-file")) {
                o.settings.batch = Value();
            } else if (option == QLatin1String("--before")) {
                o.settings.Prog1 = Value();
            } else if (option == QLatin1String("--after")) {
                o.settings.Prog2 = Value();
            } else if (option == QLatin1String("--end")) {
                o.settings.Prog3 = Value();
            } else if (option.startsWith(QLatin1String("--ext-"))) {
                SideOption(e, option.mid(6), QStringLiteral("--ext-"));
            } else if (option.startsWith(QLatin1String("--"))) {
                SideOption(p, option.mid(2), QStringLiteral("--"));
            } else {
                Fail(QStringLiteral("unknown option \"%1\"").arg(option));
            }
            // "--copy=no" or "-nq" must not pass for "--copy" or "-n".
            if (ok() && inlineValue_)
                Fail(QStringLiteral("option \"%1\" takes no value").arg(option));
        }
        if (ok() && expression_ && o.rules.Prefix.nAction != PrefixFreeForm)
            Fail(QStringLiteral("--expression needs the prefix action \"Free form\""));
        return result_;
    }

private:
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

class CliPrompt : public Prompt
{
public:
    explicit CliPrompt(FILE* err) : err_(err) {}
    void Message(const QString& text, const QString& = QString()) override
    {
        WriteLine(err_, QString::fromLatin1(kProgram) + QStringLiteral(": ") + text);
    }
    bool Question(const QString&, const QString& = QString()) override { return false; }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }

private:
    FILE* err_;
};

// Every file is selected; what the window would show goes to standard output.
class CliHost : public RunHost
{
public:
    CliHost(const CliOptions& options, const QStringList& names, FILE* out, FILE* err)
        : options_(options), names_(names), out_(out), prompt_(err)
    {}

    int EntryCount() const override { return int(names_.size()); }
    QString EntryName(int index) const override { return names_.at(index); }
    bool EntrySelected(int) const override { return true; }
    int SelectedCount() const override { return int(names_.size()); }
    CapturedRules CaptureRules() override { return CapturedRules{true, options_.rules, {}, {}}; }
    void SetExpressionText(const QString&) override {}
    void SetFocusTo(const QString&) override {}
    void Yield() override {}
    bool StopRequested() const override { return false; }
    void ClearStopRequested() override {}
    void PreviewStart() override {}
    void PreviewLine(const QString& line) override { WriteLine(out_, line); }
    void PreviewDone() override {}
    void ClearUndoRecord() override {}
    void AppendUndoPair(const QString&, const QString&) override {}
    void EnableUndo() override {}
    void StoreStatistics(const RunStatistics&) override {}
    void SetPanel1(const QString& text) override
    {
        if (!options_.preview && text.startsWith(QLatin1String("Rename "))) {
            WriteLine(out_, text);
            std::fflush(out_);
        }
    }
    void SetPanel2(const QString&) override {}
    void SetBusy(bool) override {}
    void RefreshFileList() override {}
    Prompt& Messages() override { return prompt_; }

private:
    const CliOptions& options_;
    const QStringList& names_;
    FILE* out_;
    CliPrompt prompt_;
};

QString WorkingDirectory()
{
    QByteArray buffer(4096, '\0');
    while (::getcwd(buffer.data(), size_t(buffer.size())) == nullptr) {
        if (errno != ERANGE)
            return QStringLiteral(".");
        buffer.resize(buffer.size() * 2);
    }
    return NameFromBytes(QByteArray(buffer.constData()));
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
        "  -C, --directory DIR        directory of the files (default: the working directory)\n"
        "  FILE...                    bare names in DIR, in run order; none: every file of DIR\n"
        "                             that matches --pattern GLOB (default *), in file-manager\n"
        "                             order (letter case ignored, file2 before file10)\n"
        "      --pattern GLOB         wildcards * and ?; several patterns separated by ';'\n"
        "  -p, --prefix ACTION        prefix action: its list text (\"Upper Case\", \"Free "
        "form\",\n"
        "                             ...) or a short word: upper, lower, toggle, keep,\n"
        "                             capitalize, invert, sysdate, systime, sysdatetime, modify,\n"
        "                             content, ttf, free; default modify\n"
        "  -x, --ext ACTION           extension action, likewise (upper, lower, toggle, keep,\n"
        "                             capitalize, invert, sysdate, systime, sysdatetime, modify,\n"
        "                             delete); default modify\n"
        "\n"
        "Add-ons of \"Modify prefix\", applied in this order:\n"
        "      --text TEXT            replace the prefix with TEXT\n"
        "      --add TEXT             add TEXT (without its outer spaces) to the prefix\n"
        "      --add-at begin|end     where --add puts it (default begin)\n"
        "      --counter BEGIN:STEP:DIGITS[:dec|hex|oct][:left|right|replace]\n"
        "                             a running number (default dec, replace)\n"
        "      --size PLACE           the file's size in bytes; PLACE: left, right or replace\n"
        "      --date PLACE           the file's date, yyyymmdd\n"
        "      --time PLACE           the file's time, in the locale's long time format\n"
        "      --search TEXT          look for TEXT (letter case respected) ...\n"
        "      --replace TEXT         ... and replace its first occurrence with TEXT\n"
        "      --delete               ... or delete all its occurrences (letter case ignored)\n"
        "  --ext-text, --ext-add, --ext-add-at, --ext-counter, --ext-size, --ext-date,\n"
        "  --ext-time, --ext-search, --ext-replace, --ext-delete\n"
        "                             the same for \"Modify extension\"\n"
        "\n"
        "      --content-chars N      characters taken from a file by \"content\" (1-100,\n"
        "                             default 25)\n"
        "  -e, --expression EXPR      free-form expression such as 'IMG_<ddd>.<curext>' (sets\n"
        "                             the prefix action to \"Free form\")\n"
        "      --form-begin N         first value of the expression's counters (default 1)\n"
        "      --form-step N          step of the expression's counters (default 1)\n"
        "      --form-chars N         characters taken by <filecontent> (default 25)\n"
        "\n"
        "  -n, --preview              print one line a file, old + \"  => \" + new; change "
        "nothing\n"
        "      --copy                 copy under the new names instead of renaming\n"
        "      --undo-file F          write a shell script that undoes the run (run it with sh)\n"
        "      --log-file F           write one line a file with the date and both paths\n"
        "      --batch-file F         write a shell script that does the renaming, and rename\n"
        "                             nothing\n"
        "      --before CMD           run CMD before each file; %1 stands for its old name\n"
        "      --after CMD            run CMD after each file; %1 stands for its new name\n"
        "      --end CMD              run CMD once at the end of a completed run\n"
        "                             (CMD is split into words like a shell does, without any\n"
        "                             expansion; %1 is always exactly one argument; write\n"
        "                             'prog -- %1' when a name may begin with '-')\n"
        "  -h, --help                 show this help and exit\n"
        "      --version              show the version and exit\n"
        "\n"
        "A taken name is never replaced: the file gets a free name such as \"name (2).ext\".\n"
        "Exit status: 0 when every file was handled, 1 when the run stopped or a file kept its\n"
        "name, 2 when the options or rules were refused before anything was touched.\n");
}

int CliMain(const QList<QByteArray>& args, FILE* out, FILE* err)
{
    const CliParse parsed = ParseCliArguments(args);
    CliPrompt prompt(err);
    if (!parsed.ok) {
        prompt.Message(parsed.message + QStringLiteral("\nTry 'velmora-cli --help'."));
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

    struct stat st;
    if (Fs().StatFollow(o.directory, &st) != 0 || !S_ISDIR(st.st_mode)) {
        prompt.Message(
            QStringLiteral("\"%1\" is not a directory.").arg(NameFromBytes(o.directory)));
        return ExitRefused;
    }
    QStringList names;
    if (o.files.isEmpty()) {
        DirectoryFilter filter;
        filter.pattern = o.pattern;
        filter.hidden = true;
        filter.system = true;
        filter.readonly = true;
        int error = 0;
        const QList<DirEntry> entries = ReadDirectory(o.directory, filter, &error);
        if (error != 0) {
            prompt.Message(QStringLiteral("Cannot read \"%1\": %2")
                               .arg(NameFromBytes(o.directory), ErrorText(error)));
            return ExitRefused;
        }
        for (const DirEntry& entry : entries)
            names << entry.name;
    } else {
        for (const QByteArray& file : o.files) {
            const QString name = NameFromBytes(file);
            if (file.contains('/')) {
                prompt.Message(
                    QStringLiteral("\"%1\" is not a bare name; use -C for its directory.")
                        .arg(name));
                return ExitRefused;
            }
            if (Fs().Stat(JoinPath(o.directory, file), &st) != 0 || S_ISDIR(st.st_mode)) {
                prompt.Message(QStringLiteral("There is no file \"%1\" in \"%2\".")
                                   .arg(name, NameFromBytes(o.directory)));
                return ExitRefused;
            }
            names << name;
        }
    }

    CliHost host(o, names, out, err);
    RunRequest request;
    // The log names full paths.
    const QString cwd = WorkingDirectory();
    if (o.directory == ".")
        request.directory = NameToBytes(cwd);
    else if (!o.directory.startsWith('/'))
        request.directory = JoinPath(NameToBytes(cwd), o.directory);
    else
        request.directory = o.directory;
    request.settings = o.settings;
    request.bPreviewMode = o.preview;
    // On the command line a relative journal path means the working directory, as for any
    // other program; hooks still run in the files' directory and get bare names.
    for (QString* path :
         {&request.settings.UndoFile, &request.settings.LogFile, &request.settings.batch}) {
        if (!path->isEmpty() && !path->startsWith(QLatin1Char('/')))
            *path = JoinPath(cwd, *path);
    }
    const RunResult result = StartRun(request, host);
    std::fflush(out);
    switch (result.outcome) {
    case RunOutcome::Completed:
        return result.kept.isEmpty() ? ExitOk : ExitRunStopped;
    case RunOutcome::Stopped:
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
