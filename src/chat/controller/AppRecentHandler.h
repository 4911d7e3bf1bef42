#pragma once

#include "chat/controller/RecentHandler.h"

// The link of the application-message rows (kind 4003), the head of the conversation list's
// handler chain. The application centre knows no application's name or messages yet, so the
// link passes every row and call on.
class AppRecentHandler : public RecentHandler {
public:
    using RecentHandler::RecentHandler;
};
