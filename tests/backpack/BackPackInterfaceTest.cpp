// The backpack interface's functions: the flower count taken from gift notices and added to,
// forgotten in the background and at logout, and the request manager's life from login to
// logout.
#include "BackpackRequestRecorder.h"

#include "backpack/core/BackPackInterface.h"
#include "backpack/core/BackpackCache.h"

#include "shell/core/InterfaceFactory.h"
#include "testsupport/TempSandbox.h"

#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BackPackInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BackPackInterface::registerInterface(InterfaceFactory::factory());
        backpack = BackPackInterface::backPackInterface();
        ASSERT_TRUE(backpack);
    }

    static QVariantMap json(const char* text) { return QJsonDocument::fromJson(text).object().toVariantMap(); }

    testsupport::TempSandbox sandbox;
    std::shared_ptr<BackPackInterface> backpack;
    BackpackCache& cache = BackpackCache::instance();
};

TEST_F(BackPackInterfaceTest, AFlowerGiftNoticeTellsTheFlowersLeft)
{
    struct Case {
        const char* name;
        const char* body;
        std::int64_t flowers;
    } const cases[] = {
        {"a flower gift", R"({"uid":200002,"itemtype":20000,"count":2,"itemids":[{"itemid":5,"amount":14},{"itemid":6,"amount":1}]})", 14},
        {"another type", R"({"itemtype":30001,"itemids":[{"itemid":5,"amount":3}]})", 9},
        {"empty itemids", R"({"itemtype":20000,"itemids":[]})", 9},
        {"no itemids", R"({"itemtype":20000})", 9},
        {"a first entry that is no object", R"({"itemtype":20000,"itemids":[7,{"amount":3}]})", 9},
        {"the type as text", R"({"itemtype":"20000","itemids":[{"amount":"4"}]})", 4},
    };
    for (const Case& c : cases) {
        cache.setFlowerLeftNum(9);
        backpack->setFlowerLeftNumForGiftAppMsg(json(c.body));
        EXPECT_EQ(cache.flowerLeftNum(), c.flowers) << c.name;
    }
}

TEST_F(BackPackInterfaceTest, AddingCountsOnlyOnceTheFlowersAreKnown)
{
    struct Case {
        std::int64_t known;
        std::int64_t added;
        std::int64_t after;
    } const cases[] = {{-1, 3, -1}, {5, 3, 8}, {5, -1, 4}, {0, 2, 2}};
    for (const Case& c : cases) {
        cache.setFlowerLeftNum(c.known);
        backpack->addFlowerLeftNum(c.added);
        EXPECT_EQ(cache.flowerLeftNum(), c.after) << c.known << " + " << c.added;
    }
}

TEST_F(BackPackInterfaceTest, TheBackgroundAndLogoutForgetTheFlowersAndLogoutDropsTheManager)
{
    cache.setFlowerLeftNum(6);
    backpack->handleNotifyEnterBackgroundNotification(platform::Notification{});
    EXPECT_EQ(cache.flowerLeftNum(), -1);

    backpack->handleNotifyDidLogin();
    const auto manager = cache.netRequestmanager();
    ASSERT_TRUE(manager);
    backpack->handleNotifyDidLogin();
    EXPECT_EQ(cache.netRequestmanager(), manager) << "a second login keeps the manager";

    cache.setFlowerLeftNum(6);
    backpack->handleNotifyDidLogout();
    EXPECT_EQ(cache.flowerLeftNum(), -1);
    EXPECT_FALSE(cache.netRequestmanager());
    auto outcome = std::make_shared<BlockOutcome<QVariant>>();
    EXPECT_FALSE(backpack->netReqGetItemCountByType(20000, recordInto(outcome))) << "nothing is sent after logout";
}

TEST_F(BackPackInterfaceTest, TheCountPassesThroughWithTheFlowerCountAlreadySet)
{
    BackpackRequestRecorder recorder;
    recorder.answer(QJsonObject{{u"item_sum"_s, 21}});
    cache.setFlowerLeftNum(-1);
    auto flowersInBlock = std::make_shared<std::int64_t>(0);
    auto outcome = std::make_shared<BlockOutcome<QVariant>>();
    auto record = recordInto(outcome);
    ASSERT_TRUE(backpack->netReqGetItemCountByType(20000, [=](const auto& op, const QString& e, bool ok, const QVariant& r) {
        *flowersInBlock = BackpackCache::instance().flowerLeftNum();
        record(op, e, ok, r);
    }));
    ASSERT_TRUE(waitForCall(outcome));
    EXPECT_TRUE(outcome->success);
    EXPECT_EQ(outcome->result.toLongLong(), 21);
    EXPECT_EQ(*flowersInBlock, 21);
}

} // namespace
