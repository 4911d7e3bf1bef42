#include "message/content/MessageContentBirthdayRemind.h"

#include "message/content/detail/ContentValues.h"

std::shared_ptr<MessageContentBirthdayRemind> MessageContentBirthdayRemind::parserMessageContent(const QString& json)
{
    using namespace content_values;
    const QVariantMap body = parseObject(json);
    auto reminder = std::make_shared<MessageContentBirthdayRemind>();
    reminder->uid = unsignedInteger(body, QStringLiteral("uid"));
    reminder->name = text(body, QStringLiteral("name"));
    reminder->content = text(body, QStringLiteral("content"));
    return reminder;
}
