#include "login/view/LoginAvatarLoader.h"

#include "login/view/LoginImages.h"

#include "uikit/UIImageView.h"

void LoginAvatarLoader::showAvatar(UIImageView* view, std::uint64_t uid, std::uint32_t sysAvatar)
{
    current()->loadAvatar(view, uid, sysAvatar, login_images::sysAvatar(sysAvatar));
}

void LoginAvatarLoader::loadAvatar(UIImageView* view, std::uint64_t, std::uint32_t, const UIImage& placeholder)
{
    view->setImage(placeholder);
}
