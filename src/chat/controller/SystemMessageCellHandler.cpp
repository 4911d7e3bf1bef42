#include "chat/controller/SystemMessageCellHandler.h"

#include "chat/controller/MessageViewController.h"
#include "chat/controller/detail/DequeueCell.h"
#include "chat/view/ChatContentView.h"
#include "chat/view/ChatPlainTextCell.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "group/core/GroupInfo.h"
#include "group/core/GroupInterface.h"
#include "im/service/IMService.h"
#include "message/ChatMsgProcess.h"
#include "message/db/SysMsgDao.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIImage.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>
#include <utility>

namespace {

// What a join request asks: the approval type and the user concerned (0 when the request names
// none; the answer still goes out).
struct Approval {
    quint16 type = 0;
    quint64 uid = 0;
};

Approval approvalOf(const SysMsg& message)
{
    const QJsonObject content = QJsonDocument::fromJson(message.approveContent.toUtf8()).object();
    Approval approval;
    approval.type = quint16(content.value(QStringLiteral("type")).toInteger());
    const QJsonArray users = content.value(QStringLiteral("user")).toArray();
    if (!users.isEmpty()) {
        const QJsonValue first = users.first();
        approval.uid = first.isString() ? first.toString().toULongLong() : quint64(first.toInteger());
    }
    return approval;
}

// The group notices whose tap offers nothing.
bool offersNothing(quint32 type)
{
    return type == 10001 || type == 10004 || type == 10006 || type == 10008;
}

constexpr quint32 kJoinRequestType = 10007;
constexpr quint32 kDiscussionGroupType = 2;

std::mutex& probeMutex()
{
    static std::mutex mutex;
    return mutex;
}

SystemMessageCellHandler::LinkProbe& linkProbe()
{
    static SystemMessageCellHandler::LinkProbe probe;
    return probe;
}

void answerJoinRequest(const SysMsg& message, bool agree, const QString& reason)
{
    const Approval approval = approvalOf(message);
    if (const auto groups = GroupInterface::singleton())
        groups->confirmGroupMember(message.gid, qint32(message.gType), approval.uid, approval.type, agree ? 1 : 0, reason);
}

QString localized(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

void SystemMessageCellHandler::setLinkProbe(LinkProbe probe)
{
    std::lock_guard lock(probeMutex());
    linkProbe() = std::move(probe);
}

SystemMessageCellHandler::~SystemMessageCellHandler()
{
    if (m_sheet)
        m_sheet->setDelegate(nullptr);
    if (m_alert)
        m_alert->setDelegate(nullptr);
}

double SystemMessageCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (!std::dynamic_pointer_cast<SysMsg>(message))
        return CellHandler::cellHeightForMessage(message);
    return ChatPlainTextCell::cellHeightForMsg(message);
}

UITableViewCell* SystemMessageCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    if (!std::dynamic_pointer_cast<SysMsg>(message))
        return CellHandler::cellRowForMessage(message, tableView);
    auto* cell = chat_detail::dequeueCell<ChatPlainTextCell>(tableView, kReuseIdentifier);
    cell->setDelegate(this);
    // System messages have no long-press menu.
    UIView* bubble = cell->chatContentView()->longPressView();
    for (UIGestureRecognizer* recognizer : bubble->gestureRecognizers()) {
        if (dynamic_cast<UILongPressGestureRecognizer*>(recognizer))
            bubble->removeGestureRecognizer(recognizer);
    }
    cell->showMessage(message);
    return cell;
}

std::optional<bool> SystemMessageCellHandler::setAvatarImageViewCustomized(UIView* avatar, const MsgBasePtr&)
{
    if (auto* face = dynamic_cast<CircleAvatarView*>(avatar))
        face->setImage(UIImage::imageNamed(QStringLiteral("systemMsg_icon.png")));
    return true;
}

void SystemMessageCellHandler::didSelectRow(const MsgDisplayItem& row)
{
    const auto* message = std::get_if<MsgBasePtr>(&row);
    const SysMsgPtr notice = message ? std::dynamic_pointer_cast<SysMsg>(*message) : nullptr;
    if (!notice) {
        if (CellHandler* next = successor())
            next->didSelectRow(row);
        return;
    }
    processRecentSysMsg(notice);
}

void SystemMessageCellHandler::actionTapOnChatContentView(const MsgBasePtr& message)
{
    MessageViewController* screen = controller();
    if (screen && screen->cellHandler())
        screen->cellHandler()->didSelectRow(MsgDisplayItem(message));
}

void SystemMessageCellHandler::processRecentSysMsg(const SysMsgPtr& message)
{
    if (message && ChatMsgProcess::isGroupSysMsg(message->type))
        processGroupSysMsg(message);
}

void SystemMessageCellHandler::processGroupSysMsg(const SysMsgPtr& message)
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    if (message->gType == kDiscussionGroupType || offersNothing(message->type))
        return;
    if (message->type == kJoinRequestType && !message->isAction)
        showSheet(RequestSheet, message);
    else
        showSheet(LookOnlySheet, message);
}

void SystemMessageCellHandler::showSheet(SheetKind kind, const SysMsgPtr& message)
{
    MessageViewController* screen = controller();
    if (!screen)
        return;
    if (m_sheet)
        m_sheet->setDelegate(nullptr);
    const QString look = localized("SearchResultViewController_lb_LookGroupInfo");
    auto* sheet = kind == RequestSheet
                      ? new UIActionSheet(QString(), this, localized("Common_msg_Cancel"), localized("SysMsgViewController_ac_Btn_Agree"),
                                          {look, localized("SysMsgViewController_ac_Btn_Refuse")})
                      : new UIActionSheet(QString(), this, localized("Common_msg_Cancel"), QString(), {look});
    sheet->setTag(kind);
    m_sheet = sheet;
    m_sheetMessage = message;
    sheet->showInView(screen->view());
}

void SystemMessageCellHandler::clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex)
{
    if (!sheet || sheet != m_sheet || !m_sheetMessage)
        return;
    const SysMsgPtr message = std::exchange(m_sheetMessage, nullptr);
    if (buttonIndex == sheet->cancelButtonIndex())
        return;
    if (sheet->tag() == RequestSheet && buttonIndex == sheet->destructiveButtonIndex()) {
        agree(message);
        return;
    }
    switch (buttonIndex - sheet->firstOtherButtonIndex()) {
    case 0:
        LOG_INFO("查看群资料");
        lookOverGroupInfo(message);
        break;
    case 1:
        if (sheet->tag() == RequestSheet)
            askRefuseReason(message);
        break;
    default: break;
    }
}

bool SystemMessageCellHandler::canSendAnswer()
{
    LinkProbe probe;
    {
        std::lock_guard lock(probeMutex());
        probe = linkProbe();
    }
    const bool online = probe ? probe() : im::IMService::instance()->status() == im::IMService::Online;
    // An answer that cannot be sent now stays unanswered, so the user can give it again.
    if (!online)
        ProgressHUDExt::instance().show(true, localized("Common_msg_Network_DisConnect"));
    return online;
}

void SystemMessageCellHandler::agree(const SysMsgPtr& message)
{
    LOG_INFO("同意群请求");
    if (!canSendAnswer())
        return;
    answerJoinRequest(*message, true, QString());
    message->isAction = true;
    const quint64 rowId = message->dbId;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [rowId] { SysMsgDao::instance().setSysMsgActioned(rowId); });
}

void SystemMessageCellHandler::askRefuseReason(const SysMsgPtr& message)
{
    m_sysMsg = message;
    if (m_alert)
        m_alert->setDelegate(nullptr);
    auto* alert = new CAlertView(localized("SysMsgViewController_alert_Title_RefuseJoin"),
                                 localized("SysMsgViewController_alert_Title_InputRefuseReason"), QString());
    alert->setViewTag(kRefuseAlertTag);
    alert->setDelegate(this);
    m_alert = alert;
    alert->show();
}

void SystemMessageCellHandler::alertCallBack(QVariantMap& result)
{
    LOG_INFO("拒绝 click");
    if (result.value(QStringLiteral("clickIndex")).toInt() != 0 || result.value(QStringLiteral("tag")).toInt() != kRefuseAlertTag
        || !m_sysMsg)
        return;
    const QString reason = result.value(QStringLiteral("strMsg")).toString().trimmed();
    if (reason.size() > kRefuseReasonLimit) {
        ProgressHUDEx::instance().showMsg(
            platform::format(localized("SysMsgViewController_hud_Msg_InputExceedsLimit"), int(kRefuseReasonLimit)), false, 1.5);
        return;
    }
    refuse(m_sysMsg, reason);
}

void SystemMessageCellHandler::refuse(const SysMsgPtr& message, const QString& reason)
{
    if (!canSendAnswer())
        return;
    message->isAction = true;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [message, reason] {
        SysMsgDao::instance().setSysMsgActioned(message->dbId);
        answerJoinRequest(*message, false, reason);
    });
}

void SystemMessageCellHandler::lookOverGroupInfo(const SysMsgPtr& message)
{
    MessageViewController* screen = controller();
    const auto groups = GroupInterface::singleton();
    if (!screen || !groups)
        return;
    UIViewController* settings = groups->createGroupManageViewController(
        message->gid, GroupInfo::groupImsTypeToDispType(qint32(message->gType)), true, 0);
    if (!settings)
        return; // the group module offers no settings screen
    if (UINavigationController* navigation = screen->navigationController())
        navigation->pushViewController(settings, true);
    else
        delete settings;
}
