#pragma once

#include <QString>

namespace im {

// A one-to-one chat message as the application keeps it: who sent it and the text shown for it
// (the markup of its body decoded for display).
struct ChatMsg {
    quint64 fromUid = 0;
    QString decodeText;
};

} // namespace im
