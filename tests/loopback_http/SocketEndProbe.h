#pragma once

#include <QByteArray>

#include <chrono>

namespace loopback_http_test {

// How a server ended a connection, told apart at the socket level (Qt reports a reset and a
// clean close alike).
enum class ConnectionEnd { AnswerThenClose, ClosedWithoutAnswer, Reset, StillOpen, ProbeFailed };

// Connects to 127.0.0.1:port with a plain POSIX socket, sends the bytes, and reads until the
// server ends the connection or the time passes.
ConnectionEnd probeConnectionEnd(quint16 port, const QByteArray& request,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace loopback_http_test
