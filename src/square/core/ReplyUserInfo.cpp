#include "square/core/ReplyUserInfo.h"

ReplyUserInfo::~ReplyUserInfo() = default;
