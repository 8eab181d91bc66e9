/*
 * Runs a user's JavaScript to name files. ReadScriptFile loads and checks the script text,
 * ScriptProblem reports an empty script or a syntax problem, and ScriptRunner::NewName calls the
 * script once for each file. The engine comes from a function table that is either linked into the
 * program or loaded as a module the first time it is needed, and it is kept for the process. For
 * each call a FileAccess object answers the script's questions about the file, reading size,
 * modification time and metadata only when asked and caching them for that call.
 */
#include "naming/RenameScript.h"

#include "base/Module.h"
#include "meta/FileMetadata.h"
#include "naming/FileFacts.h"
#include "naming/MetaCommands.h"
#include "naming/TextOps.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <limits>
#include <optional>

// Defined when the engine is linked into the program itself.
extern "C" const ScriptLibrary* velmora_script_library() __attribute__((weak));

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("RenameRules", text);
}

struct Loaded
{
    const ScriptLibrary* library = nullptr;
    QString problem;
};

// The engine's module, loaded at the first script.
const Loaded& Engine()
{
    // A static local is initialised once, even when several threads arrive at the same time. A
    // failed load is kept too, so later calls report the same problem without trying again.
    static const Loaded loaded = [] {
        const LoadedModule<ScriptLibrary> module = LoadModuleTable<ScriptLibrary>(
            velmora_script_library, "velmora-scripts.so", "velmora_script_library");
        return Loaded{module.table,
                      module.table
                          ? QString()
                          : Tr("the script engine cannot be loaded: %1").arg(module.problem)};
    }();
    return loaded;
}

// The program's answers to what the script asks of the file being named: its size and last
// change, read from the disk when first asked for, and the values of metadata commands.
class FileAccess : public ScriptFileAccess
{
public:
    // The file and the name are held by reference, so an instance may live only as long as they
    // do, as the local in NewName does.
    FileAccess(const FileAt& file, const QString& name, int index)
        : file_(file), name_(name), index_(index)
    {}

    // NaN answers both a request for another file index and a failed read, so the script sees a
    // single "unknown" value.
    double Size(int index) override { return Facts(index) ? double(facts_->size) : kNaN; }
    double Modified(int index) override
    {
        return Facts(index) && facts_->modified.isValid()
                   ? double(facts_->modified.toMSecsSinceEpoch())
                   : kNaN;
    }

    // A bare command is bracketed first, so "artist" becomes "<artist>". A parse failure returns
    // false with *error set. A value the file lacks also returns false but leaves *error
    // untouched.
    bool MetaValue(const QString& command, QString* text, QString* error) override
    {
        QString written = command.trimmed();
        if (!written.startsWith(QLatin1Char('<')))
            written = QLatin1Char('<') + written + QLatin1Char('>');
        QString problem;
        const std::optional<ExprToken> token = ParseMetaCommand(written, &problem);
        if (!token) {
            *error = problem.isEmpty() ? Tr("file.meta: \"%1\" is no metadata command").arg(command)
                                       : Tr("file.meta: \"%1\": %2").arg(command, problem);
            return false;
        }
        // Commands that need no metadata are evaluated against an empty shared record and read
        // nothing from disk.
        static const meta::FileMetadata kNothingRead;
        const meta::FileMetadata* values = &kNothingRead;
        if (!NeedsNoMetadata(token->nCommand)) {
            // One read a kind of request and file: a script that asks for the artist and the
            // title reads the tags once.
            const meta::MetadataRequest request = MetadataRequestFor({*token});
            const QByteArray key = RequestKey(request);
            auto it = read_.find(key);
            if (it == read_.end())
                it = read_.insert(key, meta::ReadFileMetadata(file_.Path(), request));
            values = &*it;
        }
        const ::MetaValue value = EvaluateMetaCommand(*token, *values, &file_, name_);
        if (!value.reason.isEmpty())
            return false;
        *text = value.text;
        return true;
    }

private:
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    // Only the file whose index this object was made for has facts. They are read on the first
    // request and reused after that.
    bool Facts(int index)
    {
        if (index != index_)
            return false;
        if (!facts_)
            facts_ = ReadFileFacts(file_);
        return facts_->ok;
    }

    // Equal requests give equal keys: six flag characters, the digest number, then the image keys
    // and tag names, each list joined by character 1, with "|" between the parts. Only image on,
    // digests 0 and no lists gives "1000000||".
    static QByteArray RequestKey(const meta::MetadataRequest& r)
    {
        QByteArray key;
        for (const bool on : {r.image, r.lens, r.audio, r.document, r.film, r.place})
            key += on ? '1' : '0';
        const QChar apart(1);
        return key + QByteArray::number(r.digests) + '|' + r.imageKeys.join(apart).toUtf8() + '|' +
               r.tagNames.join(apart).toUtf8();
    }

    const FileAt& file_;
    const QString& name_;
    int index_;
    std::optional<FileFacts> facts_;
    QHash<QByteArray, meta::FileMetadata> read_;
};

} // namespace

// Returns an empty string on success and an error text otherwise; *script is written only on
// success.
QString ReadScriptFile(const QByteArray& path, QString* script)
{
    QFile file(QFile::decodeName(path));
    const QString shown = QFile::decodeName(path);
    if (!file.open(QIODevice::ReadOnly))
        return Tr("cannot read the script %1: %2").arg(shown, file.errorString());
    // One byte more than allowed tells a file that is too large, whatever its size says.
    const QByteArray bytes = file.read(kMaxScriptBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Tr("cannot read the script %1: %2").arg(shown, file.errorString());
    if (bytes.size() > kMaxScriptBytes)
        return Tr("the script %1 is larger than 1 MB").arg(shown);
    // Stateless: a sequence cut off at the end is an error too, not one waiting for more.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return Tr("the script %1 is not UTF-8 text").arg(shown);
    *script = std::move(text);
    return QString();
}

// A blank script is refused before the engine is loaded. Otherwise the result is the engine's
// syntax check, or the reason the engine could not be loaded.
QString ScriptProblem(const QString& script)
{
    if (script.trimmed().isEmpty())
        return Tr("the script is empty: write a function newName(file) that returns the new "
                  "name");
    const Loaded& engine = Engine();
    return engine.library ? engine.library->syntaxProblem(script) : engine.problem;
}

ScriptRunner::ScriptRunner(const QString& script, int count) : script_(script), count_(count) {}

ScriptRunner::~ScriptRunner() = default;

// An engine belongs to the thread that created it. A call from another thread discards it and
// creates a new one from the same script.
ScriptAnswer ScriptRunner::NewName(const FileAt& file, const QString& name, int index)
{
    const std::thread::id self = std::this_thread::get_id();
    if (!engine_ || owner_ != self) {
        engine_.reset();
        const Loaded& engine = Engine();
        if (!engine.library)
            return {QString(), engine.problem};
        engine_.reset(engine.library->create(script_));
        owner_ = self;
    }
    // The absolute folder is recomputed only when the directory differs from the last call's; an
    // empty directory stands for the current one.
    if (!engine_ || folderBytes_ != file.directory || folder_.isEmpty()) {
        folderBytes_ = file.directory;
        folder_ = QFileInfo(QFile::decodeName(file.directory.isEmpty() ? QByteArray(".")
                                                                       : file.directory))
                      .absoluteFilePath();
    }
    FileAccess access(file, name, index);
    return engine_->Call(access, name, GetPrefix(name), GetExtension(name), index, count_, folder_);
}
