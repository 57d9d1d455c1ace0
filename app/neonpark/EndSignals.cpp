#include "app/neonpark/EndSignals.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/log/Log.h"

namespace np {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch a lock-free flag");
bool logged = false;
struct sigaction previous[std::size(kSignals)];

void onSignal(int signal) {
    if (requested) {
        // Asked twice: the player (or the system) will not wait for a normal end.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    requested = signal;
}

} // namespace

EndSignals::EndSignals() {
    requested = 0;
    logged = false;
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART; // a read or a sleep the signal lands in goes on as if nothing happened
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous[i]);
}

EndSignals::~EndSignals() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous[i], nullptr);
}

int EndSignals::received() { return requested; }

bool EndSignals::endRequested(Log& log) {
    const int signal = requested;
    if (!signal) return false;
    if (!logged) {
        const char* name = sigabbrev_np(signal);
        log.write(std::string("neonpark: SIG") + (name ? name : "?") + " received, ending the game");
        logged = true;
    }
    return true;
}

} // namespace np
