#pragma once

#include "chat/controller/RecentHandler.h"

// The link of the public-service account rows (kinds 4004 and 4005) in the conversation list's
// handler chain. The public-service module has not joined the application yet, so no such row
// is ever stored: the link passes every row and call on.
class PublicRecentHandler : public RecentHandler {
public:
    using RecentHandler::RecentHandler;
};
