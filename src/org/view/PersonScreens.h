#pragma once

#include <cstdint>

class UIViewController;

// The screens a person row opens: the person's home page (with an empty name) and a one-to-one
// chat with unit 0. None when the module that makes it is not registered. Main thread.
UIViewController* orgPersonHomeScreen(std::uint64_t uid);
UIViewController* orgPersonChatScreen(std::uint64_t uid);
// One's own home page for one's own id, else a chat.
UIViewController* orgPersonScreen(std::uint64_t uid);
// Pushes the screen from the controller, animated; deletes it when the controller has gone.
void orgPushPersonScreen(UIViewController* from, UIViewController* screen);
