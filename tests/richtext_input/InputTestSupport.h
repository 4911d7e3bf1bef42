#pragma once
// The fixture of the composer tests: the application's resources (strings, skin pictures,
// smileys), the virtual clock and one window filling the screen.

#include "UIKitTestSupport.h"

#include "richtext/ImageManager.h"

#include "platform/Bundle.h"
#include "testsupport/TempSandbox.h"
#include "uikit/UIImage.h"

#include <QString>

namespace inputtest {

inline QString resources()
{
    return QStringLiteral(TOVANE_SOURCE_DIR "/resources");
}

class InputTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(resources());
        UIImage::setSearchPaths({resources() + QStringLiteral("/images")});
        ImageManager::instance().loadRecentSmileyForLoginUser();
        ImageManager::instance().arrRecentSmileyTmp().clear();
    }
    void TearDown() override
    {
        // The keyboard is a window of the process: put it away for the next test.
        window->endEditing(true);
        advance(std::chrono::milliseconds(300));
        UIImage::setSearchPaths({});
        UIImage::clearCache();
        UIKitTest::TearDown();
    }

    // Each test's own user defaults, so recent smileys start empty.
    testsupport::TempSandbox sandbox;
};

// The centre of a view in screen points.
inline QPointF centreOf(const UIView* view)
{
    return view->convertPointToView(view->bounds().center(), nullptr);
}

} // namespace inputtest
