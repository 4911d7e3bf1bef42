#pragma once

// A fixture for screens of the framework: the UIKit test window and clock, the layout metrics
// recorded as at launch, and the built resources (skin pictures, string table).
#include "UIKitTestSupport.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

#include <chrono>

namespace uiframeworktest {

class UiFrameworkTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        initialUIScreenParam();
    }
    void TearDown() override
    {
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    // A navigation controller over a plain root screen, shown in the window, its bar hidden
    // (the application's screens draw their own header).
    UINavigationController* showNavigation(UIViewController** root)
    {
        *root = new UIViewController;
        auto* navigation = new UINavigationController(*root);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        return navigation;
    }

    // Puts a finger down and moves it `step` points at a time until the list's offset passes
    // `targetY`, then rests (so a release carries no speed); answers where the finger is, still
    // down.
    QPointF holdDraggedTo(UIScrollView* list, double targetY, QPointF finger, double step)
    {
        using namespace std::chrono_literals;
        const bool down = targetY < list->contentOffset().y();
        uikittest::touchDown(finger);
        for (int i = 0; i < 4000; ++i) {
            const double y = list->contentOffset().y();
            if (down ? y <= targetY : y >= targetY)
                break;
            finger.ry() += down ? step : -step;
            uikittest::touchMove(finger);
            advance(4ms);
        }
        advance(150ms);
        return finger;
    }
};

} // namespace uiframeworktest
