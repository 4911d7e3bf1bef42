#include "message/content/MessageContentCommunity.h"

#include "message/MsgBase.h"
#include "message/content/detail/ContentValues.h"
#include "message/detail/XmlDocument.h"

#include "app_center/core/ApplicationCenterService.h"
#include "square/core/SquareNetRequest.h"

#include "platform/Format.h"

namespace community_detail {

quint64 unsignedChild(const message_xml::XmlElement& element, const char* name)
{
    return element.child(name).text().trimmed().toULongLong();
}

QString communityAvatar(const message_xml::XmlElement& app, quint64 communityId)
{
    return SquareNetRequest::getCommunityAvatarWithFkey(app.child("avatar").text(), communityId);
}

} // namespace community_detail

using namespace community_detail;

MessageContentCommunityResult::MessageContentCommunityResult(const message_xml::XmlElement& app)
    : MessageContentLife(app)
{
    objectId = unsignedChild(app, "communityid");
    groupId = unsignedChild(app, "im_gid");
    result = app.child("result").text();
    success = content_values::boolean(app.child("result").attribute("value"));
    avatar = communityAvatar(app, objectId);
}

void MessageContentCommunityResult::setParentMessage(const std::shared_ptr<MsgBase>& message)
{
    MessageContentLife::setParentMessage(message);
    // An accepted answer the user has not read yet means a group chat to join.
    if (message && success && !message->isRead)
        ApplicationCenterService::instance()->getCommunityGroupInfoWithGid(groupId);
}

QString MessageContentCommunityCreate::detailString() const
{
    if (success)
        return platform::format("您创建的社团 %@ 已通过审核，快去邀请小伙伴加入吧！╰(￣▽￣)╮", name);
    return withReasonLine(platform::format("很抱歉，您创建的社团 %@ 未通过审核。", name), QStringLiteral("理由：%@"), result);
}

MessageContentJoinCommunityResult::MessageContentJoinCommunityResult(const message_xml::XmlElement& app)
    : MessageContentCommunityResult(app)
{
    const message_xml::XmlElement user = app.child("user");
    userId = unsignedChild(user, "uid");
    userName = user.child("name").text();
    userAvatar = user.child("avatar").text();
    role = roleStringWithType(user.child("role").text().trimmed().toLongLong());
}

QString MessageContentJoinCommunityResult::roleStringWithType(qint64 role)
{
    switch (role) {
    case 3:
        return QStringLiteral("管理员");
    case 2:
        return QStringLiteral("团长");
    default:
        return QStringLiteral("");
    }
}

QString MessageContentJoinCommunityResult::detailString() const
{
    const QString who = platform::format("%@%@", role, userName);
    if (success)
        return who + QStringLiteral("接受了你的加入申请，你已经是团体的一员啦，快来一起玩耍吧！╰(￣▽￣)╮");
    return withReasonLine(who + QStringLiteral("拒绝了你的加入申请/(ㄒoㄒ)/"), QStringLiteral("拒绝理由：%@"), result);
}

MessageContentJoinCommunityApprove::MessageContentJoinCommunityApprove(const message_xml::XmlElement& app)
    : MessageContentLife(app)
{
    objectId = unsignedChild(app, "communityid");
    groupId = unsignedChild(app, "im_gid");
    verifyInfo = app.child("verify_info").text();
    state = app.child("join_community_approve_state").text().trimmed().toLongLong();
    const message_xml::XmlElement user = app.child("user");
    userId = unsignedChild(user, "uid");
    userName = user.child("name").text();
    userAvatar = user.child("avatar").text();
    avatar = communityAvatar(app, objectId);
}

QString MessageContentJoinCommunityApprove::rencentListString() const
{
    return platform::format("%@申请加入社团 %@", userName, name);
}

QString MessageContentJoinCommunityApprove::detailString() const
{
    return withReasonLine(rencentListString(), QStringLiteral("申请理由：%@"), verifyInfo);
}

std::shared_ptr<MessageContentLife> communityNoticeWithApp(const message_xml::XmlElement& app)
{
    switch (MessageContentLife::parseBusiness(app.attribute("business"))) {
    case MessageContentLife::CommunityCreateResult:
        return std::make_shared<MessageContentCommunityCreate>(app);
    case MessageContentLife::CommunityApprove:
        return std::make_shared<MessageContentJoinCommunityApprove>(app);
    case MessageContentLife::CommunityApplyResult:
        return std::make_shared<MessageContentJoinCommunityResult>(app);
    case MessageContentLife::NoBusiness:
        break;
    }
    return nullptr;
}

std::optional<QString> joinCommunityApproveTextWithState(const QString& xml, qint64 state)
{
    const message_xml::XmlDocument document = message_xml::XmlDocument::parse(xml);
    message_xml::XmlElement app = document.firstElement("//body").child("app");
    if (app.isNull())
        return std::nullopt;
    const QString decimal = QString::number(state);
    message_xml::XmlElement stateElement = app.child("join_community_approve_state");
    if (stateElement.isNull())
        stateElement = app.appendChild("join_community_approve_state", decimal);
    else
        stateElement.setText(decimal);
    if (stateElement.isNull())
        return std::nullopt;
    return document.toString();
}
