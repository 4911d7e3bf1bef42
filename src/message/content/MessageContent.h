#pragma once

#include <memory>

class MsgBase;

// The decoded content of a message, which its record owns (`MsgBase::content`). The content
// points back at its record without owning it, so the two never keep each other alive.
// The kinds the markup decoder makes are data holders for now; the content models complete
// them (heights, files, rich text).
class MessageContent {
public:
    virtual ~MessageContent() = default;

    std::shared_ptr<MsgBase> parentMessage() const { return m_parentMessage.lock(); }
    void setParentMessage(const std::shared_ptr<MsgBase>& message) { m_parentMessage = message; }

private:
    std::weak_ptr<MsgBase> m_parentMessage;
};

using MessageContentPtr = std::shared_ptr<MessageContent>;
