#pragma once

#include "forum_sdk/core/ForumUserInfo.h"

#include <QtGlobal>

// One praise of a post or news item: who gave it and when.
struct ForumPraiseInfo {
    ForumUserInfo user;
    quint64 time = 0; // milliseconds since 1970
};
