#include "chat/controller/ChatMsgDecorator.h"

#include "chat/controller/MessageViewController.h"

#include "ui_framework/category/UITableView_Util.h"

#include "im/module/MsgNet.h"
#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr quint32 kChatType = 0;
constexpr quint32 kSignificantChatType = 195;
constexpr quint32 kFriendDynamicSubType = 11;
constexpr int kOneToOneConversation = 4000;

} // namespace

ChatMsgDecorator::~ChatMsgDecorator()
{
    cancelTypingTimer();
}

void ChatMsgDecorator::viewDidLoad()
{
    MessageContentDecorator::viewDidLoad();
    setHeaderTitleName(m_uid);
}

void ChatMsgDecorator::registerNotification()
{
    m_storedObservation =
        observeOnMain(MsgDao::kMsgStoredEvent, [this](const QVariant& data) { onReceiveMsg(data.value<ChatMsgPtr>()); });
    m_deletedObservation =
        observeOnMain(MsgDao::kConversationDeletedEvent, [this](const QVariant& data) { onReceiveDeleteAllMsg(data.toMap()); });
}

void ChatMsgDecorator::onReceiveMsg(const ChatMsgPtr& message)
{
    if (!message)
        return;
    const bool ofThisChat = message->fromUid == m_uid || message->toUid == m_uid;
    if (ofThisChat && (message->type == kChatType || message->type == kSignificantChatType)) {
        cancelTypingTimer();
        if (message->fromUid != CurUserInfo::instance().qwUid())
            dispatch_async_counted(platform::DispatchQueue::global(), [message] { im::MsgNet::ackMsg(message); });
        if (!replaceTypingCellWithMsg(message))
            addNewMessage(message);
        if (MessageViewController* screen = controller())
            screen->ifCakeFallWithMsgStr(message->decodeText.isEmpty() ? message->text : message->decodeText);
        return;
    }
    if (message->fromUid == m_uid && message->type == kTypingType) {
        cancelTypingTimer();
        if (!lastRowIsTyping())
            addTypingMessage(message);
        std::weak_ptr<MessageDecorator> weak = weak_from_this();
        m_typingTimer = platform::Clock::shared().schedule(
            platform::DispatchQueue::main(), std::chrono::duration_cast<std::chrono::milliseconds>(kTypingShown), [weak] {
                if (auto self = weak.lock()) {
                    auto& me = static_cast<ChatMsgDecorator&>(*self);
                    me.m_typingTimer.reset();
                    me.hideTypingCell();
                }
            });
    }
}

void ChatMsgDecorator::onReceiveDeleteAllMsg(const QVariantMap& exData)
{
    if (exData.value(QStringLiteral("type")).toInt() != kOneToOneConversation
        || exData.value(QStringLiteral("ex_id")).toString().toULongLong() != m_uid)
        return;
    MessageViewController* screen = controller();
    if (!screen)
        return;
    screen->arrChatMsg().clear();
    reloadDataWithoutScroll(screen->tableView());
    if (screen->tableView()->tableHeaderView())
        removeTableHeaderViewWithoutScroll(screen->tableView());
}

void ChatMsgDecorator::cancelTypingTimer()
{
    if (m_typingTimer) {
        platform::Clock::shared().cancel(*m_typingTimer);
        m_typingTimer.reset();
    }
}

bool ChatMsgDecorator::lastRowIsTyping() const
{
    MessageViewController* screen = controller();
    if (!screen || screen->arrChatMsg().isEmpty())
        return false;
    const auto* last = std::get_if<MsgBasePtr>(&screen->arrChatMsg().last());
    return last && *last && (*last)->type == kTypingType;
}

bool ChatMsgDecorator::followBottom(qsizetype rows)
{
    MessageViewController* screen = controller();
    UITableView* table = screen->tableView();
    const QList<NSIndexPath> visible = table->indexPathsForVisibleRows();
    const qsizetype last = visible.isEmpty() ? -1 : visible.last().row();
    if (last >= rows - 2 || table->contentInset().bottom > kKeyboardInset) {
        table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(int(rows - 1), 0), UITableViewScrollPosition::Bottom, true);
        return true;
    }
    return false;
}

void ChatMsgDecorator::addTypingMessage(const MsgBasePtr& notice)
{
    MessageViewController* screen = controller();
    if (!screen)
        return;
    screen->arrChatMsg().append(notice);
    const int row = int(screen->arrChatMsg().size() - 1);
    screen->tableView()->insertRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::Bottom);
    followBottom(screen->arrChatMsg().size());
}

void ChatMsgDecorator::hideTypingCell()
{
    if (!lastRowIsTyping())
        return;
    MessageViewController* screen = controller();
    const int row = int(screen->arrChatMsg().size() - 1);
    screen->arrChatMsg().removeLast();
    screen->tableView()->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::Left);
}

bool ChatMsgDecorator::replaceTypingCellWithMsg(const MsgBasePtr& message)
{
    if (!lastRowIsTyping())
        return false;
    MessageViewController* screen = controller();
    const int row = int(screen->arrChatMsg().size() - 1);
    screen->arrChatMsg()[row] = message;
    screen->tableView()->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::None);
    if (followBottom(screen->arrChatMsg().size()))
        setUnreadCount(0);
    else
        setUnreadCount(std::min(unreadCount() + 1, kUnreadCountLimit));
    return true;
}

void ChatMsgDecorator::controllerWillPopToParent()
{
    const quint64 uid = m_uid;
    dispatch_async_counted(platform::DispatchQueue::global(), [uid] { MsgDao::instance().setAllChatMsgRead(uid); });
    const MsgBasePtr last = lastShownMessage([](const MsgBasePtr& row) {
        return std::dynamic_pointer_cast<ChatMsg>(row) && row->subType != kFriendDynamicSubType && row->type != kTypingType;
    });
    if (last)
        postConversationRowEvent(kRecentLastMessageEvent, last);
}

bool ChatMsgDecorator::isRecentRowMessage(const MsgBasePtr& message) const
{
    return std::dynamic_pointer_cast<ChatMsg>(message) != nullptr;
}

MsgBasePtr ChatMsgDecorator::newestStoredMessage()
{
    const auto newest = MsgDao::instance().getLastFrndMsgs(m_uid, 1);
    return newest.isEmpty() ? nullptr : MsgBasePtr(newest.first());
}
