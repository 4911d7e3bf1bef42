#pragma once

#include "login/component/LoginFailReporterHttpOperationMgr.h"
#include "login/component/SecurityCenterHttpOperationMgr.h"

#include "shell/core/BaseInterface.h"

#include <QString>

#include <memory>

class InterfaceFactory;
class YbSecurityCenterLoginClient;
class YbVexoSecurityCenterLoginAgent;

// The login component: owns the request managers of the security-centre exchanges and of the
// login-failure reports, and hands out security-centre login agents. One per process, created
// by the registry under "loginComponentInterface"; both managers are made once in the
// constructor and never change, so they may be used from any thread.
class LoginComponentInterfaceInstance : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // The registry's instance, created on first use unless the application or a test
    // registered another creator.
    static std::shared_ptr<LoginComponentInterfaceInstance> singleton();
    static std::shared_ptr<LoginComponentInterfaceInstance> instance(InterfaceFactory& registry);

    LoginComponentInterfaceInstance();

    // A new agent for the client, which owns it; the component keeps no reference.
    std::shared_ptr<YbVexoSecurityCenterLoginAgent>
    securityCenterLoginAgent(const std::shared_ptr<YbSecurityCenterLoginClient>& client) const;

    SecurityCenterHttpOperationMgr& securityCenterOpMgr() { return m_securityCenterOpMgr; }
    LoginFailReporterHttpOperationMgr& failRepOpMgr() { return m_failRepOpMgr; }

private:
    LoginFailReporterHttpOperationMgr m_failRepOpMgr;
    SecurityCenterHttpOperationMgr m_securityCenterOpMgr;
};
