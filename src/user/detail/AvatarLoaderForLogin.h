#pragma once

#include "login/view/LoginAvatarLoader.h"

namespace user_detail {

// The login screens' avatars through the user module's avatar loaders: the picture of the uid
// and built-in number (the platform's face picture for number 0) through the shared image
// loader, each view remembering the uid it shows.
class AvatarLoaderForLogin final : public LoginAvatarLoader {
public:
    void loadAvatar(UIImageView* view, std::uint64_t uid, std::uint32_t sysAvatar, const UIImage& placeholder) override;
};

} // namespace user_detail
