#pragma once

#include <functional>
#include <memory>

class MsgBase;

// The decoded, display-ready content of a message, which its record owns (`MsgBase::content`).
// The content points back at its record without owning it, so the two never keep each other
// alive: `parentMessage()` is empty once the record is gone.
//
// Every kind is made by a static parse operation of its own that answers a new content, or
// nothing when its argument is not of the kind it reads; a missing member leaves a field empty.
// Parsing never sets the parent: the decoder does that right after.
//
// The chat cells read the fields and keep the row height here. The fields are not locked:
// after the parse, only the main thread reads and writes them.
class MessageContent {
public:
    virtual ~MessageContent() = default;

    std::shared_ptr<MsgBase> parentMessage() const { return m_parentMessage.lock(); }
    // Kinds that act when they learn their record (the community notices) override it and call
    // the base first.
    virtual void setParentMessage(const std::shared_ptr<MsgBase>& message) { m_parentMessage = message; }

    // The cached height of the chat row, in points; 0 until a cell has measured it.
    double cellHeight() const { return m_cellHeight; }
    void setCellHeight(double height) { m_cellHeight = height; }
    // Set when something that changes the row's layout arrived (a downloaded picture), so the
    // cached height is stale.
    bool needRecalculateHeight() const { return m_needRecalculateHeight; }
    void setNeedRecalculateHeight(bool needed) { m_needRecalculateHeight = needed; }

    // The row height under the cache rule every cell follows: the cached height while it is
    // above 0 and not stale; otherwise `measure` runs, and its answer is cached and marked fresh.
    double heightForCell(const std::function<double()>& measure);

private:
    std::weak_ptr<MsgBase> m_parentMessage;
    double m_cellHeight = 0;
    bool m_needRecalculateHeight = false;
};

using MessageContentPtr = std::shared_ptr<MessageContent>;
