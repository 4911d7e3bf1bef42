#pragma once

#include "chat/controller/MessageDecorator.h"

#include "message/MsgBase.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace chat_detail {

// Runs `decide` on the main queue 0.3 s after a forwarding screen's first load, while the link
// still lives (the screen left within that time forwards nothing). Counted, on the shared clock.
void afterForwardingWait(const std::shared_ptr<MessageDecorator>& link, std::function<void(MessageDecorator&)> decide);

// A copy of a voice clip's WAV file under a new name beside it, unique so that forwarding the
// same clip again never meets the copy of an earlier forward; nothing when the copy failed.
// Any thread but the main one.
std::optional<QString> copyVoiceForForwarding(const QString& wavPath);

// Copies the voice clip on "global_serial_queue" and hands the copy to `send` on the main
// queue; a failed copy shows the failure toast and sends nothing.
void forwardVoice(const MsgBasePtr& message, std::function<void(const QString& copy)> send);

} // namespace chat_detail
