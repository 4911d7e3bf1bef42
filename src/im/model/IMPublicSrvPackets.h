#pragma once

#include "im/model/IMReceivedPacket.h"

#include <QList>

namespace im {

// Public-service account packets; the group key names the account.

struct IMPublicSrvC2NStartReceiving : IMReceivedPacket {
    IMGroupKey gKey;
    quint64 last_appmsgid = 0, last_usermsgid = 0;
    quint64 acked_appmsgid = 0, acked_usermsgid = 0;
};

// The answer to a message the user sent to the account.
struct IMPublicSrvC2NReplyMsg : IMReceivedPacket {
    IMGroupKey gKey;
    quint64 msg_id = 0;
};

struct IMPublicSrvN2CMsgDesc {
    quint64 msg_id = 0;
    quint32 msg_time = 0;
    IMText msg_data; // the message as XML text
};

struct IMPublicSrvN2CMsg : IMReceivedPacket {
    IMGroupKey gKey;
    quint16 count = 0; // as sent
    QList<IMPublicSrvN2CMsgDesc> msgs;
};

} // namespace im
