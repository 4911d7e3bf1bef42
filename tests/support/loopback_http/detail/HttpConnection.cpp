#include "loopback_http/detail/HttpConnection.h"

#include "loopback_http/HttpHandler.h"
#include "loopback_http/detail/ResponseSerializer.h"
#include "loopback_http/detail/ServerState.h"

#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace loopback_http::detail {

namespace {

// A connection closing with input unread goes on reading (and discarding) until the peer has
// been quiet this long, or closed, so that a peer still sending the rest of a refused request
// reads the answer before the close; never longer than the cap.
constexpr std::chrono::milliseconds kLingerQuietTime{500};
constexpr std::chrono::milliseconds kLingerCap{5000};

// With a zero linger time closing the socket sends RST instead of FIN: what a peer sees as
// "connection reset by peer".
void makeCloseAbortive(QTcpSocket* socket)
{
#ifdef Q_OS_UNIX
    const qintptr descriptor = socket->socketDescriptor();
    if (descriptor < 0)
        return;
    const ::linger immediate{1, 0};
    ::setsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_LINGER, &immediate, sizeof immediate);
#else
    Q_UNUSED(socket);
#endif
}

} // namespace

HttpConnection::HttpConnection(quint64 id, QTcpSocket* socket, std::shared_ptr<ServerState> state,
                               FinishedCallback onFinished)
    : m_id(id)
    , m_socket(socket)
    , m_state(std::move(state))
    , m_onFinished(std::move(onFinished))
    , m_parser(m_state->limits)
    , m_peerAddress(socket->peerAddress())
    , m_peerPort(socket->peerPort())
{
    m_socket->setParent(nullptr);
}

HttpConnection::~HttpConnection()
{
    cancelDelayTimers();
    m_socket->disconnect();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    m_socket->deleteLater();
}

void HttpConnection::start()
{
    // Every entry point holds the connection while it runs, as the server may drop it from
    // inside (a close calls back) and the socket may still be emitting.
    const std::weak_ptr<HttpConnection> weak = weak_from_this();
    const auto guarded = [weak](void (HttpConnection::*method)()) {
        return [weak, method] {
            if (const auto self = weak.lock())
                (self.get()->*method)();
        };
    };
    QObject::connect(m_socket, &QIODevice::readyRead, m_socket, guarded(&HttpConnection::readRequests));
    QObject::connect(m_socket, &QAbstractSocket::disconnected, m_socket, guarded(&HttpConnection::finish));
    // Every error of an accepted socket ends it: a reset, a failed TLS handshake, a closed peer.
    QObject::connect(m_socket, &QAbstractSocket::errorOccurred, m_socket, guarded(&HttpConnection::finish));
    if (m_socket->bytesAvailable() > 0)
        readRequests();
}

void HttpConnection::abort()
{
    m_phase = Phase::Closed;
    cancelDelayTimers();
    m_pending.clear();
    m_socket->abort();
}

void HttpConnection::readRequests()
{
    const QByteArray data = m_socket->readAll();
    if (m_phase != Phase::Open) {
        // Bytes after the last request we answer are not read; the peer may still be sending.
        if (!data.isEmpty())
            m_lingerOnClose = true;
        if (m_lingerTimer && !m_lingerDeadline.hasExpired())
            m_lingerTimer->start();
        return;
    }
    m_parser.append(data);
    while (m_phase == Phase::Open) {
        std::optional<HttpRequestParser::Request> request = m_parser.next();
        if (!request)
            break;
        const bool keepAlive = request->keepAlive;
        dispatch(std::move(*request));
        if (!keepAlive) {
            m_phase = Phase::Draining;
            if (m_parser.hasPartialRequest())
                m_lingerOnClose = true;
        }
    }
    if (m_phase == Phase::Open && m_parser.error())
        queueError(*m_parser.error());
    watchArrival();
    writeDueAnswers();
}

void HttpConnection::watchArrival()
{
    const Arrival arriving = m_phase != Phase::Open || !m_parser.hasPartialRequest() ? Arrival::None
                             : m_parser.isReadingBody()                              ? Arrival::Body
                                                                                     : Arrival::Head;
    if (arriving == m_arrival && m_arrivalRequest == m_nextPendingId)
        return;
    m_arrival = arriving;
    m_arrivalRequest = m_nextPendingId;
    const ServerState::PeerLimits& limits = m_state->peerLimits;
    const std::chrono::milliseconds limit = arriving == Arrival::Head   ? limits.headTimeout
                                            : arriving == Arrival::Body ? limits.bodyTimeout
                                                                        : std::chrono::milliseconds(0);
    if (limit <= std::chrono::milliseconds(0)) {
        if (m_arrivalTimer)
            m_arrivalTimer->stop();
        return;
    }
    if (!m_arrivalTimer) {
        m_arrivalTimer = new QTimer(m_socket);
        m_arrivalTimer->setSingleShot(true);
        QObject::connect(m_arrivalTimer, &QTimer::timeout, m_socket, [weak = weak_from_this()] {
            if (const auto self = weak.lock())
                self->arrivalTimedOut();
        });
    }
    m_arrivalTimer->start(limit);
}

void HttpConnection::arrivalTimedOut()
{
    if (m_phase != Phase::Open)
        return;
    queueError(HttpRequestParser::Error{408, QByteArrayLiteral("Request Timeout")});
    writeDueAnswers();
}

void HttpConnection::dispatch(HttpRequestParser::Request parsed)
{
    HttpRequest request;
    request.setMethod(std::move(parsed.method));
    request.setTarget(std::move(parsed.target));
    request.setVersion(std::move(parsed.version));
    request.setHeaders(std::move(parsed.headers));
    request.setBody(std::move(parsed.body));
    request.setPeer(m_peerAddress, m_peerPort);
    request.setConnectionId(m_id);
    request.setSecure(m_state->secure);
    m_state->log.record(request);

    const quint64 pendingId = ++m_nextPendingId;
    const std::shared_ptr<platform::Clock> clock = platform::Clock::sharedPtr();
    m_pending.push_back(Pending{.id = pendingId,
                                .keepAlive = parsed.keepAlive,
                                .headRequest = request.method() == "HEAD",
                                .http10 = request.version() == "HTTP/1.0",
                                .arrivalClock = clock,
                                .arrivedShared = clock->monotonic(),
                                .arrivedReal = std::chrono::steady_clock::now()});

    // The answer may come from any thread and after the connection or the server is gone: it
    // hops to the server's queue and is dropped there when nothing waits for it any more.
    HttpResponder responder([weak = weak_from_this(), queue = m_state->queue, pendingId](HttpResponse response) {
        const auto target = queue.lock();
        if (!target)
            return;
        target->async([weak, pendingId, response = std::move(response)]() mutable {
            if (const auto self = weak.lock())
                self->deliver(pendingId, std::move(response));
        });
    });
    const HttpHandler handler = m_state->router.find(request.method(), request.path());
    handler(request, std::move(responder));
}

void HttpConnection::queueError(const HttpRequestParser::Error& error)
{
    m_phase = Phase::Draining;
    m_lingerOnClose = true;
    m_pending.push_back(Pending{.id = ++m_nextPendingId,
                                .keepAlive = false,
                                .response = m_state->refusal ? m_state->refusal(error.status, error.message)
                                                             : HttpResponse::text(QString::fromLatin1(error.message), error.status)});
}

void HttpConnection::deliver(quint64 pendingId, HttpResponse response)
{
    Pending* pending = findPending(pendingId);
    if (!pending)
        return;
    // The delay counts from the request's arrival, not from the handler's answer: a test that
    // sees the request arrive and then advances its clock past the delay must find the answer
    // due, however late the handler's answer reached this thread.
    const HttpResponse::DelayClock clock = response.delayClock();
    std::chrono::milliseconds waited{0};
    if (clock == HttpResponse::DelayClock::RealTime) {
        waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now()
                                                                       - pending->arrivedReal);
    } else if (const std::shared_ptr<platform::Clock> shared = platform::Clock::sharedPtr();
               shared == pending->arrivalClock.lock()) {
        waited = shared->monotonic() - pending->arrivedShared;
    }
    const std::chrono::milliseconds delay = response.delay() - waited;
    if (delay <= std::chrono::milliseconds(0)) {
        release(pendingId, std::move(response));
        return;
    }
    auto fire = [weak = weak_from_this(), pendingId, response = std::move(response)] {
        if (const auto self = weak.lock())
            self->release(pendingId, response);
    };
    if (clock == HttpResponse::DelayClock::RealTime) {
        QTimer::singleShot(delay, m_socket, std::move(fire));
    } else if (const auto queue = m_state->queue.lock()) {
        pending->delayTimer = platform::Clock::shared().schedule(queue, delay, std::move(fire));
    }
}

void HttpConnection::release(quint64 pendingId, HttpResponse response)
{
    Pending* pending = findPending(pendingId);
    if (!pending)
        return;
    pending->delayTimer.reset();
    pending->response = std::move(response);
    writeDueAnswers();
}

void HttpConnection::writeDueAnswers()
{
    while (m_phase == Phase::Open || m_phase == Phase::Draining) {
        if (m_pending.empty() || !m_pending.front().response)
            return;
        const Pending due = std::move(m_pending.front());
        m_pending.pop_front();
        switch (due.response->faultKind()) {
        case HttpResponse::Fault::ResetConnection:
            resetConnection();
            return;
        case HttpResponse::Fault::CloseWithoutReply:
            closeAfterAnswer();
            return;
        case HttpResponse::Fault::None:
            break;
        }
        // A body without a length reaches an HTTP/1.0 peer as the rest of the connection.
        const bool endsWithConnection = due.http10 && due.response->isChunked();
        const bool keepAlive = due.keepAlive && !endsWithConnection;
        m_socket->write(serializeResponse(*due.response, due.headRequest, !keepAlive, !due.http10));
        if (!keepAlive) {
            closeAfterAnswer();
            return;
        }
    }
}

void HttpConnection::closeAfterAnswer()
{
    m_phase = Phase::Closing;
    cancelDelayTimers();
    m_pending.clear();
    if (!m_socket->readAll().isEmpty())
        m_lingerOnClose = true;
    if (!m_lingerOnClose) {
        m_socket->disconnectFromHost();
        return;
    }
    // Closing with unread input would reset the connection, and a reset can destroy the answer
    // before the peer read it: the peer gets a moment to read it and close first.
    m_lingerDeadline = QDeadlineTimer(kLingerCap);
    m_lingerTimer = new QTimer(m_socket);
    m_lingerTimer->setSingleShot(true);
    m_lingerTimer->setInterval(kLingerQuietTime);
    QObject::connect(m_lingerTimer, &QTimer::timeout, m_socket, [weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->m_socket->disconnectFromHost();
    });
    m_lingerTimer->start();
}

void HttpConnection::resetConnection()
{
    makeCloseAbortive(m_socket);
    finish();
}

void HttpConnection::finish()
{
    if (m_phase == Phase::Closed)
        return;
    m_phase = Phase::Closed;
    cancelDelayTimers();
    m_pending.clear();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    if (m_onFinished)
        m_onFinished(m_id);
}

void HttpConnection::cancelDelayTimers()
{
    for (Pending& pending : m_pending) {
        if (pending.delayTimer)
            platform::Clock::shared().cancel(*std::exchange(pending.delayTimer, std::nullopt));
    }
}

HttpConnection::Pending* HttpConnection::findPending(quint64 pendingId)
{
    for (Pending& pending : m_pending) {
        if (pending.id == pendingId)
            return &pending;
    }
    return nullptr;
}

} // namespace loopback_http::detail
