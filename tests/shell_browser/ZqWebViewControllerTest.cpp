// The browser screen: what it loads, which navigations change its address, how failures show,
// and how its events travel down the decorator chain.
#include "BrowserTestSupport.h"

#include "shell/browser/ZqRefreshOverlayView.h"
#include "shell/browser/ZqWebPageInspection.h"
#include "shell/browser/ZqWebViewControllerFactory.h"

#include "platform/Log.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationBar.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace browsertest;
using loopback_http::HttpRequest;

namespace {

ZqWebViewController* recordedBrowser(const QUrl& url, QStringList* events, RecordingDecorator** first = nullptr)
{
    auto* browser = new ZqWebViewController(url);
    auto decorator = std::make_unique<RecordingDecorator>(events);
    decorator->setController(browser);
    if (first)
        *first = decorator.get();
    browser->setDecoratorController(std::move(decorator));
    return browser;
}

} // namespace

TEST(ZqWebViewControllerRules, CleanURLPutsHttpBeforeAURLWithoutScheme)
{
    struct Case { QString given; QString expected; };
    const Case cases[] = {
        {QStringLiteral("127.0.0.1:8080/page"), QStringLiteral("http://127.0.0.1:8080/page")},
        {QStringLiteral("www.example.edu/a?b=1"), QStringLiteral("http://www.example.edu/a?b=1")},
        {QStringLiteral("https://example.edu/x"), QStringLiteral("https://example.edu/x")},
        {QStringLiteral("mailto:a@example.edu"), QStringLiteral("mailto:a@example.edu")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZqWebViewController::cleanURL(c.given).toString(), c.expected) << c.given.toStdString();
    EXPECT_EQ(ZqWebViewController::cleanURL(QUrl(QStringLiteral("www.example.edu/a"))).toString(),
              QStringLiteral("http://www.example.edu/a"));
}

TEST(ZqWebViewControllerRules, ClientTypeCookieDomain)
{
    struct Case { QString host; QString domain; };
    const Case cases[] = {
        {QStringLiteral("news.campus.example.edu"), QStringLiteral(".example.edu")},
        {QStringLiteral("example.edu"), QStringLiteral("example.edu")},
        {QStringLiteral("localhost"), QStringLiteral("localhost")},
        {QStringLiteral("192.168.10.20"), QStringLiteral(".10.20")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZqWebViewControllerFactory::clientTypeCookieDomain(c.host), c.domain) << c.host.toStdString();
}

TEST(ZqWebViewControllerRules, CancelledErrors)
{
    using namespace zq_web_errors;
    const platform::Error webKit101{kWebKitDomain, kCannotShowURL, {}};
    const platform::Error url999{kURLDomain, kCancelled, {}};
    const platform::Error webKit102{kWebKitDomain, kFrameLoadInterrupted, {}};
    const platform::Error other999{kEngineDomain, kCancelled, {}};
    EXPECT_TRUE(ZqWebViewController::isURLLoadingCacelledWithError(&webKit101));
    EXPECT_TRUE(ZqWebViewController::isURLLoadingCacelledWithError(&url999));
    EXPECT_FALSE(ZqWebViewController::isURLLoadingCacelledWithError(&webKit102));
    EXPECT_FALSE(ZqWebViewController::isURLLoadingCacelledWithError(&other999));
    EXPECT_FALSE(ZqWebViewController::isURLLoadingCacelledWithError(nullptr));
}

TEST(ZqWebViewControllerRules, PageInspectionAnswers)
{
    using namespace zq_web_page;
    EXPECT_EQ(backgroundColorFromComputedStyle(QStringLiteral("rgb(10, 20, 30)")), QColor(10, 20, 30));
    EXPECT_EQ(backgroundColorFromComputedStyle(QStringLiteral("rgba(10, 20, 30, 1)")), QColor(10, 20, 30));
    EXPECT_EQ(backgroundColorFromComputedStyle(QStringLiteral("rgba(0, 0, 0, 0)")), QColor(Qt::white));
    EXPECT_EQ(backgroundColorFromComputedStyle(QStringLiteral("transparent")), QColor(Qt::white));
    EXPECT_EQ(backgroundColorFromComputedStyle(QStringLiteral("rgb(1,2)")), QColor(Qt::white));
    EXPECT_TRUE(widthIsDynamicFromViewport(QStringLiteral("Width = Device-Width")));
    EXPECT_TRUE(widthIsDynamicFromViewport(QStringLiteral("user-scalable=no")));
    EXPECT_FALSE(widthIsDynamicFromViewport(QStringLiteral("width=980")));
    EXPECT_FALSE(widthIsDynamicFromViewport(QString()));
}

TEST(ZqWebViewDecoratorChain, PlainLinksPassEveryEventAndAnswerYes)
{
    QStringList events;
    auto first = std::make_unique<RecordingDecorator>(&events, QStringLiteral("a"));
    first->setPreviousDecorator(std::make_unique<RecordingDecorator>(&events, QStringLiteral("b")));
    first->setup();
    first->webViewDidStartLoad(nullptr);
    EXPECT_TRUE(first->shouldStartLoadWithRequest(nullptr, ZqWebRequest::topLevel(QUrl(QStringLiteral("http://a/"))),
                                                  ZqWebViewNavigationType::LinkClicked));
    EXPECT_EQ(events, QStringList({QStringLiteral("a:setup"), QStringLiteral("b:setup"), QStringLiteral("a:start"),
                                   QStringLiteral("b:start"), QStringLiteral("a:should"), QStringLiteral("b:should")}));

    events.clear();
    first->refuse = true;
    EXPECT_FALSE(first->shouldStartLoadWithRequest(nullptr, ZqWebRequest::topLevel(QUrl(QStringLiteral("http://a/"))),
                                                   ZqWebViewNavigationType::LinkClicked));
    EXPECT_EQ(events, QStringList({QStringLiteral("a:should")})) << "a refusing link keeps the request from those behind";
}

class ZqWebViewControllerTest : public BrowserTest {};

TEST_F(ZqWebViewControllerTest, LoadsASchemelessURLWithHttp)
{
    show(recordedBrowser(QUrl(), &events));
    browser->loadRequestURL(QStringLiteral("127.0.0.1:%1/page").arg(pages.server.port()));
    EXPECT_EQ(browser->url(), pages.url(QStringLiteral("/page")));
    ASSERT_TRUE(waitForTitle(QStringLiteral("Page")));
    EXPECT_EQ(pages.server.requestCount(QStringLiteral("/page")), 1);
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_EQ(events.mid(0, 3), QStringList({QStringLiteral("d:setup"), QStringLiteral("d:loadView"), QStringLiteral("d:viewDidLoad")}));
    EXPECT_TRUE(events.contains(QStringLiteral("d:viewWillAppear")));
    EXPECT_TRUE(events.contains(QStringLiteral("d:start")));
    EXPECT_TRUE(events.contains(QStringLiteral("d:finish")));
}

TEST_F(ZqWebViewControllerTest, LoadRequestURLBeforeTheViewIsLoadedDoesNothing)
{
    auto* browser = new ZqWebViewController();
    browser->loadRequestURL(pages.url(QStringLiteral("/page")).toString());
    EXPECT_TRUE(browser->url().isEmpty());
    delete browser;
}

TEST_F(ZqWebViewControllerTest, SetUrlReloadsForAnEqualURLButNotForItsOwn)
{
    show(recordedBrowser(pages.url(QStringLiteral("/page")), &events));
    ASSERT_TRUE(waitForLoads(1));
    browser->setUrl(browser->url());
    testsupport::spinFor(std::chrono::milliseconds(300));
    EXPECT_EQ(pages.server.requestCount(QStringLiteral("/page")), 1) << "its own url object loads nothing";

    const QUrl equal(pages.url(QStringLiteral("/page")).toString());
    browser->setUrl(equal);
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_EQ(pages.server.requestCount(QStringLiteral("/page")), 2) << "an equal URL object loads again";
}

TEST_F(ZqWebViewControllerTest, OnlyNewTopLevelHttpPagesChangeTheAddress)
{
    const QUrl start = pages.url(QStringLiteral("/page"));
    show(recordedBrowser(start, &events));
    ASSERT_TRUE(waitForLoads(1));
    using Type = ZqWebViewNavigationType;
    const QUrl other = pages.url(QStringLiteral("/other"));
    const QUrl fragment(start.toString() + QStringLiteral("#top"));
    struct Case { const char* what; ZqWebRequest request; Type type; bool changes; };
    const Case cases[] = {
        {"fragment of the page shown", {fragment, fragment}, Type::LinkClicked, false},
        {"back or forward", {other, other}, Type::BackForward, false},
        {"a subframe", {other, start}, Type::LinkClicked, false},
        {"another scheme", ZqWebRequest::topLevel(QUrl(QStringLiteral("ftp://127.0.0.1/x"))), Type::LinkClicked, false},
        {"a marker address", ZqWebRequest::topLevel(QUrl(kZqWebViewProgressCompleteURL)), Type::Other, false},
        {"a new page", {other, other}, Type::LinkClicked, true},
        {"a fragment of another page", ZqWebRequest::topLevel(QUrl(other.toString() + QStringLiteral("#x"))), Type::LinkClicked, true},
    };
    for (const Case& c : cases) {
        const QUrl before = browser->url();
        EXPECT_TRUE(browser->shouldStartLoadWithRequest(browser->webView(), c.request, c.type)) << c.what;
        EXPECT_EQ(browser->url() != before, c.changes) << c.what;
        browser->setUrl(start);
        ASSERT_TRUE(testsupport::waitUntil([&] { return browser->webView()->requestURL() == start && !browser->webView()->isLoading(); }, kPatience));
    }
}

TEST_F(ZqWebViewControllerTest, FollowingALinkRecordsTheNewPage)
{
    show(recordedBrowser(pages.url(QStringLiteral("/page")), &events));
    ASSERT_TRUE(waitForTitle(QStringLiteral("Page")));
    // The title can come before the page has finished loading, and a navigation made while it
    // still loads takes that load's place: the link is followed only once the page has loaded.
    ASSERT_TRUE(waitForLoads(1));
    browser->webView()->evaluateJavaScript(QStringLiteral("document.getElementById('next').click();"));
    ASSERT_TRUE(waitForTitle(QStringLiteral("Other")));
    EXPECT_EQ(browser->url(), pages.url(QStringLiteral("/other")));
    ASSERT_TRUE(waitForLoads(2));
    // Back from a page the application opened (the engine skips, going back, an entry that left
    // itself without a user's gesture, as the scripted click above did).
    browser->setUrl(pages.url(QStringLiteral("/page")));
    ASSERT_TRUE(waitForLoads(3));
    ASSERT_TRUE(browser->webView()->canGoBack());
    browser->webView()->goBack();
    ASSERT_TRUE(waitForTitle(QStringLiteral("Other")));
    EXPECT_EQ(browser->url(), pages.url(QStringLiteral("/page"))) << "going back keeps the address";
}

TEST_F(ZqWebViewControllerTest, FailuresAndTheReloadOverlay)
{
    using namespace zq_web_errors;
    RecordingDecorator* decorator = nullptr;
    show(recordedBrowser(pages.url(QStringLiteral("/page")), &events, &decorator));
    ASSERT_TRUE(waitForLoads(1));
    ZqRefreshOverlayView* overlay = browser->refreshOverlayView();
    struct Case { const char* what; std::optional<platform::Error> error; bool overlayShown; bool decoratorsTold; };
    const Case cases[] = {
        {"cancelled", platform::Error{kURLDomain, kCancelled, {}}, false, true},
        {"cannot show", platform::Error{kWebKitDomain, kCannotShowURL, {}}, false, true},
        {"plug-in", platform::Error{kWebKitDomain, kPlugInWillHandleLoad, {}}, false, false},
        {"interrupted", platform::Error{kWebKitDomain, kFrameLoadInterrupted, {}}, false, false},
        {"refused connection", platform::Error{kEngineDomain, -102, {}}, true, true},
        {"no error", std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        browser->webViewDidFinishLoad(browser->webView());
        events.clear();
        testsupport::LogRecorder log;
        browser->didFailLoadWithError(browser->webView(), c.error ? &*c.error : nullptr);
        EXPECT_EQ(!overlay->isHidden(), c.overlayShown) << c.what;
        EXPECT_EQ(events.contains(QStringLiteral("d:fail")), c.decoratorsTold) << c.what;
        EXPECT_EQ(log.contains(QStringLiteral("webView:didFailLoadWithError: occur error:")), c.overlayShown) << c.what;
    }
}

TEST_F(ZqWebViewControllerTest, AFailedLoadShowsTheOverlayAndATapReloads)
{
    // A port nothing listens on, then a server taking it.
    auto down = std::make_unique<loopback_http::LoopbackHttpServer>();
    ASSERT_TRUE(down->listen());
    const quint16 port = down->port();
    down.reset();
    RecordingDecorator* decorator = nullptr;
    show(recordedBrowser(QUrl(QStringLiteral("http://127.0.0.1:%1/page").arg(port)), &events, &decorator));
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.contains(QStringLiteral("d:fail")); }, kPatience));
    ZqRefreshOverlayView* overlay = browser->refreshOverlayView();
    EXPECT_FALSE(overlay->isHidden());
    ASSERT_TRUE(decorator->lastError);
    EXPECT_EQ(decorator->lastError->domain, zq_web_errors::kEngineDomain);
    uikittest::saveGalleryImage(QStringLiteral("browser-reload-overlay.png"));

    loopback_http::LoopbackHttpServer revived;
    revived.route("GET", QStringLiteral("/page"), [](const HttpRequest&) {
        return loopback_http::HttpResponse::bytes(page(QStringLiteral("Back")).toUtf8(), "text/html");
    });
    ASSERT_TRUE(revived.listen(port));
    uikittest::tapView(overlay);
    ASSERT_TRUE(waitForTitle(QStringLiteral("Back")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return overlay->isHidden(); }, kPatience));
}

// A page that fails to load covers the page, never the bar: the browser opened from a screen
// with its own header shows the navigation bar, whose left item leads back to that screen.
TEST_F(ZqWebViewControllerTest, AFailedPageKeepsTheBarWhoseLeftItemReturnsToTheScreenBefore)
{
    auto down = std::make_unique<loopback_http::LoopbackHttpServer>();
    ASSERT_TRUE(down->listen());
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/page").arg(down->port()));
    down.reset();
    auto* before = new UIViewController;
    navigation = new UINavigationController(before);
    navigation->setNavigationBarHidden(true, false); // the screens draw their own headers
    window->setRootViewController(navigation);
    browser = ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(refused);
    navigation->pushViewController(browser, false);
    advance(std::chrono::milliseconds(50));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !browser->refreshOverlayView()->isHidden(); }, kPatience));
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    UINavigationBar* bar = navigation->navigationBar();
    EXPECT_TRUE(bar->isVisible());
    UIButton* leftItem = nullptr;
    for (UIButton* button : uikittest::subviewsOfType<UIButton>(bar))
        if (button->isVisible() && button->frame().center().x() < bar->bounds().center().x())
            leftItem = button;
    ASSERT_NE(leftItem, nullptr) << "a way back on the bar";
    uikittest::saveGalleryImage(QStringLiteral("browser-failed-page-bar.png"));
    uikittest::tapView(leftItem);
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(navigation->topViewController(), before);
}

TEST_F(ZqWebViewControllerTest, ReloadWithNothingToLoadShowsTheOverlay)
{
    show(recordedBrowser(QUrl(), &events));
    browser->reloadPage();
    EXPECT_FALSE(browser->refreshOverlayView()->isHidden());
    EXPECT_TRUE(events.contains(QStringLiteral("d:fail")));
}

TEST_F(ZqWebViewControllerTest, OnlyTheFullBrowserMarksTheClientByACookie)
{
    struct Case { const char* what; bool full; };
    for (const Case& c : {Case{"page-only", false}, Case{"full", true}}) {
        events.clear();
        pages.server.clearRequestLog();
        const QUrl address = pages.localhostUrl(QStringLiteral("/page"));
        ZqWebViewControllerFactory& factory = ZqWebViewControllerFactory::sharedFactory();
        ZqWebViewController* shown = c.full ? factory.weiXinWebViewControllerWithURL(address)
                                            : factory.webViewOnlyControllerWithURL(address);
        show(shown);
        ASSERT_TRUE(waitForTitle(QStringLiteral("Page"))) << c.what;
        // The page's own request: the previous page may still be fetching its icon.
        const QList<HttpRequest> requests = pages.server.requests();
        const auto pageRequest = std::find_if(requests.cbegin(), requests.cend(),
                                              [](const HttpRequest& r) { return r.path() == QStringLiteral("/page"); });
        ASSERT_NE(pageRequest, requests.cend()) << c.what;
        EXPECT_EQ(pageRequest->cookieValue("Client-Type"), c.full ? QByteArray("mobile") : QByteArray()) << c.what;
        // The page itself sees the cookie the browser stored for its host.
        std::optional<QString> pageCookies;
        shown->webView()->evaluateJavaScript(QStringLiteral("document.cookie"),
                                             [&](const QVariant& value) { pageCookies = value.toString(); });
        ASSERT_TRUE(testsupport::waitUntil([&] { return pageCookies.has_value(); }, kPatience)) << c.what;
        EXPECT_EQ(pageCookies->contains(QStringLiteral("Client-Type=mobile")), c.full) << c.what;
    }
}
