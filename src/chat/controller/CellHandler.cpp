#include "chat/controller/CellHandler.h"

#include "chat/controller/MessageViewController.h"
#include "chat/controller/detail/ForwardTargetPicking.h"

#include "ui_framework/category/UITableView_Util.h"

#include "message/ChatMsgProcess.h"
#include "message/ChatPasteboard.h"
#include "message/GroupMsg.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIImageView.h"

#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UserDefaults.h"

namespace {

const QString kMenuAudioModelKey = QStringLiteral("AudioPlayerModel");
const QString kEarpieceMode = QStringLiteral("AVAudioSessionCategoryPlayAndRecord");
const QString kLoudspeakerMode = QStringLiteral("AVAudioSessionCategoryPlayback");
constexpr quint32 kDynamicNoticeSubType = 11;

} // namespace

CellHandler::CellHandler(MessageViewController* controller, std::unique_ptr<CellHandler> successor)
    : m_controller(controller)
    , m_successor(std::move(successor))
{
}

CellHandler::~CellHandler() = default;

MessageViewController* CellHandler::controller() const
{
    return static_cast<MessageViewController*>(m_controller.data());
}

void CellHandler::setController(MessageViewController* controller)
{
    m_controller = controller;
}

double CellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    return m_successor ? m_successor->cellHeightForMessage(message) : 0;
}

UITableViewCell* CellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    return m_successor ? m_successor->cellRowForMessage(message, tableView) : nullptr;
}

void CellHandler::didSelectRow(const MsgDisplayItem&) {}

void CellHandler::clearState()
{
    if (m_successor)
        m_successor->clearState();
}

QList<CellHandler::MenuItem> CellHandler::menuItemsForMask(quint64 mask)
{
    const QString copy = QStringLiteral("YbQXWeiboDetailViewController_alert_Btn_Copy");
    const QString change = platform::UserDefaults::standardUserDefaults().objectForKey(kMenuAudioModelKey).toString()
                                   == kEarpieceMode
                               ? QStringLiteral("YbQXWeiboDetailViewController_alert_Btn_Change_Speaker")
                               : QStringLiteral("YbQXWeiboDetailViewController_alert_Btn_Change_TelReceiver");
    const MenuItem all[] = {
        {MenuCopy, copy},
        {MenuCopyText, copy},
        {MenuForward, QStringLiteral("YbQXWeiboEditorViewController_define_kForwardTitle")},
        {MenuChange, change},
        {MenuDelete, QStringLiteral("YbQXWeiboDetailViewController_alert_Btn_Delete")},
    };
    QList<MenuItem> items;
    for (const MenuItem& item : all)
        if (mask & item.bit)
            items.append(item);
    return items;
}

bool CellHandler::isCountedMessage(const MsgBasePtr& message)
{
    if (!message)
        return false;
    return !(std::dynamic_pointer_cast<ChatMsg>(message) && message->subType == kDynamicNoticeSubType);
}

void CellHandler::menuItemChange()
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    const bool earpiece = defaults.objectForKey(kMenuAudioModelKey).toString() == kEarpieceMode;
    const QString mode = earpiece ? kLoudspeakerMode : kEarpieceMode;
    MessageViewController* screen = controller();
    if (screen && screen->iconAudioTelReceiver())
        screen->iconAudioTelReceiver()->setHidden(earpiece);
    defaults.setObject(mode, kMenuAudioModelKey);
    if (screen && screen->audioPlayerModelView())
        screen->audioPlayerModelView()->switchModel(mode);
    if (!defaults.synchronize())
        LOG_WARN("听筒模式保存失败");
}

void CellHandler::menuItemCopy(const MsgBasePtr& message)
{
    if (!message)
        return;
    platform::Services::pasteboard()->setItem(
        ChatPasteboard::itemFor(ChatMsgProcess::decodeMsgToString(message), ChatMsgProcess::getImagesInfoFromMsg(*message)));
}

void CellHandler::menuItemForward(const MsgBasePtr& message)
{
    menuItemCopy(message);
    chatCellForwardingClick(message);
}

void CellHandler::chatCellForwardingClick(const MsgBasePtr& message)
{
    chat_detail::pickForwardTarget(controller(), message);
}

QList<int> CellHandler::removeRowsOfMessage(const MsgBasePtr& message)
{
    MessageViewController* screen = controller();
    if (!screen)
        return {};
    MsgDisplayList& list = screen->arrChatMsg();
    int index = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (const auto* row = std::get_if<MsgBasePtr>(&list[i]); row && *row == message) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return {};
    const bool nothingFollows = index + 1 >= list.size() || !std::holds_alternative<MsgBasePtr>(list[index + 1]);
    // The row above is tested for its kind even at index 0: a typing row can stand there.
    const bool takeTimeRow = nothingFollows && index >= 1 && std::holds_alternative<QString>(list[index - 1]);
    list.removeAt(index);
    if (takeTimeRow) {
        list.removeAt(index - 1);
        return {index - 1, index};
    }
    return {index};
}

void CellHandler::menuItemDelete(const MsgBasePtr& message)
{
    MessageViewController* screen = controller();
    if (!screen || !message)
        return;
    auto lastCounted = [screen]() -> MsgBasePtr {
        const MsgDisplayList& list = screen->arrChatMsg();
        for (auto it = list.crbegin(); it != list.crend(); ++it)
            if (const auto* row = std::get_if<MsgBasePtr>(&*it); row && isCountedMessage(*row))
                return *row;
        return nullptr;
    };
    const bool wasLast = lastCounted() == message;
    const QList<int> removed = removeRowsOfMessage(message);
    if (removed.isEmpty())
        return;
    updateTableAfterRemoving(message, removed);

    const MsgBasePtr newLast = lastCounted();
    int counted = 0;
    for (const MsgDisplayItem& row : screen->arrChatMsg())
        if (const auto* m = std::get_if<MsgBasePtr>(&row); m && isCountedMessage(*m))
            ++counted;
    std::weak_ptr<MessageDecorator> head =
        screen->imDecoratorController() ? screen->imDecoratorController()->weak_from_this() : std::weak_ptr<MessageDecorator>();
    dispatch_async_counted(platform::DispatchQueue::global(), [message, wasLast, newLast, counted, head] {
        message->deleteMessage();
        if (!wasLast)
            return;
        if (counted > 0) {
            if (auto decorator = head.lock())
                decorator->notifyRecentChange(newLast);
            return;
        }
        dispatch_async_counted(platform::DispatchQueue::global(), [message, head] {
            if (auto decorator = head.lock())
                decorator->checkRecentLastMessage(message);
        });
    });
}

void CellHandler::updateTableAfterRemoving(const MsgBasePtr& message, const QList<int>& removed)
{
    MessageViewController* screen = controller();
    if (std::dynamic_pointer_cast<GroupMsg>(message)) {
        screen->arrChatMsg() = MsgBaseUtil::reSortGroupChatArray(screen->arrChatMsg());
        screen->tableView()->reloadData();
        return;
    }
    QList<NSIndexPath> paths;
    for (int row : removed)
        paths.append(NSIndexPath::indexPathForRow(row, 0));
    screen->tableView()->deleteRowsAtIndexPaths(
        paths, message->isSendByMe ? UITableViewRowAnimation::Right : UITableViewRowAnimation::Left);
}

void CellHandler::avatarDidClick(const MsgBasePtr& message)
{
    if (MessageViewController* screen = controller(); screen && screen->imDecoratorController())
        screen->imDecoratorController()->avatarDidClickOnMessage(message);
}

std::optional<bool> CellHandler::setAvatarImageViewCustomized(UIView* avatar, const MsgBasePtr& message)
{
    MessageViewController* screen = controller();
    return screen && screen->imDecoratorController()
           && screen->imDecoratorController()->setAvatarImageViewCustomized(avatar, message);
}

void CellHandler::menuItemCopy(MessageCell* cell)
{
    menuItemCopy(cell->message());
}

void CellHandler::menuItemCopyText(MessageCell* cell)
{
    menuItemCopyText(cell->message());
}

void CellHandler::menuItemForward(MessageCell* cell)
{
    menuItemForward(cell->message());
}

void CellHandler::menuItemDelete(MessageCell* cell)
{
    menuItemDelete(MsgBasePtr(cell->message()));
}

void CellHandler::menuItemChange(MessageCell*)
{
    menuItemChange();
}

void CellHandler::avatarDidClick(MessageCell* cell)
{
    avatarDidClick(cell->message());
}

void CellHandler::actionTapOnChatContentView(MessageCell* cell)
{
    actionTapOnChatContentView(cell->message());
}

void CellHandler::resendMessage(MessageCell* cell)
{
    resendMessage(MsgBasePtr(cell->message()));
}

void CellHandler::notifyRecentChange(const MsgBasePtr& message)
{
    if (MessageViewController* screen = controller(); screen && screen->imDecoratorController())
        screen->imDecoratorController()->notifyRecentChange(message);
}

void CellHandler::checkLastMessage(const MsgBasePtr& message)
{
    MessageViewController* screen = controller();
    if (!screen || !screen->imDecoratorController())
        return;
    std::weak_ptr<MessageDecorator> head = screen->imDecoratorController()->weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [message, head] {
        if (auto decorator = head.lock())
            decorator->checkRecentLastMessage(message);
    });
}

MsgBasePtr CellHandler::messageOfCell(const UITableViewCell* cell) const
{
    MessageViewController* screen = controller();
    if (!screen || !screen->tableView() || !cell)
        return nullptr;
    const NSIndexPath path = screen->tableView()->indexPathForCell(cell);
    if (!path.isValid() || path.row() >= screen->arrChatMsg().size())
        return nullptr;
    const auto* row = std::get_if<MsgBasePtr>(&screen->arrChatMsg()[path.row()]);
    return row ? *row : nullptr;
}

void CellHandler::resendMessage(const MsgBasePtr& message)
{
    MessageViewController* screen = controller();
    if (!screen || !message || screen->isHistoryScreen())
        return;
    const QList<int> removed = removeRowsOfMessage(message);
    if (!removed.isEmpty()) {
        QList<NSIndexPath> paths;
        for (int row : removed)
            paths.append(NSIndexPath::indexPathForRow(row, 0));
        screen->tableView()->deleteRowsAtIndexPaths(
            paths, message->isSendByMe ? UITableViewRowAnimation::Right : UITableViewRowAnimation::Left);
        const MsgDisplayList& list = screen->arrChatMsg();
        if (!list.isEmpty() && std::holds_alternative<MsgBasePtr>(list.last())
            && std::dynamic_pointer_cast<GroupMsg>(std::get<MsgBasePtr>(list.last()))) {
            screen->arrChatMsg() = MsgBaseUtil::reSortGroupChatArray(screen->arrChatMsg());
            screen->tableView()->reloadData();
        }
    }
    // The failed row stays stored until the new one is (the record deletes it then), so a
    // failed rebuild loses nothing.
    QPointer<MessageViewController> guard = screen;
    dispatch_after_counted(platform::DispatchQueue::main(), kResendScrollPause, [guard, message] {
        if (guard)
            scrollsToBottom(guard->tableView(), false);
        dispatch_after_counted(platform::DispatchQueue::main(), kResendSendPause, [message] { message->remakeAndSendMessage(); });
    });
}
