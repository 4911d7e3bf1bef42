#include "foundation_sdk/network/ZEBHTTPRequestSerializer.h"

#include "foundation_sdk/network/ZEBQueryStringPair.h"

platform::Result<HTTPRequest> ZEBHTTPRequestSerializer::requestWithMethod(const QString& method,
                                                                         const QString& URLString,
                                                                         const QVariant& parameters) const
{
    return m_settings.requestWithMethod(method, URLString, parameters);
}

platform::Result<HTTPRequest> ZEBHTTPRequestSerializer::requestBySerializingRequest(const HTTPRequest& request,
                                                                                   const QVariant& parameters) const
{
    platform::Result<HTTPRequest> built =
        m_settings.requestWithMethod(request.method, request.url.toString(QUrl::FullyEncoded), parameters);
    if (!built)
        return built;
    HTTPRequest serialized = request;
    serialized.url = built.value().url;
    if (!built.value().body.isEmpty())
        serialized.body = built.value().body;
    // The request's own fields win over the serializer's defaults.
    const HTTPHeaderFields& defaults = built.value().headerFields;
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        if (serialized.valueForHTTPHeaderField(it.key()).isNull())
            serialized.setValueForHTTPHeaderField(it.value(), it.key());
    }
    return serialized;
}

platform::Result<HTTPRequest> ZEBHTTPRequestSerializer::requestWithMethod(const QString& method,
                                                                         const QString& URLString,
                                                                         const QStringList& resourcePathComponents,
                                                                         const QVariant& parameters) const
{
    QString joined = URLString;
    if (!resourcePathComponents.isEmpty()) {
        QString path;
        for (qsizetype i = 0; i < resourcePathComponents.size(); ++i) {
            path += i % 2 == 0 ? zeb_percentEscapedQueryField(resourcePathComponents[i])
                               : zeb_percentEscapedQueryValue(resourcePathComponents[i]);
        }
        // Path joining: exactly one "/" between the URL text and the component.
        while (joined.endsWith(u'/'))
            joined.chop(1);
        joined += u'/' + path;
    }
    return requestWithMethod(method, joined, parameters);
}

std::shared_ptr<ZEBHTTPRequestSerializer> ZEBHTTPRequestSerializer::copy() const
{
    return std::make_shared<ZEBHTTPRequestSerializer>();
}
