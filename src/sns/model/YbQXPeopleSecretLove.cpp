#include "sns/model/YbQXPeopleSecretLove.h"

#include "sns/model/detail/JsonFields.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"

#include "shell/core/InterfaceFactory.h"

using namespace sns_json;

std::shared_ptr<YbQXPeopleSecretLove> YbQXPeopleSecretLove::instanceFromJsonOfDictInfo(const QVariantMap& entry)
{
    auto love = std::make_shared<YbQXPeopleSecretLove>();
    love->_id = static_cast<std::uint64_t>(i64(entry, "uid"));
    love->name = text(entry, "nickname");
    if (const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(
            InterfaceFactory::factory().personalHomeInterface()))
        love->avatar = home->avatarURLOfUserID(love->_id);
    return love;
}
