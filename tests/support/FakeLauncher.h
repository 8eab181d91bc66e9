#pragma once
// A launcher for tests: it starts nothing and records what would have been started.
#include "shell/ShellExecute.h"
#include <QList>
#include <optional>

// Records what would be started; programs "exist" when they are in `installed`.
class FakeLauncher : public Launcher
{
public:
    QList<QByteArray> installed{"xdg-open", "lp", "gdbus", "dbus-send"};
    bool bus = false;
    int startError = 0;                // what StartDetached answers
    std::optional<int> waitResult = 0; // what RunAndWait answers
    QList<Command> started;            // detached
    QList<Command> waited;

    QByteArray FindProgram(const QByteArray& name) const override
    {
        return installed.contains(name) ? "/usr/bin/" + name : QByteArray();
    }
    int StartDetached(const Command& command) override
    {
        started << command;
        return startError;
    }
    std::optional<int> RunAndWait(const Command& command, int) override
    {
        waited << command;
        return waitResult;
    }
    bool SessionBus() const override { return bus; }
};
