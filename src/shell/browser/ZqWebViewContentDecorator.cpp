#include "shell/browser/ZqWebViewContentDecorator.h"

#include "shell/browser/CampusCardPaymentKit.h"
#include "shell/browser/ZqWebBridgePolicy.h"
#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewJavascriptBridge.h"
#include "shell/browser/ZqWebpageProviderView.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

const QString kReadyStateScript = QStringLiteral("document.readyState");
const QString kMarkerScript = QStringLiteral(
    "window.addEventListener('load',function() { var iframe = document.createElement('iframe');"
    "iframe.style.display = 'none';iframe.src = '%@';document.body.appendChild(iframe);}, false);");

// Pretty-printed JSON text of an object or an array; null for anything else, which JSON text
// cannot hold at its top level.
QString prettyJson(const QJsonValue& value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Indented));
    return {};
}

} // namespace

ZqWebViewContentDecorator::ZqWebViewContentDecorator() = default;

ZqWebViewContentDecorator::~ZqWebViewContentDecorator() = default;

qint64 ZqWebViewContentDecorator::webBridgeActionTypeForName(const QString& name)
{
    if (name == u"open")
        return kActionOpen;
    if (name == u"exec")
        return kActionExec;
    return kActionNone;
}

std::optional<ZqWebViewContentDecorator::PageMessage> ZqWebViewContentDecorator::decodePageMessage(const QVariant& data)
{
    if (data.typeId() != QMetaType::QString)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(data.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*decoded, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    PageMessage message;
    message.actionType = webBridgeActionTypeForName(object.value(u"action").toString());
    message.name = object.value(u"name").toString();
    const QJsonValue type = object.value(u"type");
    message.type = type.isDouble() ? type.toInteger() : type.isString() ? type.toString().trimmed().toLongLong() : 0;
    if (object.contains(u"param")) {
        message.parameters = object.value(u"param").toVariant();
    } else {
        QVariantMap parameters;
        if (object.contains(u"param1"))
            parameters.insert(QStringLiteral("param1"), object.value(u"param1").toVariant());
        if (object.contains(u"param2")) {
            const QString text = object.value(u"param2").toString();
            QJsonParseError textError;
            const QJsonDocument parsed = QJsonDocument::fromJson(text.toUtf8(), &textError);
            parameters.insert(QStringLiteral("param2"),
                              textError.error == QJsonParseError::NoError ? parsed.toVariant() : QVariant(text));
        }
        message.parameters = parameters;
    }
    return message;
}

ZqWebViewJavascriptBridge* ZqWebViewContentDecorator::bridge()
{
    if (!m_bridge && controller() && controller()->webView()) {
        m_bridge = std::make_unique<ZqWebViewJavascriptBridge>(
            controller()->webView(), [this](const QVariant& data, const ZqWebViewJavascriptBridge::ResponseCallback& respond) {
                if (m_javascript2NativeHandler) {
                    const std::optional<PageMessage> message = decodePageMessage(data);
                    if (!message)
                        return;
                    m_javascript2NativeHandler(message->name, message->actionType, message->parameters, message->type);
                }
                respond(QVariant());
            });
        setOstrelBridge();
    }
    return m_bridge.get();
}

bool ZqWebViewContentDecorator::pageMayPay(const char* call) const
{
    const QUrl page = controller() && controller()->webView() ? controller()->webView()->requestURL() : QUrl();
    if (ZqWebBridgePolicy::current()->isTrustedPage(page))
        return true;
    LOG_WARN("bridge: %s refused for the untrusted host \"%@\"", call, page.host());
    return false;
}

void ZqWebViewContentDecorator::setOstrelBridge()
{
    m_bridge->registerHandler(QStringLiteral("CampusCardGetSdkInfo"),
                              [this](const QVariant&, const ZqWebViewJavascriptBridge::ResponseCallback& respond) {
                                  if (!pageMayPay("CampusCardGetSdkInfo"))
                                      return;
                                  const QJsonObject info{
                                      {QStringLiteral("version"), CampusCardPaymentKit::current()->versionName()},
                                      {QStringLiteral("service_url"), ZqWebBridgePolicy::current()->campusCardServiceURL()},
                                  };
                                  respond(prettyJson(info));
                              });
    m_bridge->registerHandler(QStringLiteral("CampusCardPay"),
                              [this](const QVariant& data, const ZqWebViewJavascriptBridge::ResponseCallback&) {
                                  if (!pageMayPay("CampusCardPay"))
                                      return;
                                  const QJsonDocument document = QJsonDocument::fromJson(data.toString().toUtf8());
                                  const QString orderText =
                                      document.isObject() ? prettyJson(document.object().value(u"order_param")) : QString();
                                  const QPointer<ZqWebViewController> browser(controller());
                                  CampusCardPaymentKit::current()->startPayment(
                                      orderText, [browser](int code, const QString& errorText, const QVariant& result) {
                                          if (browser)
                                              browser->onCampusCardPayResult(code, errorText, result);
                                      });
                              });
}

ZqWebpageProviderView* ZqWebViewContentDecorator::webpageProviderView()
{
    if (!m_webpageProviderView && controller() && controller()->webView()) {
        auto* banner = new ZqWebpageProviderView(controller()->view()->bounds());
        banner->setHidden(true);
        ZqWebView* webView = controller()->webView();
        webView->addSubview(banner);
        webView->sendSubviewToBack(banner);
        banner->lower();
        m_webpageProviderView = banner;
    }
    return m_webpageProviderView;
}

QString ZqWebViewContentDecorator::providerStringWithRequest(const QUrl& url)
{
    if (url.host().isEmpty())
        return {};
    return platform::format(platform::localizedString(QStringLiteral("ZqWebViewController.provider")), url.host());
}

void ZqWebViewContentDecorator::updateProviderText(const QUrl& url)
{
    if (ZqWebpageProviderView* banner = webpageProviderView())
        banner->setText(providerStringWithRequest(url));
}

void ZqWebViewContentDecorator::handleLoadRequestCompletionWithError(const platform::Error* error)
{
    if (controller() && controller()->webView()) {
        const QPointer<ZqWebView> webView(controller()->webView());
        webView->evaluateJavaScript(kReadyStateScript, [webView](const QVariant& state) {
            if (webView && state.toString() == u"interactive")
                webView->evaluateJavaScript(platform::format(kMarkerScript, kZqWebViewProgressCompleteURL));
        });
    }
    if (!ZqWebViewController::isURLLoadingCacelledWithError(error) && m_webviewLoadRequestCompletion)
        m_webviewLoadRequestCompletion();
}

void ZqWebViewContentDecorator::loadView()
{
    if (controller())
        controller()->view()->setBackgroundColor(QColor::fromRgbF(0.741f, 0.741f, 0.76f));
    ZqWebViewDecorator::loadView();
}

void ZqWebViewContentDecorator::viewWillAppear(bool animated)
{
    bridge();
    ZqWebViewDecorator::viewWillAppear(animated);
}

bool ZqWebViewContentDecorator::shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                                           ZqWebViewNavigationType type)
{
    if (!isZqWebViewProgressCompleteURL(request.url))
        updateProviderText(request.url);
    return ZqWebViewDecorator::shouldStartLoadWithRequest(webView, request, type);
}

void ZqWebViewContentDecorator::webViewDidFinishLoad(ZqWebView* webView)
{
    updateProviderText(webView ? webView->requestURL() : QUrl());
    handleLoadRequestCompletionWithError(nullptr);
    ZqWebViewDecorator::webViewDidFinishLoad(webView);
}

void ZqWebViewContentDecorator::didFailLoadWithError(ZqWebView* webView, const platform::Error* error)
{
    updateProviderText(webView ? webView->requestURL() : QUrl());
    handleLoadRequestCompletionWithError(error);
    ZqWebViewDecorator::didFailLoadWithError(webView, error);
}
