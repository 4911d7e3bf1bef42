#include "im/service/IMService.h"

#include "im/net/IMCommand.h"
#include "im/net/IMCurrentUser.h"
#include "im/service/detail/CurUserIMServiceContext.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "user/core/CurUserInfo.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QThread>

#include <future>

namespace im {

namespace {

// The login module's logout notifications.
const QString kBeforeLogoutNotification = QStringLiteral("nf_before_logout");
const QString kAfterLogoutNotification = QStringLiteral("nf_after_logout");

} // namespace

std::shared_ptr<IMService> IMService::instance()
{
    // Never released: blocks and timers of the link may run until the process ends.
    static const std::shared_ptr<IMService>* const service = [] {
        auto* made = new std::shared_ptr<IMService>(new IMService());
        (*made)->start();
        return made;
    }();
    return *service;
}

IMService::IMService()
    : m_serviceQueue(platform::DispatchQueue::createSerial(QStringLiteral("IMService.queue")))
    , m_context(std::make_shared<CurUserIMServiceContext>())
{
    // Every packet the client builds carries the current user's id.
    IMCurrentUser::setUidSource([] { return CurUserInfo::instance().qwUid(); });
}

IMService::~IMService()
{
    m_heartbeatTimer.stop();
    m_connectTimeout.stop();
    if (QTcpSocket* socket = m_socket)
        m_serviceQueue->async([socket] { delete socket; });
}

void IMService::start()
{
    const std::weak_ptr<IMService> weak = weak_from_this();
    m_serviceQueue->async([weak] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->m_socket = new QTcpSocket();
        QTcpSocket* socket = self->m_socket;
        QObject::connect(socket, &QTcpSocket::connected, socket, [weak, socket] {
            // A message, a receipt or a heartbeat is a small packet the server answers: each goes
            // out at once rather than waiting for the server's acknowledgement of the last.
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            if (auto service = weak.lock()) {
                service->m_socketState.store(SocketState::Connected);
                if (service->m_delegateAttached)
                    service->socketDidConnect();
            }
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [weak] {
            if (auto service = weak.lock())
                service->socketDidRead();
        });
        QObject::connect(socket, &QTcpSocket::stateChanged, socket, [weak](QAbstractSocket::SocketState state) {
            auto service = weak.lock();
            if (!service || state != QAbstractSocket::UnconnectedState)
                return;
            service->m_socketState.store(SocketState::Closed);
            service->m_connectTimeout.stop();
            if (service->m_delegateAttached)
                service->socketDidDisconnect(service->m_socket->errorString());
        });
    });

    // Runs for the life of the process, connected or not.
    m_heartbeatTimer.start(m_serviceQueue, kHeartbeatInterval, true, [weak] {
        if (auto service = weak.lock())
            service->send_KQ_KEEPALIVE();
    });

    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    using Handler = std::function<void(IMService&, const platform::Notification&)>;
    center.addObserver(platform::ApplicationLifecycle::kWillEnterForegroundNotification, weak,
                       Handler([](IMService& service, const platform::Notification&) { service.appEnterForeground(); }));
    center.addObserver(platform::ApplicationLifecycle::kDidEnterBackgroundNotification, weak,
                       Handler([](IMService& service, const platform::Notification&) { service.appEnterBackground(); }));
    center.addObserver(kBeforeLogoutNotification, weak,
                       Handler([](IMService& service, const platform::Notification&) { service.onBeforeLogout(); }));
    center.addObserver(kAfterLogoutNotification, weak,
                       Handler([](IMService& service, const platform::Notification&) { service.onAfterLogout(); }));
    center.addObserver(platform::Reachability::kReachabilityChangedNotification, weak,
                       Handler([](IMService& service, const platform::Notification& note) { service.reachabilityChanged(note); }));
    // The service outlives the application object; its queue must not read on past it.
    qAddPostRoutine(&IMService::closeAtApplicationEnd);
}

void IMService::queueCounted(std::function<void(IMService&)> block)
{
    dispatch_async_counted(m_serviceQueue, [weak = weak_from_this(), block = std::move(block)] {
        if (auto service = weak.lock())
            block(*service);
    });
}

void IMService::prepare()
{
    queueCounted([](IMService& service) { service.updateLBS(); });
}

void IMService::onLogin()
{
    queueCounted([](IMService& service) {
        // A link that is up or on its way stays as it is: a second login would tear it down.
        if (service.m_status.load() != Offline)
            return;
        service.m_connectCount = 0;
        service.connect();
    });
}

void IMService::disconnectService()
{
    LOG_INFO("imservices disconnectService");
    queueCounted([](IMService& service) {
        if (service.m_socketState.load() != SocketState::Connected)
            return;
        LOG_INFO("imservices disconnect");
        service.closeSocket(false);
        service.setStatus(Offline);
        service.m_pendingRequests.store(0);
    });
}

void IMService::closeForExit(std::function<void()> closed)
{
    m_canConnect.store(false);
    queueCounted([closed = std::move(closed)](IMService& service) {
        service.closeLinkForExit();
        service.setStatus(Offline);
        platform::DispatchQueue::main()->async(closed);
    });
}

void IMService::closeAtApplicationEnd()
{
    const std::shared_ptr<IMService> service = instance();
    service->m_canConnect.store(false);
    // Not the main queue: the application object is going. The block runs after the one the
    // queue may be in, which is what the wait is for.
    const auto closed = std::make_shared<std::promise<void>>();
    std::future<void> done = closed->get_future();
    service->m_serviceQueue->async([service, closed] {
        service->closeLinkForExit();
        closed->set_value();
    });
    if (done.wait_for(kExitPatience) != std::future_status::ready)
        LOG_WARN("imservices still busy at exit; its link stays open");
}

void IMService::closeLinkForExit()
{
    m_heartbeatTimer.stop();
    closeSocket(false);
}

bool IMService::isConnected() const
{
    return m_socketState.load() == SocketState::Connected;
}

bool IMService::isBackgroundNow() const
{
    return platform::Services::applicationLifecycle()->isBackground();
}

QString IMService::strHost() const
{
    std::lock_guard lock(m_mutex);
    return m_strHost;
}

quint16 IMService::nPort() const
{
    std::lock_guard lock(m_mutex);
    return m_nPort;
}

QHash<QString, quint64> IMService::groupMsgIdDic() const
{
    std::lock_guard lock(m_mutex);
    return m_groupMsgIdDic;
}

void IMService::setGroupMsgIdDic(QHash<QString, quint64> ids)
{
    std::lock_guard lock(m_mutex);
    m_groupMsgIdDic = std::move(ids);
}

void IMService::setGroupMsgId(const QString& gid, quint64 msgId)
{
    std::lock_guard lock(m_mutex);
    m_groupMsgIdDic.insert(gid, msgId);
}

bool IMService::waitForPendingRequests(int tries, std::chrono::milliseconds step) const
{
    for (int attempt = 0; attempt < tries && backgroundTaskCount() != 0; ++attempt)
        QThread::msleep(quint64(step.count()));
    return backgroundTaskCount() == 0;
}

void IMService::subscribe(std::shared_ptr<ISubscribeNotify> handler, const QList<quint16>& cmdList)
{
    m_dispatcher.subscribe(std::move(handler), cmdList);
}

bool IMService::sendIMOutPacket(const IMOutPacket& packet)
{
    if (m_socketState.load() == SocketState::Closed) {
        LOG_INFO("imservices sendIMOutPacket fail (not connected)");
        return false;
    }
    if (m_serviceQueue->isCurrent()) {
        writePacket(packet);
    } else {
        m_serviceQueue->async([weak = weak_from_this(), packet] {
            if (auto service = weak.lock())
                service->writePacket(packet);
        });
    }
    return true;
}

void IMService::writePacket(const IMOutPacket& packet)
{
    // A socket closed since the packet was accepted drops it, as a failed attempt drops what
    // was written while connecting.
    if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->write(packet.rawData);
}

void IMService::setContext(IMServiceContextPtr context)
{
    std::lock_guard lock(m_mutex);
    m_context = context ? std::move(context) : std::make_shared<CurUserIMServiceContext>();
}

IMServiceContextPtr IMService::context() const
{
    std::lock_guard lock(m_mutex);
    return m_context;
}

void IMService::setOnlineHandler(std::function<void()> handler)
{
    std::lock_guard lock(m_mutex);
    m_onlineHandler = std::move(handler);
}

void IMService::setStatus(Status status)
{
    const quint8 old = m_status.exchange(status);
    if (old != status)
        platform::NotificationCenter::defaultCenter().post(
            kStatusChangedNotification, {}, QVariantMap{{QStringLiteral("old"), old}, {QStringLiteral("new"), quint8(status)}});
}

void IMService::takePendingRequest(const char* what)
{
    m_pendingRequests.fetch_add(1);
    LOG_INFO("%s : im_bk_task_count + 1 ", what);
}

void IMService::releasePendingRequest(const char* what)
{
    // An answer nobody asked for (a stray logout packet) must not leave the count below 0,
    // or the logout would wait its whole limit for nothing.
    int count = m_pendingRequests.load();
    while (count > 0 && !m_pendingRequests.compare_exchange_weak(count, count - 1)) {
    }
    if (count > 0)
        LOG_INFO("%s : im_bk_task_count - 1 ", what);
    else
        LOG_WARN("%s : no request pending; im_bk_task_count stays 0", what);
}

// Connection life cycle, on the service queue.

void IMService::connect()
{
    if (!m_canConnect.load()) {
        LOG_INFO("imservices 不能连接");
        return;
    }
    if (!context()->isLoggedIn())
        return;
    if (m_socketState.load() == SocketState::Connected)
        return;
    setStatus(Connecting);
    m_delegateAttached = true;
    if (strHost().isEmpty() || nPort() == 0)
        updateLBS();

    const QString host = strHost();
    const quint16 port = nPort();
    // A socket already busy with an attempt, or no address to try, refuses at once: no
    // callback follows, and the next foreground, reachability change or login tries again.
    const bool accepted = m_socket && m_socket->state() == QAbstractSocket::UnconnectedState && !host.isEmpty() && port != 0;
    if (accepted) {
        m_receiver.reset();
        m_socketState.store(SocketState::Connecting);
        m_socket->connectToHost(host, port);
        m_connectTimeout.start(m_serviceQueue, kConnectTimeout, false, [weak = weak_from_this()] {
            auto service = weak.lock();
            if (service && service->m_socketState.load() == SocketState::Connecting) {
                LOG_WARN("imservices connect timed out");
                service->closeSocket(true);
            }
        });
    }
    LOG_INFO("imservices connect: %d", accepted);
    ++m_connectCount;
}

void IMService::closeSocket(bool keepDelegate)
{
    m_delegateAttached = keepDelegate;
    m_connectTimeout.stop();
    if (!keepDelegate)
        m_reconnectTimer.stop();
    if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort(); // with the delegate kept, the closed-socket handling runs inside
    m_socketState.store(SocketState::Closed);
}

void IMService::socketDidConnect()
{
    LOG_INFO("imservices didConnectToHost:%@ port:%d", m_socket->peerName(), m_socket->peerPort());
    m_connectTimeout.stop();
    m_receiver.reset();
    m_connectCount = 0;
    send_KQ_VERIFY_CHECKCODE();
}

void IMService::socketDidRead()
{
    if (!m_socket)
        return;
    const QByteArray bytes = m_socket->readAll();
    if (!m_delegateAttached || bytes.isEmpty())
        return;
    const platform::Status framed = m_receiver.receive(bytes, [this](const IMReceivedPacketPtr& packet) {
        filterIMInPacket(packet);
    });
    if (!framed) {
        // Nothing after a broken header can be trusted: the link is dropped and made anew.
        LOG_ERROR("imservices closing the link: %@", framed.error().localizedDescription());
        closeSocket(true);
    }
}

void IMService::socketDidDisconnect(const QString& error)
{
    LOG_INFO("imservices socketDidDisconnect:%@", error);
    if (!context()->isLoggedIn()) {
        LOG_INFO("imservices blogin");
        setStatus(Offline);
        return;
    }
    if (isBackgroundNow()) {
        LOG_INFO("imservices  isBackgroundNow");
        setStatus(Offline);
        return;
    }
    setStatus(Connecting);
    if (m_connectCount == 1) {
        LOG_INFO("imservices  self updateLBS");
        updateLBS();
    } else if (m_connectCount % 3 == 0) {
        LOG_INFO("imservices  self updateLBS again");
        updateLBS();
    }
    m_reconnectTimer.start(m_serviceQueue, kReconnectDelay, false, [weak = weak_from_this()] {
        if (auto service = weak.lock()) {
            LOG_INFO("imservices self.serviceQueue ");
            service->connect();
        }
    });
}

// The application's events.

void IMService::appEnterForeground()
{
    LOG_INFO("imservices appEnterForeground");
    queueCounted([](IMService& service) {
        if (!service.context()->isLoggedIn())
            return;
        service.m_connectCount = 0;
        service.connect();
    });
}

void IMService::appEnterBackground()
{
    LOG_INFO("imservices appEnterBackground");
    queueCounted([](IMService& service) { service.send_KQ_SET_APNS(service.pushToken()); });
    // The desktop keeps the application running in the background with no time limit, so the
    // link needs no background task to keep it, and nothing closes it for running out of time.
}

void IMService::onBeforeLogout()
{
    // At once, not queued: what the socket has already delivered must not be decoded either.
    m_loggingOut.store(true);
    takePendingRequest("onBeforeLogout");
    queueCounted([](IMService& service) {
        service.send_KQ_SET_APNS(QString());
        service.m_offlineMsgsCache.clear();
        service.releasePendingRequest("onBeforeLogout");
    });
}

void IMService::onAfterLogout()
{
    queueCounted([](IMService& service) {
        service.setStatus(Offline);
        service.closeSocket(false);
        service.m_pendingRequests.store(0);
        service.m_loggingOut.store(false);
    });
}

void IMService::reachabilityChanged(const platform::Notification& notification)
{
    std::shared_ptr<platform::Reachability> monitor;
    if (const auto* carried = std::any_cast<std::shared_ptr<platform::Reachability>>(&notification.object))
        monitor = *carried;
    if (!monitor)
        monitor = platform::Services::reachability();
    if (monitor->isReachable()) {
        queueCounted([](IMService& service) {
            service.closeSocket(false);
            service.updateLBS();
            service.connect();
        });
    } else {
        // With the delegate kept, the closed-socket handling decides about a retry.
        queueCounted([](IMService& service) { service.closeSocket(true); });
    }
}

} // namespace im
