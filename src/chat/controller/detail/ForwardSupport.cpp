#include "chat/controller/detail/ForwardSupport.h"

#include "message/content/MessageContentMedia.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <chrono>

namespace chat_detail {

void afterForwardingWait(const std::shared_ptr<MessageDecorator>& link, std::function<void(MessageDecorator&)> decide)
{
    using namespace std::chrono_literals;
    const std::weak_ptr<MessageDecorator> weak = link;
    dispatch_after_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), 300ms, [weak, decide] {
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, decide] {
            if (const std::shared_ptr<MessageDecorator> self = weak.lock())
                decide(*self);
        });
    });
}

std::optional<QString> copyVoiceForForwarding(const QString& wavPath)
{
    QFile source(wavPath);
    if (wavPath.isEmpty() || !source.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QFileInfo info(wavPath);
    QTemporaryFile copy(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-XXXXXX.wav"));
    if (!copy.open())
        return std::nullopt;
    if (copy.write(source.readAll()) != source.size() || !copy.flush()) {
        copy.remove();
        return std::nullopt;
    }
    copy.setAutoRemove(false);
    return copy.fileName();
}

void forwardVoice(const MsgBasePtr& message, std::function<void(const QString& copy)> send)
{
    const auto audio = std::dynamic_pointer_cast<MessageContentAudio>(message->content);
    const QString path = audio ? audio->audioFilePath() : QString();
    dispatch_async_counted(global_serial_queue(), [path, send] {
        const std::optional<QString> copy = copyVoiceForForwarding(path);
        dispatch_async_counted(platform::DispatchQueue::main(), [copy, send] {
            if (copy)
                send(*copy);
            else
                NotifyHUD::presentErrorNotify(platform::localizedString(QStringLiteral("Common_msg_Failed")));
        });
    });
}

} // namespace chat_detail
