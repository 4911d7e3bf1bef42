#pragma once

#include "loopback_http/HttpResponse.h"
#include "loopback_http/detail/HttpRequestParser.h"

#include "platform/Clock.h"

#include <QDeadlineTimer>
#include <QHostAddress>

#include <chrono>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;
class QTimer;

namespace loopback_http::detail {

struct ServerState;

// One accepted connection, living on the server's queue thread (every method runs there).
// It parses requests as they come, hands each to its handler at once, and writes the answers
// in the order of the requests, however the handlers' answers arrive: an answer waits for
// those before it, and for its own delay.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    using FinishedCallback = std::function<void(quint64 connectionId)>;

    // Takes the socket (connected; for TLS, its server handshake started). `onFinished` is
    // called once the connection has closed, so its owner can drop it.
    HttpConnection(quint64 id, QTcpSocket* socket, std::shared_ptr<ServerState> state, FinishedCallback onFinished);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    void start();
    // Drops the connection at once, without calling back: the server is stopping.
    void abort();
    const QHostAddress& peerAddress() const { return m_peerAddress; }

private:
    // One request waiting for its answer to go out.
    struct Pending {
        quint64 id = 0;
        bool keepAlive = true;
        bool headRequest = false;
        std::optional<HttpResponse> response; // set once the answer is due
        std::optional<platform::Clock::TimerId> delayTimer;
        bool http10 = false; // such a peer reads no chunked body
        // When the request arrived, on both clocks an answer's delay can be measured on (the
        // shared clock then installed, so that a clock installed later counts from its own now).
        std::weak_ptr<platform::Clock> arrivalClock;
        std::chrono::milliseconds arrivedShared{0};
        std::chrono::steady_clock::time_point arrivedReal;
    };

    enum class Phase {
        Open,     // reading requests
        Draining, // the last request has been read; answering what is pending
        Closing,  // the final answer is out; the socket closes once it is written
        Closed,
    };

    // What of a request is on its way: nothing, its head or its body.
    enum class Arrival { None, Head, Body };

    void readRequests();
    // Sets the deadline of what is on its way now, if it changed since the last read.
    void watchArrival();
    void arrivalTimedOut();
    void dispatch(HttpRequestParser::Request parsed);
    void queueError(const HttpRequestParser::Error& error);
    void deliver(quint64 pendingId, HttpResponse response);
    void release(quint64 pendingId, HttpResponse response);
    void writeDueAnswers();
    void closeAfterAnswer();
    void resetConnection();
    void finish();
    void cancelDelayTimers();
    Pending* findPending(quint64 pendingId);

    const quint64 m_id;
    QTcpSocket* m_socket; // owned; deleted later, as it may be emitting when we go
    const std::shared_ptr<ServerState> m_state;
    const FinishedCallback m_onFinished;
    HttpRequestParser m_parser;
    const QHostAddress m_peerAddress;
    const quint16 m_peerPort;
    std::deque<Pending> m_pending;
    quint64 m_nextPendingId = 0;
    Phase m_phase = Phase::Open;
    // Input came that will not be read (the rest of a refused request, bytes after the last
    // one): the close waits a moment for the peer.
    bool m_lingerOnClose = false;
    QTimer* m_lingerTimer = nullptr; // owned by m_socket; restarted by each discarded read
    Arrival m_arrival = Arrival::None;
    quint64 m_arrivalRequest = 0;     // the requests dispatched when m_arrival's deadline was set
    QTimer* m_arrivalTimer = nullptr; // owned by m_socket
    QDeadlineTimer m_lingerDeadline;
};

} // namespace loopback_http::detail
