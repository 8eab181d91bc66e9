#pragma once
// SIGINT and SIGTERM while a run walks: the first asks it to stop before its next file, as
// Escape does in the window; a second one ends the program at once.
#include <atomic>
#include <csignal>

class StopOnSignals
{
public:
    StopOnSignals();
    ~StopOnSignals();
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    // Set by the first signal; the run reads it before each file.
    static const std::atomic<bool>& Stop();

private:
    struct sigaction oldInt_ = {};
    struct sigaction oldTerm_ = {};
};
