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
    EXPECT_TRUE(manager->trimToDate(QDateTime::currentDateTimeUtc()));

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

TEST_F(ZEBCacheManagerTest, LookUpAsksTheMemoryCacheThenTheLocalCacheThenReportsNotFound)
{
    manager->memoryCache()->setObject(QVariant::fromValue(ZEBCacheContent(QStringLiteral("m"), {}, {})),
                                      QStringLiteral("both"));
    manager->setObject(QStringLiteral("l"), QStringLiteral("both"));
    manager->setObject(QStringLiteral("l"), QStringLiteral("local"));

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

TEST_F(ZEBCacheManagerTest, AsynchronousWritesReportInOrderAndStoreNothing)
{
    const auto completions = platform::DispatchQueue::createSerial(QStringLiteral("completions"));
    manager->setCompletionQueue(completions);
    std::mutex mutex;
    std::vector<QString> order;
    auto note = [&](const QString& what) {
        std::lock_guard lock(mutex);
        order.push_back(what);
    };
    std::vector<Reported> reports;
    manager->setObject(7, QStringLiteral("k"), [&](const auto&, const QString& key, const QVariant& object,
                                                   ZEBCacheType type, const auto& error) {
        EXPECT_EQ(key, u"k");
        EXPECT_EQ(object, 7);
        EXPECT_EQ(type, ZEBCacheType::None);
        EXPECT_FALSE(error.has_value());
        EXPECT_TRUE(completions->isCurrent());
        note(QStringLiteral("set"));
    });
    manager->removeObjectForKey(QStringLiteral("k"), [&](const auto&, const QString& key, const QVariant& object,
                                                         ZEBCacheType, const auto&) {
        EXPECT_EQ(key, u"k");
        EXPECT_FALSE(object.isValid());
        note(QStringLiteral("remove"));
    });
    manager->trimToDate(QDateTime::currentDateTimeUtc(), [&](const auto& self, const auto& error) {
        EXPECT_EQ(self, manager);
        EXPECT_FALSE(error.has_value());
        note(QStringLiteral("trim"));
    });
    manager->removeAllObjectsWithCompletion([&](const auto&, const auto&) { note(QStringLiteral("all")); });
    manager->setObject(8, QStringLiteral("quiet"), ZEBCacheManager::ObjectBlock());
    manager->objectForKey(QStringLiteral("k"), [&](const auto&, const QString&, const QVariant&, ZEBCacheType,
                                                   const std::optional<platform::Error>& error) {
        EXPECT_EQ(error ? error->code : 0, kZEBCacheManagerNotFound);
        note(QStringLiteral("get"));
    });
    ASSERT_TRUE(testsupport::waitUntil([&] {
        std::lock_guard lock(mutex);
        return order.size() == 5;
    }));
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("set"), QStringLiteral("remove"), QStringLiteral("trim"),
                                           QStringLiteral("all"), QStringLiteral("get")}));
    EXPECT_FALSE(manager->hasObjectForKey(QStringLiteral("quiet")));
}
