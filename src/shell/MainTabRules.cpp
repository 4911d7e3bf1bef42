#include "shell/MainTabRules.h"

#include "user/core/CurUserInfo.h"

#include "platform/UserDefaults.h"

#include <array>

QString MainTabRules::firstEnterKey(std::uint64_t uid, std::uint32_t unitId)
{
    return QStringLiteral("IS_NOT_FIRST_ENTER_(%1|%2)").arg(uid).arg(unitId);
}

MainTabRules::TabIndex MainTabRules::firstSelectedTab(std::uint64_t uid, std::uint32_t unitId,
                                                      platform::UserDefaults& defaults)
{
    const QString key = firstEnterKey(uid, unitId);
    if (defaults.boolForKey(key))
        return Square;
    defaults.setBool(true, key);
    return News;
}

MainTabRules::TabIndex MainTabRules::firstSelectedTabForCurrentUser()
{
    const CurUserInfo& user = CurUserInfo::instance();
    return firstSelectedTab(user.qwUid(), user.dwUnitId(), platform::UserDefaults::standardUserDefaults());
}

std::optional<QString> MainTabRules::tabChangeEvent(std::uint64_t recordedIndex, std::uint64_t newIndex)
{
    static const std::array<QString, 5> kEvents = {QStringLiteral("整体-聊天"), QStringLiteral("整体-我"),
                                                    QStringLiteral("整体-朋友圈"), QStringLiteral("整体-照片墙"),
                                                    QStringLiteral("整体-更多")};
    if (newIndex == recordedIndex || newIndex >= kEvents.size())
        return std::nullopt;
    return kEvents[newIndex];
}
