#include "square/service/MessageBoxService.h"

#include "square/cache/SquareCacheManager.h"
#include "square/model/MessageBoxRecords.h"

#include "forum_sdk/ForumServiceManager.h"

#include "foundation/category/DeviceExt.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

namespace {

// Only a full page may have a next one.
bool isFullBoxPage(qsizetype records)
{
    return quint64(records) > MessageBoxService::kPageSize - 1;
}

// The present messages of a page converted in order; a missing one is left out.
template<typename Record, typename Messages, typename Convert>
QList<std::shared_ptr<Record>> boxRecordsOf(const Messages& messages, Convert convert)
{
    QList<std::shared_ptr<Record>> records;
    records.reserve(messages.size());
    for (const auto& message : messages) {
        if (message)
            records << convert(*message);
    }
    return records;
}

// A page of a box paged by number: the records into the list (replacing it on a reload), the
// page advanced, then the total and has-more to the caller.
template<typename Record, typename Page, typename Convert>
void takeNumberedBoxPage(const Page& page, qint64 wayType, const SquareCacheListPtr<Record>& list, quint64& nextPage,
                      Convert convert, const MessageBoxService::ListBlock& success)
{
    const QList<std::shared_ptr<Record>> records = boxRecordsOf<Record>(page.list, convert);
    if (wayType == MessageBoxService::kWayReload)
        list->removeAllObjects();
    list->addObjectsFromArray(records);
    ++nextPage;
    if (success)
        success(page.total, isFullBoxPage(records.size()));
}

} // namespace

void MessageBoxService::registerNotification()
{
    const std::weak_ptr<MessageBoxService> weak = weakSelf();
    auto& center = platform::NotificationCenter::defaultCenter();
    m_didBecomeActiveObserver =
        center.addObserver(platform::ApplicationLifecycle::kDidBecomeActiveNotification, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->startCheckUnreadCount();
        });
    m_willResignActiveObserver =
        center.addObserver(platform::ApplicationLifecycle::kWillResignActiveNotification, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->stopCheckUnreadCount();
        });
}

void MessageBoxService::unRegisterNotification()
{
    m_didBecomeActiveObserver.reset();
    m_willResignActiveObserver.reset();
    m_startCheckTimer.stop();
}

std::shared_ptr<ForumMessageBoxServiceProtocol> MessageBoxService::forumService() const
{
    return m_forumService ? m_forumService : ForumServiceManager::currentManager()->msgBoxService();
}

std::weak_ptr<MessageBoxService> MessageBoxService::weakSelf()
{
    return std::static_pointer_cast<MessageBoxService>(shared_from_this());
}

void MessageBoxService::startCheckUnreadCount()
{
    const std::weak_ptr<MessageBoxService> weak = weakSelf();
    m_startCheckTimer.start(platform::DispatchQueue::main(), kCheckInterval, true, [weak] {
        if (auto self = weak.lock())
            self->getUnreadCountFromNet();
    });
    getUnreadCountFromNet();
}

void MessageBoxService::stopCheckUnreadCount()
{
    m_startCheckTimer.stop();
}

void MessageBoxService::getUnreadCountFromNet()
{
    const std::weak_ptr<MessageBoxService> weak = weakSelf();
    forumService()->getUnreadCountWithSuccess(
        [weak](const std::shared_ptr<ForumUnreadCounter>& counter) {
            auto self = weak.lock();
            if (!self || !counter)
                return;
            if (self->m_messageBoxUnreadMentionNum == counter->mentionNum &&
                self->m_messageBoxUnreadPraiseNum == counter->praiseNum &&
                self->m_messageBoxUnreadCommentAndReplyNum == counter->replyNum &&
                self->m_lastestUpdateModule == counter->lastestUpdateModule)
                return;
            self->m_messageBoxUnreadMentionNum = counter->mentionNum;
            self->m_messageBoxUnreadPraiseNum = counter->praiseNum;
            self->m_messageBoxUnreadCommentAndReplyNum = counter->replyNum;
            self->m_lastestUpdateModule = counter->lastestUpdateModule;
            self->postUnreadNotifications();
        },
        [](const platform::Error&) {});
}

quint64 MessageBoxService::getUnreadTotalNum() const
{
    return m_messageBoxUnreadCommentAndReplyNum + m_messageBoxUnreadMentionNum + m_messageBoxUnreadPraiseNum;
}

void MessageBoxService::postUnreadCountChanged(qint64 boxNumber)
{
    switch (boxNumber) {
    case kMentionBox:
        m_messageBoxUnreadMentionNum = 0;
        break;
    case kPraiseBox:
        m_messageBoxUnreadPraiseNum = 0;
        break;
    case kCommentAndReplyBox:
        m_messageBoxUnreadCommentAndReplyNum = 0;
        break;
    default:
        break;
    }
    postUnreadNotifications();
}

void MessageBoxService::postUnreadNotifications() const
{
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(kAllUnreadMessageBoxNumUpdatedNotification);
    center.post(kMessageBoxUnreadMessageNumUpdatedNotification);
}

bool MessageBoxService::prepareBoxLoad(qint64 boxNumber, const FailureTextBlock& failure)
{
    postUnreadCountChanged(boxNumber);
    if (isNetWorkAble())
        return true;
    if (failure)
        failure(platform::localizedString(QStringLiteral("Common_msg_Network_DisConnect")));
    return false;
}

MessageBoxService::FailureTextBlock MessageBoxService::whileAlive(FailureTextBlock failure)
{
    return [weak = weakSelf(), failure = std::move(failure)](const QString& text) {
        if (failure && !weak.expired())
            failure(text);
    };
}

void MessageBoxService::getMentionListWithBusinessType(qint64, qint64 wayType, ListBlock success, FailureTextBlock failure)
{
    if (!prepareBoxLoad(kMentionBox, failure))
        return;
    if (wayType == kWayReload)
        m_mentionPage = 1;
    const std::weak_ptr<MessageBoxService> weak = weakSelf();
    forumService()->getMyReceiveMentionListWithPage(
        m_mentionPage, kPageSize,
        [weak, wayType, success](const std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveMention>>& page) {
            auto self = weak.lock();
            if (!self || !page)
                return;
            takeNumberedBoxPage(*page, wayType, SquareCacheManager::instance().mentionArray(), self->m_mentionPage,
                             &MyReceiveMention::initWithForumMention, success);
        },
        [failure = whileAlive(std::move(failure))](const platform::Error& error) {
            LOG_ERROR("get mention list failed, the errorCode = %zd", error.code);
            ZqBaseService::handleErrorMessage(error, failure);
        });
}

void MessageBoxService::getCommentAndReplyListWithBusinessType(qint64, qint64 wayType, ListBlock success,
                                                               FailureTextBlock failure)
{
    if (!prepareBoxLoad(kCommentAndReplyBox, failure))
        return;
    if (wayType == kWayReload)
        m_commentAndReplyPage = 1;
    const std::weak_ptr<MessageBoxService> weak = weakSelf();
    forumService()->getMyReceiveReplyListWithPage(
        m_commentAndReplyPage, kPageSize,
        [weak, wayType, success](const std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveReply>>& page) {
            auto self = weak.lock();
            if (!self || !page)
                return;
            takeNumberedBoxPage(*page, wayType, SquareCacheManager::instance().commentAndreplyArray(),
                             self->m_commentAndReplyPage, &MyReceiveReplyAndComment::initWithForumReply, success);
        },
        [failure = whileAlive(std::move(failure))](const platform::Error& error) {
            LOG_ERROR("get comment and repay list failed, the errorCode = %zd", error.code);
            ZqBaseService::handleErrorMessage(error, failure);
        });
}

void MessageBoxService::getPraiseListWithBusinessType(qint64, qint64 wayType, ListBlock success, FailureTextBlock failure)
{
    if (!prepareBoxLoad(kPraiseBox, failure))
        return;
    if (wayType != kWayReload && wayType != kWayLoadMore)
        return;
    const std::weak_ptr<MessageBoxService> weak = weakSelf();
    auto take = [weak, wayType, success](const std::shared_ptr<ForumMyReceivePraiseList>& page) {
        auto self = weak.lock();
        if (!self || !page)
            return;
        const QList<std::shared_ptr<MyReceivePraise>> records =
            boxRecordsOf<MyReceivePraise>(page->list.value_or(QList<std::shared_ptr<ForumMyReceivePraise>>{}),
                                       &MyReceivePraise::initWithForumPraise);
        self->m_praise_min_active = page->minTimestamp;
        const SquareCacheListPtr<MyReceivePraise> list = SquareCacheManager::instance().praiseArray();
        if (wayType == kWayReload)
            list->removeAllObjects();
        list->addObjectsFromArray(records);
        if (success)
            success(page->total, isFullBoxPage(records.size()));
    };
    auto fail = [failure = whileAlive(std::move(failure))](const platform::Error& error) {
        ZqBaseService::handleErrorMessage(error, failure);
    };
    if (wayType == kWayReload)
        forumService()->getLatestMyReceivePraiseListWithsize(kPageSize, std::move(take), std::move(fail));
    else
        forumService()->getMoreMyReceivePraiseListWithsize(kPageSize, m_praise_min_active, std::move(take), std::move(fail));
}
