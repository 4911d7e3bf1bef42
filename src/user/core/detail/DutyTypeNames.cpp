#include "user/core/detail/DutyTypeNames.h"

#include "platform/Bundle.h"

namespace user_core_detail {

QString dutyTypeName(std::int64_t type)
{
    switch (type) {
    case 1:
        return platform::localizedString(QStringLiteral("DetailUserInfo_duty_Staff"));
    case 2:
        return platform::localizedString(QStringLiteral("DetailUserInfo_duty_Student"));
    case 3:
        return platform::localizedString(QStringLiteral("DetailUserInfo_duty_Parents"));
    default:
        return QStringLiteral("");
    }
}

} // namespace user_core_detail
