#include "shell/browser/ZqWebViewController.h"

#include "shell/browser/ZqWebViewContentDecorator.h"
#include "shell/browser/ZqWebViewJavascriptBridge.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {
// The kit's code for a payment still under way; the page hears only final results.
constexpr int kPaymentInProgress = 1;
} // namespace

QString ZqWebViewController::campusCardPayResultText(int code, const QString& errorText, const QVariant& result)
{
    // The keys stop at the first missing value, as the kit's own result dictionaries do.
    QJsonObject object{{QStringLiteral("errCode"), code}};
    if (!errorText.isNull()) {
        object.insert(QStringLiteral("errStr"), errorText);
        if (result.isValid() && !result.isNull())
            object.insert(QStringLiteral("result"), QJsonValue::fromVariant(result));
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

void ZqWebViewController::onCampusCardPayResult(int code, const QString& errorText, const QVariant& result)
{
    if (code == kPaymentInProgress)
        return;
    auto* content = dynamic_cast<ZqWebViewContentDecorator*>(m_decoratorController.get());
    if (!content)
        return;
    if (ZqWebViewJavascriptBridge* bridge = content->bridge())
        bridge->callHandler(QStringLiteral("CampusCardPay"), campusCardPayResultText(code, errorText, result));
}
