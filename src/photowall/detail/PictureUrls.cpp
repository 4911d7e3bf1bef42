#include "photowall/detail/PictureUrls.h"

#include "user/model/DetailUserInfoUrls.h"

namespace photowall_detail {

QUrl wallAvatarUrl(std::uint64_t uid, std::uint32_t sysAvatar)
{
    constexpr int kAvatarSpec152 = 2;
    return DetailUserInfoUrls::getUserAvatarUrlWithUid(uid, kAvatarSpec152, sysAvatar);
}

} // namespace photowall_detail
