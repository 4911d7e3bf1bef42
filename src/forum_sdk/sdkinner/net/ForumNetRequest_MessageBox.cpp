// The message boxes and their unread counters.
#include "forum_sdk/sdkinner/net/ForumNetRequest.h"

#include "platform/Format.h"

using namespace Qt::StringLiterals;

ForumNetRequest::OperationPtr
ForumNetRequest::getUnreadCountWithSuccess(ForumSuccessBlock<std::shared_ptr<ForumUnreadCounter>> success,
                                           ForumFailureBlock failure)
{
    return send(get(u"mg/api/aid/notify_counter"_s, u"getUnreadCountWithSuccess:failure:"_s), object<ForumUnreadCounter>(),
                std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getMyReceiveReplyListWithPage(
    quint64 page, quint64 size, ForumSuccessBlock<std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveReply>>> success,
    ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/notify_comment/page/%tu/size/%tu", page, size),
                    u"getMyReceiveReplyListWithPage:size:success:failure:"_s),
                listPage<ForumMsgBoxCommonList<ForumMyReceiveReply>>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getMyReceivePraiseListWithSize(quint64 size, ForumSuccessBlock<std::shared_ptr<ForumMyReceivePraiseList>> success,
                                                ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/notify_praise/size/%tu", size),
                    u"getMyReceivePraiseListWithSize:success:failure:"_s),
                object<ForumMyReceivePraiseList>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getMyReceivePraiseListWithMaxTimestamp(
    quint64 maxTimestamp, quint64 size, ForumSuccessBlock<std::shared_ptr<ForumMyReceivePraiseList>> success,
    ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/notify_praise/max_ts/%llu/size/%tu", maxTimestamp, size),
                    u"getMyReceivePraiseListWithMaxTimestamp:size:success:failure:"_s),
                object<ForumMyReceivePraiseList>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getMyReceiveMentionListWithPage(
    quint64 page, quint64 size, ForumSuccessBlock<std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveMention>>> success,
    ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/notify_at/page/%tu/size/%tu", page, size),
                    u"getMyReceiveMentionListWithPage:size:success:failure:"_s),
                listPage<ForumMsgBoxCommonList<ForumMyReceiveMention>>(), std::move(success), std::move(failure));
}

// The complex search: the keyword escaped, then escaped again by the query encoding.
ForumNetRequest::OperationPtr
ForumNetRequest::getComplexSearchByKeyword(const QString& keyword,
                                           ForumSuccessBlock<std::shared_ptr<ForumComplexSearchResult>> success,
                                           ForumFailureBlock failure)
{
    return send(Request{u"GET"_s, u"mg/api/aid/team_search"_s, QVariantMap{{u"keyword"_s, escapedKeyword(keyword)}},
                        u"getComplexSearchByKeyword:success:failure:"_s},
                object<ForumComplexSearchResult>(), std::move(success), std::move(failure));
}
