#pragma once

#include <QByteArray>

#include <cstdint>

namespace devserver::detail {

// One reply packet of the security centre: little-endian type, server time, return code,
// the 8-byte session code, then two blocks, each a u16 length and its bytes.
struct SecurityCentreReply {
    static constexpr std::uint16_t kInit = 14001;
    static constexpr std::uint16_t kCaptcha = 14003;
    static constexpr std::uint16_t kLogin = 14002;

    // Return codes.
    static constexpr std::uint16_t kInitOk = 20180;
    static constexpr std::uint16_t kCaptchaOk = 20182;
    static constexpr std::uint16_t kLoginOk = 20050;
    static constexpr std::uint16_t kBadCheckText = 11007;
    static constexpr std::uint16_t kClockRefused = 11009;
    static constexpr std::uint16_t kTooFrequent = 11010;
    static constexpr std::uint16_t kUnknownAccount = 20001;
    static constexpr std::uint16_t kUnknownSession = 20005;
    static constexpr std::uint16_t kUnreadableLogin = 20006;
    static constexpr std::uint16_t kWrongPassword = 20042;
    static constexpr std::uint16_t kLoginRestricted = 20049;
    static constexpr std::uint16_t kWrongCaptcha = 20054;

    std::uint16_t type = 0;
    std::uint32_t serverTime = 0;
    std::uint16_t returnCode = 0;
    QByteArray sessionCode; // cut or padded with zero bytes to 8
    QByteArray firstBlock;
    QByteArray secondBlock;

    // The reply type that answers a request type (13001 -> 14001 and so on).
    static std::uint16_t answering(std::uint16_t requestType) { return static_cast<std::uint16_t>(requestType + 1000); }

    QByteArray encode() const;
};

} // namespace devserver::detail
