#include "FriendListsTest.h"

#include "../org/TitledPersonScreens.h"

#include "sns/SnsScreens.h"
#include "sns/core/FriendGroupDao.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"

#include "uikit/UINavigationController.h"

void ScriptedUsers::userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete)
{
    complete(userInfoFromMemoryWithUid(uid), UserInfoCacheType::Memory, std::nullopt);
}

DetailUserInfoPtr ScriptedUsers::userInfoFromMemoryWithUid(std::uint64_t uid)
{
    std::lock_guard lock(m_mutex);
    return m_users.value(uid);
}

DetailUserInfoPtr ScriptedUsers::userInfoFromMemoryWithUid(std::uint64_t uid, bool)
{
    return userInfoFromMemoryWithUid(uid);
}

DetailUserInfoPtr ScriptedUsers::userInfoSyncWithUid(std::uint64_t uid, ErrorOut)
{
    return userInfoFromMemoryWithUid(uid);
}

std::optional<UserInterface::ProfileMap> ScriptedUsers::usersInfosFromDiskSyncWithUids(
    const std::optional<QList<std::uint64_t>>& uids, const ProfileFilter&, ErrorOut)
{
    ProfileMap found;
    for (const std::uint64_t uid : uids.value_or(QList<std::uint64_t>()))
        if (const DetailUserInfoPtr user = userInfoFromMemoryWithUid(uid))
            found.insert(uid, user);
    return found;
}

DetailUserInfoPtr ScriptedUsers::add(quint64 uid, const QString& nickname, const QString& signature, const QString& userName)
{
    auto user = std::make_shared<DetailUserInfo>();
    user->qwUid = uid;
    user->strNickName = nickname;
    user->strSignature = signature;
    user->strUserName = userName;
    std::lock_guard lock(m_mutex);
    m_users.insert(uid, user);
    return user;
}

void FriendListsTest::SetUp()
{
    SubgroupScreensTest::SetUp();
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [users = users] { return users; });
    orgrows::installTitledPersonScreens();
    sns::installSnsScreens();
    friends->storesGroups = true;
    host = new UIViewController;
    push(host);
}

void FriendListsTest::TearDown()
{
    SubgroupScreensTest::TearDown();
    ChatScreenFactory::install(nullptr);
    platform::Bundle::setMainResourcePath({});
}

FriendGroupInfoPtr FriendListsTest::group(quint64 id, const QString& name, const QList<quint64>& members)
{
    return std::make_shared<FriendGroupInfo>(FriendGroupInfo{id, name, {}, members, 0});
}

void FriendListsTest::storeGroups(const QList<FriendGroupInfoPtr>& groups)
{
    ASSERT_TRUE(FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(groups));
}

void FriendListsTest::embed(UIViewController* list)
{
    list->view()->setFrame(QRectF(0, 64, host->view()->bounds().width(), host->view()->bounds().height() - 64));
    host->addChildViewController(list);
    host->view()->addSubview(list->view());
    list->didMoveToParentViewController(host);
    settleRefresh();
}

void FriendListsTest::settleRefresh()
{
    settle();
    settle();
}

QString FriendListsTest::topTitle() const
{
    return navigation->topViewController()->title();
}
