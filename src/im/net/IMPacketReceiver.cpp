#include "im/net/IMPacketReceiver.h"

#include "im/logic/parser/IMInPacketParser.h"

#include "platform/Log.h"

namespace im {

IMPacketReceiver::IMPacketReceiver(quint32 maxBodyLength)
    : m_framer(maxBodyLength)
{
}

void IMPacketReceiver::reset()
{
    m_framer.reset();
    ++m_generation;
}

platform::Status IMPacketReceiver::receive(const QByteArray& bytes, const Handler& handler)
{
    const quint64 generation = m_generation;
    m_framer.append(bytes);
    IMInPacket packet;
    for (;;) {
        switch (m_framer.next(packet)) {
        case IMPacketFramer::Outcome::NeedMore:
            return {};
        case IMPacketFramer::Outcome::BadMark:
            return platform::Error::make(kErrorDomain, BadMark, QStringLiteral("bad packet mark"));
        case IMPacketFramer::Outcome::TooLong:
            return platform::Error::make(kErrorDomain, BodyTooLong, QStringLiteral("packet body above the cap"));
        case IMPacketFramer::Outcome::Packet:
            break;
        }
        const IMReceivedPacketPtr parsed = IMInPacketParser::parse(packet);
        if (!parsed) {
            LOG_ERROR("dispatch fail %d", int(packet.header.wCmd));
            continue;
        }
        handler(parsed);
        if (m_generation != generation)
            return {};
    }
}

} // namespace im
