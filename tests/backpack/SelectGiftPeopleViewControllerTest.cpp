// The gift recipient pickers on an encrypted user database made from the template, against a
// recording item service: the three tabs and the people each lists (friends and colleagues or
// classmates from the stores, recent contacts from the IM event), oneself left out or refused,
// the one-item rule, and where a successful gift returns to.
#include "BackpackStoreEnvironment.h"
#include "GiftPeopleDirectory.h"

#include "backpack/gift/SelectGiftOrgViewController.h"
#include "backpack/gift/SelectGiftPeopleViewController.h"

#include "UIKitTestSupport.h"

#include "org/OrgInterfaceInstance.h"
#include "sns/core/FriendGroupDao.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "user/core/CurUserInfo.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "testsupport/FakeServices.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/VirtualClock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;

namespace {

constexpr quint64 kMe = BackpackRequestRecorder::kMe;
constexpr quint64 kWang = 200002;
constexpr quint64 kLi = 200003;
constexpr quint64 kNobody = 200004; // no profile anywhere
constexpr quint64 kZhao = 200005;

MyItemList giftItem()
{
    auto type = std::make_shared<BpItemTypeList>();
    type->itemtype = 30001;
    type->title = u"神秘宝箱"_s;
    MyItemList item;
    item.itemid = 77;
    item.itemtype = 30001;
    item.pack_num = 3;
    item.bpItemTypeList = type;
    return item;
}

QList<quint64> uidsOf(const QList<DetailUserInfoPtr>& rows)
{
    QList<quint64> uids;
    for (const DetailUserInfoPtr& row : rows)
        uids << row->qwUid;
    return uids;
}

// The friend service as the friends tab meets it: its groups, stored as the real interface
// stores them, and how often it was asked.
class FetchedFriends : public SNSInterfaceInstance {
public:
    std::optional<QList<FriendGroupInfoPtr>> getFriendGroupList() override
    {
        ++fetches;
        const QList<FriendGroupInfoPtr> groups{
            std::make_shared<FriendGroupInfo>(FriendGroupInfo{0, QStringLiteral("我的好友"), {}, {kZhao, kMe}, 0})};
        FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(groups);
        return groups;
    }
    std::atomic<int> fetches = 0;
};

class SelectGiftPeopleViewControllerTest : public BackpackStoreEnvironment {
protected:
    void SetUp() override
    {
        platform::Clock::setShared(clock);
        services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
        BackpackStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [users = users] { return users; });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kOrgInterface,
                                                    [] { return std::make_shared<OrgInterfaceInstance>(); });
        CurUserInfo::instance().setQwUid(kMe);
        users->add(kMe, u"张磊"_s, u"我自己"_s);
        users->add(kWang, u"王刚"_s, u"天天向上"_s);
        users->add(kLi, u"李娜"_s);
        users->add(kZhao, u"赵敏"_s);
        recorder.answer(QJsonObject{{u"url"_s, u""_s}, {u"itemid_num"_s, 2}, {u"servertime"_s, 1}});
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        opener = new UIViewController;
        navigation->pushViewController(opener, false);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        QCoreApplication::processEvents();
        platform::Bundle::setMainResourcePath({});
        BackpackStoreEnvironment::TearDown();
        platform::Clock::setShared(nullptr);
    }

    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += 16ms)
            clock->advance(16ms);
    }
    // Runs queued work and moves the clock past animations.
    void settle()
    {
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        QCoreApplication::processEvents();
        advance(600ms);
        QCoreApplication::processEvents();
    }
    SelectGiftPeopleViewController* openPicker(const QList<MyItemList>& data = {giftItem()})
    {
        auto* picker = ZqBaseViewController::create<SelectGiftPeopleViewController>();
        picker->data = data;
        navigation->pushViewController(picker, false);
        settle();
        return picker;
    }
    void storeFriends(const QList<quint64>& members)
    {
        ASSERT_TRUE(FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(
            {std::make_shared<FriendGroupInfo>(FriendGroupInfo{0, u"我的好友"_s, {}, members, 0})}));
    }
    // The recent-contact event as the IM service posts it, from its own thread.
    static void postRecentContacts(const QList<quint64>& uids)
    {
        QVariantList ids;
        for (quint64 uid : uids)
            ids << QVariant::fromValue(uid);
        std::thread([ids] {
            UiNotification event = UiNotification::initWithCode(1011, 200);
            event.setExData(ids);
            event.postNotification();
        }).join();
    }
    static QStringList toasts(UIView* root)
    {
        QStringList texts;
        for (NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(root))
            texts << toast->text();
        return texts;
    }
    QList<HttpRequest> gives() const { return recorder.requestsTo(u"/itemc/give"_s); }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    testsupport::FakeServices services;
    std::shared_ptr<GiftPeopleDirectory> users = std::make_shared<GiftPeopleDirectory>();
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
    UIViewController* opener = nullptr;           // owned by the navigation stack
};

TEST_F(SelectGiftPeopleViewControllerTest, FriendsLeaveOutOneselfAndPeopleWithoutAProfile)
{
    storeFriends({kLi, kMe, kNobody, kWang});
    SelectGiftPeopleViewController* picker = openPicker();
    SelectGiftPeopleDetailViewController* friends = picker->friendListViewController();
    ASSERT_TRUE(friends);
    EXPECT_EQ(picker->currentViewController(), friends);
    EXPECT_EQ(uidsOf(friends->dataArray()), (QList<quint64>{kWang, kLi})) << "in the order the store lists them";
    EXPECT_FALSE(friends->hubView()->isShowing());
    EXPECT_EQ(friends->mainTableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(picker->tabBarView()->titleArray(), (QStringList{u"好友"_s, u"最近联系人"_s, u"班级"_s}));
    EXPECT_FALSE(picker->recentListViewController()) << "the other lists are made on first use";
    EXPECT_FALSE(uikittest::saveGalleryImage(u"backpack_gift_picker_friends.png"_s).isNull());

    uikittest::tapView(friends->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    settle();
    ASSERT_TRUE(picker->sendGiftViewController()) << "a tap opens the send-gift overlay";
    EXPECT_EQ(picker->sendGiftViewController()->qwSendToId, kWang);
    EXPECT_EQ(picker->sendGiftViewController()->gift.itemid, 77);
    picker->sendGiftViewController()->onClose();
    settle();
    EXPECT_FALSE(picker->sendGiftViewController());
    EXPECT_EQ(navigation->topViewController(), picker) << "closing the overlay leaves the picker";

    auto* row = dynamic_cast<UserCell*>(friends->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(row);
    uikittest::tapView(row->btnFaceContent());
    settle();
    ASSERT_TRUE(picker->sendGiftViewController()) << "the avatar's tap chooses the row's person too";
    EXPECT_EQ(picker->sendGiftViewController()->qwSendToId, kLi);
}

// The friend store names a friend once per group he is in.
TEST_F(SelectGiftPeopleViewControllerTest, AFriendInSeveralGroupsIsListedOnce)
{
    const auto group = [](quint64 id, const QString& name, const QList<quint64>& members) {
        return std::make_shared<FriendGroupInfo>(FriendGroupInfo{id, name, {}, members, 0});
    };
    ASSERT_TRUE(FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(
        {group(0, u"我的好友"_s, {kLi, kWang}), group(1, u"同学"_s, {kWang, kLi, kZhao}), group(2, u"特别关注"_s, {kLi})}));
    SelectGiftPeopleViewController* picker = openPicker();
    SelectGiftPeopleDetailViewController* friends = picker->friendListViewController();
    ASSERT_TRUE(friends);
    QList<quint64> listed = uidsOf(friends->dataArray());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (QList<quint64>{kWang, kLi, kZhao})) << "each once";
    EXPECT_EQ(friends->mainTableView()->numberOfRowsInSection(0), 3);
}

TEST_F(SelectGiftPeopleViewControllerTest, WithNoFriendsStoredTheyAreFetchedFromTheFriendService)
{
    const auto service = std::make_shared<FetchedFriends>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kSnsInterface, [service] { return service; });
    SelectGiftPeopleViewController* picker = openPicker();
    EXPECT_EQ(service->fetches, 1);
    EXPECT_EQ(uidsOf(picker->friendListViewController()->dataArray()), QList<quint64>{kZhao});
}

TEST_F(SelectGiftPeopleViewControllerTest, TheThirdTabListsClassmatesForAStudentAndColleaguesOtherwise)
{
    userExecute(u"INSERT INTO deptuser (uid, deptid, unitid, seq) VALUES (?, 5, 1, 1), (?, 5, 1, 2), (?, 5, 1, 3), (?, 6, 1, 1)"_s,
                {kWang, kMe, kZhao, kLi});
    userExecute(u"INSERT INTO student (uid, classid) VALUES (?, 9), (?, 9), (?, 8)"_s, {kLi, kMe, kWang});
    struct Case {
        std::int64_t userType;
        QString title;
        QList<quint64> people;
    } const cases[] = {
        {1, u"部门"_s, {kWang, kZhao}},
        {2, u"班级"_s, {kLi}},
        {3, u"班级"_s, {kWang, kZhao}},
    };
    for (const Case& c : cases) {
        CurUserInfo::instance().setUserType(c.userType);
        SelectGiftPeopleViewController* picker = openPicker();
        EXPECT_EQ(picker->tabBarView()->titleArray().value(2), c.title) << c.userType;
        uikittest::tapView(picker->tabBarView()->segmentArray().at(2));
        settle();
        SelectGiftPeopleDetailViewController* third = picker->deptListViewController();
        ASSERT_TRUE(third);
        EXPECT_EQ(picker->currentViewController(), third);
        EXPECT_EQ(third->type, SelectGiftPeopleDetailViewController::kDepartment);
        EXPECT_EQ(uidsOf(third->dataArray()), c.people) << c.userType << ": oneself left out, in the stores' order";
        const qreal segment = picker->tabBarView()->bounds().width() / 3;
        EXPECT_DOUBLE_EQ(picker->selectImageView()->frame().left(), (segment - 6) / 2 + 2 * segment);
        if (c.userType == 1)
            EXPECT_FALSE(uikittest::saveGalleryImage(u"backpack_gift_picker_department.png"_s).isNull());
        picker->leftHeaderButtonClick(nullptr);
        settle();
    }
}

TEST_F(SelectGiftPeopleViewControllerTest, RecentContactsComeWithTheEventAndOneselfCannotBeChosen)
{
    SelectGiftPeopleViewController* picker = openPicker();
    uikittest::tapView(picker->tabBarView()->segmentArray().at(1));
    settle();
    SelectGiftPeopleDetailViewController* recent = picker->recentListViewController();
    ASSERT_TRUE(recent);
    EXPECT_EQ(picker->currentViewController(), recent);
    EXPECT_TRUE(recent->dataArray().isEmpty());

    postRecentContacts({kMe, kNobody, kLi});
    settle();
    EXPECT_EQ(uidsOf(recent->dataArray()), (QList<quint64>{kMe, kLi})) << "oneself listed, the unknown missing";
    EXPECT_FALSE(recent->hubView()->isShowing());
    EXPECT_FALSE(uikittest::saveGalleryImage(u"backpack_gift_picker_recent.png"_s).isNull());
    uikittest::tapView(recent->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    settle();
    EXPECT_FALSE(picker->sendGiftViewController()) << "one's own row does nothing";

    postRecentContacts({kWang});
    settle();
    EXPECT_EQ(uidsOf(recent->dataArray()), QList<quint64>{kWang}) << "a later reply replaces the rows";

    uikittest::tapView(picker->tabBarView()->segmentArray().at(1)); // the selected tab again
    settle();
    EXPECT_EQ(picker->currentViewController(), recent);
    EXPECT_EQ(uidsOf(recent->dataArray()), QList<quint64>{kWang});
    uikittest::tapView(picker->tabBarView()->segmentArray().at(0));
    settle();
    EXPECT_EQ(picker->currentViewController(), picker->friendListViewController());
    EXPECT_EQ(picker->recentListViewController(), recent) << "kept for the picker's life";
}

TEST_F(SelectGiftPeopleViewControllerTest, WithoutNetworkTheRecentContactsStayEmpty)
{
    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    SelectGiftPeopleViewController* picker = openPicker();
    picker->changeToIndex(1);
    settle();
    ASSERT_TRUE(picker->recentListViewController());
    EXPECT_TRUE(picker->recentListViewController()->dataArray().isEmpty());
    EXPECT_FALSE(picker->recentListViewController()->hubView()->isShowing());
}

TEST_F(SelectGiftPeopleViewControllerTest, WithNoneOrTwoItemsChoosingAPersonDoesNothingInEitherPicker)
{
    storeFriends({kWang});
    for (const QList<MyItemList>& data : {QList<MyItemList>{}, QList<MyItemList>{giftItem(), giftItem()}}) {
        SelectGiftPeopleViewController* picker = openPicker(data);
        ASSERT_EQ(picker->friendListViewController()->dataArray().size(), 1);
        picker->didSelectRowWithBaseInfo(picker->friendListViewController()->dataArray().first());
        EXPECT_FALSE(picker->sendGiftViewController()) << data.size();
        picker->rightHeaderButtonClick(nullptr);
        settle();
        auto* org = dynamic_cast<SelectGiftOrgViewController*>(navigation->topViewController());
        ASSERT_TRUE(org);
        EXPECT_EQ(org->data.size(), data.size());
        org->orgListViewDidSelectedLeafWithUid(kWang);
        org->orgListViewDidSelectedLeafWithUid(kMe);
        settle();
        EXPECT_FALSE(org->sendGiftViewController());
        EXPECT_TRUE(toasts(window.get()).isEmpty()) << "not even the own-id toast";
        navigation->popToViewController(opener, false);
        settle();
    }
}

TEST_F(SelectGiftPeopleViewControllerTest, AGiftFromThePickerReturnsOneScreenFromTheOrganisationPickerTwo)
{
    storeFriends({kWang});
    SelectGiftPeopleViewController* picker = openPicker();
    picker->didSelectRowWithBaseInfo(picker->friendListViewController()->dataArray().first());
    ASSERT_TRUE(picker->sendGiftViewController());
    picker->sendGiftViewController()->onSend();
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() == opener; }));
    ASSERT_EQ(gives().size(), 1);
    EXPECT_EQ(gives().first().jsonBody().object().value(u"tuid"_s).toInteger(), qint64(kWang));

    picker = openPicker();
    picker->rightHeaderButtonClick(nullptr);
    settle();
    auto* org = dynamic_cast<SelectGiftOrgViewController*>(navigation->topViewController());
    ASSERT_TRUE(org);
    ASSERT_TRUE(org->orgListViewController()) << "the organisation tree in the panel";
    EXPECT_EQ(org->orgListViewController()->delegate(), org);
    org->orgListViewDidSelectedLeafWithUid(kMe);
    EXPECT_TRUE(toasts(window.get()).contains(u"不能把礼物送给自己"_s));
    EXPECT_FALSE(org->sendGiftViewController());
    org->orgListViewDidSelectedLeafWithUid(kLi);
    ASSERT_TRUE(org->sendGiftViewController());
    EXPECT_EQ(org->sendGiftViewController()->qwSendToId, kLi);
    org->sendGiftViewController()->onSend();
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() == opener; }))
        << "past the recipient picker to the screen that opened it";
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

TEST_F(SelectGiftPeopleViewControllerTest, AnOrganisationPickerWithLessThanTwoScreensBelowReturnsToTheRoot)
{
    QPointer<SelectGiftOrgViewController> org = ZqBaseViewController::create<SelectGiftOrgViewController>();
    org->data = {giftItem()};
    navigation->setViewControllers({navigation->viewControllers().first(), org}, false);
    settle();
    org->orgListViewDidSelectedLeafWithUid(kZhao);
    ASSERT_TRUE(org->sendGiftViewController());
    org->onSendGiftSuccess();
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_TRUE(testsupport::waitUntil([&] { return org.isNull(); })) << "the picker went with its overlay";
}

} // namespace
