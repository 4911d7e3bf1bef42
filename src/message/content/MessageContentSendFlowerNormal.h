#pragma once

#include "message/content/MessageContentText.h"

#include <QVariantMap>

// A flower notice that names no sender: its greeting with smileys.
class MessageContentSendFlowerNormal : public MessageContentRichText {
public:
    // From the body's object: "type" and the greeting under "content".
    static std::shared_ptr<MessageContentSendFlowerNormal> parserMessageWithContent(const QVariantMap& body);

    // The flower message's kind; 0 when the body has none.
    qint64 type = 0;
};
