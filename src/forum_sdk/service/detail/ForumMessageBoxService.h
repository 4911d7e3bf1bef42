#pragma once

#include "forum_sdk/service/ForumMessageBoxServiceProtocol.h"
#include "forum_sdk/service/detail/ForumServiceInner.h"

// Forwards to the box requests without keeping them: the badges keep polling across a stop.
class ForumMessageBoxService final : public ForumServiceInner, public ForumMessageBoxServiceProtocol {
public:
    void getUnreadCountWithSuccess(ForumSuccessBlock<std::shared_ptr<ForumUnreadCounter>> success,
                                   ForumFailureBlock failure) override;
    void getMyReceiveReplyListWithPage(quint64 page, quint64 size,
                                       ForumSuccessBlock<std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveReply>>> success,
                                       ForumFailureBlock failure) override;
    void getLatestMyReceivePraiseListWithsize(quint64 size, ForumSuccessBlock<std::shared_ptr<ForumMyReceivePraiseList>> success,
                                              ForumFailureBlock failure) override;
    void getMoreMyReceivePraiseListWithsize(quint64 size, quint64 earlierThan,
                                            ForumSuccessBlock<std::shared_ptr<ForumMyReceivePraiseList>> success,
                                            ForumFailureBlock failure) override;
    void getMyReceiveMentionListWithPage(quint64 page, quint64 size,
                                         ForumSuccessBlock<std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveMention>>> success,
                                         ForumFailureBlock failure) override;
};
