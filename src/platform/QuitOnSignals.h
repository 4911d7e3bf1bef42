#pragma once

namespace platform {

// Makes SIGINT and SIGTERM quit the running Qt event loop, so a program ends through its
// normal shut-down path and exits with status 0. The signal handler only writes one byte to
// a pipe; the quit happens on the main thread. Call once, after the application object exists.
void quitOnTerminationSignals();

} // namespace platform
