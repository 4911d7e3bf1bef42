#include "shell/detail/AdvisedFollowsInstance.h"

#include "sns/model/YbQXPeopleAdvisedFollow.h"
#include "sns/net/YbNetReqSNS.h"

namespace shell_detail {

std::shared_ptr<HTTPRequestOperation> AdvisedFollowsInstance::requestInitAdvisedFollows(Completion completion)
{
    return YbNetReqSNS::netReqEntpWbInitAdvisedFollowWithOperationBlock(
        [completion = std::move(completion)](const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText,
                                             bool success, const QVariant& result) {
            QList<YbQXPeopleAvatarPtr> people;
            for (const YbQXPeopleAdvisedFollowPtr& advised : result.value<QList<YbQXPeopleAdvisedFollowPtr>>()) {
                auto person = std::make_shared<YbQXPeopleAvatar>();
                person->_id = advised->_id;
                person->name = advised->name;
                people << std::move(person);
            }
            completion(errorText, success, people);
        });
}

} // namespace shell_detail
