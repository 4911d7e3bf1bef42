#pragma once

#include <QtGlobal>

#include <functional>

namespace im {

// Where the IM protocol reads the current user's id: the header of every packet the client
// builds carries it, and so do the headers the parser makes for stored offline packets.
//
// The user module installs its source at start-up (before the first packet is built); until
// then the id is 0. Thread-safe: builders run on any thread.
class IMCurrentUser {
public:
    static void setUidSource(std::function<quint64()> source);
    static quint64 uid();
};

} // namespace im
