#include "square/controller/TeamCreateViewController.h"

#include "square/service/group/GroupService.h"

TeamCreateViewController::TeamCreateViewController()
    : CreateGroupScreen(Wording{false, QStringLiteral("TeamCreateViewController_lb_Title_Normal"), kEmptyNameText,
                                kTakenNameText, 0.2, true})
{
}

void TeamCreateViewController::initData()
{
    CreateGroupScreen::initData();
    m_editTeamInfo = EditTeamInfo();
}

CreateCommunityScrollView* TeamCreateViewController::makeForm(const QRectF& frame)
{
    return new CreateTeamScrollView(frame);
}

void TeamCreateViewController::sendRequest(const QString& name, const QString& intro, const UIImage& avatar, Done success,
                                           Failed failure)
{
    m_editTeamInfo.name = name;
    m_editTeamInfo.intro = intro; // as typed, untrimmed
    QVariantList categories;
    for (quint64 id : scrollView()->typeView()->communityCategoryArray())
        categories << QVariant::fromValue(id);
    m_editTeamInfo.categoryIds = categories;
    m_editTeamInfo.tagIds = {};
    m_groupService->createTeamWithInfo(m_editTeamInfo, avatar, std::move(success), std::move(failure));
}
