#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The request managers of the login module have nothing of their own beyond the base.
using LoginKivHttpOperationMgr = BaseHTTPRequestOperationManager;
using LoginKivApiPassportHttpOperationMgr = BaseHTTPRequestOperationManager;
using CheckLoginSessionOperationMgr = BaseHTTPRequestOperationManager;

// What the office-platform logins share and what outlives the login screen: the three request
// managers (the platform's main host, the passport API host, the session check) and the result
// of the last successful login call. One per process, made on first use from the
// configuration; the login module's interface object answers through it. Certificates are
// verified on all three managers.
class LoginKivServices {
public:
    // Called by every login: operation, message (empty on success), success, login information
    // (none where a failure has no reply to describe).
    using OperationBlock = std::function<void(const HTTPRequestOperation::Ptr& operation, const QString& message,
                                              bool success, const std::optional<QVariantMap>& info)>;

    static LoginKivServices& instance();

    LoginKivHttpOperationMgr& httpOpMgr() { return *m_httpOpMgr; }
    LoginKivApiPassportHttpOperationMgr& apiPassportHttpOpMgr() { return *m_apiPassportHttpOpMgr; }
    CheckLoginSessionOperationMgr& httpCheckLoginSessionMgr() { return *m_httpCheckLoginSessionMgr; }
    // True when a passport API host is configured (the pass-account logins then go there).
    bool hasPassportHost() const { return !m_apiPassportHttpOpMgr->baseURL().isEmpty(); }

    // The result of the last successful login call, or none; never cleared. Thread-safe.
    std::optional<QVariantMap> dataReturnFromLoginInterfaceLastTimeSuccessCall() const;
    // Keeps the result without the clear password the password login hands its caller.
    void setDataReturnFromLoginInterfaceLastTimeSuccessCall(const QVariantMap& data);

private:
    LoginKivServices();

    std::unique_ptr<LoginKivHttpOperationMgr> m_httpOpMgr;
    std::unique_ptr<LoginKivApiPassportHttpOperationMgr> m_apiPassportHttpOpMgr;
    std::unique_ptr<CheckLoginSessionOperationMgr> m_httpCheckLoginSessionMgr;
    mutable std::mutex m_mutex;
    std::optional<QVariantMap> m_lastSuccess; // guarded by m_mutex
};
