#pragma once
// What the browser tests share: loopback pages, a browser on screen in a navigation
// controller, and a decorator that records the events it sees.

#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewDecorator.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QStringList>

#include <optional>

namespace browsertest {

inline constexpr std::chrono::seconds kPatience{20};

// A page titled `title` whose body holds `body`.
QString page(const QString& title, const QString& body = {});

// Pages on 127.0.0.1: "/page" (title "Page"), "/other" (title "Other") and "/slow" (an image
// that stays loading until the test lets it go); any other path is 404.
class PageServer {
public:
    PageServer();
    loopback_http::LoopbackHttpServer server;
    QUrl url(const QString& path) const { return server.url(path); }
    // The same page through the name "localhost".
    QUrl localhostUrl(const QString& path) const;
};

// Records the events reaching it as names, then passes them on; `refuse` answers NO to
// navigations without passing them on.
class RecordingDecorator : public ZqWebViewDecorator {
public:
    explicit RecordingDecorator(QStringList* log, QString name = QStringLiteral("d"))
        : m_log(log), m_name(std::move(name)) {}

    bool refuse = false;
    std::optional<platform::Error> lastError;

    void setup() override { record(u"setup"); ZqWebViewDecorator::setup(); }
    void loadView() override { record(u"loadView"); ZqWebViewDecorator::loadView(); }
    void viewDidLoad() override { record(u"viewDidLoad"); ZqWebViewDecorator::viewDidLoad(); }
    void viewWillAppear(bool animated) override { record(u"viewWillAppear"); ZqWebViewDecorator::viewWillAppear(animated); }
    bool shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request, ZqWebViewNavigationType type) override;
    void webViewDidStartLoad(ZqWebView* webView) override { record(u"start"); ZqWebViewDecorator::webViewDidStartLoad(webView); }
    void webViewDidFinishLoad(ZqWebView* webView) override { record(u"finish"); ZqWebViewDecorator::webViewDidFinishLoad(webView); }
    void didFailLoadWithError(ZqWebView* webView, const platform::Error* error) override;
    void willAnimateRotationToInterfaceOrientation(ZqInterfaceOrientation orientation, double duration) override
    {
        record(u"rotate");
        ZqWebViewDecorator::willAnimateRotationToInterfaceOrientation(orientation, duration);
    }

private:
    void record(QStringView event) { m_log->append(m_name + u':' + event); }
    QStringList* m_log; // not owned
    QString m_name;
};

// A browser on screen as the root of a navigation controller in the test's window.
class BrowserTest : public uikittest::UIKitTest {
protected:
    void SetUp() override;
    // Shows `browser` (taking it) and waits until its view is on screen.
    void show(ZqWebViewController* browser);
    // Waits until the browser's web view has finished `count` loads in all.
    bool waitForLoads(int count);
    bool waitForTitle(const QString& title);

    PageServer pages;
    UINavigationController* navigation = nullptr; // owned by the window
    ZqWebViewController* browser = nullptr;      // owned by `navigation`
    QStringList events;
};

} // namespace browsertest

inline void PrintTo(const QUrl& url, std::ostream* out)
{
    *out << url.toString().toStdString();
}
