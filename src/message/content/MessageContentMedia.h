#pragma once

#include "message/content/MessageContent.h"

#include <QString>

// One picture sent on its own, named by its key on the file server.
class MessageContentPicture : public MessageContent {
public:
    static std::shared_ptr<MessageContentPicture> parserMessageContent(const QString& key)
    {
        auto content = std::make_shared<MessageContentPicture>();
        content->pictureKey = key;
        return content;
    }

    QString pictureKey;
};

// One animated picture sent on its own.
class MessageContentGif : public MessageContent {
public:
    static std::shared_ptr<MessageContentGif> parserMessageContent(const QString& key)
    {
        auto content = std::make_shared<MessageContentGif>();
        content->gifKey = key;
        return content;
    }

    QString gifKey;
};

// One sticker of the extended smiley sets sent on its own.
class MessageContentCat : public MessageContent {
public:
    static std::shared_ptr<MessageContentCat> parserMessageContent(const QString& smileyId)
    {
        auto content = std::make_shared<MessageContentCat>();
        content->smileyId = smileyId;
        return content;
    }

    QString smileyId;
};

// A voice message: the members of its JSON text. Unreadable JSON leaves them empty.
class MessageContentAudio : public MessageContent {
public:
    static std::shared_ptr<MessageContentAudio> parserMessageContent(const QString& voiceJson);

    QString key;
    QString owner;
    quint32 duration = 0;
    quint64 length = 0;
};

// A file or folder message, kept as its description text until the file content is built.
class MessageContentFile : public MessageContent {
public:
    static std::shared_ptr<MessageContentFile> parserMessageContent(const QString& description)
    {
        auto content = std::make_shared<MessageContentFile>();
        content->description = description;
        return content;
    }

    QString description;
};

// Whether a record with this content needs an upload before it can be sent (voice, picture).
bool needsUpload(const MessageContentPtr& content);
