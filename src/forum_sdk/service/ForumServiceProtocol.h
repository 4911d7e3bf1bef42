#pragma once

#include "forum_sdk/ForumBlocks.h"

// The base of the five service faces; it declares nothing of its own. A service's blocks run
// on the main queue; its operations may be called from any thread.
class ForumServiceProtocol {
public:
    virtual ~ForumServiceProtocol() = default;
};
