#include "weibo/service/MsgBoxInterface.h"

#include "weibo/model/YbQXEntpWeiboV2Friends.h"

#include "uikit/UIScrollViewTracking.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Log.h"

#include <QVariant>

namespace {

// The count a "…CountChanged" notice carries; 0 without one.
quint64 countOf(const std::any& object)
{
    if (const auto* value = std::any_cast<quint64>(&object))
        return *value;
    if (const auto* value = std::any_cast<qint64>(&object))
        return quint64(*value);
    if (const auto* value = std::any_cast<int>(&object))
        return quint64(*value);
    if (const auto* value = std::any_cast<QVariant>(&object))
        return value->toULongLong();
    return 0;
}

} // namespace

YbQXPollingCheckAppBecomeActiveMonitor::YbQXPollingCheckAppBecomeActiveMonitor(std::function<void()> fire)
    : m_fire(std::move(fire))
{
    m_token = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ApplicationLifecycle::kDidBecomeActiveNotification,
        [this](const platform::Notification&) { handleNotify_AppWillBecomeActive(); });
}

void YbQXPollingCheckAppBecomeActiveMonitor::handleNotify_AppWillBecomeActive()
{
    if (m_fire)
        m_fire();
}

std::shared_ptr<MsgBoxInterface> MsgBoxInterface::create()
{
    return std::shared_ptr<MsgBoxInterface>(new MsgBoxInterface());
}

MsgBoxInterface::~MsgBoxInterface()
{
    stopPollingCheckForHint();
}

void MsgBoxInterface::addObserverForUnreadWbInfo()
{
    removeObserverForUnreadWbInfo();
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::pair<QString, quint64 MsgBoxInterface::*> counts[] = {
        {kAtWeiboCountChanged, &MsgBoxInterface::ui_newReceivedAtWeiboCount},
        {kAtReplyCountChanged, &MsgBoxInterface::ui_newReceivedAtReplyCount},
        {kCommentCountChanged, &MsgBoxInterface::ui_newReceivedCommentCount},
        {kPraiseCountChanged, &MsgBoxInterface::ui_newReceivedPraiseCount},
    };
    std::weak_ptr<MsgBoxInterface> weak = weak_from_this();
    for (const auto& [name, count] : counts) {
        m_countTokens.push_back(center.addObserver(name, [weak, count](const platform::Notification& note) {
            if (auto box = weak.lock())
                box->setCount(count, note);
        }));
    }
}

void MsgBoxInterface::removeObserverForUnreadWbInfo()
{
    m_countTokens.clear();
}

void MsgBoxInterface::setCount(quint64 MsgBoxInterface::*count, const platform::Notification& note)
{
    this->*count = countOf(note.object);
    platform::NotificationCenter::defaultCenter().post(kMsgBoxCountUpdated, this->*count);
}

void MsgBoxInterface::startPollingCheckForHint()
{
    std::weak_ptr<MsgBoxInterface> weak = weak_from_this();
    const auto fire = [weak] {
        if (auto box = weak.lock())
            box->pollingCheckForType();
    };
    m_timerPollingCheck.start(platform::DispatchQueue::main(), kPollingInterval, true, [weak] {
        auto box = weak.lock();
        if (!box || box->m_tickWaiting)
            return;
        // A tick that falls due during a drag waits until the finger lifts.
        box->m_tickWaiting = true;
        uikit_tracking::runOutsideTracking([weak] {
            if (auto waiting = weak.lock()) {
                waiting->m_tickWaiting = false;
                if (waiting->isPolling())
                    waiting->pollingCheckForType();
            }
        });
    });
    m_monitor = std::make_unique<YbQXPollingCheckAppBecomeActiveMonitor>(fire);
    pollingCheckForType();
}

void MsgBoxInterface::stopPollingCheckForHint()
{
    m_monitor.reset();
    m_timerPollingCheck.stop();
    if (const auto running = std::exchange(hoNewReceiveMsgBox, nullptr))
        running->cancel();
}

void MsgBoxInterface::triggerPollingCheck()
{
    stopPollingCheckForHint();
    startPollingCheckForHint();
}

void MsgBoxInterface::pollingCheckForType()
{
    startPollingCheck_NewReceiveComment();
}

void MsgBoxInterface::startPollingCheck_NewReceiveComment()
{
    if (hoNewReceiveMsgBox)
        return;
    std::weak_ptr<MsgBoxInterface> weak = weak_from_this();
    hoNewReceiveMsgBox = WeiboNet::netUnreadOperationBlock(
        [weak](const WeiboNet::OperationPtr&, const QString& errorText, bool success, const QVariant& result) {
            auto box = weak.lock();
            if (!box)
                return;
            box->hoNewReceiveMsgBox.reset();
            if (!success) {
                LOG_WARN(u"microblog unread check failed: %@", errorText);
                return;
            }
            box->applyUnread(result.toMap());
        });
}

void MsgBoxInterface::applyUnread(const QVariantMap& reply)
{
    const YbQXEntpweiboUnreadPtr unread = YbQXEntpWeiboV2Friends::getUnreadFormDic(reply);
    if (quint64(unread->atMeComment) == ui_newReceivedAtReplyCount
        && quint64(unread->atMeTopic) == ui_newReceivedAtWeiboCount
        && quint64(unread->commentMe) == ui_newReceivedCommentCount
        && quint64(unread->praiseMe) == ui_newReceivedPraiseCount)
        return;
    ui_newReceivedAtWeiboCount = quint64(unread->atMeTopic);
    ui_newReceivedAtReplyCount = quint64(unread->atMeComment);
    ui_newReceivedCommentCount = quint64(unread->commentMe);
    ui_newReceivedPraiseCount = quint64(unread->praiseMe);
    platform::NotificationCenter::defaultCenter().post(kMsgBoxCountUpdated);
}
