#pragma once

#include "foundation/foundation_framework/ZqNetRequestOperation.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QString>

#include <functional>
#include <memory>

// The promotion service's client ("WELCOME_NEW_API_URL" "main_url", over HTTPS): one shared
// instance made from the configuration on first use. The campaign check needs no session.
class UnicomFlowBagNetRequest : public BaseHTTPRequestOperationManager {
public:
    using JudgeSuccessBlock = std::function<void(bool isOpen)>;
    using FailureBlock = std::function<void(const QString& message)>;

    static std::shared_ptr<UnicomFlowBagNetRequest> instance();
    // Empties the slot; the next instance() reads the configuration again.
    void destoryNetManager();

    // GET "pwlqs/advact/judgeOpenWOflowBag/<unit id>": success with whether the data-bundle
    // campaign is open for the unit ("count" 1). A reply without a count, an empty body
    // included, answers closed, so a caller waiting for the answer always gets one. Failure with
    // the error's user text. Blocks run on the main queue; a cancelled request calls neither.
    // Answers the running request's handle, for the caller to cancel.
    static std::shared_ptr<ZqNetRequestOperation> netRequestJudgeThisUnitIsOpenGetWOFlowBagWithUnitID(
        quint32 unitId, JudgeSuccessBlock success, FailureBlock failure);

private:
    explicit UnicomFlowBagNetRequest(const QUrl& baseURL);
};
