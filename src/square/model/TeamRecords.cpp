#include "square/model/TeamRecords.h"

#include "shell/image/ImageSaveNetRequest.h"

#include "platform/Format.h"

namespace {

constexpr qint64 kTeamThumbnailSize = 160;

} // namespace

std::shared_ptr<TeamInfo> TeamInfo::initWithForumTeam(const ForumTeamInfo& team)
{
    auto info = std::make_shared<TeamInfo>();
    info->teamId = team.teamId;
    info->name = team.name;
    info->intro = team.intro;
    info->intro.remove(QLatin1Char('\n'));
    info->avatar = ImageSaveNetRequest::thumbImageFullURLWithFileId(platform::format("%llu", team.avatar), kTeamThumbnailSize);
    info->avatarId = team.avatar;
    info->followTotal = team.membernum;
    // A role the client does not know is no role, as in the team lists.
    info->role = team.role >= TeamRoleNoFollow && team.role <= TeamRoleCreater ? team.role : TeamRoleNoFollow;
    return info;
}
