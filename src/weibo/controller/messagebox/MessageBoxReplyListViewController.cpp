#include "weibo/controller/messagebox/MessageBoxReplyListViewController.h"

#include "weibo/handler/ReplyWeiboCellHandler.h"
#include "weibo/model/YbQXEntpWeiboV2Reply.h"

MessageBoxReplyListViewController::MessageBoxReplyListViewController(const QRectF& frame, UIViewController* parentVC,
                                                                     PageOperation operation, QString updateKey,
                                                                     QString countNotification)
    : MessageBoxListViewController(frame, parentVC, std::move(updateKey), std::move(countNotification))
    , m_operation(operation)
{
}

void MessageBoxReplyListViewController::creatWeiboCellHeadler()
{
    setHandlerChain(std::make_shared<ReplyWeiboCellHandler>());
}

void MessageBoxReplyListViewController::triggerTopicWork()
{
    requestOwnPage(m_operation, [](const QVariant& result) { return pageOf(result.value<QList<YbQXEntpWeiboV2ReplyPtr>>()); });
}

YbQXEntpWeiboV2TopicPtr MessageBoxReplyListViewController::topicOfEntry(const QVariant& entry) const
{
    const auto reply = entry.value<YbQXEntpWeiboV2ReplyPtr>();
    return reply ? reply->topic : nullptr;
}
