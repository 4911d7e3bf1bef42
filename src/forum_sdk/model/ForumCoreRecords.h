#pragma once

// The key tables of the records that the lower layers share (forum_sdk_core).

#include "forum_sdk/model/ForumBaseModel.h"

#include "forum_sdk/core/ForumBussinesErrorInfo.h"
#include "forum_sdk/core/ForumPraiseList.h"
#include "forum_sdk/core/ForumUserInfo.h"

namespace forum {

template<>
struct RecordKeys<ForumUserInfo> {
    static std::vector<ZEBJSONProperty<ForumUserInfo>> JSONKeyPathsByPropertyKey();
};

template<>
struct RecordKeys<ForumPraiseInfo> {
    static std::vector<ZEBJSONProperty<ForumPraiseInfo>> JSONKeyPathsByPropertyKey();
};

template<>
struct RecordKeys<ForumPraiseList> {
    static std::vector<ZEBJSONProperty<ForumPraiseList>> JSONKeyPathsByPropertyKey();
};

// "code" is text; a server that writes it as a number gives its decimal text.
template<>
struct RecordKeys<ForumBussinesErrorInfo> {
    static std::vector<ZEBJSONProperty<ForumBussinesErrorInfo>> JSONKeyPathsByPropertyKey();
};

} // namespace forum
