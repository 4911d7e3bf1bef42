#include "user/core/DetailUserInfo.h"

#include "user/core/detail/DetailUserInfoFields.h"
#include "user/core/detail/DutyTypeNames.h"
#include "user/core/detail/VariantKinds.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/NumberObject.h"

#include <QJsonDocument>

using namespace user_core_detail;

namespace {

QString describe(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList)
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    return value.toString();
}

// Stores a present, non-null value in the member; false when it is of the wrong kind.
struct AssignValue {
    DetailUserInfo& record;
    const QVariant& value;

    bool operator()(std::uint64_t DetailUserInfo::*m) const
    {
        if (!platform::isNumberObject(value))
            return false;
        record.*m = unsignedValue(value);
        return true;
    }
    bool operator()(std::uint32_t DetailUserInfo::*m) const
    {
        if (!platform::isNumberObject(value))
            return false;
        record.*m = static_cast<std::uint32_t>(unsignedValue(value));
        return true;
    }
    bool operator()(std::int64_t DetailUserInfo::*m) const
    {
        if (!platform::isNumberObject(value))
            return false;
        record.*m = signedValue(value);
        return true;
    }
    bool operator()(bool DetailUserInfo::*m) const
    {
        if (!platform::isNumberObject(value))
            return false;
        record.*m = flagValue(value);
        return true;
    }
    bool operator()(QString DetailUserInfo::*m) const
    {
        if (!isText(value))
            return false;
        record.*m = value.toString();
        return true;
    }
    bool operator()(std::optional<QVariantList> DetailUserInfo::*m) const
    {
        if (value.typeId() != QMetaType::QVariantList)
            return false;
        record.*m = value.toList();
        return true;
    }
};

// A null for a text or list leaves no value; for a number or flag it is refused.
struct ClearValue {
    DetailUserInfo& record;

    bool operator()(QString DetailUserInfo::*m) const
    {
        record.*m = QString();
        return true;
    }
    bool operator()(std::optional<QVariantList> DetailUserInfo::*m) const
    {
        record.*m = std::nullopt;
        return true;
    }
    template<typename Scalar>
    bool operator()(Scalar DetailUserInfo::*) const
    {
        return false;
    }
};

QSet<QString> namesOf(std::initializer_list<const char16_t*> names)
{
    QSet<QString> set;
    for (const char16_t* name : names)
        set.insert(QString::fromUtf16(name));
    return set;
}

const std::vector<QSet<QString>>& mergeSets()
{
    static const std::vector<QSet<QString>> sets = [] {
        QSet<QString> complete;
        for (const DetailUserInfoField& field : detailUserInfoFields())
            complete.insert(field.name);
        complete.remove(QStringLiteral("strNoteName")); // only the friend list delivers it
        return std::vector<QSet<QString>>{
            complete,
            namesOf({u"strBirthDay", u"strNickName", u"strNoteName", u"strSignature", u"strSpell1", u"strSpell2",
                     u"dwSysAvatar", u"qwWemUid", u"strUserName", u"dwUpdateTime"}),
            namesOf({u"qwWemUid", u"strUserName", u"strWorkId", u"strSignature", u"dwSex", u"dwSysAvatar",
                     u"strSpell1", u"strSpell2", u"strNickName", u"strJoinDate", u"strBirthDay", u"strTelePhone",
                     u"strMobilePhone", u"strEmail", u"isActive", u"strStudentId", u"dwType", u"dwStatus"}),
            namesOf({u"qwWemUid", u"strUserName", u"strStudentId", u"strSignature", u"dwSex", u"dwSysAvatar",
                     u"strSpell1", u"strSpell2", u"strNickName", u"strJoinDate", u"strTelePhone", u"strMobilePhone",
                     u"strEmail", u"dwType"}),
            namesOf({u"qwWemUid", u"strUserName", u"dwSysAvatar", u"strSpell1", u"strSpell2", u"strMobilePhone",
                     u"dwType"}),
            namesOf({u"qwWemUid", u"strUserName", u"strSignature", u"dwSysAvatar", u"strSpell1", u"strSpell2",
                     u"strNickName", u"strMobilePhone", u"dwType"}),
        };
    }();
    return sets;
}

} // namespace

std::shared_ptr<DetailUserInfo> DetailUserInfo::fromJSONDictionary(const QVariantMap& json)
{
    auto record = std::make_shared<DetailUserInfo>();
    for (const DetailUserInfoField& field : detailUserInfoFields()) {
        if (field.jsonKey.isEmpty() || !json.contains(field.jsonKey))
            continue;
        QVariant value = json.value(field.jsonKey);
        if (field.acceptsNumericText && !isAbsentOrNull(value))
            value = numberFromatWithObject(value);
        record->setValueForKey(value, field.name);
    }
    return record;
}

void DetailUserInfo::setValueForKey(const QVariant& value, const QString& key)
{
    const DetailUserInfoField* field = detailUserInfoField(key);
    if (!field) {
        LOG_ERROR("%@ key:%@, value:%@", QStringLiteral("setValue:forUndefinedKey:"), key, describe(value));
        return;
    }
    if (isAbsentOrNull(value)) {
        if (!std::visit(ClearValue{*this}, field->member))
            LOG_ERROR("%@ key:%@, value:nil", QStringLiteral("setNilValueForKey:"), key);
        return;
    }
    if (!std::visit(AssignValue{*this, value}, field->member))
        LOG_ERROR("%@ key:%@, value:%@", QStringLiteral("setValue:forKey:"), key, describe(value));
}

QString DetailUserInfo::name() const
{
    if (!strNoteName.isEmpty())
        return strNoteName;
    if (!strNickName.isEmpty())
        return strNickName;
    if (!strUserName.isEmpty())
        return strUserName;
    return qwUid != 0 ? QString::number(qwUid) : QStringLiteral("");
}

QString DetailUserInfo::duty() const
{
    if (!strDuty.isEmpty())
        return strDuty;
    if (dwType == 0)
        return platform::localizedString(QStringLiteral("DetailUserInfo_duty_Administrator"));
    return user_core_detail::dutyTypeName(dwType);
}

std::optional<QSet<QString>> DetailUserInfo::mergeKeysInMode(int mode)
{
    const auto& sets = mergeSets();
    if (mode < 0 || mode >= static_cast<int>(sets.size()))
        return std::nullopt;
    return sets[static_cast<std::size_t>(mode)];
}

void DetailUserInfo::mergeValuesFormModel(const DetailUserInfo* other, int mode)
{
    const std::optional<QSet<QString>> keys = mergeKeysInMode(mode);
    if (!other || !keys)
        return;
    for (const QString& key : *keys) {
        const DetailUserInfoField* field = detailUserInfoField(key);
        std::visit([this, other](auto member) { this->*member = other->*member; }, field->member);
    }
}

int DetailUserInfo::getAvatarSizeWithAvatarSpec(int spec)
{
    switch (spec) {
    case 0:
        return 40;
    case 2:
        return 152;
    case 3:
        return 640;
    default:
        return 100;
    }
}

int DetailUserInfo::getUserAvatarSpecWithSize(int size)
{
    switch (size) {
    case 40:
        return 0;
    case 152:
        return 2;
    case 640:
        return 3;
    default:
        return 1;
    }
}

int DetailUserInfo::getPhotowallSizeWithPhotowallSpec(int spec)
{
    return spec == 1 ? 1920 : 300;
}
