#pragma once

#include "message/ChatMsgProcess.h"

#include "platform/Bundle.h"

namespace message_strings {

// A text of the message module's string table.
inline QString localized(const QString& key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, ChatMsgProcess::kStringTable);
}

} // namespace message_strings
