#pragma once

#include "message/MsgBase.h"
#include "message/content/MessageContent.h"

// A new-follower notice (application 45, code "5060"), read by the followers service.
class MessageContentNewFans : public MessageContent {
public:
    // From the record's JSON text and the JSON of its "msgbody"; nothing for no record.
    static std::shared_ptr<MessageContentNewFans> parserMessageContent(const MsgBasePtr& record);

    // 0 when the notice says the user was followed ("followed"), 1 for any other notice.
    qint64 type = 0;
    quint64 fansUid = 0;
};
