#pragma once

#include "im/model/IMMessagePackets.h"

#include <QList>

#include <optional>

namespace im {

// The offline messages of one fetch, collected page by page until the last page says the
// fetch is complete. Pages of status 206 are taken in; the last page (200) is taken in too and
// hands out everything collected, newest received first, so the handlers get the last message
// the server sent first. A page of any other status leaves the collection as it is.
//
// Messages whose stored command this client does not read are skipped. Used on the IM
// service's queue.
class IMOfflineMsgsCache {
public:
    // The messages to dispatch when this was the last page; nothing otherwise.
    std::optional<QList<IMReceivedPacketPtr>> take(const IMOfflineMsg& page);
    void clear() { m_messages.clear(); }
    qsizetype size() const { return m_messages.size(); }

private:
    void collect(const IMOfflineMsg& page);

    QList<IMReceivedPacketPtr> m_messages; // newest received first
};

} // namespace im
