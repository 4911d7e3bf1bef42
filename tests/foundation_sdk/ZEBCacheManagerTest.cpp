#include "foundation_sdk/cache/ZEBCacheContent.h"
#include "foundation_sdk/cache/ZEBCacheManager.h"
#include "foundation_sdk/cache/ZEBFileCache.h"
#include "foundation_sdk/cache/ZEBMemoryCache.h"

#include "platform/Sandbox.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

struct Reported {
    QString key;
    QVariant object;
    ZEBCacheType type = ZEBCacheType::None;
    std::optional<platform::Error> error;
    bool onMainThread = false;
};

class ZEBCacheManagerTest : public ::testing::Test {
protected:
    ZEBCacheManager::ObjectBlock recordInto(std::vector<Reported>& reports)
    {
        return [&reports](const std::shared_ptr<ZEBCacheManager>&, const QString& key, const QVariant& object,
                          ZEBCacheType type, const std::optional<platform::Error>& error) {
            reports.push_back({key, object, type, error, QThread::currentThread() == qApp->thread()});
        };
    }

    testsupport::TempSandbox sandbox;
    testsupport::TempDir root;
    std::shared_ptr<ZEBCacheManager> manager = std::make_shared<ZEBCacheManager>(QStringLiteral("m"), root.path());
};

} // namespace

TEST_F(ZEBCacheManagerTest, ManagerKeepsItsCachesAndQueues)
{
    EXPECT_EQ(manager->memoryCache()->name(), u"m");
    EXPECT_EQ(manager->localCache()->className(), u"ZEBFileCache");
    EXPECT_EQ(manager->localCache()->diskCachePath(), root.path());
    EXPECT_EQ(manager->asyncOperationQueue()->label(), u"zeb.foundation.ZEBCacheManager.Operation");
    EXPECT_EQ(manager->completionQueue(), platform::DispatchQueue::main());
    EXPECT_EQ(manager->maxCacheAge(), 0);

    const auto shared = ZEBCacheManager::sharedInstance();
    EXPECT_EQ(shared, ZEBCacheManager::sharedInstance());
    EXPECT_EQ(shared->localCache()->diskCachePath(), platform::Sandbox::cachesDirectory());
    EXPECT_EQ(shared->memoryCache()->name(), u"Default");
}

TEST_F(ZEBCacheManagerTest, SynchronousOperationsReachTheLocalCacheOnlyWithItsBit)
{
    EXPECT_TRUE(manager->setObject(QStringLiteral("v"), QStringLiteral("k")));
    EXPECT_TRUE(manager->hasObjectForKey(QStringLiteral("k")));
    EXPECT_EQ(manager->objectForKey(QStringLiteral("k")), QStringLiteral("v"));

    // Options 2 ask no cache.
    EXPECT_FALSE(manager->hasObjectForKey(QStringLiteral("k"), 2));
    EXPECT_FALSE(manager->objectForKey(QStringLiteral("k"), 2).isValid());
    EXPECT_TRUE(manager->removeObjectForKey(QStringLiteral("k"), 2));
    EXPECT_TRUE(manager->removeAllObjectsWithOptions(2));
    EXPECT_TRUE(manager->hasObjectForKey(QStringLiteral("k"), kZEBCacheOptionLocal));
    EXPECT_TRUE(manager->trimToDate(QDateTime::currentDateTimeUtc(), 2));

    // Nothing keeps a date to trim by: that is said, not answered as done.
    platform::Error trimError;
    EXPECT_FALSE(manager->trimToDate(QDateTime::currentDateTimeUtc(), kZEBCacheOptionsDefault, &trimError));
    EXPECT_EQ(trimError.domain, kZEBCacheErrorDomain);
    EXPECT_EQ(trimError.code, kZEBCacheErrorNotImplemented);

    EXPECT_TRUE(manager->removeObjectForKey(QStringLiteral("k")));
    EXPECT_FALSE(manager->hasObjectForKey(QStringLiteral("k")));
    EXPECT_TRUE(manager->setObject(1, QStringLiteral("a")));
    EXPECT_TRUE(manager->removeAllObjectsWithOptions());
    EXPECT_FALSE(manager->hasObjectForKey(QStringLiteral("a")));

    // A failed local write is reported, not answered as done.
    QFile plainFile(root.path() + u"/plain");
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    const auto blocked = std::make_shared<ZEBCacheManager>(QStringLiteral("b"), plainFile.fileName() + u"/sub");
    platform::Error error;
    EXPECT_FALSE(blocked->setObject(1, QStringLiteral("k"), kZEBCacheOptionsDefault, &error));
    EXPECT_EQ(error.code, kZEBFileCacheWriteFailed);
    EXPECT_TRUE(blocked->setObject(1, QStringLiteral("k"), 2, &error));
}

TEST_F(ZEBCacheManagerTest, TheMemoryCacheFrontsWhatTheManagerWritesAndRemovesInTheLocalCache)
{
    const auto inMemory = [&](const char* key) { return manager->memoryCache()->objectForKey(QString::fromLatin1(key)); };
    ASSERT_TRUE(manager->setObject(QStringLiteral("v"), QStringLiteral("k")));
    EXPECT_EQ(inMemory("k"), QStringLiteral("v"));
    ASSERT_TRUE(manager->setObject(QStringLiteral("w"), QStringLiteral("k"), kZEBCacheOptionLocal));
    EXPECT_EQ(inMemory("k"), QStringLiteral("w")) << "replaced, not left stale";
    ASSERT_TRUE(manager->removeObjectForKey(QStringLiteral("k"), kZEBCacheOptionLocal));
    EXPECT_FALSE(inMemory("k").isValid());

    ASSERT_TRUE(manager->setObject(1, QStringLiteral("a")));
    ASSERT_TRUE(manager->setObject(2, QStringLiteral("b")));
    ASSERT_TRUE(manager->removeAllObjectsWithOptions(kZEBCacheOptionLocal));
    EXPECT_FALSE(inMemory("a").isValid());
    EXPECT_FALSE(inMemory("b").isValid());

    // Without the local bit neither cache changes.
    ASSERT_TRUE(manager->setObject(3, QStringLiteral("c")));
    EXPECT_TRUE(manager->setObject(4, QStringLiteral("c"), 2));
    EXPECT_TRUE(manager->removeObjectForKey(QStringLiteral("c"), 2));
    EXPECT_EQ(inMemory("c"), 3);

    // A write the local cache refuses leaves no older copy in memory to answer for it.
    QFile plainFile(root.path() + u"/plain");
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    const auto blocked = std::make_shared<ZEBCacheManager>(QStringLiteral("b"), plainFile.fileName() + u"/sub");
    blocked->memoryCache()->setObject(QStringLiteral("old"), QStringLiteral("k"));
    EXPECT_FALSE(blocked->setObject(QStringLiteral("new"), QStringLiteral("k")));
    EXPECT_FALSE(blocked->memoryCache()->objectForKey(QStringLiteral("k")).isValid());
}

TEST_F(ZEBCacheManagerTest, LookUpAsksTheMemoryCacheThenTheLocalCacheThenReportsNotFound)
{
    manager->setObject(QStringLiteral("l"), QStringLiteral("both"));
    manager->setObject(QStringLiteral("l"), QStringLiteral("local"));
    manager->memoryCache()->setObject(QVariant::fromValue(ZEBCacheContent(QStringLiteral("m"), {}, {})),
                                      QStringLiteral("both"));
    manager->memoryCache()->removeObjectForKey(QStringLiteral("local"));

    std::vector<Reported> reports;
    for (const char* key : {"both", "local", "none"})
        manager->objectForKey(QString::fromLatin1(key), recordInto(reports));
    ASSERT_TRUE(testsupport::waitUntil([&] { return reports.size() == 3; }));

    EXPECT_EQ(reports[0].key, u"both");
    EXPECT_EQ(reports[0].object, QStringLiteral("m"));
    EXPECT_EQ(reports[0].type, ZEBCacheType::Memory);
    EXPECT_EQ(reports[1].object, QStringLiteral("l"));
    EXPECT_EQ(reports[1].type, ZEBCacheType::Local);
    EXPECT_FALSE(reports[1].error.has_value());
    EXPECT_FALSE(reports[2].object.isValid());
    EXPECT_EQ(reports[2].type, ZEBCacheType::None);
    ASSERT_TRUE(reports[2].error.has_value());
    EXPECT_EQ(reports[2].error->domain, kZEBCacheManagerErrorDomain);
    EXPECT_EQ(reports[2].error->code, -1011);
    EXPECT_EQ(reports[2].error->localizedDescription(), u"query object failed(not found)");
    for (const Reported& report : reports)
        EXPECT_TRUE(report.onMainThread);
}

TEST_F(ZEBCacheManagerTest, AsynchronousOperationsReachTheCachesInOrderAndReportWhatFailed)
{
    const auto completions = platform::DispatchQueue::createSerial(QStringLiteral("completions"));
    manager->setCompletionQueue(completions);
    std::mutex mutex;
    std::vector<QString> order;
    std::vector<Reported> reports;            // the object blocks', in order
    std::vector<std::optional<platform::Error>> plainErrors; // the plain blocks', in order
    const auto objectBlock = [&](const char* name) {
        return [&, name](const auto&, const QString& key, const QVariant& object, ZEBCacheType type,
                         const std::optional<platform::Error>& error) {
            const std::lock_guard lock(mutex);
            EXPECT_TRUE(completions->isCurrent());
            order.push_back(QString::fromLatin1(name));
            reports.push_back({key, object, type, error, false});
        };
    };
    const auto plainBlock = [&](const char* name) {
        return [&, name](const std::shared_ptr<ZEBCacheManager>& self, const std::optional<platform::Error>& error) {
            const std::lock_guard lock(mutex);
            EXPECT_EQ(self, manager);
            order.push_back(QString::fromLatin1(name));
            plainErrors.push_back(error);
        };
    };

    manager->setObject(7, QStringLiteral("k"), objectBlock("set"));
    manager->objectForKey(QStringLiteral("k"), objectBlock("get set"));
    manager->removeObjectForKey(QStringLiteral("k"), objectBlock("remove"));
    manager->objectForKey(QStringLiteral("k"), objectBlock("get removed"));
    manager->setObject(8, QStringLiteral("a"), ZEBCacheManager::ObjectBlock());
    manager->removeAllObjectsWithCompletion(plainBlock("all"));
    manager->objectForKey(QStringLiteral("a"), objectBlock("get after all"));
    manager->trimToDate(QDateTime::currentDateTimeUtc(), plainBlock("trim"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const std::lock_guard lock(mutex);
        return order.size() == 7;
    }));
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("set"), QStringLiteral("get set"), QStringLiteral("remove"),
                                           QStringLiteral("get removed"), QStringLiteral("all"),
                                           QStringLiteral("get after all"), QStringLiteral("trim")}));

    EXPECT_EQ(reports[0].key, u"k");
    EXPECT_EQ(reports[0].object, 7);
    EXPECT_EQ(reports[0].type, ZEBCacheType::None);
    EXPECT_FALSE(reports[0].error.has_value());
    EXPECT_EQ(reports[1].object, 7) << "stored";
    EXPECT_EQ(reports[1].type, ZEBCacheType::Memory);
    EXPECT_EQ(reports[2].key, u"k");
    EXPECT_FALSE(reports[2].object.isValid());
    EXPECT_FALSE(reports[2].error.has_value());
    for (const Reported& gone : {reports[3], reports[4]}) {
        ASSERT_TRUE(gone.error.has_value());
        EXPECT_EQ(gone.error->code, kZEBCacheManagerNotFound);
    }
    EXPECT_FALSE(manager->hasObjectForKey(QStringLiteral("a")));
    EXPECT_FALSE(plainErrors[0].has_value()) << "removing all succeeded";
    ASSERT_TRUE(plainErrors[1].has_value()) << "trimming is not done, and says so";
    EXPECT_EQ(plainErrors[1]->code, kZEBCacheErrorNotImplemented);
}

TEST_F(ZEBCacheManagerTest, AnAsynchronousWriteTheLocalCacheRefusesReportsItsErrorAndNoObject)
{
    QFile plainFile(root.path() + u"/plain");
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    const auto blocked = std::make_shared<ZEBCacheManager>(QStringLiteral("b"), plainFile.fileName() + u"/sub");
    std::vector<Reported> reports;
    blocked->setObject(1, QStringLiteral("k"), recordInto(reports));
    blocked->setObject(1, QStringLiteral("k"), 2, recordInto(reports));
    ASSERT_TRUE(testsupport::waitUntil([&] { return reports.size() == 2; }));

    ASSERT_TRUE(reports[0].error.has_value());
    EXPECT_EQ(reports[0].error->code, kZEBFileCacheWriteFailed);
    EXPECT_FALSE(reports[0].object.isValid());
    EXPECT_EQ(reports[0].type, ZEBCacheType::None);
    EXPECT_FALSE(reports[1].error.has_value()) << "without the local bit nothing is asked, so nothing fails";
    for (const Reported& report : reports)
        EXPECT_TRUE(report.onMainThread);
}
