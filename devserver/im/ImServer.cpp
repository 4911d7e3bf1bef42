#include "devserver/im/ImServer.h"

#include "devserver/im/ImGroupContent.h"
#include "devserver/im/detail/AliveCheckLog.h"
#include "devserver/im/detail/CommandSwitches.h"
#include "devserver/im/detail/ConnectionBoard.h"
#include "devserver/im/detail/ImServerCore.h"
#include "devserver/im/detail/ServerBodies.h"
#include "devserver/im/detail/WireWriter.h"

#include "platform/Log.h"

namespace devserver::im {

namespace {

platform::Error imStartError(const QString& description)
{
    return platform::Error::make(ImServer::kErrorDomain, 1, description);
}

std::optional<QString> checkOptions(const ImServerOptions& options)
{
    if (options.idleLimit <= ImServerOptions::kHeartbeatInterval)
        return QStringLiteral("the idle limit of %1 s must lie above the clients' heartbeat of %2 s")
            .arg(options.idleLimit.count())
            .arg(ImServerOptions::kHeartbeatInterval.count());
    if (options.maxBodyLength == 0)
        return QStringLiteral("the body length limit must be above 0");
    if (options.pageSize < 1)
        return QStringLiteral("the page size must be at least 1");
    if (options.maxUnsentBytes < 1)
        return QStringLiteral("the limit of unsent bytes must be above 0");
    return std::nullopt;
}

platform::Error pushError(const QString& description)
{
    return platform::Error::make(ImServer::kErrorDomain, 2, description);
}

} // namespace

platform::Result<std::unique_ptr<ImServer>> ImServer::start(const ImServerOptions& options,
                                                            std::shared_ptr<ImAccounts> accounts)
{
    if (const auto problem = checkOptions(options))
        return imStartError(*problem);
    if (!accounts)
        return imStartError(QStringLiteral("the IM server needs the accounts"));

    std::unique_ptr<ImServer> server(new ImServer);
    server->m_queue = platform::DispatchQueue::createSerial(QStringLiteral("devserver.im"));
    server->m_board = std::make_shared<detail::ConnectionBoard>();
    server->m_switches = std::make_shared<detail::CommandSwitches>();
    server->m_aliveChecks = std::make_shared<detail::AliveCheckLog>();
    std::optional<QString> error;
    server->m_queue->sync([&] {
        auto core = std::make_shared<detail::ImServerCore>(options, std::move(accounts), server->m_board,
                                                           server->m_switches, server->m_aliveChecks);
        error = core->listen(options.port);
        if (error)
            return;
        server->m_port = core->port();
        server->m_core = std::move(core);
    });
    server->m_options = options;
    if (error)
        return imStartError(QStringLiteral("cannot listen for the IM server on 127.0.0.1:%1: %2").arg(options.port).arg(*error));
    LOG_INFO(u"im: listening on 127.0.0.1:%u", server->m_port);
    return server;
}

ImServer::~ImServer()
{
    if (m_core)
        m_queue->sync([this] { m_core.reset(); });
}

void ImServer::reset(std::shared_ptr<ImAccounts> accounts)
{
    m_queue->sync([this, &accounts] {
        auto listener = m_core->releaseListener();
        // The old core closes its connections as it goes; the new one starts from nothing.
        m_core.reset();
        m_switches->clear();
        m_aliveChecks->clear();
        auto core = std::make_shared<detail::ImServerCore>(m_options, std::move(accounts), m_board, m_switches,
                                                           m_aliveChecks);
        core->adoptListener(std::move(listener));
        m_core = std::move(core);
    });
    LOG_INFO(u"im: put back to its start on 127.0.0.1:%u", m_port);
}

QList<ImConnectionInfo> ImServer::connections() const
{
    return m_board->list();
}

int ImServer::dropUser(quint64 uid)
{
    const QList<quint64> ids = m_board->connectionsOf(uid);
    if (ids.isEmpty())
        return 0;
    onQueue([ids, uid](detail::ImServerCore& core) {
        core.drop(ids, QStringLiteral("the test controls drop uid %1").arg(uid));
    });
    return int(ids.size());
}

void ImServer::setAnswering(quint16 command, bool answering)
{
    m_switches->setAnswering(command, answering);
    LOG_INFO(u"im: command %u %@", command, answering ? "answered again" : "no longer answered");
}

QList<quint16> ImServer::unansweredCommands() const
{
    return m_switches->unanswered();
}

void ImServer::scriptStatus(quint16 command, quint16 status, int times)
{
    m_switches->scriptStatus(command, status, times);
    LOG_INFO(u"im: the next %d requests of command %u are answered %u", times, command, status);
}

platform::Status ImServer::sendAliveCheck(quint64 uid, QString gid, quint16 groupType)
{
    if (gid.isEmpty())
        return pushError(QStringLiteral("an alive check needs a group id"));
    onQueue([uid, key = detail::GroupKey{std::move(gid), groupType}](detail::ImServerCore& core) {
        core.sendAliveCheck(uid, key);
    });
    return {};
}

QList<ImAliveCheckEcho> ImServer::aliveCheckEchoes() const
{
    return m_aliveChecks->echoes();
}

platform::Status ImServer::pushServerMessage(quint64 uid, ImServerMessage message)
{
    // It is kept as its pushed body, whose length an offline item holds in a u16; the ids and
    // the time do not change that length.
    const qsizetype length =
        detail::ServerBodies::srvMsg(message.type, {message.sender, message.senderPoint, message.senderDescription}, 0,
                                     0, message.content)
            .size();
    if (length > detail::ServerBodies::kMaxOfflineItemBytes)
        return pushError(QStringLiteral("a server message of %1 bytes cannot be kept; at most %2")
                             .arg(length)
                             .arg(detail::ServerBodies::kMaxOfflineItemBytes));
    onQueue([uid, message = std::move(message)](detail::ImServerCore& core) { core.pushServerMessage(uid, message); });
    return {};
}

platform::Status ImServer::pushOwnMessageCopy(quint64 uid, ImOwnMessageCopy copy)
{
    const qsizetype length =
        detail::ServerBodies::multpointOwnMsg(copy.type, {uid, copy.senderPoint, copy.senderDescription}, copy.receiver,
                                              0, copy.content, 0)
            .size();
    if (length > detail::ServerBodies::kMaxOfflineItemBytes)
        return pushError(QStringLiteral("a copy of %1 bytes is longer than a message may be; at most %2")
                             .arg(length)
                             .arg(detail::ServerBodies::kMaxOfflineItemBytes));
    onQueue([uid, copy = std::move(copy)](detail::ImServerCore& core) { core.pushOwnMessageCopy(uid, copy); });
    return {};
}

platform::Status ImServer::pushGroupPacket(quint64 uid, ImGroupPacket packet)
{
    if (!ImGroupPacket::isPushedCommand(packet.command))
        return pushError(QStringLiteral("command %1 is no group message or notice the server pushes").arg(packet.command));
    if (packet.content.size() > detail::ServerBodies::kMaxGroupBlockBytes)
        return pushError(QStringLiteral("a content block of %1 bytes does not fit its u16 length").arg(packet.content.size()));
    onQueue([uid, packet = std::move(packet)](detail::ImServerCore& core) { core.pushGroupPacket(uid, packet); });
    return {};
}

platform::Status ImServer::postGroupMessage(ImGroupMessage message)
{
    if (message.gid.isEmpty() || message.text.size() + message.senderDescription.size() + 64 > detail::ServerBodies::kMaxGroupBlockBytes)
        return pushError(QStringLiteral("a group message needs a group and a text that fits its block"));
    onQueue([message = std::move(message)](detail::ImServerCore& core) { core.postGroupMessage(message); });
    return {};
}

platform::Status ImServer::requestToJoin(ImJoinRequest request)
{
    if (ImGroupContent::toApprove(request.approvalType, request.message, {request.applicant}).size()
        > detail::ServerBodies::kMaxGroupBlockBytes)
        return pushError(QStringLiteral("a join request's message of %1 bytes is too long").arg(request.message.size()));
    onQueue([request = std::move(request)](detail::ImServerCore& core) { core.requestToJoin(request); });
    return {};
}

void ImServer::setPublicAccounts(std::shared_ptr<ImPublicAccounts> accounts)
{
    m_queue->sync([this, &accounts] { m_core->publicServices().setAccounts(std::move(accounts)); });
}

void ImServer::setKeptMessageObserver(std::shared_ptr<ImKeptMessageObserver> observer)
{
    onQueue([observer = std::move(observer)](detail::ImServerCore& core) mutable {
        core.setKeptMessageObserver(std::move(observer));
    });
}

platform::Status ImServer::pushPublicMessage(ImPublicMessage message)
{
    if (message.pspid.isEmpty() || message.pspid.toUtf8().size() > detail::WireWriter::kMaxStringBytes)
        return pushError(QStringLiteral("a public-service account id must be 1 to 65535 bytes"));
    if (message.document.size() > detail::WireWriter::kMaxStringBytes)
        return pushError(QStringLiteral("a message document of %1 bytes does not fit its u16 length").arg(message.document.size()));
    if (message.ackKind != ImPublicMessage::kApplication && message.ackKind != ImPublicMessage::kUser)
        return pushError(QStringLiteral("acknowledgement kind %1 is neither 0 nor 1").arg(message.ackKind));
    onQueue([message = std::move(message)](detail::ImServerCore& core) { core.publicServices().push(message); });
    return {};
}

void ImServer::notifyPublicSubscription(quint64 uid, const QString& pspid, bool subscribed)
{
    onQueue([uid, pspid, subscribed](detail::ImServerCore& core) {
        core.publicServices().notifySubscription(uid, pspid, subscribed);
    });
}

void ImServer::waitForQueuedWork()
{
    m_queue->sync([] {});
}

void ImServer::onQueue(std::function<void(detail::ImServerCore&)> work)
{
    const std::weak_ptr<detail::ImServerCore> core = m_core;
    m_queue->async([core, work = std::move(work)] {
        if (const auto alive = core.lock())
            work(*alive);
    });
}

} // namespace devserver::im
