#include "foundation/network/JSONRequestSerializer.h"

#include "foundation/category/JsonExt.h"
#include "foundation/network/URLErrors.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLocale>
#include <QSysInfo>

namespace {

// Everything but letters, digits, "-._~" and the "/" and "?" that a query may hold.
QString percentEscaped(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(QByteArrayLiteral("/?")));
}

QString describedValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

void appendPairs(QStringList& pairs, const QString& key, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap(); // keys come sorted
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            appendPairs(pairs, key.isEmpty() ? it.key() : QStringLiteral("%1[%2]").arg(key, it.key()), it.value());
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        for (const QVariant& item : value.toList())
            appendPairs(pairs, key + QStringLiteral("[]"), item);
        return;
    case QMetaType::Nullptr:
        pairs.append(percentEscaped(key));
        return;
    default:
        pairs.append(percentEscaped(key) + QLatin1Char('=') + percentEscaped(describedValue(value)));
    }
}

QString acceptLanguage()
{
    QStringList languages;
    const QStringList preferred = QLocale::system().uiLanguages();
    for (qsizetype i = 0; i < preferred.size() && i < 6; ++i)
        languages.append(QStringLiteral("%1;q=%2").arg(preferred[i]).arg(1.0 - 0.1 * double(i), 0, 'g', 1));
    return languages.isEmpty() ? QStringLiteral("zh-Hans;q=1") : languages.join(QStringLiteral(", "));
}

QString userAgent()
{
    const QString application = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("tovane")
                                                                              : QCoreApplication::applicationName();
    return QStringLiteral("%1/%2 (%3; %4 %5; Scale/2.00)")
        .arg(application, QCoreApplication::applicationVersion(), QSysInfo::prettyProductName(),
             QSysInfo::kernelType(), QSysInfo::kernelVersion());
}

bool parametersGoInQuery(const QString& method)
{
    return method == QLatin1String("GET") || method == QLatin1String("HEAD") || method == QLatin1String("DELETE");
}

} // namespace

JSONRequestSerializer::JSONRequestSerializer()
{
    m_headers.insert(QStringLiteral("Accept-Language"), acceptLanguage());
    m_headers.insert(QStringLiteral("User-Agent"), userAgent());
}

void JSONRequestSerializer::setValueForHTTPHeaderField(const QString& value, const QString& name)
{
    if (value.isNull())
        m_headers.remove(name);
    else
        m_headers.insert(name, value);
}

QString JSONRequestSerializer::queryStringFromParameters(const QVariant& parameters)
{
    QStringList pairs;
    if (parameters.isValid() && parameters.typeId() != QMetaType::Nullptr)
        appendPairs(pairs, QString(), parameters);
    return pairs.join(QLatin1Char('&'));
}

platform::Result<HTTPRequest> JSONRequestSerializer::baseRequest(const QString& method, const QString& URLString) const
{
    const QUrl url(URLString, QUrl::StrictMode);
    if (URLString.isEmpty() || !url.isValid() || url.scheme().isEmpty())
        return URLErrors::make(URLErrors::BadURL, url);
    HTTPRequest request;
    request.method = method;
    request.url = url;
    request.headerFields = m_headers;
    request.timeoutInterval = m_timeoutInterval;
    request.shouldHandleCookies = m_shouldHandleCookies;
    return request;
}

platform::Result<HTTPRequest> JSONRequestSerializer::requestWithMethod(const QString& method, const QString& URLString,
                                                                       const QVariant& parameters) const
{
    auto built = baseRequest(method, URLString);
    if (!built)
        return built;
    HTTPRequest request = std::move(built).value();
    const bool hasParameters = parameters.isValid() && parameters.typeId() != QMetaType::Nullptr;
    if (!hasParameters)
        return request;
    if (parametersGoInQuery(method)) {
        const QString query = queryStringFromParameters(parameters);
        if (!query.isEmpty()) {
            const QString text = request.url.toString(QUrl::FullyEncoded);
            request.url = QUrl(text + (request.url.hasQuery() ? QLatin1Char('&') : QLatin1Char('?')) + query,
                               QUrl::StrictMode);
        }
        return request;
    }
    if (!isValidJSONObject(parameters))
        return platform::Error::make(kErrorDomain, 1, QStringLiteral("The parameters cannot be written as JSON."));
    if (request.valueForHTTPHeaderField(QStringLiteral("Content-Type")).isNull())
        request.setValueForHTTPHeaderField(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
    request.body = QJsonDocument::fromVariant(parameters).toJson(QJsonDocument::Compact);
    return request;
}

platform::Result<HTTPRequest> JSONRequestSerializer::multipartFormRequestWithMethod(
    const QString& method, const QString& URLString, const QVariant& parameters, const ConstructingBodyBlock& block) const
{
    auto built = baseRequest(method, URLString);
    if (!built)
        return built;
    HTTPRequest request = std::move(built).value();
    MultipartFormData form;
    if (parameters.typeId() == QMetaType::QVariantMap) {
        const QVariantMap fields = parameters.toMap();
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            form.appendPartWithFormData(describedValue(it.value()).toUtf8(), it.key());
    }
    if (block)
        block(form);
    request.setValueForHTTPHeaderField(form.contentType(), QStringLiteral("Content-Type"));
    request.body = form.body();
    return request;
}
