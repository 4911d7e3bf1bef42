#pragma once

#include "im/net/ISubscribeNotify.h"

#include <QList>

#include <memory>
#include <mutex>
#include <vector>

namespace im {

// The subscription list of the IM service and the dispatch of parsed packets to it.
//
// Each subscription is one entry in an ordered list: a handler and its set of command words.
// A packet goes to every entry whose set holds its command word, first entry first. A handler
// that subscribes twice has two entries and is called twice for a word both name. The list
// holds its handlers strongly.
//
// Dispatch runs on the IM service's queue. Subscribing and unsubscribing may happen on any
// thread, also from inside a handler while a packet is being dispatched: a dispatch walks the
// list as it was when the packet came, skipping entries removed meanwhile, so a handler
// subscribed during a dispatch receives the packets after it, and one unsubscribed during a
// dispatch is not called again, not even for the packet under way.
class IMCommandDispatcher {
    struct Entry;
    using EntryList = std::vector<std::shared_ptr<Entry>>;

public:
    IMCommandDispatcher();
    ~IMCommandDispatcher();
    IMCommandDispatcher(const IMCommandDispatcher&) = delete;
    IMCommandDispatcher& operator=(const IMCommandDispatcher&) = delete;

    // Appends one entry; duplicate words in the list count once.
    void subscribe(std::shared_ptr<ISubscribeNotify> handler, const QList<quint16>& cmdList);
    // Removes every entry of the handler.
    void unsubscribe(const ISubscribeNotify* handler);

    // Hands the packet to the handlers of its command word; answers whether there was one
    // ("cmd:%d no handler" is logged when not).
    bool dispatchIMInPacket(const IMReceivedPacketPtr& packet);
    // Hands packets that came together (an offline fetch) to their handlers, in runs of
    // consecutive packets of one command: each handler of the command gets the whole run
    // (onMessagesArrived()) before the next handler does. Handlers of one command act on
    // different message types, so each still sees its packets in arrival order.
    void dispatchIMInPackets(const QList<IMReceivedPacketPtr>& packets);

private:
    // The handlers' entries as they are now.
    std::shared_ptr<const EntryList> entries();


    std::mutex m_mutex;
    // Replaced whole on every change, so a dispatch holds its snapshot without a lock.
    std::shared_ptr<const EntryList> m_entries;
};

} // namespace im
