#include "weibo/controller/messagebox/PraiseMyViewController.h"

#include "weibo/handler/PraiseWeiboCellHandler.h"
#include "weibo/model/WeiboCounts.h"
#include "weibo/service/MsgBoxInterface.h"

PraiseMyViewController::PraiseMyViewController(const QRectF& frame, UIViewController* parentVC)
    : MessageBoxListViewController(frame, parentVC, kUpdateKey, MsgBoxInterface::kPraiseCountChanged)
{
}

void PraiseMyViewController::creatWeiboCellHeadler()
{
    setHandlerChain(std::make_shared<PraiseWeiboCellHandler>());
}

void PraiseMyViewController::triggerTopicWork()
{
    requestOwnPage(&WeiboSourceInterface::getPraiseMeWithIdMax, [](const QVariant& result) {
        return pageOf(result.value<QList<YbQXEntpWeiboV2PraisorsMeUserPtr>>());
    });
}

YbQXEntpWeiboV2TopicPtr PraiseMyViewController::topicOfEntry(const QVariant& entry) const
{
    const auto praise = entry.value<YbQXEntpWeiboV2PraisorsMeUserPtr>();
    return praise ? praise->topic : nullptr;
}
