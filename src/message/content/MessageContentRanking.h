#pragma once

#include "message/content/MessageContent.h"

#include <QString>

// A ranking notice, kept as the body it came with; the ranking cell reads it.
class MessageContentRanking : public MessageContent {
public:
    static std::shared_ptr<MessageContentRanking> parserMessageContent(const QString& body)
    {
        auto content = std::make_shared<MessageContentRanking>();
        content->strAppMsg = body;
        return content;
    }

    QString strAppMsg;
};
