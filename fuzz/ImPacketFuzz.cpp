// Fuzzes the receive side of the IM link: the framer and the parser behind it, fed the input as
// a byte stream cut into reads, and the parser and the lookup reply reader fed it directly.
#include "im/logic/parser/IMInPacketParser.h"
#include "im/net/IMPacketReceiver.h"
#include "im/net/IMServerLookup.h"

#include "platform/Log.h"

#include <cstddef>
#include <cstdint>

namespace {

// Small enough that the fuzzer reaches the cap, large enough for real pages.
constexpr quint32 kFuzzMaxBody = 64 * 1024;

bool silenceLogging()
{
    platform::log::removeAllSinks();
    platform::log::setLevel(platform::log::Level::Error);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silenced = silenceLogging();
    Q_UNUSED(silenced);
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    // The stream, cut into reads of a length the first byte picks.
    const qsizetype readLength = 1 + quint8(input[0]);
    im::IMPacketReceiver receiver(kFuzzMaxBody);
    qsizetype handed = 0;
    for (qsizetype at = 1; at < input.size(); at += readLength) {
        const auto status = receiver.receive(input.mid(at, readLength), [&handed](const im::IMReceivedPacketPtr& packet) {
            handed += packet->header.dwLength;
        });
        if (!status.ok())
            break;
    }

    // The first two bytes as a command word, the rest as its body.
    if (input.size() >= 2) {
        im::IMInPacket packet;
        packet.header.dwFlag = im::IMPacketHeader::kFlag;
        packet.header.wCmd = quint16((quint8(input[0]) << 8) | quint8(input[1]));
        packet.body = input.mid(2);
        packet.header.dwLength = quint32(packet.body.size());
        im::IMInPacketParser::parse(packet);
    }

    im::IMServerLookup::parseLBSPacket(input);
    return 0;
}
