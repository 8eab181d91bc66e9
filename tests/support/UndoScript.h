#pragma once
// Reading and running undo scripts in tests: the headers the journal writes, a parser for
// the `mv` lines, and sh run over a directory.
#include "base/RawName.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace undoscript {

using Move = QPair<QByteArray, QByteArray>; // from, to

// Copied by hand rather than taken from run/Journal.cpp, so that a change of the format
// shows up here. Every script starts with its interpreter, a comment and a `cd` to the run's
// directory; the undo file holds the in-progress part while the run is under way.
inline QByteArray Quoted(const QByteArray& bytes)
{
    QByteArray out = "'";
    for (const char c : bytes)
        out += c == '\'' ? QByteArray("'\\''") : QByteArray(1, c);
    return out + "'";
}
inline QByteArray ScriptStart(const QByteArray& comment, const QByteArray& directory)
{
    return "#!/bin/sh\n# " + comment + "\ncd " + Quoted(directory) + " || exit 1\n";
}
inline const QByteArray kInProgressComment =
    "Velmora undo script (run under way): renames the files of the run back.";
inline const QByteArray kFinalComment = "Velmora undo script: renames the files of the run back.";
inline const QByteArray kBatchComment = "Velmora batch script: renames the files of the run.";
inline const QByteArray kInProgressBody =
    "n=0\n"
    "mv() { n=$((n+1)); eval \"o$n=\\$4 w$n=\\$5\"; }\n"
    "trap 'while [ \"$n\" -gt 0 ]; do eval \"command mv -n -T -- \\\"\\$o$n\\\" "
    "\\\"\\$w$n\\\"\"; n=$((n-1)); done' EXIT\n";
inline const QByteArray kForgetLast = "n=$((n-1))\n";
inline QByteArray InProgressHeader(const QByteArray& directory)
{
    return ScriptStart(kInProgressComment, directory) + kInProgressBody;
}
inline QByteArray FinalHeader(const QByteArray& directory)
{
    return ScriptStart(kFinalComment, directory);
}
inline QByteArray BatchHeader(const QByteArray& directory)
{
    return ScriptStart(kBatchComment, directory);
}

// The directory a script's `cd` names, and where the part after its start begins (-1: not
// a start of this form).
inline qsizetype ScriptStartEnd(const QByteArray& script, const QByteArray& comment,
                                QByteArray* directory)
{
    const QByteArray lead = "#!/bin/sh\n# " + comment + "\ncd ";
    if (!script.startsWith(lead))
        return -1;
    qsizetype pos = lead.size();
    // The directory is one single-quoted word, ' written as '\''.
    QByteArray word;
    if (pos >= script.size() || script.at(pos) != '\'')
        return -1;
    for (;;) {
        const qsizetype close = script.indexOf('\'', pos + 1);
        if (close < 0)
            return -1;
        word.append(script.mid(pos + 1, close - pos - 1));
        pos = close + 1;
        if (script.mid(pos, 3) != "\\''")
            break;
        word.append('\'');
        pos += 2;
    }
    if (script.mid(pos, 11) != " || exit 1\n")
        return -1;
    if (directory)
        *directory = word;
    return pos + 11;
}

// The script with its `cd` leading to `directory` instead: to run it over a copy.
inline QByteArray Retargeted(const QByteArray& script, const QByteArray& directory)
{
    for (const QByteArray& comment : {kInProgressComment, kFinalComment, kBatchComment}) {
        const qsizetype end = ScriptStartEnd(script, comment, nullptr);
        if (end >= 0)
            return ScriptStart(comment, directory) + script.mid(end);
    }
    return script;
}

// Bytes as a C string literal would write them, so that a failure message shows any name.
inline QByteArray Escaped(const QByteArray& bytes)
{
    QByteArray out;
    for (const char c : bytes) {
        const auto u = uchar(c);
        if (u >= 0x20 && u < 0x7f && c != '\\' && c != '"')
            out += c;
        else
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    return '"' + out + '"';
}

inline QByteArray Escaped(const QString& name)
{
    return Escaped(NameToBytes(name));
}

// One single-quoted shell word at `pos` ('\'' stands for a quote); moves `pos` past it.
inline bool ReadQuoted(const QByteArray& s, qsizetype& pos, QByteArray* word)
{
    if (pos >= s.size() || s.at(pos) != '\'')
        return false;
    word->clear();
    for (;;) {
        const qsizetype close = s.indexOf('\'', pos + 1);
        if (close < 0)
            return false;
        word->append(s.mid(pos + 1, close - pos - 1));
        pos = close + 1;
        if (s.mid(pos, 3) != "\\''")
            return true;
        word->append('\'');
        pos += 2; // onto the quote that opens the next part
    }
}

// The moves an undo script describes, in run order (a forgotten line left out), or an
// error text. `closed` tells which of the two forms the script has. Each line is
// `mv -n -T -- 'FROM' 'TO'`.
inline QByteArray ParseUndoScript(const QByteArray& script, QList<Move>* runOrder, bool* closed)
{
    runOrder->clear();
    qsizetype pos = ScriptStartEnd(script, kFinalComment, nullptr);
    *closed = pos >= 0;
    if (!*closed) {
        pos = ScriptStartEnd(script, kInProgressComment, nullptr);
        if (pos < 0 || script.mid(pos, kInProgressBody.size()) != kInProgressBody)
            return "the script begins with neither header";
        pos += kInProgressBody.size();
    }
    while (pos < script.size()) {
        if (!*closed && script.mid(pos, kForgetLast.size()) == kForgetLast) {
            if (runOrder->isEmpty())
                return "a line is forgotten before any was written";
            runOrder->removeLast();
            pos += kForgetLast.size();
            continue;
        }
        // "-T": a directory that has taken the name is not a place to move into.
        const qsizetype command = script.mid(pos, 12) == "mv -n -T -- " ? 12 : 0;
        if (command == 0)
            return "an incomplete or unknown line at byte " + QByteArray::number(pos);
        pos += command;
        Move move;
        if (!ReadQuoted(script, pos, &move.first) || pos >= script.size() || script.at(pos) != ' ')
            return "an incomplete first name at byte " + QByteArray::number(pos);
        ++pos;
        if (!ReadQuoted(script, pos, &move.second) || pos >= script.size() ||
            script.at(pos) != '\n')
            return "an incomplete second name at byte " + QByteArray::number(pos);
        ++pos;
        runOrder->append(move);
    }
    if (*closed)
        std::reverse(runOrder->begin(), runOrder->end());
    // A rename that only changes letter case is written as two moves through a temporary
    // name; in run order they read "tmp -> old", "new -> tmp". One move of the run.
    QList<Move> merged;
    for (const Move& m : *runOrder) {
        if (!merged.isEmpty() && merged.last().first.startsWith(".velmora-case-") &&
            m.second == merged.last().first)
            merged.last() = Move(m.first, merged.last().second);
        else
            merged << m;
    }
    *runOrder = merged;
    return {};
}

// What the moves of an undo script add up to: each file's name now and the name it gets back.
// The moves run last first; a file that moved twice (a cycle's file through a temporary
// name) is one move, and one that ends where it began is none.
inline QList<Move> NetMoves(const QList<Move>& runOrder)
{
    QList<Move> net;
    QHash<QByteArray, qsizetype> endingAt;
    for (auto it = runOrder.crbegin(); it != runOrder.crend(); ++it) {
        const auto chain = endingAt.find(it->first);
        if (chain == endingAt.end()) {
            endingAt.insert(it->second, net.size());
            net.append(*it);
            continue;
        }
        const qsizetype k = chain.value();
        endingAt.erase(chain);
        net[k].second = it->second;
        endingAt.insert(it->second, k);
    }
    QList<Move> moves;
    for (const Move& m : net) {
        if (m.first != m.second)
            moves << m;
    }
    return moves;
}

// Runs `sh script` in `cwd` (LC_ALL=C) and returns its exit status, 128 + the signal when
// a signal ended it, or -1; stderr goes to `errFile`.
inline int RunShell(const QByteArray& script, const QByteArray& cwd, const QByteArray& errFile)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const int err = ::open(errFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0)
            ::dup2(err, 2);
        if (::chdir(cwd.constData()) != 0)
            ::_exit(126);
        ::setenv("LC_ALL", "C", 1);
        ::execl("/bin/sh", "sh", script.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace undoscript
