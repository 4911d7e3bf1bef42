#pragma once

#include <QByteArray>

#include <cstdint>

namespace devserver {

// The constants that the security centre and its clients must share: the 8-character key
// text of the init exchange (its check text and the cipher of the session key) and the fixed
// 4-byte value and 11-character salt of the password digest. They are settings, not secrets
// of this server: the client reads the same three from its settings file, where
// --print-config writes them, and both sides default to the values below
// (docs/security-centre.md).
struct SecurityCentreSettings {
    static constexpr const char* kDefaultKeyText = "Tv8kQz3p";
    static constexpr std::uint32_t kDefaultPasswordDigestValue = 0x544E5631; // "1VNT" little-endian
    static constexpr const char* kDefaultPasswordDigestSalt = "tovane-salt";

    QByteArray keyText = kDefaultKeyText;
    std::uint32_t passwordDigestValue = kDefaultPasswordDigestValue;
    QByteArray passwordDigestSalt = kDefaultPasswordDigestSalt;
};

} // namespace devserver
