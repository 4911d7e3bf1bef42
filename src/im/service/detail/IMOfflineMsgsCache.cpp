#include "im/service/detail/IMOfflineMsgsCache.h"

#include "im/net/IMCommand.h"

#include <utility>

namespace im {

std::optional<QList<IMReceivedPacketPtr>> IMOfflineMsgsCache::take(const IMOfflineMsg& page)
{
    const quint16 status = page.header.wStatusCode;
    if (status == kIMStatusPartial) {
        collect(page);
        return std::nullopt;
    }
    if (status != kIMStatusSuccess)
        return std::nullopt;
    // The last page's own messages count as much as the others': a server that fills it
    // must not lose them.
    collect(page);
    return std::exchange(m_messages, {});
}

void IMOfflineMsgsCache::collect(const IMOfflineMsg& page)
{
    // Prepending one at a time reverses the order; QList keeps room at its front, so a burst
    // of pages costs time in proportion to its messages.
    for (const IMOfflineMsgDesc& message : page.msgs) {
        if (!message.msg_content)
            continue;
        if (auto* extra = dynamic_cast<IMOfflineMsgExtra*>(message.msg_content.get()))
            extra->oms_id = message.msg_id;
        m_messages.prepend(message.msg_content);
    }
}

} // namespace im
