#pragma once

#include "message/MsgBase.h"
#include "message/content/MessageContent.h"

#include <functional>
#include <memory>

namespace chat_detail {

// The record's content when it is of that kind; else nothing.
template <class Content>
std::shared_ptr<Content> contentOf(const MsgBasePtr& message)
{
    return message ? std::dynamic_pointer_cast<Content>(message->content) : nullptr;
}

// The row height kept in the content: `measure` runs only when none is kept yet or the content
// asks to be measured again.
inline double cachedCellHeight(MessageContent& content, const std::function<double()>& measure)
{
    if (content.cellHeight() <= 0 || content.needRecalculateHeight()) {
        content.setCellHeight(measure());
        content.setNeedRecalculateHeight(false);
    }
    return content.cellHeight();
}

} // namespace chat_detail
