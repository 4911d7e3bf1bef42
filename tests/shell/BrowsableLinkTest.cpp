// Links someone else typed (messages, posts, comments): which open in the in-app browser, at
// which address, and what a refused link leaves behind.
#include "shell/browser/ZqBrowsableLink.h"

#include "shell/browser/ZqWebViewController.h"

#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include "testsupport/LogRecorder.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

class BrowsableLinkTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        screen = new UIViewController();
        navigation = new UINavigationController(screen);
        window->setRootViewController(navigation);
    }

    UIViewController* screen = nullptr;          // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(BrowsableLinkTest, OnlyHttpAndHttpsLinksBecomeAddresses)
{
    struct Case {
        QString link;
        std::optional<QString> address;
    };
    const Case cases[] = {
        {u"http://example.cn/a?b=1"_s, u"http://example.cn/a?b=1"_s},
        {u" \thttp://example.cn/a?b=1\t "_s, u"http://example.cn/a?b=1"_s},
        {u"HTTPS://example.cn/%E4%BD%A0"_s, u"https://example.cn/%E4%BD%A0"_s},
        {u"https://example.cn/你"_s, u"https://example.cn/%E4%BD%A0"_s},
        {u"https://example.cn/a b"_s, u"https://example.cn/a%20b"_s},
        {u"https://example.cn/a%20b"_s, u"https://example.cn/a%20b"_s},
        // A literal percent sign left after one level of unescaping is escaped, not kept bare.
        {u"https://example.cn/100%25"_s, u"https://example.cn/100%25"_s},
        {u"javascript:alert(1)"_s, std::nullopt},
        {u" JavaScript:alert(1)"_s, std::nullopt},
        {u"javascript%3Aalert(1)"_s, std::nullopt},
        {u"file:///etc/passwd"_s, std::nullopt},
        {u"tel:10086"_s, std::nullopt},
        {u"ftp://example.cn/a"_s, std::nullopt},
        {u"http://"_s, std::nullopt},
        {u"example.cn/a"_s, std::nullopt},
        {u"   "_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        const std::optional<QUrl> url = zq_browsable_link::browsableURL(c.link);
        EXPECT_EQ(url ? std::optional<QString>(url->toString(QUrl::FullyEncoded)) : std::nullopt, c.address);
    }
}

TEST_F(BrowsableLinkTest, AnAcceptedLinkPushesTheBrowserAtTheCleanAddress)
{
    ASSERT_TRUE(zq_browsable_link::openInBrowser(screen, u"  https://example.cn/%E4%BD%A0?q=1 "_s));
    advance(std::chrono::milliseconds(500));

    ASSERT_EQ(navigation->viewControllers().size(), 2);
    auto* browser = dynamic_cast<ZqWebViewController*>(navigation->topViewController());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->url(), QUrl(u"https://example.cn/%E4%BD%A0?q=1"_s));
    ASSERT_NE(screen->navigationItem()->backBarButtonItem(), nullptr);
    EXPECT_EQ(screen->navigationItem()->backBarButtonItem()->title(), u" "_s);
}

TEST_F(BrowsableLinkTest, ARefusedLinkPushesNothingAndIsLogged)
{
    testsupport::LogRecorder log;
    EXPECT_FALSE(zq_browsable_link::openInBrowser(screen, u"javascript:alert(document.cookie)"_s));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_EQ(screen->navigationItem()->backBarButtonItem(), nullptr);
    EXPECT_TRUE(log.contains(platform::log::Level::Warn, u"javascript:alert(document.cookie)"_s));

    // A good link from a screen outside any navigation stack opens nothing either.
    UIViewController loose;
    EXPECT_FALSE(zq_browsable_link::openInBrowser(&loose, u"https://example.cn"_s));
}

} // namespace
