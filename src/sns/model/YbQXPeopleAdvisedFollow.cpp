#include "sns/model/YbQXPeopleAdvisedFollow.h"

#include "sns/model/detail/JsonFields.h"

using namespace sns_json;

std::shared_ptr<YbQXPeopleAdvisedFollow> YbQXPeopleAdvisedFollow::instanceFromJsonOfDictInfo(const QVariantMap& entry)
{
    auto advised = std::make_shared<YbQXPeopleAdvisedFollow>();
    advised->_id = u64(entry, "uid");
    advised->name = text(entry, "nickname");
    return advised;
}
