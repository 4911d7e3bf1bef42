// The item requests and the catalogue against the stand-in backend, in-process on free ports,
// 张磊 signed in: the configured host without a scheme reached over https with the cloud id,
// his seeded backpack in two pages, the catalogue stored and looked up, a give with a text and
// a voice whose greeting the backend keeps as AMR, and a request without a session.
#include "BackpackRequestRecorder.h"

#include "backpack/core/BackPackInterface.h"
#include "backpack/core/BackpackCache.h"
#include "backpack/core/BackpackRequestOperationManager.h"

#include "UserDatabaseSetUp.h"
#include "UserStoreEnvironment.h"

#include "testbackend/StandInBackendTest.h"
#include "testbackend/StandInBackend.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kZhangLei = 100001;
constexpr quint64 kWangGang = 100002;
constexpr std::uint64_t kOneDay = 86'400'000'000;

class BackpackBackendTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        ASSERT_TRUE(m_server);
        (void)ZqBaseFileConfigManager::shareManager(); // trusts the backend's CA
        const QString sid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
        ASSERT_FALSE(sid.isEmpty());
        CurUserInfo::instance().setQwUid(kZhangLei);
        CurUserInfo::instance().setStrSid(sid);
        BackPackInterface::registerInterface(InterfaceFactory::factory());
        backpack = BackPackInterface::backPackInterface();
        ASSERT_TRUE(backpack);
        ASSERT_TRUE(storetest::setUpUserDatabases(cache.path(), kZhangLei));
        backpack->handleNotifyDidLogin();
    }
    void TearDown() override
    {
        backpack->handleNotifyDidLogout();
        if (const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory()))
            database->releaseDatabases();
        CurUserInfo::instance().setQwUid(0);
        CurUserInfo::instance().setStrSid(QString());
        StandInBackendTest::TearDown();
    }

    BackpackNetRequest::MyItemPage page(std::int64_t start)
    {
        auto outcome = std::make_shared<BlockOutcome<BackpackNetRequest::MyItemPage>>();
        EXPECT_TRUE(BackpackNetRequest::netReqMyItemList(1, start, 20, recordInto(outcome)));
        EXPECT_TRUE(waitForCall(outcome));
        EXPECT_TRUE(outcome->success) << outcome->error.toStdString();
        return outcome->result;
    }

    testsupport::TempDir cache;
    std::shared_ptr<BackPackInterface> backpack;
};

TEST_F(BackpackBackendTest, TheSeededBackpackComesInTwoPagesOverHttps)
{
    ASSERT_EQ(BackpackCache::instance().netRequestmanager()->baseURL().scheme(), u"https"_s)
        << "the configured host has no scheme";
    const auto first = page(0);
    const auto second = page(20);
    EXPECT_EQ(first.data.size(), 20);
    EXPECT_EQ(second.data.size(), 3);
    QList<MyItemList> all = first.data + second.data;
    const bool flower = std::any_of(all.begin(), all.end(), [](const MyItemList& item) {
        return item.itemtype == BpItemTypeList::kFlowerItemType && item.pack_num == 30;
    });
    EXPECT_TRUE(flower);
    const std::uint64_t now = first.servertime;
    const bool dueWithinADay = std::any_of(all.begin(), all.end(), [now](const MyItemList& item) {
        return item.del_time != 0 && item.del_time - now <= kOneDay;
    });
    EXPECT_TRUE(dueWithinADay);
}

TEST_F(BackpackBackendTest, TheCatalogueIsStoredAndLookedUp)
{
    BackpackCache::instance().initCache();
    ASSERT_TRUE(testsupport::waitUntil([] { return BackpackCache::instance().getItemInfoByItemType(20000) != nullptr; }));
    const BpItemTypeListPtr flower = BackpackCache::instance().getItemInfoByItemType(20000);
    EXPECT_EQ(flower->title, u"鲜花"_s);
    EXPECT_EQ(flower->thankmsgArr.size(), 3);
    EXPECT_FALSE(flower->iconurl.contains(u"ICONSIZE"_s));
    BpItemTypeListPtr special;
    StandInBackendTest::inBackground([&] { special = BackpackCache::instance().getItemInfoByItemType(40002); });
    ASSERT_TRUE(special);
    EXPECT_EQ(special->monopoly, 1);
}

TEST_F(BackpackBackendTest, AGiveWithTextAndVoiceKeepsTheGreetingAsAmr)
{
    const auto first = page(0);
    const auto bear = std::find_if(first.data.begin(), first.data.end(),
                                   [](const MyItemList& item) { return item.itemtype == 40001 && item.pack_num == 1000; });
    ASSERT_NE(bear, first.data.end());
    const QByteArray amr = QByteArray("#!AMR\n") + QByteArray(32, '\x3c');
    auto give = std::make_shared<BlockOutcome<QVariantMap>>();
    ASSERT_TRUE(BackpackNetRequest::netReqGiveItem(bear->itemid, kWangGang, 2, u"送你两只小熊"_s, amr, recordInto(give)));
    ASSERT_TRUE(waitForCall(give));
    ASSERT_TRUE(give->success) << give->error.toStdString();
    EXPECT_EQ(give->result.value(u"itemid_num"_s).toLongLong(), 998);
    const QString link = give->result.value(u"url"_s).toString();
    ASSERT_FALSE(link.isEmpty());

    auto voice = std::make_shared<BlockOutcome<QByteArray>>();
    ASSERT_TRUE(BackpackNetRequest::netReqDownloadAudioFileWithURL(link, recordInto(voice)));
    ASSERT_TRUE(waitForCall(voice));
    EXPECT_EQ(voice->result, amr);

    auto tooMany = std::make_shared<BlockOutcome<QVariantMap>>();
    ASSERT_TRUE(BackpackNetRequest::netReqGiveItem(bear->itemid, kWangGang, 5000, QString(), {}, recordInto(tooMany)));
    ASSERT_TRUE(waitForCall(tooMany));
    EXPECT_FALSE(tooMany->success);
    EXPECT_FALSE(tooMany->error.isEmpty()) << "the refusal's msg";
}

TEST_F(BackpackBackendTest, WithoutASessionTheErrorTextIsEmpty)
{
    CurUserInfo::instance().setStrSid(u"expired"_s);
    auto outcome = std::make_shared<BlockOutcome<QVariant>>();
    ASSERT_TRUE(backpack->netReqGetItemCountByType(20000, recordInto(outcome)));
    ASSERT_TRUE(waitForCall(outcome));
    EXPECT_FALSE(outcome->success);
    EXPECT_EQ(outcome->error, QString()) << "a 401 stays silent";
}

} // namespace
