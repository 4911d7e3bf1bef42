#include "devserver/core/ClientConfig.h"

#include "platform/PropertyList.h"

#include "testsupport/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

using devserver::ClientConfig;

namespace {

ClientConfig sampleConfig(const QString& caFile, const QString& microblogPath = {})
{
    return ClientConfig({8443, {9001, 9002, 9003, 9004}, caFile, 1001, QStringLiteral("1001"), 0, 0, QDate(2026, 9, 1), microblogPath}, {});
}

// Every text in the node that names a place: hosts and URLs.
void collectPlaces(const QVariant& value, const QString& key, QStringList& places)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            collectPlaces(it.value(), it.key(), places);
    } else if (value.typeId() == QMetaType::QString && (key.endsWith(QLatin1String("url")) || key.endsWith(QLatin1String("_url"))
                                                        || key == QLatin1String("RegisterVexo") || key == QLatin1String("main"))) {
        places.append(value.toString());
    }
}

} // namespace

TEST(ClientConfig, TheSelectedNodePointsEveryHostAtTheBackend)
{
    const QVariantMap root = sampleConfig(QStringLiteral("/state/tls/test-ca.pem")).sysConfig();
    EXPECT_EQ(root.value(QStringLiteral("selectNode")).toString(), QStringLiteral("OUTER_SERVER"));
    const QVariantMap node = root.value(QStringLiteral("OUTER_SERVER")).toMap();
    EXPECT_EQ(node.size(), 19);
    const QVariantMap hosts = node.value(QStringLiteral("KIV_API_URL")).toMap().value(QStringLiteral("VERSION")).toMap();
    for (const char* service : {"main", "oa", "passport", "app", "friend", "point", "sfs", "portal"})
        EXPECT_EQ(hosts.value(QLatin1String(service)).toString(), QStringLiteral("127.0.0.1:8443")) << service;
    EXPECT_EQ(node.value(QStringLiteral("WEM_API_URL")).toMap().value(QStringLiteral("RegisterVexo")).toString(),
              QStringLiteral("https://127.0.0.1:8443/securitycentre"));
    EXPECT_EQ(node.value(QStringLiteral("ORGANIZATION_CONFIG")).toMap().value(QStringLiteral("unit_code")).toString(),
              QStringLiteral("1001"));
    // The campaign client reads "main_url" alone; the album's hosts are this port too.
    EXPECT_EQ(node.value(QStringLiteral("WELCOME_NEW_API_URL")).toMap().value(QStringLiteral("main_url")).toString(),
              QStringLiteral("127.0.0.1:8443"));
    // The freshman welcome's enrolment date is the backend's.
    EXPECT_EQ(node.value(QStringLiteral("WELCOME_NEW_API_URL")).toMap().value(QStringLiteral("entrancetime_year")).toString(),
              QStringLiteral("2026"));
    for (const char* album : {"personal", "enterprise"})
        EXPECT_EQ(node.value(QStringLiteral("ALBUM_API_URL")).toMap().value(QLatin1String(album)).toString(),
                  QStringLiteral("127.0.0.1:8443"))
            << album;

    QStringList places;
    collectPlaces(node, {}, places);
    EXPECT_GT(places.size(), 10);
    for (const QString& place : places)
        EXPECT_TRUE(place.startsWith(QLatin1String("127.0.0.1")) || place.startsWith(QLatin1String("https://127.0.0.1:8443")))
            << place.toStdString();
}

TEST(ClientConfig, WritesBothFilesWithTheCaRelativeToTheConfigFolder)
{
    testsupport::TempDir folder;
    const QString caFile = folder.filePath(QStringLiteral("tls/test-ca.pem"));
    const QString target = folder.filePath(QStringLiteral("config/SysConfig.plist"));
    ASSERT_TRUE(sampleConfig(caFile).write(target));

    const auto sysConfig = platform::PropertyList::readFile(target);
    ASSERT_TRUE(sysConfig);
    EXPECT_EQ(sysConfig.value().toMap().value(QStringLiteral("selectNode")).toString(), QStringLiteral("OUTER_SERVER"));
    const auto settings = platform::PropertyList::readFile(folder.filePath(QStringLiteral("config/Settings.plist")));
    ASSERT_TRUE(settings);
    const QVariantMap values = settings.value().toMap();
    EXPECT_TRUE(QDir::isRelativePath(values.value(QStringLiteral("ExtraCAFile")).toString()));
    EXPECT_EQ(QDir::cleanPath(QDir(folder.filePath(QStringLiteral("config"))).filePath(values.value(QStringLiteral("ExtraCAFile")).toString())),
              QDir::cleanPath(caFile));
    EXPECT_EQ(values.value(QStringLiteral("LoginFailReportServers")).toStringList(),
              (QStringList{QStringLiteral("127.0.0.1:9001"), QStringLiteral("127.0.0.1:9002"), QStringLiteral("127.0.0.1:9003"),
                           QStringLiteral("127.0.0.1:9004")}));
    EXPECT_EQ(values.value(QStringLiteral("AppStoreURL")).toString(), QStringLiteral("https://127.0.0.1:8443"));
    EXPECT_EQ(values.value(QStringLiteral("FeedbackServerURL")).toString(), QStringLiteral("https://127.0.0.1:8443"));
    // The uids whose group application messages the client trusts: the platform's sender.
    const QVariantList senders = values.value(QStringLiteral("AppMsgPlatformSenders")).toList();
    ASSERT_EQ(senders.size(), 1);
    EXPECT_EQ(senders.first().toULongLong(), 10000u);
    const QVariantMap centre = values.value(QStringLiteral("SecurityCenter")).toMap();
    EXPECT_EQ(centre.value(QStringLiteral("KeyText")).toString(), QStringLiteral("Tv8kQz3p"));
    EXPECT_EQ(centre.value(QStringLiteral("PasswordDigestValue")).toLongLong(), 0x544E5631);
    EXPECT_EQ(centre.value(QStringLiteral("PasswordDigestSalt")).toString(), QStringLiteral("tovane-salt"));
    // The microblog form interface's pair, which the sign-in checks.
    EXPECT_EQ(values.value(QStringLiteral("WeiboFormApiKey")).toString(), QStringLiteral("6c6f63616c2d776569626f2d666f726d"));
    EXPECT_EQ(values.value(QStringLiteral("WeiboFormApiSecret")).toString(), QStringLiteral("73656372657420666f72206c6f63616c"));
}

TEST(ClientConfig, TheMicroblogHostCarriesTheBasePathWhenOneIsSet)
{
    const auto microblogHost = [](const ClientConfig& config) {
        return config.sysConfig().value(QStringLiteral("OUTER_SERVER")).toMap().value(QStringLiteral("WEIBO_API_URL")).toMap().value(QStringLiteral("main_url_v2")).toString();
    };
    EXPECT_EQ(microblogHost(sampleConfig(QStringLiteral("/ca.pem"))), QStringLiteral("127.0.0.1:8443"));
    EXPECT_EQ(microblogHost(sampleConfig(QStringLiteral("/ca.pem"), QStringLiteral("api"))), QStringLiteral("127.0.0.1:8443/api"));
}

TEST(ClientConfig, ACaPathGivenRelativeToTheWorkingFolderIsWrittenRelativeToTheConfigFolder)
{
    // The run script starts the backend with a state folder relative to the project.
    testsupport::TempDir folder;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const bool written = bool(sampleConfig(QStringLiteral("state/tls/test-ca.pem")).write(QStringLiteral("state/config/SysConfig.plist")));
    QDir::setCurrent(previous);
    ASSERT_TRUE(written);

    const auto settings = platform::PropertyList::readFile(folder.filePath(QStringLiteral("state/config/Settings.plist")));
    ASSERT_TRUE(settings);
    const QString caFile = settings.value().toMap().value(QStringLiteral("ExtraCAFile")).toString();
    EXPECT_EQ(QDir::cleanPath(QDir(folder.filePath(QStringLiteral("state/config"))).filePath(caFile)),
              QDir::cleanPath(folder.filePath(QStringLiteral("state/tls/test-ca.pem"))));
}
