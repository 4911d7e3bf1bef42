#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include <QString>
#include <QVariant>

#include <functional>

// What the personal home page asks of the microblog module: a user's home summary (a
// YbQXPeopleHomePageInfoPtr), the follow relation with the login user (a qint64, 0 to 3), the
// mark of a visit, the daily sign-in for coins (a YbQXPeopleSignResultPtr), and dropping the
// personal request manager after a logout. The module's interface object implements it; the
// page finds it through the module registry. Blocks run on the main queue with (operation,
// message, success, result), the message "" on success. Main thread.
class WeiboHomePageRequests {
public:
    using OperationPtr = HTTPRequestOperation::Ptr;
    using OperationBlock = std::function<void(const OperationPtr& operation, const QString& message, bool success,
                                              const QVariant& result)>;

    virtual ~WeiboHomePageRequests();
    virtual OperationPtr netReqEntpWbHomepageInfoWithUserID(quint64 uid, OperationBlock block) = 0;
    virtual OperationPtr netReqEntpWbStatusWithUserID(quint64 uid, OperationBlock block) = 0;
    virtual OperationPtr netReqEntpWbMarkVisitHomepageWithUserID(quint64 uid, OperationBlock block) = 0;
    virtual OperationPtr netReqEntpWbSignWithOperationBlock(OperationBlock block) = 0;
    virtual void deleteHomePersonalV2Manager() = 0;
};
