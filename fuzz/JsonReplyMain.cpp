// The entry points of the JSON reply targets: each input parsed as a reply and handed to the
// decoder of the target's table (JsonReply.h) that its first byte picks.
#include "JsonReply.h"
#include "SourceResources.h"

#include "foundation/network/HTTPResponseSerializer.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

std::optional<QVariant> parsedReply(const QByteArray& body)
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (fuzz::kReplySetUp == fuzz::ReplySetUp::RichText)
        fuzz::startWithSourceResources();
    else
        fuzz_set_up::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<fuzz::ReplyDecoder>& decoders = fuzz::replyDecoders();
    if (size == 0 || decoders.empty())
        return 0;
    const QByteArray body(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    if (const std::optional<QVariant> reply = parsedReply(body))
        decoders[data[0] % decoders.size()](*reply, body);
    return 0;
}
