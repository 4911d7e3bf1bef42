#include "user/core/detail/DetailUserInfoFields.h"

#include <QHash>

namespace user_core_detail {

namespace {

template<typename T, typename Owner>
DetailUserInfoField::Member member(T Owner::*field)
{
    return static_cast<T DetailUserInfo::*>(field);
}

std::vector<DetailUserInfoField> makeFields()
{
    using D = DetailUserInfo;
    auto f = [](const char16_t* name, const char16_t* key, DetailUserInfoField::Member m, bool numericText = false) {
        return DetailUserInfoField{QString::fromUtf16(name), QString::fromUtf16(key), m, numericText};
    };
    return {
        f(u"qwUid", u"uid", member(&D::qwUid)),
        f(u"strUserName", u"username", member(&D::strUserName)),
        f(u"strSpell1", u"spell1", member(&D::strSpell1)),
        f(u"strSpell2", u"spell2", member(&D::strSpell2)),
        f(u"strNickName", u"nickname", member(&D::strNickName)),
        f(u"strNoteName", u"note", member(&D::strNoteName)),
        f(u"strSignature", u"signature", member(&D::strSignature)),
        f(u"dwSysAvatar", u"sysavatar", member(&D::dwSysAvatar)),
        f(u"dwAvatarChange", u"avatarchange", member(&D::dwAvatarChange)),
        f(u"dwSex", u"gender", member(&D::dwSex)),
        f(u"dwBlood", u"blood", member(&D::dwBlood), true),
        f(u"strBirthDay", u"birthday", member(&D::strBirthDay)),
        f(u"strMobilePhone", u"mobilephone", member(&D::strMobilePhone)),
        f(u"strTelePhone", u"telephone", member(&D::strTelePhone)),
        f(u"strHomepage", u"site", member(&D::strHomepage)),
        f(u"strDescription", u"description", member(&D::strDescription)),
        f(u"strEmail", u"email", member(&D::strEmail)),
        f(u"strAddress", u"addr", member(&D::strAddress)),
        f(u"strFax", u"fax", member(&D::strFax)),
        f(u"strPostCode", u"postcode", member(&D::strPostCode)),
        f(u"bIsNeedUpdateAvatar", u"bIsNeedUpdateAvatar", member(&D::bIsNeedUpdateAvatar)),
        f(u"avatarcheckcode", u"avatarcheckcode", member(&D::avatarcheckcode)),
        f(u"dwUpdateTime", u"updatetime", member(&D::dwUpdateTime)),
        f(u"strPolitical", u"political", member(&D::strPolitical)),
        f(u"isActive", u"isactive", member(&D::isActive)),
        f(u"contactOpenFlag", u"contact_open", member(&D::contactOpenFlag)),
        f(u"strExtra1", u"extra1", member(&D::strExtra1)),
        f(u"strExtra2", u"extra2", member(&D::strExtra2)),
        f(u"strExtra3", u"extra3", member(&D::strExtra3)),
        f(u"strProvince", u"province", member(&D::strProvince)),
        f(u"strCity", u"city", member(&D::strCity)),
        f(u"qwWemUid", u"wem_uid", member(&D::qwWemUid)),
        f(u"strWemAccount", u"wem_account", member(&D::strWemAccount)),
        f(u"strWorkId", u"workid", member(&D::strWorkId)),
        f(u"strStudentId", u"studentid", member(&D::strStudentId)),
        f(u"dwType", u"type", member(&D::dwType)),
        f(u"dwStatus", u"status", member(&D::dwStatus)),
        f(u"strDuty", u"duty", member(&D::strDuty)),
        f(u"dwUnitID", u"unitid", member(&D::dwUnitID), true),
        f(u"strUnitName", u"unitname", member(&D::strUnitName)),
        f(u"strUnitShortName", u"unitshortname", member(&D::strUnitShortName)),
        f(u"strJoinDate", u"joindate", member(&D::strJoinDate)),
        f(u"arrBelongDepts", u"", member(&D::arrBelongDepts)),
        f(u"dwAllowInvite", u"allowinvite", member(&D::dwAllowInvite)),
    };
}

} // namespace

const std::vector<DetailUserInfoField>& detailUserInfoFields()
{
    static const std::vector<DetailUserInfoField> fields = makeFields();
    return fields;
}

const DetailUserInfoField* detailUserInfoField(const QString& name)
{
    static const QHash<QString, const DetailUserInfoField*> byName = [] {
        QHash<QString, const DetailUserInfoField*> index;
        for (const DetailUserInfoField& field : detailUserInfoFields())
            index.insert(field.name, &field);
        return index;
    }();
    return byName.value(name);
}

} // namespace user_core_detail
