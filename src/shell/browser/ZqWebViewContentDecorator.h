#pragma once

#include "shell/browser/ZqWebViewDecorator.h"

#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class ZqWebViewJavascriptBridge;
class ZqWebpageProviderView;

// The decorator every browser has: the script bridge through which the page's scripts reach the
// hosting screen (and, for trusted pages, the campus-card payment kit), the banner naming the
// page's provider, the load-completion marker and the host's load-completion callback.
class ZqWebViewContentDecorator : public ZqWebViewDecorator {
public:
    // (name, action type, parameters, type) of a page's message.
    using Javascript2NativeHandler =
        std::function<void(const QString& name, qint64 actionType, const QVariant& parameters, qint64 type)>;

    // The action types of the page's messages.
    static constexpr qint64 kActionNone = 0;
    static constexpr qint64 kActionExec = 1;
    static constexpr qint64 kActionOpen = 2;

    // A page's plain message once decoded: the Base64 text of a UTF-8 JSON object.
    struct PageMessage {
        QString name;
        qint64 actionType = kActionNone;
        QVariant parameters;
        qint64 type = 0;
    };

    ZqWebViewContentDecorator();
    ~ZqWebViewContentDecorator() override;

    const Javascript2NativeHandler& javascript2NativeHandler() const { return m_javascript2NativeHandler; }
    void setJavascript2NativeHandler(Javascript2NativeHandler handler) { m_javascript2NativeHandler = std::move(handler); }
    const std::function<void()>& webviewLoadRequestCompletion() const { return m_webviewLoadRequestCompletion; }
    void setWebviewLoadRequestCompletion(std::function<void()> completion) { m_webviewLoadRequestCompletion = std::move(completion); }

    // Made on first use, for the browser's current web view.
    ZqWebViewJavascriptBridge* bridge();
    // Registers the campus-card handlers on the bridge.
    void setOstrelBridge();
    // Made on first use.
    ZqWebpageProviderView* webpageProviderView();
    // The banner's text for a request; null for a request without a host.
    static QString providerStringWithRequest(const QUrl& url);
    // End-of-load work: the completion marker while the page is still "interactive", and the
    // host's callback unless the load was cancelled.
    void handleLoadRequestCompletionWithError(const platform::Error* error);

    static qint64 webBridgeActionTypeForName(const QString& name);
    // None when the data is not Base64 text of a JSON object.
    static std::optional<PageMessage> decodePageMessage(const QVariant& data);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    bool shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                    ZqWebViewNavigationType type) override;
    void webViewDidFinishLoad(ZqWebView* webView) override;
    void didFailLoadWithError(ZqWebView* webView, const platform::Error* error) override;

private:
    void updateProviderText(const QUrl& url);
    // Whether the page the bridge serves may use the payment calls; logs a refusal.
    bool pageMayPay(const char* call) const;

    std::unique_ptr<ZqWebViewJavascriptBridge> m_bridge;
    QPointer<ZqWebpageProviderView> m_webpageProviderView; // a subview of the web view
    Javascript2NativeHandler m_javascript2NativeHandler;
    std::function<void()> m_webviewLoadRequestCompletion;
};
