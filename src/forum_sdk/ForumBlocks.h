#pragma once

#include "platform/Error.h"

#include <functional>

// The blocks of the forum requests and services. They run on the main queue.
template<typename T>
using ForumSuccessBlock = std::function<void(const T& result)>;
// A success that carries nothing.
using ForumDoneBlock = std::function<void()>;
using ForumFailureBlock = std::function<void(const platform::Error& error)>;
