#include "find_friend/model/SearchUserInfoModel.h"
#include "find_friend/model/SearchUserList.h"
#include "find_friend/model/SingleSearchUserModel.h"

#include "foundation_sdk/model/ZEBJSONAdapter.h"

namespace {

template<typename Model, typename Member>
ZEBJSONProperty<Model> key(const char* propertyKey, const char* JSONKey, Member Model::*field)
{
    return ZEBJSONProperty<Model>::member(QString::fromLatin1(propertyKey), QString::fromLatin1(JSONKey), field);
}

// A list's "gender" keeps 0, 1 and 2; anything else, a text included, maps to nothing and is
// no mapping failure.
ZEBJSONProperty<SearchUserInfoModel> listSexProperty()
{
    return {QStringLiteral("sex"), QStringLiteral("gender"), [](SearchUserInfoModel& model, const QVariant& value) {
                qint64 number = 0;
                if (zeb::detail::assignJSONValue(number, value) && number >= 0 && number <= 2)
                    model.sex = static_cast<qint32>(number);
                return true;
            }};
}

// The backend sends the mobile number as a number or as its digits; a text of anything else
// leaves 0 rather than failing the one person found.
ZEBJSONProperty<SingleSearchUserModel> mobilePhoneProperty()
{
    return {QStringLiteral("mobilePhone"), QStringLiteral("mobilephone"),
            [](SingleSearchUserModel& model, const QVariant& value) {
                if (value.userType() == QMetaType::QString) {
                    model.mobilePhone = value.toString().toULongLong();
                    return true;
                }
                return zeb::detail::assignJSONValue(model.mobilePhone, value);
            }};
}

ZEBJSONProperty<SearchUserList> usersProperty()
{
    return {QStringLiteral("users"), QStringLiteral("data"), [](SearchUserList& list, const QVariant& value) {
                platform::Error error;
                const QVariant models =
                    ZEBJSONAdapter::modelsOfClass(ZEBModelClass::of<SearchUserInfoModel>(), value, &error);
                if (!models.isValid())
                    return false;
                list.users.clear();
                for (const QVariant& model : models.toList())
                    list.users.push_back(zeb_modelCast<SearchUserInfoModel>(model));
                return true;
            }};
}

} // namespace

std::vector<ZEBJSONProperty<SearchUserInfoModel>> SearchUserInfoModel::JSONKeyPathsByPropertyKey()
{
    using M = SearchUserInfoModel;
    return {key("uid", "uid", &M::uid),
            key("userName", "name", &M::userName),
            key("workId", "workid", &M::workId),
            listSexProperty(),
            key("signature", "signature", &M::signature),
            key("sysAvatar", "sysavatar", &M::sysAvatar),
            key("isFollow", "isfollow", &M::isFollow),
            key("flag", "flag", &M::flag)};
}

std::vector<ZEBJSONProperty<SingleSearchUserModel>> SingleSearchUserModel::JSONKeyPathsByPropertyKey()
{
    using M = SingleSearchUserModel;
    return {key("uid", "uid", &M::uid),
            key("userName", "username", &M::userName),
            key("workId", "workid", &M::workId),
            key("sex", "gender", &M::sex),
            key("email", "email", &M::email),
            key("duty", "duty", &M::duty),
            key("status", "status", &M::status),
            mobilePhoneProperty()};
}

std::vector<ZEBJSONProperty<SearchUserList>> SearchUserList::JSONKeyPathsByPropertyKey()
{
    return {key("total", "total", &SearchUserList::total), usersProperty()};
}
