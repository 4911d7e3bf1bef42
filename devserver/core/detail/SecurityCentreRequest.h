#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace devserver::detail {

// One request packet of the security centre as the server reads it: little-endian integers,
// a 17-byte head (type, client time, 8-byte session code, application number, constant 3),
// then per type the 32-character check text, and for the login the constant 60001 and three
// counted texts (u16 byte count and bytes) before it.
struct SecurityCentreRequest {
    static constexpr std::uint16_t kInit = 13001;
    static constexpr std::uint16_t kCaptcha = 13003;
    static constexpr std::uint16_t kLogin = 13002;

    std::uint16_t type = 0;
    std::uint32_t clientTime = 0;
    QByteArray sessionCode; // the 8 bytes as sent (zeros in an init request)
    std::uint16_t appNumber = 0;
    QByteArray encryptedAccount; // login only: hex texts as sent
    QByteArray encryptedPassword;
    QByteArray encryptedCaptcha;
    QByteArray checkText; // the 32 characters as sent

    // Reads a whole packet. A body of another size than its type requires, an unknown type
    // or a wrong constant gives nothing, with *problem saying what was wrong.
    static std::optional<SecurityCentreRequest> parse(const QByteArray& body, QString* problem);

    // What the check text must be the MD5 of: the type, the client time and the application
    // number in decimal, the session code (not in an init), the constant, the three encrypted
    // texts (login only), then `key`: the shared key text for an init, else the session key.
    QByteArray checkedText(const QByteArray& key) const;
};

} // namespace devserver::detail
