#pragma once
// Moving, copying, deleting and renaming files with the options of a desktop shell file
// operation. Never replaces a file: a taken destination gets a free name ("name (2).ext").
// Errors are reported through the owner's prompt (SetPrompt), one message a file.
#include <QHash>
#include <QString>
#include <QStringList>
#include <stdexcept>

class Prompt;

// Thrown by an operation called with an empty source list.
class FileOperationError : public std::runtime_error
{
public:
    FileOperationError(qint32 number, const QString& description);
    qint32 Number() const { return number_; }
    QString Description() const { return description_; }

private:
    qint32 number_;
    QString description_;
};

// While one exists on a thread (a run holds one on the thread that walks it), the search for a free
// numbered name goes on from where the last search for the same destination ended, instead of
// probing "name (2)", "name (3)"... again for every one of many files given one name. A numbered
// name that an operation of this class frees meanwhile is found again.
class FreeNameHints
{
public:
    FreeNameHints();
    ~FreeNameHints();
    FreeNameHints(const FreeNameHints&) = delete;
    FreeNameHints& operator=(const FreeNameHints&) = delete;

    static FreeNameHints* Current();
    // The first number worth trying for the destination `key` (2 when nothing is known).
    int Start(const QString& key) const { return next_.value(key, 2); }
    void Found(const QString& key, int number) { next_.insert(key, number); }
    void Freed(const QString& key, int number);

private:
    FreeNameHints* previous_;
    QHash<QString, int> next_;
};

class FileOperation
{
public:
    enum Operation
    {
        Move = 1,
        Copy = 2,
        Delete = 3,
        Rename = 4
    };
    static constexpr qint32 NoSourceError = qint32(0x800403E8);

    FileOperation();

    // A deletion moves to the trash (the default) instead of removing for good.
    bool UseTrash() const { return useTrash_; }
    void SetUseTrash(bool useTrash) { useTrash_ = useTrash; }
    // A deletion asks first (the default), when there is a prompt to ask through.
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool confirm) { confirmDelete_ = confirm; }
    // Where questions and failures are shown; none: failures are only kept (Errors()).
    Prompt* GetPrompt() const { return prompt_; }
    void SetPrompt(Prompt* prompt) { prompt_ = prompt; }
    bool RenameOnCollision() const { return renameOnCollision_; }
    void SetRenameOnCollision(bool renameOnCollision) { renameOnCollision_ = renameOnCollision; }

    bool MoveFiles();
    bool CopyFiles();
    bool DeleteFiles();
    bool RenameFiles();

    void ClearSources();
    void AddSource(const QString& path);
    void ClearDestinations();
    void AddDestination(const QString& path);
    QStringList Sources() const { return sources_; }
    QStringList Destinations() const { return destinations_; }

    // After an operation: for each source, the full path it finally got (its free name after a
    // collision), or an empty text when it failed. Deletion gives the trash path or empty.
    QStringList FinalNames() const { return finalNames_; }
    // Messages of the last operation's failures, as shown through the prompt.
    QStringList Errors() const { return errors_; }
    // The errno value of the last failure of the last operation, 0 when none.
    int LastError() const { return lastError_; }

    // The path a rename or copy to `destination` would give now: `destination` when it is free
    // (or is the source itself, as in a case-only rename), else the first free "name (k).ext".
    static QString FreeName(const QString& source, const QString& destination);
    // Renames `source` to exactly `destination` (paths as bytes) when that name is free: 0, or
    // the errno of the refusal, EEXIST when the name is taken (where letter case is ignored,
    // also by the source itself). Nothing moves then. No lookup before the rename: a run
    // tries a name it has no reason to think taken this way, and goes the careful way on
    // EEXIST.
    static int RenameIfFree(const QByteArray& source, const QByteArray& destination);
    // The same for two names in `directory`, held open by `directoryFd` (see
    // FileSystem::RenameInDirectory).
    static int RenameIfFree(int directoryFd, const QByteArray& directory, const QByteArray& name,
                            const QByteArray& newName);
    // The message of a failed operation on one file, as Errors() gives it.
    static QString FailureText(int operation, const QString& source, const QString& destination,
                               int error);

private:
    bool Perform(int operation);

    bool useTrash_ = true;
    bool confirmDelete_ = true;
    Prompt* prompt_ = nullptr;
    bool renameOnCollision_ = true;
    QStringList sources_;
    QStringList destinations_;
    QStringList finalNames_;
    QStringList errors_;
    int lastError_ = 0;
};
