#include "foundation_sdk/log/ZEBLog.h"
#include "foundation_sdk/package/ZEBPackage.h"

#include <gtest/gtest.h>

namespace {

struct PlainService {
    int value = 7;
};

// A service with a process-wide object, reached by reference.
class SharedService {
public:
    static SharedService& sharedInstance()
    {
        static SharedService instance;
        return instance;
    }
};

// A service with a shared object held by shared pointer.
class SharedPointerService {
public:
    static std::shared_ptr<SharedPointerService> sharedInstance()
    {
        static const auto instance = std::make_shared<SharedPointerService>();
        return instance;
    }
};

TEST(ZEBPackageTest, CreatesEachClassOnceAndKeepsIt)
{
    ZEBPackage package;
    EXPECT_TRUE(package.loadedPackages().isEmpty());

    const auto first = package.getPackage<PlainService>();
    first->value = 8;
    const auto second = package.getPackage<PlainService>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->value, 8);
    EXPECT_EQ(package.loadedPackages().size(), 1);
    EXPECT_TRUE(package.loadedPackageDictionary().contains(QStringLiteral("(anonymous namespace)::PlainService")));

    // Another package has objects of its own.
    ZEBPackage other;
    EXPECT_NE(other.getPackage<PlainService>(), first);
}

TEST(ZEBPackageTest, HandsOutTheSharedObjectOfAClassThatHasOne)
{
    ZEBPackage package;
    EXPECT_EQ(package.getPackage<SharedService>().get(), &SharedService::sharedInstance());
    EXPECT_EQ(package.getPackage<SharedPointerService>(), SharedPointerService::sharedInstance());
    EXPECT_EQ(package.loadedPackages().size(), 2);
}

TEST(ZEBPackageTest, LogPackageKeepsOneConfiguration)
{
    ZEBLog log;
    log.configure()->setLogLevel(4);
    EXPECT_EQ(log.configure(), log.configure());
    EXPECT_EQ(log.configure()->logLevel(), 4u);
}

} // namespace
