#include "foundation/common_framework/security/YbSecurityCenterSettings.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/TrustedCertificates.h"

#include "../LogLines.h"

#include "platform/Bundle.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"

#include "testsupport/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QVariantMap kivSection(const QString& compatibleSfs, const QString& currentSfs)
{
    QVariantMap compatible;
    if (!compatibleSfs.isNull())
        compatible.insert(QStringLiteral("sfs"), compatibleSfs);
    QVariantMap current{{QStringLiteral("main"), QStringLiteral("main.h.edu")}};
    if (!currentSfs.isNull())
        current.insert(QStringLiteral("sfs"), currentSfs);
    return {{QStringLiteral("COMPATIBLE_VERSION"), compatible}, {QStringLiteral("VERSION"), current}};
}

class FileConfig : public ::testing::Test {
protected:
    // Writes a configuration file and reads it with a manager of its own.
    std::unique_ptr<ZqBaseFileConfigManager> managerFor(const QVariant& root, const QString& name = QStringLiteral("SysConfig.plist"))
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(platform::PropertyList::writeFile(path, root, platform::PropertyListFormat::Xml).ok());
        return std::make_unique<ZqBaseFileConfigManager>(path);
    }

    testsupport::TempDir dir;
};

} // namespace

TEST_F(FileConfig, TheSelectedNodeGivesTheServerTypeAndSections)
{
    struct Row {
        QString selected;
        bool nodeExists;
        std::int64_t type;
    };
    const Row rows[] = {
        {QStringLiteral("OUTER_SERVER"), true, 0},
        {QStringLiteral("OUTER_SERVER_SIMULATOR"), true, 1},
        {QStringLiteral("INNER_SERVER"), true, 2},
        {QStringLiteral("LOCAL_STAND_IN"), true, 255},
        {QStringLiteral("outer_server"), false, 255},
    };
    for (const Row& row : rows) {
        const QVariantMap node{{QStringLiteral("NETWORKING_CONFIG"), QVariantMap{{QStringLiteral("timeout"), 25}}},
                               {QStringLiteral("KIV_API_URL"), kivSection(QString(), QStringLiteral("sfs.h.edu"))}};
        QVariantMap root{{QStringLiteral("selectNode"), row.selected}};
        if (row.nodeExists)
            root.insert(row.selected, node);
        root.insert(QStringLiteral("OUTER_SERVER_X"), node);
        auto manager = managerFor(root);
        EXPECT_EQ(manager->strCurrentSelectNode(), row.selected);
        EXPECT_EQ(manager->serverType(), row.type) << row.selected.toStdString();
        EXPECT_EQ(zq_fileConfigNetworkingTimeout(manager->networkingConfigAttributes()), row.nodeExists ? 25u : 0u);
        EXPECT_EQ(manager->shareFileServerURL(), row.nodeExists ? QStringLiteral("sfs.h.edu") : QString());
        EXPECT_TRUE(manager->productConfigAttributes().isEmpty());
    }
}

TEST_F(FileConfig, SharedFileServerPrefersANonEmptyCompatibleEntry)
{
    struct Row {
        QString compatible;
        QString current;
        QString expected;
    };
    const Row rows[] = {
        {QStringLiteral(""), QStringLiteral("current.h.edu"), QStringLiteral("current.h.edu")},
        {QString(), QStringLiteral("current.h.edu"), QStringLiteral("current.h.edu")},
        {QStringLiteral("compatible.h.edu"), QStringLiteral("current.h.edu"), QStringLiteral("compatible.h.edu")},
        {QString(), QString(), QString()},
    };
    for (const Row& row : rows) {
        auto manager = managerFor(QVariantMap{{QStringLiteral("selectNode"), QStringLiteral("OUTER_SERVER")},
                                              {QStringLiteral("OUTER_SERVER"), QVariantMap{{QStringLiteral("KIV_API_URL"), kivSection(row.compatible, row.current)}}}});
        EXPECT_EQ(manager->shareFileServerURL(), row.expected);
    }
}

TEST_F(FileConfig, AMissingOrMalformedFileStillGivesThePaths)
{
    QFile broken(dir.filePath(QStringLiteral("broken.plist")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<plist><dict><key>selectNode");
    broken.close();
    testsupport::LogRecorder log;
    const QString documents = platform::Sandbox::documentsDirectory();
    for (const QString& path : {dir.filePath(QStringLiteral("absent.plist")), broken.fileName()}) {
        ZqBaseFileConfigManager manager(path);
        EXPECT_TRUE(manager.strCurrentSelectNode().isNull());
        EXPECT_EQ(manager.serverType(), 0);
        EXPECT_TRUE(manager.kivApiAttributes().isEmpty());
        EXPECT_TRUE(manager.shareFileServerURL().isNull());
        EXPECT_EQ(manager.deviceTokenString(), QString());
        EXPECT_FALSE(manager.deviceTokenString().isNull());
        EXPECT_EQ(manager.cachePath(), QDir(documents).filePath(QStringLiteral("cache")));
        EXPECT_EQ(manager.sysDatabasePath(), QDir(documents).filePath(QStringLiteral("sys103.db")));
        EXPECT_EQ(manager.jobNumberLoginDatabasePath(), QDir(documents).filePath(QStringLiteral("jobNumberLogin.db")));
        EXPECT_EQ(manager.snsDatabasePath(), QDir(documents).filePath(QStringLiteral("sns.db")));
    }
    EXPECT_EQ(errorLines(log).size(), 2);

    // A root that is not a dictionary, and a null "selectNode".
    auto list = managerFor(QVariantList{1, 2});
    EXPECT_TRUE(list->serverNode().isEmpty());
    ZqBaseFileConfigManager manager(dir.filePath(QStringLiteral("absent.plist")));
    testsupport::LogRecorder nullLog;
    EXPECT_TRUE(manager.selectServerNodeWithDictionary(QVariantMap{{QStringLiteral("selectNode"), QVariant::fromValue(nullptr)}}).isNull());
    EXPECT_EQ(errorLines(nullLog).size(), 1);
}

TEST_F(FileConfig, TokenAndSharedServerCanChangeLater)
{
    auto manager = managerFor(QVariantMap{{QStringLiteral("selectNode"), QStringLiteral("INNER_SERVER")}});
    manager->setDeviceTokenString(QStringLiteral("token"));
    manager->setShareFileServerURL(QStringLiteral("sfs2"));
    EXPECT_EQ(manager->deviceTokenString(), QStringLiteral("token"));
    EXPECT_EQ(manager->shareFileServerURL(), QStringLiteral("sfs2"));
    manager->setStrCurrentSelectNode(QStringLiteral("INNER_SERVER"));
    EXPECT_EQ(manager->serverType(), 2);
    EXPECT_FALSE(ZqBaseFileConfigManager::isAvailable({}));
    EXPECT_TRUE(ZqBaseFileConfigManager::isAvailable({{QStringLiteral("a"), 1}}));
}

TEST_F(FileConfig, AccessorsConvertAsTheyPromise)
{
    const QVariantMap section{
        {QStringLiteral("port"), 8443},
        {QStringLiteral("timeout"), qlonglong(30)},
        {QStringLiteral("tag_id"), QStringLiteral("12")},
        {QStringLiteral("app_id"), qlonglong(7)},
        {QStringLiteral("message_crypted"), true},
        {QStringLiteral("enable"), 1},
        {QStringLiteral("main_url"), QStringLiteral("weibo.h.edu")},
        {QStringLiteral("VERSION"), QVariantMap{{QStringLiteral("portal"), QStringLiteral("portal.h.edu")}}},
    };
    EXPECT_EQ(zq_fileConfigIMSPort(section), 8443u);
    EXPECT_EQ(zq_fileConfigNetworkingTimeout(section), 30u);
    EXPECT_EQ(zq_fileConfigForumSDKConfigTagIdKey(section), 12);
    EXPECT_EQ(zq_fileConfigForumSDKConfigAppIDKey(section), 7);
    EXPECT_TRUE(zq_fileConfigIMSMessageCrypted(section));
    EXPECT_TRUE(zq_fileConfigWeiboEnable(section));
    EXPECT_EQ(zq_fileConfigWeiboMainURL(section).toString(), QStringLiteral("weibo.h.edu"));
    EXPECT_EQ(zq_fileConfigKivCurrentVersionApiURL(section).toMap().value(QStringLiteral("portal")).toString(), QStringLiteral("portal.h.edu"));

    const QVariantMap empty;
    EXPECT_EQ(zq_fileConfigNetworkingTimeout(empty), 0u);
    EXPECT_EQ(zq_fileConfigForumSDKConfigTagIdKey(empty), 0);
    EXPECT_FALSE(zq_fileConfigIMSMessageCrypted(empty));
    EXPECT_FALSE(zq_fileConfigWeiboMainURL(empty).isValid());

    struct Row {
        QVariant stored;
        bool expected;
    };
    const Row booleans[] = {
        {QStringLiteral("YES"), true}, {QStringLiteral("true"), true}, {QStringLiteral("1"), true},
        {QStringLiteral("007"), true}, {QStringLiteral("NO"), false}, {QStringLiteral("0"), false},
        {QStringLiteral(""), false},   {0, false},                     {false, false},
    };
    for (const Row& row : booleans)
        EXPECT_EQ(zq_fileConfigIMSMessageCrypted({{QStringLiteral("message_crypted"), row.stored}}), row.expected)
            << row.stored.toString().toStdString();
}

TEST_F(FileConfig, StatusNamesComeFromTheStringTable)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
    EXPECT_EQ(ZqBaseFileConfigManager::statusDesc(0), QStringLiteral("离线"));
    EXPECT_EQ(ZqBaseFileConfigManager::statusDesc(1), QStringLiteral("在线"));
    EXPECT_EQ(ZqBaseFileConfigManager::statusDesc(4), QStringLiteral("忙碌"));
    EXPECT_EQ(ZqBaseFileConfigManager::statusDesc(5), QStringLiteral("未知"));
    EXPECT_EQ(ZqBaseFileConfigManager::statusDesc(1000), QStringLiteral("未知"));
}

TEST_F(FileConfig, SettingsBesideTheFileAddTheirAuthoritiesAndSecurityCentrePair)
{
    // A self-signed CA of the test's own, as the stand-in backend writes one.
    QFile pem(QStringLiteral(TOVANE_TEST_DATA_DIR "/test-ca.pem"));
    ASSERT_TRUE(pem.open(QIODevice::ReadOnly));
    QFile::copy(pem.fileName(), dir.filePath(QStringLiteral("ca.pem")));
    ASSERT_TRUE(platform::PropertyList::writeFile(dir.filePath(QStringLiteral("Settings.plist")),
                                                  QVariantMap{{QStringLiteral("ExtraCAFile"), QStringLiteral("ca.pem")},
                                                              {QStringLiteral("LoginFailReportServers"), QVariantList{QStringLiteral("127.0.0.1:1")}},
                                                              {QStringLiteral("SecurityCenter"), QVariantMap{{QStringLiteral("PasswordDigestValue"), 7},
                                                                                                             {QStringLiteral("PasswordDigestSalt"), QStringLiteral("other-salt!")}}}},
                                                  platform::PropertyListFormat::Xml).ok());
    const auto added = QSslCertificate::fromData(pem.readAll());
    ASSERT_EQ(added.size(), 1);
    EXPECT_FALSE(TrustedCertificates::sslConfiguration().caCertificates().contains(added[0]));
    auto manager = managerFor(QVariantMap{{QStringLiteral("selectNode"), QStringLiteral("OUTER_SERVER")}});
    EXPECT_EQ(manager->localSettings().value(QStringLiteral("LoginFailReportServers")).toList().size(), 1);
    const auto trusted = TrustedCertificates::sslConfiguration().caCertificates();
    // After the system's, which the tests' SSL_CERT_FILE leaves empty (TrustedCertificatesTest).
    EXPECT_EQ(trusted, added);
    EXPECT_EQ(YbSecurityCenterSettings::digestConstants().value, 7u);
    EXPECT_EQ(YbSecurityCenterSettings::digestConstants().text, QByteArrayLiteral("other-salt!"));
}

TEST_F(FileConfig, TheAppReadsTheFileItWasPointedAt)
{
    const QString path = dir.filePath(QStringLiteral("Other.plist"));
    ASSERT_TRUE(platform::PropertyList::writeFile(path, QVariantMap{{QStringLiteral("selectNode"), QStringLiteral("INNER_SERVER")}},
                                                  platform::PropertyListFormat::Binary).ok());
    ZqBaseFileConfigManager::useConfigurationFile(path);
    EXPECT_EQ(ZqBaseFileConfigManager::shareManager().serverType(), 2);
    EXPECT_EQ(ZqBaseFileConfigManager::shareManager().configurationFile(), path);
    ZqBaseFileConfigManager::useConfigurationFile(dir.filePath(QStringLiteral("late.plist")));
    EXPECT_EQ(ZqBaseFileConfigManager::shareManager().configurationFile(), path);
}

TEST_F(FileConfig, TheShippedConfigurationPointsAtTheLoopbackStandIn)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
    ZqBaseFileConfigManager& manager = ZqBaseFileConfigManager::shareManager();
    EXPECT_EQ(manager.strCurrentSelectNode(), QStringLiteral("OUTER_SERVER"));
    for (const QVariant& host : zq_fileConfigKivCurrentVersionApiURL(manager.kivApiAttributes()).toMap().values())
        EXPECT_TRUE(host.toString().startsWith(QStringLiteral("127.0.0.1:"))) << host.toString().toStdString();
    EXPECT_GT(zq_fileConfigNetworkingTimeout(manager.networkingConfigAttributes()), 0u);
    EXPECT_EQ(zq_fileConfigIMSIp(manager.imsApiAttributes()).toString(), QStringLiteral("127.0.0.1"));
}
