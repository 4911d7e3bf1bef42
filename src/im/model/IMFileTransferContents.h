#pragma once

#include "im/model/IMReceivedPacket.h"

namespace im {

// The typed contents of a file-transfer message (IMMessageArrive::content).

// The fields an offer of a file carries, live or stored.
struct IMMessageFileOffer : IMMessageContent {
    IMText session_id;
    quint8 file_type = 0;
    quint8 compression = 0;
    IMText file_name;
    quint64 file_size = 0;
    IMText file_hash;
};

// Type 1001.
struct IMMessageOfferRequest : IMMessageFileOffer {};

// Type 1006.
struct IMMessageClose : IMMessageContent {
    IMText session_id;
    quint8 result = 0;
};

// Type 1007: a file left on the file server for the receiver.
struct IMMessageOfferOfflineFile : IMMessageFileOffer {
    IMText file_owner;
    IMText file_key;
    IMText file_info;
    quint64 compress_size = 0;
};

} // namespace im
