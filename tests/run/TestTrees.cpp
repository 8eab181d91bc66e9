// Runs over trees of folders: files named by their paths, folders renamed after what they
// hold, each folder's names resolved against that folder, and every way back (the undo
// record, the undo script, the history, the script of a run killed half-way) restoring every
// name.
#include "base/FileSystem.h"
#include "base/RawName.h"
#include "run/History.h"
#include "run/RunController.h"
#include "shell/DirectoryReader.h"
#include "support/Fixtures.h"
#include "support/UndoScript.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>

#include <csignal>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using fixtures::Join;
using Tree = QMap<QByteArray, QByteArray>; // path -> contents; a folder's path ends in "/"

namespace {

// Folders end in "/"; a file holds "contents of PATH".
bool MakeTree(const QByteArray& root, const QByteArrayList& paths)
{
    // Paths are made in the order given: mkdir makes no parent folders, so a folder must come
    // before anything inside it.
    for (const QByteArray& path : paths) {
        // A path ending in "/" becomes a folder and any other path a file whose contents name that
        // path, so later reads can tell which file went where.
        const bool ok = path.endsWith('/')
                            ? ::mkdir(Join(root, path).constData(), 0755) == 0
                            : fixtures::WriteFile(Join(root, path), "contents of " + path);
        // Stops at the first path that cannot be made; the tests check the result with QVERIFY.
        if (!ok)
            return false;
    }
    return true;
}

// Walks a folder recursively and puts each entry in out under its path relative to root: a folder
// with a trailing "/" and empty contents, a file with its contents; a folder that cannot be opened
// adds nothing.
void ReadInto(const QByteArray& root, const QByteArray& prefix, Tree& out)
{
    DIR* d = ::opendir(Join(root, prefix).constData());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat st;
        const QByteArray path = prefix + name;
        // lstat does not follow symbolic links, so a link to a folder is read as a file here and
        // never walked into.
        if (::lstat(Join(root, path).constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
            out.insert(path + '/', QByteArray());
            // The prefix ends in "/" before recursing, so the entries inside are stored as
            // "folder/name".
            ReadInto(root, path + '/', out);
        } else {
            out.insert(path, fixtures::ReadFile(Join(root, path)));
        }
    }
    ::closedir(d);
}

// Because Tree is a QMap, two trees compare equal when they hold the same paths and contents,
// whatever order readdir returned them in.
Tree ReadTreeOf(const QByteArray& root)
{
    Tree out;
    ReadInto(root, QByteArray(), out);
    return out;
}

// QMap keys come out sorted, which is why tests compare them with Sorted(after) and not with after
// as written.
QByteArrayList Paths(const Tree& tree)
{
    return tree.keys();
}

// Takes the list by value and returns it sorted, leaving the caller's list unchanged.
template <typename List> List Sorted(List items)
{
    std::sort(items.begin(), items.end());
    return items;
}

// Records one "old => new" line per FileDone and ignores progress and preview lines, so a Preview
// and a real run can be compared line for line.
class Outcomes : public RunObserver
{
public:
    QStringList lines; // "old => new" of each file done
    void Progress(const RunProgress&) override {}
    void PreviewLine(const QString&) override {}
    void FileDone(const FileOutcome& o) override
    {
        lines << o.oldName + QStringLiteral(" => ") + o.newName;
    }
};

// Sets only the prefix and extension actions; every other rule keeps its default.
RenameRules Rules(int prefix, int extension)
{
    RenameRules rules;
    rules.Prefix.nAction = prefix;
    rules.Extension.nAction = extension;
    return rules;
}

// A free-form prefix that keeps the extension, used for expressions such as counters and
// parent-folder fields.
RenameRules Expression(const QString& expression)
{
    RenameRules rules = Rules(PrefixFreeForm, ExtKeep);
    rules.sExpression = expression;
    return rules;
}

// Lists the tree recursively with texts turned off and returns each entry's raw name; depth -1 is
// passed on as the default, and the two flags decide whether folders are listed with the files or
// alone.
QList<QByteArray> Listed(const QByteArray& root, bool folders, bool onlyFolders, int depth = -1)
{
    DirectoryFilter filter;
    filter.texts = false;
    TreeOptions options;
    options.recursive = true;
    options.depth = depth;
    options.folders = folders;
    options.onlyFolders = onlyFolders;
    QList<QByteArray> names;
    for (const DirEntry& e : ReadTree(root, filter, options))
        names << e.raw;
    return names;
}

// The k-th rename kills the process, before or after it renames.
class KillingFileSystem : public FileSystem
{
public:
    // Zero-based index of the RenameNoReplace call that kills the process; the call count starts
    // at 0, so the default -1 never matches and nothing is killed.
    int killAt = -1;
    // False kills the process before the rename is made, true right after it succeeds.
    bool after = false;
    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        // Post-increment compares the count before adding one, so killAt 0 fires on the first
        // call.
        const bool last = calls_++ == killAt;
        if (last && !after)
            ::raise(SIGKILL);
        // Delegates the rename to the base FileSystem, so every call that does not kill works as
        // usual.
        const int r = FileSystem::RenameNoReplace(from, to);
        if (last && after)
            ::raise(SIGKILL);
        return r;
    }

private:
    int calls_ = 0;
};

// Four files, one at each depth from 0 to 3, each folder holding the next one down, so a run over
// folders renames names at every level.
const QByteArrayList kNested = {"a.txt",         "One/",           "One/b.txt",          "One/Two/",
                                "One/Two/c.txt", "One/Two/Three/", "One/Two/Three/d.txt"};

} // namespace

class TestTrees : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // The tree the runs rename in.
    QByteArray root_; // the tree
    // Journals and history live in a folder beside the tree, so they never appear in a read of the
    // tree.
    QByteArray jdir_; // journals and history

    // Runs once with an undo script and a history folder in jdir_; the cancel flag is never set,
    // so the run can only finish or fail on its own.
    RunResult Run(const QList<QByteArray>& names, const RenameRules& rules,
                  Outcomes* seen = nullptr, bool preview = false, bool perFolder = false)
    {
        RunChoices c;
        c.directory = root_;
        c.names = names;
        c.rules = rules;
        c.preview = preview;
        c.counterPerFolder = perFolder;
        c.settings.UndoFile = QString::fromUtf8(jdir_ + "/undo.sh");
        c.settings.HistoryDirectory = QString::fromUtf8(jdir_ + "/history");
        Outcomes own;
        RunController controller;
        const std::atomic<bool> never{false};
        const RunResult r = controller.Run(c, seen ? *seen : own, never);
        // The controller is local to this call, so its undo record is copied into last_ before it
        // goes out of scope.
        last_ = controller.Undoable();
        return r;
    }
    UndoRecord last_;

private slots:
    // There is no cleanup slot; each init replaces tmp_, dropping the last test's directory.
    void init()
    {
        tmp_ = std::make_unique<fixtures::TempDir>();
        root_ = tmp_->bytes() + "/t";
        jdir_ = tmp_->bytes() + "/j";
        QCOMPARE(::mkdir(root_.constData(), 0755), 0);
        QCOMPARE(::mkdir(jdir_.constData(), 0755), 0);
    }

    // Renamed as listed, then back by the undo script, the history and "Undo last rename".
    void renamesAndRestores_data()
    {
        QTest::addColumn<QByteArrayList>("tree");
        QTest::addColumn<bool>("folders");
        QTest::addColumn<bool>("onlyFolders");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("prefix");
        QTest::addColumn<QByteArrayList>("after");
        const QByteArrayList years = {"x.jpg", "2024/", "2024/y.jpg", "2024/trip/",
                                      "2024/trip/z.jpg"};
        // Folders are not listed, so only files change case; "2024" and "trip" keep theirs.
        QTest::newRow("-r upper: every file, no folder")
            << years << false << false << -1 << int(PrefixUpper)
            << QByteArrayList{"2024/", "2024/Y.jpg", "2024/trip/", "2024/trip/Z.jpg", "X.jpg"};
        // With depth 1 the file two levels down, "2024/trip/z.jpg", is not listed and stays lower
        // case, while "x.jpg" and "2024/y.jpg" are renamed.
        QTest::newRow("--depth 1")
            << years << false << false << 1 << int(PrefixUpper)
            << QByteArrayList{"2024/", "2024/Y.jpg", "2024/trip/", "2024/trip/z.jpg", "X.jpg"};
        // Folders are listed too, so "One/Two/Three" becomes "ONE/TWO/THREE" and every file below
        // it is renamed in its folder's new path.
        QTest::newRow("--dirs upper, three deep")
            << kNested << true << false << -1 << int(PrefixUpper)
            << QByteArrayList{"A.txt",         "ONE/",           "ONE/B.txt",          "ONE/TWO/",
                              "ONE/TWO/C.txt", "ONE/TWO/THREE/", "ONE/TWO/THREE/D.txt"};
        QTest::newRow("--dirs lower, three deep")
            << kNested << true << false << -1 << int(PrefixLower)
            << QByteArrayList{"a.txt",         "one/",           "one/b.txt",          "one/two/",
                              "one/two/c.txt", "one/two/three/", "one/two/three/d.txt"};
        // Only folders are listed, so every file keeps its lower-case name inside the renamed
        // folders.
        QTest::newRow("--only-dirs upper")
            << kNested << true << true << -1 << int(PrefixUpper)
            << QByteArrayList{"ONE/",          "ONE/TWO/",  "ONE/TWO/THREE/", "ONE/TWO/THREE/d.txt",
                              "ONE/TWO/c.txt", "ONE/b.txt", "a.txt"};
    }

    void renamesAndRestores()
    {
        QFETCH(QByteArrayList, tree);
        QFETCH(bool, folders);
        QFETCH(bool, onlyFolders);
        QFETCH(int, depth);
        QFETCH(int, prefix);
        QFETCH(QByteArrayList, after);
        QVERIFY(MakeTree(root_, tree));
        const Tree before = ReadTreeOf(root_);
        const QList<QByteArray> names = Listed(root_, folders, onlyFolders, depth);
        const RenameRules rules = Rules(prefix, ExtKeep);

        // A preview must complete and leave the tree exactly as it was.
        Outcomes preview;
        QCOMPARE(Run(names, rules, &preview, true).outcome, RunOutcome::Completed);
        QCOMPARE(ReadTreeOf(root_), before);
        Outcomes done;
        const RunResult r = Run(names, rules, &done);
        QCOMPARE(r.outcome, RunOutcome::Completed);
        // Nothing may be kept; on failure the message lists the run's problems.
        QVERIFY2(r.kept.isEmpty(), qPrintable(r.Problems().join(QLatin1Char('\n'))));
        QCOMPARE(Paths(ReadTreeOf(root_)), Sorted(after));
        // The same outcomes (a Preview lists them in list order, a run as they happen).
        QCOMPARE(Sorted(preview.lines), Sorted(done.lines));

        // The undo script.
        QCOMPARE(undoscript::RunShell(jdir_ + "/undo.sh", jdir_, jdir_ + "/err"), 0);
        // After the undo script the tree must match the start in both names and contents.
        QCOMPARE(ReadTreeOf(root_), before);

        // The history's entry of a second run.
        QCOMPARE(Run(names, rules).outcome, RunOutcome::Completed);
        // Both runs wrote history entries; the plan is built from the first entry returned.
        const QList<HistoryEntry> entries = ReadHistory(QString::fromUtf8(jdir_ + "/history"));
        QVERIFY(!entries.isEmpty());
        const UndoPlan plan = PlanUndo(ReadHistoryEntry(entries.first().path));
        // The plan must have neither an error nor a refused name; the failure message shows the
        // error and the first refusal with its reason.
        QVERIFY2(plan.error.isEmpty() && plan.refused.isEmpty(),
                 qPrintable(plan.error + (plan.refused.isEmpty()
                                              ? QString()
                                              : plan.refused.first().name + QStringLiteral(": ") +
                                                    plan.refused.first().reason)));
        // The undo is a run of its own, with no rules: the plan's names are the files to move and
        // its givenNames their exact targets.
        RunChoices undo;
        undo.directory = root_;
        undo.names = plan.names;
        undo.givenNames = plan.givenNames;
        Outcomes ignored;
        RunController controller;
        const std::atomic<bool> never{false};
        const RunResult undone = controller.Run(undo, ignored, never);
        QVERIFY2(undone.kept.isEmpty(), qPrintable(undone.Problems().join(QLatin1Char('\n'))));
        QCOMPARE(ReadTreeOf(root_), before);

        // "Undo last rename" of a third.
        RunController again;
        // The third run has no journal settings, so UndoLast relies on the record the same
        // controller kept in memory.
        RunChoices third;
        third.directory = root_;
        third.names = names;
        third.rules = rules;
        QCOMPARE(again.Run(third, ignored, never).outcome, RunOutcome::Completed);
        const UndoResult back = again.UndoLast(ignored);
        QVERIFY2(back.notRestored.isEmpty(), qPrintable(back.notRestored.join(QLatin1Char('\n'))));
        QCOMPARE(ReadTreeOf(root_), before);
    }

    // Each folder's names against that folder: a swap in one, the same names in another, and
    // no way out of a folder.
    void resolvesEachFolderAlone()
    {
        QVERIFY(MakeTree(root_, {"x/", "x/a", "x/b", "y/", "y/a", "y/b", "z/", "z/c"}));
        RunChoices c;
        c.directory = root_;
        // x's two files swap names; y/a asks for y/b, which a file outside the list holds; z/c
        // asks for a name in another folder.
        c.names = {"x/a", "x/b", "y/a", "z/c"};
        c.givenNames = {"x/b", "x/a", "y/b", "y/c"};
        Outcomes seen;
        RunController controller;
        const std::atomic<bool> never{false};
        const RunResult r = controller.Run(c, seen, never);
        QCOMPARE(r.outcome, RunOutcome::Completed);
        const Tree now = ReadTreeOf(root_);
        // A swap inside one folder works, so both names were free once the run's own files were
        // counted.
        QCOMPARE(now.value("x/a"), QByteArray("contents of x/b"));
        QCOMPARE(now.value("x/b"), QByteArray("contents of x/a"));
        // "y/b" is taken by a file that stays: the next free name, in that folder.
        QCOMPARE(now.value("y/b (2)"), QByteArray("contents of y/a"));
        QCOMPARE(now.value("z/c"), QByteArray("contents of z/c"));
        // Exactly one name is kept, z/c, whose target points outside its own folder.
        QCOMPARE(r.kept.size(), 1);
        QCOMPARE(r.kept.first().name, QStringLiteral("z/c"));

        // A substitution that would make a "/" keeps the name.
        RunChoices slash;
        slash.directory = root_;
        slash.names = {"x/a"};
        slash.rules = Rules(PrefixKeep, ExtKeep);
        Substitution into;
        // The pattern "^" matches the start of the name, so "a" would become "sub/a", a name with
        // a "/" in it.
        into.pattern = QStringLiteral("^");
        into.replacement = QStringLiteral("sub/");
        slash.substitutions = {into};
        const RunResult refused = controller.Run(slash, seen, never);
        QCOMPARE(refused.kept.size(), 1);
        // The file is still at x/a, so the refusal moved nothing.
        QVERIFY(fixtures::Exists(Join(root_, "x/a")));
    }

    // Counters that restart in each folder, and the names of the folders above a file.
    void folderFields_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<bool>("perFolder");
        QTest::addColumn<QByteArrayList>("after");
        // A single counter runs in list order over the whole tree: a.jpg becomes 001, b.jpg 002,
        // then 2024's files 003 and 004, and trip's file 005.
        QTest::newRow("one counter")
            << "<ddd>.<curext>" << false
            << QByteArrayList{"2024/",      "2024/003.jpg",      "2024/004.jpg",
                              "2024/trip/", "2024/trip/005.jpg", "001.jpg",
                              "002.jpg"};
        // The counter restarts in each folder, so 2024/c.jpg and 2024/trip/e.jpg both get 001.
        QTest::newRow("a counter per folder")
            << "<ddd>.<curext>" << true
            << QByteArrayList{"2024/",      "2024/001.jpg",      "2024/002.jpg",
                              "2024/trip/", "2024/trip/001.jpg", "001.jpg",
                              "002.jpg"};
        // <parent> is the folder holding the file and <parent:2> the one above it; for 2024/c.jpg
        // that is the tree's root folder "t", giving "t_2024_c.jpg".
        QTest::newRow("<parent> and <parent:2>")
            << "<parent:2>_<parent>_<curprefix>.<curext>" << false
            << QByteArrayList{"2024/",      "2024/t_2024_c.jpg",         "2024/t_2024_d.jpg",
                              "2024/trip/", "2024/trip/2024_trip_e.jpg", "a.jpg",
                              "b.jpg"};
    }

    void folderFields()
    {
        QFETCH(QString, expression);
        QFETCH(bool, perFolder);
        QFETCH(QByteArrayList, after);
        QVERIFY(MakeTree(root_, {"a.jpg", "b.jpg", "2024/", "2024/c.jpg", "2024/d.jpg",
                                 "2024/trip/", "2024/trip/e.jpg"}));
        QList<QByteArray> names = Listed(root_, false, false);
        // Drops the first two listed names; as the expected tree shows, a.jpg and b.jpg keep their
        // names.
        if (expression.contains(QLatin1String("parent:2")))
            names = names.mid(2); // the files of the top have folders above them that vary
        // No Outcomes are passed, so Run collects them in its own observer and drops them.
        const RunResult r = Run(names, Expression(expression), nullptr, false, perFolder);
        QCOMPARE(r.outcome, RunOutcome::Completed);
        QCOMPARE(Paths(ReadTreeOf(root_)), Sorted(after));
    }

    // Killed before and after each rename of a run over a folder and its files: the undo
    // script it leaves, and the history, restore every name.
    void killedAtEveryStep()
    {
        const QByteArray dir = root_;
        // Six entries, two of them folders; since folders are listed too, the run renames folders
        // as well as files.
        const QByteArrayList start = {"f/", "f/a.txt", "f/b.txt", "f/g/", "f/g/c.txt", "h.txt"};
        // Each kill index from 0 to 6 is tried twice, once killing before that rename and once
        // after it.
        for (int killAt = 0; killAt < 7; ++killAt) {
            for (const bool after : {false, true}) {
                const QByteArray label =
                    "kill at rename " + QByteArray::number(killAt) + (after ? " after" : " before");
                // Tree and journals are rebuilt from nothing each round, so one round's leftovers
                // cannot reach the next.
                fixtures::RemoveTree(dir);
                fixtures::RemoveTree(jdir_);
                QCOMPARE(::mkdir(dir.constData(), 0755), 0);
                QCOMPARE(::mkdir(jdir_.constData(), 0755), 0);
                QVERIFY(MakeTree(dir, start));
                const Tree before = ReadTreeOf(dir);
                const QList<QByteArray> names = Listed(dir, true, false);
                // The run happens in a forked child, so SIGKILL ends only the child and the test
                // process can inspect what it left.
                const pid_t child = ::fork();
                QVERIFY(child >= 0);
                if (child == 0) {
                    KillingFileSystem fs;
                    fs.killAt = killAt;
                    fs.after = after;
                    ScopedFileSystem guard(&fs);
                    RunChoices c;
                    c.directory = dir;
                    c.names = names;
                    c.rules = Rules(PrefixUpper, ExtUpper);
                    c.settings.UndoFile = QString::fromUtf8(jdir_ + "/undo.sh");
                    c.settings.HistoryDirectory = QString::fromUtf8(jdir_ + "/history");
                    Outcomes seen;
                    RunController controller;
                    const std::atomic<bool> never{false};
                    controller.Run(c, seen, never);
                    ::_exit(0);
                }
                // waitpid reaps the child; its status is not checked, so a child that finished
                // without being killed passes the same checks.
                int status = 0;
                QCOMPARE(::waitpid(child, &status, 0), child);
                // Every entry still exists after the kill: nothing was lost or doubled part-way
                // through.
                const Tree killed = ReadTreeOf(dir);
                QCOMPARE(killed.size(), before.size());

                // The history plans the way back from where the files are now.
                const QList<HistoryEntry> entries =
                    ReadHistory(QString::fromUtf8(jdir_ + "/history"));
                // A child killed before it wrote any history leaves no entry, and then there is
                // nothing to plan.
                if (!entries.isEmpty()) {
                    const UndoPlan plan = PlanUndo(ReadHistoryEntry(entries.first().path));
                    // Any name the plan refuses fails the round, labelled with the kill index and
                    // side.
                    for (const KeptName& k : plan.refused)
                        QFAIL(QByteArray(label + ": " + NameToBytes(k.name)).constData());
                }
                // A line of a rename the kill came before fails harmlessly (-n).
                if (fixtures::Exists(jdir_ + "/undo.sh"))
                    undoscript::RunShell(jdir_ + "/undo.sh", jdir_, jdir_ + "/err");
                // The undo script, run or not, must leave the tree as it started.
                QVERIFY2(ReadTreeOf(dir) == before, label.constData());
            }
        }
    }

    // Random trees, random case rules, folders or not: nothing is lost, the preview is the
    // outcome, and the undo script gives every name back.
    void randomTrees()
    {
        // The seed comes from an environment variable with a fixed default, so a failing round can
        // be replayed by setting that seed.
        QRandomGenerator rng(fixtures::EnvNumber("VELMORA_SEED", 20261214));
        // The letters differ mostly by case, so case rules often map one name onto another that is
        // already on disk.
        const QByteArrayList letters = {"a", "A", "b", "B", "ab", "aB", "Ab"};
        for (int round = 0; round < 40; ++round) {
            fixtures::RemoveTree(root_);
            QCOMPARE(::mkdir(root_.constData(), 0755), 0);
            // The root is listed as the empty prefix, so the first entries always go at the top.
            QByteArrayList folders = {QByteArray()};
            QByteArrayList made;
            for (int i = 0; i < 12; ++i) {
                // A parent is picked only from folders already made, so a folder always comes
                // before its contents, as MakeTree needs.
                const QByteArray parent = folders.at(int(rng.bounded(folders.size())));
                const QByteArray name = letters.at(int(rng.bounded(letters.size()))) +
                                        (rng.bounded(2) ? QByteArray(".X") : QByteArray());
                // About one path in three becomes a folder.
                const QByteArray path = parent + name + (rng.bounded(3) == 0 ? "/" : "");
                // A path is skipped if it was made already, whether as a file or as a folder, so
                // "a" and "a/" never both exist; names that differ only in case may.
                if (made.contains(path) || made.contains(path + '/') ||
                    (path.endsWith('/') && made.contains(path.chopped(1))))
                    continue;
                made << path;
                QVERIFY(MakeTree(root_, {path}));
                if (path.endsWith('/'))
                    folders << path;
            }
            const Tree before = ReadTreeOf(root_);
            const int pick = int(rng.bounded(3));
            const RenameRules rules = Rules(pick == 0   ? PrefixUpper
                                            : pick == 1 ? PrefixLower
                                                        : PrefixToggle,
                                            rng.bounded(2) ? ExtLower : ExtUpper);
            // Folders are listed in a random half of the rounds.
            const QList<QByteArray> names = Listed(root_, rng.bounded(2), false);
            Outcomes preview;
            Outcomes done;
            Run(names, rules, &preview, true);
            const RunResult r = Run(names, rules, &done);
            const QByteArray label = "round " + QByteArray::number(round);
            QVERIFY2(r.outcome == RunOutcome::Completed, label.constData());
            QVERIFY2(Sorted(preview.lines) == Sorted(done.lines),
                     qPrintable(preview.lines.join(QLatin1Char('\n')) + QStringLiteral("\n---\n") +
                                done.lines.join(QLatin1Char('\n'))));
            const Tree now = ReadTreeOf(root_);
            // Same number of entries as before: no file or folder was lost or merged.
            QVERIFY2(now.size() == before.size(), label.constData());
            // Every file's contents, sorted, must equal those before, so no file was overwritten
            // by another; folders each add one empty value on both sides.
            QStringList contents;
            for (const QByteArray& v : now.values())
                contents << QString::fromUtf8(v);
            QStringList was;
            for (const QByteArray& v : before.values())
                was << QString::fromUtf8(v);
            contents.sort();
            was.sort();
            QVERIFY2(contents == was, label.constData());
            // The undo script must exit 0 and give back every name.
            QCOMPARE(undoscript::RunShell(jdir_ + "/undo.sh", jdir_, jdir_ + "/err"), 0);
            QVERIFY2(ReadTreeOf(root_) == before, label.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestTrees)
#include "TestTrees.moc"
