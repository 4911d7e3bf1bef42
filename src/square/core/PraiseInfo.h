#pragma once

#include "square/core/ReplyUserInfo.h"

#include "foundation_sdk/model/ZEBModel.h"

#include <QtGlobal>
#include <memory>

// One praise of a post or news item.
struct PraiseInfo : ZEBModel {
    ~PraiseInfo() override; // out of line: the vtable lives in this library

    std::shared_ptr<ReplyUserInfo> user;
    quint64 time = 0; // milliseconds since 1970, as the forum gives it
};
