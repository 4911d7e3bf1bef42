#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The result of a request: its status, reply text, "Set-Cookie" value, error and URL.
// Made once by the request code and only read afterwards.
class HttpResult {
public:
    // The code when no status was recorded.
    static constexpr std::int64_t kNoStatus = 6;

    HttpResult() = default;
    virtual ~HttpResult() = default;

    std::int64_t dwRetCode() const { return m_dwRetCode; }
    void setDwRetCode(std::int64_t code) { m_dwRetCode = code; }
    const QString& strRetContent() const { return m_strRetContent; }
    void setStrRetContent(const QString& content);
    const QString& responseCookies() const { return m_responseCookies; }
    void setResponseCookies(const QString& cookies) { m_responseCookies = cookies; }
    const std::optional<platform::Error>& requestError() const { return m_requestError; }
    void setRequestError(std::optional<platform::Error> error) { m_requestError = std::move(error); }
    const QString& targetURL() const { return m_targetURL; }
    void setTargetURL(const QString& url) { m_targetURL = url; }

    // The reply text as a UTF-8 C text, empty when there is none; valid while the text is.
    const char* pRetContent() const { return m_retContentUtf8.constData(); }

private:
    std::int64_t m_dwRetCode = kNoStatus;
    QString m_strRetContent = QStringLiteral("");
    QByteArray m_retContentUtf8 = QByteArrayLiteral("");
    QString m_responseCookies;
    std::optional<platform::Error> m_requestError;
    QString m_targetURL;
};
