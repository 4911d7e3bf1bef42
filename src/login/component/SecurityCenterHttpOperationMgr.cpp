#include "login/component/SecurityCenterHttpOperationMgr.h"

#include "foundation/network/HTTPResponseSerializer.h"

SecurityCenterHttpOperationMgr::SecurityCenterHttpOperationMgr(double timeoutSeconds)
{
    requestSerializer().setTimeoutInterval(timeoutSeconds);
    requestSerializer().setHTTPShouldHandleCookies(false);
    auto raw = std::make_shared<HTTPResponseSerializer>();
    raw->setAcceptableStatusCodes(std::nullopt);
    setResponseSerializer(std::move(raw));
}
