#pragma once

#include <QUrl>

#include <cstdint>
#include <optional>

// The picture addresses of a person, on the office platform's main host (the configured
// "main" host of the current version) or, for a built-in avatar, among the resources.
struct DetailUserInfoUrls {
    // A built-in avatar's file when the number is not 0; else the platform's face picture of the
    // uid at the pixel size `avatarSpec` names (DetailUserInfo::getAvatarSizeWithAvatarSpec).
    static QUrl getUserAvatarUrlWithUid(std::uint64_t uid, int avatarSpec, std::uint32_t sysAvatar);
    // The same at 100 pixels.
    static QUrl getAvatarUrlWithQwUid(std::uint64_t uid, std::uint32_t sysAvatar);
    // Portrait types 0 and 1; nothing for another type.
    static std::optional<QUrl> getUserPortraitUrlWithUid(std::uint64_t uid, int portraitType);
    static QUrl getUserPhotowallUrlWithUid(std::uint64_t uid, int photowallSpec);
};
