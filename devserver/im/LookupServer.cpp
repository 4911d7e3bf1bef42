#include "devserver/im/LookupServer.h"

#include "devserver/im/detail/LookupServerCore.h"

#include "platform/Log.h"

#include <QHostAddress>
#include <QStringList>

namespace devserver::im {

namespace {

platform::Error lookupStartError(const QString& description)
{
    return platform::Error::make(LookupServer::kErrorDomain, 1, description);
}

// An IPv4 address as the reply carries it; an empty text is 0 (none).
std::optional<quint32> addressNumber(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QHostAddress address(text);
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return std::nullopt;
    return address.toIPv4Address();
}

platform::Result<detail::LookupReply> makeReply(const LookupServerOptions& options)
{
    detail::LookupReply reply;
    const auto im = addressNumber(options.imAddress);
    const auto stun = addressNumber(options.stunAddress);
    const auto turn = addressNumber(options.turnAddress);
    if (!im || !stun || !turn)
        return lookupStartError(QStringLiteral("the lookup names IPv4 addresses only"));
    reply.imAddress = *im;
    reply.imPort = options.imPort;
    reply.stunAddress = *stun;
    reply.stunPort = options.stunPort;
    reply.turnAddress = *turn;
    reply.turnPort = options.turnPort;

    QStringList elements;
    for (const auto& [name, value] : options.entries) {
        for (const QString& element : {name, value}) {
            if (element.contains(QLatin1Char('|')) || element.contains(QChar(0)))
                return lookupStartError(QStringLiteral("the lookup text cannot hold \"|\" or a zero byte: %1").arg(element));
        }
        elements << name << value;
    }
    reply.text = elements.join(QLatin1Char('|')).toUtf8();
    if (detail::LookupReply::kFixedLength + reply.text.size() > detail::LookupReply::kMaxBodyLength)
        return lookupStartError(QStringLiteral("the lookup text of %1 bytes does not fit the reply").arg(reply.text.size()));
    return reply;
}

} // namespace

platform::Result<std::unique_ptr<LookupServer>> LookupServer::start(const LookupServerOptions& options)
{
    auto reply = makeReply(options);
    if (!reply)
        return reply.error();
    std::unique_ptr<LookupServer> server(new LookupServer);
    server->m_queue = platform::DispatchQueue::createSerial(QStringLiteral("devserver.lookup"));
    std::optional<QString> error;
    server->m_queue->sync([&] {
        auto core = std::make_shared<detail::LookupServerCore>(std::move(reply).value(), options.requestTimeout);
        error = core->listen(options.port);
        if (error)
            return;
        server->m_port = core->port();
        server->m_core = std::move(core);
    });
    if (error)
        return lookupStartError(QStringLiteral("cannot listen for the server lookup on 127.0.0.1:%1: %2").arg(options.port).arg(*error));
    LOG_INFO(u"lookup: listening on 127.0.0.1:%u, naming the IM server %@:%u", server->m_port, options.imAddress,
             options.imPort);
    return server;
}

LookupServer::~LookupServer()
{
    if (m_core)
        m_queue->sync([this] { m_core.reset(); });
}

void LookupServer::reset()
{
    m_queue->sync([this] { m_core->reset(); });
    LOG_INFO(u"lookup: put back to its start on 127.0.0.1:%u", m_port);
}

void LookupServer::setPaused(bool paused)
{
    m_core->setPaused(paused);
    LOG_INFO(u"lookup: %@", paused ? "paused" : "answering");
    if (paused)
        return;
    const std::weak_ptr<detail::LookupServerCore> core = m_core;
    m_queue->async([core] {
        if (const auto alive = core.lock())
            alive->answerHeld();
    });
}

} // namespace devserver::im
