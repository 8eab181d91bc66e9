#include "cli/StopSignals.h"

namespace {

std::atomic<bool> g_stop{false};
std::atomic<int> g_signals{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handler uses them");

extern "C" void OnStopSignal(int signal)
{
    if (g_signals.fetch_add(1) > 0) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    g_stop.store(true);
}

} // namespace

StopOnSignals::StopOnSignals()
{
    g_stop.store(false);
    g_signals.store(0);
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls: a line being printed or a hook program being waited for is not cut
    // short; the run looks at the request before its next file.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &oldInt_);
    ::sigaction(SIGTERM, &action, &oldTerm_);
}

StopOnSignals::~StopOnSignals()
{
    ::sigaction(SIGINT, &oldInt_, nullptr);
    ::sigaction(SIGTERM, &oldTerm_, nullptr);
}

const std::atomic<bool>& StopOnSignals::Stop()
{
    return g_stop;
}
