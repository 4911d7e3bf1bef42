#include "forum_sdk/service/detail/ForumMessageBoxService.h"

#include "forum_sdk/sdkinner/net/ForumNetRequest.h"

void ForumMessageBoxService::getUnreadCountWithSuccess(ForumSuccessBlock<std::shared_ptr<ForumUnreadCounter>> success,
                                                       ForumFailureBlock failure)
{
    ForumNetRequest::getUnreadCountWithSuccess(std::move(success), std::move(failure));
}

void ForumMessageBoxService::getMyReceiveReplyListWithPage(
    quint64 page, quint64 size, ForumSuccessBlock<std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveReply>>> success,
    ForumFailureBlock failure)
{
    ForumNetRequest::getMyReceiveReplyListWithPage(page, size, std::move(success), std::move(failure));
}

void ForumMessageBoxService::getLatestMyReceivePraiseListWithsize(
    quint64 size, ForumSuccessBlock<std::shared_ptr<ForumMyReceivePraiseList>> success, ForumFailureBlock failure)
{
    ForumNetRequest::getMyReceivePraiseListWithSize(size, std::move(success), std::move(failure));
}

void ForumMessageBoxService::getMoreMyReceivePraiseListWithsize(
    quint64 size, quint64 earlierThan, ForumSuccessBlock<std::shared_ptr<ForumMyReceivePraiseList>> success,
    ForumFailureBlock failure)
{
    ForumNetRequest::getMyReceivePraiseListWithMaxTimestamp(earlierThan, size, std::move(success), std::move(failure));
}

void ForumMessageBoxService::getMyReceiveMentionListWithPage(
    quint64 page, quint64 size, ForumSuccessBlock<std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveMention>>> success,
    ForumFailureBlock failure)
{
    ForumNetRequest::getMyReceiveMentionListWithPage(page, size, std::move(success), std::move(failure));
}
