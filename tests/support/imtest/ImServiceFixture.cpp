#include "ImServiceFixture.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "testsupport/Wait.h"

#include "platform/PropertyList.h"

#include <QTcpServer>

using namespace std::chrono_literals;

quint16 closedLoopbackPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

void ImServiceFixture::SetUp()
{
    VirtualClockTest::SetUp();
    m_accounts->addSession(kAliceSid, kAlice);
    m_accounts->addSession(kBobSid, kBob);
    m_accounts->setGroup(QStringLiteral("%1-u").arg(kUnit), 20, {kAlice, kBob});
}

void ImServiceFixture::TearDown()
{
    // The servers go before the clock their timers run on.
    m_lookup.reset();
    m_imServer.reset();
    VirtualClockTest::TearDown();
}

void ImServiceFixture::configure(Address address, std::optional<quint16> imPort, devserver::im::ImServerOptions options)
{
    auto im = devserver::im::ImServer::start(options, m_accounts);
    ASSERT_TRUE(im) << im.error().localizedDescription().toStdString();
    m_imServer = std::move(im).value();
    const quint16 port = imPort.value_or(m_imServer->port());

    devserver::im::LookupServerOptions lookupOptions;
    lookupOptions.imPort = port;
    lookupOptions.entries = {{QStringLiteral("SFS"), QStringLiteral("127.0.0.1:9")}};
    auto lookup = devserver::im::LookupServer::start(lookupOptions);
    ASSERT_TRUE(lookup) << lookup.error().localizedDescription().toStdString();
    m_lookup = std::move(lookup).value();

    // A configured address counts only beside a configured file server; without an address the
    // lookup is asked every time.
    const bool configured = address == Address::Configured;
    const QVariantMap node{
        {QStringLiteral("IMS_API_URL"),
         QVariantMap{{QStringLiteral("ip"), configured ? QStringLiteral("127.0.0.1") : QString()}, {QStringLiteral("port"), port},
                     {QStringLiteral("message_crypted"), false}}},
        {QStringLiteral("LBS_API_URL"),
         QVariantMap{{QStringLiteral("main_url"), QStringLiteral("127.0.0.1")}, {QStringLiteral("main_port"), m_lookup->port()}}},
        {QStringLiteral("KIV_API_URL"),
         QVariantMap{{QStringLiteral("VERSION"),
                      QVariantMap{{QStringLiteral("sfs"), configured ? QStringLiteral("127.0.0.1:9") : QString()}}}}},
        {QStringLiteral("PRODUCT_CONFIG"), QVariantMap{{QStringLiteral("apns_id"), 7}, {QStringLiteral("app_id"), 1000132}}},
        {QStringLiteral("WEIBO_API_URL"), QVariantMap{{QStringLiteral("enable"), m_microblogEnabled}}},
    };
    const QVariantMap root{{QStringLiteral("selectNode"), QStringLiteral("OUTER_SERVER")}, {QStringLiteral("OUTER_SERVER"), node}};
    const QString file = m_folder.filePath(QStringLiteral("SysConfig.plist"));
    ASSERT_TRUE(platform::PropertyList::writeFile(file, root, platform::PropertyListFormat::Xml));
    ZqBaseFileConfigManager::useConfigurationFile(file);

    m_service = im::IMService::instance();
}

void ImServiceFixture::logInAlice()
{
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(kAlice);
    user.setStrSid(kAliceSid);
    user.setDwUnitId(kUnit);
    m_service->setCanConnect(true);
    m_service->onLogin();
}

bool ImServiceFixture::waitForStatus(quint8 status)
{
    return testsupport::waitUntil([&] { return m_service->status() == status; }, 15s);
}

void ImServiceFixture::drainServiceQueue()
{
    m_service->serviceQueue()->sync([] {});
}

QList<devserver::im::ImConnectionInfo> ImServiceFixture::connectionsOf(quint64 uid) const
{
    QList<devserver::im::ImConnectionInfo> found;
    for (const auto& connection : m_imServer->connections()) {
        if (connection.uid == uid)
            found.append(connection);
    }
    return found;
}

std::unique_ptr<RawImClient> ImServiceFixture::connectBob(const QString& pointDescription)
{
    auto bob = std::make_unique<RawImClient>(m_imServer->port(), kBob);
    if (!bob->logIn(kBobSid, pointDescription, kUnit))
        return nullptr;
    return bob;
}

int ImServiceFixture::logCount(const QString& text) const
{
    int count = 0;
    for (const QString& line : m_log.messages())
        count += line.contains(text) ? 1 : 0;
    return count;
}
