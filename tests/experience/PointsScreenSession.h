#pragma once
// A user (张磊, 100001, unless a test names another) signed in at the stand-in backend for a
// points screen's test: the resources found, the backend's certificate authority trusted and
// the session the current user's.
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIImage.h"

#include "testbackend/StandInBackend.h"

#include <cstdint>

namespace points_test {

inline constexpr std::uint64_t kZhangLei = 100001;  // 295 experience: 5 below level 3
inline constexpr std::uint64_t kLiXiaotong = 100003; // the top level

// Signs the account in as the current user; false when the backend refused the login.
[[nodiscard]] inline bool signIn(const devserver::DevServer& server, const QString& account, const QString& password,
                                 std::uint64_t uid)
{
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    (void)ZqBaseFileConfigManager::shareManager(); // trusts the backend's CA
    const QString sid = testsupport::loginSession(server, account, password);
    if (sid.isEmpty())
        return false;
    CurUserInfo::instance().setStrSid(sid);
    CurUserInfo::instance().setQwUid(uid);
    return true;
}

[[nodiscard]] inline bool signInZhangLei(const devserver::DevServer& server)
{
    return signIn(server, QStringLiteral("2021110101@1001"), QStringLiteral("tv100001"), kZhangLei);
}

} // namespace points_test
