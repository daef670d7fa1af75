#include "platform/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace vt {

namespace {

volatile std::sig_atomic_t g_quit = 0;

extern "C" void on_quit_signal(int) { g_quit = 1; }

}  // namespace

void catch_quit_signals() {
    struct sigaction sa = {};
    sa.sa_handler = on_quit_signal;
    sigemptyset(&sa.sa_mask);
    // The handler is used once: the next signal has its default effect, so a game
    // that no longer answers can still be ended from the terminal.
    sa.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int sig : {SIGTERM, SIGINT}) {
        // A signal the caller has us ignore (a background command of a shell) stays ignored.
        struct sigaction old = {};
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
}

bool quit_signalled() { return g_quit != 0; }

}  // namespace vt
