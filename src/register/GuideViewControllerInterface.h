#pragma once

#include <functional>

class UIViewController;

// The guide's screens that the login flow opens: its start page, with or without a block that
// the guide's end calls with the screen to close.
class GuideViewControllerInterface {
public:
    using FinishGuideBlock = std::function<void(UIViewController* screen)>;

    virtual ~GuideViewControllerInterface() = default;
    // A new start page, owned by the caller; nothing while the guide has no screens.
    virtual UIViewController* createGuidingViewController() = 0;
    virtual UIViewController* createGuidingViewControllerWithFinishGuide(FinishGuideBlock finish) = 0;
};
