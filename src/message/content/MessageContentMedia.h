#pragma once

#include "message/content/MessageContent.h"

#include "platform/ObservableProperty.h"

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

    // The voice files of the current key (AudioRequestNet); empty for an unsafe key.
    QString amrFilePath() const;
    QString audioFilePath() const;

    QString key;
    QString owner;
    quint32 duration = 0;
    quint64 length = 0;
    // 0 to 1 while the voice transfer runs; set on the main thread.
    platform::ObservableProperty<double> progress{0.0};
};

// A voice message of a public-service account, fetched from its own address.
class MessageContentPublicSrvAudio : public MessageContentAudio {
public:
    QString urlPath;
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
    // What the file download needs: the server's key, the name the sender gave (its extension
    // names the local file), the announced size and the uploader's id.
    QString key;
    QString fileName;
    quint64 fileSize = 0;
    QString owner;
    // 0 to 1 while the file download runs; set on the main thread.
    platform::ObservableProperty<double> progress{0.0};
};
