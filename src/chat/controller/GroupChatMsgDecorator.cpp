#include "chat/controller/GroupChatMsgDecorator.h"

#include "chat/controller/MessageViewController.h"

#include "ui_framework/category/UITableView_Util.h"

#include "group/core/GroupInterface.h"
#include "im/module/GroupMsgNet.h"
#include "message/content/MessageContentMedia.h"
#include "message/content/MessageContentText.h"
#include "message/db/GroupDao.h"
#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UINavigationController.h"

#include <QPointer>

#include <limits>

namespace {

// The chat kinds of group messages; other types belong to other screens.
constexpr bool isGroupChatType(quint32 type)
{
    return type == 0 || type == 2 || type == 4;
}

// The group notices the chat shows among its messages.
constexpr bool isShownGroupNotice(quint32 type)
{
    return (type >= 10003 && type <= 10006) || type == 10009;
}

constexpr quint32 kGroupDynamicSubType = 11;

} // namespace

GroupChatMsgDecorator::GroupChatMsgDecorator(GroupInfoPtr group)
{
    setGroupInfo(std::move(group));
    setPageMessageCount(kPageSize);
}

GroupChatMsgDecorator::~GroupChatMsgDecorator() = default;

void GroupChatMsgDecorator::setGroupInfo(GroupInfoPtr group)
{
    m_groupInfo = std::move(group);
    m_gid = m_groupInfo ? m_groupInfo->stringGid() : QString();
}

void GroupChatMsgDecorator::viewDidLoad()
{
    MessageContentDecorator::viewDidLoad();
    MessageViewController* screen = controller();
    if (!screen)
        return;
    // Read once: later renames are not followed by an open chat.
    screen->navigationHeader()->setupTitle(m_groupInfo ? m_groupInfo->strName : QString());
    layoutAudioTelReceiverImageView();
}

QList<MsgBasePtr> GroupChatMsgDecorator::loadLastMessages()
{
    const QList<MsgBasePtr> page = asRecords(GroupDao::instance().getLastGroupMsgs(m_gid, int(pageMessageCount())));
    im::GroupMsgNet::AckGroupMsgWithGid(m_gid);
    checkBirthDayEgg(page);
    return page;
}

QList<MsgBasePtr> GroupChatMsgDecorator::loadMessagesEarlierThan(quint64 rowId)
{
    // Nothing loaded yet: from the newest on.
    if (rowId == std::numeric_limits<quint64>::max() || rowId == kNoMaxId) {
        const GroupMsgPtr newest = GroupDao::instance().getLastGroupMsg(m_gid);
        rowId = newest ? newest->dbId + 1 : 0;
    }
    const QList<MsgBasePtr> page =
        rowId ? asRecords(GroupDao::instance().getGroupMsgEarlierThan(m_gid, rowId, int(pageMessageCount())))
              : QList<MsgBasePtr>();
    checkBirthDayEgg(page);
    return page;
}

MsgBasePtr GroupChatMsgDecorator::isExistInCache(quint64 rowId)
{
    return im::GroupMsgNet::instance()->getCacheMessage(rowId);
}

void GroupChatMsgDecorator::registerNotification()
{
    // Posted on any queue (the IM service's, the stores' callers); handled on the main one.
    m_observations.push_back(
        observeOnMain(kGroupMsgStoredEvent, [this](const QVariant& data) { onRecvMsg(data.value<GroupMsgPtr>()); }));
    m_observations.push_back(
        observeOnMain(kConversationDeletedEvent, [this](const QVariant& data) { onReceiveDeleteAllMsg(data.toMap()); }));
    m_observations.push_back(
        observeOnMain(kUploadFinishedEvent, [this](const QVariant& data) { onReceiveUploadFinished(data.toMap()); }));
    m_observations.push_back(
        observeOnMain(kGroupNoticeEvent, [this](const QVariant& data) { onReceiveNotifyMsg(data.value<GroupMsgPtr>()); }));
}

void GroupChatMsgDecorator::onRecvMsg(const GroupMsgPtr& message)
{
    if (!message || message->strGid != m_gid || !isGroupChatType(message->type))
        return;
    // One's own messages from another point are the server's to settle, not this screen's.
    if (message->chatUid() != CurUserInfo::instance().qwUid())
        dispatch_async_counted(platform::DispatchQueue::global(), [message] { im::GroupMsgNet::ackGroupMsg(message); });
    addNewMessage(message);
    if (MessageViewController* screen = controller())
        screen->ifCakeFallWithMsgStr(message->decodeText.isEmpty() ? message->msgContent().value_or(message->text)
                                                                   : message->decodeText);
}

void GroupChatMsgDecorator::onReceiveNotifyMsg(const GroupMsgPtr& notice)
{
    if (notice && notice->strGid == m_gid && isShownGroupNotice(notice->type))
        addNewMessage(notice);
}

void GroupChatMsgDecorator::onReceiveDeleteAllMsg(const QVariantMap& exData)
{
    if (exData.value(QStringLiteral("type")).toInt() != kGroupConversationType
        || exData.value(QStringLiteral("ex_id")).toString() != m_gid)
        return;
    MessageViewController* screen = controller();
    if (!screen)
        return;
    screen->arrChatMsg().clear();
    screen->tableView()->reloadData();
}

void GroupChatMsgDecorator::onReceiveUploadFinished(const QVariantMap& exData)
{
    MessageViewController* screen = controller();
    const QString key = exData.value(QStringLiteral("file_key")).toString();
    if (!screen || key.isEmpty())
        return;
    const QPointer<MessageViewController> guard = screen;
    auto reload = [guard] {
        if (guard)
            reloadDataWithoutScroll(guard->tableView());
    };
    const MsgDisplayList rows = screen->arrChatMsg();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const auto* row = std::get_if<MsgBasePtr>(&*it);
        if (!row || !std::dynamic_pointer_cast<GroupMsg>(*row))
            continue;
        const MessageContentPtr& content = (*row)->content;
        if (const auto picture = std::dynamic_pointer_cast<MessageContentPicture>(content)) {
            if (picture->pictureKey == key && picture->pictureDownloadStatus.value() == media_content::DownloadFailed) {
                // Reloaded whatever the download's outcome.
                picture->downloadPictureWithComplete([reload] { platform::DispatchQueue::main()->async(reload); });
                return;
            }
        } else if (const auto rich = std::dynamic_pointer_cast<MessageContentRichText>(content)) {
            if (rich->pictures.contains(key))
                rich->checkThumbPicture([reload](bool downloaded) {
                    if (downloaded)
                        platform::DispatchQueue::main()->async(reload);
                });
        }
    }
}

void GroupChatMsgDecorator::controllerWillPopToParent()
{
    const QString gid = m_gid;
    dispatch_async_counted(platform::DispatchQueue::global(), [gid] { GroupDao::instance().setAllMsgRead(gid); });
    const MsgBasePtr last = lastShownMessage([](const MsgBasePtr& row) {
        return std::dynamic_pointer_cast<GroupMsg>(row) && row->subType != kGroupDynamicSubType;
    });
    if (last)
        postConversationRowEvent(kRecentLastMessageEvent, last);
}

void GroupChatMsgDecorator::rightHeaderButtonClick()
{
    MessageViewController* screen = controller();
    const auto groups = GroupInterface::singleton();
    if (screen && groups && m_groupInfo) {
        if (UIViewController* settings = groups->createGroupManageViewController(
                m_gid, m_groupInfo->groupDispType(), false, 0)) {
            if (UINavigationController* navigation = screen->navigationController())
                navigation->pushViewController(settings, true);
            else
                delete settings;
        }
    }
    MessageContentDecorator::rightHeaderButtonClick();
}

bool GroupChatMsgDecorator::isRecentRowMessage(const MsgBasePtr& message) const
{
    return std::dynamic_pointer_cast<GroupMsg>(message) != nullptr;
}

MsgBasePtr GroupChatMsgDecorator::newestStoredMessage()
{
    const auto newest = GroupDao::instance().getLastGroupMsgs(m_gid, 1);
    return newest.isEmpty() ? nullptr : MsgBasePtr(newest.first());
}
