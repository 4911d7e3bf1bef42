#include "chat/controller/SystemAnnouncementDecorator.h"

#include "chat/controller/MessageViewController.h"

#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "im/module/GroupMsgNet.h"
#include "message/db/GroupDao.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIImage.h"
#include "uikit/UITableView.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <limits>

SystemAnnouncementDecorator::SystemAnnouncementDecorator(GroupInfoPtr group)
    : m_groupInfo(std::move(group))
{
    m_gid = m_groupInfo ? m_groupInfo->stringGid() : QString();
    setPageMessageCount(kPageSize);
}

SystemAnnouncementDecorator::~SystemAnnouncementDecorator()
{
    if (m_clearSheet)
        m_clearSheet->setDelegate(nullptr);
}

void SystemAnnouncementDecorator::viewDidLoad()
{
    MessageContentDecorator::viewDidLoad();
    MessageViewController* screen = controller();
    if (!screen)
        return;
    ZqCommonNavigationHeader* header = screen->navigationHeader();
    header->setupTitle(platform::localizedString(QStringLiteral("CurRecentList_info_Name_HeadLineMsg")));
    header->setupLeftButtonWithDefaultImage();
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_del.png")), UIImage());
    // Read only: the messages take the whole view below the header.
    const QRectF bounds = screen->view()->bounds();
    screen->tableView()->setFrame(
        QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight));
}

QList<MsgBasePtr> SystemAnnouncementDecorator::loadLastMessages()
{
    const QList<MsgBasePtr> page = asRecords(GroupDao::instance().getLastGroupMsgs(m_gid, int(kPageSize)));
    im::GroupMsgNet::AckGroupMsgWithGid(m_gid);
    return page;
}

QList<MsgBasePtr> SystemAnnouncementDecorator::loadMessagesEarlierThan(quint64 rowId)
{
    // Nothing loaded yet: from the newest on.
    if (rowId == std::numeric_limits<quint64>::max() || rowId == kNoMaxId) {
        const GroupMsgPtr newest = GroupDao::instance().getLastGroupMsg(m_gid);
        rowId = newest ? newest->dbId + 1 : 0;
    }
    return rowId ? asRecords(GroupDao::instance().getGroupMsgEarlierThan(m_gid, rowId, int(kPageSize))) : QList<MsgBasePtr>();
}

void SystemAnnouncementDecorator::registerNotification()
{
    // Posted by the store on the deleting queue; handled on the main one.
    m_clearObservation = observeOnMain(kConversationDeletedEvent, [this](const QVariant& data) { onClearMsg(data.toMap()); });
}

void SystemAnnouncementDecorator::onClearMsg(const QVariantMap& exData)
{
    if (exData.value(QStringLiteral("type")).toInt() != kGroupConversationType
        || exData.value(QStringLiteral("ex_id")).toString() != m_gid)
        return;
    MessageViewController* screen = controller();
    if (!screen || screen->arrChatMsg().isEmpty())
        return;
    screen->arrChatMsg().clear();
    screen->tableView()->reloadData();
}

void SystemAnnouncementDecorator::controllerWillPopToParent()
{
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Background),
                           [gid = m_gid] { GroupDao::instance().setAllMsgRead(gid); });
    if (const MsgBasePtr newest = lastShownMessage([](const MsgBasePtr&) { return true; }))
        postConversationRowEvent(kRecentLastMessageEvent, newest);
}

void SystemAnnouncementDecorator::rightHeaderButtonClick()
{
    MessageViewController* screen = controller();
    if (!screen)
        return;
    if (m_clearSheet)
        m_clearSheet->setDelegate(nullptr);
    auto* sheet = new UIActionSheet(QStringLiteral("清空系统公告"), this, QString(),
                                    platform::localizedString(QStringLiteral("Common_msg_Confirm")));
    m_clearSheet = sheet;
    sheet->showInView(screen->view());
}

void SystemAnnouncementDecorator::clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex)
{
    if (!sheet || sheet != m_clearSheet || buttonIndex != sheet->destructiveButtonIndex() || m_gid.isEmpty())
        return;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Background), [gid = m_gid] {
        // A successful deletion posts 1602, which empties the open screen.
        const bool deleted = GroupDao::instance().deleteAllMsgWithGid(gid);
        const QString result = platform::localizedString(deleted ? QStringLiteral("Common_msg_Success") : QStringLiteral("Common_msg_Failed"));
        dispatch_async_counted(platform::DispatchQueue::main(),
                               [result] { ProgressHUDExt::instance().show(true, platform::format(u"清空系统公告%@", result)); });
    });
}
