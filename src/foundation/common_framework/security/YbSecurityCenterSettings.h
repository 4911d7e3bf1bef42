#pragma once

#include <QByteArray>

#include <cstdint>

// The two fixed values that the security-centre login mixes into its password digest: a 32-bit
// value and an 11-character ASCII text. Both sides of the login must use the same pair, so they
// are settings (the configuration sets them at start) with these defaults, which are the
// stand-in backend's too (docs/security-centre.md).
struct YbSecurityCenterDigestConstants {
    std::uint32_t value = 0x544E5631;
    QByteArray text = QByteArrayLiteral("tovane-salt");
};

class YbSecurityCenterSettings {
public:
    static YbSecurityCenterDigestConstants digestConstants();
    // Replaces the pair; false (and no change) when the text is not 11 ASCII characters.
    static bool setDigestConstants(const YbSecurityCenterDigestConstants& constants);
};
