#pragma once

#include "square/model/CommunityLists.h"

#include "ui_framework/model/CommonList.h"
#include "ui_framework/model/ZqBaseModel.h"

#include <memory>

// The comments and praises of one news item as one load gives them, newest first.
struct CommentReplyPraise : ZqBaseModel {
    // `total` is the server's number of praises; `list` holds PraiseInfo records.
    std::shared_ptr<PraiseList> praiseList;
    // `total` is the server's number of comments; `list` holds CommentWithRecentReply records.
    std::shared_ptr<CommonList> commentList;
};
