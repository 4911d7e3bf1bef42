#pragma once

#include "login/net/YbSecurityCenterDelegates.h"

#include <QString>

#include <cstdint>
#include <memory>

class YbSecurityCenterLoginClient;

// Drives the security-centre login for one client: opens a session (init), fetches captchas,
// sends the login with what the client supplies, retries what a retry can cure, refuses to
// repeat a failing step too often, and reports every outcome to the client. Main thread only.
//
// The client is held weakly; a running exchange keeps the agent alive until it completes. A
// centre that refuses every login of a fresh session (20005, or a reply of another type) gets
// at most three fresh sessions per login the client asks for; then the failure is reported.
class YbVexoSecurityCenterLoginAgent final : public std::enable_shared_from_this<YbVexoSecurityCenterLoginAgent>,
                                             public YbSecurityCenterNetReqInitDelegate,
                                             public YbSecurityCenterNetReqCaptchaDelegate,
                                             public YbSecurityCenterNetReqLoginDelegate {
public:
    static constexpr std::uint64_t kMaxSilentSessionRestarts = 3;

    static std::shared_ptr<YbVexoSecurityCenterLoginAgent> initWithClient(std::weak_ptr<YbSecurityCenterLoginClient> client);

    std::shared_ptr<YbSecurityCenterLoginClient> client() const { return m_client.lock(); }

    // The agent protocol.
    void startup();
    void shutdown();
    bool isStartedUp() const { return m_bStartup; }
    bool isLoginInit() const;
    bool isDoingLoginInit() const { return m_hoVexoInit != nullptr; }
    bool isDoingReqCaptcha() const { return m_hoVexoCaptcha != nullptr; }
    bool isDoingLogin() const { return m_hoVexoLogin != nullptr; }
    // Logs in now with an open session, else after a new one.
    void startLogin();
    void startReqCaptcha();

    // The exchanges' reports.
    void didInitWithResultDictionary(const HTTPRequestOperation::Ptr& request, const QVariantMap& result) override;
    void didFailToInitWithResultDictionary(const HTTPRequestOperation::Ptr& request, const QVariantMap& result) override;
    void didNetReqCaptchaWithResultDictionary(const HTTPRequestOperation::Ptr& request, const QVariantMap& result) override;
    void didFailToNetReqCaptchaWithResultDictionary(const HTTPRequestOperation::Ptr& request,
                                                    const QVariantMap& result) override;
    void didNetReqLoginWithResultDictionary(const HTTPRequestOperation::Ptr& request, const QVariantMap& result) override;
    void didFailToNetReqLoginWithResultDictionary(const HTTPRequestOperation::Ptr& request,
                                                  const QVariantMap& result) override;

private:
    YbVexoSecurityCenterLoginAgent() = default;

    std::uint32_t appNumber() const;
    void startVexoLoginInit();
    void restartVexoLoginInit();
    bool tryStartVexoLoginInit();
    void startVexoLoginCaptcha();
    void restartVexoLoginCaptcha();
    bool tryStartVexoLoginCaptcha();
    void startVexoLoginExec();
    void restartVexoLoginExec();
    bool allowStartVexoLoginAgain() const;
    bool tryStartVexoLoginExec();
    void stopInitComm();
    void stopCaptchaComm();
    void clearLoginInitInfo();
    // startLogin without counting it as the client's own request.
    void continueLogin();
    // A refusal of the session: a fresh session and the login again, within bounds.
    void applyNewSessionRule(const QString& reason);
    void reportInitFailure(const QString& reason);

    std::weak_ptr<YbSecurityCenterLoginClient> m_client;
    bool m_bStartup = false;
    bool m_bHaltLoginExec = false;
    HTTPRequestOperation::Ptr m_hoVexoInit;
    HTTPRequestOperation::Ptr m_hoVexoCaptcha;
    HTTPRequestOperation::Ptr m_hoVexoLogin;
    QString m_sessionCode = QStringLiteral("");
    QString m_secretKey = QStringLiteral(""); // never logged
    std::uint64_t m_uiContinuousTryInit = 0;
    std::uint64_t m_uiContinuousTryCaptcha = 0;
    std::uint64_t m_uiContinuousTryLogin = 0;
    std::uint64_t m_silentSessionRestarts = 0;
};
