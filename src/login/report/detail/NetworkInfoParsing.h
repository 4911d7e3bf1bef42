#pragma once

#include <QStringList>

#include <functional>

struct sockaddr_in;

namespace login_detail {

// The most interfaces recorded, as the failure record keeps them.
constexpr int kMaxInterfaces = 32;

// Walks the interface configuration the system answered (SIOCGIFCONF: a run of `struct ifreq`)
// in its order and gives the dotted IPv4 address of each interface taken: IPv4 entries only, an
// alias ("eth0:1") named as its interface, an entry named as the previous IPv4 entry skipped
// (whether or not that one was taken), only interfaces that `isUp` says are up, at most
// kMaxInterfaces.
QStringList interfaceAddresses(const char* entries, int length, const std::function<bool(const char* name)>& isUp);

// The IPv4 name servers among `servers`, dotted, in their order, joined by " / ".
QString nameServersText(const struct sockaddr_in* servers, int count);

} // namespace login_detail
