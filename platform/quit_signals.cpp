#include "platform/quit_signals.h"

#include <csignal>
#include <cerrno>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace vt {

namespace {

volatile std::sig_atomic_t g_quit = 0;
// A pipe the handler writes a byte into, so that a wait can end on the signal.
int g_pipe[2] = {-1, -1};

extern "C" void on_quit_signal(int) {
    g_quit = 1;
    if (g_pipe[1] >= 0) {
        const int saved = errno;
        const char b = 'q';
        [[maybe_unused]] const ssize_t n = write(g_pipe[1], &b, 1);
        errno = saved;
    }
}

}  // namespace

void catch_quit_signals() {
    if (g_pipe[0] < 0 && pipe(g_pipe) == 0) {
        for (int fd : g_pipe) fcntl(fd, F_SETFD, FD_CLOEXEC);
        fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
    }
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

int quit_signal_fd() { return g_pipe[0]; }

}  // namespace vt
