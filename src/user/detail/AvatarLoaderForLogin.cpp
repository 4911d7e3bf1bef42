#include "user/detail/AvatarLoaderForLogin.h"

#include "user/view/AvatarWithUid.h"

#include "uikit/UIImageView.h"

namespace user_detail {

void AvatarLoaderForLogin::loadAvatar(UIImageView* view, std::uint64_t uid, std::uint32_t sysAvatar,
                                      const UIImage& placeholder)
{
    if (uid == 0) {
        // Nobody to ask for: forget the view's earlier person, so a late picture stays out.
        cancelCurrentUidImageLoad(view);
        view->setImage(placeholder);
        return;
    }
    setAvatarWithUid(view, uid, sysAvatar, placeholder);
}

} // namespace user_detail
