#include "foundation_sdk/cache/ZEBCacheContent.h"
#include "foundation_sdk/cache/ZEBCacheKinds.h"
#include "foundation_sdk/cache/ZEBFileCache.h"
#include "foundation_sdk/cache/ZEBMemoryCache.h"
#include "foundation_sdk/cache/detail/ZEBPurgeableCache.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Sandbox.h"
#include "platform/SoftAssert.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/VirtualClockTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class ZEBCacheTest : public testsupport::VirtualClockTest {
protected:
    QDateTime inSeconds(qint64 seconds) const { return clock->now().addSecs(seconds); }
    static QVariant entry(const QVariant& object, const QDateTime& expires)
    {
        return QVariant::fromValue(ZEBCacheContent(object, QUrl(QStringLiteral("https://a.b/c")), expires));
    }

    testsupport::TempSandbox sandbox;
};

// Stops soft assertions from ending the test while a missing operation is called on purpose.
struct SoftAssertsGoOn {
    SoftAssertsGoOn() { platform::setSoftAssertStops(false); }
    ~SoftAssertsGoOn() { platform::setSoftAssertStops(true); }
};

} // namespace

TEST_F(ZEBCacheTest, CachesAreNamedAfterTheirNamespaceAndClass)
{
    for (const QString& nameSpace : {QString(), QStringLiteral("")}) {
        ZEBMemoryCache cache(nameSpace);
        EXPECT_EQ(cache.name(), u"Default");
        EXPECT_EQ(cache.cache().name(), u"ZEBMemoryCache:zeb.foundation.Default");
        EXPECT_EQ(cache.cache().countLimit(), 200);
        EXPECT_EQ(cache.ioQueue()->label(), u"zeb.foundation.Default");
        EXPECT_EQ(cache.ioQueue(), cache.ioQueue());
    }
    EXPECT_EQ(ZEBFileCache(QStringLiteral("img")).cache().name(), u"ZEBFileCache:zeb.foundation.img");

    ZEBLocalCache local(QStringLiteral("img"));
    EXPECT_EQ(local.diskCachePath(), platform::Sandbox::cachesDirectory() + u"/zeb.foundation.LocalCache.img");
    EXPECT_FALSE(QFileInfo::exists(local.diskCachePath()));
    EXPECT_EQ(ZEBLocalCache(QStringLiteral("img"), QStringLiteral("/r")).diskCachePath(), u"/r");

    local.addReadOnlyCachePath(QStringLiteral("/a"));
    local.addReadOnlyCachePath(QString());
    local.addReadOnlyCachePath(QStringLiteral("/a"));
    local.addReadOnlyCachePath(QStringLiteral("/b"));
    EXPECT_EQ(local.customPaths(), (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
}

TEST_F(ZEBCacheTest, MemoryCacheAnswersAnEntryUntilItExpires)
{
    struct Case {
        const char* what;
        std::optional<qint64> expiresIn;
        bool has;
        bool answered;
        bool kept;
    };
    const Case cases[] = {
        {"expiring in 60 s", 60, true, true, true},
        {"expired a second ago", -1, false, false, false},
        {"without expiry", std::nullopt, false, true, true},
    };
    for (const Case& c : cases) {
        ZEBMemoryCache cache;
        const QDateTime expires = c.expiresIn ? inSeconds(*c.expiresIn) : QDateTime();
        EXPECT_TRUE(cache.setObject(entry(42, expires), QStringLiteral("k")));
        EXPECT_EQ(cache.hasObjectForKey(QStringLiteral("k")), c.has) << c.what;
        platform::Error error = platform::Error::make(QStringLiteral("kept"), 7, {});
        EXPECT_EQ(cache.objectForKey(QStringLiteral("k"), &error), c.answered ? QVariant(42) : QVariant()) << c.what;
        EXPECT_EQ(error.domain, u"kept");
        EXPECT_EQ(cache.cache().objectForKey(QStringLiteral("k")).has_value(), c.kept) << c.what;
    }

    ZEBMemoryCache cache;
    EXPECT_FALSE(cache.hasObjectForKey(QStringLiteral("none")));
    EXPECT_FALSE(cache.objectForKey(QStringLiteral("none")).isValid());
    // A plain object is kept as an entry without expiry.
    cache.setObject(QStringLiteral("plain"), QStringLiteral("p"));
    EXPECT_EQ(cache.objectForKey(QStringLiteral("p")), QStringLiteral("plain"));
}

TEST_F(ZEBCacheTest, MemoryCacheDropsTheOldestBeyondItsCountLimitAndEverythingOnAMemoryWarning)
{
    ZEBMemoryCache cache;
    for (int i = 0; i <= 200; ++i)
        cache.setObject(entry(i, inSeconds(60)), QString::number(i));
    EXPECT_EQ(cache.cache().count(), 200);
    EXPECT_FALSE(cache.hasObjectForKey(QStringLiteral("0")));
    EXPECT_TRUE(cache.hasObjectForKey(QStringLiteral("200")));

    platform::NotificationCenter::defaultCenter().post(
        platform::ApplicationLifecycle::kDidReceiveMemoryWarningNotification);
    EXPECT_EQ(cache.cache().count(), 0);
}

TEST_F(ZEBCacheTest, MemoryCacheRemovesEntriesOneOrAll)
{
    ZEBMemoryCache cache;
    for (const char* key : {"a", "b", "c"})
        cache.setObject(entry(1, inSeconds(60)), QString::fromLatin1(key));
    EXPECT_TRUE(cache.removeObjectForKey(QStringLiteral("a")));
    EXPECT_FALSE(cache.objectForKey(QStringLiteral("a")).isValid());
    EXPECT_EQ(cache.objectForKey(QStringLiteral("b")), 1);
    EXPECT_TRUE(cache.removeObjectForKey(QStringLiteral("never stored")));
    EXPECT_TRUE(cache.removeAllObjectsWithError());
    EXPECT_EQ(cache.cache().count(), 0);
}

TEST_F(ZEBCacheTest, MemoryCacheWritesOtherThanStoringOrRemovingChangeNothing)
{
    ZEBMemoryCache cache;
    cache.setObject(entry(1, inSeconds(60)), QStringLiteral("k"));
    const std::function<bool(platform::Error*)> operations[] = {
        [&](platform::Error* e) { return cache.setObjectExpires(2, QStringLiteral("n"), inSeconds(60), e); },
        [&](platform::Error* e) { return cache.removeExpiredObjectsWithError(e); },
    };
    for (const auto& operation : operations) {
        platform::Error error = platform::Error::make(QStringLiteral("d"), 1, {});
        EXPECT_FALSE(operation(&error));
        EXPECT_EQ(error, platform::Error());
    }
    EXPECT_FALSE(cache.setObjectExpiresIn(2, QStringLiteral("n"), 60, nullptr));
    EXPECT_EQ(cache.objectForKey(QStringLiteral("k")), 1);
    EXPECT_FALSE(cache.cache().objectForKey(QStringLiteral("n")).has_value());
}

TEST_F(ZEBCacheTest, KindsWithoutStorageAnswerNothingWithTheMissingOperation)
{
    SoftAssertsGoOn goOn;
    ZEBNullCache null;
    ZEBSQLiteCache sqlite;
    for (ZEBBaseCache* cache : std::initializer_list<ZEBBaseCache*>{&null, &sqlite}) {
        platform::Error error;
        EXPECT_FALSE(cache->objectForKey(QStringLiteral("k"), &error).isValid());
        EXPECT_EQ(error.code, kZEBCacheErrorNotImplemented);
        EXPECT_EQ(error.localizedDescription(), u"你必须在子类中重写方法 objectForKey:error:");
        EXPECT_FALSE(cache->setObject(1, QStringLiteral("k"), &error));
        EXPECT_EQ(error.localizedDescription(), u"你必须在子类中重写方法 setObject:forKey:error:");
        EXPECT_FALSE(cache->hasObjectForKey(QStringLiteral("k")));
        EXPECT_FALSE(cache->removeAllObjectsWithError(&error));
    }
}

TEST_F(ZEBCacheTest, BaseCacheHearsTheApplicationEventsWhileItLives)
{
    struct Counting : ZEBNullCache {
        void handleReceiveMemoryWarning() override { ++events; }
        void handleWillTerminate() override { ++events; }
        void handleWillEnterBackground() override { ++events; }
        int events = 0;
    };
    auto& center = platform::NotificationCenter::defaultCenter();
    const size_t observersBefore = center.observerCount();
    {
        Counting cache;
        for (const QString& name : {platform::ApplicationLifecycle::kDidReceiveMemoryWarningNotification,
                                    platform::ApplicationLifecycle::kWillTerminateNotification,
                                    platform::ApplicationLifecycle::kDidEnterBackgroundNotification})
            center.post(name);
        EXPECT_EQ(cache.events, 3);
    }
    EXPECT_EQ(center.observerCount(), observersBefore);
}

TEST_F(ZEBCacheTest, FileCacheStoresReadsExpiresAndRemovesEntries)
{
    testsupport::TempDir folder;
    ZEBFileCache cache(QStringLiteral("f"), folder.path() + u"/entries");
    const QVariantMap value{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QStringLiteral("二")}};

    ASSERT_TRUE(cache.setObject(value, QStringLiteral("plain")));
    ASSERT_TRUE(cache.setObjectExpiresIn(2, QStringLiteral("minute"), 60));
    ASSERT_TRUE(cache.setObject(entry(3, inSeconds(10)), QStringLiteral("entry")));
    EXPECT_EQ(cache.objectForKey(QStringLiteral("plain")), value);
    EXPECT_TRUE(cache.hasObjectForKey(QStringLiteral("minute")));
    EXPECT_EQ(cache.objectForKey(QStringLiteral("entry")), 3);

    clock->advance(11s);
    EXPECT_TRUE(QFileInfo::exists(cache.filePathForKey(QStringLiteral("entry"))));
    platform::Error error;
    EXPECT_FALSE(cache.objectForKey(QStringLiteral("entry"), &error).isValid());
    EXPECT_EQ(error, platform::Error());
    EXPECT_FALSE(QFileInfo::exists(cache.filePathForKey(QStringLiteral("entry"))));

    clock->advance(50s);
    EXPECT_FALSE(cache.hasObjectForKey(QStringLiteral("minute")));
    EXPECT_TRUE(cache.hasObjectForKey(QStringLiteral("plain"))) << "no expiry, never expired";

    EXPECT_TRUE(cache.removeObjectForKey(QStringLiteral("plain")));
    EXPECT_FALSE(cache.hasObjectForKey(QStringLiteral("plain")));
    EXPECT_TRUE(cache.removeObjectForKey(QStringLiteral("never stored")));
}

TEST_F(ZEBCacheTest, FileCacheNamesFilesByDigestSoNoKeyLeavesItsFolder)
{
    testsupport::TempDir folder;
    const QString disk = folder.path() + u"/disk";
    ZEBFileCache cache(QStringLiteral("f"), disk);
    const QString key = QStringLiteral("../../escape");
    ASSERT_TRUE(cache.setObject(1, key));
    EXPECT_EQ(QFileInfo(cache.filePathForKey(key)).absolutePath(), QFileInfo(disk).absoluteFilePath());
    EXPECT_EQ(QDir(disk).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 0);
    EXPECT_EQ(cache.objectForKey(key), 1);
}

TEST_F(ZEBCacheTest, FileCacheReadsTheReadOnlyPathsAfterItsOwn)
{
    testsupport::TempDir folder;
    ZEBFileCache shipped(QStringLiteral("s"), folder.path() + u"/shipped");
    shipped.setObject(QStringLiteral("shipped"), QStringLiteral("k"));
    shipped.setObject(entry(QStringLiteral("old"), inSeconds(-5)), QStringLiteral("expired"));

    ZEBFileCache cache(QStringLiteral("f"), folder.path() + u"/own");
    cache.addReadOnlyCachePath(shipped.diskCachePath());
    EXPECT_EQ(cache.objectForKey(QStringLiteral("k")), QStringLiteral("shipped"));
    cache.setObject(QStringLiteral("own"), QStringLiteral("k"));
    EXPECT_EQ(cache.objectForKey(QStringLiteral("k")), QStringLiteral("own"));

    // An expired entry in a read-only folder is skipped, never removed.
    EXPECT_FALSE(cache.hasObjectForKey(QStringLiteral("expired")));
    EXPECT_TRUE(QFileInfo::exists(shipped.filePathForKey(QStringLiteral("expired"))));
}

TEST_F(ZEBCacheTest, FileCacheRemovesOnlyItsOwnFilesAndReportsFailures)
{
    testsupport::TempDir folder;
    ZEBFileCache cache(QStringLiteral("f"), folder.path());
    cache.setObject(1, QStringLiteral("forever"));
    cache.setObject(entry(2, inSeconds(5)), QStringLiteral("soon"));
    QFile foreign(folder.path() + u"/0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("not an entry of the cache");
    foreign.close();

    clock->advance(6s);
    EXPECT_TRUE(cache.removeExpiredObjectsWithError());
    EXPECT_FALSE(QFileInfo::exists(cache.filePathForKey(QStringLiteral("soon"))));
    EXPECT_TRUE(cache.hasObjectForKey(QStringLiteral("forever")));
    EXPECT_TRUE(cache.removeAllObjectsWithError());
    EXPECT_FALSE(cache.hasObjectForKey(QStringLiteral("forever")));
    EXPECT_TRUE(foreign.exists());

    // A file that is no entry answers nothing with a read error.
    ASSERT_TRUE(QFile::copy(foreign.fileName(), cache.filePathForKey(QStringLiteral("broken"))));
    platform::Error error;
    EXPECT_FALSE(cache.objectForKey(QStringLiteral("broken"), &error).isValid());
    EXPECT_EQ(error.code, kZEBFileCacheReadFailed);

    // A disk path that cannot be a folder fails the write.
    ZEBFileCache blocked(QStringLiteral("b"), foreign.fileName() + u"/sub");
    EXPECT_FALSE(blocked.setObject(1, QStringLiteral("k"), &error));
    EXPECT_EQ(error.code, kZEBFileCacheWriteFailed);
}

TEST(ZEBCacheContentTest, EntriesEqualOnlyWithAllThreeValuesEqual)
{
    const QUrl url(QStringLiteral("https://a.b/c"));
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1000, QTimeZone::utc());
    const ZEBCacheContent full(1, url, when);
    struct Case {
        ZEBCacheContent other;
        bool equal;
    };
    const Case cases[] = {
        {ZEBCacheContent::cacheContentWithObject(1, url, when), true},
        {ZEBCacheContent(2, url, when), false},
        {ZEBCacheContent(1, QUrl(QStringLiteral("https://a.b/d")), when), false},
        {ZEBCacheContent(1, url, when.addSecs(1)), false},
        {ZEBCacheContent(1, url, {}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(full.isEqual(c.other), c.equal);
        if (c.equal)
            EXPECT_EQ(full.hash(), c.other.hash());
    }
    const ZEBCacheContent noExpiry(1, url, {});
    EXPECT_FALSE(noExpiry.isEqual(noExpiry)) << "an absent expiry equals nothing";

    const QVariantMap archive = full.archived();
    EXPECT_EQ(archive.keys(), (QStringList{QStringLiteral("expires"), QStringLiteral("object"), QStringLiteral("url")}));
    EXPECT_TRUE(ZEBCacheContent::unarchived(archive).isEqual(full));
}
