#include "message/content/MessageContentAppMsg.h"

#include "message/ChatMsgProcess.h"

std::shared_ptr<MessageContentAppMsg> MessageContentAppMsg::parserMessageWithContent(const QString& text)
{
    auto content = std::make_shared<MessageContentAppMsg>();
    content->document = std::make_shared<STDocument>(ChatMsgProcess::separateFaceElements(text));
    return content;
}
