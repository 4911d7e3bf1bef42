#pragma once

// A fixture for screens of the framework: the UIKit test window and clock, the layout metrics
// recorded as at launch, and the built resources (skin pictures, string table).
#include "UIKitTestSupport.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"
#include "uikit/UIImage.h"

namespace uiframeworktest {

class UiFrameworkTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setSearchPaths({QStringLiteral(TOVANE_RESOURCES_DIR "/images"), QStringLiteral(TOVANE_RESOURCES_DIR)});
        initialUIScreenParam();
    }
    void TearDown() override
    {
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }
};

} // namespace uiframeworktest
