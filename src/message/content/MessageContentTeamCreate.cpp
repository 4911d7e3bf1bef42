#include "message/content/MessageContentTeamCreate.h"

#include "message/content/detail/ContentValues.h"

#include "ui_framework/model/ImageFileURLService.h"

#include "platform/Format.h"

MessageContentTeamCreate::MessageContentTeamCreate(const QVariantMap& body)
{
    using namespace content_values;
    objectId = unsignedInteger(body, QStringLiteral("id"));
    name = text(body, QStringLiteral("name"));
    avatar = ImageFileURLService::instance().originalImageFullURLWithFileId(
        platform::format("%llu", unsignedInteger(body, QStringLiteral("avatar"))));
    success = integer(body, QStringLiteral("approval_action")) == 1;
    approvalInfo = text(body, QStringLiteral("approval_info"));
}

QString MessageContentTeamCreate::detailString() const
{
    if (success)
        return platform::format("您创建的小组 %@ 已通过审核，快去邀请小伙伴加入吧！", name);
    return withReasonLine(platform::format("很抱歉，您创建的小组 %@ 未通过审核。", name), QStringLiteral("理由：%@"),
                          approvalInfo);
}
