#pragma once

#include "message/content/MessageContent.h"

#include <QString>

// A microblog significance notice, kept as its text until the friend dynamics are built.
class MessageContentDynamic : public MessageContent {
public:
    static std::shared_ptr<MessageContentDynamic> parserMessageContent(const QString& text)
    {
        auto content = std::make_shared<MessageContentDynamic>();
        content->text = text;
        return content;
    }

    QString text;
};
