#pragma once
// 张磊 (100001) signed in at the stand-in backend for a points screen's test: the resources
// found, the backend's certificate authority trusted and his session the current user's.
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIImage.h"

#include "testbackend/StandInBackend.h"

#include <cstdint>

namespace points_test {

inline constexpr std::uint64_t kZhangLei = 100001;

// False when the backend refused his login.
[[nodiscard]] inline bool signInZhangLei(const devserver::DevServer& server)
{
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    (void)ZqBaseFileConfigManager::shareManager(); // trusts the backend's CA
    const QString sid = testsupport::loginSession(server, QStringLiteral("2021110101@1001"), QStringLiteral("tv100001"));
    if (sid.isEmpty())
        return false;
    CurUserInfo::instance().setStrSid(sid);
    CurUserInfo::instance().setQwUid(kZhangLei);
    return true;
}

} // namespace points_test
