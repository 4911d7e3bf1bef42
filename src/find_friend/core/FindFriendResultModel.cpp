#include "find_friend/core/FindFriendResultModel.h"

FindFriendResultModel FindFriendResultModel::initWithDictionary(const QVariantMap& dictionary)
{
    FindFriendResultModel result;
    result.uid = dictionary.value(QStringLiteral("uid")).toULongLong();
    result.name = dictionary.value(QStringLiteral("name")).toString();
    result.gender = dictionary.value(QStringLiteral("gender")).toInt();
    result.nativeCode = dictionary.value(QStringLiteral("nativecode")).toString();
    result.grade = dictionary.value(QStringLiteral("grade")).toString();
    result.className = dictionary.value(QStringLiteral("classname")).toString();
    result.isFollow = dictionary.value(QStringLiteral("isfollow")).toBool();
    return result;
}
