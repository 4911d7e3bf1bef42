// Where the device stands in the network for a login-failure record: the interface walk and the
// name servers over tables of what the system could answer, and the kept address.
#include "login/report/LoginUserInfo.h"
#include "login/report/detail/NetworkInfoParsing.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QSet>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <vector>

namespace {

struct Interface {
    const char* name;
    const char* address;
    int family = AF_INET;
};

// The run of entries SIOCGIFCONF answers for the interfaces.
std::vector<char> configuration(const std::vector<Interface>& interfaces)
{
    std::vector<char> bytes(interfaces.size() * sizeof(struct ifreq));
    for (std::size_t i = 0; i < interfaces.size(); ++i) {
        struct ifreq entry {};
        std::memcpy(entry.ifr_name, interfaces[i].name, std::strlen(interfaces[i].name));
        struct sockaddr_in address {};
        address.sin_family = sa_family_t(interfaces[i].family);
        inet_pton(AF_INET, interfaces[i].address, &address.sin_addr);
        std::memcpy(&entry.ifr_addr, &address, sizeof address);
        std::memcpy(bytes.data() + i * sizeof entry, &entry, sizeof entry);
    }
    return bytes;
}

struct sockaddr_in server(const char* dotted, int family = AF_INET)
{
    struct sockaddr_in address {};
    address.sin_family = sa_family_t(family);
    inet_pton(AF_INET, dotted, &address.sin_addr);
    return address;
}

} // namespace

TEST(LoginUserInfo, TheInterfaceWalkTakesTheIPv4InterfacesThatAreUpInTheSystemsOrder)
{
    const QSet<QString> down{QStringLiteral("docker0")};
    const auto isUp = [&down](const char* name) { return !down.contains(QString::fromLatin1(name)); };
    struct Row {
        const char* name;
        std::vector<Interface> interfaces;
        QStringList addresses;
    };
    const Row rows[] = {
        {"only the loopback", {{"lo", "127.0.0.1"}}, {QStringLiteral("127.0.0.1")}},
        {"two interfaces up", {{"lo", "127.0.0.1"}, {"eth0", "10.0.0.5"}}, {QStringLiteral("127.0.0.1"), QStringLiteral("10.0.0.5")}},
        {"a down interface is left out",
         {{"lo", "127.0.0.1"}, {"docker0", "172.17.0.1"}, {"wlan0", "192.168.1.20"}},
         {QStringLiteral("127.0.0.1"), QStringLiteral("192.168.1.20")}},
        {"an alias right after its interface is skipped",
         {{"lo", "127.0.0.1"}, {"eth0", "10.0.0.5"}, {"eth0:1", "10.0.0.6"}, {"wlan0", "192.168.1.20"}},
         {QStringLiteral("127.0.0.1"), QStringLiteral("10.0.0.5"), QStringLiteral("192.168.1.20")}},
        {"a down entry still names the previous one",
         {{"lo", "127.0.0.1"}, {"docker0", "172.17.0.1"}, {"docker0:1", "172.17.0.2"}},
         {QStringLiteral("127.0.0.1")}},
        {"entries of other families are passed over",
         {{"lo", "127.0.0.1"}, {"eth0", "0.0.0.0", AF_INET6}, {"eth0", "10.0.0.5"}},
         {QStringLiteral("127.0.0.1"), QStringLiteral("10.0.0.5")}},
        {"nothing", {}, {}},
    };
    for (const Row& row : rows) {
        const std::vector<char> bytes = configuration(row.interfaces);
        EXPECT_EQ(login_detail::interfaceAddresses(bytes.data(), int(bytes.size()), isUp), row.addresses) << row.name;
    }

    // At most 32 are recorded; a cut entry at the end of the answer is not read.
    std::vector<Interface> many;
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("eth" + std::to_string(i));
    for (const std::string& name : names)
        many.push_back({name.c_str(), "10.1.2.3"});
    const std::vector<char> bytes = configuration(many);
    EXPECT_EQ(login_detail::interfaceAddresses(bytes.data(), int(bytes.size()), isUp).size(), login_detail::kMaxInterfaces);
    EXPECT_EQ(login_detail::interfaceAddresses(bytes.data(), int(sizeof(struct ifreq)) * 2 - 1, isUp).size(), 1);
}

TEST(LoginUserInfo, NameServersAreJoinedInTheResolversOrder)
{
    const struct sockaddr_in two[] = {server("223.5.5.5"), server("8.8.4.4")};
    EXPECT_EQ(login_detail::nameServersText(two, 2), QStringLiteral("223.5.5.5 / 8.8.4.4"));
    const struct sockaddr_in mixed[] = {server("0.0.0.0", AF_INET6), server("114.114.114.114")};
    EXPECT_EQ(login_detail::nameServersText(mixed, 2), QStringLiteral("114.114.114.114"));
    EXPECT_EQ(login_detail::nameServersText(two, 0), QStringLiteral(""));

    // This machine's resolver: its servers in that form, nothing, or "error".
    const QString system = LoginUserInfo::deviceDNSServers();
    for (const QString& part : system.split(QStringLiteral(" / "), Qt::SkipEmptyParts))
        EXPECT_TRUE(part == QStringLiteral("error") || QHostAddress(part).protocol() == QAbstractSocket::IPv4Protocol)
            << part.toStdString();
}

TEST(LoginUserInfo, TheKeptAddressServesOnlyWhenAskedForAndANewLookupReplacesIt)
{
    LoginUserInfo& info = LoginUserInfo::instance();
    // Not an address of this machine: only the kept value can answer it.
    const QString kept = QStringLiteral("198.51.100.7");
    info.setStrCacheDeviceIPAdress(kept);
    EXPECT_EQ(LoginUserInfo::deviceIPAdress(true), kept);

    const QString fresh = LoginUserInfo::deviceIPAdress(false);
    EXPECT_NE(fresh, kept);
    EXPECT_TRUE(fresh.isEmpty() || QHostAddress(fresh).protocol() == QAbstractSocket::IPv4Protocol) << fresh.toStdString();
    EXPECT_EQ(info.strCacheDeviceIPAdress(), fresh);

    info.setStrCacheDeviceIPAdress(QStringLiteral("  "));
    EXPECT_EQ(LoginUserInfo::deviceIPAdress(true), fresh) << "white space counts as nothing kept";
}
