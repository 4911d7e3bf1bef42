#include "foundation_sdk/package/ZEBRootPackage.h"

#include "foundation_sdk/core/ZEBOperationManager.h"
#include "foundation_sdk/db/ZEBDBQueueManager.h"
#include "foundation_sdk/log/ZEBLog.h"
#include "foundation_sdk/package/ZEBPerformance.h"
#include "foundation_sdk/system/ZEBSandbox.h"
#include "foundation_sdk/system/ZEBSystemInfo.h"

std::shared_ptr<ZEBPerformance> ZEBRootPackage::performance()
{
    return getPackage<ZEBPerformance>();
}

std::shared_ptr<ZEBSandbox> ZEBRootPackage::sandbox()
{
    return getPackage<ZEBSandbox>();
}

std::shared_ptr<ZEBSystemInfo> ZEBRootPackage::systemInfo()
{
    return getPackage<ZEBSystemInfo>();
}

std::shared_ptr<ZEBOperationManager> ZEBRootPackage::thread()
{
    return getPackage<ZEBOperationManager>();
}

std::shared_ptr<ZEBLog> ZEBRootPackage::log()
{
    return getPackage<ZEBLog>();
}

std::shared_ptr<ZEBDBQueueManager> ZEBRootPackage::dbQueueManager()
{
    return getPackage<ZEBDBQueueManager>();
}
