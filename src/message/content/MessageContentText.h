#pragma once

#include "message/content/MessageContent.h"

#include "richtext/STDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

// Text without pictures, smileys, links or phone numbers.
class MessageContentPlainText : public MessageContent {
public:
    static std::shared_ptr<MessageContentPlainText> parserMessageContent(const QString& text)
    {
        auto content = std::make_shared<MessageContentPlainText>();
        content->text = text;
        return content;
    }

    QString text;
};

// Mixed text: the decoded parts of chat markup (text, "{:key:}" pictures, "<:id:>" smileys)
// with their rich-text elements, or the body of an application message.
class MessageContentRichText : public MessageContent {
public:
    static std::shared_ptr<MessageContentRichText> parserMessageContent(const QStringList& decodedParts)
    {
        auto content = std::make_shared<MessageContentRichText>();
        content->parts = decodedParts;
        return content;
    }
    // An application message's content, kept as its raw body until its decoding is built.
    static std::shared_ptr<MessageContentRichText> parseAppMsgWithAppid(quint32 appId, const QString& appCode,
                                                                         const QString& msgBody)
    {
        auto content = std::make_shared<MessageContentRichText>();
        content->appId = appId;
        content->appCode = appCode;
        content->appMsgBody = msgBody;
        return content;
    }

    QStringList parts;
    QStringList pictures;
    QList<STElementPtr> decodeElements;
    STDocumentPtr document;
    // The HTML a group headline shows.
    QString decodeHtmlText;

    quint32 appId = 0;
    QString appCode;
    QString appMsgBody;
};
