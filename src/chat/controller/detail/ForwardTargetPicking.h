#pragma once

#include "message/MsgBase.h"

class MessageViewController;

namespace chat_detail {

// Pushes the address book's receiver picker over the chat screen. A chosen person or group is
// confirmed in an alert ("确定发送给:" and the name); on send the chat with that receiver
// replaces the current one above the stack's first screen and forwards the message there.
// Without an installed picker nothing opens. Main thread.
void pickForwardTarget(MessageViewController* screen, const MsgBasePtr& message);

} // namespace chat_detail
