#pragma once

class UIViewController;

namespace detail {

// Where a view controller goes when its container lets go of it (popped, dismissed, removed
// from its parent, replaced as a window's root): it is deleted on the next turn of the main
// queue unless something adopted it again by then. Deferring keeps alive a controller whose
// own method started its removal (a back button's action popping its own screen). What is
// still pending when the application object goes is deleted then.
class ControllerReleasePool {
public:
    static void release(UIViewController* controller);
    // Deletes every pending controller that is still unowned.
    static void drain();
};

} // namespace detail
