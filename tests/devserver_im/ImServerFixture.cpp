#include "ImServerFixture.h"

void ImServerTest::SetUp()
{
    restart({});
}

void ImServerTest::restart(const devserver::im::ImServerOptions& options)
{
    server.reset();
    accounts = std::make_shared<devserver::im::InMemoryImAccounts>();
    for (quint64 uid : {kAlice, kBob, kCarol, kDave, kErin})
        accounts->addSession(sidOf(uid), uid);
    accounts->setGroup(kGroup, 0, {kAlice, kBob, kCarol, kDave}, kAlice);
    auto started = devserver::im::ImServer::start(options, accounts);
    ASSERT_TRUE(started.ok()) << started.error().localizedDescription().toStdString();
    server = std::move(started).value();
    publicAccounts = std::make_shared<devserver::im::InMemoryPublicAccounts>();
    publicAccounts->addAccount(kAccount);
    publicAccounts->setFollowing(kAlice, kAccount, true);
    publicAccounts->setFollowing(kBob, kAccount, true);
    server->setPublicAccounts(publicAccounts);
}

std::unique_ptr<ImTestClient> ImServerTest::connected(quint64 uid)
{
    auto client = std::make_unique<ImTestClient>(uid);
    EXPECT_TRUE(client->connectTo(server->port()));
    return client;
}

std::unique_ptr<ImTestClient> ImServerTest::loggedIn(quint64 uid, const QByteArray& description)
{
    auto client = connected(uid);
    EXPECT_TRUE(client->logIn(sidOf(uid), description)) << "login of uid " << uid;
    return client;
}

namespace bodies {

QByteArray msg(quint64 peer, const QByteArray& text, quint8 type)
{
    return testwire::Body().u8(type).u64(peer).str(text);
}

QByteArray pointAck(quint64 sender, quint64 senderPoint, quint64 ackId)
{
    return testwire::Body().u64(sender).u64(senderPoint).u64(ackId);
}

QByteArray offlineAck(quint64 omsId)
{
    return testwire::Body().u64(omsId);
}

QByteArray groupKey(const QString& gid, quint16 type)
{
    return testwire::Body().str(gid).u16(type);
}

QByteArray groupText(const QString& gid, const QByteArray& text)
{
    return testwire::Body().str(gid).u16(0).u16(0).str(text);
}

std::optional<SrvMsg> readSrvMsg(const QByteArray& body)
{
    testwire::Reader reader(body);
    SrvMsg message;
    message.type = reader.u8();
    message.sender = reader.u64();
    message.senderPoint = reader.u64();
    message.time = reader.u32();
    message.ackId = reader.u64();
    message.content = reader.str();
    message.senderDescription = reader.str();
    if (!reader.ok() || !reader.atEnd())
        return std::nullopt;
    return message;
}

std::optional<std::pair<quint32, quint64>> readMessageAnswer(const QByteArray& body)
{
    testwire::Reader reader(body);
    const quint32 time = reader.u32();
    const quint64 id = reader.u64();
    if (!reader.ok() || !reader.atEnd())
        return std::nullopt;
    return std::pair{time, id};
}

std::optional<GroupItem> readGroupItem(quint16 command, const QByteArray& body)
{
    testwire::Reader reader(body);
    GroupItem item;
    item.gid = QString::fromUtf8(reader.str());
    item.groupType = reader.u16();
    if (command == cmd::GroupOutsider) {
        item.sender = reader.u64();
        item.senderPoint = reader.u64();
        item.id = reader.u64();
    } else if (reader.u16() != 1) {
        return std::nullopt;
    } else if (command != cmd::GroupNotice) {
        item.id = reader.u64();
    }
    item.msgType = reader.u16();
    item.time = reader.u32();
    item.block = reader.str();
    if (!reader.ok() || !reader.atEnd())
        return std::nullopt;
    return item;
}

} // namespace bodies
