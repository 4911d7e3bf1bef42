#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class ZqWebView;

// The script bridge between a page and the application. A page finds
// `window.WebViewJavascriptBridge` from its first script on:
//   send(data, responseCallback)            a plain message to the application;
//   callHandler(name, data, responseCallback) a message to one named handler;
//   registerHandler(name, handler)          a handler the application may call.
// The callbacks are optional; the application answers each at most once. Messages travel over a
// web channel injected into the page, so they never pass through the page's navigations.
// Main thread; handlers run there.
class ZqWebViewJavascriptBridge {
public:
    // Answers the page's callback; does nothing when the page gave none.
    using ResponseCallback = std::function<void(const QVariant& data)>;
    using Handler = std::function<void(const QVariant& data, const ResponseCallback& respond)>;

    // Attaches to the web view's page (every later page of it too).
    ZqWebViewJavascriptBridge(ZqWebView* webView, Handler defaultHandler);
    ~ZqWebViewJavascriptBridge();
    ZqWebViewJavascriptBridge(const ZqWebViewJavascriptBridge&) = delete;
    ZqWebViewJavascriptBridge& operator=(const ZqWebViewJavascriptBridge&) = delete;

    void registerHandler(const QString& name, Handler handler);
    // Calls the page's handler of that name, without a response.
    void callHandler(const QString& name, const QVariant& data);

    // The web view it serves; none once that view is gone.
    ZqWebView* webView() const;

private:
    class Channel;
    std::unique_ptr<Channel> m_channel;
};
