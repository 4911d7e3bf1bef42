// A forward, a comment and a reply to a comment, and the counts they raise.
#include "weibo/service/WeiboSendManager.h"

#include "weibo/model/WeiboManager_help.h"
#include "weibo/model/YbQXEntpWeiboV2Friends.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/WeiboSourceInterface.h"

#include "platform/NotificationCenter.h"

void WeiboSendManager::addForwardWithContent()
{
    addWeibo_SendingTopic();
    auto self = shared_from_this();
    const quint64 rootTid = m_rootWbTopic ? m_rootWbTopic->tid : 0;
    const auto operation = WeiboNet::netTopicRepostWithContent(
        m_topic->content, rootTid, bothSend, 0,
        [self, rootTid](const WeiboNet::OperationPtr&, const QString& message, bool success, const QVariant& result) {
            self->reportResult(success, message);
            if (!success) {
                self->addWeibo_SendFailedOriginal(self->m_obj);
                return;
            }
            auto& session = CurWeiboInfo::instance();
            for (const YbQXEntpWeiboV2TopicPtr& topic : session.shownTopicsWithTid(rootTid))
                WeiboManager_help::changeTopicForAddForward(self->bothSend, topic);
            self->addWeibo_SendSuccess(YbQXEntpWeiboV2Friends::getTopicFormDic(result), self->m_obj);
            if (self->bothSend) {
                if (const TopicDetailCachePtr detail = session.detailCacheWithTid(rootTid))
                    ++detail->topicDetail->replys;
            }
        });
    if (!operation)
        addWeibo_SendFailedOriginal(m_obj);
}

void WeiboSendManager::addCommentWithContent()
{
    auto self = shared_from_this();
    const quint64 rootTid = m_rootWbTopic ? m_rootWbTopic->tid : 0;
    WeiboNet::netTopicReplyWithContent(
        m_topic->content, rootTid, bothSend,
        [self, rootTid](const WeiboNet::OperationPtr&, const QString& message, bool success, const QVariant& result) {
            self->reportResult(success, message);
            if (success)
                self->applyComment(rootTid, result, true);
        });
}

void WeiboSendManager::addReplyWithContent()
{
    if (!m_rootReply)
        return;
    auto self = shared_from_this();
    // The comment answered names its topic; the editor's root topic is the same one.
    const quint64 tid = quint64(m_rootReply->to_tid);
    WeiboNet::netReplyReplyWithContent(
        m_topic->content, tid, quint64(m_rootReply->rid), bothSend,
        [self, tid](const WeiboNet::OperationPtr&, const QString& message, bool success, const QVariant& result) {
            self->reportResult(success, message);
            if (success)
                self->applyComment(tid, result, false);
        });
}

void WeiboSendManager::applyComment(quint64 tid, const QVariant& reply, bool countDetailTopic)
{
    auto& session = CurWeiboInfo::instance();
    for (const YbQXEntpWeiboV2TopicPtr& topic : session.shownTopicsWithTid(tid))
        WeiboManager_help::changeTopicForComment(bothSend, topic);
    if (const TopicDetailCachePtr detail = session.detailCacheWithTid(tid)) {
        if (countDetailTopic)
            WeiboManager_help::changeTopicForComment(bothSend, detail->topicDetail);
        detail->arrWeiboReply.prepend(YbQXEntpWeiboV2Friends::getReplyFormDic(reply));
    }
    platform::NotificationCenter::defaultCenter().post(WeiboSourceInterface::kReloadWeiboNotification);
}
