#include "login/report/LoginUserInfo.h"

#include "login/report/detail/NetworkInfoParsing.h"

#include <QStringList>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <resolv.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace login_detail {

QStringList interfaceAddresses(const char* entries, int length, const std::function<bool(const char* name)>& isUp)
{
    QStringList addresses;
    QString previousName;
    for (int offset = 0; offset + int(sizeof(struct ifreq)) <= length && addresses.size() < kMaxInterfaces;
         offset += int(sizeof(struct ifreq))) {
        struct ifreq entry;
        std::memcpy(&entry, entries + offset, sizeof entry);
        if (entry.ifr_addr.sa_family != AF_INET)
            continue;
        QString name = QString::fromLocal8Bit(entry.ifr_name, int(strnlen(entry.ifr_name, IFNAMSIZ)));
        name = name.section(QLatin1Char(':'), 0, 0);
        if (name == previousName)
            continue;
        previousName = name;
        if (!isUp(entry.ifr_name))
            continue;
        struct sockaddr_in address;
        std::memcpy(&address, &entry.ifr_addr, sizeof address);
        char dotted[INET_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET, &address.sin_addr, dotted, sizeof dotted))
            addresses.append(QString::fromLatin1(dotted));
    }
    return addresses;
}

QString nameServersText(const struct sockaddr_in* servers, int count)
{
    QStringList dottedServers;
    for (int i = 0; i < count; ++i) {
        char dotted[INET_ADDRSTRLEN] = {};
        if (servers[i].sin_family == AF_INET && ::inet_ntop(AF_INET, &servers[i].sin_addr, dotted, sizeof dotted))
            dottedServers.append(QString::fromLatin1(dotted));
    }
    return dottedServers.join(QStringLiteral(" / "));
}

} // namespace login_detail

namespace {

constexpr int kInterfaceBufferBytes = 4000;

// The IPv4 addresses of the interfaces that are up, in the system's order.
QStringList gatherInterfaceAddresses()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        std::fprintf(stderr, "socket failed: %s\n", std::strerror(errno));
        return {};
    }
    alignas(struct ifreq) char buffer[kInterfaceBufferBytes];
    struct ifconf configuration {};
    configuration.ifc_len = sizeof buffer;
    configuration.ifc_buf = buffer;
    if (::ioctl(fd, SIOCGIFCONF, &configuration) < 0) {
        std::fprintf(stderr, "ioctl error: %s\n", std::strerror(errno));
        ::close(fd);
        return {};
    }
    const QStringList addresses =
        login_detail::interfaceAddresses(buffer, configuration.ifc_len, [fd](const char* name) {
            struct ifreq flags {};
            std::memcpy(flags.ifr_name, name, strnlen(name, IFNAMSIZ - 1));
            return ::ioctl(fd, SIOCGIFFLAGS, &flags) >= 0 && (flags.ifr_flags & IFF_UP);
        });
    ::close(fd);
    return addresses;
}

} // namespace

LoginUserInfo& LoginUserInfo::instance()
{
    static LoginUserInfo info;
    return info;
}

QString LoginUserInfo::deviceIPAdress(bool useKept)
{
    static std::mutex lookupMutex;
    std::lock_guard lock(lookupMutex);
    LoginUserInfo& info = instance();
    if (useKept) {
        const QString kept = info.strCacheDeviceIPAdress();
        if (!kept.trimmed().isEmpty())
            return kept;
    }
    const QStringList addresses = gatherInterfaceAddresses();
    info.setStrCacheDeviceIPAdress(addresses.size() > 1 ? addresses.at(1) : QStringLiteral(""));
    return info.strCacheDeviceIPAdress();
}

QString LoginUserInfo::deviceDNSServers()
{
    struct __res_state state {};
    if (res_ninit(&state) != 0)
        return QStringLiteral("error");
    const QString servers = login_detail::nameServersText(state.nsaddr_list, state.nscount);
    res_nclose(&state);
    return servers;
}

QString LoginUserInfo::strCacheDeviceIPAdress() const
{
    std::lock_guard lock(m_mutex);
    return m_strCacheDeviceIPAdress;
}

void LoginUserInfo::setStrCacheDeviceIPAdress(const QString& address)
{
    std::lock_guard lock(m_mutex);
    m_strCacheDeviceIPAdress = address;
}
