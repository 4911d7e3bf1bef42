#pragma once

#include "platform/Installable.h"

#include <cstdint>
#include <memory>

class UIImage;
class UIImageView;

// How the login screens show a person's avatar: the built-in avatar of the person's number at
// once, then the person's picture. The pictures come with the user module, which installs its
// loader at start-up; until then the default shows only the built-in avatar. Main thread.
class LoginAvatarLoader : public platform::Installable<LoginAvatarLoader> {
public:
    virtual ~LoginAvatarLoader() = default;

    // Shows in `view` the avatar of `uid` with the built-in avatar `sysAvatar` as placeholder
    // (a number of 0 is the person's own picture; its placeholder is built-in avatar 1).
    static void showAvatar(UIImageView* view, std::uint64_t uid, std::uint32_t sysAvatar);

    // The placeholder at once, then the picture of `uid` and `sysAvatar` when it arrives. A uid
    // of 0 shows the placeholder only. A view given another uid (a reused row) never shows the
    // late picture of the earlier one. The default shows the placeholder only.
    virtual void loadAvatar(UIImageView* view, std::uint64_t uid, std::uint32_t sysAvatar, const UIImage& placeholder);
};
