#include "login/view/LoginAvatarLoader.h"

#include "login/view/LoginImages.h"

#include "uikit/UIImageView.h"

#include <mutex>

namespace {

std::mutex g_avatarLoaderMutex;
std::shared_ptr<LoginAvatarLoader> g_avatarLoader; // guarded by g_avatarLoaderMutex

} // namespace

std::shared_ptr<LoginAvatarLoader> LoginAvatarLoader::current()
{
    std::lock_guard lock(g_avatarLoaderMutex);
    if (!g_avatarLoader)
        g_avatarLoader = std::make_shared<LoginAvatarLoader>();
    return g_avatarLoader;
}

void LoginAvatarLoader::install(std::shared_ptr<LoginAvatarLoader> loader)
{
    std::lock_guard lock(g_avatarLoaderMutex);
    g_avatarLoader = std::move(loader);
}

void LoginAvatarLoader::showAvatar(UIImageView* view, std::uint64_t uid, std::uint32_t sysAvatar)
{
    current()->loadAvatar(view, uid, sysAvatar, login_images::sysAvatar(sysAvatar));
}

void LoginAvatarLoader::loadAvatar(UIImageView* view, std::uint64_t, std::uint32_t, const UIImage& placeholder)
{
    view->setImage(placeholder);
}
