#pragma once

#include "find_friend/model/SearchUserInfoModel.h"

#include "ui_framework/model/ZqBaseModel.h"

#include "foundation_sdk/model/ZEBModelClass.h"

#include <memory>
#include <vector>

// The reply of a keyword search that found a list: the server's count and the people.
struct SearchUserList : ZqBaseModel {
    quint64 total = 0;
    std::vector<std::shared_ptr<SearchUserInfoModel>> users;

    static std::vector<ZEBJSONProperty<SearchUserList>> JSONKeyPathsByPropertyKey();
};
