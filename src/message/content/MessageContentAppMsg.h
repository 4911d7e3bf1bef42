#pragma once

#include "message/content/MessageContentText.h"

// A general application message (also a lottery sentence): its text with smileys.
class MessageContentAppMsg : public MessageContentRichText {
public:
    static std::shared_ptr<MessageContentAppMsg> parserMessageWithContent(const QString& text);
};
