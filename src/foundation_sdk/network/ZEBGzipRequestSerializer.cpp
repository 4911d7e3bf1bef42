#include "foundation_sdk/network/ZEBGzipRequestSerializer.h"

#include "foundation_sdk/category/ZEBDataGzip.h"

std::shared_ptr<ZEBGzipRequestSerializer> ZEBGzipRequestSerializer::serializerWithSerializer(Ptr serializer)
{
    auto made = std::make_shared<ZEBGzipRequestSerializer>();
    made->setSerializer(std::move(serializer));
    return made;
}

const ZEBHTTPRequestSerializer& ZEBGzipRequestSerializer::inner() const
{
    static const ZEBHTTPRequestSerializer plain;
    return m_serializer ? *m_serializer : plain;
}

ZEBGzipRequestSerializer::Serialized ZEBGzipRequestSerializer::serializedRequest(const HTTPRequest& request,
                                                                                const QVariant& parameters) const
{
    Serialized result;
    platform::Result<HTTPRequest> built = inner().requestBySerializingRequest(request, parameters);
    if (!built) {
        result.error = built.error();
        return result;
    }
    HTTPRequest compressed = std::move(built).value();
    const HTTPHeaderFields& defaults = settings().HTTPRequestHeaders();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        if (compressed.valueForHTTPHeaderField(it.key()).isNull())
            compressed.setValueForHTTPHeaderField(it.value(), it.key());
    }
    if (!compressed.body.isEmpty()) {
        platform::Result<QByteArray> body = zeb_dataByGZipCompressing(compressed.body);
        if (body) {
            compressed.body = std::move(body).value();
            compressed.setValueForHTTPHeaderField(QStringLiteral("gzip"), QStringLiteral("Content-Encoding"));
        } else {
            result.error = body.error();
        }
    }
    result.request = std::move(compressed);
    return result;
}

platform::Result<HTTPRequest> ZEBGzipRequestSerializer::requestWithMethod(const QString& method,
                                                                         const QString& URLString,
                                                                         const QVariant& parameters) const
{
    platform::Result<HTTPRequest> built = inner().requestWithMethod(method, URLString, parameters);
    if (!built)
        return built;
    // The parameters are in the request now; serialising adds none again.
    return requestBySerializingRequest(built.value(), QVariant());
}

platform::Result<HTTPRequest> ZEBGzipRequestSerializer::requestBySerializingRequest(const HTTPRequest& request,
                                                                                   const QVariant& parameters) const
{
    Serialized serialized = serializedRequest(request, parameters);
    if (!serialized.request)
        return *serialized.error;
    return std::move(*serialized.request);
}

std::shared_ptr<ZEBHTTPRequestSerializer> ZEBGzipRequestSerializer::copy() const
{
    return serializerWithSerializer(m_serializer);
}
