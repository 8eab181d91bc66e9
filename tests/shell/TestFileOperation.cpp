/*
 * Tests FileOperation on the real file system and through FaultyFs, which fails chosen calls for
 * paths containing a chosen part. Each case gets a temporary root holding "files" for the test's
 * names and "home", with HOME and XDG_DATA_HOME pointed there so the trash is created under
 * home/.local/share/Trash. initTestCase saves both variables and cleanup restores them.
 * RecordingPrompt records the messages and questions of an operation and gives preset answers to
 * questions. The faults rows check every outcome against the prompt, Errors(), FinalNames(), the
 * listing, and a before-and-after list of all file contents, so no case may lose data.
 */
#include "base/FileSystem.h"
#include "base/RawName.h"
#include "shell/FileOperation.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompt.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <functional>

using fixtures::Join;
using fixtures::ReadFile;
using fixtures::WriteFile;
using Snapshot = QList<QPair<QByteArray, QByteArray>>;

namespace {

// Fails the chosen call with the chosen error for paths whose source contains `match`;
// everything else reaches the real file system.
class FaultyFs : public FileSystem
{
public:
    QByteArray call;  // "rename", "copy", "trash", "remove"
    QByteArray match; // part of the path the fault applies to
    // The code returned in place of calling the file system when Hit matches.
    int error = 0;
    bool crossDevice = false; // every rename says EXDEV
    // Counts every CopyNoReplace call, the failed ones included, so a row can check whether a copy
    // was even tried.
    int copies = 0;

    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        // crossDevice is checked before Hit, so every rename fails with EXDEV, whatever call and
        // match say.
        if (crossDevice)
            return EXDEV;
        if (Hit("rename", from))
            return error;
        return FileSystem::RenameNoReplace(from, to);
    }
    int CopyNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        ++copies;
        if (Hit("copy", from))
            return error;
        return FileSystem::CopyNoReplace(from, to);
    }
    int MoveToTrash(const QByteArray& path) override
    {
        if (Hit("trash", path))
            return error;
        return FileSystem::MoveToTrash(path);
    }
    int Remove(const QByteArray& path) override
    {
        if (Hit("remove", path))
            return error;
        return FileSystem::Remove(path);
    }

private:
    // A call fails only when both its name and the path part match. With match "/a.txt", the calls
    // for c.txt always reach the real file system.
    bool Hit(const char* what, const QByteArray& path) const
    {
        return call == what && path.contains(match);
    }
};

// Every content found in the directory tree (files of the trash included).
QList<QByteArray> AllContents(const QByteArray& dir)
{
    QList<QByteArray> out;
    for (const QByteArray& name : fixtures::Names(dir)) {
        const QByteArray path = Join(dir, name);
        struct stat st;
        // lstat does not follow links, and an entry that vanished is skipped.
        if (::lstat(path.constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            out << AllContents(path);
        else if (!path.endsWith(".trashinfo"))
            out << ReadFile(path);
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

class TestFileOperation : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    QByteArray dir_;  // the files of a test
    QByteArray home_; // HOME and XDG_DATA_HOME point below it
    // HOME and XDG_DATA_HOME as they were before the tests, put back in cleanup.
    QByteArray savedHome_;
    QByteArray savedDataHome_;

    QString Path(const char* name) const { return NameFromBytes(Join(dir_, name)); }
    QString Path(const QByteArray& name) const { return NameFromBytes(Join(dir_, name)); }
    void Make(const QList<QByteArray>& names)
    {
        for (const QByteArray& n : names)
            QVERIFY(WriteFile(Join(dir_, n), "content of " + n));
    }

private slots:
    void initTestCase()
    {
        savedHome_ = qgetenv("HOME");
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
    }
    void init()
    {
        // Fresh root for each case, with separate "files" and "home" directories, so trash
        // contents never show up in listings of dir_.
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
        const QByteArray root = QFile::encodeName(tmp_->path());
        dir_ = Join(root, "files");
        home_ = Join(root, "home");
        QCOMPARE(::mkdir(dir_.constData(), 0755), 0);
        QCOMPARE(::mkdir(home_.constData(), 0755), 0);
        // Trashing below HOME and XDG_DATA_HOME keeps the user's real trash untouched.
        qputenv("HOME", home_);
        qputenv("XDG_DATA_HOME", Join(home_, ".local/share"));
    }
    void cleanup()
    {
        // QTemporaryDir cannot remove names that are not UTF-8.
        std::filesystem::remove_all(QFile::encodeName(tmp_->path()).toStdString());
        qputenv("HOME", savedHome_);
        qputenv("XDG_DATA_HOME", savedDataHome_);
        tmp_.reset();
    }

    void emptySourceListFailsBeforeTouchingAnything_data()
    {
        QTest::addColumn<int>("operation");
        QTest::newRow("move") << int(FileOperation::Move);
        QTest::newRow("copy") << int(FileOperation::Copy);
        QTest::newRow("delete") << int(FileOperation::Delete);
        QTest::newRow("rename") << int(FileOperation::Rename);
    }
    // Only a destination is given. Every operation must throw FileOperationError, and nothing may
    // change before it does.
    void emptySourceListFailsBeforeTouchingAnything()
    {
        QFETCH(int, operation);
        Make({"a.txt", "b.txt"});
        const Snapshot before = fixtures::Snapshot(dir_);
        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        op.AddDestination(Path("a.txt"));
        bool thrown = false;
        try {
            switch (operation) {
            case FileOperation::Move:
                op.MoveFiles();
                break;
            case FileOperation::Copy:
                op.CopyFiles();
                break;
            case FileOperation::Delete:
                op.DeleteFiles();
                break;
            default:
                op.RenameFiles();
            }
        } catch (const FileOperationError& e) {
            thrown = true;
            // The expected number and text are compared exactly as FileOperationError reports
            // them.
            QCOMPARE(e.Number(), -2147220504);
            QCOMPARE(e.Description(), QStringLiteral("No source files specified file operation"));
            QCOMPARE(QByteArray(e.what()), QByteArray("No source files specified file operation"));
        }
        QVERIFY(thrown);
        QCOMPARE(fixtures::Snapshot(dir_), before);
        QVERIFY(prompt.messages.isEmpty());
        QVERIFY(prompt.questions.isEmpty());
        // No ".local" under home shows that a delete did not even start preparing the trash.
        QVERIFY(!fixtures::Exists(Join(home_, ".local")));
    }

    void freeName_data()
    {
        QTest::addColumn<QList<QByteArray>>("existing");
        QTest::addColumn<QByteArray>("destination");
        QTest::addColumn<QByteArray>("expected");
        using L = QList<QByteArray>;
        QTest::newRow("free") << L{"a.txt"} << QByteArray("b.txt") << QByteArray("b.txt");
        QTest::newRow("taken") << L{"a.txt", "b.txt"} << QByteArray("b.txt")
                               << QByteArray("b (2).txt");
        QTest::newRow("(2) taken too")
            << L{"a.txt", "b.txt", "b (2).txt"} << QByteArray("b.txt") << QByteArray("b (3).txt");
        // The number goes before the last dot: "x.tar.gz" becomes "x.tar (2).gz".
        QTest::newRow("last dot") << L{"a.txt", "x.tar.gz"} << QByteArray("x.tar.gz")
                                  << QByteArray("x.tar (2).gz");
        QTest::newRow("no dot") << L{"a.txt", "README"} << QByteArray("README")
                                << QByteArray("README (2)");
        // A name whose only dot comes first has no extension, so the number goes at the end.
        QTest::newRow("leading dot only")
            << L{"a.txt", ".profile"} << QByteArray(".profile") << QByteArray(".profile (2)");
        QTest::newRow("leading and inner dot")
            << L{"a.txt", ".config.ini"} << QByteArray(".config.ini")
            << QByteArray(".config (2).ini");
        QTest::newRow("final dot") << L{"a.txt", "b."} << QByteArray("b.") << QByteArray("b (2).");
        // A destination equal to the source counts as free.
        QTest::newRow("the source itself")
            << L{"a.txt"} << QByteArray("a.txt") << QByteArray("a.txt");
        QTest::newRow("non-UTF-8") << L{"a.txt", "caf\xE9.txt"} << QByteArray("caf\xE9.txt")
                                   << QByteArray("caf\xE9 (2).txt");
        // A directory holding the name makes it taken, the same as a file.
        QTest::newRow("a directory holds the name")
            << L{"a.txt", "d/"} << QByteArray("d") << QByteArray("d (2)");
        // 125 "é" + ".txt" = 254 bytes: the stem loses whole characters to make room.
        const QByteArray e125 = QString(125, QChar(0xE9)).toUtf8() + ".txt";
        // 125 two-byte characters plus ".txt" make 254 bytes, and adding " (2)" would make 258,
        // more than 255. Dropping one character would leave 256, so two go: 246 + 4 + 4 = 254.
        QTest::newRow("255 bytes")
            << L{"a.txt", e125} << e125 << QString(QString(123, QChar(0xE9)) + " (2).txt").toUtf8();
        const QByteArray raw254 = QByteArray(250, '\xFF') + ".txt";
        // The raw name has 250 single bytes plus ".txt" (254), and " (2)" would make 258. Exactly
        // three bytes go: 247 + 4 + 4 = 255.
        QTest::newRow("255 raw bytes")
            << L{"a.txt", raw254} << raw254 << QByteArray(247, '\xFF') + " (2).txt";
    }
    void freeName()
    {
        QFETCH(QList<QByteArray>, existing);
        QFETCH(QByteArray, destination);
        QFETCH(QByteArray, expected);
        for (const QByteArray& n : existing) {
            // A trailing "/" in the row asks for a directory instead of a file.
            if (n.endsWith('/'))
                QCOMPARE(::mkdir(Join(dir_, n.chopped(1)).constData(), 0755), 0);
            else
                QVERIFY(WriteFile(Join(dir_, n), n));
        }
        const QString got = FileOperation::FreeName(Path("a.txt"), Path(destination));
        QCOMPARE(NameToBytes(got), Join(dir_, expected));
        // The final name component must fit in 255 bytes.
        QVERIFY(NameToBytes(got).mid(NameToBytes(got).lastIndexOf('/') + 1).size() <= 255);
        // The name returned must not exist yet, unless it is the source's own name.
        QVERIFY(!fixtures::Exists(NameToBytes(got)) || expected == "a.txt");
    }

    void renameOntoTakenNameKeepsBoth()
    {
        Make({"a.txt", "b.txt"});
        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        op.AddSource(Path("a.txt"));
        op.AddDestination(Path("b.txt"));
        // b.txt is taken, so a.txt becomes "b (2).txt", and both contents survive.
        QVERIFY(op.RenameFiles());
        QCOMPARE(fixtures::Snapshot(dir_),
                 (Snapshot{{"b (2).txt", "content of a.txt"}, {"b.txt", "content of b.txt"}}));
        QCOMPARE(op.FinalNames(), QStringList{Path("b (2).txt")});
        QVERIFY(prompt.messages.isEmpty());
        QVERIFY(op.Errors().isEmpty());
    }

    void takenNameWithoutRenameOnCollisionIsAnError_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QString>("message");
        QTest::newRow("rename") << false
                                << QStringLiteral(
                                       "Cannot rename \"a.txt\" to \"b.txt\": File exists");
        QTest::newRow("copy") << true
                              << QStringLiteral("Cannot copy \"a.txt\" to \"b.txt\": File exists");
    }
    void takenNameWithoutRenameOnCollisionIsAnError()
    {
        QFETCH(bool, copy);
        QFETCH(QString, message);
        Make({"a.txt", "b.txt"});
        const Snapshot before = fixtures::Snapshot(dir_);
        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        // With renaming on collision turned off, a taken name is an error instead of a new
        // numbered name.
        op.SetRenameOnCollision(false);
        op.AddSource(Path("a.txt"));
        op.AddDestination(Path("b.txt"));
        QVERIFY(!(copy ? op.CopyFiles() : op.RenameFiles()));
        QCOMPARE(fixtures::Snapshot(dir_), before);
        QCOMPARE(prompt.messages, QStringList{message});
        QCOMPARE(op.Errors(), QStringList{message});
        // The failed source's entry in FinalNames is an empty string.
        QCOMPARE(op.FinalNames(), QStringList{QString()});
    }

    void copyNeverReplaces_data()
    {
        QTest::addColumn<QByteArray>("destination");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("onto another file") << QByteArray("b.txt") << QByteArray("b (2).txt");
        // A copy onto its own source gets a numbered name, just like a copy onto another file.
        QTest::newRow("onto itself") << QByteArray("a.txt") << QByteArray("a (2).txt");
        QTest::newRow("free name") << QByteArray("c.txt") << QByteArray("c.txt");
    }
    void copyNeverReplaces()
    {
        QFETCH(QByteArray, destination);
        QFETCH(QByteArray, expected);
        Make({"a.txt", "b.txt"});
        QCOMPARE(::chmod(Join(dir_, "a.txt").constData(), 0640), 0);
        // In utimensat's pair, the first time is the access time and the second the modification
        // time. The copy must keep 1100000000 as its modification time.
        const struct timespec old[2] = {{1000000000, 0}, {1100000000, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, Join(dir_, "a.txt").constData(), old, 0), 0);
        FileOperation op;
        op.AddSource(Path("a.txt"));
        op.AddDestination(Path(destination));
        QVERIFY(op.CopyFiles());
        QCOMPARE(op.FinalNames(), QStringList{Path(expected)});
        QCOMPARE(ReadFile(Join(dir_, "a.txt")), QByteArray("content of a.txt"));
        QCOMPARE(ReadFile(Join(dir_, "b.txt")), QByteArray("content of b.txt"));
        QCOMPARE(ReadFile(Join(dir_, expected)), QByteArray("content of a.txt"));
        struct stat st;
        QCOMPARE(::lstat(Join(dir_, expected).constData(), &st), 0);
        // The copy keeps the source's permission bits, 0640.
        QCOMPARE(int(st.st_mode & 07777), 0640);
        QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(1100000000));
    }

    void deleteThreeToTheTrash()
    {
        Make({"a.txt", "b.txt", "c.txt", "keep.txt"});
        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        for (const char* n : {"a.txt", "b.txt", "c.txt"})
            op.AddSource(Path(n));
        QVERIFY(op.DeleteFiles());
        // Three sources give one question that states the count, not one question per file.
        QCOMPARE(prompt.questions,
                 QStringList{"Are you sure you want to move these 3 items to the trash?"});
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"keep.txt"});
        const QByteArray trash = Join(home_, ".local/share/Trash");
        QCOMPARE(fixtures::Names(Join(trash, "files")),
                 (QList<QByteArray>{"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(fixtures::Names(Join(trash, "info")),
                 (QList<QByteArray>{"a.txt.trashinfo", "b.txt.trashinfo", "c.txt.trashinfo"}));
        QCOMPARE(ReadFile(Join(trash, "files/b.txt")), QByteArray("content of b.txt"));
        // Each trashed source's final name is its path in the trash's files directory.
        QCOMPARE(op.FinalNames(), (QStringList{NameFromBytes(Join(trash, "files/a.txt")),
                                               NameFromBytes(Join(trash, "files/b.txt")),
                                               NameFromBytes(Join(trash, "files/c.txt"))}));
        QVERIFY(prompt.messages.isEmpty());
    }

    void declinedDeleteTouchesNothing_data()
    {
        QTest::addColumn<bool>("allowUndo");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("question");
        QTest::newRow("trash, one")
            << true << 1 << QStringLiteral("Are you sure you want to move \"a.txt\" to the trash?");
        QTest::newRow("remove, one")
            << false << 1
            << QStringLiteral("Are you sure you want to permanently delete \"a.txt\"?");
        // With two items, the question states the count. With one, it names the file, and trash
        // and permanent delete word it differently.
        QTest::newRow("remove, two")
            << false << 2
            << QStringLiteral("Are you sure you want to permanently delete these 2 items?");
    }
    void declinedDeleteTouchesNothing()
    {
        QFETCH(bool, allowUndo);
        QFETCH(int, count);
        QFETCH(QString, question);
        Make({"a.txt", "b.txt"});
        const Snapshot before = fixtures::Snapshot(dir_);
        RecordingPrompt prompt;
        // The first question is declined, so the delete must fail and leave the directory as it
        // was.
        prompt.questionAnswers = {false};
        FileOperation op;
        op.SetPrompt(&prompt);
        op.SetUseTrash(allowUndo);
        op.AddSource(Path("a.txt"));
        if (count == 2)
            op.AddSource(Path("b.txt"));
        QVERIFY(!op.DeleteFiles());
        QCOMPARE(prompt.questions, QStringList{question});
        QCOMPARE(fixtures::Snapshot(dir_), before);
        QVERIFY(prompt.messages.isEmpty());
    }

    void deleteWithoutUndoRemoves()
    {
        Make({"a.txt", "b.txt"});
        FileOperation op;
        op.SetUseTrash(false);
        op.AddSource(Path("a.txt"));
        QVERIFY(op.DeleteFiles());
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"b.txt"});
        // A permanent delete must not create the trash directory.
        QVERIFY(!fixtures::Exists(Join(home_, ".local/share/Trash")));
        QCOMPARE(op.FinalNames(), QStringList{QString()});
    }

    void swapLosesNothing()
    {
        Make({"a.txt", "b.txt"});
        FileOperation op;
        op.AddSource(Path("a.txt"));
        op.AddSource(Path("b.txt"));
        op.AddDestination(Path("b.txt"));
        op.AddDestination(Path("a.txt"));
        // Traced in order: a.txt → b.txt finds b taken, so a becomes "b (2).txt". Then b.txt →
        // a.txt finds a free, so b becomes a.txt.
        QVERIFY(op.RenameFiles());
        QCOMPARE(fixtures::Snapshot(dir_),
                 (Snapshot{{"a.txt", "content of b.txt"}, {"b (2).txt", "content of a.txt"}}));
        QCOMPARE(op.FinalNames(), (QStringList{Path("b (2).txt"), Path("a.txt")}));
    }

    void severalSourcesOneDestination_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<QList<QByteArray>>("finals");
        using L = QList<QByteArray>;
        QTest::newRow("rename into a directory")
            << int(FileOperation::Rename) << true << L{"d/a.txt", "d/b.txt"};
        QTest::newRow("copy into a directory")
            << int(FileOperation::Copy) << true << L{"d/a.txt", "d/b.txt"};
        QTest::newRow("move into a directory")
            << int(FileOperation::Move) << true << L{"d/a.txt", "d/b.txt"};
        // Without a directory named d, the first source takes "d" and the second gets "d (2)".
        QTest::newRow("rename onto one name")
            << int(FileOperation::Rename) << false << L{"d", "d (2)"};
        QTest::newRow("copy onto one name") << int(FileOperation::Copy) << false << L{"d", "d (2)"};
    }
    void severalSourcesOneDestination()
    {
        QFETCH(int, operation);
        QFETCH(bool, directory);
        QFETCH(QList<QByteArray>, finals);
        Make({"a.txt", "b.txt"});
        if (directory)
            QCOMPARE(::mkdir(Join(dir_, "d").constData(), 0755), 0);
        FileOperation op;
        op.AddSource(Path("a.txt"));
        op.AddSource(Path("b.txt"));
        op.AddDestination(Path("d"));
        const bool ok = operation == FileOperation::Rename ? op.RenameFiles()
                        : operation == FileOperation::Copy ? op.CopyFiles()
                                                           : op.MoveFiles();
        QVERIFY(ok);
        QCOMPARE(op.FinalNames(), (QStringList{Path(finals[0]), Path(finals[1])}));
        QCOMPARE(ReadFile(Join(dir_, finals[0])), QByteArray("content of a.txt"));
        QCOMPARE(ReadFile(Join(dir_, finals[1])), QByteArray("content of b.txt"));
        // The original a.txt remains only after a copy.
        QCOMPARE(fixtures::Exists(Join(dir_, "a.txt")), operation == FileOperation::Copy);
    }

    void missingDestinationIsAnError()
    {
        Make({"a.txt", "b.txt", "c.txt"});
        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        op.AddSource(Path("a.txt"));
        op.AddSource(Path("b.txt"));
        op.AddSource(Path("c.txt"));
        op.AddDestination(Path("x.txt"));
        op.AddDestination(Path("y.txt"));
        // Three sources but only two destinations: the first two are renamed, and the third fails
        // with its own message.
        QVERIFY(!op.RenameFiles());
        QCOMPARE(fixtures::Names(dir_), (QList<QByteArray>{"c.txt", "x.txt", "y.txt"}));
        QCOMPARE(prompt.messages, QStringList{"Cannot rename \"c.txt\": no destination given"});
        QCOMPARE(op.FinalNames(), (QStringList{Path("x.txt"), Path("y.txt"), QString()}));
    }

    void oddNamesKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        // The rows cover quotes, newlines, bytes that are not UTF-8, shell syntax, a leading "-",
        // and a name that turns into UTF-8. Each must end up with its exact bytes.
        QTest::newRow("quotes") << QByteArray("it's \"a\".txt") << QByteArray("say \"b\" 'c'.txt");
        QTest::newRow("newline") << QByteArray("line\nbreak.txt") << QByteArray("two\nlines\n");
        QTest::newRow("Latin-1 bytes") << QByteArray("caf\xE9.txt") << QByteArray("\xFF\xFE.txt");
        QTest::newRow("shell characters")
            << QByteArray("$(rm -rf x) `y`;*.txt") << QByteArray("-n --.txt");
        QTest::newRow("to UTF-8") << QByteArray("caf\xE9.txt") << QByteArray("caf\xC3\xA9.txt");
    }
    void oddNamesKeepTheirBytes()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QVERIFY(WriteFile(Join(dir_, from), "odd"));
        QVERIFY(WriteFile(Join(dir_, "x.txt"), "other"));
        FileOperation op;
        op.AddSource(Path(from));
        op.AddDestination(Path(to));
        QVERIFY(op.RenameFiles());
        Snapshot expected{{to, "odd"}, {"x.txt", "other"}};
        // The destination may sort before or after "x.txt" in byte order, so the expected snapshot
        // is sorted like the listing.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(fixtures::Snapshot(dir_), expected);
        QCOMPARE(NameToBytes(op.FinalNames().value(0)), Join(dir_, to));

        // Clearing both lists lets the same object run a delete on the renamed file. The trash
        // must keep the exact bytes of its name too.
        op.ClearSources();
        op.ClearDestinations();
        op.AddSource(Path(to));
        QVERIFY(op.DeleteFiles());
        QCOMPARE(fixtures::Names(Join(home_, ".local/share/Trash/files")), QList<QByteArray>{to});
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"x.txt"});
    }

    void renameToItsOwnNameDoesNothing()
    {
        Make({"a.txt"});
        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        op.AddSource(Path("a.txt"));
        op.AddDestination(Path("a.txt"));
        // Renaming a file to its own name succeeds, with no message and no change.
        QVERIFY(op.RenameFiles());
        QCOMPARE(op.FinalNames(), QStringList{Path("a.txt")});
        QCOMPARE(fixtures::Names(dir_), QList<QByteArray>{"a.txt"});
        QVERIFY(prompt.messages.isEmpty());
    }

    void missingSourceIsReported()
    {
        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        op.AddSource(Path("gone.txt"));
        op.AddDestination(Path("b.txt"));
        QVERIFY(!op.RenameFiles());
        // The message ends with the system's error text for the failed call.
        QCOMPARE(prompt.messages,
                 QStringList{"Cannot rename \"gone.txt\" to \"b.txt\": No such file or directory"});
        QVERIFY(fixtures::Names(dir_).isEmpty());
    }

    void errorsWithoutPromptAreKept()
    {
        FileOperation op;
        op.AddSource(Path("gone.txt"));
        op.AddDestination(Path("b.txt"));
        QVERIFY(!op.RenameFiles());
        // Without a prompt, the same message is still kept in Errors().
        QCOMPARE(op.Errors(),
                 QStringList{"Cannot rename \"gone.txt\" to \"b.txt\": No such file or directory"});
    }

    void faults_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("crossDevice");
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<QByteArray>>("names"); // the directory afterwards
        QTest::addColumn<QByteArray>("firstFinal");   // the final name of a.txt
        QTest::addColumn<int>("copies");
        using L = QList<QByteArray>;
        // Every row works on a.txt and c.txt, which go to b.txt and d.txt unless the row deletes.
        // Only calls for a.txt can fail, so c.txt's outcome shows the operation carried on after
        // an error.
        const int rename = FileOperation::Rename;
        const int copy = FileOperation::Copy;
        const int move = FileOperation::Move;
        const int del = FileOperation::Delete;
        const QByteArray none;
        QTest::newRow("rename EACCES") << rename << false << QByteArray("rename") << EACCES
                                       << "Cannot rename \"a.txt\" to \"b.txt\": Permission denied"
                                       << L{"a.txt", "d.txt"} << none << 0;
        QTest::newRow("rename EROFS")
            << rename << false << QByteArray("rename") << EROFS
            << "Cannot rename \"a.txt\" to \"b.txt\": Read-only file system" << L{"a.txt", "d.txt"}
            << none << 0;
        QTest::newRow("rename ENOENT")
            << rename << false << QByteArray("rename") << ENOENT
            << "Cannot rename \"a.txt\" to \"b.txt\": No such file or directory"
            << L{"a.txt", "d.txt"} << none << 0;
        // A rename never turns into a copy and a delete.
        QTest::newRow("rename EXDEV")
            << rename << true << none << 0
            << "Cannot rename \"a.txt\" to \"b.txt\": Invalid cross-device link\n"
               "Cannot rename \"c.txt\" to \"d.txt\": Invalid cross-device link"
            << L{"a.txt", "c.txt"} << none << 0;
        // copies 2 shows that c.txt was still copied after a.txt's copy failed.
        QTest::newRow("copy ENOSPC")
            << copy << false << QByteArray("copy") << ENOSPC
            << "Cannot copy \"a.txt\" to \"b.txt\": No space left on device"
            << L{"a.txt", "c.txt", "d.txt"} << none << 2;
        QTest::newRow("copy EACCES") << copy << false << QByteArray("copy") << EACCES
                                     << "Cannot copy \"a.txt\" to \"b.txt\": Permission denied"
                                     << L{"a.txt", "c.txt", "d.txt"} << none << 2;
        // Across file systems a move copies, then removes the source.
        QTest::newRow("move EXDEV") << move << true << none << 0 << QString() << L{"b.txt", "d.txt"}
                                    << QByteArray("b.txt") << 2;
        // The copy of a.txt fails, so a.txt stays where it is and no b.txt is made.
        QTest::newRow("move EXDEV, copy ENOSPC")
            << move << true << QByteArray("copy") << ENOSPC
            << "Cannot move \"a.txt\" to \"b.txt\": No space left on device" << L{"a.txt", "d.txt"}
            << none << 2;
        // The copy succeeds but the removal fails, so both a.txt and b.txt remain. The message
        // says so, and b.txt is a.txt's final name.
        QTest::newRow("move EXDEV, remove EACCES")
            << move << true << QByteArray("remove") << EACCES
            << "Cannot move \"a.txt\" to \"b.txt\": Permission denied; the copy \"b.txt\" was "
               "made but the original was not removed"
            << L{"a.txt", "b.txt", "d.txt"} << QByteArray("b.txt") << 2;
        // Delete rows have no destinations. a.txt stays in place while c.txt goes to the trash.
        QTest::newRow("delete EROFS") << del << false << QByteArray("trash") << EROFS
                                      << "Cannot move \"a.txt\" to the trash: Read-only file system"
                                      << L{"a.txt"} << none << 0;
        QTest::newRow("delete ENOENT")
            << del << false << QByteArray("trash") << ENOENT
            << "Cannot move \"a.txt\" to the trash: No such file or directory" << L{"a.txt"} << none
            << 0;
    }
    void faults()
    {
        QFETCH(int, operation);
        QFETCH(bool, crossDevice);
        QFETCH(QByteArray, call);
        QFETCH(int, error);
        QFETCH(QString, message);
        QFETCH(QList<QByteArray>, names);
        QFETCH(QByteArray, firstFinal);
        QFETCH(int, copies);
        Make({"a.txt", "c.txt"});
        // The contents are gathered over the whole root, home included, so contents that moved
        // into the trash still count.
        const QList<QByteArray> contents = AllContents(QFile::encodeName(tmp_->path()));
        FaultyFs fs;
        fs.call = call;
        // Only a.txt's paths contain "/a.txt", so c.txt's calls always reach the real file system.
        fs.match = "/a.txt";
        fs.error = error;
        fs.crossDevice = crossDevice;
        ScopedFileSystem scoped(&fs);
        RecordingPrompt prompt;
        FileOperation op;
        op.SetPrompt(&prompt);
        op.AddSource(Path("a.txt"));
        op.AddSource(Path("c.txt"));
        if (operation != FileOperation::Delete) {
            op.AddDestination(Path("b.txt"));
            op.AddDestination(Path("d.txt"));
        }
        const bool ok = operation == FileOperation::Rename ? op.RenameFiles()
                        : operation == FileOperation::Copy ? op.CopyFiles()
                        : operation == FileOperation::Move ? op.MoveFiles()
                                                           : op.DeleteFiles();
        // A row with several failures puts one message per line. An empty message means success
        // with no messages at all.
        const QStringList expected =
            message.isEmpty() ? QStringList() : message.split(QLatin1Char('\n'));
        QCOMPARE(ok, message.isEmpty());
        QCOMPARE(prompt.messages, expected);
        QCOMPARE(op.Errors(), expected);
        QCOMPARE(fixtures::Names(dir_), names);
        QCOMPARE(fs.copies, copies);
        // value(0) gives an empty string when FinalNames is empty, and that matches rows with no
        // final name for a.txt.
        QCOMPARE(op.FinalNames().value(0), firstFinal.isEmpty() ? QString() : Path(firstFinal));
        // Nothing lost: every content is still somewhere (the trash included).
        const QList<QByteArray> after = AllContents(QFile::encodeName(tmp_->path()));
        // Every content present before the operation has to be found somewhere afterwards.
        for (const QByteArray& c : contents)
            QVERIFY2(after.contains(c), c.constData());
    }
};

QTEST_GUILESS_MAIN(TestFileOperation)
#include "TestFileOperation.moc"
