#pragma once

#include "foundation_sdk/network/ZEBHTTPRequestSerializer.h"

#include <optional>

// Wraps another request serializer: the inner one builds the request, this one compresses its
// body with gzip and marks it "Content-Encoding: gzip". Its own default header fields go on
// the request where the inner serializer set none. A body that cannot be compressed goes
// uncompressed, without the mark, together with the compression error.
class ZEBGzipRequestSerializer : public ZEBHTTPRequestSerializer {
public:
    static std::shared_ptr<ZEBGzipRequestSerializer> serializerWithSerializer(Ptr serializer);

    Ptr serializer() const { return m_serializer; }
    void setSerializer(Ptr serializer) { m_serializer = std::move(serializer); }

    // The request and, when the inner serializer or the compression failed, that error. The
    // request is none only when the inner serializer built none.
    struct Serialized {
        std::optional<HTTPRequest> request;
        std::optional<platform::Error> error;
    };
    Serialized serializedRequest(const HTTPRequest& request, const QVariant& parameters) const;

    using ZEBHTTPRequestSerializer::requestWithMethod;
    platform::Result<HTTPRequest> requestWithMethod(const QString& method, const QString& URLString,
                                                    const QVariant& parameters) const override;
    // Fails only when the inner serializer does; a body that cannot be compressed is sent
    // uncompressed (serializedRequest() tells the compression error).
    platform::Result<HTTPRequest> requestBySerializingRequest(const HTTPRequest& request,
                                                              const QVariant& parameters) const override;
    std::shared_ptr<ZEBHTTPRequestSerializer> copy() const override;

private:
    const ZEBHTTPRequestSerializer& inner() const;

    Ptr m_serializer; // configure before building
};
