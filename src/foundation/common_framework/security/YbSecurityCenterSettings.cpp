#include "foundation/common_framework/security/YbSecurityCenterSettings.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr qsizetype kDigestTextLength = 11;

std::mutex g_securityCenterMutex;
YbSecurityCenterDigestConstants g_securityCenterConstants; // guarded by g_securityCenterMutex

} // namespace

YbSecurityCenterDigestConstants YbSecurityCenterSettings::digestConstants()
{
    std::lock_guard lock(g_securityCenterMutex);
    return g_securityCenterConstants;
}

bool YbSecurityCenterSettings::setDigestConstants(const YbSecurityCenterDigestConstants& constants)
{
    const bool ascii = std::all_of(constants.text.cbegin(), constants.text.cend(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (constants.text.size() != kDigestTextLength || !ascii)
        return false;
    std::lock_guard lock(g_securityCenterMutex);
    g_securityCenterConstants = constants;
    return true;
}
