#pragma once

#include "foundation/foundation_framework/RequestResult.h"

#include "shell/core/BaseInterface.h"

#include <QString>

#include <cstdint>
#include <memory>

class InterfaceFactory;

// The application centre's interface object. The update check asks it for the newest release;
// the application list and its messages join it with the application centre.
class ApplicationCenterInteface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // The newest release for the running version's number, with the product's office-platform
    // application id and product code from the configuration (AppRequestNet::getAppUpdateInfo).
    // Synchronous: call it from a background queue only.
    virtual std::shared_ptr<RequestResult> getAppUpdateInfoWithCurVer(std::int64_t curVer);
    // The name of the application with the id and code; empty for an application it does not
    // know, which is every one until the application list joins this interface.
    virtual QString getAppName(std::uint32_t appId, const QString& code);
};
