#pragma once

#include "platform/Installable.h"

#include <QString>

#include <cstdint>

// The acknowledgements of stored application messages, for the modules below the application
// centre that open an application's messages on a screen of their own (the friend
// recommendations, the juniors' applications). The application centre installs the one that
// answers over the IM link at start-up; until then current() is null and nothing is
// acknowledged. Tests install a recording one.
//
// Both calls read and write the message store and the IM socket: call them on a global queue,
// never on the main one.
class AppMsgAcknowledger : public platform::Installable<AppMsgAcknowledger> {
public:
    virtual ~AppMsgAcknowledger() = default;

    // Every unacknowledged stored message of the application acknowledged to the server, then
    // all of its messages marked acknowledged and read (only read when a packet did not go out,
    // so the next opening sends again). Answers whether they were marked acknowledged.
    virtual bool AckAppMsgWithAppId(std::uint32_t appId, const QString& appCode) = 0;
    // One stored message of the application by row id, the same way; nothing without that row.
    virtual bool AckAppMsgWithId(std::uint64_t rowId, std::uint32_t appId, const QString& appCode) = 0;
};
