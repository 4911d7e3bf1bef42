#pragma once

#include <cstdint>

class UIViewController;

namespace welcome_chat {

// A new one-to-one chat with the user (unit 0) from the IM module, or none without it. Main thread.
UIViewController* chatWith(std::uint64_t uid);

} // namespace welcome_chat
