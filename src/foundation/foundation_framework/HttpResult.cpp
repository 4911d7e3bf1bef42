#include "foundation/foundation_framework/HttpResult.h"

void HttpResult::setStrRetContent(const QString& content)
{
    m_strRetContent = content;
    m_retContentUtf8 = content.isNull() ? QByteArrayLiteral("") : content.toUtf8();
}
