#include "sns/model/FriendRecommend.h"

#include "sns/model/detail/JsonFields.h"

using namespace sns_json;

std::shared_ptr<FriendRecommend> FriendRecommend::instanceWithDictionary(const QVariantMap& entry)
{
    auto recommend = std::make_shared<FriendRecommend>();
    recommend->uid = u64(entry, "rfid");
    recommend->name = text(entry, "username");
    recommend->relationship = i64(entry, "flag") == 1 ? QStringLiteral("同乡") : QStringLiteral("同学");
    return recommend;
}
