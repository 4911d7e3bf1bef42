// Reading statistics on the virtual clock against a recording server: fragments of 100 reads,
// the flush at resign, reports in bunches of 100, which failures count, the fail limit, one run
// at a time, and a logout that never waits for good.
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/ReadingStatDB.h"
#include "weibo/service/StatsWeibo.h"

#include "WeiboTestConfig.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "user/core/CurUserInfo.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponder;
using loopback_http::HttpResponse;

namespace {

constexpr quint64 kReader = 100001;
const QString kGlancesPath = u"/topic_api/glances"_s;

class StatsWeiboTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        ASSERT_TRUE(recorder.listen());
        recorder.route("POST", kGlancesPath, [this](const HttpRequest& request, HttpResponder responder) {
            std::lock_guard lock(mutex);
            reported.append(request.jsonBody()[u"tids"_s].toArray().size());
            if (hold) {
                held.push_back(std::move(responder));
                return;
            }
            responder.respond(HttpResponse::json(QJsonObject{}, status));
        });
        ASSERT_TRUE(weibo_test::useMicroblogHost(configDir.path(), recorder.baseUrl().toString()));
        CurUserInfo::instance().setQwUid(kReader);
        CurUserInfo::instance().setStrSid(u"sid-1"_s);
        CurWeiboInfo::instance().createAllCache();
        stats = StatsWeibo::createSingleton();
    }
    void TearDown() override
    {
        {
            std::lock_guard lock(mutex);
            held.clear();
        }
        stats->stopWeiboReadingCount();
        CurWeiboInfo::instance().clearAllCache();
        EXPECT_TRUE(waitIdle());
        StatsWeibo::destroySingleton();
        CurUserInfo::instance().setQwUid(0);
        platform::Bundle::setMainResourcePath({});
        VirtualClockTest::TearDown();
    }

    // Logout's wait: every counted block done, the run ended. The virtual clock runs twenty times
    // as fast as the wait, so a report's time limit passes in seconds.
    bool waitIdle()
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { clock->advance(step * 20); },
                                          [this] { return pendingDispatchCount() == 0 && !stats->isReporting(); });
    }
    void reportNow()
    {
        stats->tryTriggerReadingCountCommit();
        ASSERT_TRUE(waitIdle());
    }

    QVariantList index() const
    {
        const auto read = platform::PropertyList::readFile(StatsWeibo::getPathOfReadingCountDBIndex());
        return read ? read.value().toList() : QVariantList();
    }
    QString relativeFolder() const { return StatsWeibo::getDirRelaPathOfReadingCountForUser(kReader); }
    qsizetype rows(const QString& name) const
    {
        ReadingStatDB db(relativeFolder(), name);
        const auto bunch = db.getWeiboIdBunchWithAmout(100000);
        db.closeDB();
        return bunch ? bunch->weiboIds.size() : -1;
    }
    // A fragment of `count` reads listed with its fail count, as an earlier run left it.
    QString placeFragment(qsizetype count, quint64 fail = 0)
    {
        const QString name = u"QXRCS_test%1.f"_s.arg(++placed);
        ReadingStatDB db(relativeFolder(), name);
        QList<quint64> ids;
        for (qsizetype i = 0; i < count; ++i)
            ids.append(quint64(1000 + i));
        EXPECT_TRUE(db.openDB() && db.addArrayWeiboReadingCount(ids));
        db.closeDB();
        QVariantList entries = index();
        QVariantMap entry{{u"name"_s, name}, {u"state"_s, quint64(0)}};
        if (fail)
            entry.insert(u"fail"_s, fail);
        entries.append(entry);
        EXPECT_TRUE(platform::PropertyList::writeFile(StatsWeibo::getPathOfReadingCountDBIndex(), entries,
                                                      platform::PropertyListFormat::Xml));
        return name;
    }
    void read(qsizetype count)
    {
        for (qsizetype i = 0; i < count; ++i)
            stats->addWeiboReadingCount({quint64(7 + i)});
    }
    QList<qsizetype> reports()
    {
        std::lock_guard lock(mutex);
        return reported;
    }
    void answerWith(int code)
    {
        std::lock_guard lock(mutex);
        status = code;
    }
    void holdReports()
    {
        std::lock_guard lock(mutex);
        hold = true;
    }

    testsupport::TempSandbox sandbox;
    testsupport::TempDir configDir;
    loopback_http::LoopbackHttpServer recorder;
    std::mutex mutex;
    QList<qsizetype> reported;        // guarded by mutex: the ids of each report
    int status = 200;                 // guarded by mutex
    bool hold = false;                // guarded by mutex
    std::vector<HttpResponder> held;  // guarded by mutex
    StatsWeiboPtr stats;
    int placed = 0;
};

} // namespace

TEST_F(StatsWeiboTest, TheHundredthReadWritesAFragmentOfAHundredRows)
{
    read(99);
    EXPECT_TRUE(index().isEmpty());
    read(1);
    EXPECT_EQ(stats->bufferedReadCount(), 0);
    const QVariantList entries = index();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().toMap().value(u"state"_s).toULongLong(), 0u);
    EXPECT_EQ(rows(entries.first().toMap().value(u"name"_s).toString()), 100);
}

TEST_F(StatsWeiboTest, ResigningActiveFlushesFiftyReadsAndReports)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    read(49);
    center.post(platform::ApplicationLifecycle::kWillResignActiveNotification);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(stats->bufferedReadCount(), 49) << "49 stay buffered";
    EXPECT_TRUE(reports().isEmpty());
    read(1);
    center.post(platform::ApplicationLifecycle::kWillResignActiveNotification);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(stats->bufferedReadCount(), 0);
    EXPECT_EQ(reports(), QList<qsizetype>{50});
    EXPECT_TRUE(index().isEmpty()) << "reported and removed";
}

TEST_F(StatsWeiboTest, AFragmentIsReportedInBunchesOfAHundred)
{
    struct Case {
        qsizetype rows;
        QList<qsizetype> reports;
    } const cases[] = {
        {30, {30}},
        {100, {100, 0}},
        {250, {100, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        {
            std::lock_guard lock(mutex);
            reported.clear();
        }
        const QString name = placeFragment(c.rows);
        reportNow();
        EXPECT_EQ(reports(), c.reports);
        EXPECT_TRUE(index().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(StatsWeibo::getPathOfReadingCountDB(name)));
    }
}

TEST_F(StatsWeiboTest, OnlyFailuresOfTheServerCountAgainstAFragment)
{
    for (qint64 code : {-1001, -1004, -1006, -1009})
        EXPECT_FALSE(StatsWeibo::isCountedFailure(code)) << code;
    for (qint64 code : {-1011, -1005, -1})
        EXPECT_TRUE(StatsWeibo::isCountedFailure(code)) << code;

    answerWith(500);
    const QString name = placeFragment(30, 3);
    reportNow();
    QVariantMap entry = index().value(0).toMap();
    EXPECT_EQ(entry.value(u"state"_s).toULongLong(), 9u);
    EXPECT_EQ(entry.value(u"fail"_s).toULongLong(), 4u) << "a 500 counts";
    EXPECT_EQ(rows(name), 30) << "the reads stay";

    stats->startWeiboReadingCount();
    recorder.close(); // nothing listens: -1004
    reportNow();
    entry = index().value(0).toMap();
    EXPECT_EQ(entry.value(u"state"_s).toULongLong(), 9u);
    EXPECT_EQ(entry.value(u"fail"_s).toULongLong(), 4u) << "a refused connection does not";
}

TEST_F(StatsWeiboTest, TheTenthCountedFailureDropsAFragmentUnsent)
{
    placeFragment(5, 9);
    const QString ten = placeFragment(6, 10);
    reportNow();
    EXPECT_EQ(reports(), QList<qsizetype>{5}) << "nine failures: tried again";
    EXPECT_TRUE(index().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(StatsWeibo::getPathOfReadingCountDB(ten)));
}

TEST_F(StatsWeiboTest, OneRunAtATime)
{
    holdReports();
    placeFragment(5);
    stats->tryTriggerReadingCountCommit();
    ASSERT_TRUE(testsupport::waitUntil([this] { return reports().size() == 1; }));
    stats->tryTriggerReadingCountCommit();
    platform::NotificationCenter::defaultCenter().post(platform::ApplicationLifecycle::kDidBecomeActiveNotification);
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(reports().size(), 1);
    recorder.queue()->sync([this] {
        std::lock_guard lock(mutex);
        held.front().respond(HttpResponse::json(QJsonObject{}));
        held.clear();
    });
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(index().isEmpty());
}

TEST_F(StatsWeiboTest, ALogoutDuringAReportEndsAndTheFragmentReportsAtTheNextLogin)
{
    struct Case {
        const char* name;
        bool sendFirst;   // a request is in flight at the logout
        bool stop;        // the logout's stop request comes first
    } const cases[] = {
        {"stop, then the manager goes with the request", true, true},
        {"the request cancelled without a stop", true, false},
        {"no manager: nothing is sent", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(mutex);
            reported.clear();
            hold = true;
        }
        stats = StatsWeibo::createSingleton();
        const QString name = placeFragment(20);
        if (c.sendFirst) {
            stats->tryTriggerReadingCountCommit();
            ASSERT_TRUE(testsupport::waitUntil([this] { return reports().size() == 1; }));
        }
        if (c.stop)
            stats->stopWeiboReadingCount();
        CurWeiboInfo::instance().clearAllCache(); // cancels the request
        if (!c.sendFirst)
            stats->tryTriggerReadingCountCommit();
        ASSERT_TRUE(waitIdle()) << "the logout's wait ends";
        EXPECT_TRUE(QFileInfo::exists(StatsWeibo::getPathOfReadingCountDB(name)));
        EXPECT_EQ(index().value(0).toMap().value(u"fail"_s).toULongLong(), 0u) << "nothing counted";

        // The next login reports it.
        StatsWeibo::destroySingleton();
        {
            std::lock_guard lock(mutex);
            hold = false;
            held.clear();
            reported.clear();
        }
        CurWeiboInfo::instance().createAllCache();
        stats = StatsWeibo::createSingleton();
        stats->startWeiboReadingCount();
        reportNow();
        EXPECT_EQ(reports(), QList<qsizetype>{20});
        EXPECT_TRUE(index().isEmpty());
    }
}

TEST_F(StatsWeiboTest, AReportLeftUnansweredEndsAtItsTimeLimit)
{
    holdReports();
    placeFragment(20);
    stats->tryTriggerReadingCountCommit();
    ASSERT_TRUE(testsupport::waitUntil([this] { return reports().size() == 1; }));
    ASSERT_TRUE(waitIdle()) << "the virtual clock passes the request's time-out";
    const QVariantMap entry = index().value(0).toMap();
    EXPECT_EQ(entry.value(u"state"_s).toULongLong(), 9u);
    EXPECT_EQ(entry.value(u"fail"_s).toULongLong(), 0u);
}
