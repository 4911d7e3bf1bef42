#include "message/content/MessageContentText.h"

#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"

std::shared_ptr<MessageContentPlainText> MessageContentPlainText::parserMessageContent(const QString& text)
{
    auto content = std::make_shared<MessageContentPlainText>();
    content->plainText = text;
    return content;
}

std::shared_ptr<MessageContentRichText> MessageContentRichText::parserMessageContent(const QStringList& decodedParts)
{
    auto content = std::make_shared<MessageContentRichText>();
    content->decodeMessageArray = decodedParts;
    content->decodeHtmlText = ChatMsgProcess::htmlFromArrData(decodedParts);
    return content;
}

std::shared_ptr<MessageContentRichText> MessageContentRichText::parserMessageContent(const MsgBasePtr& record)
{
    const auto chat = std::dynamic_pointer_cast<ChatMsg>(record);
    if (!chat)
        return nullptr;
    auto content = std::make_shared<MessageContentRichText>();
    content->decodeHtmlText = ChatMsgProcess::displayStingWithAppid(chat->appId, chat->appCode, chat->decodeText, true);
    return content;
}

std::shared_ptr<MessageContentRichText> MessageContentRichText::parseAppMsgWithAppid(quint32 appId, const QString& appCode,
                                                                                     const QString& msgBody)
{
    auto content = std::make_shared<MessageContentRichText>();
    content->decodeHtmlText = ChatMsgProcess::displayStingWithAppid(appId, appCode, msgBody, true);
    return content;
}

qint64 MessageContentRichText::indexOfPictures(const QString& key) const
{
    const qsizetype at = pictures.indexOf(key);
    return at < 0 ? kNotFound : qint64(at);
}
