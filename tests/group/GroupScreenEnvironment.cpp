#include "GroupScreenEnvironment.h"
#include "GroupSettingsRows.h"

#include "group/controller/GroupChatManageViewController.h"
#include "ui_framework/view/SettingCell.h"

#include "group/controller/detail/AddrBookPickerScreen.h"
#include "org/tree/TreeNode.h"
#include "group/db/GroupInfoDao.h"
#include "group/core/GroupInterface.h"
#include "group/db/GroupMemberDao.h"
#include "group/net/GroupInfoMsgNet.h"

#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"
#include "im/module/ErpNet.h"
#include "im/module/GroupMsgNet.h"
#include "im/module/IMModuleServiceContext.h"
#include "im/module/MsgNet.h"
#include "im/module/SysMsgNet.h"
#include "im/service/IMService.h"
#include "im/service/handler/LoginNet.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"

#include "testsupport/Wait.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIView.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>

namespace {

UIViewController* titled(const QString& title)
{
    auto* screen = new UIViewController;
    screen->setTitle(title);
    return screen;
}

class TitledGroupChats final : public ChatScreenFactory {
public:
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t) override
    {
        return titled(QStringLiteral("chat %1").arg(uid));
    }
    UIViewController* createGroupChatController(const QString& groupId) override
    {
        return titled(QStringLiteral("group chat ") + groupId);
    }
};

class TitledHomes final : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        return titled(QStringLiteral("home %1 '%2'").arg(uid).arg(name));
    }
};

} // namespace

QString groupText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

void GroupScreenEnvironment::SetUp()
{
    platform::Clock::setShared(clock);
    services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    GroupStoreEnvironment::SetUp();
    ASSERT_TRUE(setUpDatabases());
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    InterfaceFactory& registry = InterfaceFactory::factory();
    IMInterface::registerInterface(registry);
    registry.registerCreator(InterfaceFactory::kPersonalHomeInterface, [] { return std::make_shared<TitledHomes>(); });
    ChatScreenFactory::install(std::make_shared<TitledGroupChats>());

    window = std::make_unique<UIWindow>();
    window->makeKeyAndVisible();
    host = new UIViewController;
    navigation = new UINavigationController(host);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    QCoreApplication::processEvents();
}

void GroupScreenEnvironment::TearDown()
{
    window.reset();
    testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
    QCoreApplication::processEvents();
    UIImage::setSearchPaths({});
    ChatScreenFactory::install(nullptr);
    GroupStoreEnvironment::TearDown();
    platform::Clock::setShared(nullptr);
}

GroupInfoPtr GroupScreenEnvironment::addGroup(quint32 gid, quint32 category, const QString& name, quint64 creator,
                                              bool club, bool store)
{
    auto group = std::make_shared<GroupInfo>();
    group->dwGid = gid;
    group->dwType = category;
    group->strName = name;
    group->dwCreatorId = creator;
    group->dwClub = club ? 1 : 0;
    group->dwMemberNum = 3;
    group->strNotice = QStringLiteral("notice of ") + name;
    group->strIntroduction = QStringLiteral("about ") + name;
    if (store) {
        EXPECT_TRUE(GroupInfoDao::instance().saveGroupInfo(group));
    }
    return group;
}

void GroupScreenEnvironment::addMember(quint32 gid, quint64 uid, quint32 grade, const QString& nick)
{
    auto member = std::make_shared<GroupMemberInfo>();
    member->dwGid = gid;
    member->qwUid = uid;
    member->dwGrade = grade;
    member->strNickName = nick.isEmpty() ? QString::number(uid) : nick;
    EXPECT_TRUE(GroupMemberDao::instance().saveAllGroupMember({member}, QString::number(gid), false));
}

void GroupScreenEnvironment::push(UIViewController* screen)
{
    navigation->pushViewController(screen, false);
    settle();
}

UIViewController* GroupScreenEnvironment::topScreen() const
{
    return navigation->topViewController();
}

void GroupScreenEnvironment::advance(std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds step(16);
    for (std::chrono::milliseconds done(0); done < duration; done += step)
        clock->advance(std::min(step, duration - done));
}

bool GroupScreenEnvironment::bringImOnline()
{
    const auto service = im::IMService::instance();
    service->setContext(std::make_shared<IMModuleServiceContext>(service->context()));
    im::MsgNet::instance();
    im::LoginNet::instance();
    GroupInfoMsgNet::instance();
    GroupInterface::singleton()->createNetRequestmanager();
    im::SysMsgNet::instance();
    im::GroupMsgNet::instance();
    im::ErpNet::instance();
    CurUserInfo::instance().setEnumStatus(1);
    service->setCanConnect(true);
    service->onLogin();
    return waitFor([&] { return service->status() == im::IMService::Online; });
}

bool GroupScreenEnvironment::waitFor(const std::function<bool()>& condition)
{
    return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition);
}

void GroupScreenEnvironment::settle()
{
    EXPECT_TRUE(waitFor([] { return pendingDispatchCount() == 0; }));
    QCoreApplication::processEvents();
    advance(std::chrono::milliseconds(600));
    QCoreApplication::processEvents();
}

UITableViewCell* GroupScreenEnvironment::cellAt(UITableView* table, const NSIndexPath& path)
{
    return grouptest::cellAt(table, path);
}

SettingCell* GroupScreenEnvironment::settingsRow(GroupChatManageViewController* screen, int tag)
{
    return grouptest::settingsRow(screen, tag);
}

OrgListForSelectViewController* GroupScreenEnvironment::showOrganisationTo(group_detail::AddrBookPickerScreen* screen,
                                                                           quint64 uid)
{
    if (screen->tabBarView()->selectIndex() != 1) {
        UIView* tab = screen->tabBarView()->segmentArray().at(1);
        EXPECT_TRUE(waitFor([tab] { return uikittest::takesTouches(tab); }));
        uikittest::tapView(tab);
    }
    settle();
    OrgListForSelectViewController* picker = screen->orgListForSelectViewController();
    EXPECT_TRUE(picker);
    if (!picker)
        return nullptr;
    EXPECT_TRUE(waitFor([&] { return !picker->arrOrg().isEmpty(); }));
    for (int round = 0; round < 3 && rowOfUid(picker, uid) < 0; ++round) {
        const QList<TreeNodePtr> rows = picker->arrOrg();
        for (int row = int(rows.size()) - 1; row >= 0; --row) {
            if (!rows.at(row)->bIsLeaf() && !rows.at(row)->bExpanded()) {
                tapPickerRow(picker, row);
                waitFor([&] { return picker->arrOrg().size() > rows.size(); });
                break;
            }
        }
    }
    EXPECT_GE(rowOfUid(picker, uid), 0) << uid;
    return picker;
}

int GroupScreenEnvironment::rowOfUid(OrgListForSelectViewController* picker, quint64 uid)
{
    const QList<TreeNodePtr>& rows = picker->arrOrg();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row)->getUid() == uid)
            return row;
    }
    return -1;
}

void GroupScreenEnvironment::tapPickerRow(OrgListForSelectViewController* picker, int row)
{
    UITableViewCell* cell = cellAt(picker->orgTableView(), NSIndexPath::indexPathForRow(row, 0));
    ASSERT_TRUE(cell) << row;
    ASSERT_TRUE(waitFor([cell] { return uikittest::takesTouches(cell); })) << row;
    uikittest::tapView(cell);
    settle();
}

OrgListForSelectViewController* GroupScreenEnvironment::tapInOrganisation(group_detail::AddrBookPickerScreen* screen,
                                                                         const QList<quint64>& uids)
{
    OrgListForSelectViewController* picker = nullptr;
    for (const quint64 uid : uids) {
        picker = showOrganisationTo(screen, uid);
        if (!picker)
            return nullptr;
        const int row = rowOfUid(picker, uid);
        if (row >= 0)
            tapPickerRow(picker, row);
    }
    return picker;
}

bool GroupScreenEnvironment::stripHolds(group_detail::AddrBookPickerScreen* screen, quint64 uid)
{
    return screen->selectUserCollectionView()->isHasOneUserAvatar(std::make_shared<SelectedUserInfo>(uid));
}
