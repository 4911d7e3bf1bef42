#pragma once

#include <functional>

namespace detail {

// The pictures views keep between their draws so as not to draw the same again (a composited
// view's subtree, a layer's contents scaled for its place). A holder enters while it keeps one;
// the application lets go of them all when it goes quiet (uikit::releaseKeptDrawings), so that
// a screen at rest holds no second copy of what it shows. Main thread.
class KeptPictures {
public:
    // `holder` keeps a picture, which `letGo` drops.
    static void keep(const void* holder, std::function<void()> letGo);
    // `holder` is going: nothing of it is to be dropped any more.
    static void forget(const void* holder);
    static void releaseAll();
};

} // namespace detail
