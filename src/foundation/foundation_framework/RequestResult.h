#pragma once

#include "foundation/foundation_framework/HttpResult.h"
#include "foundation/network/HTTPRequestOperation.h"

#include <QVariant>

#include <memory>

// A request result with the parsed payload a feature returns and the text to show the user
// when the request failed. The factories make an instance of the class named by their
// template argument, so a subclass gets its own type.
class RequestResult : public HttpResult {
public:
    static inline const QString kDefaultHintMessage = QStringLiteral("请求发生错误");

    const QVariant& extendObject() const { return m_extendObject; }
    void setExtendObject(const QVariant& object) { m_extendObject = object; }
    const QString& hintMessage() const { return m_hintMessage; }
    void setHintMessage(const QString& message) { m_hintMessage = message; }

    template <typename Result = RequestResult>
    static std::shared_ptr<Result> requestResultWithResponsCode(std::int64_t code, const QVariant& object)
    {
        auto result = std::make_shared<Result>();
        result->setDwRetCode(code);
        result->setExtendObject(object);
        return result;
    }

    template <typename Result = RequestResult>
    static std::shared_ptr<Result> requestResultWithResponsCode(std::int64_t code, const QString& hintMessage)
    {
        auto result = std::make_shared<Result>();
        result->setDwRetCode(code);
        result->setHintMessage(hintMessage);
        return result;
    }

    // Copies return code, text, cookies, error and URL of the given result, when there is one.
    template <typename Result = RequestResult>
    static std::shared_ptr<Result> requestResultWithHttpRequest(const HttpResult* httpResult)
    {
        auto result = std::make_shared<Result>();
        if (httpResult)
            result->copyFrom(*httpResult);
        return result;
    }

    // Status, body text, "Set-Cookie" and URL of a finished request (0 without a response); the
    // operation's error is not copied.
    template <typename Result = RequestResult>
    static std::shared_ptr<Result> requestResultWithHTTPRequestOperation(const HTTPRequestOperation* operation)
    {
        auto result = std::make_shared<Result>();
        if (operation)
            result->copyFrom(*operation);
        return result;
    }

private:
    void copyFrom(const HttpResult& other);
    void copyFrom(const HTTPRequestOperation& operation);

    QVariant m_extendObject;
    QString m_hintMessage = kDefaultHintMessage;
};
