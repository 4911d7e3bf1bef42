#include "devserver/core/detail/ItemsRequest.h"

namespace devserver::detail::ItemsRequest {

namespace {

constexpr qint64 kMostAtOnce = 1000000;
const QByteArray kAmrMagic = "#!AMR\n";

} // namespace

qint64 amount(JsonReader& reader)
{
    const qint64 amount = reader.integer(QStringLiteral("amount"));
    if (reader.ok() && (amount < 1 || amount > kMostAtOnce))
        reader.fail(QStringLiteral("amount 须在 1 到 1000000 之间"));
    return amount;
}

std::optional<QByteArray> voice(JsonReader& reader)
{
    if (!reader.has(QStringLiteral("voicedata")))
        return QByteArray();
    const QString text = reader.text(QStringLiteral("voicedata"));
    // Standard Base64 comes in whole groups of four: anything else was cut short.
    if (!reader.ok() || text.size() % 4 != 0)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || !decoded.decoded.startsWith(kAmrMagic))
        return std::nullopt;
    return decoded.decoded;
}

} // namespace devserver::detail::ItemsRequest
