#include "HeadlessImClient.h"
#include "AppMessageRecorder.h"

#include "im/module/ErpNet.h"
#include "im/module/GroupMsgNet.h"
#include "im/module/IMModuleServiceContext.h"
#include "im/module/MsgNet.h"
#include "im/module/SysMsgNet.h"
#include "im/service/IMService.h"
#include "im/service/handler/LoginNet.h"

#include "message/content/MessageContentMedia.h"
#include "message/db/GroupDao.h"
#include "message/db/MsgDao.h"

#include "group/GroupInterfaceInstance.h"
#include "group/db/GroupMemberDao.h"
#include "group/net/GroupInfoMsgNet.h"
#include "shell/core/InterfaceFactory.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "user/core/CurUserInfo.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DatabaseUpdater.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "foundation/event/UiNotification.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"
#include "platform/Services.h"
#include "platform/VirtualClock.h"

#include "testsupport/FakeApplicationLifecycle.h"
#include "testsupport/FakeReachability.h"
#include "testsupport/Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

namespace {

// How long a command waits for the server's answer before it reports none.
constexpr std::chrono::seconds kAnswerPatience(60);

void print(const QJsonObject& object)
{
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

QJsonObject rowJson(const MsgBase& row, const QString& text)
{
    return QJsonObject{{QStringLiteral("id"), qint64(row.dbId)},
                       {QStringLiteral("from"), QString::number(row.fromUid)},
                       {QStringLiteral("type"), qint64(row.type)},
                       {QStringLiteral("subType"), qint64(row.subType)},
                       {QStringLiteral("text"), text},
                       {QStringLiteral("time"), qint64(row.time())},
                       {QStringLiteral("sendStatus"), row.sendStatus()},
                       {QStringLiteral("ack"), row.isAck},
                       {QStringLiteral("omsId"), QString::number(row.omsId)},
                       {QStringLiteral("ackId"), QString::number(row.ackId)}};
}

} // namespace

HeadlessImClient::HeadlessImClient(Options options)
    : m_options(std::move(options))
{
}

bool HeadlessImClient::useConfiguration() const
{
    if (!m_options.config.isEmpty()) {
        ZqBaseFileConfigManager::useConfigurationFile(m_options.config);
        return true;
    }
    const QVariantMap node{
        {QStringLiteral("IMS_API_URL"),
         QVariantMap{{QStringLiteral("ip"), QStringLiteral("127.0.0.1")}, {QStringLiteral("port"), m_options.imPort},
                     {QStringLiteral("message_crypted"), false}}},
        {QStringLiteral("LBS_API_URL"),
         QVariantMap{{QStringLiteral("main_url"), QStringLiteral("127.0.0.1")}, {QStringLiteral("main_port"), 9}}},
        // A configured IM address counts only beside a configured file server.
        {QStringLiteral("KIV_API_URL"),
         QVariantMap{{QStringLiteral("VERSION"), QVariantMap{{QStringLiteral("sfs"), QStringLiteral("127.0.0.1:9")}}}}},
        {QStringLiteral("PRODUCT_CONFIG"), QVariantMap{{QStringLiteral("apns_id"), 7}, {QStringLiteral("app_id"), m_options.appId}}},
    };
    const QVariantMap root{{QStringLiteral("selectNode"), QStringLiteral("OUTER_SERVER")},
                           {QStringLiteral("OUTER_SERVER"), node}};
    const QString config = QDir(m_options.dataDir).filePath(QStringLiteral("SysConfig.plist"));
    if (!platform::PropertyList::writeFile(config, root, platform::PropertyListFormat::Xml))
        return false;
    ZqBaseFileConfigManager::useConfigurationFile(config);
    return true;
}

bool HeadlessImClient::start()
{
    if (!platform::Sandbox::setDataRoot(m_options.dataDir))
        return false;
    if (m_options.now.isValid())
        platform::setRealClockTime(m_options.now);
    if (m_options.virtualClock)
        platform::Clock::setShared(std::make_shared<platform::VirtualClock>());
    platform::Bundle::setMainResourcePath(m_options.resources);
    // A client in the foreground on a network, whatever the machine's interfaces say: the link
    // is on loopback.
    platform::Services::setReachability(std::make_shared<testsupport::FakeReachability>());
    platform::Services::setApplicationLifecycle(std::make_shared<testsupport::FakeApplicationLifecycle>());
    if (!useConfiguration())
        return false;

    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(m_options.uid);
    user.setStrSid(m_options.sid);
    user.setDwUnitId(m_options.unit);
    user.setEnumStatus(1);

    InterfaceFactory& registry = InterfaceFactory::factory();
    DatabaseSetupContext context;
    context.cachePath = QDir(m_options.dataDir).filePath(QStringLiteral("cache"));
    context.resourcePath = m_options.resources;
    context.uid = m_options.uid;
    context.userType = 1;
    context.schemaVersions = DatabaseUpdater::schemaVersionsFromResources(context.resourcePath);
    if (!DatabaseInterfaceInstance::instance(registry)->setupDatabase(context))
        return false;

    if (m_options.config.isEmpty())
        GroupInterface::registerInterface(registry);
    else
        GroupInterfaceInstance::registerInterface(registry);
    SNSInterfaceInstance::registerInterface(registry);
    for (const QString& group : std::as_const(m_options.groups)) {
        auto record = std::make_shared<GroupInfo>();
        record->dwGid = group.section(u':', 0, 0).toUInt();
        record->bIsAlreadyJoin = true;
        GroupInterface::singleton()->saveGroupInfo(record);
    }

    const auto service = im::IMService::instance();
    service->setContext(std::make_shared<IMModuleServiceContext>(service->context()));
    // In the launch's order.
    im::MsgNet::instance();
    im::LoginNet::instance();
    if (!m_options.config.isEmpty()) {
        GroupInfoMsgNet::instance();
        GroupInterface::singleton()->createNetRequestmanager();
    }
    im::SysMsgNet::instance();
    im::GroupMsgNet::instance();
    im::ErpNet::instance();
    m_appMessages = AppMessageRecorder::subscribe();
    service->setCanConnect(true);
    service->onLogin();
    return true;
}

void HeadlessImClient::stop()
{
    im::IMService::instance()->disconnectService();
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
}

void HeadlessImClient::run(const QString& line)
{
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    const QString command = words.at(0);
    const auto rest = [&words](int from) { return words.mid(from).join(u' '); };
    const quint64 peer = words.value(1).toULongLong();
    const auto msgNet = im::MsgNet::instance();
    const auto service = im::IMService::instance();

    if (command == u"online") {
        const bool online = testsupport::waitUntil([&] { return service->status() == im::IMService::Online; }, kAnswerPatience);
        print({{QStringLiteral("online"), online}});
    } else if (command == u"text") {
        msgNet->makeTextMessage(rest(2), peer)->sendMessage();
    } else if (command == u"burst") {
        // burst <uid> <first> <count> <prefix>: numbered texts "<prefix><n>", n from first on.
        const int first = words.value(2).toInt();
        const int count = words.value(3).toInt();
        for (int n = first; n < first + count; ++n)
            msgNet->makeTextMessage(words.value(4) + QString::number(n), peer)->sendMessage();
        service->serviceQueue()->sync([] {});
    } else if (command == u"resend") {
        // Every failed message to the peer goes again the way the chat's resend button sends it:
        // its failed row removed, the message stored anew and sent.
        service->serviceQueue()->sync([] {});
        QJsonArray texts;
        for (const ChatMsgPtr& row : MsgDao::instance().getLastFrndMsgs(peer, 100000)) {
            if (row->isSendByMe && row->sendStatus() == MsgBase::Failed && row->type == 0) {
                texts.append(row->text);
                row->deleteMessage();
                row->remakeAndSendMessage();
            }
        }
        print({{QStringLiteral("resent"), texts.size()}, {QStringLiteral("texts"), texts}});
    } else if (command == u"states") {
        service->serviceQueue()->sync([] {});
        QHash<qint32, int> counts;
        for (const ChatMsgPtr& row : MsgDao::instance().getLastFrndMsgs(peer, 100000)) {
            if (row->isSendByMe)
                ++counts[row->sendStatus()];
        }
        print({{QStringLiteral("sent"), counts.value(MsgBase::Sent)},
               {QStringLiteral("failed"), counts.value(MsgBase::Failed)},
               {QStringLiteral("sending"), counts.value(MsgBase::Sending)}});
    } else if (command == u"advance") {
        // Only with --virtual-clock: moves it, running what falls due.
        if (auto* clock = dynamic_cast<platform::VirtualClock*>(&platform::Clock::shared()))
            clock->advance(std::chrono::milliseconds(words.value(1).toLongLong()));
        QCoreApplication::processEvents();
    } else if (command == u"status") {
        print({{QStringLiteral("status"), int(service->status())}});
    } else if (command == u"typing") {
        msgNet->asyncSendMessage(msgNet->makeTypingMessageWithUid(peer));
    } else if (command == u"picture") {
        auto picture = std::make_shared<MessageContentPicture>();
        picture->pictureKey = words.value(2);
        if (const ChatMsgPtr message = msgNet->makePicMessageFoward(picture, peer))
            msgNet->asyncSendMessage(message);
    } else if (command == u"voice") {
        // The voice goes to the peer as it is kept here; this client has no file server to
        // upload it to.
        if (const ChatMsgPtr message = msgNet->makeAudioMessage(rest(2), peer))
            msgNet->asyncSendMessage(message);
    } else if (command == u"group-text") {
        const auto groups = im::GroupMsgNet::instance();
        const GroupMsgPtr message =
            groups->makeTextMessage(words.value(1), quint16(words.value(2).toUInt()), 0, rest(3));
        groups->asyncSendMessage(message);
    } else if (command == u"ack") {
        im::MsgNet::ackAllMsgWithUid(peer);
    } else if (command == u"ack-group") {
        im::GroupMsgNet::AckGroupMsgWithGid(words.value(1));
    } else if (command == u"rows") {
        // Let what is queued for the store run first.
        service->serviceQueue()->sync([] {});
        QList<ChatMsgPtr> rows = MsgDao::instance().getLastFrndMsgs(peer, 100000);
        std::reverse(rows.begin(), rows.end());
        for (const ChatMsgPtr& row : std::as_const(rows))
            print(rowJson(*row, row->text));
    } else if (command == u"group-rows") {
        service->serviceQueue()->sync([] {});
        QList<GroupMsgPtr> rows = GroupDao::instance().getLastGroupMsgs(words.value(1), 100000);
        std::reverse(rows.begin(), rows.end());
        for (const GroupMsgPtr& row : std::as_const(rows))
            print(rowJson(*row, row->chatMsg().value_or(QString())));
    } else if (command == u"drop") {
        service->disconnectService();
        service->onLogin();
    } else if (command == u"app-messages") {
        // app-messages <appid> <code>: waits until one of the application's messages came.
        const auto appId = words.value(1).toUInt();
        const QString appCode = words.value(2);
        testsupport::waitUntil([&] { return !m_appMessages->messagesOf(appId, appCode).isEmpty(); }, kAnswerPatience);
        for (const QJsonObject& received : m_appMessages->messagesOf(appId, appCode))
            print(received);
    } else if (runGroupCommand(words)) {
        // answered there
    } else if (command == u"quit") {
        print({{QStringLiteral("end"), command}});
        QCoreApplication::quit();
        return;
    } else {
        print({{QStringLiteral("error"), QStringLiteral("unknown command")}});
    }
    print({{QStringLiteral("end"), command}});
}

bool HeadlessImClient::runGroupCommand(const QStringList& words)
{
    const QString command = words.at(0);
    const QString gid = words.value(1);
    const auto type = qint32(words.value(2).toInt());
    // A join or quit prints the status of the server's answer for that group (0: none in time).
    const auto answered = [&gid](quint32 event, const std::function<void()>& send) {
        auto status = std::make_shared<std::atomic<qint64>>(0);
        const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
            QString::number(event), [gid, status](const platform::Notification& notification) {
                const UiNotification* answer = UiNotification::from(notification);
                if (answer && answer->exData().toString() == gid)
                    *status = answer->dwStatusCode();
            });
        send();
        testsupport::waitUntil([status] { return status->load() != 0; }, kAnswerPatience);
        print({{QStringLiteral("status"), status->load()}});
    };
    if (command == u"join-group") {
        answered(GroupInfoMsgNet::kJoinAnswerEvent,
                 [&] { GroupInfoMsgNet::instance()->joinGroup(gid, type, words.mid(3).join(u' ')); });
    } else if (command == u"quit-group") {
        answered(GroupInfoMsgNet::kQuitAnswerEvent, [&] { GroupInfoMsgNet::instance()->quitGroup(gid.toUInt(), type); });
    } else if (command == u"confirm-group") {
        // confirm-group <gid> <type> <uid> <agree 1|0> <text...>: the owner's or a manager's
        // answer to a join request; the server's answer to it posts no event.
        GroupInfoMsgNet::instance()->confirmGroupMember(gid, type, words.value(3).toULongLong(), 0,
                                                        quint8(words.value(4).toUInt()), words.mid(5).join(u' '));
        im::IMService::instance()->serviceQueue()->sync([] {});
    } else if (command == u"refresh-groups") {
        // The joined lists fetched again (groups, discussions, department and class groups), as
        // the group list's pull does: its requests block, so they run on a thread of their own.
        const auto groups = GroupInterface::singleton();
        std::atomic<bool> done{false};
        std::thread worker([&groups, &done] {
            if (groups)
                groups->updateGroup();
            done.store(true);
        });
        const bool finished = testsupport::waitUntil([&done] { return done.load(); }, kAnswerPatience);
        worker.join();
        print({{QStringLiteral("refreshed"), finished && groups != nullptr}});
    } else if (command == u"group") {
        // The stored record and member ids of the group ({"stored": false} without a joined one).
        const auto groups = GroupInterface::singleton();
        const GroupInfoPtr group = groups ? groups->getGroupInfoByStrGid(gid) : nullptr;
        const bool joined = group && group->dwType != GroupInfo::kRemovedCategory;
        QJsonArray members;
        for (const GroupMemberInfoPtr& member : GroupMemberDao::instance().getGroupMembersByGid(gid))
            members.append(QString::number(member->qwUid));
        print({{QStringLiteral("stored"), joined},
               {QStringLiteral("name"), joined ? group->strName : QString()},
               {QStringLiteral("members"), members}});
    } else {
        return false;
    }
    return true;
}
