// The item-type catalogue over `bpitemtypelist` of an encrypted user database: refreshed by the
// newest stored update time (a reply that is no list changing nothing), a refresh cancelling the
// one before, look-ups answered from memory or fetched, and what the table keeps across a reopen.
#include "BackpackStoreEnvironment.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/BackpackDao.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "testbackend/StandInBackendTest.h"
#include "testsupport/HostileReplies.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

class BackpackCacheTest : public BackpackStoreEnvironment {
protected:
    void SetUp() override
    {
        BackpackStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
    }

    QStringList sentUpdateTimes() const
    {
        QStringList times;
        for (const HttpRequest& request : recorder.server.requests())
            times << request.query().queryItemValue(u"updateTime"_s);
        return times;
    }

    // Waits until the table holds these types (the refresh writes on a global queue).
    bool waitForStoredTypes(const QStringList& types)
    {
        return testsupport::waitUntil([&] { return storedTypes() == types; });
    }

    static BpItemTypeListPtr lookUpInBackground(std::int64_t type)
    {
        BpItemTypeListPtr found;
        testsupport::StandInBackendTest::inBackground([&] { found = BackpackCache::instance().getItemInfoByItemType(type); });
        return found;
    }

    BackpackCache& cache = BackpackCache::instance();
};

TEST_F(BackpackCacheTest, ARefreshAsksForTheTypesChangedSinceTheNewestStoredOne)
{
    recorder.answer(typeReply({typeJson(20000, 1765000000000005, u"鲜花"_s), typeJson(30001, 1765000000000009, u"蛋糕"_s)}));
    cache.initCache();
    ASSERT_TRUE(waitForStoredTypes({u"20000"_s, u"30001"_s}));
    EXPECT_EQ(sentUpdateTimes(), QStringList{u"0"_s}) << "an empty table asks for every type";

    recorder.answer(typeReply({}));
    cache.netRequestItemType();
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.server.requests().size() == 2; }));
    EXPECT_EQ(sentUpdateTimes().last(), u"1765000000000009"_s);
    EXPECT_EQ(BackpackDao::instance().getItemMaxTime(), 1765000000000009ull);
}

TEST_F(BackpackCacheTest, ATypeSentAgainReplacesItsRowAndItsEntry)
{
    recorder.answer(typeReply({typeJson(30001, 5, u"蛋糕"_s, QJsonArray{u"谢谢你"_s, u"太好了"_s})}));
    cache.initCache();
    ASSERT_TRUE(waitForStoredTypes({u"30001"_s}));
    const BpItemTypeListPtr first = cache.getItemInfoByItemType(30001);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->iconurl, u"https://items/itemc/icon?itemtype=30001&size=2"_s) << "ICONSIZE becomes 2";
    EXPECT_EQ(first->thankmsgArr, (QStringList{u"谢谢你"_s, u"太好了"_s}));

    recorder.answer(typeReply({typeJson(30001, 8, u"大蛋糕"_s, QJsonArray{u"多谢"_s})}));
    cache.netRequestItemType();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return userColumn(u"SELECT title FROM bpitemtypelist"_s) == QStringList{u"大蛋糕"_s};
    }));
    EXPECT_EQ(cache.getItemInfoByItemType(30001)->title, u"大蛋糕"_s);
    EXPECT_EQ(userColumn(u"SELECT thankmsg FROM bpitemtypelist"_s), QStringList{QString()}) << "written empty, not NULL";
    EXPECT_EQ(userColumn(u"SELECT iconurl FROM bpitemtypelist"_s),
              QStringList{u"https://items/itemc/icon?itemtype=30001&size=2"_s});

    // A reopen reads the thank-you texts back from [jsonstr].
    const auto reread = BackpackDao::instance().getAllItemTypeListOnMainThread();
    ASSERT_TRUE(reread.contains(30001));
    EXPECT_EQ(reread.value(30001)->thankmsgArr, QStringList{u"多谢"_s});
    EXPECT_EQ(reread.value(30001)->updatetime, 8u);
    EXPECT_EQ(reread.value(30001)->givemsg, u"送你"_s);
    EXPECT_EQ(reread.value(30001)->save_time, 7);
}

TEST_F(BackpackCacheTest, ARefreshAnsweredWithNoListKeepsTheCatalogue)
{
    recorder.answer(typeReply({typeJson(20000, 5, u"鲜花"_s), typeJson(30001, 9, u"蛋糕"_s)}));
    cache.initCache();
    ASSERT_TRUE(waitForStoredTypes({u"20000"_s, u"30001"_s}));
    for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(testsupport::listUnder(u"data"_s))) {
        SCOPED_TRACE(reply.name.toStdString());
        const qsizetype asked = recorder.server.requests().size();
        recorder.answer(reply.response());
        cache.netRequestItemType();
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return recorder.server.requests().size() > asked && pendingDispatchCount() == 0; }));
        EXPECT_EQ(storedTypes(), (QStringList{u"20000"_s, u"30001"_s}));
        ASSERT_TRUE(cache.getItemInfoByItemType(30001));
        EXPECT_EQ(cache.getItemInfoByItemType(30001)->title, u"蛋糕"_s);
    }
}

TEST_F(BackpackCacheTest, ARefreshCancelsTheRequestOfTheOneBefore)
{
    std::atomic<int> asked = 0;
    recorder.server.setFallback([&](const HttpRequest&) {
        // The first answer comes late, carrying a type the second does not.
        if (++asked == 1)
            return HttpResponse::json(typeReply({typeJson(30002, 4, u"旧的"_s)}))
                .setDelay(std::chrono::milliseconds(800), HttpResponse::DelayClock::RealTime);
        return HttpResponse::json(typeReply({typeJson(30001, 5, u"新的"_s)}));
    });
    cache.initCache();
    // The request reaches the server before the serial queue has kept its operation.
    ASSERT_TRUE(testsupport::waitUntil([&] { return asked == 1 && cache.hoUpItemType(); }));
    const auto first = cache.hoUpItemType();
    cache.netRequestItemType();
    ASSERT_TRUE(waitForStoredTypes({u"30001"_s}));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isCancelled());
    testsupport::spinFor(std::chrono::milliseconds(1200));
    EXPECT_EQ(storedTypes(), QStringList{u"30001"_s}) << "the cancelled refresh changed nothing";
    EXPECT_FALSE(cache.getItemInfoByItemType(30002));
}

TEST_F(BackpackCacheTest, AMissFetchesEachTimeAndStoresWhatCame)
{
    recorder.answer(typeReply({typeJson(30001, 5, u"蛋糕"_s)}));
    EXPECT_FALSE(lookUpInBackground(30009));
    EXPECT_FALSE(lookUpInBackground(30009));
    EXPECT_EQ(recorder.server.requests().size(), 2) << "a type not found is not remembered";
    EXPECT_EQ(sentUpdateTimes(), (QStringList{u"0"_s, u"5"_s}));
    EXPECT_EQ(storedTypes(), QStringList{u"30001"_s}) << "what the fetch brought is stored";

    // Found before any initCache: the catalogue is made on first use.
    const BpItemTypeListPtr cake = lookUpInBackground(30001);
    ASSERT_TRUE(cake);
    EXPECT_EQ(cake->title, u"蛋糕"_s);
    EXPECT_EQ(recorder.server.requests().size(), 2) << "a hit asks nothing";

    recorder.answer(HttpResponse::json(QJsonObject{{u"msg"_s, u"忙"_s}}, 503));
    EXPECT_FALSE(lookUpInBackground(30010)) << "a failed fetch answers nothing";
}

TEST_F(BackpackCacheTest, TheFirstUseReadsTheTableAndTheMainThreadNeverWaits)
{
    ASSERT_TRUE(BackpackDao::instance().addRecord(BpItemTypeList::deCodeJsonOfDict(
        QJsonArray{typeJson(30003, 6, u"独家"_s, QJsonArray{u"收到"_s})}.toVariantList())));
    const BpItemTypeListPtr stored = cache.getItemInfoByItemType(30003);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->monopoly, 1);
    EXPECT_EQ(stored->thankmsgArr, QStringList{u"收到"_s});

    EXPECT_FALSE(cache.getItemInfoByItemType(30004)) << "a miss on the main thread";
    EXPECT_TRUE(recorder.server.requests().isEmpty());
}

} // namespace
