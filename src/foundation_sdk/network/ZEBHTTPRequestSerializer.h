#pragma once

#include "foundation/network/JSONRequestSerializer.h"

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// The SDK's request serializers: the request layer's JSON building (parameters of GET, HEAD
// and DELETE in the query string, of the other methods in a JSON body; default header fields,
// time-out, cookie setting) as a class that the SDK's wrapping serializers (URL templates, gzip
// bodies) derive from and wrap. Configure before building; building is then safe from any
// thread.
class ZEBHTTPRequestSerializer {
public:
    using Ptr = std::shared_ptr<const ZEBHTTPRequestSerializer>;

    ZEBHTTPRequestSerializer() = default;
    virtual ~ZEBHTTPRequestSerializer() = default;

    // The header fields, time-out and cookie setting every request of this serializer gets.
    JSONRequestSerializer& settings() { return m_settings; }
    const JSONRequestSerializer& settings() const { return m_settings; }

    // Builds a request for the method and URL text with the parameters.
    virtual platform::Result<HTTPRequest> requestWithMethod(const QString& method, const QString& URLString,
                                                            const QVariant& parameters) const;

    // Serialises the parameters into an already built request (query or JSON body, as
    // requestWithMethod() does), adding this serializer's default header fields where the
    // request has none of its own.
    virtual platform::Result<HTTPRequest> requestBySerializingRequest(const HTTPRequest& request,
                                                                      const QVariant& parameters) const;

    // Appends the components to the URL text as one path component (even positions escaped
    // as a query field, odd ones as a query value, no separator between them) and builds the
    // request with requestWithMethod().
    platform::Result<HTTPRequest> requestWithMethod(const QString& method, const QString& URLString,
                                                    const QStringList& resourcePathComponents,
                                                    const QVariant& parameters) const;

    // A new serializer of the same kind sharing any inner serializer; settings and bound
    // arguments are not copied.
    virtual std::shared_ptr<ZEBHTTPRequestSerializer> copy() const;

private:
    JSONRequestSerializer m_settings;
};
