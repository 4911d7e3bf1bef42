#include "sns/model/SNSPeople.h"

#include "sns/model/detail/JsonFields.h"

using namespace sns_json;

SNSPeople::~SNSPeople() = default;

void YbQXPeopleFans::readFansEntry(const QVariantMap& entry)
{
    followCount = static_cast<std::uint64_t>(i32(entry, "idols"));
    fansCount = static_cast<std::uint64_t>(i32(entry, "fans"));
    followIt = i64(entry, "is_following") == 1;
    followMe = i64(entry, "follow_me") == 1;
    const QVariant user = safeObjectForKey(entry, QStringLiteral("user"));
    if (user.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap person = user.toMap();
    _id = u64(person, "uid");
    name = text(person, "nickname");
    const std::int64_t gender = i64(person, "gender");
    sex = gender == 1 || gender == 2 ? static_cast<std::int32_t>(gender) : 0;
}

std::shared_ptr<YbQXPeopleFans> YbQXPeopleFans::instanceFromJsonOfFansList(const QVariantMap& entry)
{
    auto fan = std::make_shared<YbQXPeopleFans>();
    fan->readFansEntry(entry);
    return fan;
}

std::shared_ptr<YbQXPeopleFollow> YbQXPeopleFollow::instanceFromJsonOfFollowList(const QVariantMap& entry)
{
    auto follow = std::make_shared<YbQXPeopleFollow>();
    follow->readFansEntry(entry);
    follow->followTime = safeObjectForKey(entry, QStringLiteral("ts")).toDouble();
    return follow;
}

std::shared_ptr<YbQXPeopleBlack> YbQXPeopleBlack::instanceFromJsonOfBlacklist(const QVariantMap& entry)
{
    auto black = std::make_shared<YbQXPeopleBlack>();
    black->_id = u64(entry, "uid");
    black->name = text(entry, "username");
    return black;
}
