#include "chat/controller/SystemMessageDecorator.h"

#include "chat/controller/MessageViewController.h"
#include "chat/controller/RecentSystemMessageDecorator.h"

#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "im/module/SysMsgNet.h"
#include "message/db/SysMsgDao.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "uikit/UIImage.h"
#include "uikit/UITableView.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

SystemMessageDecorator::SystemMessageDecorator()
{
    setPageMessageCount(kPageSize);
}

SystemMessageDecorator::~SystemMessageDecorator()
{
    if (m_clearSheet)
        m_clearSheet->setDelegate(nullptr);
}

void SystemMessageDecorator::viewDidLoad()
{
    MessageContentDecorator::viewDidLoad();
    MessageViewController* screen = controller();
    if (!screen)
        return;
    ZqCommonNavigationHeader* header = screen->navigationHeader();
    header->setupTitle(platform::localizedString(QStringLiteral("CurRecentList_info_Name_SystemMsg")));
    header->setupLeftButtonWithDefaultImage();
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_del.png")), UIImage());
    // No input panel: the messages take the whole view below the header.
    const QRectF bounds = screen->view()->bounds();
    screen->tableView()->setFrame(
        QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight));
}

QList<MsgBasePtr> SystemMessageDecorator::takePage(const QList<SysMsgPtr>& page)
{
    if (!page.isEmpty())
        m_time.store(page.last()->time());
    return asRecords(page);
}

QList<MsgBasePtr> SystemMessageDecorator::loadLastMessages()
{
    return takePage(SysMsgDao::instance().getLastSysMsgsCount(int(pageMessageCount())));
}

QList<MsgBasePtr> SystemMessageDecorator::loadMessagesEarlierThan(quint64 rowId)
{
    // Nothing loaded yet: the cursor's time 0 has nothing before it.
    const quint64 oldestId = rowId == kNoMaxId ? 0 : rowId;
    return takePage(SysMsgDao::instance().getSysMsgEarlierThan(m_time.load(), oldestId, int(pageMessageCount())));
}

void SystemMessageDecorator::registerNotification()
{
    // Posted on any queue (the stores' callers, the group module's); handled on the main one.
    for (const std::uint32_t code : {SysMsgDao::kSysMsgSavedEvent, SysMsgDao::kGroupSysMsgSavedEvent}) {
        m_observations.push_back(
            observeOnMain(code, [this](const QVariant& data) { onReceiveSysMsg(data.value<SysMsgPtr>()); }));
    }
    m_observations.push_back(observeOnMain(SysMsgDao::kSysMsgClearedEvent, [this](const QVariant&) { onClearSysMsg(); }));
    m_observations.push_back(
        observeEventOnMain(kGroupInfoEvent, [this](const UiNotification& event) { onReceiveGroupInfo(event.dwStatusCode()); }));
}

void SystemMessageDecorator::controllerWillPopToParent()
{
    updateMsgStatus();
    modifyCurRecentList();
}

void SystemMessageDecorator::updateMsgStatus()
{
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Background), [] {
        im::SysMsgNet::netAckAllSysMsg();
        SysMsgDao::instance().setAllSysMsgAckRead();
    });
}

void SystemMessageDecorator::modifyCurRecentList()
{
    const MsgBasePtr newest = lastShownMessage([](const MsgBasePtr&) { return true; });
    if (newest)
        postConversationRowEvent(RecentSystemMessageDecorator::kResetSysMsgEvent, newest);
}

void SystemMessageDecorator::onReceiveSysMsg(const SysMsgPtr& message)
{
    // Only a stored message has a row to page from and to mark.
    if (message && message->dbId != 0)
        addNewMessage(message);
}

void SystemMessageDecorator::onReceiveGroupInfo(std::int64_t statusCode)
{
    if (statusCode == 200)
        reloadTable();
}

void SystemMessageDecorator::onClearSysMsg()
{
    MessageViewController* screen = controller();
    if (!screen || screen->arrChatMsg().isEmpty())
        return;
    screen->arrChatMsg().clear();
    reloadTable();
}

void SystemMessageDecorator::reloadTable()
{
    if (MessageViewController* screen = controller())
        screen->tableView()->reloadData();
}

void SystemMessageDecorator::avatarDidClickOnMessage(const MsgBasePtr&) {}

void SystemMessageDecorator::rightHeaderButtonClick()
{
    MessageViewController* screen = controller();
    if (!screen)
        return;
    if (m_clearSheet)
        m_clearSheet->setDelegate(nullptr);
    auto* sheet = new UIActionSheet(QStringLiteral("清空系统消息"), this, QString(),
                                    platform::localizedString(QStringLiteral("Common_msg_Confirm")));
    m_clearSheet = sheet;
    sheet->showInView(screen->view());
}

void SystemMessageDecorator::clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex)
{
    if (!sheet || sheet != m_clearSheet || buttonIndex != sheet->destructiveButtonIndex())
        return;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Background), [] {
        im::SysMsgNet::netAckAllSysMsg();
        // A successful clear posts 1604, which empties the open screen.
        const bool cleared = SysMsgDao::instance().clearSysMsg();
        const QString result = platform::localizedString(cleared ? QStringLiteral("Common_msg_Success") : QStringLiteral("Common_msg_Failed"));
        ProgressHUDExt::instance().show(true, platform::format(u"清空系统消息%@", result));
    });
}
