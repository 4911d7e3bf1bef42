#pragma once

#include <QUrl>

#include <cstdint>

namespace photowall_detail {

// No built-in avatar: the platform's picture of the person.
inline constexpr std::uint32_t kOwnPicture = 0;

// The 152-pixel avatar the walls show of a person without a portrait (the built-in one when
// `sysAvatar` names one).
QUrl wallAvatarUrl(std::uint64_t uid, std::uint32_t sysAvatar = kOwnPicture);

} // namespace photowall_detail
