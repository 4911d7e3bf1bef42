#pragma once

#include "forum_sdk/model/ForumListPages.h"
#include "forum_sdk/model/ForumMessageBoxModels.h"
#include "forum_sdk/service/ForumServiceProtocol.h"

// The message boxes and their unread counters. Its requests are not kept: a stop of the SDK lets
// them finish. Every operation is optional; the defaults do nothing.
class ForumMessageBoxServiceProtocol : public ForumServiceProtocol {
public:
    virtual void getUnreadCountWithSuccess(ForumSuccessBlock<std::shared_ptr<ForumUnreadCounter>>, ForumFailureBlock) {}
    virtual void getMyReceiveReplyListWithPage(quint64 /*page*/, quint64 /*size*/,
                                               ForumSuccessBlock<std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveReply>>>,
                                               ForumFailureBlock)
    {
    }
    virtual void getLatestMyReceivePraiseListWithsize(quint64 /*size*/,
                                                      ForumSuccessBlock<std::shared_ptr<ForumMyReceivePraiseList>>,
                                                      ForumFailureBlock)
    {
    }
    // The next older page: `earlierThan` is the minTimestamp of the page before.
    virtual void getMoreMyReceivePraiseListWithsize(quint64 /*size*/, quint64 /*earlierThan*/,
                                                    ForumSuccessBlock<std::shared_ptr<ForumMyReceivePraiseList>>,
                                                    ForumFailureBlock)
    {
    }
    virtual void getMyReceiveMentionListWithPage(quint64 /*page*/, quint64 /*size*/,
                                                 ForumSuccessBlock<std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveMention>>>,
                                                 ForumFailureBlock)
    {
    }
};
