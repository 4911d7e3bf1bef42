#pragma once

#include "app_center/core/AppMsgAcknowledger.h"
#include "app_center/net/AppMsgNet.h"

// The acknowledgements as the IM link sends them (AppMsgNet), installed at start-up.
class AppMsgNetAcknowledger final : public AppMsgAcknowledger {
public:
    bool AckAppMsgWithAppId(std::uint32_t appId, const QString& appCode) override
    {
        return AppMsgNet::AckAppMsgWithAppId(appId, appCode);
    }
    bool AckAppMsgWithId(std::uint64_t rowId, std::uint32_t appId, const QString& appCode) override
    {
        return AppMsgNet::AckAppMsgWithId(rowId, appId, appCode);
    }
};
