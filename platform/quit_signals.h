// SIGTERM and SIGINT as a request to quit: the frame loop ends after the frame it
// is in, so the game saves and closes its audio device as on any other way out.
// A second signal while the first is still pending ends the program at once; a
// signal that was ignored when the program started stays ignored.
#pragma once

namespace vt {

// Installs the handlers. Called before the window exists, so that a signal during
// start-up is kept too (and the window library leaves the handlers as they are).
void catch_quit_signals();

// True once SIGTERM or SIGINT has arrived.
bool quit_signalled();

// A descriptor that turns readable when the signal arrives (never read from it:
// several waits may watch it); -1 before catch_quit_signals.
int quit_signal_fd();

}  // namespace vt
