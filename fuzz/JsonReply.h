// The input of the targets that read servers' JSON replies: one byte that picks the decoder,
// then the reply's body, parsed by the JSON response serializer as a request's reply is (exact
// 64-bit integers; an empty or unparsable body gives nothing to decode).
#pragma once

#include "foundation/network/HTTPResponseSerializer.h"

#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace fuzz {

using ReplyDecoder = std::function<void(const QVariant& reply)>;

inline std::optional<QVariant> parsedReply(const QByteArray& body)
{
    static const JSONResponseSerializer serializer;
    HTTPResponse response;
    response.statusCode = 200;
    response.headerFields.insert(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    std::optional<platform::Error> error;
    QVariant reply = serializer.responseObjectForResponse(response, body, error);
    if (error || !reply.isValid())
        return std::nullopt;
    return reply;
}

// Hands the reply to the decoder its first byte picks; a decoder that also takes the body's
// bytes (to read what parsing loses, such as the order of members) gets them too.
template<typename Decoder = ReplyDecoder>
void routeReply(const uint8_t* data, size_t size, const std::vector<Decoder>& decoders)
{
    if (size == 0 || decoders.empty())
        return;
    const QByteArray body(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    const std::optional<QVariant> reply = parsedReply(body);
    if (!reply)
        return;
    const Decoder& decoder = decoders[data[0] % decoders.size()];
    if constexpr (std::is_invocable_v<Decoder, const QVariant&, const QByteArray&>)
        decoder(*reply, body);
    else
        decoder(*reply);
}

// A property every decoded record keeps: a broken one stops the run.
inline void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace fuzz
