#pragma once

#include <QtGlobal>

namespace testsupport {

// A loopback TCP port bound without listening: connections to it are refused, and while this
// lives the system hands the port to no other server. A test that stops its server to see a
// connection refused holds the freed port, which another test's server could otherwise take.
class HeldPort {
public:
    explicit HeldPort(quint16 port);
    ~HeldPort();
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    bool isHeld() const { return m_socket >= 0; }

private:
    int m_socket = -1;
};

} // namespace testsupport
