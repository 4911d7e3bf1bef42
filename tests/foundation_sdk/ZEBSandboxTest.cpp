#include "foundation_sdk/core/ZEBOperationManager.h"
#include "foundation_sdk/db/ZEBDBQueueManager.h"
#include "foundation_sdk/package/ZEBPerformance.h"
#include "foundation_sdk/package/ZEBRootPackage.h"
#include "foundation_sdk/system/ZEBSandbox.h"
#include "foundation_sdk/system/ZEBSystemInfo.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class ZEBSandboxTest : public ::testing::Test {
protected:
    testsupport::TempSandbox root;
};

} // namespace

TEST_F(ZEBSandboxTest, ModuleSandboxMakesItsFoldersOnFirstReadAndKeepsThem)
{
    const auto sandbox = ZEBSandbox::sandboxWithDomain(QStringLiteral("D"), QStringLiteral("U"));
    EXPECT_NE(sandbox, ZEBSandbox::sharedInstance());
    const QString expected = platform::Sandbox::documentsDirectory() + u"/D/U";
    EXPECT_FALSE(QFileInfo::exists(expected));
    EXPECT_EQ(sandbox->docPath(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());

    // The kept value is answered without a look at the disk.
    ASSERT_TRUE(QDir(expected).removeRecursively());
    EXPECT_EQ(sandbox->docPath(), expected);
    EXPECT_FALSE(QFileInfo::exists(expected));

    EXPECT_EQ(sandbox->libCachePath(), platform::Sandbox::cachesDirectory() + u"/D/U");
    EXPECT_EQ(sandbox->tmpPath(), platform::Sandbox::tmpDirectory() + u"/D/U");
    EXPECT_TRUE(QFileInfo(sandbox->libPath()).isDir());
}

TEST_F(ZEBSandboxTest, SandboxWithoutBothNamesAnswersThePlainFolders)
{
    struct Case {
        const char* domain;
        const char* user;
    };
    for (const Case& c : {Case{"D", ""}, Case{"", "U"}, Case{"", ""}}) {
        ZEBSandbox sandbox(QString::fromUtf8(c.domain), QString::fromUtf8(c.user));
        EXPECT_EQ(sandbox.docPath(), platform::Sandbox::documentsDirectory()) << c.domain << c.user;
        EXPECT_EQ(sandbox.libCachePath(), platform::Sandbox::cachesDirectory());
        EXPECT_FALSE(QFileInfo::exists(platform::Sandbox::documentsDirectory() + u"/D"));
    }
    EXPECT_FALSE(ZEBSandbox().domainPathWithOriginPath({}).has_value());
}

TEST_F(ZEBSandboxTest, SharedFoldersAndSetPaths)
{
    ZEBSandbox& shared = *ZEBSandbox::sharedInstance();
    EXPECT_EQ(shared.libPrefPath(), platform::Sandbox::documentsDirectory() + u"/Preferences");
    EXPECT_EQ(shared.docInboxPath(), platform::Sandbox::documentsDirectory() + u"/Inbox");
    EXPECT_EQ(shared.libPath(), platform::Sandbox::libraryDirectory());
    EXPECT_FALSE(shared.appPath().isEmpty());

    ZEBSandbox sandbox(QStringLiteral("D"), QStringLiteral("U"));
    sandbox.setDocPath(QStringLiteral("/elsewhere"));
    EXPECT_EQ(sandbox.docPath(), QStringLiteral("/elsewhere"));
}

TEST_F(ZEBSandboxTest, BundleFolders)
{
    testsupport::TempDir resources;
    QFile info(resources.path() + u"/Info.plist");
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>CFBundleExecutable</key><string>Campus</string></dict></plist>\n");
    info.close();
    platform::Bundle::setMainResourcePath(resources.path());
    EXPECT_EQ(zeb_documentsDirectory(), root.root() + u"/Documents");
    EXPECT_EQ(zeb_cachesDirectory(), root.root() + u"/Library/Caches");
    EXPECT_EQ(zeb_directory(ZEBSearchPathDirectory::Library), root.root() + u"/Library");
    EXPECT_EQ(zeb_tmpDirectory(), root.root() + u"/tmp");
    EXPECT_EQ(zeb_homeDirectory(), root.root());
    EXPECT_EQ(zeb_codeResourcesPath(), root.root() + u"/Campus.app/_CodeSignature/CodeResources");
    EXPECT_EQ(zeb_binaryPath(), root.root() + u"/Campus.app/Campus");
    platform::Bundle::setMainResourcePath({});
}

TEST_F(ZEBSandboxTest, TouchCreatesParentsAndReportsFailure)
{
    const QString deep = root.root() + u"/a/b/c";
    EXPECT_TRUE(ZEBSandbox::touch(deep));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_TRUE(ZEBSandbox::touch(deep)) << "an existing folder";

    QFile file(root.root() + u"/plain");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(ZEBSandbox::touch(file.fileName() + u"/below"));
}

TEST(ZEBRootPackageTest, HandsOutTheSharedServices)
{
    ZEBRootPackage package;
    EXPECT_EQ(package.sandbox(), ZEBSandbox::sharedInstance());
    EXPECT_EQ(package.sandbox(), package.sandbox());
    EXPECT_EQ(package.systemInfo().get(), &ZEBSystemInfo::singleton());
    EXPECT_EQ(package.thread().get(), &ZEBOperationManager::sharedInstance());
    EXPECT_EQ(package.dbQueueManager().get(), &ZEBDBQueueManager::singleton());
    EXPECT_EQ(package.performance(), package.performance());
    EXPECT_NE(package.performance(), ZEBRootPackage().performance()) << "a recorder per package";
    EXPECT_EQ(package.log(), package.log());
}
