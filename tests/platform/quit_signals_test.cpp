#include "platform/quit_signals.h"

#include <csignal>
#include <cstdlib>

#include <poll.h>

#include <gtest/gtest.h>

namespace vt {
namespace {

bool readable(int fd) {
    pollfd p = {fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1;
}

// A wait that watches the descriptor ends on the signal: it turns readable then and
// stays so for every other wait. Run in a child, as the handler is the process's.
TEST(QuitSignals, SignalMakesTheDescriptorReadable) {
    EXPECT_EXIT(
        {
            if (quit_signal_fd() != -1) std::_Exit(2);
            catch_quit_signals();
            const int fd = quit_signal_fd();
            if (fd < 0 || readable(fd) || quit_signalled()) std::_Exit(3);
            std::raise(SIGTERM);
            std::_Exit(quit_signalled() && readable(fd) && readable(fd) ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vt
