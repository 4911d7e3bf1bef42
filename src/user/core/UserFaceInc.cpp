#include "user/core/UserFaceInc.h"

#include "user/core/detail/VariantKinds.h"

#include "platform/Log.h"
#include "platform/NumberObject.h"

std::optional<UserFaceInc> UserFaceInc::fromJSONDictionary(const QVariant& element)
{
    if (element.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap json = element.toMap();
    UserFaceInc increment;
    const std::pair<const char16_t*, std::uint64_t UserFaceInc::*> fields[] = {
        {u"uid", &UserFaceInc::uid},
        {u"facetime", &UserFaceInc::avatarUpdatetime},
        {u"walltime", &UserFaceInc::showUpdatetime},
    };
    for (const auto& [key, member] : fields) {
        const QString name = QString::fromUtf16(key);
        if (!json.contains(name))
            continue;
        const QVariant value = json.value(name);
        if (user_core_detail::isAbsentOrNull(value)) {
            LOG_ERROR("%@ key:%@, value:nil", QStringLiteral("setNilValueForKey:"), name);
            continue;
        }
        if (!platform::isNumberObject(value))
            return std::nullopt;
        increment.*member = user_core_detail::unsignedValue(value);
    }
    return increment;
}
