// The photo-wall module's interface with fakes of the user, organisation, friends and home-page
// faces: schoolmate pages from the search cache, the walls' people entries, the removals of a
// user's pictures, the photo-wall screens the factory makes, their reload on follow changes,
// a card opening the home page, and the walls' pictures.
#include "photowall/PhotoWallModuleInterfaceInstance.h"
#include "photowall/YbPWCommonFunc.h"
#include "photowall/controller/YbQXVwCtrlModulePhotoWall.h"
#include "photowall/controller/YbQXVwCtrlPeopleAlbum.h"
#include "photowall/core/YbQXPeoplePortrait.h"
#include "photowall/core/YbQXPhotoWallFilterCondition.h"
#include "photowall/detail/PhotoWallPeopleWall.h"
#include "photowall/wall/YbQXViewPortraitWallCell.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "org/core/OrgInterface.h"

#include "user/core/AvatarImageCache.h"
#include "user/core/UserInterface.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "uikittest/UIKitTestSupport.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScopeGuard>
#include <QThread>
#include <QUrlQuery>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

struct Person {
    std::uint64_t uid;
    QString name;
    QString className;
    bool showsPortrait = false;
    std::uint64_t wemUid = 1;
};

// Stored profiles and who shows a portrait.
class FakeUsers : public UserInterface {
public:
    void store(const Person& person)
    {
        auto info = std::make_shared<DetailUserInfo>();
        info->qwUid = person.uid;
        info->strUserName = person.name;
        info->qwWemUid = person.wemUid;
        std::lock_guard lock(m_mutex);
        m_profiles.insert(person.uid, info);
        if (person.showsPortrait)
            m_shows.insert(person.uid);
    }
    using UserInterface::usersInfosFromDiskSyncWithUids;
    std::optional<ProfileMap> usersInfosFromDiskSyncWithUids(const std::optional<QList<std::uint64_t>>& uids,
                                                             const ProfileFilter&, ErrorOut) override
    {
        std::lock_guard lock(m_mutex);
        ProfileMap found;
        for (std::uint64_t uid : uids.value_or(QList<std::uint64_t>())) {
            if (m_profiles.contains(uid))
                found.insert(uid, m_profiles.value(uid));
        }
        return found;
    }
    bool existShowForUid(std::uint64_t uid) override
    {
        std::lock_guard lock(m_mutex);
        return m_shows.contains(uid);
    }

private:
    std::mutex m_mutex;
    ProfileMap m_profiles;
    QSet<std::uint64_t> m_shows;
};

// The schoolmates as the organisation stores would find them, counting the searches.
class FakeOrg : public OrgInterface {
public:
    QList<qint64> schoolmateUids(const QString& keyword) const override
    {
        std::lock_guard lock(m_mutex);
        searched << keyword;
        return keyword.isEmpty() ? all : matching.value(keyword);
    }
    QString getClassNameByUid(quint64 uid) const override { return classes.value(uid); }

    QList<qint64> all;
    QHash<QString, QList<qint64>> matching;
    QHash<quint64, QString> classes;
    mutable QStringList searched; // guarded by m_mutex

private:
    mutable std::mutex m_mutex;
};

// The login user's follows in the order the friend store keeps them. While reads are held, each
// read takes the follows of its moment and then waits for its turn, so that a page read before a
// change can be answered after it.
class FakeSns : public SNSInterfaceInstance {
public:
    QList<std::uint64_t> getFollowUidOfCurrentLogin() override
    {
        std::unique_lock lock(m_mutex);
        const QList<std::uint64_t> followed = m_followed;
        if (m_holding) {
            const int turn = m_readsTaken++;
            m_turn.wait(lock, [&] { return !m_holding || turn < m_readsLetGo; });
        }
        return followed;
    }
    void setFollowed(const QList<std::uint64_t>& uids)
    {
        std::lock_guard lock(m_mutex);
        m_followed = uids;
    }
    void holdReads()
    {
        std::lock_guard lock(m_mutex);
        m_holding = true;
    }
    // How many reads have taken their follows since the holding began, and how many of them
    // still wait for their turn.
    int readsTaken()
    {
        std::lock_guard lock(m_mutex);
        return m_readsTaken;
    }
    int readsWaiting()
    {
        std::lock_guard lock(m_mutex);
        return m_holding ? std::max(0, m_readsTaken - m_readsLetGo) : 0;
    }
    // Lets the next held read answer, in the order they were read.
    void letOneReadGo()
    {
        std::lock_guard lock(m_mutex);
        ++m_readsLetGo;
        m_turn.notify_all();
    }
    // Lets every read answer, held or to come.
    void stopHolding()
    {
        std::lock_guard lock(m_mutex);
        m_holding = false;
        m_turn.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_turn;
    QList<std::uint64_t> m_followed;
    bool m_holding = false;
    int m_readsTaken = 0;
    int m_readsLetGo = 0;
};

class FakeHome : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        opened << qMakePair(uid, name);
        return new UIViewController;
    }
    QList<QPair<std::uint64_t, QString>> opened;
};

class RecordingPhotoWall : public PhotoWallModuleInterfaceInstance {
public:
    QList<QUrl> removed;

protected:
    void removeCachedImage(const QUrl& url) override
    {
        removed << url;
        removedOnMainThread = removedOnMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    }

public:
    bool removedOnMainThread = true;
};

template<typename T>
void registerObject(const QString& accessor, const std::shared_ptr<T>& object)
{
    InterfaceFactory::factory().registerCreator(accessor, [object] { return object; });
}

class PhotoWallModuleTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        registerObject(InterfaceFactory::kUserInterface, users);
        registerObject(InterfaceFactory::kOrgInterface, org);
        registerObject(InterfaceFactory::kSnsInterface, sns);
        registerObject(InterfaceFactory::kPersonalHomeInterface, home);
        registerObject(InterfaceFactory::kPhotoWallInterface, photoWall);
        const QList<Person> people{
            {11, u"李雷"_s, u"计算机一班"_s, true},      {12, u"韩梅梅"_s, u"计算机一班"_s, false, 0},
            {13, u"王小明"_s, u"物理二班"_s, true},      {14, u"赵丽"_s, u"物理二班"_s},
            {15, u"陈晨"_s, u"数学一班"_s},              {16, u"周杰"_s, u"数学一班"_s, true},
        };
        for (const Person& person : people) {
            users->store(person);
            org->classes.insert(person.uid, person.className);
        }
        host = new UIViewController;
        navigation = new UINavigationController(host);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        window.reset();
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        UIImage::setSearchPaths({});
        UIKitTest::TearDown();
    }

    YbQXVwCtrlModulePhotoWall* pushPhotoWall(int styleType, int dataType)
    {
        auto* screen = dynamic_cast<YbQXVwCtrlModulePhotoWall*>(
            photoWall->photoWallViewControllerWithStyleType(styleType, dataType));
        EXPECT_TRUE(screen);
        if (!screen)
            return nullptr;
        navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
        return screen;
    }

    static QStringList namesOnWall(YbQXVwCtrlModulePhotoWall* screen)
    {
        QStringList names;
        for (const std::any& photo : screen->photoWall()->arrayPhotoInfo())
            names << std::any_cast<YbQXPeoplePortraitPtr>(photo)->name;
        return names;
    }

    // Waits until the wall shows that many people and every page asked for has come.
    static bool showsPeople(YbQXVwCtrlModulePhotoWall* screen, qsizetype count)
    {
        return testsupport::waitUntil([&] {
            return screen->photoWall()->photoCount() == count && pendingDispatchCount() == 0;
        });
    }

    std::shared_ptr<FakeUsers> users = std::make_shared<FakeUsers>();
    std::shared_ptr<FakeOrg> org = std::make_shared<FakeOrg>();
    std::shared_ptr<FakeSns> sns = std::make_shared<FakeSns>();
    std::shared_ptr<FakeHome> home = std::make_shared<FakeHome>();
    std::shared_ptr<RecordingPhotoWall> photoWall = std::make_shared<RecordingPhotoWall>();
    UIViewController* host = nullptr;             // owned by the navigation stack
    UINavigationController* navigation = nullptr; // owned by the window
};

QList<qint64> uidRange(qint64 first, qint64 count)
{
    QList<qint64> uids;
    for (qint64 uid = first; uid < first + count; ++uid)
        uids << uid;
    return uids;
}

QList<std::uint64_t> unsignedRange(std::uint64_t first, std::uint64_t count)
{
    QList<std::uint64_t> uids;
    for (std::uint64_t uid = first; uid < first + count; ++uid)
        uids << uid;
    return uids;
}

TEST_F(PhotoWallModuleTest, SchoolmatePagesAreCutFromOneSearchPerKeyword)
{
    org->all = uidRange(1001, 40);
    org->matching.insert(u"50%_"_s, {1003, 1007});
    const auto page = [&](const QString& keyword, std::uint64_t offset, bool reset) {
        YbQXPhotoWallSearchCondition condition;
        condition.keyword = keyword;
        condition.offset = offset;
        condition.amount = 20;
        return photoWall->getSchoolmateDetailUserInfoWithSearchCondition(condition, reset);
    };

    struct Case {
        const char* name;
        QString keyword;
        std::uint64_t offset;
        bool reset;
        QList<std::uint64_t> uids;
        QStringList searches; // all searches so far
    };
    const QList<Case> cases{
        {"the first page searches", u""_s, 0, false, unsignedRange(1001, 20), {u""_s}},
        {"the second from the cache", u""_s, 20, false, unsignedRange(1021, 20), {u""_s}},
        {"exactly 20 more: an empty next page", u""_s, 40, false, {}, {u""_s}},
        {"far past the end", u""_s, 400, false, {}, {u""_s}},
        {"a keyword of its own, passed as typed", u"50%_"_s, 0, false, {1003, 1007}, {u""_s, u"50%_"_s}},
        {"the first keyword's result is kept", u""_s, 20, false, unsignedRange(1021, 20), {u""_s, u"50%_"_s}},
        {"a reset searches again", u""_s, 0, true, unsignedRange(1001, 20), {u""_s, u"50%_"_s, u""_s}},
        {"and forgets the others", u"50%_"_s, 1, false, {1007}, {u""_s, u"50%_"_s, u""_s, u"50%_"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(page(c.keyword, c.offset, c.reset), c.uids);
        EXPECT_EQ(org->searched, c.searches);
    }

    // The next user's schoolmates are searched afresh.
    photoWall->handleNotifyDidLogout();
    org->all = uidRange(2001, 3);
    EXPECT_EQ(page(u""_s, 0, false), unsignedRange(2001, 3));
}

TEST_F(PhotoWallModuleTest, PeopleEntriesOnlyForStoredUsersInTheIdsOrder)
{
    const QList<YbQXPeopleAvatarPtr> portraits = YbPWCommonFunc::genArrPeoplePhotoForArrKivUid({13, 99, 12, 11}, true);
    struct Expected {
        std::uint64_t uid;
        QString name;
        QString className;
        QString path; // the picture: the normal portrait, else the 152-pixel avatar
        QString size;
        bool isAvatar;
        bool notBound;
    };
    const QList<Expected> expected{
        {13, u"王小明"_s, u"物理二班"_s, u"/show"_s, u"f1"_s, false, false},
        {12, u"韩梅梅"_s, u"计算机一班"_s, u"/face"_s, u"f152"_s, true, true},
        {11, u"李雷"_s, u"计算机一班"_s, u"/show"_s, u"f1"_s, false, false},
    };
    ASSERT_EQ(portraits.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto portrait = std::dynamic_pointer_cast<const YbQXPeoplePortrait>(portraits[i]);
        ASSERT_TRUE(portrait);
        EXPECT_EQ(portrait->_id, expected[i].uid);
        EXPECT_EQ(portrait->name, expected[i].name);
        EXPECT_EQ(portrait->_class, expected[i].className);
        const QUrl url(portrait->portrait);
        EXPECT_EQ(url.path(), expected[i].path);
        EXPECT_EQ(QUrlQuery(url).queryItemValue(u"size"_s), expected[i].size);
        EXPECT_EQ(QUrlQuery(url).queryItemValue(u"uid"_s), QString::number(expected[i].uid));
        EXPECT_EQ(portrait->bIsAvatar, expected[i].isAvatar);
        EXPECT_EQ(portrait->notBindUpAccount, expected[i].notBound);
    }

    const QList<YbQXPeopleAvatarPtr> avatars = YbPWCommonFunc::genArrPeoplePhotoForArrKivUid({99, 14, 15}, false);
    ASSERT_EQ(avatars.size(), 2);
    EXPECT_EQ(avatars[0]->_id, 14u);
    EXPECT_EQ(avatars[0]->name, u"赵丽"_s);
    EXPECT_EQ(avatars[1]->_id, 15u);
    EXPECT_FALSE(std::dynamic_pointer_cast<const YbQXPeoplePortrait>(avatars[0])) << "plain avatar entries";
    EXPECT_TRUE(YbPWCommonFunc::genArrPeoplePhotoForArrKivUid({}, true).isEmpty());
}

TEST_F(PhotoWallModuleTest, EachRemovalDropsExactlyItsPictures)
{
    using Removal = void (*)(PhotoWallInterfaceInstance&, std::uint64_t);
    struct Case {
        const char* name;
        Removal removal;
        QStringList pictures; // path and size of each, in order
    };
    const QList<Case> cases{
        {"avatars", [](PhotoWallInterfaceInstance& wall, std::uint64_t uid) { wall.removeAvatarSDImageCacheForUid(uid); },
         {u"/face f40"_s, u"/face f100"_s, u"/face f152"_s, u"/face f640"_s}},
        {"portraits",
         [](PhotoWallInterfaceInstance& wall, std::uint64_t uid) { wall.removePortraitSDImageCacheForUid(uid); },
         {u"/show f0"_s, u"/show f1"_s}},
        {"photo-wall pictures",
         [](PhotoWallInterfaceInstance& wall, std::uint64_t uid) { wall.removePhotoWallSDImageCacheForUid(uid); },
         {u"/photowall f300"_s, u"/photowall f1920"_s}},
        {"what the user module asks: avatars and portraits",
         [](PhotoWallInterfaceInstance& wall, std::uint64_t uid) { wall.removeAvatarImageCacheForUid(uid); },
         {u"/face f40"_s, u"/face f100"_s, u"/face f152"_s, u"/face f640"_s, u"/show f0"_s, u"/show f1"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        photoWall->removed.clear();
        c.removal(*photoWall, 4242);
        QStringList pictures;
        for (const QUrl& url : photoWall->removed) {
            EXPECT_EQ(QUrlQuery(url).queryItemValue(u"uid"_s), u"4242"_s);
            pictures << url.path() + u' ' + QUrlQuery(url).queryItemValue(u"size"_s);
        }
        EXPECT_EQ(pictures, c.pictures);
    }

    // The user module finds the removals in the photo-wall slot.
    photoWall->removed.clear();
    const auto cache = std::dynamic_pointer_cast<AvatarImageCache>(
        InterfaceFactory::factory().interfaceFor(InterfaceFactory::kPhotoWallInterface));
    ASSERT_TRUE(cache);
    cache->removeAvatarImageCacheForUid(7);
    EXPECT_EQ(photoWall->removed.size(), 6);
}

TEST_F(PhotoWallModuleTest, ARemovalAskedOnAnotherThreadForgetsThePicturesOnTheMainThread)
{
    // The user module forgets changed avatars from the queue that reads their increments; the
    // image loader they live in is the main thread's.
    std::thread([this] { photoWall->removeAvatarImageCacheForUid(4242); }).join();
    EXPECT_TRUE(photoWall->removed.isEmpty()) << "nothing is touched on the asking thread";
    ASSERT_TRUE(testsupport::waitUntil([&] { return photoWall->removed.size() == 6; }));
    EXPECT_TRUE(photoWall->removedOnMainThread);
}

TEST_F(PhotoWallModuleTest, TheFactoryMakesAWaterfallOrAGridOfTheFollowedOrTheSchoolmates)
{
    sns->setFollowed({16, 99, 11});
    org->all = {12, 13, 14};
    struct Case {
        int styleType;
        int dataType;
        int columns;
        QStringList names;
    };
    const QList<Case> cases{
        {0, 0, 3, {u"周杰"_s, u"李雷"_s}},
        {0, 1, 3, {u"韩梅梅"_s, u"王小明"_s, u"赵丽"_s}},
        {2, 0, 4, {u"周杰"_s, u"李雷"_s}},
        {1, 5, 4, {u"韩梅梅"_s, u"王小明"_s, u"赵丽"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.styleType << "/" << c.dataType);
        YbQXVwCtrlModulePhotoWall* screen = pushPhotoWall(c.styleType, c.dataType);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(showsPeople(screen, c.names.size()));
        EXPECT_EQ(namesOnWall(screen), c.names);
        EXPECT_EQ(screen->photoWall()->columnAmount(), c.columns);
        const auto cards = screen->photoWall()->arrayPhotoWallCell();
        ASSERT_EQ(cards.size(), c.names.size());
        const QRectF first = cards[0]->frame();
        // A grid's pictures are square; a waterfall's portraits a third taller.
        const bool portrait = std::any_cast<YbQXPeoplePortraitPtr>(screen->photoWall()->photoInfoAtIndex(0))->bIsAvatar == false;
        const qreal pictureHeight = c.columns == 4 || !portrait ? first.width() : first.width() * 4 / 3;
        EXPECT_DOUBLE_EQ(first.height(), pictureHeight + YbQXViewPortraitWallCell::kNameHeight);
        navigation->popViewControllerAnimated(false);
        QCoreApplication::processEvents();
    }
}

TEST_F(PhotoWallModuleTest, TheFollowedWallStartsAgainWhenTheFollowsChange)
{
    sns->setFollowed({11, 12});
    org->all = {13};
    YbQXVwCtrlModulePhotoWall* followed = pushPhotoWall(0, 0);
    ASSERT_TRUE(showsPeople(followed, 2));

    struct Case {
        const char* name;
        QList<std::uint64_t> follows;
        void (*notify)();
        QStringList names;
    };
    const QList<Case> cases{
        {"the list updated", {14, 11}, [] { SNSInterfaceInstance::notifyFollowListUpdated(); }, {u"赵丽"_s, u"李雷"_s}},
        {"a new follow", {15, 14, 11}, [] { SNSInterfaceInstance::notifyFollowAddedWithUid(15); },
         {u"陈晨"_s, u"赵丽"_s, u"李雷"_s}},
        {"a follow removed", {15}, [] { SNSInterfaceInstance::notifyFollowRemovedWithUid(14); }, {u"陈晨"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sns->setFollowed(c.follows);
        c.notify();
        ASSERT_TRUE(showsPeople(followed, c.names.size()));
        EXPECT_EQ(namesOnWall(followed), c.names);
    }
}

// A page read before the follows changed and answered after the wall started again belongs to
// the old follows: the restarted wall shows only the page read after the change.
TEST_F(PhotoWallModuleTest, APageReadBeforeTheFollowsChangedIsNotShownOnTheRestartedWall)
{
    sns->setFollowed({11, 12});
    YbQXVwCtrlModulePhotoWall* followed = pushPhotoWall(0, 0);
    ASSERT_TRUE(showsPeople(followed, 2));
    sns->holdReads();
    const auto letReadsGo = qScopeGuard([this] { sns->stopHolding(); });

    sns->setFollowed({13, 14});
    SNSInterfaceInstance::notifyFollowListUpdated();
    ASSERT_TRUE(testsupport::waitUntil([&] { return sns->readsTaken() == 1; })) << "the page of the old follows, read";
    sns->setFollowed({15});
    SNSInterfaceInstance::notifyFollowAddedWithUid(15);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sns->readsTaken() == 2; })) << "the page of the new follows, read";
    EXPECT_EQ(followed->photoWall()->photoCount(), 0) << "the wall started again";

    // The old page answers first, while the restarted wall waits for its page.
    sns->letOneReadGo();
    ASSERT_TRUE(testsupport::waitUntil([&] { return pendingDispatchCount() == sns->readsWaiting(); }))
        << "the old page answered";
    EXPECT_EQ(namesOnWall(followed), QStringList()) << "the old follows' page is dropped";

    sns->stopHolding(); // the new page, and the wall's ask for more after it
    ASSERT_TRUE(showsPeople(followed, 1));
    EXPECT_EQ(namesOnWall(followed), QStringList{u"陈晨"_s});
}

TEST_F(PhotoWallModuleTest, ManyFollowsComeInPagesOfTwentyAsTheWallScrolls)
{
    QList<std::uint64_t> follows;
    for (std::uint64_t uid = 5001; uid <= 5045; ++uid) {
        users->store({uid, u"同学%1"_s.arg(uid), {}});
        follows << uid;
    }
    sns->setFollowed(follows);
    YbQXVwCtrlModulePhotoWall* screen = pushPhotoWall(1, 0);
    auto* wall = screen->photoWall();
    // Pages come while the wall's end is within a screen below the visible area, and each time
    // the finger brings it there.
    ASSERT_TRUE(testsupport::waitUntil([&] { return wall->photoCount() >= 20 && pendingDispatchCount() == 0; }));
    for (int scroll = 0; scroll < 3 && wall->photoCount() < 45; ++scroll) {
        EXPECT_EQ(wall->photoCount() % 20, 0) << "whole pages of 20";
        const qsizetype before = wall->photoCount();
        wall->setContentOffset(wall->maximumContentOffset());
        ASSERT_TRUE(testsupport::waitUntil([&] { return wall->photoCount() > before && pendingDispatchCount() == 0; }));
    }
    EXPECT_EQ(wall->photoCount(), 45);
    EXPECT_EQ(std::any_cast<YbQXPeoplePortraitPtr>(wall->photoInfoAtIndex(44))->_id, 5045u);
}

TEST_F(PhotoWallModuleTest, ACardOpensThePersonsHomePage)
{
    sns->setFollowed({13, 14});
    YbQXVwCtrlModulePhotoWall* screen = pushPhotoWall(0, 0);
    ASSERT_TRUE(showsPeople(screen, 2));
    uikittest::tapView(screen->photoWall()->arrayPhotoWallCell().at(1));
    ASSERT_EQ(home->opened.size(), 1);
    EXPECT_EQ(home->opened[0], qMakePair(std::uint64_t(14), u"赵丽"_s));
    EXPECT_NE(navigation->topViewController(), screen);
}

TEST_F(PhotoWallModuleTest, TheFilterConditionStartsWithTheWholeSchool)
{
    YbQXPhotoWallFilterCondition condition;
    EXPECT_FALSE(condition.getTreeNodeKey().has_value());
    EXPECT_EQ(condition.treeNodeTitle(), u""_s);
    EXPECT_FALSE(condition.treeNodeTitle().isNull());
    EXPECT_FALSE(condition.isFlowerRanking());
    EXPECT_EQ(condition.sex(), 0u);
    condition.setTreeNodeKey(QVariant(u"dept:7"_s));
    EXPECT_EQ(condition.getTreeNodeKey(), std::optional<QVariant>(QVariant(u"dept:7"_s)));
    condition.setTreeNodeKey(std::nullopt);
    EXPECT_FALSE(condition.getTreeNodeKey().has_value());
}

TEST_F(PhotoWallModuleTest, PicturesOfBothWallsAndTheAlbum)
{
    sns->setFollowed({11, 12, 13, 14, 15, 16});
    org->all = {16, 15, 14, 13, 12, 11};
    for (const auto& [style, data, file] : {std::tuple{0, 0, u"photowall_waterfall.png"_s},
                                            std::tuple{1, 1, u"photowall_grid.png"_s}}) {
        YbQXVwCtrlModulePhotoWall* screen = pushPhotoWall(style, data);
        ASSERT_TRUE(showsPeople(screen, 6));
        advance(std::chrono::milliseconds(300));
        uikittest::saveGalleryImage(file);
        navigation->popViewControllerAnimated(false);
        QCoreApplication::processEvents();
    }
    auto* album = ZqBaseViewController::create<YbQXVwCtrlPeopleAlbum>(11, u"李雷"_s);
    navigation->pushViewController(album, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(album->nameLabel()->text(), u"李雷"_s);
    EXPECT_EQ(album->uid(), 11u);
    uikittest::saveGalleryImage(u"photowall_album.png"_s);
}

} // namespace
