// A property test of the run engine: random files whose names collide (swaps, chains, odd
// bytes, names near 255 bytes), random rules, real runs in rename and copy mode, then the
// in-memory undo and the undo script. Whatever happens, no file's contents are lost, nothing
// outside the selection moves, and a rename run is undone exactly.
//
// VELMORA_SEED and VELMORA_ROUNDS choose the rounds; VELMORA_ROUND replays one round alone.
#include "base/RawName.h"
#include "run/History.h"
#include "run/RunEngine.h"
#include "support/Fixtures.h"
#include "support/RunDriver.h"
#include "support/UndoScript.h"

#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <unistd.h>

using fixtures::EnvNumber;
using fixtures::Join;
using Files = fixtures::Files;
// Read(dir) takes the directory's files as a map from name bytes to contents. The drawn fixture
// and every expected state use the same Files type, so whole states compare with == and
// Difference.
constexpr auto Read = fixtures::SnapshotMap;
using undoscript::Escaped;
using undoscript::RunShell;

namespace {

// These are used when the seed and rounds environment variables are unset. A failure message
// prints the seed, so the failing round can be replayed.
constexpr quint32 kDefaultSeed = 20240309;
constexpr int kDefaultRounds = 1500;

// Lists one file per line, with name and contents both passed through Escaped, for the state dumps
// in failure messages.
QByteArray Describe(const Files& files)
{
    QByteArray out;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        out += "  " + Escaped(it.key()) + " = " + Escaped(it.value()) + "\n";
    return out;
}

// The first difference between two directory states, or empty when they are equal.
QByteArray Difference(const Files& expected, const Files& actual)
{
    // Expected files are checked first, so a missing or changed file is reported before any extra
    // one. Only the first difference is returned.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!actual.contains(it.key()))
            return "missing " + Escaped(it.key()) + " (contents " + Escaped(it.value()) + ")";
        if (actual.value(it.key()) != it.value())
            return Escaped(it.key()) + " holds " + Escaped(actual.value(it.key())) +
                   " instead of " + Escaped(it.value());
    }
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
        if (!expected.contains(it.key()))
            return "unexpected " + Escaped(it.key()) + " (contents " + Escaped(it.value()) + ")";
    }
    return {};
}

// Everything one round draws from its generator.
class Round
{
public:
    // Seeding with both the run seed and the round number makes each round's draws depend on
    // nothing else. A round replayed alone therefore gets the same files and rules as it does
    // inside a full run.
    Round(quint32 seed, int round) : round_(round)
    {
        const quint32 seeds[2] = {seed, quint32(round)};
        rng_ = QRandomGenerator(seeds);
    }

    Files files;             // the directory before the run
    QList<QByteArray> order; // the file list: listed names in list order
    QList<bool> selected;    // for each of `order`
    RenameRules rules;
    // In copy rounds the old files stay, which is why the record check below removes old names
    // only when copy is false.
    bool copy = false;
    bool undoJournal = false;
    bool logJournal = false;
    // Compared with a limit at the script check, so sh runs the undo script in only some rounds.
    int scriptDraw = 0; // sh starts one mv a line: long scripts run in some rounds only
    // Not empty: before each file a hook creates an empty file of this name (a name no file
    // has before the run), which may take the very name the run had planned for the file.
    QByteArray hookTouches;
    int stopAtYield = 0; // > 0: Escape comes at that turn of the event loop (every 10 files)
    // Not empty: the very names the selected files are to get, in list order (an edited
    // list): a permutation of a random part of them, or names taken from each other.
    QList<QByteArray> given;
    bool permutation = false;

    // Every draw takes numbers from rng_ in sequence, so the order of these calls, and of the
    // draws inside them, fixes what each seed produces. Reordering them changes every round of a
    // seed.
    void Draw()
    {
        DrawFiles();
        DrawRules();
        copy = Chance(25);
        undoJournal = Chance(40);
        logJournal = Chance(20);
        scriptDraw = Pick(100);
        stopAtYield = Chance(15) ? Between(1, 3) : 0;
        // A hook name already among the files is dropped, so the hook only ever creates a new
        // name. Half of the remaining rounds also make that name the free-form expression, aiming
        // the rule at exactly the name the hook takes.
        if (files.size() <= 25 && Chance(4)) { // a process a file: small rounds only
            hookTouches = OneOf({"same", "b", "x", "1", "2", "a (2)", "same (2)"});
            if (files.contains(hookTouches)) {
                hookTouches.clear();
            } else if (Chance(50)) {
                rules.Prefix.nAction = PrefixFreeForm;
                rules.sExpression = QString::fromUtf8(hookTouches);
            }
        }
        if (hookTouches.isEmpty() && Chance(25))
            DrawGiven();
    }

    // Dumps every drawn setting and the list, with unselected names marked, for failure messages.
    QByteArray DescribeRules() const
    {
        QByteArray out = "copy=" + QByteArray(copy ? "yes" : "no") +
                         " undo-journal=" + QByteArray(undoJournal ? "yes" : "no") +
                         " log=" + QByteArray(logJournal ? "yes" : "no") + " hook touches " +
                         Escaped(hookTouches) + " stop at yield " +
                         QByteArray::number(stopAtYield) + "\n";
        out += "  prefix: " + DescribePart(rules.Prefix) + "\n";
        out += "  extension: " + DescribePart(rules.Extension) + "\n";
        out += "  expression " + Escaped(rules.sExpression) + " begin " +
               QByteArray::number(rules.nFormBegin) + " step " +
               QByteArray::number(rules.nFormStep) + "\n";
        if (!given.isEmpty()) {
            out += QByteArray(permutation ? "  a permutation:" : "  names taken:");
            for (const QByteArray& name : given)
                out += ' ' + Escaped(name);
            out += "\n";
        }
        out += "  list:";
        for (qsizetype i = 0; i < order.size(); ++i)
            out += ' ' + Escaped(order.at(i)) + (selected.at(i) ? "" : "(unselected)");
        return out + "\n";
    }

private:
    // bounded(n) gives 0 to n-1, so Between is inclusive at both ends: Between(1, 3) is 1 +
    // Pick(3), one of 1, 2 or 3. Chance(25) holds when Pick(100) falls in 0 to 24.
    int Pick(int n) { return int(rng_.bounded(n)); }
    int Between(int low, int high) { return low + Pick(high - low + 1); }
    bool Chance(int percent) { return Pick(100) < percent; }
    // Taking the array by reference deduces its length, so a braced list such as {'a', 'A', 'b'}
    // can be passed straight in.
    template <typename T, qsizetype N> const T& OneOf(const T (&items)[N])
    {
        return items[Pick(int(N))];
    }

    // One to three atoms are joined, so names mix case variants, dots, shell characters, a line
    // feed, lone bytes and the " (2)" shape of free names. The dot is listed twice, so it is drawn
    // twice as often.
    QByteArray RandomName()
    {
        static const char* const atoms[] = {"a",
                                            "b",
                                            "A",
                                            "B",
                                            "ab",
                                            "ba",
                                            "ss",
                                            "\xc3\x9f" /* sharp s */,
                                            "\xc3\xa9" /* e acute */,
                                            "1",
                                            "2",
                                            " ",
                                            "'",
                                            "$",
                                            "$(x)",
                                            "\n",
                                            "-",
                                            ".",
                                            ".",
                                            "\xff",
                                            "\x81",
                                            "\xc3" /* lead alone */,
                                            "\xa9",
                                            "\"",
                                            "\\",
                                            "*",
                                            "`",
                                            "x.y",
                                            "y.x",
                                            ".txt",
                                            ".TXT",
                                            "~",
                                            " (2)"};
        QByteArray name;
        const int atomCount = Between(1, 3);
        for (int i = 0; i < atomCount; ++i)
            name += OneOf(atoms);
        return name;
    }

    // Names at the edge of 255 bytes, so that free names "x (2)" must shorten them.
    QByteArray LongName()
    {
        static const char* const tails[] = {"", "b", ".t", ".txt", "\xc3\xa9", " ", "'", "\xff"};
        const QByteArray tail = OneOf(tails);
        // The total is 245 to 255 bytes whatever the tail: drawing 250 with the tail .txt gives
        // 246 filler bytes plus 4.
        const int length = Between(245, 255) - int(tail.size());
        QByteArray name(length, OneOf({'a', 'A', 'b'}));
        if (Chance(30))
            name[Pick(int(name.size()))] = '.';
        return name + tail;
    }

    void DrawFiles()
    {
        // Out of 1000 rounds, 700 have 1 to 6 files, 200 have 7 to 25, 95 have 26 to 80 and 5 have
        // 100 to 300.
        const int roll = Pick(1000);
        const int count = roll < 700   ? Between(1, 6)
                          : roll < 900 ? Between(7, 25)
                          : roll < 995 ? Between(26, 80)
                                       : Between(100, 300);
        // Below 20, about 80 in 100 names are bare numbers and long names take most of the rest.
        // From 20 to 29, 70 in 100 are long names. Other kinds use RandomName only.
        const int kind = Pick(100);
        QList<QByteArray> names;
        QSet<QByteArray> taken;
        // Attempts stop at twenty per wanted file, so a round whose draws keep repeating ends with
        // fewer files instead of looping. The names ".", ".." and repeats are thrown away.
        for (int attempts = 0; names.size() < count && attempts < count * 20; ++attempts) {
            QByteArray name;
            // Numbers run up to count + 2, so some numbers are missing and the chains have gaps.
            if (kind < 20 && Chance(80))
                name = QByteArray::number(Between(1, count + 2)); // chains: 1 -> 2 -> 3 ...
            else if (kind < 30 && Chance(70))
                name = LongName();
            else
                name = RandomName();
            if (name == "." || name == ".." || taken.contains(name))
                continue;
            taken.insert(name);
            names << name;
        }
        for (qsizetype i = 0; i < names.size(); ++i) {
            // Contents start with the round and the file's index, so no two files of a round hold
            // the same contents and a file can be followed by its contents alone. Up to three
            // random bytes follow.
            QByteArray contents =
                "round " + QByteArray::number(round_) + " file " + QByteArray::number(i) + "\n";
            for (int k = Pick(4); k > 0; --k)
                contents += char(rng_.bounded(256));
            files.insert(names.at(i), contents);
            // Of 100 files, 75 are listed and selected, 13 are listed but not selected, and 12 lie
            // in the directory without being listed.
            const int role = Pick(100);
            if (role < 88) { // listed; the others lie in the directory only
                order << names.at(i);
                selected << (role < 75);
            }
        }
        // The list's order decides who takes a name first.
        for (qsizetype i = order.size() - 1; i > 0; --i) {
            // This is a Fisher-Yates shuffle that swaps order and selected together, keeping each
            // flag with its name.
            const qsizetype j = Pick(int(i + 1));
            order.swapItemsAt(i, j);
            selected.swapItemsAt(i, j);
        }
        numbered_ = kind < 20 && Chance(60);
        if (numbered_) {
            // In numeric order, so that "<d>" moves each file onto a name its neighbour has
            // just left (a chain) or is still holding (a collision).
            descending_ = Chance(50);
            QList<QPair<qint64, qsizetype>> keys;
            // toLongLong gives 0 for a name that is not a number, so such names sort as 0.
            for (qsizetype i = 0; i < order.size(); ++i)
                keys.append({order.at(i).toLongLong(), i});
            std::sort(keys.begin(), keys.end());
            if (descending_)
                std::reverse(keys.begin(), keys.end());
            QList<QByteArray> sortedOrder;
            QList<bool> sortedSelected;
            for (const auto& key : keys) {
                sortedOrder << order.at(key.second);
                sortedSelected << selected.at(key.second);
            }
            order = sortedOrder;
            selected = sortedSelected;
            // firstNumber_ is the number of the first file in the sorted list: the smallest when
            // ascending, the largest when descending.
            firstNumber_ = keys.isEmpty() ? 0 : int(keys.first().first);
        }
    }

    // When allowed, one text in ten holds a slash. Three in a hundred are 240 to 256 letters long,
    // bringing a name near or past 255 bytes.
    QString RandomText(bool withSlash)
    {
        static const char* const texts[] = {"",  "a", "b",        "A", "x",    "a b", "'",
                                            "$", "-", "\xc3\xa9", ".", "same", " ",   "ab"};
        if (withSlash && Chance(10))
            return OneOf({QStringLiteral("/"), QStringLiteral("x/y"), QStringLiteral("a/")});
        if (Chance(3))
            return QString(Between(240, 256), QLatin1Char('a'));
        return QString::fromUtf8(OneOf(texts));
    }

    PartRules RandomPart(bool prefix)
    {
        PartRules part;
        // An action is drawn from the span between the two named values. Four times in ten it is
        // then replaced by one of three listed actions.
        part.nAction = prefix ? Between(PrefixUpper, PrefixFreeForm) : Between(ExtUpper, ExtDelete);
        if (Chance(40))
            part.nAction = prefix ? OneOf({int(PrefixModify), int(PrefixKeep), int(PrefixInvert)})
                                  : OneOf({int(ExtModify), int(ExtKeep), int(ExtDelete)});
        part.nTextMode = OneOf({TextMode::TextNone, TextMode::TextReplace, TextMode::TextAdd});
        part.sFixedText = RandomText(true);
        part.sAddText = RandomText(true);
        part.bAddAtEnd = Chance(50);
        // A ticked counter is checked for enough digits whatever the action.
        part.bCounter = Chance(part.nAction == PrefixModify ? 40 : 4);
        part.nCounterBegin = qint16(Chance(10) ? Between(-3, -1) : Between(0, 20));
        part.nCounterStep = qint16(OneOf({-2, -1, 1, 1, 2, 3}));
        part.nCounterDigits = qint16(OneOf({1, 2, 3, 3}));
        part.nCounterBase = Between(0, 2);
        part.nCounterPlace = OneOf({Place::PlaceLeft, Place::PlaceRight, Place::PlaceReplace});
        if (Chance(30)) {
            part.sSearch = RandomText(false);
            part.sReplace = RandomText(true);
            part.bSearchDelete = Chance(25);
        }
        if (Chance(1))
            part.nCounterStep = 0; // refused before anything is touched
        return part;
    }

    // Half the time this returns a whole expression, some of them with a slash; otherwise it joins
    // one to four tokens.
    QString RandomExpression()
    {
        static const char* const whole[] = {"<PRInvert>",
                                            "x<d>",
                                            "<curext>.<curprefix>",
                                            "<curprefix>.<curext>",
                                            "same",
                                            "a",
                                            "b",
                                            "<d>",
                                            "<curprefix>",
                                            "<PRUpper>.<EXLower>",
                                            "<PRToggle>",
                                            "-<d>",
                                            "'<x>'",
                                            "$<o>",
                                            "<curprefix>.",
                                            "<curext>",
                                            "<EXInvert>.<PRInvert>",
                                            "<PRCapital> <dd>",
                                            "<curprefix>/<d>",
                                            "<foo>"};
        static const char* const tokens[] = {
            "<PRInvert>", "<d>",       "<dd>",      "<x>", "<o>", "<curext>", ".", "<curprefix>",
            "<PRUpper>",  "<PRLower>", "<EXUpper>", "a",   "b",   " ",        "'", "-"};
        if (Chance(50))
            return QString::fromUtf8(OneOf(whole));
        QString expression;
        for (int n = Between(1, 4); n > 0; --n)
            expression += QString::fromUtf8(OneOf(tokens));
        return expression;
    }

    // given is parallel to the selected files in list order: the k-th given name is for the k-th
    // selected file. The permutation check in RunRound relies on this.
    void DrawGiven()
    {
        QList<QByteArray> chosen;
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (selected.at(i))
                chosen << order.at(i);
        }
        if (chosen.isEmpty())
            return;
        // Given names are tried only in rename mode.
        copy = false;
        permutation = Chance(60);
        given = chosen;
        QList<qsizetype> part;
        // Each selected file joins the part with chance 70 in 100. Files outside the part keep
        // their own name in given.
        for (qsizetype i = 0; i < chosen.size(); ++i) {
            if (Chance(70))
                part << i;
        }
        // A permutation shuffles names only among the part's positions, so the given names stay
        // distinct. The other branch may give two files the same name, or a name another file
        // keeps.
        if (permutation) {
            // The part's names shuffled among the part: swaps, cycles and chains back home.
            for (qsizetype k = part.size() - 1; k > 0; --k)
                std::swap(given[part.at(k)], given[part.at(Pick(int(k) + 1))]);
            return;
        }
        // Each file of the part takes the name of another selected file, or a new one.
        for (const qsizetype i : part)
            given[i] = Chance(80) ? chosen.at(Pick(int(chosen.size()))) : RandomName();
    }

    void DrawRules()
    {
        rules.Prefix = RandomPart(true);
        rules.Extension = RandomPart(false);
        if (Chance(35))
            rules.Prefix.nAction = PrefixFreeForm;
        if (rules.Prefix.nAction == PrefixFreeForm || Chance(5))
            rules.sExpression = RandomExpression();
        rules.nFormBegin = qint16(Between(-2, 10));
        rules.nFormStep = qint16(OneOf({-1, 0, 1, 1, 2}));
        // In a numbered round, 70 in 100 times the prefix rule is replaced by a <d> expression
        // counting through the sorted numbers.
        if (numbered_ && Chance(70)) {
            rules.Prefix.nAction = PrefixFreeForm;
            rules.sExpression = OneOf(
                {QStringLiteral("<d>"), QStringLiteral("<d>"), QStringLiteral("<curext><d>")});
            // Each file one up or one down, onto a name left free or still taken.
            rules.nFormBegin = qint16(firstNumber_ + (Chance(50) ? 1 : -1));
            rules.nFormStep = qint16(descending_ ? -1 : 1);
        }
    }

    // Counter fields appear only when the counter is ticked.
    static QByteArray DescribePart(const PartRules& p)
    {
        return "action " + QByteArray::number(p.nAction) + " text-mode " +
               QByteArray::number(int(p.nTextMode)) + " fixed " + Escaped(p.sFixedText) + " add " +
               Escaped(p.sAddText) + (p.bAddAtEnd ? " at end" : " at begin") +
               (p.bCounter ? " counter " + QByteArray::number(p.nCounterBegin) + "/" +
                                 QByteArray::number(p.nCounterStep) + "/" +
                                 QByteArray::number(p.nCounterDigits) + " base " +
                                 QByteArray::number(p.nCounterBase) + " place " +
                                 QByteArray::number(int(p.nCounterPlace))
                           : QByteArray()) +
               " search " + Escaped(p.sSearch) + " replace " + Escaped(p.sReplace) +
               (p.bSearchDelete ? " delete" : "");
    }

    // This is the only source of chance in a round; every member Draw calls reads from it.
    QRandomGenerator rng_;
    int round_;
    bool numbered_ = false; // numeric names listed in numeric order
    bool descending_ = false;
    int firstNumber_ = 0;
};

// A fixed clock handed to each run through request.now, so a run sees the same time on every
// replay.
const QDateTime kNow(QDate(2024, 3, 9), QTime(14, 5, 7));

} // namespace

class TestNoFileLost : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDir> tmp_;
    // The temporary directory's path as bytes. Each round's directory, its copy and the journals
    // live under it.
    QByteArray root_;
    // These counts feed the closing log line only; no check reads them.
    struct
    {
        qint64 files = 0;
        qint64 moved = 0;
        qint64 chains = 0;
        qint64 freeNames = 0;
        qint64 refusedNames = 0;
        qint64 unfinishedRuns = 0;
        qint64 scripts = 0;
        qint64 permutations = 0;
    } stats_;

    // Runs one round; returns what went wrong, or an empty text.
    QByteArray RunRound(quint32 seed, int roundNumber)
    {
        // The whole round is drawn before the disk is touched, and the rest of RunRound reads
        // Round's public members.
        Round round(seed, roundNumber);
        round.Draw();

        const QByteArray dir = root_ + "/w";
        const QByteArray copyDir = root_ + "/c";
        const QByteArray undo = root_ + "/j/undo.sh";
        // The same paths serve every round, so the previous round's directory and copy are removed
        // first.
        fixtures::RemoveTree(dir);
        fixtures::RemoveTree(copyDir);
        ::unlink(undo.constData()); // a run that touches nothing leaves the last one's script
        if (::mkdir(dir.constData(), 0755) != 0)
            return "cannot make the directory";
        // Each drawn name is written as raw bytes under dir, including names with line feeds or
        // lone bytes.
        for (auto it = round.files.cbegin(); it != round.files.cend(); ++it) {
            if (!fixtures::WriteFile(Join(dir, it.key()), it.value()))
                return "cannot write the file " + Escaped(it.key());
        }
        // A fixture that did not come out as drawn is reported before the run, so a name the file
        // system refused is not blamed on the engine.
        Files before = Read(dir);
        if (before != round.files)
            return "the fixture did not come out as drawn";

        RunDriver host;
        QSet<QByteArray> selectedNames;
        // host.names and host.selected are parallel lists in list order. selectedNames keeps the
        // selected names as bytes for the record checks.
        for (qsizetype i = 0; i < round.order.size(); ++i) {
            host.names << NameFromBytes(round.order.at(i));
            host.selected << round.selected.at(i);
            if (round.selected.at(i))
                selectedNames.insert(round.order.at(i));
        }
        host.rules = round.rules;
        // Sets stop on the turn whose count equals stopAtYield, so the round ends early at a drawn
        // point.
        host.onYield = [&round](RunDriver& h) { h.stop = h.yields == round.stopAtYield; };
        RunChoices request;
        request.directory = dir;
        // CopyRename true means rename mode, so a copy round sets it to false.
        request.settings.CopyRename = !round.copy;
        if (round.undoJournal)
            request.settings.UndoFile = QString::fromUtf8(undo);
        if (round.logJournal)
            request.settings.LogFile = QString::fromUtf8(root_ + "/j/log.txt");
        if (!round.hookTouches.isEmpty())
            request.settings.Prog1 =
                QStringLiteral("touch -- \"%1\"").arg(QString::fromUtf8(round.hookTouches));
        request.now = [] { return kNow; };
        for (const QByteArray& name : round.given)
            request.givenNames << NameFromBytes(name);
        const RunResult result = host.Start(request);
        const Files after = Read(dir);

        const QByteArray context = "\n" + round.DescribeRules() + "before:\n" + Describe(before) +
                                   "after the run:\n" + Describe(after);
        // fail appends the drawn rules and the before and after states to a message, so each
        // failure carries what is needed to read it.
        const auto fail = [&context](const QByteArray& what) { return what + context; };

        // Refused, stopped and failed-name runs are allowed outcomes and are still checked below
        // for lost or moved files. Any other outcome fails the round.
        switch (result.outcome) {
        case RunOutcome::Completed:
        case RunOutcome::NoSelection:
        case RunOutcome::RulesRefused:
        case RunOutcome::ExpressionRefused:
        case RunOutcome::NameFailed:
        case RunOutcome::Stopped:
            break;
        default:
            return fail("unexpected outcome " + QByteArray::number(int(result.outcome)));
        }

        // The undo record: old names of selected files, each once, and what the directory
        // must hold given that record.
        if (host.undoOld.size() != host.undoNew.size())
            return fail("the undo record's lists differ in length");
        // expected models the directory from the record alone. In rename mode each old name is
        // removed, then each new name gets the contents its old file had. A swap of a and b gives
        // b the contents of a, and a the contents of b.
        Files expected = before;
        QSet<QByteArray> olds;
        for (qsizetype i = 0; i < host.undoOld.size(); ++i) {
            const QByteArray oldName = NameToBytes(host.undoOld.at(i));
            if (!selectedNames.contains(oldName) || olds.contains(oldName))
                return fail("the record names " + Escaped(oldName) +
                            ", not a selected file or twice");
            olds.insert(oldName);
            if (!round.copy)
                expected.remove(oldName);
        }
        for (qsizetype i = 0; i < host.undoNew.size(); ++i) {
            const QByteArray newName = NameToBytes(host.undoNew.at(i));
            // In rename mode every unrecorded file keeps its name. A new name already in expected
            // therefore means a file would have been overwritten, or two files share a name.
            if (expected.contains(newName))
                return fail("the record gives two files the name " + Escaped(newName));
            expected.insert(newName, before.value(NameToBytes(host.undoOld.at(i))));
        }
        // A permutation of the names is made as asked: no file takes a free name.
        if (round.permutation && result.outcome == RunOutcome::Completed) {
            QHash<QByteArray, QByteArray> asked;
            qsizetype k = 0;
            // k walks given in step with the selected files, matching how DrawGiven built it.
            for (qsizetype i = 0; i < round.order.size(); ++i) {
                if (round.selected.at(i))
                    asked.insert(round.order.at(i), round.given.at(k++));
            }
            for (qsizetype i = 0; i < host.undoOld.size(); ++i) {
                const QByteArray oldName = NameToBytes(host.undoOld.at(i));
                if (NameToBytes(host.undoNew.at(i)) != asked.value(oldName))
                    return fail(Escaped(oldName) + " became " + Escaped(host.undoNew.at(i)) +
                                ", not " + Escaped(asked.value(oldName)));
            }
            ++stats_.permutations;
        }
        // What the rounds went through, to show that collisions and chains do happen.
        stats_.files += before.size();
        stats_.moved += host.undoOld.size();
        stats_.refusedNames += result.kept.size();
        if (result.outcome != RunOutcome::Completed)
            ++stats_.unfinishedRuns;
        for (qsizetype i = 0; i < host.undoNew.size(); ++i) {
            const QByteArray newName = NameToBytes(host.undoNew.at(i));
            // Counted when a rename run gave a file a name that another file held before the run.
            if (!round.copy && before.contains(newName) &&
                newName != NameToBytes(host.undoOld.at(i)))
                ++stats_.chains;
            // Any new name containing " (" counts, drawn names included, so this is an upper bound
            // on free names.
            if (newName.contains(" ("))
                ++stats_.freeNames;
        }
        // The hook's file, once it has run, lies beside the others and nothing moves it.
        if (!round.hookTouches.isEmpty() && !expected.contains(round.hookTouches) &&
            after.value(round.hookTouches, "none") == "") {
            // The hook's file is added only when the run left its name to an empty file and no
            // record entry gave that name. It goes into before too, so the undo checks expect it
            // to stay.
            expected.insert(round.hookTouches, QByteArray());
            before.insert(round.hookTouches, QByteArray());
        }
        const QByteArray runDifference = Difference(expected, after);
        if (!runDifference.isEmpty())
            return fail("after the run: " + runDifference);
        // On a completed run, renamed, reported and unchanged files must add up to the number of
        // selected files.
        if (result.outcome == RunOutcome::Completed &&
            host.undoOld.size() + result.kept.size() + result.unchanged != selectedNames.size())
            return fail("a selected file is neither renamed, reported nor unchanged: " +
                        QByteArray::number(host.undoOld.size()) + " renamed, " +
                        QByteArray::number(result.kept.size()) + " reported, " +
                        QByteArray::number(result.unchanged) + " unchanged, " +
                        QByteArray::number(selectedNames.size()) + " selected");

        if (round.undoJournal) {
            // The closed script holds the record's pairs, last one first...
            const QByteArray script = fixtures::ReadFile(undo);
            QList<undoscript::Move> moves; // in run order
            // An empty or absent script is allowed, because the previous round's script was
            // unlinked before the run.
            if (!script.isEmpty()) {
                bool closed = false;
                const QByteArray parseError = undoscript::ParseUndoScript(script, &moves, &closed);
                if (!parseError.isEmpty())
                    return fail("undo script: " + parseError + "\n" + Escaped(script));
                if (!closed)
                    return fail("the undo script is still the one of a run under way\n" +
                                Escaped(script));
            }
            // ...which, taken together, move each renamed file back once; a cycle's file
            // moves twice, through a temporary name.
            QList<undoscript::Move> net = undoscript::NetMoves(moves);
            QList<undoscript::Move> record;
            for (qsizetype k = 0; k < host.undoOld.size(); ++k)
                record << undoscript::Move(NameToBytes(host.undoNew.at(k)),
                                           NameToBytes(host.undoOld.at(k)));
            // Both lists are sorted, so the net moves and the record's new-to-old pairs are
            // compared as sets, whatever order the script ran them in.
            std::sort(net.begin(), net.end());
            std::sort(record.begin(), record.end());
            if (net.size() != record.size())
                return fail("the undo script moves " + QByteArray::number(net.size()) +
                            " files back for " + QByteArray::number(record.size()) +
                            " renamed files");
            for (qsizetype k = 0; k < net.size(); ++k) {
                if (net.at(k) != record.at(k))
                    return fail("the undo script moves " + Escaped(net.at(k).first) + " to " +
                                Escaped(net.at(k).second) + ", the record " +
                                Escaped(record.at(k).first) + " to " +
                                Escaped(record.at(k).second));
            }
        }
        // sh runs the script in 35 rounds of 100 when at most 40 files moved, and in 10 of 100
        // otherwise.
        if (round.undoJournal && round.scriptDraw < (host.undoOld.size() <= 40 ? 35 : 10)) {
            // Run by sh over a copy of the directory, the script gives every old name back.
            if (::mkdir(copyDir.constData(), 0755) != 0)
                return fail("cannot make the copy");
            for (auto it = after.cbegin(); it != after.cend(); ++it) {
                if (!fixtures::WriteFile(Join(copyDir, it.key()), it.value()))
                    return fail("cannot copy " + Escaped(it.key()));
            }
            const QByteArray errFile = root_ + "/j/sh.err";
            // The script changes to the run's directory: here it is led to the copy.
            const QByteArray copyScript = root_ + "/j/copy-undo.sh";
            if (!fixtures::WriteFile(copyScript,
                                     undoscript::Retargeted(fixtures::ReadFile(undo), copyDir)))
                return fail("cannot write the undo script for the copy");
            const int status = RunShell(copyScript, copyDir, errFile);
            ++stats_.scripts;
            // A negative status, or one of 126 and above, counts as the shell not running the
            // script. Lower statuses are left to the contents check.
            if (status < 0 || status >= 126)
                return fail("sh did not run the undo script: " + QByteArray::number(status));
            // After a copy run the old names are still taken, so the script must leave the copy as
            // the run left it. After a rename run it must bring back the state before the run.
            const QByteArray scriptDifference =
                Difference(round.copy ? after : before, Read(copyDir));
            if (!scriptDifference.isEmpty())
                return fail("after the undo script: " + scriptDifference +
                            "\nsh said: " + fixtures::ReadFile(errFile));
        }

        // The in-memory undo: a rename run is taken back exactly; after a copy run every old
        // name is still taken, so nothing moves.
        const QStringList undoOld = host.undoOld;
        // The record is copied before Undo is called, and the counts below are checked against
        // these copies.
        const QStringList undoNew = host.undoNew;
        const UndoResult undone = host.Undo();
        const QByteArray undoDifference = Difference(round.copy ? after : before, Read(dir));
        if (!undoDifference.isEmpty())
            return fail("after the undo: " + undoDifference +
                        "\nnot restored: " + undone.notRestored.join(QLatin1Char('\n')).toUtf8());
        // A rename run must report every recorded file restored and none left over.
        if (!round.copy && (undone.restored != undoOld.size() || !undone.notRestored.isEmpty()))
            return fail("the undo reports " + QByteArray::number(undone.restored) +
                        " restored of " + QByteArray::number(undoOld.size()));
        // After a copy run, every recorded file must be reported as not restored.
        if (round.copy && undone.notRestored.size() != undoOld.size())
            return fail("the undo after a copy run reports a file as restored");
        return {};
    }

private slots:
    void initTestCase()
    {
        // A fixed locale and umask keep locale-dependent text and the permission bits of new files
        // the same on every machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ::umask(022);
        tmp_ = std::make_unique<fixtures::TempDir>();
        QVERIFY(tmp_->isValid());
        root_ = tmp_->realBytes();
        // The journals under j outlive the per-round directories, which are removed and remade
        // each round.
        QCOMPARE(::mkdir(QByteArray(root_ + "/j").constData(), 0755), 0);
    }

    void randomRunsLoseNoFileAndUndoExactly()
    {
        const quint32 seed = EnvNumber("VELMORA_SEED", kDefaultSeed);
        const int rounds = int(EnvNumber("VELMORA_ROUNDS", kDefaultRounds));
        const bool single = qEnvironmentVariableIsSet("VELMORA_ROUND");
        const int first = single ? int(EnvNumber("VELMORA_ROUND", 0)) : 0;
        // When a single round is asked for, first and last are both that round, and the seed still
        // comes from its variable.
        const int last = single ? first : rounds - 1;
        QElapsedTimer timer;
        timer.start();
        for (int r = first; r <= last; ++r) {
            const QByteArray error = RunRound(seed, r);
            // The failure message carries the environment settings that replay exactly this round.
            QVERIFY2(error.isEmpty(),
                     QByteArray("seed " + QByteArray::number(seed) + " round " +
                                QByteArray::number(r) +
                                " (replay: VELMORA_SEED=" + QByteArray::number(seed) +
                                " VELMORA_ROUND=" + QByteArray::number(r) + "): " + error)
                         .constData());
        }
        qInfo(
            "seed %u: %d rounds in %lld ms; %lld files, %lld renamed or copied (%lld onto a "
            "name another file had left, %lld under a free name), %lld names refused, %lld runs "
            "refused or ended early, %lld undo scripts run by sh, %lld permutations made as asked",
            seed, last - first + 1, qint64(timer.elapsed()), stats_.files, stats_.moved,
            stats_.chains, stats_.freeNames, stats_.refusedNames, stats_.unfinishedRuns,
            stats_.scripts, stats_.permutations);
    }

    // Someone gives the old name to a directory, or to a link to one, after the run: the
    // undo script must leave the file where it is, not move it into that directory (through
    // the link, out of the run's directory altogether). The in-memory undo refuses too.
    void undoScriptNeverMovesAFileIntoADirectory_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("a directory took the old name") << false;
        QTest::newRow("a link to a directory elsewhere took the old name") << true;
    }

    void undoScriptNeverMovesAFileIntoADirectory()
    {
        QFETCH(bool, throughLink);
        const QByteArray dir = root_ + "/d";
        const QByteArray elsewhere = root_ + "/elsewhere";
        const QByteArray undo = root_ + "/j/undo-d.sh";
        fixtures::RemoveTree(dir);
        fixtures::RemoveTree(elsewhere);
        QCOMPARE(::mkdir(dir.constData(), 0755), 0);
        QCOMPARE(::mkdir(elsewhere.constData(), 0755), 0);
        QVERIFY(fixtures::WriteFile(Join(dir, "a"), "contents of a"));
        // A single file a is renamed to b, with an undo journal written.
        RunDriver host;
        host.names << QStringLiteral("a");
        host.rules.Prefix.nAction = PrefixFreeForm;
        host.rules.sExpression = QStringLiteral("b");
        RunChoices request;
        request.directory = dir;
        request.settings.UndoFile = QString::fromUtf8(undo);
        QCOMPARE(host.Start(request).outcome, RunOutcome::Completed);
        QCOMPARE(fixtures::Names(dir), QList<QByteArray>{"b"});

        if (throughLink)
            QCOMPARE(::symlink(elsewhere.constData(), Join(dir, "a").constData()), 0);
        else
            QCOMPARE(::mkdir(Join(dir, "a").constData(), 0755), 0);
        const QByteArray inside = throughLink ? elsewhere : Join(dir, "a");

        // With a taken by a directory or a link to one, the in-memory undo must restore nothing
        // and leave the contents of b where they are.
        const UndoResult undone = host.Undo();
        QCOMPARE(undone.restored, 0);
        QCOMPARE(fixtures::ReadFile(Join(dir, "b")), QByteArray("contents of a"));

        // The shell's status is not checked. Only the outcome counts: nothing landed inside the
        // directory, and b is untouched.
        RunShell(undo, dir, root_ + "/j/sh.err");
        QCOMPARE(fixtures::Names(inside), QList<QByteArray>());
        QCOMPARE(fixtures::ReadFile(Join(dir, "b")), QByteArray("contents of a"));
    }

    // Names given by hand, as --edit and --from-list give them: a random permutation of a
    // random selection, or a partial edit (some names changed, onto free names, onto names
    // of the selection or of files outside it). Nothing is lost, a permutation lands exactly
    // (no "(2)": the plan exchanges and cycles), and the history's undo restores every name.
    void editedListsLoseNoFileAndTheHistoryUndoes()
    {
        const quint32 seed = EnvNumber("VELMORA_SEED", kDefaultSeed);
        // A fifth of the rounds are run here. The history directory is not cleared between rounds.
        const int rounds = int(EnvNumber("VELMORA_ROUNDS", kDefaultRounds)) / 5;
        const QByteArray dir = root_ + "/e";
        const QString history = QString::fromUtf8(root_ + "/history");
        static const QList<QByteArray> pool = {"a",   "b",       "c",    "A",    "d.txt",
                                               "e f", "caf\xE9", "x\ty", "n\nl", "-dash",
                                               "'q'", "z (2)",   "z"};
        for (int r = 0; r < rounds; ++r) {
            // A third seed word keeps these draws apart from the random-rule rounds of the same
            // number, while each round stays reproducible on its own.
            const quint32 seeds[3] = {seed, quint32(r), 22};
            QRandomGenerator rng(seeds);
            fixtures::RemoveTree(dir);
            QCOMPARE(::mkdir(dir.constData(), 0755), 0);
            Files before;
            QList<QByteArray> names;
            for (const QByteArray& escaped : pool) {
                // Each pool name is left out with chance one in four.
                if (rng.bounded(4) == 0)
                    continue;
                const QByteArray name = QByteArray(escaped)
                                            .replace("\\xE9", "\xE9")
                                            .replace("\\t", "\t")
                                            .replace("\\n", "\n");
                names << name;
                before.insert(name, "contents of " + name);
                QVERIFY(fixtures::WriteFile(Join(dir, name), before.value(name)));
            }
            QList<QByteArray> chosen;
            for (const QByteArray& name : names) {
                // Each present file is chosen with chance two in three.
                if (rng.bounded(3) != 0)
                    chosen << name;
            }
            if (chosen.isEmpty())
                continue;
            const bool permutation = rng.bounded(2) == 0;
            QList<QByteArray> given = chosen;
            if (permutation) {
                for (qsizetype i = given.size() - 1; i > 0; --i)
                    given.swapItemsAt(i, qsizetype(rng.bounded(int(i + 1))));
            } else {
                // One name in three stays as it is, one in three takes a present file's name, and
                // one in three takes new0 to new4. A name already given falls back to name.moved,
                // then to the file's own name.
                QSet<QByteArray> used;
                for (QByteArray& name : given) {
                    // Any name of the pool, free or taken, or a new one; never one given twice.
                    QByteArray wanted = rng.bounded(3) == 0 ? name
                                        : rng.bounded(2) == 0
                                            ? names.at(qsizetype(rng.bounded(int(names.size()))))
                                            : "new" + QByteArray::number(rng.bounded(5));
                    if (used.contains(wanted))
                        wanted = name + ".moved";
                    if (used.contains(wanted))
                        wanted = name;
                    used.insert(wanted);
                    name = wanted;
                }
            }
            RunChoices request;
            request.directory = dir;
            request.settings.HistoryDirectory = history;
            for (qsizetype i = 0; i < chosen.size(); ++i) {
                request.names << chosen.at(i);
                request.givenNames << NameFromBytes(given.at(i));
            }
            const QByteArray where = "round " + QByteArray::number(r) +
                                     (permutation ? " (permutation)" : " (partial edit)") + ":\n" +
                                     Describe(before);
            // The stop flag is never set and the observer drops progress and preview lines, so
            // each run goes to its end without output.
            const std::atomic<bool> never{false};
            class Quiet : public RunObserver
            {
                void Progress(const RunProgress&) override {}
                void PreviewLine(const QString&) override {}
            } quiet;
            RunController session;
            QVERIFY2(session.Run(request, quiet, never).outcome == RunOutcome::Completed,
                     where.constData());
            const Files after = Read(dir);
            // Every file holds distinct contents, so equal sorted contents before and after mean
            // no file was lost, doubled or overwritten.
            QList<QByteArray> contentsBefore = before.values();
            QList<QByteArray> contentsAfter = after.values();
            std::sort(contentsBefore.begin(), contentsBefore.end());
            std::sort(contentsAfter.begin(), contentsAfter.end());
            QVERIFY2(contentsAfter == contentsBefore, where.constData());
            if (permutation) {
                Files expected = before;
                for (qsizetype i = 0; i < chosen.size(); ++i)
                    expected.insert(given.at(i), before.value(chosen.at(i)));
                const QByteArray diff = Difference(expected, after);
                QVERIFY2(diff.isEmpty(), QByteArray(where + diff).constData());
            }
            const QList<HistoryEntry> entries = ReadHistory(history);
            if (after == before)
                continue; // nothing moved: no entry needed
            QVERIFY2(!entries.isEmpty(), where.constData());
            // Undoes the entry ReadHistory lists first, requires the plan to refuse nothing, and
            // then runs the plan's names, which must bring back the state before exactly.
            const UndoPlan plan = PlanUndo(entries.first());
            QVERIFY2(plan.refused.isEmpty(), where.constData());
            RunChoices undo;
            undo.directory = dir;
            undo.settings.HistoryDirectory = history;
            undo.names = plan.names;
            undo.givenNames = plan.givenNames;
            QVERIFY2(session.Run(undo, quiet, never).outcome == RunOutcome::Completed,
                     where.constData());
            const QByteArray diff = Difference(before, Read(dir));
            QVERIFY2(diff.isEmpty(), QByteArray(where + "after the undo: " + diff).constData());
        }
    }

    // Runs of given names interleaved with undos of any older run, some of them edited to
    // reach outside the folder and some held by another undo: no content is ever lost, an
    // entry that is refused leaves every file as it was, and nothing outside is touched.
    void undosOfOlderRunsLoseNothing()
    {
        const quint32 seed = EnvNumber("VELMORA_SEED", kDefaultSeed);
        // A thirtieth of the rounds are run here, seeded apart by their own third word.
        const int rounds = int(EnvNumber("VELMORA_ROUNDS", kDefaultRounds)) / 30;
        const QByteArray dir = root_ + "/o";
        const QByteArray outside = root_ + "/outside";
        const QString history = QString::fromUtf8(root_ + "/o-history");
        static const QList<QByteArray> pool = {"a", "b", "c", "A", "d.txt", "e f", "n\nl", "z"};
        const std::atomic<bool> never{false};
        class Quiet : public RunObserver
        {
            void Progress(const RunProgress&) override {}
            void PreviewLine(const QString&) override {}
        } quiet;
        for (int r = 0; r < rounds; ++r) {
            const quint32 seeds[3] = {seed, quint32(r), 31};
            QRandomGenerator rng(seeds);
            fixtures::RemoveTree(dir);
            fixtures::RemoveTree(outside);
            // The history is removed each round, so entries refer only to this round's runs.
            fixtures::RemoveTree(NameToBytes(history));
            QCOMPARE(::mkdir(dir.constData(), 0755), 0);
            QCOMPARE(::mkdir(outside.constData(), 0755), 0);
            // victim lies outside the run's directory and must stay untouched through every step.
            QVERIFY(fixtures::WriteFile(outside + "/victim", "victim"));
            for (const QByteArray& name : pool)
                QVERIFY(fixtures::WriteFile(Join(dir, name), "contents of " + name));
            const Files start = Read(dir);
            QList<QByteArray> contents = start.values();
            std::sort(contents.begin(), contents.end());
            QByteArray where = "round " + QByteArray::number(r) + ":";
            // Each round takes eight steps, each one either a run or an undo of any entry made so
            // far, with checks after every step.
            for (int step = 0; step < 8; ++step) {
                const Files before = Read(dir);
                const QList<HistoryEntry> entries = ReadHistory(history);
                if (entries.isEmpty() || rng.bounded(2) == 0) {
                    // A run: some files, each given a name of the pool or a new one.
                    QList<QByteArray> names = before.keys();
                    RunChoices request;
                    request.directory = dir;
                    request.settings.HistoryDirectory = history;
                    QSet<QByteArray> used;
                    for (const QByteArray& name : names) {
                        if (rng.bounded(2) == 0)
                            continue;
                        // Half the files are skipped. The rest take a pool name or new0 to new3,
                        // and a file whose wanted name is already used is left out.
                        QByteArray wanted = rng.bounded(2) == 0
                                                ? pool.at(qsizetype(rng.bounded(int(pool.size()))))
                                                : "new" + QByteArray::number(rng.bounded(4));
                        if (used.contains(wanted))
                            continue;
                        used.insert(wanted);
                        request.names << name;
                        request.givenNames << NameFromBytes(wanted);
                    }
                    where += " run";
                    if (!request.names.isEmpty()) {
                        RunController session;
                        // The outcome is not checked here; the contents check after the step
                        // covers every run.
                        session.Run(request, quiet, never);
                    }
                } else {
                    // An undo of any entry, perhaps edited, perhaps held by another undo.
                    const HistoryEntry& chosen =
                        entries.at(qsizetype(rng.bounded(int(entries.size()))));
                    const int how = int(rng.bounded(4));
                    where += " undo(" + QByteArray::number(how) + ")";
                    bool edited = false;
                    // edited is true only when the entry ended with an end line, so the appended
                    // line pointing at ../outside/victim went in. PlanUndo must refuse such an
                    // entry.
                    if (how == 0) {
                        QByteArray text = fixtures::ReadFile(NameToBytes(chosen.path));
                        edited = text.endsWith("\nend\n");
                        text.replace("\nend\n", "\nvictim\t../outside/victim\nend\n");
                        QVERIFY(fixtures::WriteFile(NameToBytes(chosen.path), text));
                    }
                    HistoryUndoLock other; // another undo of it, under way
                    // In case 1, another lock takes the entry first. held records that it got the
                    // entry, and then the second Take must report the entry busy.
                    const bool held = how == 1 && other.Take(chosen).isEmpty();
                    HistoryUndoLock lock;
                    // The lock is taken before the entry is read again, so the plan is made from
                    // the entry as it stands while held.
                    const QString busy = lock.Take(chosen);
                    const HistoryEntry entry = ReadHistoryEntry(chosen.path);
                    const UndoPlan plan = PlanUndo(entry);
                    // An undo is refused when the lock reports the entry busy or the plan carries
                    // an error.
                    const bool refused = !busy.isEmpty() || !plan.error.isEmpty();
                    QVERIFY2(!edited || !plan.error.isEmpty(), where.constData());
                    QVERIFY2(!held || !busy.isEmpty(), where.constData());
                    if (!refused && !plan.names.isEmpty()) {
                        RunChoices undo;
                        undo.directory = entry.directory;
                        undo.settings.HistoryDirectory = history;
                        undo.names = plan.names;
                        undo.givenNames = plan.givenNames;
                        RunController session;
                        const RunResult result = session.Run(undo, quiet, never);
                        // The entry is marked undone only when the whole plan went through:
                        // completed, nothing refused and nothing kept.
                        if (result.outcome == RunOutcome::Completed && plan.refused.isEmpty() &&
                            result.kept.isEmpty())
                            lock.MarkUndone(result.historySequence);
                    }
                    // A refused entry must leave the directory exactly as it was before the step.
                    if (refused) {
                        const QByteArray diff = Difference(before, Read(dir));
                        QVERIFY2(diff.isEmpty(),
                                 QByteArray(where + " refused, yet: " + diff).constData());
                    }
                }
                QList<QByteArray> now = Read(dir).values();
                std::sort(now.begin(), now.end());
                // Contents are compared sorted, as a multiset, since names change from step to
                // step.
                QVERIFY2(now == contents,
                         QByteArray(where + "\n" + Describe(Read(dir))).constData());
                // Whatever the step did, the outside directory still holds only victim with its
                // contents.
                QCOMPARE(Read(outside), (Files{{"victim", "victim"}}));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestNoFileLost)
#include "TestNoFileLost.moc"
