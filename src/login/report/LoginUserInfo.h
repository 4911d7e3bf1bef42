#pragma once

#include <QString>

#include <mutex>

// Where the device stands in the network, for the login-failure records: its IPv4 address and
// its DNS servers, read from the operating system. Keeps the last address it found.
class LoginUserInfo {
public:
    static LoginUserInfo& instance();

    // The dotted address of the second IPv4 interface that is up, in the system's order (the
    // first is normally the loopback), or "". With `useKept` and a kept address, that one
    // without a new lookup. One lookup at a time.
    static QString deviceIPAdress(bool useKept);
    // The resolver's name servers, dotted, joined by " / "; "" when there is none; "error"
    // when the resolver state cannot be read.
    static QString deviceDNSServers();

    QString strCacheDeviceIPAdress() const;
    void setStrCacheDeviceIPAdress(const QString& address);

private:
    LoginUserInfo() = default;

    mutable std::mutex m_mutex;
    QString m_strCacheDeviceIPAdress; // guarded by m_mutex
};
