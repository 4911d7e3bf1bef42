#pragma once

#include "foundation/network/HTTPRequest.h"
#include "foundation/network/MultipartFormData.h"

#include "platform/Result.h"

#include <QString>
#include <QVariant>

#include <functional>

// Builds requests: the parameters of GET, HEAD and DELETE go into the query string, those of
// the other methods into a JSON body with the content type application/json. Every request
// carries the serializer's default header fields (Accept-Language, User-Agent), its time-out
// and its cookie setting. Configure it before requests are made; building is then safe from
// any thread.
class JSONRequestSerializer {
public:
    using ConstructingBodyBlock = std::function<void(MultipartFormData&)>;

    static inline const QString kErrorDomain = QStringLiteral("tovane.http.serialization.request");

    JSONRequestSerializer();

    double timeoutInterval() const { return m_timeoutInterval; }
    void setTimeoutInterval(double seconds) { m_timeoutInterval = seconds; }
    bool HTTPShouldHandleCookies() const { return m_shouldHandleCookies; }
    void setHTTPShouldHandleCookies(bool handle) { m_shouldHandleCookies = handle; }

    const HTTPHeaderFields& HTTPRequestHeaders() const { return m_headers; }
    // A null value removes the field.
    void setValueForHTTPHeaderField(const QString& value, const QString& name);

    // Fails for a URL text that is not a URL, or parameters that cannot be written as JSON.
    platform::Result<HTTPRequest> requestWithMethod(const QString& method, const QString& URLString,
                                                    const QVariant& parameters) const;

    // A multipart/form-data request: each parameter becomes a form field, then the block adds
    // its parts.
    platform::Result<HTTPRequest> multipartFormRequestWithMethod(const QString& method, const QString& URLString,
                                                                 const QVariant& parameters,
                                                                 const ConstructingBodyBlock& block) const;

    // The parameters as a query string: keys in order, nested maps as "key[sub]", lists as
    // "key[]", a null value as the bare key, everything percent-encoded.
    static QString queryStringFromParameters(const QVariant& parameters);

private:
    platform::Result<HTTPRequest> baseRequest(const QString& method, const QString& URLString) const;

    double m_timeoutInterval = 60;
    bool m_shouldHandleCookies = true;
    HTTPHeaderFields m_headers;
};
