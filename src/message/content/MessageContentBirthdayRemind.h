#pragma once

#include "message/content/MessageContent.h"

#include <QString>

// A birthday reminder: whose birthday it is and the reminder's text.
class MessageContentBirthdayRemind : public MessageContent {
public:
    // From the JSON body: "uid", "name" and "content"; a body that is no object leaves them empty.
    static std::shared_ptr<MessageContentBirthdayRemind> parserMessageContent(const QString& json);

    QString content;
    QString name;
    quint64 uid = 0;
};
