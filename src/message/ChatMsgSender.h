#pragma once

#include "message/ChatMsg.h"

#include "platform/Installable.h"

#include <QString>

class MessageContentPicture;

// What one-to-one records ask of the IM module's message service: sending, the send cache and
// the builders of voice and forwarded-picture messages. The IM module installs its message
// service at start-up; tests install fakes.
//
// This default is a message service that is never online: a send fails at once (state 2, the
// row written back) on "IMService.queue", the cache keeps nothing and nothing is built.
class ChatMsgSender : public platform::Installable<ChatMsgSender> {
public:
    virtual ~ChatMsgSender() = default;

    // Queues the send on "IMService.queue"; the service sets the send state from there.
    virtual void asyncSendMessage(const ChatMsgPtr& message);
    // Keeps a record being sent under its row id until it is answered, or drops it.
    virtual void setCacheMessage(const ChatMsgPtr& /*message*/, quint64 /*key*/) {}
    virtual void removeCacheMessage(quint64 /*key*/) {}
    // The record still being sent under that row id; none when the service holds none.
    virtual ChatMsgPtr getCacheMessage(quint64 /*key*/) const { return nullptr; }
    // Builds, stores and announces a new voice message from a WAV recording.
    virtual ChatMsgPtr makeAudioMessage(const QString& /*wavPath*/, quint64 /*toUid*/) { return nullptr; }
    // Builds, stores and announces a new picture message reusing an uploaded picture's key.
    virtual ChatMsgPtr makePicMessageFoward(const std::shared_ptr<MessageContentPicture>& /*picture*/,
                                            quint64 /*toUid*/)
    {
        return nullptr;
    }
};
