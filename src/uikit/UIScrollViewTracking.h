#pragma once

#include <functional>

// Whether a finger is on some scroll view: the run loop's tracking mode, in which the
// platform's default-mode timers wait (a poll tick during a drag runs when the drag ends).
// UIScrollView reports its touches here. Main thread.
namespace uikit_tracking {

bool isAnyScrollViewTracking();
// Runs the block now when no scroll view tracks, else on the main queue once the last one's
// finger lifts.
void runOutsideTracking(std::function<void()> block);

// For UIScrollView: one of them started or stopped tracking.
void scrollViewTrackingChanged(bool tracking);

} // namespace uikit_tracking
