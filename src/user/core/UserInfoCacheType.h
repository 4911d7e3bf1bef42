#pragma once

#include "user/core/DetailUserInfo.h"

#include "platform/Error.h"

#include <functional>
#include <optional>

// Where a looked-up profile came from. None means the lookup failed: the error says why, and it
// is empty when the server sent no profile fields at all.
enum class UserInfoCacheType : int { None = 0, Database = 1, Server = 2, Memory = 3 };

// The answer of an asynchronous profile lookup: the record (or null), its source and the error.
using UserInfoCompletion =
    std::function<void(const DetailUserInfoPtr& info, UserInfoCacheType source, const std::optional<platform::Error>& error)>;
