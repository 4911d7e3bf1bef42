#include "secondary/birthday_wishes/model/BirthUserListModel.h"

#include "secondary/birthday_wishes/model/detail/BirthdayRecordFields.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

namespace {

constexpr int kPortraitSize = 1;

} // namespace

BirthUserModel BirthUserModel::initFromDictionary(const QVariantMap& dictionary)
{
    BirthUserModel user;
    birthday_records::assignPresent<BirthUserModel>(user, dictionary,
                                                    {{u"uid", &BirthUserModel::qwUid},
                                                     {u"username", &BirthUserModel::strUserName},
                                                     {u"unit_id", &BirthUserModel::qwUnitId},
                                                     {u"deptid", &BirthUserModel::qwDeptId},
                                                     {u"deptname", &BirthUserModel::strDeptName},
                                                     {u"blesscount", &BirthUserModel::qwBlessCount},
                                                     {u"isblessed", &BirthUserModel::swIsBlessed}});
    if (birthday_records::presentValue(dictionary, QStringLiteral("uid")).isValid()) {
        user.bIsAvatar = true;
        if (const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(
                InterfaceFactory::factory().personalHomeInterface()))
            user.strPortrait = home->avatarURLOfUserID(static_cast<quint64>(user.qwUid), kPortraitSize);
    }
    return user;
}

BirthUserListModel BirthUserListModel::initFromDictionary(const QVariantMap& dictionary)
{
    BirthUserListModel list;
    birthday_records::assignPresent<BirthUserListModel>(list, dictionary,
                                                        {{u"code", &BirthUserListModel::swResultCode},
                                                         {u"msg", &BirthUserListModel::strMsg},
                                                         {u"tip", &BirthUserListModel::strTip},
                                                         {u"updatetime", &BirthUserListModel::qwUpdateTime}});
    list.birthUsers = birthday_records::presentList<BirthUserModel>(dictionary, QStringLiteral("birth_users"));
    return list;
}
