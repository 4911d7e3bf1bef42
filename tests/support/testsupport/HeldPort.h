#pragma once

#include <QtGlobal>

namespace testsupport {

// A loopback TCP port bound without listening: connections to it are refused, and while this
// lives the system hands the port to no other server. A test that stops its server to see a
// connection refused holds the freed port, which another test's server could otherwise take.
//
// Freeing a port and holding it again leaves a moment in which any outgoing connection of the
// machine may take it as its own end: where a test can choose, it holds a free port from the
// start (the default constructor) and points the client at it.
class HeldPort {
public:
    HeldPort() : HeldPort(0) {}
    explicit HeldPort(quint16 port);
    ~HeldPort();
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    bool isHeld() const { return m_socket >= 0; }
    // The port held; 0 when none is.
    quint16 port() const;

private:
    int m_socket = -1;
};

} // namespace testsupport
