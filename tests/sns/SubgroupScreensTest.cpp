#include "SubgroupScreensTest.h"

#include "SettleScreens.h"

#include "sns/core/FriendGroupDao.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"
#include "sns/model/YbQXPeopleAdvisedFollow.h"
#include "sns/view/subgroup/SubgroupListHost.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/alert/CAlertView.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include "platform/DispatchQueue.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

std::shared_ptr<ScriptedFriends> SubgroupScreensTest::friends;

std::optional<QList<FriendGroupInfoPtr>> ScriptedFriends::getFriendGroupList()
{
    std::lock_guard lock(mutex);
    ++groupListFetches;
    if (!groups)
        return std::nullopt;
    // Copies, as the service's answer would be.
    QList<FriendGroupInfoPtr> copies;
    for (const FriendGroupInfoPtr& group : *groups)
        copies.append(std::make_shared<FriendGroupInfo>(*group));
    if (storesGroups)
        EXPECT_TRUE(FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(copies));
    return copies;
}

QList<DetailUserInfoPtr> ScriptedFriends::getFollowOfCurrentLoginWithOffset(std::uint64_t offset, std::uint64_t amount)
{
    std::unique_lock lock(mutex);
    followReads.append(offset);
    const QList<DetailUserInfoPtr> page = follows.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(amount));
    if (holdRead) {
        holdRead = false;
        readHeld = true;
        released.wait(lock, [this] { return !readHeld; });
    }
    return page;
}

void ScriptedFriends::releaseRead()
{
    {
        std::lock_guard lock(mutex);
        readHeld = false;
    }
    released.notify_all();
}

std::shared_ptr<HTTPRequestOperation> ScriptedFriends::netReqEntpWbCurrentAdvisedFollowWithPageStart(std::uint64_t pageStart,
                                                                                                      std::uint64_t,
                                                                                                      OperationBlock block)
{
    {
        std::lock_guard lock(mutex);
        advicePages.append(pageStart);
    }
    if (holdAdvice)
        heldAdvice = std::move(block);
    else
        answerAdvice(block);
    return nullptr;
}

void ScriptedFriends::answerAdvice(const OperationBlock& block)
{
    QList<YbQXPeopleAdvisedFollowPtr> people;
    for (const QVariant& person : advice.value_or(QVariantList()))
        people.append(person.value<YbQXPeopleAdvisedFollowPtr>());
    dispatch_async_counted(platform::DispatchQueue::main(),
                           [block, succeeds = advice.has_value(), error = adviceError, result = QVariant::fromValue(people)] {
                               block(nullptr, error, succeeds, succeeds ? result : QVariant());
                           });
}

std::shared_ptr<HTTPRequestOperation> ScriptedFriends::netReqEntpWbNetworkCircleWithOperationBlock(OperationBlock block)
{
    std::lock_guard lock(mutex);
    ++circleRequests;
    const bool succeeds = circle.has_value();
    const QVariant result = succeeds ? QVariant(*circle) : QVariant();
    dispatch_async_counted(platform::DispatchQueue::main(), [block, succeeds, result, error = circleError] {
        block(nullptr, error, succeeds, result);
    });
    return nullptr;
}

UIViewController* ScriptedFriends::createGroupManagerViewController()
{
    return SNSModuleInterfaceInstance().createGroupManagerViewController();
}

UIViewController* ScriptedFriends::createSelectSubGroupViewControllerWithUid(quint64 uid, std::function<void(bool)> finishBlock)
{
    return SNSModuleInterfaceInstance().createSelectSubGroupViewControllerWithUid(uid, std::move(finishBlock));
}

void ScriptedFriends::searchFriendByKeyWord(const QString& keyword, SearchBlock completeBlock)
{
    searches.append({keyword, std::move(completeBlock)});
}

FriendGroupTagCreation ScriptedFriends::addFriendGroupTag(const QString& name)
{
    std::lock_guard lock(mutex);
    createdNames.append(name);
    return creations.isEmpty() ? FriendGroupTagCreation() : creations.takeFirst();
}

std::shared_ptr<RequestResult> ScriptedFriends::renameAndDelegateFriendTagWithOpArray(const QList<SubgroupOperationInfoPtr>& operations)
{
    std::lock_guard lock(mutex);
    QList<Sent> sent;
    for (const SubgroupOperationInfoPtr& operation : operations)
        sent.append({operation->dwID, operation->name, operation->operationType});
    tagops.append(sent);
    auto result = std::make_shared<RequestResult>();
    result->setDwRetCode(tagopsStatus);
    return result;
}

void ScriptedFriends::addFriend(quint64 uid, quint32 tagId)
{
    std::lock_guard lock(mutex);
    added.append({uid, tagId});
}

std::shared_ptr<HTTPRequestOperation> ScriptedFriends::netReqEntpWbShiftFollowRelation(int, const QList<quint64>& uids,
                                                                                       OperationBlock block)
{
    bool succeeds = false;
    QString error;
    {
        std::lock_guard lock(mutex);
        followed.append(uids);
        succeeds = followSucceeds;
        error = followError;
    }
    dispatch_async_counted(platform::DispatchQueue::main(), [block, succeeds, error] { block(nullptr, error, succeeds, QVariant()); });
    return nullptr;
}

namespace {

void registerScriptedFriends(InterfaceFactory& registry)
{
    registry.registerCreator(InterfaceFactory::kSnsInterface, [] { return SubgroupScreensTest::friends; });
}

} // namespace

SubgroupScreensTest::SubgroupScreensTest()
    : UserStoreEnvironment(kZhangLei, &registerScriptedFriends, InterfaceFactory::kSnsInterface)
{
}

void SubgroupScreensTest::SetUp()
{
    friends = std::make_shared<ScriptedFriends>();
    platform::Clock::setShared(clock);
    services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    UserStoreEnvironment::SetUp();
    ASSERT_TRUE(setUpDatabases());
    CurUserInfo::instance().setQwUid(kZhangLei);
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    window = std::make_unique<UIWindow>();
    window->makeKeyAndVisible();
    navigation = new UINavigationController(new UIViewController);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    observers.addObserverExt(QString::number(SubgroupListHost::kFriendGroupsChangedEvent),
                             [this](const platform::Notification&) { ++m_groupsChanged; });
    QCoreApplication::processEvents();
}

void SubgroupScreensTest::TearDown()
{
    window.reset();
    testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
    QCoreApplication::processEvents();
    UIImage::setSearchPaths({});
    UserStoreEnvironment::TearDown();
    platform::Clock::setShared(nullptr);
    friends.reset();
}

QList<FriendGroupInfoPtr> SubgroupScreensTest::threeGroups()
{
    return {std::make_shared<FriendGroupInfo>(FriendGroupInfo{0, QStringLiteral("我的好友"), {}, {}, 0}),
            std::make_shared<FriendGroupInfo>(FriendGroupInfo{1, QStringLiteral("同学"), {}, {}, 0}),
            std::make_shared<FriendGroupInfo>(FriendGroupInfo{2, QStringLiteral("老师"), {}, {}, 0})};
}

void SubgroupScreensTest::push(UIViewController* screen)
{
    m_pushed = screen;
    navigation->pushViewController(screen, false);
    settle();
}

UIViewController* SubgroupScreensTest::topScreen() const
{
    return navigation->topViewController();
}

void SubgroupScreensTest::settle()
{
    sns_test::settleScreens(*clock);
}

void SubgroupScreensTest::createThroughAlert(CAlertView* alert, const QString& name)
{
    ASSERT_TRUE(alert);
    alert->txtInput()->setText(name);
    alert->onBtnOk();
    settle();
}

QString SubgroupScreensTest::shownMessage()
{
    HUDPanelView* hud = ProgressHUDEx::findHud();
    if (!hud || hud->isHidden())
        return QString();
    return hud->labelText().isEmpty() ? hud->detailsLabelText() : hud->labelText();
}
