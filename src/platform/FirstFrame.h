#pragma once

#include <functional>

namespace platform {

// Work a start needs soon but its first frame does not: a settings write with its sync to disk, a
// flag only a later start reads. The program holds such work from its start until its window has
// painted the first frame, so that the frame does not wait for it; where nothing holds it (the
// tests, a tool that shows no window) the work runs at once. Main thread.

// From the program's start on, work given to afterFirstFrame() waits for firstFrameShown().
void holdWorkUntilFirstFrame();
// The window has painted its first frame: runs the work that waited, in the order it was given;
// later work runs at once.
void firstFrameShown();
// Runs `work` now, or once the first frame has been shown when a start holds it till then.
void afterFirstFrame(std::function<void()> work);

} // namespace platform
