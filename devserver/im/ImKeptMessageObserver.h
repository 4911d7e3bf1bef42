#pragma once

#include <QtGlobal>

namespace devserver::im {

// Told when a server message (31) pushed with a tag is kept for its recipient and when an
// acknowledgement takes it out (30030, 30001, 36869, 36877). Untagged messages, and messages
// pushed live only, are never told.
//
// The IM server calls it on its own queue, so an implementation must be thread-safe on its own
// and must never wait for another queue: the rest of the backend reads what it keeps without
// asking the IM server, and the IM server never waits for the rest of the backend here.
class ImKeptMessageObserver {
public:
    virtual ~ImKeptMessageObserver() = default;

    virtual void kept(quint64 uid, quint64 tag) = 0;
    virtual void acknowledged(quint64 uid, quint64 tag) = 0;
};

} // namespace devserver::im
