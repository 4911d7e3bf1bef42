#pragma once

#include "foundation/foundation_framework/ZqNetRequestOperation.h"
#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Error.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

// The data-bundle promotion's three calls, over UnicomFlowBagServiceManager. Each answers the
// running request's handle at once (none when it could not be queued), for the caller to keep
// and cancel; its blocks (either
// may be empty) run on the main queue, and a cancelled request calls neither. A failed request
// calls the failure block with errorMsg().
class UnicomFlowBagNetRequest {
public:
    using OperationPtr = std::shared_ptr<ZqNetRequestOperation>;
    using JudgeSuccessBlock = std::function<void(bool yes)>;
    using ApplySuccessBlock = std::function<void()>;
    using FailureBlock = std::function<void(const QString& message)>;

    UnicomFlowBagNetRequest() = delete;

    // GET "pwlqs/advact/judgeOpenWOflowBag/<unit>": whether the campaign is open for the unit
    // ("count" 1). A reply without a count, an empty body included, answers closed, so the
    // square waiting for the answer always gets one.
    static OperationPtr netRequestJudgeThisUnitIsOpenGetWOFlowBagWithUnitID(quint32 unitId, JudgeSuccessBlock success,
                                                                           FailureBlock failure);
    // GET "pwlqs/advact/judgeGotWOflowBag/<uid>/unitID/<unit>": whether the user has claimed
    // ("count" 1). An empty reply calls neither block.
    static OperationPtr netRequestJudgeHaveGotWOFlowBagWithUserID(quint64 userId, quint32 unitId,
                                                                  JudgeSuccessBlock success, FailureBlock failure);
    // POST "pwlqs/advact/applyWOflowBag" with the body {"uuid", "imei", "unitID"}: success
    // when the reply's "code" is 200, else the failure block with its "msg". An empty reply
    // calls neither block.
    static OperationPtr netRequestApplyWOFlowBagWithPersonInfo(const QVariantMap& personInfo,
                                                               ApplySuccessBlock success, FailureBlock failure);

    // How the calls read a reply object: a judgement is yes when the reply is an object whose
    // "count" is the number 1; an application is refused, with the reply's "msg", unless its
    // "code" is the number 200.
    static bool judgesYes(const QVariant& reply);
    static std::optional<QString> applyRefusal(const QVariantMap& reply);
    // The text of a failed request: empty for an HTTP 401; else the reply's "msg" when a reply
    // object came (nothing when it has none); else the request error's display text.
    static QString errorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error);
};
