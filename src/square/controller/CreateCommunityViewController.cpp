#include "square/controller/CreateCommunityViewController.h"

#include "square/service/group/GroupService.h"
#include "square/view/CommunityTagsView.h"

CreateCommunityViewController::CreateCommunityViewController()
    : CreateGroupScreen(Wording{true, QStringLiteral("CreateCommunityViewController_lb_Title_Normal"), kEmptyNameText,
                                kTakenNameText, 0.5, false})
{
}

void CreateCommunityViewController::initData()
{
    CreateGroupScreen::initData();
    m_editCommunityInfo = EditCommunityInfo();
}

CreateCommunityScrollView* CreateCommunityViewController::makeForm(const QRectF& frame)
{
    return new CreateCommunityScrollView(frame);
}

void CreateCommunityViewController::sendRequest(const QString& name, const QString& intro, const UIImage& avatar,
                                                Done success, Failed failure)
{
    m_editCommunityInfo.name = name;
    m_editCommunityInfo.intro = intro; // as typed, untrimmed
    m_editCommunityInfo.tagIds = scrollView()->tagsView()->saveTagIdsArray();
    m_editCommunityInfo.categoryIds = scrollView()->typeView()->communityCategoryArray();
    m_groupService->createCommunity(m_editCommunityInfo, avatar, std::move(success), std::move(failure));
}
