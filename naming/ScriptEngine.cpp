// The engine of rename scripts, built into velmora-scripts.so.
#include "naming/ScriptLibrary.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// The names the script and the glue around it are compiled under: an error's line is the
// script's only when it was raised in the script.
const QString kScriptFile = QStringLiteral("rename-script");
const QString kGlueFile = QStringLiteral("rename-script-glue");

QString Tr(const char* text)
{
    return QCoreApplication::translate("RenameRules", text);
}

QString TooLong()
{
    return Tr("the script took too long (more than %1 ms)").arg(kScriptCallMs);
}

// Built-ins that could block the thread beyond reach of the interruption (Atomics.wait) go;
// what is left is the language itself: no file, process, network or environment.
const char* const kRemovedGlobals[] = {"Atomics", "SharedArrayBuffer"};

// Calls the script's function with a fresh `file` for each file. The size and the last change
// are read from the disk when the script first asks for them: a script that looks at names
// alone costs no call to the file system. Whatever the script does, even its errors' texts,
// runs inside the call, where the watchdog sees it. An error comes back as an object; a name
// as a text; "keep the name" as undefined.
const char* const kGlue = R"((function (newName, host) {
    function meta(command) { return host.value(String(command)); }
    function own(file, key, value) {
        Object.defineProperty(file, key, { value: value, writable: true, enumerable: true,
                                           configurable: true });
        return value;
    }
    function File(name, prefix, extension, index, count, folder) {
        this.name = name;
        this.prefix = prefix;
        this.extension = extension;
        this.index = index;
        this.count = count;
        this.folder = folder;
        this.meta = meta;
    }
    File.prototype = {
        get size() { return own(this, "size", host.size(this.index)); },
        set size(value) { own(this, "size", value); },
        get modified() { return own(this, "modified", new Date(host.modified(this.index))); },
        set modified(value) { own(this, "modified", value); }
    };
    return function (name, prefix, extension, index, count, folder) {
        try {
            var answer = newName(new File(name, prefix, extension, index, count, folder));
            return answer === undefined || answer === null ? undefined : String(answer);
        } catch (e) {
            var failure = { message: "", line: 0, file: "" };
            try {
                failure.message = String(e);
                if (e !== null && typeof e === "object") {
                    failure.line = Number(e.lineNumber) || 0;
                    failure.file = String(e.fileName);
                }
            } catch (inner) {
                failure.message = "an error that cannot be shown";
            }
            return failure;
        }
    };
}))";

QString ErrorText(const QString& message, int line, const QString& file)
{
    const bool inScript = file == kScriptFile || file.endsWith(QLatin1Char(':') + kScriptFile);
    if (inScript && line > 0)
        return Tr("script error at line %1: %2").arg(line).arg(message);
    return Tr("script error: %1").arg(message);
}

QString ErrorText(const QJSValue& error)
{
    return ErrorText(error.toString(), error.property(QStringLiteral("lineNumber")).toInt(),
                     error.property(QStringLiteral("fileName")).toString());
}

// The object the glue calls: the program's answers for the file being named.
class ScriptHost : public QObject
{
    Q_OBJECT
public:
    explicit ScriptHost(QJSEngine* engine) : QObject(engine), engine_(engine) {}

    void SetAccess(ScriptFileAccess* access) { access_ = access; }

    Q_INVOKABLE double size(int index) { return access_ ? access_->Size(index) : kNaN; }
    Q_INVOKABLE double modified(int index) { return access_ ? access_->Modified(index) : kNaN; }

    Q_INVOKABLE QJSValue value(const QString& command)
    {
        if (!access_)
            return QJSValue(QJSValue::UndefinedValue);
        QString text, error;
        if (access_->MetaValue(command, &text, &error))
            return QJSValue(text);
        if (!error.isEmpty())
            engine_->throwError(QJSValue::TypeError, error);
        return QJSValue(QJSValue::UndefinedValue);
    }

private:
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    QJSEngine* engine_;
    ScriptFileAccess* access_ = nullptr;
};

// One engine with the script run once in it, and the watchdog that stops a call that takes
// too long. The engine stays interrupted between calls, so that nothing the script left
// behind (a promise's reaction) can run outside a call.
class ScriptEngine : public ScriptInstance
{
public:
    explicit ScriptEngine(const QString& script)
    {
        engine_ = std::make_unique<QJSEngine>();
        engine_->setInterrupted(true);
        host_ = new ScriptHost(engine_.get());
        QJSEngine::setObjectOwnership(host_, QJSEngine::CppOwnership);
        watchdog_ = std::thread([this]() { Watch(); });

        QJSValue global = engine_->globalObject();
        for (const char* name : kRemovedGlobals)
            global.deleteProperty(QLatin1String(name));

        // The script's last value is its newName, however declared: V4 keeps a let or const
        // of the top level to the script it is in, where no later evaluation finds it. The
        // line added comes after the script's own, whose numbers stay as they are.
        Begin();
        const QJSValue newName = engine_->evaluate(
            script + QStringLiteral("\n;(typeof newName === \"function\" ? newName : undefined)\n"),
            kScriptFile, 1);
        if (End()) {
            problem_ = TooLong();
            return;
        }
        if (newName.isError()) {
            problem_ = ErrorText(newName);
            return;
        }
        if (!newName.isCallable()) {
            problem_ = Tr("the script defines no function newName(file)");
            return;
        }
        Begin();
        const QJSValue glue = engine_->evaluate(QString::fromLatin1(kGlue), kGlueFile, 1);
        call_ = glue.call({newName, engine_->newQObject(host_)});
        End();
        if (!call_.isCallable())
            problem_ = ErrorText(call_); // the glue is ours: cannot happen
    }

    ~ScriptEngine() override
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        watchdog_.join();
        call_ = QJSValue();
        engine_.reset();
    }

    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    const QString& Problem() const override { return problem_; }

    ScriptAnswer Call(ScriptFileAccess& access, const QString& name, const QString& prefix,
                      const QString& extension, int index, int count,
                      const QString& folder) override
    {
        if (!problem_.isEmpty())
            return {QString(), problem_};
        host_->SetAccess(&access);
        Begin();
        const QJSValue answer = call_.call({QJSValue(name), QJSValue(prefix), QJSValue(extension),
                                            QJSValue(index), QJSValue(count), QJSValue(folder)});
        const bool late = End();
        host_->SetAccess(nullptr);
        if (late)
            return {QString(), TooLong()};
        if (answer.isString())
            return {answer.toString(), QString()};
        if (answer.isUndefined())
            return {QString(), Tr("the script gave no name")};
        if (answer.isError()) // raised by the engine itself, outside the script's reach
            return {QString(), ErrorText(answer)};
        return {QString(), ErrorText(answer.property(QStringLiteral("message")).toString(),
                                     answer.property(QStringLiteral("line")).toInt(),
                                     answer.property(QStringLiteral("file")).toString())};
    }

private:
    using Clock = std::chrono::steady_clock;

    void Begin()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        started_ = Clock::now();
        running_ = true;
        fired_ = false;
        engine_->setInterrupted(false);
    }

    // True when the watchdog stopped the call.
    bool End()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
        engine_->setInterrupted(true);
        return fired_;
    }

    void Watch()
    {
        // A call is looked at every few milliseconds: cheaper for a run of many short calls
        // than waking the watchdog at each.
        constexpr auto kLook = std::chrono::milliseconds(5);
        constexpr auto kLimit = std::chrono::milliseconds(kScriptCallMs);
        std::unique_lock<std::mutex> lock(mutex_);
        while (!quit_) {
            wake_.wait_for(lock, kLook);
            if (running_ && !fired_ && Clock::now() - started_ >= kLimit) {
                fired_ = true;
                engine_->setInterrupted(true);
            }
        }
    }

    std::unique_ptr<QJSEngine> engine_;
    ScriptHost* host_ = nullptr; // a child of the engine
    QJSValue call_;
    QString problem_; // the script cannot name any file: why
    std::thread watchdog_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    bool running_ = false;
    bool fired_ = false;
    Clock::time_point started_;
};

QString SyntaxProblem(const QString& script);

ScriptInstance* Create(const QString& script)
{
    return new ScriptEngine(script);
}

QString SyntaxProblem(const QString& script)
{
    // Parsed as a function's body, which is compiled and never called: nothing of it runs.
    QJSEngine engine;
    const QJSValue compiled =
        engine.globalObject().property(QStringLiteral("Function")).callAsConstructor({script});
    if (!compiled.isError())
        return QString();
    // That parse tells no line: the script's own run does, watched as every run, in the few
    // cases where it parses after all.
    const ScriptEngine watched(script);
    if (watched.Problem().contains(QLatin1String("SyntaxError")))
        return watched.Problem();
    return ErrorText(compiled);
}

} // namespace

extern "C" __attribute__((visibility("default"))) const ScriptLibrary* velmora_script_library()
{
    static const ScriptLibrary library = [] {
        ScriptLibrary l;
        l.create = &Create;
        l.syntaxProblem = &SyntaxProblem;
        return l;
    }();
    return &library;
}

#include "ScriptEngine.moc"
