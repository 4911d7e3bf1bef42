// Turning the friend service's replies into records.
#include "sns/friend/net/FriendRequestNet.h"

#include "sns/core/FriendGroupDao.h"

#include "personal_home/category/TagComparison.h"

#include "user/core/UserInterface.h"

#include "foundation/category/OtherUnit.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QJsonObject>

#include <algorithm>

namespace {

// A uid as JSON may carry it: a number or its decimal text; 0 when it is neither.
quint64 memberUid(const QJsonValue& value)
{
    if (value.isDouble())
        return value.toInteger() > 0 ? static_cast<quint64>(value.toInteger()) : 0;
    return value.toString().toULongLong();
}

quint64 userUnsigned64(const QVariantMap& user, const char* key)
{
    return user.value(QString::fromLatin1(key)).toULongLong();
}

quint32 userUnsigned32(const QVariantMap& user, const char* key)
{
    return static_cast<quint32>(user.value(QString::fromLatin1(key)).toLongLong());
}

QString userText(const QVariantMap& user, const char* key)
{
    return user.value(QString::fromLatin1(key)).toString();
}

// Sets the text field only when the key is present.
void userTextIfPresent(const QVariantMap& user, const char* key, QString& field)
{
    const QString name = QString::fromLatin1(key);
    if (user.contains(name))
        field = user.value(name).toString();
}

std::uint64_t bloodCode(const QVariant& value)
{
    const QString blood = value.toString();
    return static_cast<std::uint64_t>(OtherUnit::isPureInt(blood) ? blood.trimmed().toLongLong()
                                                                 : OtherUnit::bloodFromStrToInt(blood));
}

} // namespace

FriendRequestNet::FriendGroups FriendRequestNet::decodeFriendGroupData(const QJsonArray& groups)
{
    QList<QJsonObject> sorted;
    for (const QJsonValue& group : groups)
        sorted.append(group.toObject());
    std::stable_sort(sorted.begin(), sorted.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return compareTag({{QStringLiteral("tagid"), a.value(QStringLiteral("tagid")).toVariant()}},
                          {{QStringLiteral("tagid"), b.value(QStringLiteral("tagid")).toVariant()}}) < 0;
    });

    FriendGroups decoded;
    for (const QJsonObject& group : sorted) {
        auto info = std::make_shared<FriendGroupInfo>();
        info->dwID = static_cast<quint64>(group.value(QStringLiteral("tagid")).toInteger());
        info->sName = group.value(QStringLiteral("tagname")).toString();
        for (const QJsonValue& element : group.value(QStringLiteral("friends")).toArray()) {
            const QJsonObject member = element.toObject();
            if (const quint64 uid = memberUid(member.value(QStringLiteral("uid"))))
                info->arrMember.append(uid);
            if (DetailUserInfoPtr profile = DetailUserInfo::fromJSONDictionary(member.toVariantMap()))
                decoded.profiles.append(std::move(profile));
        }
        decoded.groups.append(std::move(info));
    }
    return decoded;
}

QList<FriendGroupInfoPtr> FriendRequestNet::praseFriendGroupData(const QJsonArray& groups)
{
    FriendGroups decoded = decodeFriendGroupData(groups);
    // The store is a copy for offline reading: the fetched list is the truth either way.
    if (!FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(decoded.groups))
        LOG_ERROR("the fetched friend groups were not stored");
    dispatch_async_counted(platform::DispatchQueue::main(), [profiles = std::move(decoded.profiles)] {
        if (const auto users = UserInterface::singleton())
            users->updateUsersInfos(profiles, DetailUserInfo::MergeFriendList);
    });
    return decoded.groups;
}

std::optional<QList<DetailUserInfoPtr>> FriendRequestNet::decodeSearchResultArr(const QVariantList& users)
{
    if (users.isEmpty())
        return std::nullopt;
    QList<DetailUserInfoPtr> decoded;
    for (const QVariant& element : users) {
        const QVariantMap user = element.toMap();
        const quint64 uid = userUnsigned64(user, "uid");
        if (uid == 0)
            continue;
        auto info = std::make_shared<DetailUserInfo>();
        info->qwUid = uid;
        info->qwWemUid = userUnsigned64(user, "wem_uid");
        info->strUserName = userText(user, "username");
        info->strNickName = userText(user, "nickname");
        info->strSignature = userText(user, "signature");
        userTextIfPresent(user, "workid", info->strWorkId);
        userTextIfPresent(user, "studentid", info->strStudentId);
        userTextIfPresent(user, "unitshortname", info->strUnitShortName);
        info->dwType = userUnsigned32(user, "type");
        info->strDuty = userText(user, "duty");
        if (user.contains(QStringLiteral("unitid")))
            info->dwUnitID = userUnsigned32(user, "unitid");
        userTextIfPresent(user, "unitname", info->strUnitName);
        info->dwAvatarChange = static_cast<std::uint32_t>(static_cast<qint32>(user.value(QStringLiteral("avatarchange")).toLongLong()));
        info->dwSex = userUnsigned32(user, "gender");
        if (user.contains(QStringLiteral("blood")))
            info->dwBlood = bloodCode(user.value(QStringLiteral("blood")));
        info->strBirthDay = userText(user, "birthday");
        info->strMobilePhone = userText(user, "mobilephone");
        info->strTelePhone = userText(user, "telephone");
        info->strHomepage = userText(user, "site");
        info->strDescription = userText(user, "description");
        info->strEmail = userText(user, "email");
        info->strAddress = userText(user, "addr");
        info->strFax = userText(user, "fax");
        info->strPostCode = userText(user, "postcode");
        info->strSpell1 = userText(user, "spell1");
        info->strSpell2 = userText(user, "spell2");
        info->dwStatus = userUnsigned32(user, "status");
        info->dwSysAvatar = userUnsigned32(user, "sysavatar");
        decoded.append(std::move(info));
    }
    return decoded;
}
