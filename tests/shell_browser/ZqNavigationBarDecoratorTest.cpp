// The full browser's navigation bar: the loading estimate, the bar items, the titles.
#include "BrowserTestSupport.h"

#include "shell/browser/ZqNavigationBarDecorator.h"
#include "shell/browser/ZqWebViewContentDecorator.h"
#include "shell/browser/ZqWebViewControllerFactory.h"

#include "platform/NotificationCenter.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <gtest/gtest.h>

using namespace browsertest;
using loopback_http::HttpRequest;
using loopback_http::HttpResponder;
using loopback_http::HttpResponse;

TEST(ZqWebLoadingProgressRules, TheEstimateMovesTowardsItsLimit)
{
    struct Case { const char* what; int starts; int finishes; bool interactive; double from; std::optional<double> expected; };
    const Case cases[] = {
        {"two starts, one finish", 2, 1, false, 0.1, 0.1f + (0.5f - 0.1f) * 0.5f},
        {"interactive raises the limit", 2, 1, true, 0.1, 0.1f + (0.9f - 0.1f) * 0.5f},
        {"one start, one finish stops at the limit", 1, 1, false, 0.1, 0.1f},
        {"a finish after a reset leaves the estimate", 0, 1, false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        ZqWebLoadingProgress progress;
        progress.interactive = c.interactive;
        progress.loadingProgress = c.from;
        for (int i = 0; i < c.starts; ++i)
            progress.countStart();
        progress.loadingCount -= c.finishes;
        const std::optional<double> next = progress.incremented();
        ASSERT_EQ(next.has_value(), c.expected.has_value()) << c.what;
        if (next) {
            EXPECT_FLOAT_EQ(float(*next), float(*c.expected)) << c.what;
        }
    }
    ZqWebLoadingProgress progress;
    progress.countStart();
    progress.countStart();
    progress.loadingCount -= 1;
    EXPECT_EQ(progress.loadingCount, 1);
    EXPECT_EQ(progress.maxLoadCount, 2);
    progress.loadingProgress = 0.5;
    EXPECT_FALSE(progress.accepts(0.3)) << "the bar never moves back";
    EXPECT_TRUE(progress.accepts(0)) << "except to 0";
    EXPECT_TRUE(progress.accepts(0.6));
}

class ZqNavigationBarDecoratorTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        pages.server.route("GET", QStringLiteral("/held"), [this](const HttpRequest&, HttpResponder responder) {
            heldPage = std::make_shared<HttpResponder>(std::move(responder));
        });
    }

    ZqWebViewController* fullBrowser(const QString& path)
    {
        return ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(pages.url(path));
    }
    ZqNavigationBarDecorator* barOf(ZqWebViewController* shown)
    {
        return dynamic_cast<ZqNavigationBarDecorator*>(shown->decoratorController()->previousDecorator());
    }
    // The full browser pushed over a root screen, so closing it pops.
    void push(ZqWebViewController* shown)
    {
        browser = shown;
        navigation = new UINavigationController(new UIViewController());
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        navigation->pushViewController(browser, false);
        advance(std::chrono::milliseconds(50));
    }
    bool waitUntilLoaded(ZqNavigationBarDecorator* bar)
    {
        return testsupport::waitUntil([&] { return bar->loadingProgressState().loadingProgress >= 1; }, kPatience);
    }

    std::shared_ptr<HttpResponder> heldPage;
};

TEST_F(ZqNavigationBarDecoratorTest, TheBarAndTheTitleFollowTheLoad)
{
    push(fullBrowser(QStringLiteral("/held")));
    ZqNavigationBarDecorator* bar = barOf(browser);
    ASSERT_TRUE(testsupport::waitUntil([&] { return heldPage != nullptr && bar->loadingProgressState().loadingCount == 1; }, kPatience));
    EXPECT_FLOAT_EQ(float(bar->loadingProgressState().loadingProgress), 0.1f);
    EXPECT_EQ(browser->title(), QStringLiteral("127.0.0.1:%1/held").arg(pages.server.port())) << "the address without its scheme while loading";
    EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the browser shows its bar";
    ASSERT_NE(bar->loadingBarView(), nullptr);
    EXPECT_EQ(bar->loadingBarView()->superview(), browser->view());
    EXPECT_FALSE(bar->rightBarItems().first()->isEnabled()) << "no sharing while loading";
    advance(std::chrono::milliseconds(300));
    uikittest::saveGalleryImage(QStringLiteral("browser-loading.png"));

    heldPage->respond(HttpResponse::bytes(page(QStringLiteral("Loaded page")).toUtf8(), "text/html"));
    ASSERT_TRUE(waitUntilLoaded(bar));
    ASSERT_TRUE(testsupport::waitUntil([&] { return browser->title() == QStringLiteral("Loaded page"); }, kPatience));
    EXPECT_TRUE(bar->actionButtonEnableStatus());
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(bar->loadingBarView()->alpha(), 0) << "the finished bar fades out";
    uikittest::saveGalleryImage(QStringLiteral("browser-loaded.png"));

    navigation->popViewControllerAnimated(false);
    advance(std::chrono::milliseconds(50));
    EXPECT_TRUE(navigation->isNavigationBarHidden()) << "leaving puts the bar's state back";
}

TEST_F(ZqNavigationBarDecoratorTest, FragmentsKeepTheProgressAndNewPagesResetIt)
{
    push(fullBrowser(QStringLiteral("/page")));
    ZqNavigationBarDecorator* bar = barOf(browser);
    ASSERT_TRUE(waitUntilLoaded(bar));
    const QUrl fragment(pages.url(QStringLiteral("/page")).toString() + QStringLiteral("#top"));
    EXPECT_TRUE(bar->shouldStartLoadWithRequest(browser->webView(), ZqWebRequest::topLevel(fragment), ZqWebViewNavigationType::LinkClicked));
    EXPECT_EQ(bar->loadingProgressState().loadingProgress, 1);
    EXPECT_TRUE(bar->shouldStartLoadWithRequest(browser->webView(), ZqWebRequest::topLevel(pages.url(QStringLiteral("/other"))),
                                                ZqWebViewNavigationType::LinkClicked));
    EXPECT_EQ(bar->loadingProgressState().loadingProgress, 0);
    EXPECT_FALSE(bar->shouldStartLoadWithRequest(browser->webView(), ZqWebRequest::topLevel(QUrl(kZqWebViewProgressCompleteURL)),
                                                 ZqWebViewNavigationType::Other)) << "the marker is refused";
    EXPECT_EQ(bar->loadingProgressState().loadingProgress, 1) << "and ends the bar";

    // A finish with nothing counted since the reset leaves the estimate where it is.
    bar->resetLoadProgress();
    bar->handleLoadRequestCompletion();
    EXPECT_EQ(bar->loadingProgressState().loadingProgress, 0);
}

TEST_F(ZqNavigationBarDecoratorTest, BackAndCloseItems)
{
    push(fullBrowser(QStringLiteral("/page")));
    ZqNavigationBarDecorator* bar = barOf(browser);
    ASSERT_TRUE(waitUntilLoaded(bar));
    QList<UIBarButtonItemPtr> left = browser->navigationItem()->leftBarButtonItems();
    ASSERT_EQ(left.size(), 1) << "no history: one item";
    auto* back = dynamic_cast<UIButton*>(left[0]->customView());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->titleForState(UIControlStateFlag::Normal), QStringLiteral("返回"));
    EXPECT_EQ(back->titleColorForState(UIControlStateFlag::Normal), ZqNavigationBarDecorator::kDefaultTint);
    QColor half = ZqNavigationBarDecorator::kDefaultTint;
    half.setAlphaF(0.5f);
    EXPECT_EQ(back->titleColorForState(UIControlStateFlag::Highlighted), half);

    browser->setUrl(pages.url(QStringLiteral("/other")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return browser->webView()->canGoBack() && bar->actionButtonEnableStatus(); }, kPatience));
    left = browser->navigationItem()->leftBarButtonItems();
    ASSERT_EQ(left.size(), 2) << "with history: back and close";
    EXPECT_EQ(left[1]->title(), QStringLiteral("关闭"));

    bar->onBack();
    ASSERT_TRUE(testsupport::waitUntil([&] { return browser->currentWebpageTitle() == QStringLiteral("Page"); }, kPatience));
    left[1]->trigger();
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "close pops the browser";
}

TEST_F(ZqNavigationBarDecoratorTest, AnyHistoryChangeRetitlesEveryBrowser)
{
    push(fullBrowser(QStringLiteral("/page")));
    ZqWebViewController* first = browser;
    ASSERT_TRUE(waitUntilLoaded(barOf(first)));
    navigation->pushViewController(fullBrowser(QStringLiteral("/other")), false);
    advance(std::chrono::milliseconds(50));
    auto* second = static_cast<ZqWebViewController*>(navigation->topViewController());
    ASSERT_TRUE(waitUntilLoaded(barOf(second)));
    first->setTitle(QStringLiteral("stale"));
    second->setTitle(QStringLiteral("stale"));
    platform::NotificationCenter::defaultCenter().post(ZqWebView::kHistoryItemChangedNotification);
    EXPECT_EQ(first->title(), QStringLiteral("Page"));
    EXPECT_EQ(second->title(), QStringLiteral("Other"));
}
