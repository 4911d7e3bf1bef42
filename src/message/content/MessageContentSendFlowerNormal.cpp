#include "message/content/MessageContentSendFlowerNormal.h"

#include "message/ChatMsgProcess.h"
#include "message/content/detail/ContentValues.h"

std::shared_ptr<MessageContentSendFlowerNormal> MessageContentSendFlowerNormal::parserMessageWithContent(const QVariantMap& body)
{
    auto content = std::make_shared<MessageContentSendFlowerNormal>();
    content->type = content_values::integer(body, QStringLiteral("type"));
    content->document = std::make_shared<STDocument>(
        ChatMsgProcess::separateFaceElements(content_values::text(body, QStringLiteral("content"))));
    return content;
}
