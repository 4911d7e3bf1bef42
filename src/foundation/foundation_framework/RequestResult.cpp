#include "foundation/foundation_framework/RequestResult.h"

void RequestResult::copyFrom(const HttpResult& other)
{
    setDwRetCode(other.dwRetCode());
    setStrRetContent(other.strRetContent());
    setResponseCookies(other.responseCookies());
    setRequestError(other.requestError());
    setTargetURL(other.targetURL());
}

void RequestResult::copyFrom(const HTTPRequestOperation& operation)
{
    const std::optional<HTTPResponse> response = operation.response();
    setDwRetCode(response ? response->statusCode : 0);
    setStrRetContent(operation.responseString());
    if (response)
        setResponseCookies(response->valueForHTTPHeaderField(QStringLiteral("Set-Cookie")));
    setTargetURL(operation.request().url.toString());
}
