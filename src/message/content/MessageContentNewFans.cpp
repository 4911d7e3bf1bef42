#include "message/content/MessageContentNewFans.h"

#include "message/content/detail/ContentValues.h"

std::shared_ptr<MessageContentNewFans> MessageContentNewFans::parserMessageContent(const MsgBasePtr& record)
{
    using namespace content_values;
    if (!record)
        return nullptr;
    const QVariantMap body = object(parseObject(record->text), QStringLiteral("msgbody"));
    auto notice = std::make_shared<MessageContentNewFans>();
    notice->fansUid = unsignedInteger(body, QStringLiteral("fans_uid"));
    notice->type = text(body, QStringLiteral("msg_desc")) == u"followed" ? 0 : 1;
    return notice;
}
