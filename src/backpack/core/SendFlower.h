#pragma once

#include "backpack/core/BpItemIds.h"

#include <QList>
#include <QMetaType>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>

// The reply of giving flowers: the giver's flower entries after the send (the first one's
// `amount` is the giver's remaining count), the receiver's new total, the server's time, and the
// result messages: element 0 {"type", "msg"} for the success toast, a second {"msg"} when the
// day's flower task is complete.
struct SendFlower {
    QList<BpItemIds> itemids;
    std::int64_t flowerReceiveNum = 0;
    std::uint64_t serverTime = 0;
    QVariantList msgData;

    // The record of a "useitem" reply with its "sendflower" object.
    static SendFlower instanceFromJsonOfDict(const QVariantMap& reply);
};

Q_DECLARE_METATYPE(SendFlower)
