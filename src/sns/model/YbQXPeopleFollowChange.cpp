#include "sns/model/YbQXPeopleFollowChange.h"

#include "sns/model/detail/JsonFields.h"

using namespace sns_json;

std::shared_ptr<YbQXPeopleFollowChange> YbQXPeopleFollowChange::instanceFromJsonOfFollowChange(const QVariantMap& entry)
{
    auto change = std::make_shared<YbQXPeopleFollowChange>();
    change->_id = u64(entry, "id");
    change->changeType = u64(entry, "change_type");
    change->weiboUid = u64(entry, "weibo_uid");
    change->user = YbQXEntpWeiboV2User::initWithDictionary(safeObjectForKey(entry, QStringLiteral("user")).toMap());
    // A text or a number; the store reads either back as an unsigned number.
    change->timeStr = text(entry, "ts");
    return change;
}
