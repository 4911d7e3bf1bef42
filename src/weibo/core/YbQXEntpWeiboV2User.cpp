#include "weibo/core/YbQXEntpWeiboV2User.h"

#include "foundation/category/SafeDictionary.h"

std::shared_ptr<YbQXEntpWeiboV2User> YbQXEntpWeiboV2User::initWithDictionary(const QVariantMap& dictionary)
{
    auto user = std::make_shared<YbQXEntpWeiboV2User>();
    if (const QVariant uid = safeObjectForKey(dictionary, QStringLiteral("uid")); uid.isValid())
        user->uid = uid.toULongLong();
    if (const QVariant nickname = safeObjectForKey(dictionary, QStringLiteral("nickname")); nickname.isValid())
        user->nickname = nickname.toString();
    if (const QVariant gender = safeObjectForKey(dictionary, QStringLiteral("gender")); gender.isValid())
        user->gender = static_cast<std::int32_t>(gender.toLongLong());
    if (const QVariant avatar = safeObjectForKey(dictionary, QStringLiteral("sysavatar")); avatar.isValid())
        user->sysavatar = static_cast<std::uint32_t>(avatar.toLongLong());
    return user;
}
