#pragma once

#include "foundation_sdk/package/ZEBPackage.h"

#include <memory>

class ZEBDBQueueManager;
class ZEBLog;
class ZEBOperationManager;
class ZEBPerformance;
class ZEBSandbox;
class ZEBSystemInfo;

// The SDK's services, one object each, kept for the package's life: a performance recorder of its
// own, and the process-wide sandbox, system information, dispatch, log and database services.
class ZEBRootPackage : public ZEBPackage {
public:
    std::shared_ptr<ZEBPerformance> performance();
    std::shared_ptr<ZEBSandbox> sandbox();
    std::shared_ptr<ZEBSystemInfo> systemInfo();
    std::shared_ptr<ZEBOperationManager> thread();
    std::shared_ptr<ZEBLog> log();
    std::shared_ptr<ZEBDBQueueManager> dbQueueManager();
};
