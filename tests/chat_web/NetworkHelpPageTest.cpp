// The network help page of the conversation list, loaded in the web engine from the resources.
#include "chat/controller/RecentNetworkFailedController.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "shell/browser/ZqWebView.h"

#include "testsupport/Wait.h"
#include "WebEngineForTests.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/Bundle.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

namespace {

class NetworkHelpPageTest : public uikittest::UIKitTest {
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
        window->setRootViewController(nullptr);
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }
};

} // namespace

TEST_F(NetworkHelpPageTest, ThePageOfTheResourcesShowsUnderItsTitle)
{
    ASSERT_TRUE(webEnginePreparedForTests());
    auto* help = ZqBaseViewController::create<RecentNetworkFailedController>();
    auto* navigation = new UINavigationController(help);
    // As in the app: the screens draw their own header.
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(help->webView());
    EXPECT_EQ(help->navigationHeader()->centerTitleLabel()->text(), QStringLiteral("网络连接不可用"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return help->webView()->title() == QStringLiteral("网络连接不可用"); },
                                       std::chrono::seconds(30)))
        << help->webView()->title().toStdString();
    EXPECT_TRUE(help->webView()->requestURL().toLocalFile().endsWith(QStringLiteral("networkconnectedfailed.html")));
    // Let the engine paint before the picture is taken.
    QImage picture;
    const bool painted = testsupport::waitUntil(
        [&] {
            advance(std::chrono::milliseconds(50));
            picture = uikittest::grabScreen();
            if (picture.isNull())
                return false;
            // Some text of the page drawn under the header.
            for (int y = 70; y < 240; y += 2)
                for (int x = 15; x < 300; x += 2)
                    if (!uikittest::sameColor(uikittest::pixelAt(picture, QPointF(x, y)), Qt::white, 40))
                        return true;
            return false;
        },
        std::chrono::seconds(20));
    EXPECT_TRUE(painted) << "the page's text under the header";
    EXPECT_FALSE(uikittest::saveGalleryImage(QStringLiteral("chat_network_help_page.png")).isNull());
}
