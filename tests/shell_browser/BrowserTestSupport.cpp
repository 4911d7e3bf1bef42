#include "BrowserTestSupport.h"

#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

namespace browsertest {

QString page(const QString& title, const QString& body)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body>%2</body></html>").arg(title, body);
}

PageServer::PageServer()
{
    using loopback_http::HttpRequest;
    using loopback_http::HttpResponse;
    const auto html = [](const QString& text) { return HttpResponse::bytes(text.toUtf8(), "text/html; charset=utf-8"); };
    server.route("GET", QStringLiteral("/page"), [html](const HttpRequest&) {
        return html(page(QStringLiteral("Page"), QStringLiteral("<p id=\"top\">page</p><a id=\"next\" href=\"/other\">next</a>")));
    });
    server.route("GET", QStringLiteral("/other"), [html](const HttpRequest&) {
        return html(page(QStringLiteral("Other"), QStringLiteral("<p>other</p>")));
    });
    server.route("GET", QStringLiteral("/favicon.ico"), [](const HttpRequest&) { return HttpResponse(204); });
    server.listen();
}

QUrl PageServer::localhostUrl(const QString& path) const
{
    QUrl url = server.url(path);
    url.setHost(QStringLiteral("localhost"));
    return url;
}

bool RecordingDecorator::shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                                    ZqWebViewNavigationType type)
{
    record(u"should");
    return !refuse && ZqWebViewDecorator::shouldStartLoadWithRequest(webView, request, type);
}

void RecordingDecorator::didFailLoadWithError(ZqWebView* webView, const platform::Error* error)
{
    record(u"fail");
    lastError = error ? std::optional(*error) : std::nullopt;
    ZqWebViewDecorator::didFailLoadWithError(webView, error);
}

void BrowserTest::SetUp()
{
    UIKitTest::SetUp();
    UIImage::setSearchPaths({QStringLiteral(TOVANE_SOURCE_DIR "/resources/images")});
    ASSERT_TRUE(pages.server.isListening());
}

void BrowserTest::show(ZqWebViewController* shown)
{
    browser = shown;
    navigation = new UINavigationController(browser);
    window->setRootViewController(navigation);
    advance(std::chrono::milliseconds(50));
}

bool BrowserTest::waitForLoads(int count)
{
    return testsupport::waitUntil([&] { return events.count(QStringLiteral("d:finish")) + events.count(QStringLiteral("d:fail")) >= count; },
                                  kPatience);
}

bool BrowserTest::waitForTitle(const QString& title)
{
    return testsupport::waitUntil([&] { return browser->currentWebpageTitle() == title; }, kPatience);
}

} // namespace browsertest
