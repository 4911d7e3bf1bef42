#pragma once

#include "message/MsgBase.h"

#include <functional>

// The send of a record whose content carries a file (voice, picture), shared by the one-to-one
// and group records: the file is uploaded first (on the default global queue, or on the caller's
// thread for the waiting form); the send cache and a failure's write-back run on
// "IMService.queue".
namespace media_send {

// What a record kind sends through (its message service).
struct Sender {
    std::function<void(const MsgBasePtr&)> asyncSendMessage;
    std::function<void(const MsgBasePtr&, quint64 key)> setCacheMessage;
    std::function<void(quint64 key)> removeCacheMessage;
};

// Sends the record: at once when its content needs no upload; after the upload otherwise (the
// record kept in the send cache meanwhile; a failed upload leaves it in state 2, written back
// and out of the cache). A voice record without its AMR file, or a picture record without a
// key, cannot be sent: it goes to state 2 and is written back.
void sendMessage(const MsgBasePtr& record, const Sender& sender);

// The same send with the upload run on the calling thread: returns once the upload has answered
// and the record is handed to the IM sender (or failed), so records sent this way one after
// another on one thread upload one after another and reach the link in that order.
void sendMessageWaiting(const MsgBasePtr& record, const Sender& sender);

} // namespace media_send
