#pragma once

#include "message/content/MessageContent.h"

#include <QString>

// An application card: a title and a summary line from the body's "app" element.
class MessageContentAppCard : public MessageContent {
public:
    // Whether the XML body's first "//body//app" element is of the business "APP_CARD".
    static bool isAppCardMsg(const QString& xml);
    static std::shared_ptr<MessageContentAppCard> parserMessageWithXMLContent(const QString& xml);

    QString title;
    QString summary;
};
